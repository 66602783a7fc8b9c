/*
 * Implements a scroll bar window that shows a range, a page and a position, and reports input to
 * its parent. Mouse and keyboard input does not change the position: Tell sends a scroll code, and
 * the parent answers by setting the position with the SBM_ messages, which go through SetInfo and
 * its clamping. Measure turns the numbers into pixels for both painting and hit testing, so what
 * is drawn is what is hit. During a drag nTrackPos holds the thumb's place, while nPos waits for
 * the parent.
 */
#include "platform/stdcontrols/internal/ScrollBarControl.h"

#include <algorithm>

#include "platform/gdi/CDC.h"
#include "platform/stdcontrols/ControlCommon.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/ScrollArrow.h"

namespace platform {

namespace {

// A new bar covers 0 to 100 with no page size. The drag offset is the distance from the start of
// the thumb to the point where it was grabbed.
struct BarState {
    SCROLLINFO si{sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0};
    bool dragging = false;
    int dragOffset = 0;
    bool focused = false;
};

BarState* BarOf(HWND hwnd) {
    return ControlCommon::State<BarState>(hwnd);
}

bool Vertical(HWND hwnd) {
    return (::GetWindowLong(hwnd, GWL_STYLE) & SBS_VERT) != 0;
}

struct Geometry {
    int length = 0; // along the bar
    int arrow = 0;  // size of each arrow button
    int thumbStart = 0, thumbSize = 0;
};

// The highest position that still shows a full page: 0 to 100 with page 10 gives 91, and page 0
// gives 100. It does not fall below nMin, which the clamps in this code depend on.
int MaxPos(const SCROLLINFO& si) {
    return std::max(si.nMin, si.nMax - std::max(0, static_cast<int>(si.nPage) - 1));
}

Geometry Measure(HWND hwnd, const BarState* s) {
    RECT r;
    ::GetClientRect(hwnd, &r);
    Geometry g;
    bool v = Vertical(hwnd);
    g.length = v ? r.bottom : r.right;
    int thick = v ? r.right : r.bottom;
    // On a bar too short for two square arrows, they share its length and the trough shrinks to
    // nothing.
    g.arrow = std::min(thick, g.length / 2);
    int trough = std::max(0, g.length - 2 * g.arrow);
    int range = s->si.nMax - s->si.nMin + 1;
    // The thumb takes the page's share of the trough: a trough of 168 with page 10 of 101 gives
    // 16. Without a page size it is as long as the bar is thick.
    g.thumbSize = s->si.nPage && range > 0 ? trough * static_cast<int>(s->si.nPage) / range : thick;
    // Taking the smaller of 8 and the trough keeps the lower limit from exceeding the upper one,
    // which std::clamp requires.
    g.thumbSize = std::clamp(g.thumbSize, std::min(8, trough), trough);
    int span = MaxPos(s->si) - s->si.nMin;
    // A dragged thumb is drawn where the pointer holds it; the position
    // itself moves only when the parent sets it.
    int at = s->dragging ? s->si.nTrackPos : s->si.nPos;
    int pos = std::clamp(at, s->si.nMin, MaxPos(s->si)) - s->si.nMin;
    // The thumb travels over the trough less its own size. With arrows of 16, a trough of 168, a
    // thumb of 16 and position 50 of 91, it starts at 16 + 152 * 50 / 91 = 99.
    g.thumbStart = g.arrow + (span > 0 ? (trough - g.thumbSize) * pos / span : 0);
    return g;
}

// The position is cut to 16 bits to fit the message. For larger ranges the parent can read the
// full value with SBM_GETSCROLLINFO and SIF_TRACKPOS, as the drag code stores it before calling
// here.
void Tell(HWND hwnd, int code, int pos = 0) {
    HWND parent = ::GetParent(hwnd);
    if (parent)
        ::SendMessage(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL,
                      MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)),
                      reinterpret_cast<LPARAM>(hwnd));
}

void PaintBar(HWND hwnd) {
    BarState* s = BarOf(hwnd);
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(hwnd, &ps);
    CDC* dc = CDC::FromHandle(hdc);
    RECT r;
    ::GetClientRect(hwnd, &r);
    HBRUSH brush = ControlCommon::CtlColor(hwnd, hdc, WM_CTLCOLORSCROLLBAR);
    ::FillRect(hdc, &r, brush ? brush : ::GetSysColorBrush(COLOR_SCROLLBAR));
    Geometry g = Measure(hwnd, s);
    bool v = Vertical(hwnd);
    // Turns a stretch along the bar into a rectangle across its full thickness, so the drawing
    // below serves both orientations.
    auto part = [&](int from, int size) {
        return v ? RECT{r.left, from, r.right, from + size}
                 : RECT{from, r.top, from + size, r.bottom};
    };
    for (RECT b :
         {part(0, g.arrow), part(g.length - g.arrow, g.arrow), part(g.thumbStart, g.thumbSize)}) {
        ::FillRect(hdc, &b, ::GetSysColorBrush(COLOR_BTNFACE));
        dc->DrawEdge(&b, EDGE_RAISED, BF_RECT);
    }
    const bool enabled = ::IsWindowEnabled(hwnd) != FALSE;
    DrawScrollArrow(*dc, part(0, g.arrow), v ? ArrowDirection::Up : ArrowDirection::Left, enabled);
    DrawScrollArrow(*dc, part(g.length - g.arrow, g.arrow),
                    v ? ArrowDirection::Down : ArrowDirection::Right, enabled);
    if (s->focused) {
        RECT t = part(g.thumbStart, g.thumbSize);
        ::InflateRect(&t, -2, -2);
        dc->DrawFocusRect(&t);
    }
    ::EndPaint(hwnd, &ps);
}

void SetInfo(HWND hwnd, BarState* s, const SCROLLINFO& in, bool redraw) {
    if (in.fMask & SIF_RANGE) {
        s->si.nMin = in.nMin;
        s->si.nMax = in.nMax;
    }
    if (in.fMask & SIF_PAGE)
        s->si.nPage = in.nPage;
    if (in.fMask & SIF_POS)
        s->si.nPos = in.nPos;
    // Clamped after all the fields are in, so a new range and a position valid only within it can
    // come in one call. Shrinking the range to 0 to 50 also pulls a position of 80 back to 50.
    s->si.nPos = std::clamp(s->si.nPos, s->si.nMin, MaxPos(s->si));
    if (redraw)
        ::InvalidateRect(hwnd, nullptr, TRUE);
}

} // namespace

void ScrollBarControl::Register() {
    ControlCommon::RegisterControlClass("ScrollBar", Proc, IDC_ARROW);
}

LRESULT ScrollBarControl::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    BarState* s = BarOf(hwnd);
    if (!s) {
        if (message != WM_NCCREATE)
            return ::DefWindowProc(hwnd, message, wParam, lParam);
        ControlCommon::SetState(hwnd, new BarState);
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
    switch (message) {
    case WM_NCDESTROY:
        ControlCommon::SetState<BarState>(hwnd, nullptr);
        delete s;
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE:
        // Asks the dialog to pass the arrow keys on instead of using them to move the focus.
        return DLGC_WANTARROWS;
    case WM_PAINT:
        PaintBar(hwnd);
        return 0;
    case WM_ERASEBKGND:
        // PaintBar fills the whole client area, so erasing first would only add flicker.
        return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        s->focused = message == WM_SETFOCUS;
        ::InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair can arrive as a double click; treating it as a press lets
    // rapid clicks keep scrolling.
    case WM_LBUTTONDBLCLK: {
        if ((::GetWindowLong(hwnd, GWL_STYLE) & WS_TABSTOP) && ::GetFocus() != hwnd)
            ::SetFocus(hwnd);
        Geometry g = Measure(hwnd, s);
        int at = Vertical(hwnd) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
        if (at < g.arrow)
            Tell(hwnd, SB_LINEUP);
        else if (at >= g.length - g.arrow)
            Tell(hwnd, SB_LINEDOWN);
        else if (at < g.thumbStart)
            Tell(hwnd, SB_PAGEUP);
        else if (at >= g.thumbStart + g.thumbSize)
            Tell(hwnd, SB_PAGEDOWN);
        else {
            s->dragging = true;
            s->dragOffset = at - g.thumbStart;
            // Measure places a dragged thumb by nTrackPos, so it must start from the current
            // position or the thumb would jump to the end of the last drag. SB_ENDSCROLL waits
            // until the drag is over.
            s->si.nTrackPos = s->si.nPos;
            ::SetCapture(hwnd);
            return 0;
        }
        Tell(hwnd, SB_ENDSCROLL);
        return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
        if (!s->dragging)
            return 0;
        Geometry g = Measure(hwnd, s);
        int at = Vertical(hwnd) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
        // This is the free travel of the thumb, not the whole trough; the minimum of 1 avoids
        // dividing by zero when the thumb fills it.
        int trough = std::max(1, g.length - 2 * g.arrow - g.thumbSize);
        int span = MaxPos(s->si) - s->si.nMin;
        // The reverse of the sum in Measure: a thumb moved 76 pixels along a travel of 152 with a
        // span of 91 gives 45. Subtracting the offset keeps the grabbed point under the pointer.
        int pos = s->si.nMin + std::clamp(at - s->dragOffset - g.arrow, 0, trough) * span / trough;
        if (pos != s->si.nTrackPos)
            ::InvalidateRect(hwnd, nullptr, FALSE);
        s->si.nTrackPos = pos;
        if (message == WM_MOUSEMOVE) {
            Tell(hwnd, SB_THUMBTRACK, pos);
        } else {
            // Cleared before the capture is released, since that brings WM_CAPTURECHANGED, which
            // would otherwise report the end of the drag a second time.
            s->dragging = false;
            ::ReleaseCapture();
            Tell(hwnd, SB_THUMBPOSITION, pos);
            Tell(hwnd, SB_ENDSCROLL);
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Another window took the mouse mid-drag (a dialog that disabled the
        // parent): the release will not come here, so the drag ends where
        // the thumb was, as a release there would end it.
        if (s->dragging && reinterpret_cast<HWND>(lParam) != hwnd) {
            s->dragging = false;
            ::InvalidateRect(hwnd, nullptr, FALSE);
            Tell(hwnd, SB_THUMBPOSITION, s->si.nTrackPos);
            Tell(hwnd, SB_ENDSCROLL);
        }
        return 0;
    case WM_KEYDOWN: {
        // The code for none is -1 because SB_LINEUP is 0.
        int code = -1;
        switch (wParam) {
        case VK_UP:
        case VK_LEFT:
            code = SB_LINEUP;
            break;
        case VK_DOWN:
        case VK_RIGHT:
            code = SB_LINEDOWN;
            break;
        case VK_PRIOR:
            code = SB_PAGEUP;
            break;
        case VK_NEXT:
            code = SB_PAGEDOWN;
            break;
        case VK_HOME:
            code = SB_TOP;
            break;
        case VK_END:
            code = SB_BOTTOM;
            break;
        default:
            break;
        }
        if (code >= 0) {
            Tell(hwnd, code);
            Tell(hwnd, SB_ENDSCROLL);
        }
        return 0;
    }
    case SBM_SETSCROLLINFO: {
        // A null pointer changes nothing. The result is the position after clamping, which may
        // differ from the one asked for.
        if (lParam)
            SetInfo(hwnd, s, *reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0);
        return s->si.nPos;
    }
    case SBM_GETSCROLLINFO: {
        auto* out = reinterpret_cast<SCROLLINFO*>(lParam);
        if (!out)
            return FALSE;
        // Only the fields named in the caller's mask are written; the rest of the structure stays
        // as it came.
        if (out->fMask & SIF_RANGE) {
            out->nMin = s->si.nMin;
            out->nMax = s->si.nMax;
        }
        if (out->fMask & SIF_PAGE)
            out->nPage = s->si.nPage;
        if (out->fMask & SIF_POS)
            out->nPos = s->si.nPos;
        if (out->fMask & SIF_TRACKPOS)
            out->nTrackPos = s->si.nTrackPos;
        return TRUE;
    }
    case SBM_SETPOS: {
        // Read before SetInfo overwrites it, as the caller gets the previous position back.
        int old = s->si.nPos;
        SCROLLINFO in{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
        SetInfo(hwnd, s, in, lParam != 0);
        return old;
    }
    case SBM_GETPOS:
        return s->si.nPos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        SCROLLINFO in{sizeof(SCROLLINFO),
                      SIF_RANGE,
                      static_cast<int>(wParam),
                      static_cast<int>(lParam),
                      0,
                      0,
                      0};
        // The new range may clamp the position, so the old one is saved first for the result.
        int old = s->si.nPos;
        SetInfo(hwnd, s, in, message == SBM_SETRANGEREDRAW);
        return old;
    }
    case SBM_GETRANGE:
        // Either pointer may be null if the caller wants just one end of the range.
        if (wParam)
            *reinterpret_cast<int*>(wParam) = s->si.nMin;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = s->si.nMax;
        return 0;
    case SBM_ENABLE_ARROWS:
        return TRUE;
    default:
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace platform

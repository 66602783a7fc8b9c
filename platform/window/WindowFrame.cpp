// Our window manager's part of every window: the non-client area (frame,
// caption, client edge, scroll bars) drawn in the Windows 95 look, hit
// testing, scroll-bar tracking and the default window procedure.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <strings.h>

#include "platform/core/CString.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/DisplayBackend.h"
#include "platform/window/MenuLoop.h"
#include "platform/window/Screen.h"
#include "platform/window/ScrollArrow.h"
#include "platform/window/WindowSystem.h"

namespace platform {
namespace {

// A vertical scroll bar control among the window's children, shown and
// enabled (the grid keeps its bars as such children); null when none.
HWND ChildVerticalBar(const WindowRecord* w) {
    // SBS_VERT is tested together with the class name because the low style bits belong to the
    // class: in another kind of control the same bit means something else.
    for (const WindowRecord* c : w->children)
        if ((c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) && (c->style & SBS_VERT) &&
            c->cls && ::strcasecmp(c->cls->name.c_str(), "ScrollBar") == 0)
            return c->hwnd;
    return nullptr;
}

// What the wheel does where the window itself does nothing with it: it
// becomes the scroll messages a vertical scroll bar sends, three lines a
// notch, to a window with a bar of its own or a scroll bar control; any
// other window hands the wheel to its parent.
LRESULT WheelToScroll(WindowSystem& ws, WindowRecord* w, WPARAM wParam, LPARAM lParam) {
    constexpr int kLinesPerNotch = 3;
    constexpr int kWheelDelta = 120; // one notch
    // The high word is signed, so it passes through short to keep its direction. A delta of -240
    // gives -2 notches and so six SB_LINEDOWN messages; less than 120 either way gives 0 and sends
    // nothing.
    const int notches = static_cast<short>(HIWORD(wParam)) / kWheelDelta;
    const bool ownBar = (w->style & WS_VSCROLL) != 0;
    const HWND bar = ownBar ? nullptr : ChildVerticalBar(w);
    if (ownBar || bar) {
        const HWND hwnd = w->hwnd;
        const WPARAM code = notches > 0 ? SB_LINEUP : SB_LINEDOWN;
        // A scroll handler may destroy the window, so the handle is looked up again before each
        // send and w is not touched once the first message has gone out.
        for (int i = 0; i < kLinesPerNotch * std::abs(notches) && ws.Find(hwnd); ++i)
            ws.Send(hwnd, WM_VSCROLL, code, reinterpret_cast<LPARAM>(bar));
        if (notches != 0 && ws.Find(hwnd))
            ws.Send(hwnd, WM_VSCROLL, SB_ENDSCROLL, reinterpret_cast<LPARAM>(bar));
        return 0;
    }
    // The point in a wheel message is in screen coordinates, so lParam can go to the parent
    // unchanged.
    if (w->IsChild() && w->parent)
        return ws.Send(w->parent->hwnd, WM_MOUSEWHEEL, wParam, lParam);
    return 0;
}

// TrackScrollBar knows its own repeat ticks by this id; a WM_TIMER with another id is dispatched
// as usual while the bar is held.
constexpr UINT_PTR kScrollRepeatTimer = 0xFFFE;

// The widest frame is tested first because the styles overlap: WS_CAPTION is WS_BORDER and
// WS_DLGFRAME together, so a captioned window takes the sizing width if it has WS_THICKFRAME and
// the dialog width otherwise, and never reaches the WS_BORDER test.
int BorderWidth(const WindowRecord* w) {
    if (w->style & WS_THICKFRAME)
        return GetSystemMetrics(SM_CXFRAME);
    if ((w->style & WS_DLGFRAME) || (w->exStyle & WS_EX_DLGMODALFRAME))
        return GetSystemMetrics(SM_CXDLGFRAME);
    if (w->style & WS_BORDER)
        return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

// WS_CAPTION is two bits, so both must be there; a plain non-zero test would give a caption to a
// window that has nothing but WS_BORDER.
bool HasCaption(const WindowRecord* w) {
    return (w->style & WS_CAPTION) == WS_CAPTION;
}

// Non-client parts in window coordinates.
struct FrameLayout {
    // The window's own top left corner is 0,0. A part the window lacks keeps its empty rectangle,
    // which no point hits and which the drawing code skips.
    RECT window;
    RECT caption{};
    RECT closeBox{};
    RECT menuBar{};
    RECT vscroll{};
    RECT hscroll{};
    RECT grip{};
};

// Drawing, hit testing and scroll tracking all take their rectangles from here, so what is drawn
// and what can be clicked stay in step. The scroll bars are placed against w->client, which must
// therefore be up to date before the call.
FrameLayout Layout(const WindowRecord* w) {
    FrameLayout f;
    f.window = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    int b = BorderWidth(w);
    if (HasCaption(w)) {
        int h = (w->exStyle & WS_EX_TOOLWINDOW) ? GetSystemMetrics(SM_CYSMCAPTION)
                                                : GetSystemMetrics(SM_CYCAPTION);
        // The caption stops one row short of its metric height; DrawFrame fills that row with the
        // button colour. With a border of 4 and a height of 19 the caption covers rows 4 to 21,
        // the line is row 22 and a menu bar starts at 23.
        f.caption = RECT{b, b, f.window.right - b, b + h - 1};
        if (w->style & WS_SYSMENU) {
            int bw = GetSystemMetrics(SM_CXSIZE) - 2, bh = h - 5;
            f.closeBox = RECT{f.caption.right - 2 - bw, f.caption.top + 2, f.caption.right - 2,
                              f.caption.top + 2 + bh};
        }
    }
    if (!w->IsChild() && w->menu) {
        int top = HasCaption(w) ? f.caption.bottom + 1 : b;
        f.menuBar = RECT{b, top, f.window.right - b, top + GetSystemMetrics(SM_CYMENU)};
    }
    // The bars lie just outside the client area, along its right and bottom edges, and are as long
    // as the client is high or wide.
    RECT c = w->client;
    if (w->style & WS_VSCROLL)
        f.vscroll = RECT{c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
    if (w->style & WS_HSCROLL)
        f.hscroll = RECT{c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    // With both bars present, neither reaches the corner between them, so it becomes a part of its
    // own.
    if ((w->style & WS_VSCROLL) && (w->style & WS_HSCROLL))
        f.grip = RECT{c.right, c.bottom, f.vscroll.right, f.hscroll.bottom};
    return f;
}

// Scroll-bar geometry along its length: arrows, track, thumb.
struct BarLayout {
    int length;   // whole bar
    int arrow;    // each arrow button
    int thumbPos; // from the bar's start
    int thumbSize;
    bool thumb;
};

// Finds the arrows and thumb for a bar of either direction. Take nMin 0, nMax 99, nPage 10, nPos
// 45, length 232 and thickness 16: the track is 200, the thumb 200 * 10 / 100 = 20, the last
// position 90, the offset 180 * 45 / 90 = 90, and the thumb starts at 106.
BarLayout BarGeometry(const SCROLLINFO& si, int length, int thickness) {
    BarLayout b{length, thickness, 0, 0, false};
    // A bar too short for two square arrows splits its length between them and has no thumb:
    // length 20 with thickness 16 gives arrows of 10.
    if (length < 2 * thickness) {
        b.arrow = length / 2;
        return b;
    }
    int track = length - 2 * thickness;
    int range = si.nMax - si.nMin + 1;
    int page = static_cast<int>(si.nPage);
    // There is no thumb when the page already shows the whole range or the track is shorter than
    // the smallest thumb of 8. TrackScrollBar takes a missing thumb to mean that the bar does not
    // react at all.
    if (range <= 0 || (page && page >= range) || track < 8)
        return b;
    b.thumb = true;
    // Without a page size the thumb is as long as the bar is thick. The limit to the track on the
    // next line keeps a thick bar's thumb from running over the arrows.
    b.thumbSize = page ? std::max(8, track * page / range) : thickness;
    b.thumbSize = std::min(b.thumbSize, track);
    // The last position is the one where the final page ends at nMax, not nMax itself. A page of 0
    // or 1 leaves it at nMax.
    int maxPos = si.nMax - std::max(page - 1, 0);
    int span = maxPos - si.nMin;
    // The product is formed in 64 bits because a large range times the track can overflow an int.
    // The position is clamped since it may lie outside the range, and a span of 0, as with nMin
    // equal to nMax, must not be divided by.
    int offset = span > 0
                     ? static_cast<int>(static_cast<int64_t>(track - b.thumbSize) *
                                        (std::clamp(si.nPos, si.nMin, maxPos) - si.nMin) / span)
                     : 0;
    b.thumbPos = thickness + offset;
    return b;
}

// The reverse of BarGeometry, rounded to the nearest position by adding half the track. In the bar
// worked out there the thumb can travel 180: a start of 106 gives offset 90 and position 45, and a
// start of 107 gives (91 * 90 + 90) / 180 = 46.
int PosFromThumb(const SCROLLINFO& si, const BarLayout& b, int thumbStart) {
    int track = b.length - 2 * b.arrow - b.thumbSize;
    int page = static_cast<int>(si.nPage);
    int maxPos = si.nMax - std::max(page - 1, 0);
    // A thumb that fills its track cannot travel, and the division below needs a track above 0.
    if (track <= 0)
        return si.nMin;
    // Dragging past either end holds the thumb at that end instead of giving positions outside the
    // range.
    int off = std::clamp(thumbStart - b.arrow, 0, track);
    return si.nMin +
           static_cast<int>((static_cast<int64_t>(off) * (maxPos - si.nMin) + track / 2) / track);
}

CFont& CaptionFont() {
    static CFont* font = [] {
        auto* f = new CFont;
        LOGFONT lf{};
        // A negative height asks for characters 11 pixels high, not counting the internal leading
        // that a positive height would include.
        lf.lfHeight = -11;
        lf.lfWeight = FW_BOLD;
        std::strcpy(lf.lfFaceName, "MS Sans Serif");
        f->CreateFontIndirect(&lf);
        return f;
    }();
    return *font;
}

void DrawButtonFace(CDC& dc, RECT r, bool pressed) {
    dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    dc.DrawEdge(&r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
}

void DrawBar(CDC& dc, const RECT& r, const SCROLLINFO& si, bool vertical) {
    // Layout leaves an absent bar empty, so DrawFrame can call this for both directions without
    // looking at the styles.
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    int length = vertical ? r.bottom - r.top : r.right - r.left;
    int thick = vertical ? r.right - r.left : r.bottom - r.top;
    BarLayout b = BarGeometry(si, length, thick);
    dc.FillSolidRect(&r, GetSysColor(COLOR_3DLIGHT));
    RECT a1 = vertical ? RECT{r.left, r.top, r.right, r.top + b.arrow}
                       : RECT{r.left, r.top, r.left + b.arrow, r.bottom};
    RECT a2 = vertical ? RECT{r.left, r.bottom - b.arrow, r.right, r.bottom}
                       : RECT{r.right - b.arrow, r.top, r.right, r.bottom};
    DrawButtonFace(dc, a1, false);
    DrawButtonFace(dc, a2, false);
    DrawScrollArrow(dc, a1, vertical ? ArrowDirection::Up : ArrowDirection::Left, b.thumb);
    DrawScrollArrow(dc, a2, vertical ? ArrowDirection::Down : ArrowDirection::Right, b.thumb);
    if (b.thumb) {
        RECT t =
            vertical
                ? RECT{r.left, r.top + b.thumbPos, r.right, r.top + b.thumbPos + b.thumbSize}
                : RECT{r.left + b.thumbPos, r.top, r.left + b.thumbPos + b.thumbSize, r.bottom};
        DrawButtonFace(dc, t, false);
    }
}

} // namespace

// Draws from the back to the front: the border fill covers the whole window rectangle, then
// caption, menu bar, client edge and scroll bars go over it. The order matters, since an earlier
// step paints where a later one draws.
void WindowSystem::DrawFrame(WindowRecord* w) {
    if (!IsVisible(w) || w == m_desktop)
        return;
    // The region is the window less its client area, in screen coordinates. It goes to MakeDC as
    // the area to draw in, since the border fill below covers the full window rectangle and would
    // otherwise wipe out the client's picture.
    RectRegion nc =
        RectRegion::Combine(RectRegion(ScreenRect(w)), RectRegion(ClientScreenRect(w)), RGN_DIFF);
    if (nc.IsEmpty())
        return;
    HDC hdc = MakeDC(w, true, &nc, false);
    CDC* dcp = CDC::FromHandle(hdc);
    if (!dcp)
        return;
    CDC& dc = *dcp;
    FrameLayout f = Layout(w);
    RECT r = f.window;
    int b = BorderWidth(w);
    // Where the desktop's window manager draws this window's border and
    // caption, ours would only be seen beside its own, so none are drawn.
    bool desktopDraws =
        backend && backend->ShowsTopLevels() && !w->IsChild() &&
        TopLevelView::Decorated(TopLevelView::KindOf(
            w->style, w->exStyle, w->cls ? w->cls->name : std::string(), w->owner != nullptr));
    if (desktopDraws) {
        // Nothing of the border or caption.
    } else if (w->style & WS_THICKFRAME || (w->style & WS_DLGFRAME) ||
               (w->exStyle & WS_EX_DLGMODALFRAME)) {
        dc.FillSolidRect(&r, GetSysColor(w->active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
        RECT e = r;
        dc.DrawEdge(&e, EDGE_RAISED, BF_RECT);
    } else if (b > 0) {
        CBrush frame(GetSysColor(COLOR_WINDOWFRAME));
        dc.FrameRect(&r, &frame);
    }
    if (HasCaption(w) && !desktopDraws) {
        RECT cap = f.caption;
        dc.FillSolidRect(&cap,
                         GetSysColor(w->active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        // This is the row Layout keeps free between the caption and whatever follows it.
        dc.FillSolidRect(cap.left, cap.bottom, cap.right - cap.left, 1, GetSysColor(COLOR_BTNFACE));
        CFont* old = dc.SelectObject(&CaptionFont());
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(w->active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        RECT t = cap;
        t.left += 3;
        // The title ends two pixels before the close box, so a long one gets its ellipsis there
        // instead of running beneath the button.
        if (f.closeBox.right > f.closeBox.left)
            t.right = f.closeBox.left - 2;
        dc.DrawText(w->text.c_str(), static_cast<int>(w->text.size()), &t,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        // The caption font is shared by all windows and outlives this DC, so it is taken out again
        // before the DC is released.
        dc.SelectObject(old);
        if (f.closeBox.right > f.closeBox.left) {
            RECT cb = f.closeBox;
            DrawButtonFace(dc, cb, false);
            COLORREF x = GetSysColor(COLOR_BTNTEXT);
            int cx = (cb.left + cb.right) / 2 - 1, cy = (cb.top + cb.bottom) / 2 - 1;
            // Two diagonals of seven steps, each step two pixels wide, form the cross: i = -3 sets
            // its two left ends, three rows above and three rows below the centre.
            for (int i = -3; i <= 3; ++i) {
                dc.FillSolidRect(cx + i, cy + i, 2, 1, x);
                dc.FillSolidRect(cx + i, cy - i, 2, 1, x);
            }
        }
    }
    if (f.menuBar.bottom > f.menuBar.top) {
        dc.FillSolidRect(&f.menuBar, GetSysColor(COLOR_MENU));
        // The bar's contents come from a callback that need not be set; without one the bar stays
        // a plain strip in the menu colour.
        if (menuBarPainter)
            menuBarPainter(w->hwnd, dc, f.menuBar);
    }
    if (w->exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) {
        // The sunken edge goes round the client area and its scroll bars together, so the
        // rectangle first grows by the bars and then by the thickness of the edge: two pixels for
        // a client edge, one for a static edge.
        RECT e = w->client;
        if (w->style & WS_VSCROLL)
            e.right += GetSystemMetrics(SM_CXVSCROLL);
        if (w->style & WS_HSCROLL)
            e.bottom += GetSystemMetrics(SM_CYHSCROLL);
        if (w->exStyle & WS_EX_CLIENTEDGE) {
            InflateRect(&e, 2, 2);
            dc.DrawEdge(&e, EDGE_SUNKEN, BF_RECT);
        } else {
            InflateRect(&e, 1, 1);
            dc.DrawEdge(&e, BDR_SUNKENOUTER, BF_RECT);
        }
    }
    DrawBar(dc, f.vscroll, w->vscroll, true);
    DrawBar(dc, f.hscroll, w->hscroll, false);
    if (f.grip.right > f.grip.left)
        dc.FillSolidRect(&f.grip, GetSysColor(COLOR_BTNFACE));
    ReleaseDCHandle(hdc);
}

// Takes a screen point and turns it into window coordinates, where w->client and the rectangles
// from Layout are held. The parts are tried from the inside outwards and the first match wins.
int WindowSystem::HitTestFrame(WindowRecord* w, POINT pt) {
    RECT sr = ScreenRect(w);
    if (!PtInRect(&sr, pt))
        return HTNOWHERE;
    POINT p{pt.x - sr.left, pt.y - sr.top};
    if (PtInRect(&w->client, p))
        return HTCLIENT;
    FrameLayout f = Layout(w);
    if (PtInRect(&f.vscroll, p))
        return HTVSCROLL;
    if (PtInRect(&f.hscroll, p))
        return HTHSCROLL;
    // The close box lies inside the caption rectangle, so it must be tested before it.
    if (PtInRect(&f.closeBox, p))
        return HTCLOSE;
    if (PtInRect(&f.menuBar, p))
        return HTMENU;
    if (PtInRect(&f.caption, p))
        return HTCAPTION;
    if (w->style & WS_THICKFRAME) {
        int b = BorderWidth(w);
        // A corner point lies on two sides at once, so the corners are tested before the single
        // sides. With a border of 4 in a window 200 by 100, the point 2,97 is both left and bottom
        // and gives HTBOTTOMLEFT.
        bool l = p.x < b, r = p.x >= f.window.right - b, t = p.y < b,
             bo = p.y >= f.window.bottom - b;
        if (t && l)
            return HTTOPLEFT;
        if (t && r)
            return HTTOPRIGHT;
        if (bo && l)
            return HTBOTTOMLEFT;
        if (bo && r)
            return HTBOTTOMRIGHT;
        if (l)
            return HTLEFT;
        if (r)
            return HTRIGHT;
        if (t)
            return HTTOP;
        if (bo)
            return HTBOTTOM;
    }
    // What is left is inside the window but in no named part, such as the client edge or the
    // corner between two scroll bars.
    return HTBORDER;
}

namespace {

// The next message for a tracking loop while `hwnd` holds the capture; false
// once the window is gone, the capture has moved or the program is quitting
// (the quit is posted again so that the outer loop sees it too).
bool NextCapturedMessage(WindowSystem& ws, HWND hwnd, MSG* m) {
    for (;;) {
        // Checked on every turn, also after a wait, because a handler run in the meantime can
        // destroy the window or take the capture away.
        if (!ws.Find(hwnd) || ::GetCapture() != hwnd)
            return false;
        // Messages for all windows are taken, not just those for hwnd, so a tracking loop has to
        // dispatch the ones it does not use itself.
        if (ws.Peek(m, nullptr, 0, 0, PM_REMOVE))
            break;
        ws.Wait();
    }
    if (m->message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(m->wParam));
        return false;
    }
    return true;
}

// A nested loop that follows the mouse while the left button is held on a
// window's scroll bar, sending the window WM_VSCROLL/WM_HSCROLL as Windows
// does: line and page codes repeat while held, the thumb reports
// SB_THUMBTRACK while dragged and SB_THUMBPOSITION where it is let go, and
// SB_ENDSCROLL closes every gesture.
void TrackScrollBar(HWND hwnd, int bar, POINT start) {
    WindowSystem& ws = WindowSystem::Get();
    WindowRecord* w = ws.Find(hwnd);
    if (!w)
        return;
    FrameLayout f = Layout(w);
    bool vertical = bar == SB_VERT;
    RECT br = vertical ? f.vscroll : f.hscroll;
    RECT sr = ws.ScreenRect(w);
    // The bar is moved to screen coordinates once, to be compared directly with the screen points
    // in the messages.
    OffsetRect(&br, sr.left, sr.top);
    SCROLLINFO si = vertical ? w->vscroll : w->hscroll;
    int length = vertical ? br.bottom - br.top : br.right - br.left;
    int thick = vertical ? br.right - br.left : br.bottom - br.top;
    BarLayout b = BarGeometry(si, length, thick);
    if (!b.thumb)
        return;
    auto along = [&](POINT p) { return vertical ? p.y - br.top : p.x - br.left; };
    // Gives the scroll code for a point; the horizontal codes have the same values as these. With
    // arrows of 16 in a length of 232 and a thumb from 106 to 126, 10 is a line up, 50 a page up,
    // 110 the thumb, 150 a page down and 216 a line down. It reads b by reference and so follows
    // later changes of the geometry.
    auto partAt = [&](POINT p) {
        int a = along(p);
        if (a < b.arrow)
            return SB_LINEUP;
        if (a >= length - b.arrow)
            return SB_LINEDOWN;
        if (a < b.thumbPos)
            return SB_PAGEUP;
        if (a >= b.thumbPos + b.thumbSize)
            return SB_PAGEDOWN;
        return SB_THUMBTRACK;
    };
    UINT msgId = vertical ? WM_VSCROLL : WM_HSCROLL;
    int part = partAt(start);
    // The distance from the thumb's start to the pointer is kept through the drag, so the thumb
    // does not jump to the pointer. Gripped at 110 with the thumb at 106 it is 4, and a move to
    // 111 puts the thumb at 107.
    int grab = along(start) - b.thumbPos;
    int trackPos = si.nPos;
    ::SetCapture(hwnd);
    // An arrow or page click acts at once, then waits 400 before it repeats; later ticks come
    // after 50. The thumb needs no timer, as it follows mouse moves alone.
    if (part != SB_THUMBTRACK) {
        ws.Send(hwnd, msgId, static_cast<WPARAM>(part), 0);
        ws.AddTimer(hwnd, kScrollRepeatTimer, 400, nullptr);
    }
    POINT cur = start;
    MSG m;
    while (NextCapturedMessage(ws, hwnd, &m)) {
        if (::CallMsgFilter(&m, MSGF_SCROLLBAR))
            continue;
        if (m.message == WM_LBUTTONUP)
            break;
        // Escape leaves the loop just as letting go of the button does, so the closing messages
        // below are still sent.
        if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE)
            break;
        if (m.message == WM_MOUSEMOVE && m.hwnd == hwnd) {
            cur = m.pt;
            if (part == SB_THUMBTRACK) {
                WindowRecord* ww = ws.Find(hwnd);
                // The range is read afresh from the window because a handler may have changed it
                // during the drag. The geometry in b stays as it was at the start, which keeps
                // grab valid.
                SCROLLINFO& live = vertical ? ww->vscroll : ww->hscroll;
                int pos = PosFromThumb(live, b, along(cur) - grab);
                // Several pixels can map to one position, so the window hears only of changes.
                if (pos != trackPos) {
                    trackPos = pos;
                    // The message has room for 16 bits of the position: 70000 would arrive as
                    // 4464. The full value is stored before the send, so that it is already in the
                    // scroll data when the handler runs.
                    live.nTrackPos = pos;
                    ws.Send(hwnd, msgId, MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(pos)), 0);
                }
            }
            continue;
        }
        if (m.message == WM_TIMER && m.hwnd == hwnd && m.wParam == kScrollRepeatTimer) {
            if (WindowRecord* ww = ws.Find(hwnd)) {
                SCROLLINFO& live = vertical ? ww->vscroll : ww->hscroll;
                // The last step may have moved the thumb, so its place is worked out again before
                // the pointer is tested against it.
                b = BarGeometry(live, length, thick);
            }
            // Repeating pauses while the pointer is off the part first pressed, and paging stops
            // once the thumb arrives under the pointer. The timer is set again either way, so
            // coming back to the part resumes it.
            if (partAt(cur) == part)
                ws.Send(hwnd, msgId, static_cast<WPARAM>(part), 0);
            ws.AddTimer(hwnd, kScrollRepeatTimer, 50, nullptr);
            continue;
        }
        // Other mouse messages are dropped during the gesture, while paints, timers and the rest
        // are still dispatched.
        if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST)
            continue;
        ::TranslateMessage(&m);
        ::DispatchMessage(&m);
    }
    ws.RemoveTimer(hwnd, kScrollRepeatTimer);
    if (::GetCapture() == hwnd)
        ::ReleaseCapture();
    // The window may be gone, either because that ended the loop or through a handler run since,
    // so it is looked up once more before the closing messages.
    if (!ws.Find(hwnd))
        return;
    if (part == SB_THUMBTRACK)
        ws.Send(hwnd, msgId, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(trackPos)), 0);
    ws.Send(hwnd, msgId, SB_ENDSCROLL, 0);
}

// Moving a window by its caption: follows the mouse until the button is up.
void TrackMove(HWND hwnd, POINT start) {
    WindowSystem& ws = WindowSystem::Get();
    WindowRecord* w = ws.Find(hwnd);
    if (!w)
        return;
    // Each new place is worked out from where window and pointer began, so no error builds up: a
    // left edge of 100 gripped at x 150 goes to 120 when the pointer is at 170.
    RECT origin = w->rect;
    ::SetCapture(hwnd);
    MSG m;
    while (NextCapturedMessage(ws, hwnd, &m)) {
        if (m.message == WM_LBUTTONUP)
            break;
        if (m.message == WM_MOUSEMOVE) {
            ::SetWindowPos(hwnd, nullptr, origin.left + m.pt.x - start.x,
                           origin.top + m.pt.y - start.y, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            continue;
        }
        if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST)
            continue;
        ::TranslateMessage(&m);
        ::DispatchMessage(&m);
    }
    if (::GetCapture() == hwnd)
        ::ReleaseCapture();
}

// Sets the colours in the control's DC and returns the brush for its background: the button face
// for the kinds listed, the window colour for others such as edit fields and list boxes. The brush
// belongs to the system, so the receiver must not delete it.
LRESULT CtlColor(HDC hdc, UINT msg) {
    bool face = msg == WM_CTLCOLORBTN || msg == WM_CTLCOLORDLG || msg == WM_CTLCOLORSTATIC ||
                msg == WM_CTLCOLORMSGBOX || msg == WM_CTLCOLORSCROLLBAR;
    ::SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    ::SetBkColor(hdc, GetSysColor(face ? COLOR_BTNFACE : COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(face ? COLOR_BTNFACE : COLOR_WINDOW));
}

} // namespace

} // namespace platform

using platform::WindowRecord;
using platform::WindowSystem;

// The record is looked up once, at the top. Any case that sends a message and then goes on using
// the window must look it up again, since the receiver may have destroyed it.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WindowSystem& ws = WindowSystem::Get();
    WindowRecord* w = ws.Find(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_NCCREATE:
        return TRUE;
    case WM_NCCALCSIZE: {
        // lParam points to a RECT or to an NCCALCSIZE_PARAMS depending on wParam; the latter
        // begins with the same rectangle, so one cast serves both.
        RECT* r = reinterpret_cast<RECT*>(lParam);
        ws.CalcClient(w, r);
        return 0;
    }
    case WM_NCHITTEST:
        return ws.HitTestFrame(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT:
        ws.DrawFrame(w);
        return 0;
    case WM_NCACTIVATE:
        // The flag is set before drawing because DrawFrame picks the border and caption colours by
        // it.
        w->active = wParam != 0;
        if (ws.IsVisible(w) && !w->IsChild())
            ws.DrawFrame(w);
        return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE)) {
            HWND f = ::GetFocus();
            // The focus moves to the window only if it is not already there or on one of its
            // descendants, so a control focused earlier keeps it.
            if (!f || (f != hwnd && !::IsChild(hwnd, f)))
                ::SetFocus(hwnd);
        }
        return 0;
    case WM_MOUSEACTIVATE:
        if (w->IsChild() && w->parent) {
            // The parent is asked first and any answer other than 0 is final, so an outer window
            // can decide for the controls inside it.
            LRESULT r = ws.Send(w->parent->hwnd, WM_MOUSEACTIVATE, wParam, lParam);
            if (r)
                return r;
        }
        return MA_ACTIVATE;
    case WM_SETCURSOR: {
        if (w->IsChild() && w->parent && ws.Send(w->parent->hwnd, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        // The hit code is a signed 16-bit value: HTERROR is -2 and would not compare equal without
        // the cast.
        int hit = static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(lParam)));
        UINT mouse = HIWORD(static_cast<uintptr_t>(lParam));
        if (hit == HTERROR) {
            if (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN)
                ::MessageBeep(0);
            return FALSE;
        }
        if (hit == HTCLIENT) {
            if (w->cls->wc.hCursor) {
                ::SetCursor(w->cls->wc.hCursor);
                return TRUE;
            }
            return FALSE;
        }
        LPCSTR shape = IDC_ARROW;
        switch (hit) {
        case HTLEFT:
        case HTRIGHT:
            shape = IDC_SIZEWE;
            break;
        case HTTOP:
        case HTBOTTOM:
            shape = IDC_SIZENS;
            break;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT:
            shape = IDC_SIZENWSE;
            break;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT:
            shape = IDC_SIZENESW;
            break;
        default:
            break;
        }
        ::SetCursor(::LoadCursor(nullptr, shape));
        return TRUE;
    }
    case WM_PAINT: {
        // The pair runs even though nothing is drawn: BeginPaint marks the window as painted, and
        // without it WM_PAINT would keep coming.
        PAINTSTRUCT ps;
        ::BeginPaint(hwnd, &ps);
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH brush = w->cls->wc.hbrBackground;
        if (!brush)
            return 0;
        // A class may give a system colour number plus one in place of a brush handle. A value of
        // 6 means colour 5, COLOR_WINDOW; the added one keeps colour 0 apart from no brush at all.
        intptr_t v = reinterpret_cast<intptr_t>(brush);
        if (v > 0 && v <= COLOR_INFOBK + 1)
            brush = GetSysColorBrush(static_cast<int>(v - 1));
        RECT r;
        ::GetClientRect(hwnd, &r);
        ::FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
        return 1;
    }
    case WM_GETTEXT: {
        if (!wParam || !lParam)
            return 0;
        // wParam is the buffer size with room for the closing zero, and 0 was turned away above,
        // so the subtraction cannot wrap. "Hello" into a buffer of 4 copies "Hel", adds the zero
        // and returns 3.
        size_t n = std::min<size_t>(w->text.size(), wParam - 1);
        std::memcpy(reinterpret_cast<char*>(lParam), w->text.data(), n);
        reinterpret_cast<char*>(lParam)[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        if ((w->style & WS_CAPTION) == WS_CAPTION && ws.IsVisible(w))
            ws.DrawFrame(w);
        return TRUE;
    case WM_CLOSE:
        ::DestroyWindow(hwnd);
        return 0;
    case WM_WINDOWPOSCHANGED: {
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        // WM_MOVE and WM_SIZE arise here, so a window procedure that keeps this message to itself
        // gets neither. The place reported is that of the client area, not of the frame.
        if (!(wp->flags & SWP_NOMOVE))
            ws.Send(hwnd, WM_MOVE, 0,
                    MAKELPARAM(static_cast<WORD>(w->rect.left + w->client.left),
                               static_cast<WORD>(w->rect.top + w->client.top)));
        // The WM_MOVE handler may have destroyed the window, so w is fetched again before its size
        // is read.
        if ((w = ws.Find(hwnd)) && !(wp->flags & SWP_NOSIZE))
            ws.Send(hwnd, WM_SIZE, (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED,
                    MAKELPARAM(static_cast<WORD>(w->client.right - w->client.left),
                               static_cast<WORD>(w->client.bottom - w->client.top)));
        return 0;
    }
    case WM_SETREDRAW:
        // Drawing is switched off by taking the visible bit away without
        // hiding the window, as the system does.
        if (wParam)
            w->style |= WS_VISIBLE;
        else
            w->style &= ~WS_VISIBLE;
        return 0;
    case WM_NCLBUTTONDOWN: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (wParam == HTVSCROLL || wParam == HTHSCROLL)
            platform::TrackScrollBar(hwnd, wParam == HTVSCROLL ? SB_VERT : SB_HORZ, pt);
        else if (wParam == HTCAPTION && !w->IsChild())
            platform::TrackMove(hwnd, pt);
        else if (wParam == HTCLOSE)
            ws.Send(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        else if (wParam == HTMENU)
            platform::MenuLoop::TrackBarClick(hwnd, pt);
        return 0;
    }
    case WM_SYSCOMMAND:
        // The system uses the low four bits of the command itself, so they are masked off: 0xF032
        // counts as SC_MAXIMIZE, 0xF030.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            // Closing runs in steps, SC_CLOSE to WM_CLOSE to DestroyWindow, and a program can step
            // in at either message to refuse or to ask first.
            ws.Send(hwnd, WM_CLOSE, 0, 0);
            break;
        case SC_MAXIMIZE:
            ::ShowWindow(hwnd, SW_SHOWMAXIMIZED);
            break;
        case SC_MINIMIZE:
            ::ShowWindow(hwnd, SW_MINIMIZE);
            break;
        case SC_RESTORE:
            ::ShowWindow(hwnd, SW_RESTORE);
            break;
        default:
            break;
        }
        return 0;
    case WM_RBUTTONUP: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ClientToScreen(hwnd, &pt);
        // The click came in client coordinates, but WM_CONTEXTMENU carries a screen point. That
        // lets the message climb from parent to parent unchanged, with wParam still naming the
        // window clicked.
        ws.Send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd),
                MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
        return 0;
    }
    case WM_KEYDOWN:
        // The context-menu key, or Shift+F10, asks for the menu at no point.
        if (wParam == VK_APPS || (wParam == VK_F10 && ::GetKeyState(VK_SHIFT) < 0))
            ws.Send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1);
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F10 && ::GetKeyState(VK_SHIFT) < 0) {
            ws.Send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1);
            return 0;
        }
        // Bit 29 is set while Alt is down. The close command goes to the top-level window, so
        // Alt+F4 pressed in a control closes the whole window around it.
        if (wParam == VK_F4 && (lParam & (LPARAM(1) << 29))) {
            WindowRecord* top = ws.TopLevelOf(w);
            ws.Send(top->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else if (wParam == VK_F10) {
            WindowRecord* top = ws.TopLevelOf(w);
            if (top->menu)
                platform::MenuLoop::TrackBarKeyboard(top->hwnd, 0);
        }
        return 0;
    case WM_SYSKEYUP:
        // Alt pressed and released with nothing else enters the menu bar
        if (wParam == VK_MENU && (lParam & WindowSystem::kAltTapped)) {
            WindowRecord* top = ws.TopLevelOf(w);
            if (top->menu)
                platform::MenuLoop::TrackBarKeyboard(top->hwnd, 0);
        }
        return 0;
    case WM_SYSCHAR: {
        // Alt with a letter opens the menu bar's pop-up it underlines
        WindowRecord* top = ws.TopLevelOf(w);
        if (top->menu && wParam >= 0x20)
            platform::MenuLoop::TrackBarKeyboard(top->hwnd, static_cast<char>(wParam));
        return 0;
    }
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM:
        // -1 tells the list box that the key was not dealt with and that it should do what it
        // normally does with it.
        return -1;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_CANCELMODE:
        // The capture is released only if this window or one inside it holds it; another window's
        // capture is left alone.
        if (HWND c = ::GetCapture(); c && (c == hwnd || ::IsChild(hwnd, c)))
            ::ReleaseCapture();
        return 0;
    case WM_CONTEXTMENU:
        if (w->IsChild() && w->parent)
            return ws.Send(w->parent->hwnd, msg, wParam, lParam);
        return 0;
    case WM_MOUSEWHEEL:
        return platform::WheelToScroll(ws, w, wParam, lParam);
    default:
        return platform::IsCtlColorMessage(msg)
                   ? platform::CtlColor(reinterpret_cast<HDC>(wParam), msg)
                   : 0;
    }
}

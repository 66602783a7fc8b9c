// The scroll bars a window's styles give it.
#include "platform/window/WinUser.h"

#include <algorithm>

#include "platform/window/ControlStyles.h"
#include "platform/window/internal/WinUserShared.h"

using platform::WindowRecord;
using platform::winuser::Rec;
using platform::winuser::WS;

// --- scroll bars ---

namespace {

// Gives a pointer into the window's record, so writing through it changes the stored bar. Values
// other than SB_VERT and SB_HORZ, such as SB_CTL, give null.
SCROLLINFO* Bar(WindowRecord* w, int bar) {
    if (bar == SB_VERT)
        return &w->vscroll;
    if (bar == SB_HORZ)
        return &w->hscroll;
    return nullptr;
}

// Shows, hides or redraws a bar after its values changed. The caller must pass SB_VERT or SB_HORZ,
// because the result of Bar is used unchecked; SetScrollInfo has already turned other values away.
void RefreshBar(WindowRecord* w, int bar, BOOL redraw) {
    // A bar shows while its range is not empty.
    SCROLLINFO* si = Bar(w, bar);
    DWORD flag = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    // A page that covers the whole range leaves nothing to scroll. For 0 to 99 a page of 99 shows
    // the bar (99 <= 99), and a page of 100 hides it. A page of zero means no page size, so the
    // range alone decides.
    bool want =
        si->nMax > si->nMin && (!si->nPage || static_cast<int>(si->nPage) <= si->nMax - si->nMin);
    bool has = (w->style & flag) != 0;
    if (want != has && !(want && !has && si->nMax <= si->nMin)) {
        // ShowScrollBar changes the style and has the frame worked out anew, so no separate
        // DrawFrame is needed here.
        ShowScrollBar(w->hwnd, bar, want);
        return;
    }
    if (redraw && WS().IsVisible(w))
        WS().DrawFrame(w);
}

} // namespace

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO si, BOOL redraw) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !si)
        return 0;
    // For SB_CTL the handle is that of a scroll bar control, which keeps its own values and is
    // asked by message.
    if (bar == SB_CTL)
        return static_cast<int>(
            WS().Send(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(si)));
    SCROLLINFO* s = Bar(w, bar);
    if (!s)
        return 0;
    if (si->fMask & SIF_RANGE) {
        s->nMin = si->nMin;
        s->nMax = si->nMax;
    }
    if (si->fMask & SIF_PAGE)
        s->nPage = si->nPage;
    if (si->fMask & SIF_POS)
        s->nPos = si->nPos;
    // The last position is the one where the final page still fits: for 0 to 99 with a page of 10
    // it is 99 - 9 = 90. The inner max keeps the upper limit from dropping below nMin when the
    // page exceeds the range, as std::clamp requires.
    int maxPos = s->nMax - std::max(static_cast<int>(s->nPage) - 1, 0);
    s->nPos = std::clamp(s->nPos, s->nMin, std::max(s->nMin, maxPos));
    RefreshBar(w, bar, redraw);
    return s->nPos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO si) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !si)
        return FALSE;
    if (bar == SB_CTL)
        return static_cast<BOOL>(
            WS().Send(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(si)));
    SCROLLINFO* s = Bar(w, bar);
    if (!s)
        return FALSE;
    // Fields not asked for in the mask keep what the caller had in them.
    if (si->fMask & SIF_RANGE) {
        si->nMin = s->nMin;
        si->nMax = s->nMax;
    }
    if (si->fMask & SIF_PAGE)
        si->nPage = s->nPage;
    if (si->fMask & SIF_POS)
        si->nPos = s->nPos;
    if (si->fMask & SIF_TRACKPOS)
        si->nTrackPos = s->nTrackPos;
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
    // The old position has to be read before SetScrollInfo overwrites it. The new one may be
    // clamped, which this return value does not show.
    int old = GetScrollPos(hwnd, bar);
    SetScrollInfo(hwnd, bar, &si, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    // The position starts at zero, so that is the answer when the window or bar does not exist.
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(hwnd, bar, &si);
    return si.nPos;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    SCROLLINFO si{sizeof si, SIF_RANGE, minPos, maxPos, 0, 0, 0};
    // The comma drops the position SetScrollInfo returns, which may be a valid zero, and reports
    // whether the window exists. A narrower range can also move the stored position.
    return Rec(hwnd) ? (SetScrollInfo(hwnd, bar, &si, redraw), TRUE) : FALSE;
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
    SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, bar, &si))
        return FALSE;
    if (minPos)
        *minPos = si.nMin;
    if (maxPos)
        *maxPos = si.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return FALSE;
    DWORD flags = 0;
    if (bar == SB_VERT || bar == SB_BOTH)
        flags |= WS_VSCROLL;
    if (bar == SB_HORZ || bar == SB_BOTH)
        flags |= WS_HSCROLL;
    DWORD style = show ? (w->style | flags) : (w->style & ~flags);
    // An unchanged style stops here, which spares the window a needless frame calculation.
    if (style == w->style)
        return TRUE;
    w->style = style;
    // The bar takes its room from the client area, so SWP_FRAMECHANGED has that area worked out
    // again while the other flags keep place, size, order and activation.
    return SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

BOOL EnableScrollBar(HWND hwnd, UINT, UINT) {
    return Rec(hwnd) != nullptr;
}

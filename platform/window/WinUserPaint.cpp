// Painting: update regions, paint and window device contexts, redrawing and
// scrolling window contents.
#include "platform/window/WinUser.h"

#include <cstring>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CRgn.h"
#include "platform/window/Screen.h"
#include "platform/window/internal/WinUserShared.h"

using platform::WindowRecord;
using platform::winuser::Rec;
using platform::winuser::WS;

// --- painting ---

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    WindowRecord* w = Rec(hwnd);
    if (!w || !ps)
        return nullptr;
    std::memset(ps, 0, sizeof *ps);
    // The caret stays hidden while the window is painted, and EndPaint shows it again, so a
    // successful BeginPaint needs its matching EndPaint.
    HideCaret(hwnd);
    if (w->frameDirty) {
        // The flag is cleared before the message goes out, so a paint started from inside the
        // handler does not send WM_NCPAINT a second time.
        w->frameDirty = false;
        WS().Send(hwnd, WM_NCPAINT, 1, 0);
        // The WM_NCPAINT handler may destroy the window, which would leave w dangling, so the
        // record is looked up again.
        if (!(w = Rec(hwnd)))
            return nullptr;
    }
    // The update region and the erase flag are taken and reset before WM_ERASEBKGND is sent.
    // Whatever gets invalidated by that handler or during the painting then stays in w->update for
    // the next paint instead of being wiped here.
    RectRegion area = w->update;
    bool erase = w->eraseNeeded;
    w->update = RectRegion();
    w->eraseNeeded = false;
    w->internalPaint = false;
    POINT o = WS().ClientOrigin(w);
    // The update region is kept in client coordinates, while MakeDC is given its clip in screen
    // coordinates. With the client origin at (100, 50), an update box of (0, 0, 20, 10) becomes
    // (100, 50, 120, 60). rcPaint below still uses the unmoved area.
    RectRegion screenArea = area;
    screenArea.Offset(o.x, o.y);
    HDC hdc = WS().MakeDC(w, false, &screenArea, (w->style & WS_CLIPCHILDREN) != 0);
    ps->hdc = hdc;
    ps->rcPaint = area.IsEmpty() ? RECT{0, 0, 0, 0} : area.Box();
    // A zero answer to WM_ERASEBKGND means the background was not erased, so fErase tells the
    // painter to do it.
    if (erase && hdc)
        ps->fErase =
            WS().Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

// Ends the paint by giving back the device context. The update region is left alone because
// BeginPaint has already emptied it, so areas invalidated in between remain due for painting.
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps && ps->hdc)
        WS().ReleaseDCHandle(ps->hdc);
    ShowCaret(hwnd);
    return TRUE;
}

// A null handle stands for the desktop, while a handle without a record gives null rather than
// falling back to it.
HDC GetDC(HWND hwnd) {
    WindowRecord* w = hwnd ? Rec(hwnd) : WS().Desktop();
    return w ? WS().MakeDC(w, false, nullptr, (w->style & WS_CLIPCHILDREN) != 0) : nullptr;
}

HDC GetWindowDC(HWND hwnd) {
    WindowRecord* w = hwnd ? Rec(hwnd) : WS().Desktop();
    // The second argument asks for the whole window instead of the client area, and children are
    // not clipped out whatever the window's style says.
    return w ? WS().MakeDC(w, true, nullptr, false) : nullptr;
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
    WindowRecord* w = hwnd ? Rec(hwnd) : WS().Desktop();
    if (!w)
        return nullptr;
    RectRegion extra;
    const RectRegion* ep = nullptr;
    // The region counts when one of these two flags is given; otherwise it is ignored and ep stays
    // null, which means no extra clip.
    if (clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
        CRgn* r = CRgn::FromHandle(clip);
        RectRegion rr = r ? r->Region() : RectRegion();
        // The region is taken relative to the corner of the window or of its client area,
        // depending on DCX_WINDOW, and is moved onto the screen from there.
        RECT base = (flags & DCX_WINDOW) ? WS().ScreenRect(w) : WS().ClientScreenRect(w);
        if (flags & DCX_EXCLUDERGN) {
            rr.Offset(base.left, base.top);
            // Excluding is turned into a clip by cutting the region out of the base rectangle. A
            // base of (100, 50, 200, 150) with a region of (0, 0, 100, 20) leaves (100, 70, 200,
            // 150).
            extra = RectRegion::Combine(RectRegion(base), rr, RGN_DIFF);
        } else {
            rr.Offset(base.left, base.top);
            extra = rr;
        }
        ep = &extra;
    }
    bool clipChildren = (flags & DCX_CLIPCHILDREN) || (w->style & WS_CLIPCHILDREN);
    return WS().MakeDC(w, (flags & DCX_WINDOW) != 0, ep, clipChildren);
}

int ReleaseDC(HWND, HDC hdc) {
    WS().ReleaseDCHandle(hdc);
    return 1;
}

BOOL InvalidateRect(HWND hwnd, LPCRECT r, BOOL erase) {
    WindowRecord* w = hwnd ? Rec(hwnd) : WS().Desktop();
    if (!w)
        return FALSE;
    RectRegion area = r ? RectRegion(*r) : RectRegion();
    // No rectangle is passed on as a null pointer, not as an empty region: null stands for the
    // whole client area, an empty region for nothing.
    WS().Invalidate(w, r ? &area : nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
    return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return FALSE;
    CRgn* r = rgn ? CRgn::FromHandle(rgn) : nullptr;
    RectRegion area = r ? r->Region() : RectRegion();
    WS().Invalidate(w, r ? &area : nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, LPCRECT r) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return FALSE;
    RectRegion area = r ? RectRegion(*r) : RectRegion();
    WS().Validate(w, r ? &area : nullptr, false);
    return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN rgn) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return FALSE;
    CRgn* r = rgn ? CRgn::FromHandle(rgn) : nullptr;
    RectRegion area = r ? r->Region() : RectRegion();
    WS().Validate(w, r ? &area : nullptr, false);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT r, BOOL erase) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return FALSE;
    // The answer is fixed before the erase message is sent, since its handler may change the
    // update region. Reading the region does not empty it; painting or validating does that.
    bool any = !w->update.IsEmpty();
    if (r)
        *r = any ? w->update.Box() : RECT{0, 0, 0, 0};
    if (any && erase && w->eraseNeeded) {
        HDC hdc = GetDC(hwnd);
        // Clearing the flag first keeps a later BeginPaint from erasing the same background again.
        w->eraseNeeded = false;
        WS().Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
        ReleaseDC(hwnd, hdc);
    }
    return any;
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL) {
    WindowRecord* w = Rec(hwnd);
    CRgn* r = rgn ? CRgn::FromHandle(rgn) : nullptr;
    if (!w || !r)
        return ERROR;
    // The caller's region must already exist, because its contents are replaced by way of a
    // temporary CRgn. The window's own update region is unchanged.
    RectRegion copy = w->update;
    CRgn tmp;
    tmp.CreateFromRegion(copy);
    r->CopyRgn(&tmp);
    return copy.Complexity();
}

BOOL UpdateWindow(HWND hwnd) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return FALSE;
    WS().UpdateNow(w, false);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, LPCRECT r, HRGN rgn, UINT flags) {
    WindowRecord* w = hwnd ? Rec(hwnd) : WS().Desktop();
    if (!w)
        return FALSE;
    RectRegion area;
    const RectRegion* ap = nullptr;
    if (rgn) {
        // A region handle that cannot be resolved leaves area empty but ap set, so it stands for
        // nothing, not for the whole window. A region takes precedence over a rectangle.
        if (CRgn* cr = CRgn::FromHandle(rgn))
            area = cr->Region();
        ap = &area;
    } else if (r) {
        area = RectRegion(*r);
        ap = &area;
    }
    // The steps run in a fixed order: invalidate, validate, drop the frame, then paint. Painting
    // comes last so that it sees the outcome of all the other flags.
    if (flags & (RDW_INVALIDATE | RDW_INTERNALPAINT)) {
        WS().Invalidate(w, ap, flags);
        // With an area given, the frame is marked here; without one it is left to Invalidate,
        // which receives the same flags.
        if ((flags & RDW_FRAME) && ap)
            w->frameDirty = true;
    }
    if (flags & RDW_VALIDATE)
        WS().Validate(w, ap, (flags & RDW_ALLCHILDREN) != 0);
    if (flags & RDW_NOFRAME)
        w->frameDirty = false;
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        if (w == WS().Desktop())
            WS().PaintDesktop();
        else
            WS().UpdateNow(w, (flags & RDW_NOCHILDREN) == 0);
    }
    return TRUE;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, LPCRECT scroll, LPCRECT clip) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return FALSE;
    // Children move along when no scroll rectangle is given; with one, just that part of the
    // client area is shifted.
    WS().ScrollClient(w, dx, dy, scroll, clip, nullptr,
                      SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN));
    return TRUE;
}

int ScrollWindowEx(HWND hwnd, int dx, int dy, LPCRECT scroll, LPCRECT clip, HRGN update,
                   LPRECT updateRect, UINT flags) {
    WindowRecord* w = Rec(hwnd);
    if (!w)
        return ERROR;
    RectRegion exposed;
    // The uncovered area is collected once and then reported in up to three forms: as a region, as
    // its bounding box and as the complexity code returned.
    WS().ScrollClient(w, dx, dy, scroll, clip, &exposed, flags);
    if (update)
        if (CRgn* r = CRgn::FromHandle(update)) {
            CRgn tmp;
            tmp.CreateFromRegion(exposed);
            r->CopyRgn(&tmp);
        }
    if (updateRect)
        *updateRect = exposed.IsEmpty() ? RECT{0, 0, 0, 0} : exposed.Box();
    return exposed.Complexity();
}

BOOL ScrollDC(HDC hdc, int dx, int dy, LPCRECT scroll, LPCRECT clip, HRGN update,
              LPRECT updateRect) {
    CDC* dc = CDC::FromHandle(hdc);
    if (!dc)
        return FALSE;
    return dc->ScrollDC(dx, dy, scroll, clip, update ? CRgn::FromHandle(update) : nullptr,
                        updateRect);
}

BOOL LockWindowUpdate(HWND) {
    return TRUE;
}

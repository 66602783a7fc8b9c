// The painting half of the window system: visible regions, update areas,
// which window paints next, window DCs on the virtual screen, scrolling
// and the caret.
#include <algorithm>
#include <cairo.h>
#include <cstring>

#include "platform/core/Clock.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRgn.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowSystem.h"

namespace platform {
namespace {

// Visible and stale areas are worked out here as regions, and windows draw through them onto one
// shared screen surface. VisibleRegion gives screen coordinates and clips the DCs, the scrolling
// and the caret, while each window's update region is kept in its own client coordinates.
// Invalidate and ExposeScreen add to the update regions, Validate takes away, and NextToPaint and
// UpdateNow look for windows with something pending. The caret is inverted pixels on the same
// surface, so it has to come off before other drawing touches it.
RectRegion And(const RectRegion& a, const RectRegion& b) {
    return RectRegion::Combine(a, b, RGN_AND);
}
RectRegion Or(const RectRegion& a, const RectRegion& b) {
    return RectRegion::Combine(a, b, RGN_OR);
}
RectRegion Diff(const RectRegion& a, const RectRegion& b) {
    return RectRegion::Combine(a, b, RGN_DIFF);
}

// The client rectangle is stored relative to the window's corner; this moves it to zero, so
// {4,23,204,123} becomes {0,0,200,100}.
RECT ClientBounds(const WindowRecord* w) {
    return RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

} // namespace

// Starts with the window's own rectangle, cuts it to the client area of every ancestor and takes
// out what lies in front, in screen coordinates. A window that is not visible has an empty region.
RectRegion WindowSystem::VisibleRegion(const WindowRecord* w, bool clientOnly,
                                       bool clipChildren) const {
    if (!IsVisible(w))
        return RectRegion();
    RectRegion rgn(clientOnly ? ClientScreenRect(w) : ScreenRect(w));
    for (const WindowRecord* cur = w; cur->parent; cur = cur->parent) {
        const WindowRecord* p = cur->parent;
        rgn = And(rgn, RectRegion(ClientScreenRect(p)));
        // Top-level windows hide one another in any case, while child windows give way to siblings
        // just when they have WS_CLIPSIBLINGS.
        bool clipSiblings = p == m_desktop || (cur->style & WS_CLIPSIBLINGS);
        if (clipSiblings) {
            // The list runs from front to back, so the siblings before cur cover it and those
            // after it do not.
            for (const WindowRecord* s : p->children) {
                if (s == cur)
                    break;
                if (s->style & WS_VISIBLE)
                    rgn = Diff(rgn, RectRegion(p == m_desktop ? CoveredRect(s) : ScreenRect(s)));
            }
        }
        if (rgn.IsEmpty())
            break;
    }
    if (clipChildren)
        for (const WindowRecord* c : w->children)
            if (c->style & WS_VISIBLE)
                rgn = Diff(rgn, RectRegion(ScreenRect(c)));
    return rgn;
}

// Adds an area, in client coordinates, to what a window must repaint; null means the whole client
// area. It then carries the area down to the visible children it touches.
void WindowSystem::Invalidate(WindowRecord* w, const RectRegion* area, UINT flags) {
    if (!IsVisible(w))
        return;
    RectRegion a = area ? And(*area, RectRegion(ClientBounds(w))) : RectRegion(ClientBounds(w));
    if (flags & RDW_INVALIDATE) {
        w->update = Or(w->update, a);
        if (flags & RDW_ERASE)
            w->eraseNeeded = true;
        // The frame is marked just for a request covering the whole window; for a partial area the
        // parent's pass decides from the overlap.
        if ((flags & RDW_FRAME) && !area)
            w->frameDirty = true;
    }
    // This asks for a WM_PAINT even though no area is invalid.
    if (flags & RDW_INTERNALPAINT)
        w->internalPaint = true;
    // The flags may force or forbid the children. With neither, they are included if the window
    // lacks WS_CLIPCHILDREN, because its own painting would run over them.
    bool children =
        (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
    if (!children)
        return;
    for (WindowRecord* c : w->children) {
        if (!(c->style & WS_VISIBLE))
            continue;
        RectRegion part = And(area ? *area : RectRegion(ClientBounds(w)), RectRegion(c->rect));
        if (part.IsEmpty())
            continue;
        RECT box = part.Box();
        // Brings the child's client area into the parent's coordinates. With the child at (10,10)
        // and its client area 2 further in, cr starts at 12, and the parent's point 15 becomes the
        // child's 3.
        RECT cr = c->client;
        OffsetRect(&cr, c->rect.left, c->rect.top);
        // An area reaching past the child's client area has hit its frame, which the child's own
        // clipped update region could not show.
        bool touchesFrame = box.left < cr.left || box.top < cr.top || box.right > cr.right ||
                            box.bottom > cr.bottom;
        part.Offset(-cr.left, -cr.top);
        Invalidate(c, &part, flags & ~RDW_FRAME);
        if ((flags & RDW_INVALIDATE) && touchesFrame)
            c->frameDirty = true;
    }
}

// Takes an area off the pending repaint, or all of it if area is null, and does the same in the
// children on request.
void WindowSystem::Validate(WindowRecord* w, const RectRegion* area, bool children) {
    if (area)
        w->update = Diff(w->update, *area);
    else
        w->update = RectRegion();
    // While some area is left, erasing and the internal paint remain due. The frame is settled
    // just when the whole window is validated.
    if (w->update.IsEmpty()) {
        w->eraseNeeded = false;
        w->internalPaint = false;
        if (!area)
            w->frameDirty = false;
    }
    if (!children)
        return;
    for (WindowRecord* c : w->children) {
        if (area) {
            RectRegion part = *area;
            part.Offset(-(c->rect.left + c->client.left), -(c->rect.top + c->client.top));
            Validate(c, &part, true);
        } else {
            Validate(c, nullptr, true);
        }
    }
}

// Marks a screen area for repainting in the desktop and in each visible window it crosses, leaving
// out except and its children. Covered windows are marked as well, and drawing stays inside their
// visible region through MakeDC.
void WindowSystem::ExposeScreen(const RectRegion& area, const WindowRecord* except) {
    RectRegion screen(RECT{0, 0, m_screen->Width(), m_screen->Height()});
    m_desktop->update = Or(m_desktop->update, And(area, screen));
    std::function<void(WindowRecord*)> walk = [&](WindowRecord* p) {
        for (WindowRecord* c : p->children) {
            if (c == except || !(c->style & WS_VISIBLE))
                continue;
            RECT sr = ScreenRect(c);
            RectRegion part = And(area, RectRegion(sr));
            if (part.IsEmpty())
                continue;
            RECT cs = ClientScreenRect(c);
            RectRegion inClient = And(part, RectRegion(cs));
            // Whatever part falls outside the client area lies on the frame.
            if (!(part == inClient))
                c->frameDirty = true;
            inClient.Offset(-cs.left, -cs.top);
            if (!inClient.IsEmpty()) {
                c->update = Or(c->update, inClient);
                c->eraseNeeded = true;
            }
            walk(c);
        }
    };
    walk(m_desktop);
}

// Searches front to back, with a parent before its children, so that a child paints after the
// parent beneath it. The desktop is not returned, and null means nothing is pending.
WindowRecord* WindowSystem::NextToPaint() const {
    WindowRecord* found = nullptr;
    std::function<bool(WindowRecord*)> walk = [&](WindowRecord* p) {
        for (WindowRecord* c : p->children) {
            if (!(c->style & WS_VISIBLE))
                continue;
            if (!c->update.IsEmpty() || c->internalPaint || c->frameDirty) {
                found = c;
                return true;
            }
            if (walk(c))
                return true;
        }
        return false;
    };
    walk(m_desktop);
    return found;
}

void WindowSystem::PaintDesktop() {
    // Taking out the top-level windows leaves the bare background, so filling it cannot overwrite
    // them.
    RectRegion area = And(m_desktop->update, VisibleRegion(m_desktop, true, true));
    m_desktop->update = RectRegion();
    if (area.IsEmpty())
        return;
    HDC hdc = MakeDC(m_desktop, false, &area, true);
    if (CDC* dc = CDC::FromHandle(hdc)) {
        RECT box = area.Box();
        dc->FillSolidRect(&box, GetSysColor(COLOR_BACKGROUND));
    }
    ReleaseDCHandle(hdc);
}

// Makes a DC with its origin at the corner of the window or client area, clipped to the visible
// part and to extraClip if given. It stays in m_dcs until ReleaseDCHandle deletes it. Null means
// that attaching to the screen failed.
HDC WindowSystem::MakeDC(WindowRecord* w, bool wholeWindow, const RectRegion* extraClip,
                         bool clipChildren) {
    RectRegion vis = VisibleRegion(w, !wholeWindow, clipChildren);
    if (extraClip)
        vis = And(vis, *extraClip);
    // The caret is drawn by inverting pixels: it comes off while anything
    // draws over it and goes back when the last DC is released.
    if (caret.drawn && vis.Intersects(caret.drawnRect)) {
        ToggleCaret();
        caret.suspended = true;
    }
    auto* dc = new CDC;
    RECT r = wholeWindow ? ScreenRect(w) : ClientScreenRect(w);
    CRgn rgn;
    rgn.CreateFromRegion(vis);
    if (!dc->AttachToSurface(m_screen->Surface(), POINT{r.left, r.top}, &rgn)) {
        delete dc;
        return nullptr;
    }
    // The drawing done later through the DC is not followed, so the whole box it may touch is
    // marked now.
    if (!vis.IsEmpty())
        m_screen->MarkDirty(vis.Box());
    m_dcs[dc->m_hDC] = dc;
    return dc->m_hDC;
}

// Ends a DC from MakeDC; an unknown handle is ignored.
void WindowSystem::ReleaseDCHandle(HDC hdc) {
    auto it = m_dcs.find(hdc);
    if (it == m_dcs.end())
        return;
    CDC* dc = it->second;
    m_dcs.erase(it);
    // Finishes pending cairo drawing, so that code working on the raw pixels finds it there.
    cairo_surface_flush(m_screen->Surface());
    delete dc;
    // With two DCs open the first release leaves the caret off, since the other may still draw
    // there. A caret hidden meanwhile stays hidden.
    if (caret.suspended && m_dcs.empty()) {
        caret.suspended = false;
        if (caret.hwnd && caret.hideCount == 0 && !caret.drawn)
            ToggleCaret();
    }
}

// Paints without waiting for the queue: frame first, then client area, then children. Each message
// may destroy the window, so it is found again by its handle before w is used.
void WindowSystem::UpdateNow(WindowRecord* w, bool children) {
    HWND h = w->hwnd;
    if (!IsVisible(w))
        return;
    if (w->frameDirty) {
        // Cleared before the message, so a frame marked again by the handler is not lost.
        w->frameDirty = false;
        Send(h, WM_NCPAINT, 1, 0);
        if (!(w = Find(h)))
            return;
    }
    if (!w->update.IsEmpty() || w->internalPaint) {
        Send(h, WM_PAINT, 0, 0);
        if (!(w = Find(h)))
            return;
    }
    if (!children)
        return;
    ForEachLiveChild(w, [this](WindowRecord* c) { UpdateNow(c, true); });
}

// Moves the visible pixels of a client rectangle by dx and dy and works out which area now needs
// painting. In a client 100 wide scrolled by dx -10, dest is 0 to 90 and the exposed strip 90 to
// 100.
void WindowSystem::ScrollClient(WindowRecord* w, int dx, int dy, const RECT* scroll,
                                const RECT* clip, RectRegion* exposedOut, UINT flags) {
    RECT bounds = ClientBounds(w);
    RECT src = scroll ? *scroll : bounds;
    RECT clipR = bounds;
    if (clip)
        IntersectRect(&clipR, &clipR, clip);
    IntersectRect(&src, &src, &bounds);
    POINT o = ClientOrigin(w);
    // The caret comes off first, or its inverted pixels would be moved along with the picture.
    bool caretHere = caret.hwnd == w->hwnd && caret.drawn;
    if (caretHere)
        ToggleCaret();

    RectRegion vis = VisibleRegion(w, true, (w->style & WS_CLIPCHILDREN) != 0);
    vis.Offset(-o.x, -o.y);
    RectRegion srcVis = And(RectRegion(src), vis);
    srcVis.Offset(dx, dy);
    // A pixel is moved if it was visible at its source and is visible at its target, inside the
    // clip. The rest cannot be copied and ends up in exposed.
    RectRegion dest = And(And(srcVis, vis), RectRegion(clipR));

    // Move the pixels through a copy, so overlapping areas come out right.
    cairo_surface_t* s = m_screen->Surface();
    // The pixels are touched directly from here on, so cairo must finish its drawing first and be
    // told of the change afterwards.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    int height = m_screen->Height();
    // Only the rows the moved pixels come from are copied.
    int firstRow = 0, lastRow = -1;
    if (!dest.IsEmpty()) {
        RECT box = dest.Box();
        // Source rows are the target rows less dy: scrolling up by 20, with dy -20, takes target
        // row 0 from row 20.
        firstRow = std::max(box.top - dy + o.y, 0);
        lastRow = std::min(box.bottom - 1 - dy + o.y, height - 1);
    }
    std::vector<unsigned char> copy;
    if (lastRow >= firstRow)
        copy.assign(data + static_cast<size_t>(stride) * firstRow,
                    data + static_cast<size_t>(stride) * (lastRow + 1));
    for (const RECT& r : dest.Rects()) {
        for (int y = r.top; y < r.bottom; ++y) {
            // The rectangles are in client coordinates, and adding the origin turns them into rows
            // and columns of the surface.
            int sy = y - dy + o.y;
            int ty = y + o.y;
            if (sy < 0 || ty < 0 || sy >= height || ty >= height)
                continue;
            int x0 = r.left + o.x, x1 = r.right + o.x;
            x0 = std::max(x0, 0);
            x1 = std::min(x1, m_screen->Width());
            int sx0 = x0 - dx;
            if (x1 <= x0 || sx0 < 0 || sx0 + (x1 - x0) > m_screen->Width())
                continue;
            // The copy begins at firstRow, so the source row is counted from there. A pixel takes
            // 4 bytes.
            std::memcpy(data + ty * stride + x0 * 4,
                        copy.data() + static_cast<size_t>(sy - firstRow) * stride + sx0 * 4,
                        static_cast<size_t>(x1 - x0) * 4);
        }
    }
    cairo_surface_mark_dirty(s);
    if (!dest.IsEmpty()) {
        RECT box = dest.Box();
        OffsetRect(&box, o.x, o.y);
        m_screen->MarkDirty(box);
    }
    RectRegion moved = RectRegion(src);
    moved.Offset(dx, dy);
    // Besides the strip left behind, this holds the places whose source was covered and had no
    // pixels to give.
    RectRegion exposed = Diff(And(Or(RectRegion(src), moved), RectRegion(clipR)), dest);

    // A pending update area moves with the picture.
    RectRegion pend = And(w->update, RectRegion(src));
    if (!pend.IsEmpty()) {
        w->update = Diff(w->update, pend);
        pend.Offset(dx, dy);
        w->update = Or(w->update, And(pend, RectRegion(clipR)));
    }
    if (flags & SW_SCROLLCHILDREN) {
        for (WindowRecord* c : w->children) {
            RECT cr = c->rect;
            // With a scroll rectangle just the children touching it move; without one all of them
            // do.
            if (scroll && !IntersectRect(&cr, &cr, &src))
                continue;
            OffsetRect(&c->rect, dx, dy);
            Send(c->hwnd, WM_MOVE, 0,
                 MAKELPARAM(static_cast<WORD>(c->rect.left + c->client.left),
                            static_cast<WORD>(c->rect.top + c->client.top)));
        }
        if (!w->children.empty())
            Invalidate(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    // The children are left out, since the part above has already dealt with them if they were to
    // scroll.
    if (flags & SW_INVALIDATE)
        Invalidate(w, &exposed,
                   RDW_INVALIDATE | ((flags & SW_ERASE) ? RDW_ERASE : 0) | RDW_NOCHILDREN);
    if (exposedOut)
        *exposedOut = exposed;
    if (caretHere)
        ToggleCaret();
}

// --- caret ---

void WindowSystem::ToggleCaret() {
    // Inverting the same pixels twice restores them, so one routine both shows and removes the
    // caret.
    WindowRecord* w = Find(caret.hwnd);
    if (!w)
        return;
    POINT o = ClientOrigin(w);
    RECT r{o.x + caret.x, o.y + caret.y, o.x + caret.x + caret.w, o.y + caret.y + caret.h};
    // The place is remembered when the caret is shown, and removal uses it again, so a caret whose
    // position changed meanwhile is still taken off where it was drawn.
    if (!caret.drawn)
        caret.drawnRect = r;
    else
        r = caret.drawnRect;
    RectRegion area = And(RectRegion(r), VisibleRegion(w, true, (w->style & WS_CLIPCHILDREN) != 0));
    cairo_surface_t* s = m_screen->Surface();
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // The mask flips the three colour bytes and leaves the top byte alone, turning white into
    // black and back.
    for (const RECT& a : area.Rects())
        for (int y = std::max<LONG>(a.top, 0); y < std::min<LONG>(a.bottom, m_screen->Height());
             ++y)
            for (int x = std::max<LONG>(a.left, 0); x < std::min<LONG>(a.right, m_screen->Width());
                 ++x)
                *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) ^= 0x00FFFFFF;
    cairo_surface_mark_dirty(s);
    m_screen->MarkDirty(r);
    caret.drawn = !caret.drawn;
}

// Meant to be called often: it toggles the caret once the blink time has passed since the last
// change.
void WindowSystem::BlinkCaret() {
    if (!caret.hwnd)
        return;
    uint64_t now = Clock::Milliseconds();
    // A hidden caret is taken off at once, without waiting for the blink time.
    if (caret.hideCount > 0) {
        if (caret.drawn)
            ToggleCaret();
        return;
    }
    if (now - caret.lastBlink >= GetCaretBlinkTime()) {
        caret.lastBlink = now;
        ToggleCaret();
    }
}

} // namespace platform

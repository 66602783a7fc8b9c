// The window layer's side of a display that gives every top-level window a
// window of the real desktop: describing the shown top-levels, and taking
// what the desktop's window manager did to them as the messages a program
// gets when the user does the same with the system's own frame.
#include <algorithm>

#include "platform/window/DisplayBackend.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowSystem.h"

namespace platform {
namespace {

TopLevelView::Kind KindOfRecord(const WindowRecord* w) {
    return TopLevelView::KindOf(w->style, w->exStyle, w->cls ? w->cls->name : std::string(),
                                w->owner != nullptr);
}

} // namespace

RECT WindowSystem::CoveredRect(const WindowRecord* top) const {
    // The desktop draws its own border and caption over ours, and ours are
    // never drawn: what lies beneath must show through them, or pixels of a
    // window closed long ago would be seen beside the desktop's frame.
    if (backend && backend->ShowsTopLevels() && !top->IsChild()) {
        const TopLevelView::Kind kind = KindOfRecord(top);
        if (TopLevelView::Decorated(kind))
            return TopLevelView::ShownPart(kind, ScreenRect(top), top->style, top->exStyle);
    }
    return ScreenRect(top);
}

std::vector<TopLevelView> WindowSystem::TopLevelViews() const {
    std::vector<TopLevelView> views;
    for (const WindowRecord* t : m_desktop->children) {
        if (!(t->style & WS_VISIBLE) || t->IsChild() || IsRectEmpty(&t->rect))
            continue;
        TopLevelView v;
        v.hwnd = t->hwnd;
        v.kind = KindOfRecord(t);
        if (const WindowRecord* o = Find(t->owner))
            v.owner = o->IsChild() ? TopLevelOf(const_cast<WindowRecord*>(o))->hwnd : o->hwnd;
        v.window = t->rect;
        v.shown = TopLevelView::ShownPart(v.kind, t->rect, t->style, t->exStyle);
        v.title = t->text;
        v.icon = t->cls ? t->cls->wc.hIcon : nullptr;
        v.resizable = (t->style & WS_THICKFRAME) != 0;
        // The boxes mean something only beside a system menu.
        v.minimizable = (t->style & (WS_SYSMENU | WS_MINIMIZEBOX)) == (WS_SYSMENU | WS_MINIMIZEBOX);
        v.maximizable = (t->style & (WS_SYSMENU | WS_MAXIMIZEBOX)) == (WS_SYSMENU | WS_MAXIMIZEBOX);
        v.enabled = !(t->style & WS_DISABLED);
        v.minimized = (t->style & WS_MINIMIZE) != 0;
        // A window of a fixed size that calls itself maximised (it fills
        // what it may) is no maximised window to the desktop, which would
        // make it as large as the screen.
        v.maximized = (t->style & WS_MAXIMIZE) && v.resizable;
        v.active = appActive && active == t->hwnd;
        v.list = v.kind == TopLevelView::Menu && (!t->cls || t->cls->name != "#32768");
        views.push_back(v);
    }
    return views;
}

void WindowSystem::PresentToBackend() {
    if (!backend)
        return;
    if (backend->ShowsTopLevels() && backend->SyncTopLevels(TopLevelViews()))
        m_screen->MarkAllDirty();
    m_screen->Present(backend);
}

void WindowSystem::FeedWindowManager(const InputEvent& ev) {
    WindowRecord* w = Find(ev.window);
    if (!w || w->IsChild() || w == m_desktop)
        return;
    HWND hwnd = w->hwnd;
    RECT shown = TopLevelView::ShownPart(KindOfRecord(w), w->rect, w->style, w->exStyle);
    switch (ev.kind) {
    case InputEvent::Close:
        // A window with a modal dialog over it cannot be closed, as its
        // own close box could not be clicked.
        if (!(w->style & WS_DISABLED))
            Post(MSG{hwnd, WM_SYSCOMMAND, SC_CLOSE, 0, 0, {}});
        break;
    case InputEvent::Moved: {
        int x = ev.x - (shown.left - w->rect.left);
        int y = ev.y - (shown.top - w->rect.top);
        if (x != w->rect.left || y != w->rect.top)
            SetPos(w, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    }
    case InputEvent::Resized: {
        int cx =
            std::max(0, ev.width) + (w->rect.right - w->rect.left) - (shown.right - shown.left);
        int cy =
            std::max(0, ev.height) + (w->rect.bottom - w->rect.top) - (shown.bottom - shown.top);
        if (cx != w->rect.right - w->rect.left || cy != w->rect.bottom - w->rect.top)
            SetPos(w, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The OS window has a new, empty picture whatever size was kept.
        m_screen->MarkAllDirty();
        break;
    }
    case InputEvent::Minimized:
        if (!(w->style & WS_MINIMIZE))
            Send(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    case InputEvent::Maximized:
        if (!(w->style & WS_MAXIMIZE))
            Send(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        break;
    case InputEvent::Restored:
        if (w->style & (WS_MINIMIZE | WS_MAXIMIZE))
            Send(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        m_screen->MarkAllDirty();
        break;
    default:
        break;
    }
}

void WindowSystem::FeedFocusGained(HWND window) {
    SetAppActive(true);
    WindowRecord* w = Find(window);
    if (!w || w->IsChild() || w == m_desktop || (w->style & WS_DISABLED))
        return;
    // The user brought one of the program's decorated windows to the front
    // on the desktop: it becomes the active one here too.
    if (TopLevelView::Decorated(KindOfRecord(w)) && active != w->hwnd)
        Activate(w->hwnd, WA_CLICKACTIVE);
}

} // namespace platform

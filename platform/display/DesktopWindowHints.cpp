#include "platform/display/internal/DesktopWindowHints.h"

// Xlib's names (Expose, None, Window ...) stay in this file.
#include <SDL_syswm.h>

#include <algorithm>

#include "platform/core/DesktopFileType.h"
#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#endif

namespace platform {

DesktopWindowHints DesktopWindowHints::For(const TopLevelView& view) {
    DesktopWindowHints h;
    h.dialog = view.kind == TopLevelView::Dialog || view.kind == TopLevelView::PlainDialog;
    h.functions = Move | Close;
    if (view.resizable)
        h.functions |= Resize;
    if (view.resizable && view.maximizable)
        h.functions |= Maximize;
    if (view.minimizable && !h.dialog)
        h.functions |= Minimize;
    if (!TopLevelView::Decorated(view.kind))
        return h;
    h.decorations = Border | Title | Menu;
    if (h.functions & Resize)
        h.decorations |= ResizeHandles;
    if (h.functions & Maximize)
        h.decorations |= MaximizeButton;
    if (h.functions & Minimize)
        h.decorations |= MinimizeButton;
    return h;
}

// Before the window is first shown, as window managers read the type once.
// Only an X11 desktop takes these hints; elsewhere SDL's own stand.
void DesktopWindowHints::Tell(SDL_Window* window, const TopLevelView& view) {
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    const bool splash = view.kind == TopLevelView::Splash;
    const bool list = view.kind == TopLevelView::Menu && view.list;
    if ((!TopLevelView::Managed(view.kind) && !splash && !list) ||
        !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    if (splash || list) {
        // A start-up picture (no frame, no task-bar entry, not a window the
        // user works in), or a combo box's list, which a compositing
        // desktop may show otherwise than a menu; SDL's pop-up menu type
        // follows for a desktop that knows no combo type.
        const Atom kinds[2] = {
            XInternAtom(display,
                        splash ? "_NET_WM_WINDOW_TYPE_SPLASH" : "_NET_WM_WINDOW_TYPE_COMBO", False),
            XInternAtom(display, "_NET_WM_WINDOW_TYPE_POPUP_MENU", False)};
        XChangeProperty(display, xwindow, type, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(kinds), splash ? 1 : 2);
        XFlush(display);
        return;
    }
    const DesktopWindowHints hints = For(view);
    const Atom kind = XInternAtom(
        display, hints.dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL", False);
    XChangeProperty(display, xwindow, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&kind), 1);
    // flags (functions and decorations given), functions, decorations,
    // input mode, status: longs, as the format-32 convention has it.
    const long motif[5] = {1 | 2, static_cast<long>(hints.functions),
                           static_cast<long>(hints.decorations), 0, 0};
    const Atom motifHints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, xwindow, motifHints, motifHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motif), 5);
    XFlush(display);
#else
    (void)window;
    (void)view;
#endif
}

void DesktopWindowHints::TellClass(SDL_Window* window, const std::string& appName) {
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    std::string id = DesktopAppId(appName);
    if (id.empty() || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    std::string name = appName;
    XClassHint hint{id.data(), name.data()};
    XSetClassHint(info.info.x11.display, info.info.x11.window, &hint);
#else
    (void)window;
    (void)appName;
#endif
}

bool DesktopWindowHints::AskFrameExtents(SDL_Window* window, FrameExtents& extents) {
#ifdef SDL_VIDEO_DRIVER_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    const Window root = DefaultRootWindow(display);
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom answer = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    // Only a window manager that says it answers is asked: waiting for one
    // that never will would hold up every window shown.
    bool supported = false;
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const Atom names = XInternAtom(display, "_NET_SUPPORTED", False);
        if (XGetWindowProperty(display, root, names, 0, 4096, False, XA_ATOM, &type, &format,
                               &count, &after, &data) == Success &&
            data && format == 32) {
            const Atom* atoms = reinterpret_cast<const Atom*>(data);
            supported = std::find(atoms, atoms + count, request) != atoms + count;
        }
        if (data)
            XFree(data);
    }
    if (!supported)
        return false;
    XEvent ask{};
    ask.xclient.type = ClientMessage;
    ask.xclient.window = xwindow;
    ask.xclient.message_type = request;
    ask.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ask);
    XFlush(display);
    // Each look is a round trip, so the manager has had its turn between
    // two of them; a busy one gets a fifth of a second in all.
    const Uint64 deadline = SDL_GetTicks64() + 200;
    for (;;) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        bool got = false;
        if (XGetWindowProperty(display, xwindow, answer, 0, 4, False, XA_CARDINAL, &type, &format,
                               &count, &after, &data) == Success &&
            data && format == 32 && count == 4) {
            // left, right, top, bottom, as longs whatever the format says.
            const long* v = reinterpret_cast<const long*>(data);
            extents = FrameExtents{static_cast<int>(v[0]), static_cast<int>(v[2]),
                                   static_cast<int>(v[1]), static_cast<int>(v[3])};
            got = true;
        }
        if (data)
            XFree(data);
        if (got)
            return true;
        if (SDL_GetTicks64() >= deadline)
            return false;
        SDL_Delay(1);
    }
#else
    (void)window;
    (void)extents;
    return false;
#endif
}

} // namespace platform

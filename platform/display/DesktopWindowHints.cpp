#include "platform/display/internal/DesktopWindowHints.h"

// Xlib's names (Expose, None, Window ...) stay in this file.
#include <SDL_syswm.h>
#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xatom.h>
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
    if (!TopLevelView::Managed(view.kind) || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return;
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    const DesktopWindowHints hints = For(view);
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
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

} // namespace platform

// What an X11 window manager is told of one of the program's own windows
// beyond what SDL tells it: whether it is a dialog (kept above its owner,
// given a dialog's frame), and which of the window manager's actions and
// buttons it allows, as the Motif hints every manager reads.  A window that
// cannot be sized offers neither sizing nor maximising; only a window with a
// minimise box offers minimising.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/display/internal/DesktopPlacement.h"
#include "platform/window/TopLevelView.h"

namespace platform {

struct DesktopWindowHints {
    enum Function : unsigned {
        Resize = 1u << 1,
        Move = 1u << 2,
        Minimize = 1u << 3,
        Maximize = 1u << 4,
        Close = 1u << 5,
    };
    enum Decoration : unsigned {
        Border = 1u << 1,
        ResizeHandles = 1u << 2,
        Title = 1u << 3,
        Menu = 1u << 4,
        MinimizeButton = 1u << 5,
        MaximizeButton = 1u << 6,
    };
    bool dialog = false; // _NET_WM_WINDOW_TYPE_DIALOG, else _NORMAL
    unsigned functions = 0;
    unsigned decorations = 0;

    // For the kinds the desktop manages (TopLevelView::Managed).
    static DesktopWindowHints For(const TopLevelView& view);
    // Tells an X11 window manager, before the window is first shown (the
    // type is read once); other desktops keep what SDL told them.  A splash
    // is typed as one, a drop-down list as a combo box's; the other pop-ups
    // keep the types SDL gives them.
    static void Tell(SDL_Window* window, const TopLevelView& view);
    // The frame an X11 window manager will draw around a window not yet
    // shown, as it answers when asked (after Tell, as the frame depends on
    // the window's type); false where it does not answer in time or the
    // desktop is no X11 one.
    static bool AskFrameExtents(SDL_Window* window, FrameExtents& extents);
    // The application's name and id as the window's class, which is how a
    // desktop ties a window to the application's entry (its name and icon
    // in the task bar); SDL would give the program file's name.
    static void TellClass(SDL_Window* window, const std::string& appName);
};

} // namespace platform

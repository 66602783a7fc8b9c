// Where a window of the desktop goes so that the frame the window manager
// draws around it stays on the desktop's usable part.  The window layer
// places a window by its own border and caption, which the desktop's frame
// replaces: a frame that is taller or wider than ours would otherwise push
// the window's bottom or right edge off a small screen.  All in desktop
// pixels.
#pragma once

#include "platform/core/WinTypes.h"

namespace platform {

// What the window manager's frame adds on each side of a window.
struct FrameExtents {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class DesktopPlacement {
public:
    // The OS window (the part the program paints) as asked, moved so that
    // it and its frame lie on `usable`, and made smaller where it cannot
    // fit and `sizable` (the user could size it so too).  A window that
    // still cannot fit keeps its top-left corner, and so its title bar, on
    // the desktop.
    static RECT Fit(const RECT& shown, const FrameExtents& frame, const RECT& usable, bool sizable);
};

} // namespace platform

#include "platform/display/internal/DesktopPlacement.h"

#include <algorithm>

namespace platform {

RECT DesktopPlacement::Fit(const RECT& shown, const FrameExtents& frame, const RECT& usable,
                           bool sizable) {
    int w = shown.right - shown.left;
    int h = shown.bottom - shown.top;
    if (sizable) {
        const int roomW = usable.right - usable.left - frame.left - frame.right;
        const int roomH = usable.bottom - usable.top - frame.top - frame.bottom;
        w = std::min(w, std::max(1, roomW));
        h = std::min(h, std::max(1, roomH));
    }
    // The right and bottom edges first, so that where the window is too
    // large the left and top ones win.
    int x = std::min<int>(shown.left, usable.right - frame.right - w);
    int y = std::min<int>(shown.top, usable.bottom - frame.bottom - h);
    x = std::max<int>(x, usable.left + frame.left);
    y = std::max<int>(y, usable.top + frame.top);
    return RECT{x, y, x + w, y + h};
}

} // namespace platform

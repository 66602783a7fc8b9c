// The window class "Static": text (left, centred, right, word-wrapped or
// not, with or without '&' prefixes), icons and bitmaps named by the
// window text, and the plain rectangles, frames and etched lines.  It lets
// clicks through to its parent unless SS_NOTIFY asks for STN_CLICKED.
#pragma once

#include "platform/window/WinUser.h"

namespace platform {

class StaticControl {
public:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static void Register();
};

} // namespace platform

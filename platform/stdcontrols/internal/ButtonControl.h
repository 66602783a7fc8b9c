// The window class "Button": push and default push buttons, check boxes
// (plain, automatic, three-state), radio buttons (automatic ones uncheck
// the others of their group), group boxes and owner-drawn buttons
// (WM_DRAWITEM to the parent), drawn as Windows 95 draws them.  A click is
// a press and release inside the button with the mouse, or Space; it tells
// the parent BN_CLICKED.
#pragma once

#include "platform/window/WinUser.h"

namespace platform {

class ButtonControl {
public:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static void Register();
};

} // namespace platform

// The window class "ScrollBar": a scroll bar control.  Clicks on its
// arrows and trough, dragging its thumb and (with the focus) the arrow,
// page, Home and End keys tell the parent WM_HSCROLL or WM_VSCROLL with the
// scroll bar's handle; the parent moves the thumb with SetScrollPos, as on
// Windows.  SB_CTL calls of the scroll-bar functions come here as SBM_
// messages.
#pragma once

#include "platform/window/WinUser.h"

namespace platform {

class ScrollBarControl {
public:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static void Register();
};

} // namespace platform

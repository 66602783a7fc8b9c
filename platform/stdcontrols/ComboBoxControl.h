// The window class "ComboBox": simple (an edit over a list), drop-down (an
// edit with a list that drops) and drop-down list (a box showing the chosen
// item).  The list keeps the items (CB_ messages go to it); the edit shows
// the chosen item.  CBN_EDITUPDATE and CBN_EDITCHANGE come only from
// typing, CBN_SELCHANGE only from the user choosing; CBN_DROPDOWN,
// CBN_CLOSEUP, CBN_SELENDOK and CBN_SELENDCANCEL frame a drop-down.
#pragma once

#include "platform/window/WinUser.h"

namespace platform {

class ComboBoxControl {
public:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static void Register();
    static HWND ListOf(HWND combo);
    static HWND EditOf(HWND combo);
};

} // namespace platform

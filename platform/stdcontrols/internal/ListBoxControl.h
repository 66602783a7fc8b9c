// The window class "ListBox" over ListBoxModel: the LB_ messages, the
// mouse and keys (WM_VKEYTOITEM and WM_CHARTOITEM to the owner where
// asked), owner-drawn items (WM_MEASUREITEM, WM_DRAWITEM), tab stops, a
// vertical scroll bar, and LBN_SELCHANGE and LBN_DBLCLK for the user's
// doing (with LBS_NOTIFY) but not for the program's.  Owner-drawn lists
// also send ODA_SELECT and ODA_FOCUS draws when a selection or the focus
// changes, and an ODA_FOCUS draw after painting the focused item.
#pragma once

#include "platform/stdcontrols/internal/ListBoxModel.h"
#include "platform/window/WinUser.h"

namespace platform {

class ListBoxControl {
public:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static void Register();
    static ListBoxModel* Model(HWND hwnd);

private:
    static LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

} // namespace platform

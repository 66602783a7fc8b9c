// While a pop-down is open, the active top-level window's procedure is
// replaced by a filter: activating another window while the focus is in the
// pop-down closes it, and the window's title bar keeps its active look.
// One pop-down is open in the process at a time; opening another closes the
// first and gives its window back its own procedure.
#pragma once

#include "platform/window/WinUser.h"

class C3DPopdownChild;

class PopdownFilter {
public:
    // Closes the pop-down that is open (if another), then replaces the
    // active window's procedure for `popup`, whose `button` does not count as
    // "elsewhere".  Returns the window replaced (null when none is active).
    static HWND Install(C3DPopdownChild* popup, HWND button);
    // Gives the replaced window its procedure back when `popup` holds the
    // record; the frame of the replaced window is redrawn inactive when
    // another window is active now.
    static void Remove(C3DPopdownChild* popup);
    static C3DPopdownChild* GetOpen();
    static HWND GetReplaced();

private:
    static LRESULT FilterProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};

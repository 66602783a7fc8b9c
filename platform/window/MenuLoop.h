// Menus on the screen: the frame's menu bar (drawn into the frame's
// non-client area) and pop-up menu windows, and the loop that runs while a
// menu is in use, feeding keys and the mouse to MenuTracker.  The owner is
// sent WM_INITMENUPOPUP before each pop-up shows and WM_COMMAND for the
// item chosen.
#pragma once

#include "platform/gdi/Forward.h"
#include "platform/window/MenuTable.h"
#include "platform/window/WinUser.h"

namespace platform {

class MenuLoop {
public:
    static void Register();
    // Pop-up menu tracking; returns the command with TPM_RETURNCMD, else
    // whether one was chosen (the owner then gets WM_COMMAND).
    static UINT TrackPopup(HMENU menu, UINT flags, int x, int y, HWND owner);
    // The menu bar of `frame`: a click on its item at screen point `pt`, or
    // the keyboard (Alt or F10; `mnemonic` when Alt came with a letter).
    static void TrackBarClick(HWND frame, POINT pt);
    static void TrackBarKeyboard(HWND frame, char mnemonic);
    // Draws the bar of `frame` into `bar` (frame window coordinates).
    static void PaintBar(HWND frame, CDC& dc, const RECT& bar);
    // Screen rectangles of the bar's items, in order.
    static std::vector<RECT> BarItemRects(HWND frame);
};

} // namespace platform

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, LPCRECT rect);
int TranslateAccelerator(HWND hwnd, HACCEL table, LPMSG msg);
BOOL DrawMenuBar(HWND hwnd);

// The grid the window tests share: a 400 by 300 frame at the screen's
// origin holding a grid of 4 columns 100 wide and 100 rows 20 high, with
// 16-pixel scroll bars and a cell area of 300 by 200 at (50, 20).
#pragma once

#include "platform/framework/CWnd.h"
#include "todo/grid/CGridCtrl.h"

inline bool PlaceGridOnScreen(CWnd& frame, CGridCtrl& grid) {
    LPCTSTR face = AfxRegisterWndClass(0);
    if (!frame.CreateEx(0, face, "frame", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr))
        return false;
    grid.SetVScrollWidth(16);
    grid.SetHScrollHeight(16);
    if (!grid.CreateGrid(WS_VISIBLE, CRect(0, 0, 366, 236), &frame, 10))
        return false;
    grid.SetNumberCols(4);
    grid.SetNumberRows(100);
    return true;
}

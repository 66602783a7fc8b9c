/*
 * Creates the grid with the frame and resizes it to fit; sizes arriving before the grid has a
 * window are ignored.
 */
#include "todo/grid/demo/GridDemoFrame.h"

int CGridDemoFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    RECT client;
    GetClientRect(&client);
    if (!grid.CreateGrid(WS_VISIBLE, client, this, 100))
        return -1;
    return 0;
}

void CGridDemoFrame::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    if (grid.m_hWnd)
        grid.MoveWindow(0, 0, cx, cy);
}

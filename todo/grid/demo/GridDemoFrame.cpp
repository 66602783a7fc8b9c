#include "todo/grid/demo/GridDemoFrame.h"

#include "platform/gdi/GdiDefs.h"

BOOL CGridDemoFrame::CreateFrame(const RECT& r) {
    LPCTSTR face = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return CreateEx(0, face, kTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, r.left,
                    r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr);
}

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

void CGridDemoFrame::OnDestroy() {
    CWnd::OnDestroy();
    PostQuitMessage(0);
}

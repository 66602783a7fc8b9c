/*
 * Creates the frame from a rectangle and posts the quit message when its window is destroyed.
 */
#include "platform/demo/DemoFrameWindow.h"

#include "platform/gdi/GdiDefs.h"

BOOL CDemoFrameWindow::CreateFrame(const RECT& r) {
    LPCTSTR face = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // CreateEx wants width and height, so edges 20 and 380 become a width of 360.
    return CreateEx(0, face, m_title, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, r.left,
                    r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr);
}

void CDemoFrameWindow::OnDestroy() {
    CWnd::OnDestroy();
    PostQuitMessage(0);
}

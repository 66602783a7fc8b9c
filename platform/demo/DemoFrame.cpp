/*
 * Creates the three children while the frame itself is being created, and returns -1 to call the
 * creation off if any of them fails.
 */
#include "platform/demo/DemoFrame.h"

int CDemoFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    // Without CS_DBLCLKS the pad would get a second plain press instead of the double click that
    // clears it.
    LPCTSTR white = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                        reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    LPCTSTR typing = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_IBEAM),
                                         reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    DWORD child = WS_CHILD | WS_VISIBLE | WS_BORDER;
    if (!pad.Create(white, "pad", child, CRect(10, 10, 170, 60), this, 1) ||
        !this->typing.Create(typing, "typing", child, CRect(10, 70, 330, 100), this, 2) ||
        !ticker.Create(white, "ticker", child, CRect(10, 110, 330, 130), this, 3))
        return -1;
    return 0;
}

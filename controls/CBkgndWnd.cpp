/*
 * Draws a sunken two-tone frame along the edge of a child window and leaves the inside as it is.
 */
#include "controls/CBkgndWnd.h"

#include "controls/TwoToneFrame.h"
#include "platform/framework/CPaintDC.h"

IMPLEMENT_DYNAMIC(CBkgndWnd, CWnd)

BEGIN_MESSAGE_MAP(CBkgndWnd, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CBkgndWnd::Create(const RECT& rect, CWnd* pParent, UINT nID) {
    return CWnd::Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_TABSTOP, rect, pParent, nID);
}

BOOL CBkgndWnd::OnEraseBkgnd(CDC*) {
    // TRUE reports the ground as erased, so nothing is filled.
    return TRUE;
}

void CBkgndWnd::DrawFrame(CDC* pDC, const CRect& client) {
    // A 100 x 20 client gives the frame (0, 0, 99, 19).
    const CRect r(client.left, client.top, client.right - 1, client.bottom - 1);
    pDC->SetBkMode(TRANSPARENT);
    DrawTwoToneFrame(pDC, r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}

void CBkgndWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawFrame(&dc, client);
}

#include "controls/CBkgndWnd.h"

#include "platform/framework/CPaintDC.h"
#include "platform/gdi/CPen.h"

IMPLEMENT_DYNAMIC(CBkgndWnd, CWnd)

BEGIN_MESSAGE_MAP(CBkgndWnd, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CBkgndWnd::Create(const RECT& rect, CWnd* pParent, UINT nID) {
    return CWnd::Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_TABSTOP, rect, pParent, nID);
}

BOOL CBkgndWnd::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CBkgndWnd::DrawFrame(CDC* pDC, const CRect& client) {
    const CRect r(client.left, client.top, client.right - 1, client.bottom - 1);
    pDC->SetBkMode(TRANSPARENT);
    CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen highlight(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    CPen* old = pDC->SelectObject(&shadow);
    pDC->MoveTo(r.left, r.bottom);
    pDC->LineTo(r.left, r.top);
    pDC->LineTo(r.right, r.top);
    pDC->SelectObject(&highlight);
    pDC->LineTo(r.right, r.bottom);
    pDC->LineTo(r.left, r.bottom);
    pDC->SelectObject(old);
}

void CBkgndWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawFrame(&dc, client);
}

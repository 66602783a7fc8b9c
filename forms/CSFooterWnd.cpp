#include "forms/CSFooterWnd.h"

#include "forms/CSpreadSheetWindow.h"
#include "platform/framework/CPaintDC.h"

IMPLEMENT_DYNAMIC(CSFooterWnd, CWnd)

void CSFooterWnd::OnPaint() {
    CPaintDC dc(this);
    if (m_pSheet) {
        CRect client;
        GetClientRect(&client);
        m_pSheet->PaintFooter(&dc, client);
    }
}

BOOL CSFooterWnd::OnEraseBkgnd(CDC*) {
    return TRUE;
}

#include "forms/CSHeaderWnd.h"

#include "forms/CSpreadSheetWindow.h"
#include "platform/framework/CPaintDC.h"

IMPLEMENT_DYNAMIC(CSHeaderWnd, CWnd)

void CSHeaderWnd::OnPaint() {
    CPaintDC dc(this);
    if (m_pSheet) {
        CRect client;
        GetClientRect(&client);
        m_pSheet->PaintHeader(&dc, client);
    }
}

BOOL CSHeaderWnd::OnEraseBkgnd(CDC*) {
    return TRUE;
}

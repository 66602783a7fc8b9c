/*
 * Passes the table pane's painting and mouse clicks to the sheet, with points in the pane's client
 * coordinates. Erasing is suppressed because PaintTable starts by filling the whole client area.
 */
#include "forms/CSTableWnd.h"

#include "forms/CSpreadSheetWindow.h"
#include "platform/framework/CPaintDC.h"

IMPLEMENT_DYNAMIC(CSTableWnd, CWnd)

void CSTableWnd::OnPaint() {
    CPaintDC dc(this);
    if (m_pSheet) {
        CRect client;
        GetClientRect(&client);
        m_pSheet->PaintTable(&dc, client);
    }
}

BOOL CSTableWnd::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CSTableWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_pSheet)
        m_pSheet->ClickAt(point);
    CWnd::OnLButtonDown(nFlags, point);
}

void CSTableWnd::OnRButtonDown(UINT nFlags, CPoint point) {
    if (m_pSheet)
        m_pSheet->RowMenuAt(point);
    CWnd::OnRButtonDown(nFlags, point);
}

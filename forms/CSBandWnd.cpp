/*
 * Paints a band through the subclass's PaintBand once a sheet is set; as erasing is suppressed,
 * PaintBand must fill the whole client area.
 */
#include "forms/CSBandWnd.h"

#include "platform/framework/CPaintDC.h"

IMPLEMENT_DYNAMIC(CSBandWnd, CWnd)

void CSBandWnd::Redraw() {
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CSBandWnd::OnPaint() {
    CPaintDC dc(this);
    if (m_pSheet) {
        CRect client;
        GetClientRect(&client);
        PaintBand(*m_pSheet, &dc, client);
    }
}

// The band paints its whole face itself.
BOOL CSBandWnd::OnEraseBkgnd(CDC*) {
    return TRUE;
}

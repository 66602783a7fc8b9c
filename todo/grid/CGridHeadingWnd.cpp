/*
 * Handles the mouse for a heading window and passes what it finds to the hooks of the derived
 * type. A left press takes the drag path when `m_onDivider` was set by earlier pointer movement,
 * and is a click otherwise. A drag holds the capture until it ends, by a release or by losing the
 * capture.
 */
#include "todo/grid/CGridHeadingWnd.h"

#include "platform/framework/CPaintDC.h"
#include "platform/gdi/GdiDefs.h"
#include "todo/grid/CGridArea.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/GridState.h"

// CS_DBLCLKS is needed for Windows to send double-click messages at all.
BOOL CGridHeadingWnd::Create(CWnd* parent, UINT id) {
    return CWnd::Create(AfxRegisterWndClass(CS_DBLCLKS), "",
                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 1, 1), parent, id);
}

void CGridHeadingWnd::OnPaint() {
    CPaintDC dc(this);
    Paint(&dc);
}

void CGridHeadingWnd::OnLButtonDown(UINT, CPoint point) {
    if (m_onDivider) {
        m_sizing = 1;
        BeginSizing(point);
        // With the capture, moves and the release still arrive when the pointer leaves the narrow
        // strip.
        SetCapture();
        // The cell area keeps the keys while the divider is dragged.
        CGridArea* area = m_grid->GetArea();
        if (area && CWnd::GetFocus() != area)
            area->SetFocus();
        return;
    }
    int col, row;
    CellAt(point, col, row);
    OnClick(col, row, 1);
}

void CGridHeadingWnd::OnCaptureChanged(CWnd* pWnd) {
    // Another window took the mouse mid-drag: its release will not come
    // here, so the sizing ends now instead of following a button-up pointer.
    if (m_sizing && (!pWnd || pWnd->GetSafeHwnd() != m_hWnd))
        EndSizing();
    CWnd::OnCaptureChanged(pWnd);
}

void CGridHeadingWnd::OnRButtonDown(UINT, CPoint point) {
    int col, row;
    CellAt(point, col, row);
    OnRClick(col, row, 1);
    if (!m_state->popupMenuOn || !m_grid->OnCanOpenPopupMenu(col, row, m_section))
        return;
    // Kept before the menu opens because the command that comes back carries only an id, not the
    // cell it was opened on.
    m_menuCol = col;
    m_menuRow = row;
    m_grid->TrackPopupMenuAt(this, point);
}

void CGridHeadingWnd::OnRButtonUp(UINT, CPoint point) {
    int col, row;
    CellAt(point, col, row);
    OnRClick(col, row, 0);
}

BOOL CGridHeadingWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    // Ids from 1000 up are taken as menu commands; every command still goes on to the base class.
    if (id > 999)
        m_grid->OnPopupMenuCommand(m_menuCol, m_menuRow, m_section, id);
    return CWnd::OnCommand(wParam, lParam);
}

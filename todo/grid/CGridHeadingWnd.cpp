#include "todo/grid/CGridHeadingWnd.h"

#include "platform/framework/CPaintDC.h"
#include "platform/gdi/GdiDefs.h"
#include "todo/grid/CGridArea.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/GridState.h"

BOOL CGridHeadingWnd::Create(CWnd* parent, UINT id) {
    return CWnd::Create(AfxRegisterWndClass(CS_DBLCLKS), "",
                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 1, 1), parent, id);
}

void CGridHeadingWnd::OnPaint() {
    CPaintDC dc(this);
    Paint(&dc);
}

void CGridHeadingWnd::OpenPopupMenu(int col, int row, CPoint point) {
    if (!m_state->popupMenuOn || !m_grid->OnCanOpenPopupMenu(col, row, m_section))
        return;
    m_menuCol = col;
    m_menuRow = row;
    CPoint screen = point;
    ClientToScreen(&screen);
    m_grid->GetPopupMenu()->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

void CGridHeadingWnd::FocusArea() {
    CGridArea* area = m_grid->GetArea();
    if (area && CWnd::GetFocus() != area)
        area->SetFocus();
}

BOOL CGridHeadingWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    if (id > 999)
        m_grid->OnPopupMenuCommand(m_menuCol, m_menuRow, m_section, id);
    return CWnd::OnCommand(wParam, lParam);
}

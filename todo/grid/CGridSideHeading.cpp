#include "todo/grid/CGridSideHeading.h"

#include <algorithm>

#include "platform/framework/CPaintDC.h"
#include "platform/gdi/GdiDefs.h"
#include "todo/grid/CGridArea.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/GridState.h"

BOOL CGridSideHeading::Create(CWnd* parent, UINT id) {
    return CWnd::Create(AfxRegisterWndClass(CS_DBLCLKS), "",
                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 1, 1), parent, id);
}

void CGridSideHeading::Update() {
    if ((m_state->topRow != m_lastTop || m_state->currentRow != m_lastCurrent) && m_hWnd) {
        m_lastTop = m_state->topRow;
        m_lastCurrent = m_state->currentRow;
        Invalidate(FALSE);
        UpdateWindow();
    }
}

void CGridSideHeading::OnPaint() {
    CPaintDC dc(this);
    Paint(&dc);
}

void CGridSideHeading::Paint(CDC* dc) {
    const GridState& s = *m_state;
    m_grid->OnPrepareSectionDC(dc, CGridCtrl::kSectionRowHeadings);
    RECT client;
    GetClientRect(&client);
    COLORREF back = s.headingDefault.GetBackColor();
    int y = 0;
    if (s.numRows > 0) {
        for (int r = s.topRow; r < s.numRows && y <= client.bottom; ++r) {
            int h = s.RowHeight(r);
            if (h <= 0)
                continue;
            int right = client.right;
            for (int k = s.extraRowHeadings - 1; k >= 0; --k) {
                int w = s.ColWidth(k);
                m_grid->PaintCell(dc, RECT{right - w, y, right, y + h}, k, r, m_cell, 0, 0);
                right -= w;
            }
            m_grid->PaintCell(dc, RECT{0, y, right, y + h}, -1, r, m_cell, 0, 0);
            y += h;
        }
    }
    if (y < client.bottom)
        dc->FillSolidRect(0, y, client.right, client.bottom - y, back);
    dc->FillSolidRect(client.right - 1, 0, 1, client.bottom, RGB(0, 0, 0));
}

int CGridSideHeading::RowFromY(int y) const {
    int top = 0;
    for (int r = m_state->topRow; r < m_state->numRows; ++r) {
        top += m_state->RowHeight(r);
        if (y < top)
            return r;
    }
    return -1;
}

void CGridSideHeading::OnMouseMove(UINT, CPoint point) {
    GridState& s = *m_state;
    if (m_sizing) {
        int height;
        if (s.uniformRowHeight)
            height = std::max(point.y / (m_sizeRow - s.topRow + 1), 4);
        else
            height = std::max(m_startHeight - (m_startY - point.y), 0);
        m_grid->OnRowSizing(m_sizeRow, height);
        if (height != s.RowHeight(m_sizeRow)) {
            if (s.uniformRowHeight)
                s.defRowHeight = height;
            else
                s.rowHeights[static_cast<size_t>(m_sizeRow)] = height;
            Invalidate(FALSE);
            UpdateWindow();
            if (s.sizingMode == 2 && m_grid->GetArea()) {
                m_grid->GetArea()->Invalidate(FALSE);
                m_grid->GetArea()->UpdateWindow();
            }
        }
        return;
    }
    if (s.numRows < 1)
        return;
    int divider = 0;
    RECT client;
    GetClientRect(&client);
    for (int r = s.topRow; r < s.numRows && divider <= client.bottom; ++r) {
        divider += s.RowHeight(r);
        if (divider - 3 < point.y && point.y < divider + 3) {
            int row = r;
            // A collapsed row under the divider is the one to pull open.
            while (!s.uniformRowHeight && row + 1 < s.numRows && s.RowHeight(row + 1) < 3)
                ++row;
            if (!m_grid->OnCanSizeRow(row) || s.sizingMode < 1)
                return;
            ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
            m_onDivider = 1;
            m_sizeRow = row;
            m_startHeight = s.RowHeight(row);
            m_startY = point.y;
            return;
        }
        if (point.y < divider)
            break;
    }
    if (m_onDivider) {
        m_onDivider = 0;
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    }
}

void CGridSideHeading::OnLButtonDown(UINT, CPoint point) {
    if (m_onDivider) {
        m_sizing = 1;
        m_startY = point.y;
        SetCapture();
        if (CGridArea* area = m_grid->GetArea())
            area->SetFocus();
        return;
    }
    m_grid->OnRowHeadingLClick(RowFromY(point.y), 1);
}

void CGridSideHeading::OnLButtonUp(UINT, CPoint point) {
    if (!m_sizing) {
        m_grid->OnRowHeadingLClick(RowFromY(point.y), 0);
        return;
    }
    m_sizing = 0;
    m_onDivider = 0;
    int height = m_state->RowHeight(m_sizeRow);
    m_grid->OnRowSized(m_sizeRow, height);
    m_grid->SetRowHeight(m_sizeRow, std::max(height, 0));
    m_grid->Relayout();
    ::ReleaseCapture();
}

void CGridSideHeading::OnLButtonDblClk(UINT, CPoint point) {
    if (!m_onDivider)
        m_grid->OnRowHeadingDblClick(RowFromY(point.y));
}

void CGridSideHeading::OnRButtonDown(UINT, CPoint point) {
    int row = RowFromY(point.y);
    m_grid->OnRowHeadingRClick(row, 1);
    if (m_state->popupMenuOn &&
        m_grid->OnCanOpenPopupMenu(-1, row, CGridCtrl::kSectionRowHeadings)) {
        m_menuRow = row;
        CPoint screen = point;
        ClientToScreen(&screen);
        m_grid->GetPopupMenu()->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
    }
}

void CGridSideHeading::OnRButtonUp(UINT, CPoint point) {
    m_grid->OnRowHeadingRClick(RowFromY(point.y), 0);
}

BOOL CGridSideHeading::OnSetCursor(CWnd*, UINT, UINT) {
    ::SetCursor(::LoadCursor(nullptr, m_onDivider ? IDC_SIZENS : IDC_ARROW));
    return TRUE;
}

BOOL CGridSideHeading::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    if (id > 999)
        m_grid->OnPopupMenuCommand(-1, m_menuRow, CGridCtrl::kSectionRowHeadings, id);
    return CWnd::OnCommand(wParam, lParam);
}

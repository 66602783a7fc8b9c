#include "todo/grid/CGridTopHeading.h"

#include <algorithm>

#include "platform/framework/CPaintDC.h"
#include "platform/gdi/GdiDefs.h"
#include "todo/grid/CGridArea.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/GridState.h"

BOOL CGridTopHeading::Create(CWnd* parent, UINT id) {
    return CWnd::Create(AfxRegisterWndClass(CS_DBLCLKS), "",
                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 1, 1), parent, id);
}

void CGridTopHeading::Update() {
    if (m_state->leftCol != m_lastLeft && m_hWnd) {
        m_lastLeft = m_state->leftCol;
        Invalidate(FALSE);
        UpdateWindow();
    }
}

void CGridTopHeading::OnPaint() {
    CPaintDC dc(this);
    Paint(&dc);
}

void CGridTopHeading::Paint(CDC* dc) {
    const GridState& s = *m_state;
    m_grid->OnPrepareSectionDC(dc, CGridCtrl::kSectionColHeadings);
    RECT client;
    GetClientRect(&client);
    COLORREF back = s.headingDefault.GetBackColor();
    int x = 0;
    if (s.numCols > 0) {
        for (int c = s.leftCol; c < s.numCols && x <= client.right; ++c) {
            int w = s.ColWidth(c);
            if (w <= 0)
                continue;
            m_grid->PaintCell(dc, RECT{x, 0, x + w, client.bottom}, c, -1, m_cell, 0, 0);
            x += w;
        }
    }
    if (x < client.right)
        dc->FillSolidRect(x, 0, client.right - x, client.bottom, back);
    dc->FillSolidRect(0, client.bottom - 1, client.right, 1, RGB(0, 0, 0));
}

int CGridTopHeading::ColFromX(int x) const {
    int left = 0;
    for (int c = m_state->leftCol; c < m_state->numCols; ++c) {
        left += m_state->ColWidth(c);
        if (x < left)
            return c;
    }
    return -1;
}

void CGridTopHeading::OnMouseMove(UINT, CPoint point) {
    GridState& s = *m_state;
    if (m_sizing) {
        int width = std::max(m_startWidth - (m_startX - point.x), 0);
        m_grid->OnColSizing(m_sizeCol, width);
        if (width != s.ColWidth(m_sizeCol)) {
            s.colWidths[static_cast<size_t>(m_sizeCol)] = width;
            Invalidate(FALSE);
            UpdateWindow();
            if (s.sizingMode == 2 && m_grid->GetArea()) {
                m_grid->GetArea()->Invalidate(FALSE);
                m_grid->GetArea()->UpdateWindow();
            }
        }
        return;
    }
    if (s.numCols < 1)
        return;
    int divider = 0;
    for (int c = s.leftCol; c < s.numCols; ++c) {
        divider += s.ColWidth(c);
        if (divider - 3 < point.x && point.x < divider + 3) {
            int col = c;
            while (col + 1 < s.numCols && s.ColWidth(col + 1) < 3)
                ++col;
            if (!m_grid->OnCanSizeCol(col) || s.sizingMode < 1)
                return;
            ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
            m_onDivider = 1;
            m_sizeCol = col;
            m_startWidth = s.ColWidth(col);
            m_startX = point.x;
            return;
        }
        if (point.x < divider)
            break;
    }
    if (m_onDivider) {
        m_onDivider = 0;
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    }
}

void CGridTopHeading::OnLButtonDown(UINT, CPoint point) {
    if (m_onDivider) {
        m_sizing = 1;
        m_startX = point.x;
        SetCapture();
        CGridArea* area = m_grid->GetArea();
        if (area && CWnd::GetFocus() != area)
            area->SetFocus();
        return;
    }
    m_grid->OnColHeadingLClick(ColFromX(point.x), 1);
}

void CGridTopHeading::OnLButtonUp(UINT, CPoint point) {
    if (!m_sizing) {
        m_grid->OnColHeadingLClick(ColFromX(point.x), 0);
        return;
    }
    m_sizing = 0;
    m_onDivider = 0;
    int width = m_state->ColWidth(m_sizeCol);
    m_grid->OnColSized(m_sizeCol, width);
    m_grid->SetColWidth(m_sizeCol, std::max(width, 0));
    m_grid->Relayout();
    ::ReleaseCapture();
}

void CGridTopHeading::OnLButtonDblClk(UINT, CPoint point) {
    if (!m_onDivider)
        m_grid->OnColHeadingDblClick(ColFromX(point.x));
}

void CGridTopHeading::OnRButtonDown(UINT, CPoint point) {
    int col = ColFromX(point.x);
    m_grid->OnColHeadingRClick(col, 1);
    if (m_state->popupMenuOn &&
        m_grid->OnCanOpenPopupMenu(col, -1, CGridCtrl::kSectionColHeadings)) {
        m_menuCol = col;
        CPoint screen = point;
        ClientToScreen(&screen);
        m_grid->GetPopupMenu()->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
    }
}

void CGridTopHeading::OnRButtonUp(UINT, CPoint point) {
    m_grid->OnColHeadingRClick(ColFromX(point.x), 0);
}

BOOL CGridTopHeading::OnSetCursor(CWnd*, UINT, UINT) {
    ::SetCursor(::LoadCursor(nullptr, m_onDivider ? IDC_SIZEWE : IDC_ARROW));
    return TRUE;
}

BOOL CGridTopHeading::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    if (id > 999)
        m_grid->OnPopupMenuCommand(m_menuCol, -1, CGridCtrl::kSectionColHeadings, id);
    return CWnd::OnCommand(wParam, lParam);
}

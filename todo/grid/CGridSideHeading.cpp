/*
 * Paints the row headings from the grid's top row down and gives the shared heading strip its
 * row-wise answers. Paint asks the grid to draw each cell, while Update decides whether a repaint
 * is due. The strip's sizing and click hooks are passed on to the grid's row handlers, except that
 * StoreExtent writes a height straight into the shared state.
 */
#include "todo/grid/CGridSideHeading.h"

#include "platform/gdi/GdiDefs.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/GridState.h"

CGridSideHeading::CGridSideHeading(GridState* state, CGridCtrl* grid)
    : CGridHeadingStrip(state, grid, CGridCtrl::kSectionRowHeadings, true, IDC_SIZENS) {}

void CGridSideHeading::Update() {
    // The current row counts as well as the top row, so moving the current cell repaints the
    // headings even without a scroll. The remembered values start at -1 and change only when a
    // window exists, so an earlier call loses nothing.
    if ((m_state->topRow != m_lastTop || m_state->currentRow != m_lastCurrent) && m_hWnd) {
        m_lastTop = m_state->topRow;
        m_lastCurrent = m_state->currentRow;
        Invalidate(FALSE);
        UpdateWindow();
    }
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
            // A row without height takes no space and gets no cell.
            if (h <= 0)
                continue;
            int right = client.right;
            // Extra heading columns are laid from the right edge leftwards, last one first, and
            // column -1 gets what is left. With a client width of 100 and two extra columns of 20,
            // column 1 is at 80 to 100, column 0 at 60 to 80 and column -1 at 0 to 60.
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
    // Drawn last, since the cells reach the right edge and would cover the line.
    dc->FillSolidRect(client.right - 1, 0, 1, client.bottom, RGB(0, 0, 0));
}

int CGridSideHeading::First() const {
    return m_state->topRow;
}
int CGridSideHeading::Count() const {
    return m_state->numRows;
}
int CGridSideHeading::Extent(int row) const {
    return m_state->RowHeight(row);
}
bool CGridSideHeading::Uniform() const {
    return m_state->uniformRowHeight;
}
void CGridSideHeading::StoreExtent(int row, int height) {
    // With uniform heights one value serves all rows, so sizing one row sizes them all. Otherwise
    // the row must already have an entry in rowHeights, as the index is not checked.
    if (m_state->uniformRowHeight)
        m_state->defRowHeight = height;
    else
        m_state->rowHeights[static_cast<size_t>(row)] = height;
}
int CGridSideHeading::OnCanSize(int row) {
    return m_grid->OnCanSizeRow(row);
}
void CGridSideHeading::OnSizing(int row, int& height) {
    m_grid->OnRowSizing(row, height);
}
void CGridSideHeading::OnSized(int row, int& height) {
    m_grid->OnRowSized(row, height);
}
void CGridSideHeading::SetExtent(int row, int height) {
    m_grid->SetRowHeight(row, height);
}
void CGridSideHeading::OnClick(int, int row, int down) {
    m_grid->OnRowHeadingLClick(row, down);
}
void CGridSideHeading::OnDblClick(int row) {
    m_grid->OnRowHeadingDblClick(row);
}
void CGridSideHeading::OnRClick(int, int row, int down) {
    m_grid->OnRowHeadingRClick(row, down);
}

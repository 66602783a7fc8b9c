/*
 * Paints the column headings from the grid's left column rightwards and answers the shared heading
 * strip's questions in terms of columns. Cell drawing, sizing notices and clicks go to the grid,
 * and positions and widths are read from the shared state. Update repaints after a sideways
 * scroll, so other changes need their own invalidation.
 */
#include "todo/grid/CGridTopHeading.h"

#include "platform/gdi/GdiDefs.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/GridState.h"

CGridTopHeading::CGridTopHeading(GridState* state, CGridCtrl* grid)
    : CGridHeadingStrip(state, grid, CGridCtrl::kSectionColHeadings, false, IDC_SIZEWE) {}

void CGridTopHeading::Update() {
    // The -1 that m_lastLeft starts with makes the first call with a window repaint.
    if (m_state->leftCol != m_lastLeft && m_hWnd) {
        m_lastLeft = m_state->leftCol;
        Invalidate(FALSE);
        UpdateWindow();
    }
}

void CGridTopHeading::Paint(CDC* dc) {
    const GridState& s = *m_state;
    m_grid->OnPrepareSectionDC(dc, CGridCtrl::kSectionColHeadings);
    RECT client;
    GetClientRect(&client);
    COLORREF back = s.headingDefault.GetBackColor();
    int x = 0;
    if (s.numCols > 0) {
        // The loop runs until a column starts beyond the right edge, so a partly visible one is
        // painted too. Widths of 90, 0 and 60 give cells at 0 to 90 and 90 to 150, the middle
        // column being skipped.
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
    // The dividing line goes over the cells, which fill the full height.
    dc->FillSolidRect(0, client.bottom - 1, client.right, 1, RGB(0, 0, 0));
}

int CGridTopHeading::First() const {
    return m_state->leftCol;
}
int CGridTopHeading::Count() const {
    return m_state->numCols;
}
int CGridTopHeading::Extent(int col) const {
    return m_state->ColWidth(col);
}
void CGridTopHeading::StoreExtent(int col, int width) {
    // Writes the width without repainting or range checks, so col must be a valid index; SetExtent
    // goes through the grid instead.
    m_state->colWidths[static_cast<size_t>(col)] = width;
}
int CGridTopHeading::OnCanSize(int col) {
    return m_grid->OnCanSizeCol(col);
}
void CGridTopHeading::OnSizing(int col, int& width) {
    m_grid->OnColSizing(col, width);
}
void CGridTopHeading::OnSized(int col, int& width) {
    m_grid->OnColSized(col, width);
}
void CGridTopHeading::SetExtent(int col, int width) {
    m_grid->SetColWidth(col, width);
}
void CGridTopHeading::OnClick(int col, int, int down) {
    m_grid->OnColHeadingLClick(col, down);
}
void CGridTopHeading::OnDblClick(int col) {
    m_grid->OnColHeadingDblClick(col);
}
void CGridTopHeading::OnRClick(int col, int, int down) {
    m_grid->OnColHeadingRClick(col, down);
}

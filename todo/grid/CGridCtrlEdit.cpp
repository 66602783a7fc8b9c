// The grid's editing entry points, each ending in the cell area's in-cell
// editor, and its print commands, handed to its print object.
#include <algorithm>

#include "todo/grid/CGridArea.h"
#include "todo/grid/CGridCtrl.h"

int CGridCtrl::MoveToCell(int col, int row, int firstChar) {
    GotoCell(col, row);
    return MoveCurrentBy(firstChar);
}

int CGridCtrl::MoveCurrentBy(int firstChar) {
    if (!m_area)
        return 1;
    return m_area->StartEdit(firstChar);
}

int CGridCtrl::UpdateCurrentCell() {
    return MoveCurrentBy(0);
}

int CGridCtrl::EditNextCell(int dc, int dr) {
    auto wrap = [this](int& col, int& row) {
        if (col >= m_gs.numCols) {
            col = 0;
            ++row;
        } else if (col < 0) {
            col = m_gs.numCols - 1;
            --row;
        }
        if (row < 0)
            row = 0;
        if (row > m_gs.numRows - 1)
            row = m_gs.numRows - 1;
    };
    // From a joined block the step counts from the block's far side in the
    // direction of travel: counted from its start it would land inside the
    // block, which moves back to the start and edits the same cell again.
    int fromCol = m_gs.editCol, fromRow = m_gs.editRow;
    int startCol = 0, startRow = 0, endCol = 0, endRow = 0;
    if (FindJoin(fromCol, fromRow, startCol, startRow, endCol, endRow) == 0) {
        if (dc > 0)
            fromCol = std::max(fromCol, endCol);
        if (dr > 0)
            fromRow = std::max(fromRow, endRow);
    }
    int col = fromCol + dc;
    int row = fromRow + dr;
    wrap(col, row);
    if (!OnCanEditNextCell(m_gs.currentCol, m_gs.currentRow, col, row)) {
        if (m_area)
            m_area->Editor().Drop();
        return 1;
    }
    wrap(col, row);
    GotoCell(col, row);
    return MoveCurrentBy(0);
}

// ---------------------------------------------------------------- printing

int CGridCtrl::PrintSetup() {
    return m_print.PrintSetup();
}

int CGridCtrl::SetPrintDialog(CPrintDialog* dialog) {
    return m_print.SetPrintDialog(dialog);
}

int CGridCtrl::SetPrintOption(int option, long value) {
    return m_print.SetOption(option, value);
}

int CGridCtrl::Print(int flags, int firstCol, int firstRow, int lastCol, int lastRow) {
    return m_print.PrintPages(flags, firstCol, firstRow, lastCol, lastRow);
}

int CGridCtrl::PrintPreview(int flags, int firstCol, int firstRow, int lastCol, int lastRow) {
    return m_print.PrintPreview(flags, firstCol, firstRow, lastCol, lastRow);
}

int CGridCtrl::PrintPageCount(int flags, int firstCol, int firstRow, int lastCol, int lastRow) {
    return m_print.PageLayout(flags, firstCol, firstRow, lastCol, lastRow);
}

// The grid's current cell and visible origin: the moves, the questions each
// move asks the owner, and the notices that follow it.
#include <algorithm>

#include "platform/window/VirtualKeys.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/CGridDrawHints.h"

// Moves the current cell and the visible origin. The Goto methods settle on a real cell, minding
// joined blocks and the grid's ends, and pass it to FinishMove, while SetTopRow and SetLeftCol set
// the origin. Once the owner agrees, the new values are stored and ProcessMoves compares them with
// the prev fields to scroll, send notices and update selection and focus. CheckRowPastEnd asks for
// just the rows that are short, 3 of them for row 12 in a grid of 10, and returns 0 if the row
// then exists.
int CGridCtrl::CheckRowPastEnd(int row) {
    int wanted = row - m_gs.numRows + 1;
    int added = RequestMoreRows(wanted);
    OnPastLastRow(m_gs.numRows, wanted, added);
    return row < m_gs.numRows ? 0 : 1;
}

// Returns 2 with nothing changed when the owner refuses. The new cell is stored before
// ProcessMoves, which finds the change by comparing it with the previous cell.
int CGridCtrl::FinishMove(int col, int row) {
    if (!OnCanMoveCell(m_gs.currentCol, m_gs.currentRow, col, row))
        return 2;
    m_gs.currentCol = col;
    m_gs.currentRow = row;
    ProcessMoves();
    return 0;
}

// Keeps the current column and returns 0 also when there is nothing to move. A row past the end
// that is not supplied becomes the last row, and a negative one becomes row 0, where GotoCell
// refuses both.
int CGridCtrl::GotoRow(int row) {
    if (m_gs.numRows == 0 || m_gs.numCols == 0)
        return 1;
    if (row == m_gs.currentRow)
        return 0;
    if (row >= m_gs.numRows) {
        if (CheckRowPastEnd(row) != 0)
            row = m_gs.numRows - 1;
    } else if (row < 0) {
        OnBeforeFirstRow(m_gs.numRows, row);
        row = 0;
    }
    if (row == m_gs.currentRow)
        return 0;
    // After ClearCurrentCell there is no current column to keep.
    int col = std::max(m_gs.currentCol, 0);
    int sc, sr, ec, er;
    // A joined block is entered at its start cell. With rows 3 to 5 joined and row 3 current, a
    // step to row 4 leads back to row 3, so the move goes on to row 6.
    if (FindJoin(col, row, sc, sr, ec, er) == 0) {
        col = sc;
        row = sr;
        if (row == m_gs.currentRow) {
            // Inside the join already: step past its last row.
            row = er + 1;
            if (row >= m_gs.numRows && CheckRowPastEnd(row) != 0)
                return 1;
        }
    }
    return FinishMove(col, row);
}

int CGridCtrl::GotoCol(int col) {
    if (m_gs.numRows == 0 || m_gs.numCols == 0)
        return 1;
    if (col == m_gs.currentCol)
        return 0;
    col = std::clamp(col, 0, m_gs.numCols - 1);
    if (col == m_gs.currentCol)
        return 0;
    int row = std::max(m_gs.currentRow, 0);
    int sc, sr, ec, er;
    if (FindJoin(col, row, sc, sr, ec, er) == 0) {
        // Moving right out of a block over columns 2 to 4 goes to column 5, or returns 1 if there
        // is none. Coming from the right, column 4 leads to the block's start in column 2.
        if (sc == m_gs.currentCol && col > m_gs.currentCol) {
            col = ec + 1;
            if (col >= m_gs.numCols)
                return 1;
        } else {
            col = sc;
            row = sr;
        }
    }
    if (col == m_gs.currentCol && row == m_gs.currentRow)
        return 0;
    return FinishMove(col, row);
}

// Does not clamp: a column outside the grid, or a row that is negative or cannot be supplied,
// returns 1 and the current cell stays.
int CGridCtrl::GotoCell(int col, int row) {
    if (col < 0 || col >= m_gs.numCols || m_gs.numRows == 0)
        return 1;
    if (row != m_gs.currentRow) {
        if (row >= m_gs.numRows) {
            if (CheckRowPastEnd(row) != 0)
                return 1;
        } else if (row < 0) {
            OnBeforeFirstRow(m_gs.numRows, row);
            return 1;
        }
    }
    if (col == m_gs.currentCol && row == m_gs.currentRow)
        return 0;
    int sc, sr, ec, er;
    if (FindJoin(col, row, sc, sr, ec, er) == 0) {
        col = sc;
        row = sr;
        if (col == m_gs.currentCol && row == m_gs.currentRow)
            return 0;
    }
    return FinishMove(col, row);
}

// Counts back over the rows that fit whole in the area, starting with the given row itself: rows
// 20 high in an area of 100 lead from row 10 to row 5. Row 0 ends the walk.
int CGridCtrl::PageUpRow(int from) const {
    int h = m_gs.areaHeight;
    int r = from;
    while (r > 0) {
        h -= m_gs.RowHeight(r);
        if (h < 0)
            break;
        --r;
    }
    return r;
}

// The same count downwards, from row 10 to row 15, held at the last row.
int CGridCtrl::PageDownRow(int from) const {
    int h = m_gs.areaHeight;
    int r = from;
    while (r < m_gs.numRows - 1) {
        h -= m_gs.RowHeight(r);
        if (h < 0)
            break;
        ++r;
    }
    return r;
}

int CGridCtrl::PageLeftCol(int from) const {
    int w = m_gs.areaWidth;
    int c = from;
    while (c > 0) {
        w -= m_gs.ColWidth(c);
        if (w < 0)
            break;
        --c;
    }
    return c;
}

int CGridCtrl::PageRightCol(int from) const {
    int w = m_gs.areaWidth;
    int c = from;
    while (c < m_gs.numCols - 1) {
        w -= m_gs.ColWidth(c);
        if (w < 0)
            break;
        ++c;
    }
    return c;
}

// Actions 0 and 1 step, 2 and 3 page, 4 and 5 go to the ends, and others return 3. A step down
// from the last row asks GotoRow for row numRows, which gives the owner the chance to add rows.
int CGridCtrl::MoveCurrentRow(int action) {
    switch (action) {
    case 0:
        return GotoRow(m_gs.currentRow - 1);
    case 1:
        return GotoRow(m_gs.currentRow + 1);
    case 2:
        return GotoRow(PageUpRow(m_gs.currentRow));
    case 3:
        return GotoRow(PageDownRow(m_gs.currentRow));
    case 4:
        return GotoRow(0);
    case 5:
        return GotoRow(m_gs.numRows - 1);
    default:
        return 3;
    }
}

int CGridCtrl::MoveCurrentCol(int action) {
    switch (action) {
    case 0:
        return GotoCol(m_gs.currentCol - 1);
    case 1:
        return GotoCol(m_gs.currentCol + 1);
    case 2:
        if (m_gs.currentCol <= 0)
            return 1;
        return GotoCol(PageLeftCol(m_gs.currentCol));
    case 3:
        if (m_gs.currentCol >= m_gs.numCols - 1)
            return 1;
        return GotoCol(PageRightCol(m_gs.currentCol));
    case 4:
        return GotoCol(0);
    case 5:
        return GotoCol(m_gs.numCols - 1);
    default:
        return 3;
    }
}

int CGridCtrl::SetTopRow(int row) {
    if (m_gs.numRows == 0)
        return 1;
    if (row > m_gs.lastTopRow) {
        int added = RequestMoreRows(row - m_gs.numRows + 1);
        OnPastLastRow(m_gs.numRows, row - m_gs.lastTopRow, added);
        // lastTopRow is read again because added rows may have raised it.
        if (row > m_gs.lastTopRow)
            return 1;
    } else if (row < 0) {
        OnBeforeFirstRow(m_gs.numRows, row);
        return 1;
    }
    if (row == m_gs.topRow)
        return 1;
    if (!OnCanMoveView(m_gs.leftCol, m_gs.topRow, m_gs.leftCol, row))
        return 2;
    m_gs.topRow = row;
    ProcessMoves();
    return 0;
}

int CGridCtrl::MoveTopRow(int action) {
    int top = m_gs.topRow;
    int row;
    switch (action) {
    case 0:
        row = top - 1;
        break;
    case 1:
        row = top + 1;
        break;
    case 2: {
        // Rows above the top are taken while they fit whole: rows 20 high in an area of 100 move
        // the top from 10 to 5. If the row above is taller than the area none fits, and the top
        // still moves by one.
        int h = m_gs.areaHeight;
        row = top;
        while (row > 0 && h - m_gs.RowHeight(row - 1) >= 0) {
            h -= m_gs.RowHeight(row - 1);
            --row;
        }
        if (row == top && top > 0)
            row = top - 1;
        break;
    }
    case 3: {
        int h = m_gs.areaHeight;
        row = top;
        while (row < m_gs.numRows && h - m_gs.RowHeight(row) >= 0) {
            h -= m_gs.RowHeight(row);
            ++row;
        }
        row = std::min(row, m_gs.lastTopRow);
        if (row == top && top < m_gs.lastTopRow)
            row = top + 1;
        break;
    }
    case 4:
        row = 0;
        break;
    case 5:
        row = m_gs.lastTopRow;
        break;
    default:
        return 3;
    }
    return SetTopRow(row);
}

int CGridCtrl::SetLeftCol(int col) {
    if (col < 0 || col > m_gs.lastLeftCol || m_gs.numCols == 0)
        return 1;
    if (col == m_gs.leftCol)
        return 1;
    if (!OnCanMoveView(m_gs.leftCol, m_gs.topRow, col, m_gs.topRow))
        return 2;
    m_gs.leftCol = col;
    ProcessMoves();
    return 0;
}

// The edges are checked first, so an action towards an edge already reached returns 1 without
// asking the owner.
int CGridCtrl::MoveLeftCol(int action) {
    int left = m_gs.leftCol;
    int col;
    switch (action) {
    case 0:
        if (left <= 0)
            return 1;
        col = left - 1;
        break;
    case 1:
        if (left >= m_gs.lastLeftCol)
            return 1;
        col = left + 1;
        break;
    case 2: {
        if (left <= 0)
            return 1;
        int w = m_gs.areaWidth;
        col = left;
        while (col > 0 && w - m_gs.ColWidth(col - 1) >= 0) {
            w -= m_gs.ColWidth(col - 1);
            --col;
        }
        if (col == left)
            col = left - 1;
        break;
    }
    case 3: {
        if (left >= m_gs.lastLeftCol)
            return 1;
        int w = m_gs.areaWidth;
        col = left;
        while (col < m_gs.numCols && w - m_gs.ColWidth(col) >= 0) {
            w -= m_gs.ColWidth(col);
            ++col;
        }
        col = std::min(col, m_gs.lastLeftCol);
        if (col == left)
            col = left + 1;
        break;
    }
    case 4:
        if (left == 0)
            return 1;
        col = 0;
        break;
    case 5:
        if (left == m_gs.lastLeftCol)
            return 1;
        col = m_gs.lastLeftCol;
        break;
    default:
        return 3;
    }
    return SetLeftCol(col);
}

int CGridCtrl::MoveLeftColBy(int n) {
    int col = m_gs.leftCol + n;
    if (col < 0 || col > m_gs.lastLeftCol)
        return 1;
    return SetLeftCol(col);
}

int CGridCtrl::ClearCurrentCell() {
    // The previous cell is reset as well, so the next ProcessMoves does not report the clearing as
    // a move.
    m_gs.currentCol = m_gs.prevCurrentCol = -1;
    m_gs.currentRow = m_gs.prevCurrentRow = -1;
    ClearSelection();
    RedrawAll();
    return 0;
}

// Works from the difference between the current and prev fields. The prev fields are updated only
// at the end, because the notices and the focus change need the old values.
void CGridCtrl::ProcessMoves() {
    GridState& s = m_gs;
    bool rowChanged = s.currentRow != s.prevCurrentRow;
    bool colChanged = s.currentCol != s.prevCurrentCol;
    if (rowChanged && s.currentRow >= 0) {
        if (s.currentRow < s.topRow) {
            s.topRow = s.currentRow;
        } else if (RowSpan(s.topRow, s.currentRow + 1) > s.areaHeight) {
            // The view should also show the visibleRun rows that begin with the current one. With
            // rows 20 high, an area of 100, current row 7 and visibleRun 3, end is 9 and the walk
            // back fits rows 5 to 9, so the top becomes 5.
            int end = std::min(s.currentRow + s.visibleRun - 1, s.numRows - 1);
            int sum = 0;
            int r = end + 1;
            while (r > 0 && sum + s.RowHeight(r - 1) <= s.areaHeight) {
                sum += s.RowHeight(r - 1);
                --r;
            }
            // With a large visibleRun, or a row taller than the area, the walk can stop below the
            // current row, which then becomes the top itself.
            if (r > s.currentRow)
                r = s.currentRow;
            s.topRow = std::max(r, 0);
        }
    }
    if (rowChanged)
        OnCurrentRowChanged(s.prevCurrentRow, s.currentRow);
    if (colChanged && s.currentCol >= 0) {
        if (s.currentCol < s.leftCol) {
            s.leftCol = s.currentCol;
        } else if (ColSpan(s.leftCol, s.currentCol + 1) > s.areaWidth) {
            int end = std::min(s.currentCol + s.visibleRun - 1, s.numCols - 1);
            int sum = 0;
            int c = end + 1;
            while (c > 0 && sum + s.ColWidth(c - 1) <= s.areaWidth) {
                sum += s.ColWidth(c - 1);
                --c;
            }
            if (c > s.currentCol)
                c = s.currentCol;
            s.leftCol = std::max(c, 0);
        }
    }
    if (colChanged)
        OnCurrentColChanged(s.prevCurrentCol, s.currentCol);
    bool cellChanged = rowChanged || colChanged;
    if (cellChanged)
        OnCurrentCellChanged(s.prevCurrentCol, s.currentCol, s.prevCurrentRow, s.currentRow);
    if (s.topRow != s.prevTopRow)
        OnTopRowChanged(s.prevTopRow, s.topRow);
    if (s.leftCol != s.prevLeftCol)
        OnLeftColChanged(s.prevLeftCol, s.leftCol);
    if (s.multiSelect && cellChanged)
        UpdateSelectionAfterMove();
    if (cellChanged) {
        // focusCell still holds the cell being left, so its type gets OnLostFocus before the new
        // cell is loaded over it.
        GetCellType(s.focusCell.GetCellType())
            ->OnLostFocus(s.prevCurrentCol, s.prevCurrentRow, s.focusCell);
        s.focusCell.Reset();
        GetCellWithDefaults(s.currentCol, s.currentRow, s.focusCell);
        GetCellType(s.focusCell.GetCellType())->OnGotFocus(s.currentCol, s.currentRow, s.focusCell);
    }
    UpdateChildren();
    s.prevCurrentCol = s.currentCol;
    s.prevCurrentRow = s.currentRow;
    s.prevTopRow = s.topRow;
    s.prevLeftCol = s.leftCol;
}

// Shift extends the selection for origins 1 and 2, Ctrl toggles the cell only for origin 2 and
// without Shift, origin 3 extends whatever the keys, and other origins start the selection afresh.
void CGridCtrl::UpdateSelectionAfterMove() {
    int col = m_gs.currentCol;
    int row = m_gs.currentRow;
    bool shift = KeyHeld(VK_SHIFT) != 0;
    bool ctrl = KeyHeld(VK_CONTROL) != 0;
    enum { Restart, Extend, Toggle } what = Restart;
    switch (m_gs.moveOrigin) {
    case 1:
        what = shift ? Extend : Restart;
        break;
    case 2:
        what = shift ? Extend : ctrl ? Toggle : Restart;
        break;
    case 3:
        what = Extend;
        break;
    default:
        break;
    }
    if (what == Extend) {
        if (m_multiSelect.ExtendRange(col, row) != 0)
            m_multiSelect.StartRange(col, row);
    } else if (what == Toggle) {
        m_multiSelect.ToggleCell(col, row);
    } else {
        ClearSelection();
        m_multiSelect.StartRange(col, row);
    }
}

// ------------------------------------------------------------- selection

int CGridCtrl::ClearSelection() {
    // The hints need the old ranges, so they are collected before the selection is emptied.
    if (CGridDrawHints* hints = RedrawHints())
        m_multiSelect.AddToDrawHints(*hints);
    m_multiSelect.ClearSelection();
    return 0;
}

int CGridCtrl::SelectCell(int col, int row) {
    m_multiSelect.StartRange(col, row);
    RedrawCell(col, row);
    return 0;
}

int CGridCtrl::SelectRange(int col1, int row1, int col2, int row2) {
    // The corners may come in any order, so the redraw sorts them: columns 4 and 2 give 2 to 4.
    // ClearSelection is not called here; Paste calls it beforehand.
    m_multiSelect.StartRange(col1, row1);
    m_multiSelect.ExtendRange(col2, row2);
    RedrawRange(std::min(col1, col2), std::min(row1, row2), std::max(col1, col2),
                std::max(row1, row2));
    return 0;
}

int CGridCtrl::EnumFirstSelected(int& col, int& row) {
    // AppendSelected takes 0 as a cell found and any other result as the end.
    return m_multiSelect.EnumFirst(col, row);
}

int CGridCtrl::EnumNextSelected(int& col, int& row) {
    return m_multiSelect.EnumNext(col, row);
}

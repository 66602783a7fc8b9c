/*
 * Keeps the selection as an ordered list of rectangles and answers from it, newest first, so a
 * later range overrides an earlier one without editing it. StartRange appends a range and
 * ExtendRange then reshapes it, so a start has to come first. The enumeration fixes its bounds and
 * position in EnumFirst and moves on in Scan, which asks IsSelected about one position after
 * another. In Rows mode columns are folded to 1 on the way in and reported as 0 on the way out.
 */
#include "todo/grid/CGridMultiSelect.h"

#include <algorithm>

#include "todo/grid/CGridDrawHints.h"
#include "todo/grid/GridState.h"

// The old ranges go first because their columns were stored under the old mode: Rows mode keeps
// column 1 in place of the real one.
int CGridMultiSelect::SetMode(int mode) {
    ClearSelection();
    m_mode = mode;
    return 0;
}

int CGridMultiSelect::ClearSelection() {
    m_ranges.clear();
    m_building = 0;
    m_buildIndex = -1;
    m_enumStarted = 0;
    return 0;
}

int CGridMultiSelect::StartRange(int col, int row) {
    if (m_mode == Off)
        return 0;
    col = ColArg(col);
    m_anchorCol = col;
    m_anchorRow = row;
    m_building = 1;
    m_ranges.push_back({col, col, row, row, col, col, row, row, 1});
    // An index is kept rather than a pointer, since a later push_back may move the ranges in
    // memory.
    m_buildIndex = static_cast<int>(m_ranges.size()) - 1;
    return 0;
}

int CGridMultiSelect::ExtendRange(int col, int row) {
    if (m_mode == Off)
        return 0;
    if (!m_building || m_buildIndex < 0)
        return 1;
    col = ColArg(col);
    Range& r = m_ranges[static_cast<size_t>(m_buildIndex)];
    r.farCol = col;
    r.farRow = row;
    // The edges are worked out afresh from the fixed anchor, so dragging back shrinks the range.
    // Anchor (3, 5) extended to (1, 7) gives columns 1 to 3 and rows 5 to 7.
    r.left = std::min(r.anchorCol, col);
    r.right = std::max(r.anchorCol, col);
    r.top = std::min(r.anchorRow, row);
    r.bottom = std::max(r.anchorRow, row);
    r.selected = 1;
    return 0;
}

int CGridMultiSelect::ToggleCell(int col, int row) {
    if (m_mode == Off)
        return 0;
    col = ColArg(col);
    for (auto it = m_ranges.rbegin(); it != m_ranges.rend(); ++it) {
        if (it->left == col && it->right == col && it->top == row && it->bottom == row) {
            it->selected = !it->selected;
            return 0;
        }
    }
    // The state has to be read before StartRange, whose new range would itself answer 1 for this
    // cell.
    int was = IsSelected(col, row);
    StartRange(col, row);
    m_ranges.back().selected = was ? 0 : 1;
    return 0;
}

int CGridMultiSelect::GetAnchor(int& col, int& row) const {
    if (!m_building)
        return 1;
    col = m_anchorCol;
    row = m_anchorRow;
    return 0;
}

int CGridMultiSelect::IsSelected(int col, int row) const {
    if (m_mode == Off)
        return 0;
    col = ColArg(col);
    // Searching from the back makes the newest range win. With columns 0 to 4 selected and a later
    // deselecting range on column 2, column 2 gives 0 and column 3 gives 1.
    for (auto it = m_ranges.rbegin(); it != m_ranges.rend(); ++it) {
        if (col >= it->left && col <= it->right && row >= it->top && row <= it->bottom)
            return it->selected;
    }
    return 0;
}

int CGridMultiSelect::AddToDrawHints(CGridDrawHints& hints) const {
    for (const Range& r : m_ranges) {
        // Row selection needs the full visible width here, as a range made in Rows mode holds just
        // column 1.
        if (m_state && (m_state->rowSelection || m_mode == Rows))
            hints.AddRange(m_state->leftCol, r.top, m_state->numCols - 1, r.bottom);
        else
            hints.AddRange(r.left, r.top, r.right, r.bottom);
    }
    return 0;
}

int CGridMultiSelect::EnumFirst(int& col, int& row) {
    // With nothing selected the current cell stands in as the one result. m_enumStarted is still 0
    // then, so the following EnumNext returns 1 and ends the walk.
    if (m_mode == Off || m_ranges.empty()) {
        col = m_state ? m_state->currentCol : 0;
        row = m_state ? m_state->currentRow : 0;
        return 0;
    }
    m_enumStarted = 1;
    CGridDrawHints::BoundsOf(m_ranges, m_enumLeft, m_enumTop, m_enumRight, m_enumBottom);
    if (m_state) {
        int cc = ColArg(m_state->currentCol);
        m_enumLeft = std::min(m_enumLeft, cc);
        m_enumRight = std::max(m_enumRight, cc);
        m_enumTop = std::min(m_enumTop, m_state->currentRow);
        m_enumBottom = std::max(m_enumBottom, m_state->currentRow);
    }
    m_nextCol = m_enumLeft;
    m_nextRow = m_enumTop;
    return Scan(col, row);
}

int CGridMultiSelect::EnumNext(int& col, int& row) {
    if (m_mode == Off || !m_enumStarted)
        return 1;
    return Scan(col, row);
}

int CGridMultiSelect::Scan(int& col, int& row) {
    if (m_mode == Rows) {
        for (; m_nextRow <= m_enumBottom; ++m_nextRow) {
            if (IsSelected(1, m_nextRow)) {
                col = 0;
                row = m_nextRow++;
                return 0;
            }
        }
        return 1;
    }
    for (; m_nextRow <= m_enumBottom; ++m_nextRow, m_nextCol = m_enumLeft) {
        for (; m_nextCol <= m_enumRight; ++m_nextCol) {
            if (IsSelected(m_nextCol, m_nextRow)) {
                // The position is stored one past the hit, so the next call resumes there. Past
                // the right edge, the inner loop ends at once and the outer step moves to the next
                // row's left edge.
                col = m_nextCol++;
                row = m_nextRow;
                return 0;
            }
        }
    }
    return 1;
}

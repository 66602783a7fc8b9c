/*
 * Brings the scroll bar in line with the grid state, remembering the last values so that an
 * unchanged state leaves the bar alone.
 */
#include "todo/grid/CGridHScroll.h"

#include <algorithm>

#include "todo/grid/GridState.h"

CGridHScroll::CGridHScroll(GridState* state, CGridCtrl* grid)
    : CGridScrollBar(state, grid, false) {}

void CGridHScroll::Update() {
    if (!m_hWnd)
        return;
    const GridState& s = *m_state;
    int count = s.lastLeftCol;
    int page = s.defColWidth > 0 ? std::max(s.areaWidth / s.defColWidth, 1) : 1;
    if (count != m_count || page != m_page) {
        m_count = count;
        m_page = page;
        // A Windows thumb stops at max - page + 1, here `count`: for 10 and page 4, 13 - 4 + 1 =
        // 10.
        SetRange(count - 1 + page, page);
        // Makes the test below set the position again under the new range.
        m_left = -1;
    }
    if (s.leftCol != m_left) {
        m_left = s.leftCol;
        SetScrollPos(s.leftCol, TRUE);
    }
}

int CGridHScroll::PercentAt(int pos) const {
    // Per cent of the way along: 0 with nothing to scroll.
    return m_count > 0 ? pos * 100 / m_count : 0;
}

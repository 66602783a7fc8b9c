#include "todo/grid/CGridHScroll.h"

#include <algorithm>

#include "platform/window/ControlStyles.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/CGridScrollHint.h"
#include "todo/grid/GridState.h"

CGridHScroll::CGridHScroll(GridState* state, CGridCtrl* grid)
    : CGridScrollBar(state, grid, SBS_HORZ) {}

void CGridHScroll::Update() {
    if (!m_hWnd)
        return;
    const GridState& s = *m_state;
    int count = s.lastLeftCol;
    int page = s.defColWidth > 0 ? std::max(s.areaWidth / s.defColWidth, 1) : 1;
    if (count != m_count || page != m_page) {
        m_count = count;
        m_page = page;
        SetRange(count - 1 + page, page);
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

void CGridHScroll::Move(int how) {
    m_grid->MoveLeftCol(how);
}

void CGridHScroll::ScrollTo(int pos) {
    m_grid->SetLeftCol(pos);
}

bool CGridHScroll::HintOn() const {
    return m_state->colScrollHint;
}

bool CGridHScroll::ScrollsWhileTracking() const {
    return m_state->hScrollMode == 1;
}

void CGridHScroll::PlaceHint(CGridScrollHint& hint, int pos, POINT cursor, const RECT& bar) {
    hint.SetAlign(0x14);
    m_grid->OnGetColScrollHint(pos, PercentAt(pos), &hint);
    hint.Move(cursor.x, bar.top - 1, 80);
}

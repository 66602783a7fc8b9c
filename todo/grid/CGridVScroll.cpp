/*
 * Keeps the bar's range and thumb in step with the shared state, and converts thumb positions back
 * to rows. Update sets the two factors that RowAt and PercentAt rely on, and touches the bar only
 * when something it remembers has changed.
 */
#include "todo/grid/CGridVScroll.h"

#include <algorithm>

#include "todo/grid/GridState.h"

namespace {
constexpr int kScaleFrom = 1001;
constexpr int kScale = 1000;
} // namespace

CGridVScroll::CGridVScroll(GridState* state, CGridCtrl* grid) : CGridScrollBar(state, grid, true) {}

void CGridVScroll::Update() {
    if (!m_hWnd)
        return;
    const GridState& s = *m_state;
    int count = s.lastTopRow;
    // A uniform height of 0 would make every row fit: one row a page.
    int page = s.defRowHeight > 0 ? std::max(s.areaHeight / s.defRowHeight, 1) : 1;
    if (count != m_count || s.vScrollMode != m_mode || page != m_page) {
        m_count = count;
        m_mode = s.vScrollMode;
        m_page = page;
        m_posToBar = m_barToRow = 1.0;
        if (s.vScrollMode == 2) {
            SetRange(2, 1);
        } else if (count < kScaleFrom) {
            // The thumb can then reach exactly count: 90 with a page of 10 gives a range of 0 to
            // 99 and a last position of 90.
            SetRange(count - 1 + page, page);
        } else {
            // Both conversions truncate. With count 2000, top rows 500 and 501 both show at 250,
            // and position 250 gives row 500.
            m_posToBar = static_cast<double>(kScale) / count;
            m_barToRow = static_cast<double>(count) / kScale;
            SetRange(kScale, 1);
        }
        // A new range or scale makes the old thumb position stale, so this forces it to be set
        // below.
        m_top = -1;
    }
    if (s.topRow != m_top) {
        m_top = s.topRow;
        SetScrollPos(s.vScrollMode == 2 ? 1 : static_cast<int>(s.topRow * m_posToBar), TRUE);
    }
}

int CGridVScroll::RowAt(int pos) const {
    return static_cast<int>(pos * m_barToRow);
}

int CGridVScroll::PercentAt(int pos) const {
    double span = m_count * m_posToBar;
    if (span <= 0)
        return 0;
    return static_cast<int>(pos * 100 / span);
}

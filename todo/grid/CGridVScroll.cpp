#include "todo/grid/CGridVScroll.h"

#include <algorithm>

#include "platform/window/WinMessages.h"
#include "todo/grid/CGridArea.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/CGridScrollHint.h"
#include "todo/grid/GridState.h"

namespace {
constexpr int kScaleFrom = 1001;
constexpr int kScale = 1000;
} // namespace

BOOL CGridVScroll::Create(CWnd* parent, UINT id) {
    return CScrollBar::Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 1, 1), parent, id);
}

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
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE;
        si.nMin = 0;
        m_posToBar = m_barToRow = 1.0;
        if (s.vScrollMode == 2) {
            si.nMax = 2;
            si.nPage = 1;
        } else if (count < kScaleFrom) {
            si.nMax = count - 1 + page;
            si.nPage = static_cast<UINT>(page);
        } else {
            m_posToBar = static_cast<double>(kScale) / count;
            m_barToRow = static_cast<double>(count) / kScale;
            si.nMax = kScale;
            si.nPage = 1;
        }
        SetScrollInfo(&si, TRUE);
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

void CGridVScroll::OnScroll(UINT code, int pos) {
    CGridArea* area = m_grid->GetArea();
    if (area && CWnd::GetFocus() != area)
        area->SetFocus();
    CGridScrollHint* hint = m_grid->GetScrollHint();
    switch (code) {
    case SB_LINEUP:
    case SB_LINEDOWN:
    case SB_PAGEUP:
    case SB_PAGEDOWN:
        m_grid->MoveTopRow(static_cast<int>(code));
        break;
    case SB_TOP:
        m_grid->MoveTopRow(4);
        break;
    case SB_BOTTOM:
        m_grid->MoveTopRow(5);
        break;
    case SB_THUMBPOSITION:
        if (hint)
            hint->Hide();
        m_grid->SetTopRow(RowAt(pos));
        break;
    case SB_THUMBTRACK:
        if (m_state->rowScrollHint && hint) {
            POINT pt;
            ::GetCursorPos(&pt);
            m_grid->ScreenToClient(&pt);
            RECT bar;
            GetWindowRect(&bar);
            m_grid->ScreenToClient(&bar);
            hint->SetAlign(0x22);
            m_grid->OnGetRowScrollHint(RowAt(pos), PercentAt(pos), hint);
            hint->Move(bar.left - 1, pt.y, 80);
            hint->Show();
        }
        if (m_state->vScrollMode == 1)
            m_grid->SetTopRow(RowAt(pos));
        break;
    case SB_ENDSCROLL:
        if (hint)
            hint->Hide();
        break;
    default:
        break;
    }
}

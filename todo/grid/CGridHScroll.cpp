#include "todo/grid/CGridHScroll.h"

#include <algorithm>

#include "platform/window/WinMessages.h"
#include "todo/grid/CGridArea.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/CGridScrollHint.h"
#include "todo/grid/GridState.h"

BOOL CGridHScroll::Create(CWnd* parent, UINT id) {
    return CScrollBar::Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 1, 1), parent, id);
}

void CGridHScroll::Update() {
    if (!m_hWnd)
        return;
    const GridState& s = *m_state;
    int count = s.lastLeftCol;
    int page = s.defColWidth > 0 ? std::max(s.areaWidth / s.defColWidth, 1) : 1;
    if (count != m_count || page != m_page) {
        m_count = count;
        m_page = page;
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE;
        si.nMin = 0;
        si.nMax = count - 1 + page;
        si.nPage = static_cast<UINT>(page);
        SetScrollInfo(&si, TRUE);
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

void CGridHScroll::OnScroll(UINT code, int pos) {
    CGridArea* area = m_grid->GetArea();
    if (area && CWnd::GetFocus() != area)
        area->SetFocus();
    CGridScrollHint* hint = m_grid->GetScrollHint();
    switch (code) {
    case SB_LINELEFT:
    case SB_LINERIGHT:
    case SB_PAGELEFT:
    case SB_PAGERIGHT:
        m_grid->MoveLeftCol(static_cast<int>(code));
        break;
    case SB_LEFT:
        m_grid->MoveLeftCol(4);
        break;
    case SB_RIGHT:
        m_grid->MoveLeftCol(5);
        break;
    case SB_THUMBPOSITION:
        if (hint)
            hint->Hide();
        m_grid->SetLeftCol(pos);
        break;
    case SB_THUMBTRACK:
        if (m_state->colScrollHint && hint) {
            POINT pt;
            ::GetCursorPos(&pt);
            m_grid->ScreenToClient(&pt);
            RECT bar;
            GetWindowRect(&bar);
            m_grid->ScreenToClient(&bar);
            hint->SetAlign(0x14);
            m_grid->OnGetColScrollHint(pos, PercentAt(pos), hint);
            hint->Move(pt.x, bar.top - 1, 80);
            hint->Show();
        }
        if (m_state->hScrollMode == 1)
            m_grid->SetLeftCol(pos);
        break;
    case SB_ENDSCROLL:
        if (hint)
            hint->Hide();
        break;
    default:
        break;
    }
}

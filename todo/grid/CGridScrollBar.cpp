/*
 * Turns scroll codes into grid moves for both bars, with m_vertical choosing between the row and
 * the column calls. OnScroll is the way in: stepping codes go through Move, thumb codes through
 * ScrollTo and ShowHint. A derived bar supplies PercentAt and may override IndexAt, so thumb
 * positions can run on another scale than rows or columns.
 */
#include "todo/grid/CGridScrollBar.h"

#include "platform/window/WinMessages.h"
#include "todo/grid/CGridArea.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/CGridScrollHint.h"
#include "todo/grid/GridState.h"

BOOL CGridScrollBar::Create(CWnd* parent, UINT id) {
    return CScrollBar::Create(WS_CHILD | WS_VISIBLE | (m_vertical ? SBS_VERT : SBS_HORZ),
                              CRect(0, 0, 1, 1), parent, id);
}

void CGridScrollBar::Move(int how) {
    if (m_vertical)
        m_grid->MoveTopRow(how);
    else
        m_grid->MoveLeftCol(how);
}

void CGridScrollBar::ScrollTo(int pos) {
    if (m_vertical)
        m_grid->SetTopRow(IndexAt(pos));
    else
        m_grid->SetLeftCol(IndexAt(pos));
}

void CGridScrollBar::ShowHint(int pos) {
    CGridScrollHint* hint = m_grid->GetScrollHint();
    if (!hint || !(m_vertical ? m_state->rowScrollHint : m_state->colScrollHint))
        return;
    POINT pt;
    ::GetCursorPos(&pt);
    m_grid->ScreenToClient(&pt);
    RECT bar;
    GetWindowRect(&bar);
    m_grid->ScreenToClient(&bar);
    // Beside the vertical bar at the pointer's height, above the horizontal
    // one at the pointer's x.
    if (m_vertical) {
        // The text must be set before Move, which measures it to find the hint's width.
        hint->SetAlign(0x22);
        m_grid->OnGetRowScrollHint(IndexAt(pos), PercentAt(pos), hint);
        hint->Move(bar.left - 1, pt.y, 80);
    } else {
        hint->SetAlign(0x14);
        m_grid->OnGetColScrollHint(IndexAt(pos), PercentAt(pos), hint);
        hint->Move(pt.x, bar.top - 1, 80);
    }
    hint->Show();
}

void CGridScrollBar::SetRange(int max, int page) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    // Windows stops the thumb at max - page + 1, so max must lie page - 1 beyond the last position
    // that should be reachable.
    si.nMax = max;
    si.nPage = static_cast<UINT>(page);
    SetScrollInfo(&si, TRUE);
}

void CGridScrollBar::OnScroll(UINT code, int pos) {
    CGridArea* area = m_grid->GetArea();
    if (area && CWnd::GetFocus() != area)
        area->SetFocus();
    CGridScrollHint* hint = m_grid->GetScrollHint();
    switch (code) {
    case SB_LINEUP:
    case SB_LINEDOWN:
    case SB_PAGEUP:
    case SB_PAGEDOWN:
        // SB_LINEUP to SB_PAGEDOWN are 0 to 3, the same as the grid's move codes. SB_TOP and
        // SB_BOTTOM are 6 and 7, so they need their own cases to become 4 and 5.
        Move(static_cast<int>(code));
        break;
    case SB_TOP:
        Move(4);
        break;
    case SB_BOTTOM:
        Move(5);
        break;
    case SB_THUMBPOSITION:
        if (hint)
            hint->Hide();
        ScrollTo(pos);
        break;
    case SB_THUMBTRACK:
        ShowHint(pos);
        // In mode 1 the cells follow the thumb; in the others they wait for SB_THUMBPOSITION.
        if ((m_vertical ? m_state->vScrollMode : m_state->hScrollMode) == 1)
            ScrollTo(pos);
        break;
    case SB_ENDSCROLL:
        if (hint)
            hint->Hide();
        break;
    default:
        break;
    }
}

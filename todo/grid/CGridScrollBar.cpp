#include "todo/grid/CGridScrollBar.h"

#include "platform/window/WinMessages.h"
#include "todo/grid/CGridArea.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/CGridScrollHint.h"
#include "todo/grid/GridState.h"

BOOL CGridScrollBar::Create(CWnd* parent, UINT id) {
    return CScrollBar::Create(WS_CHILD | WS_VISIBLE | m_barStyle, CRect(0, 0, 1, 1), parent, id);
}

void CGridScrollBar::SetRange(int max, int page) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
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
        if (HintOn() && hint) {
            POINT pt;
            ::GetCursorPos(&pt);
            m_grid->ScreenToClient(&pt);
            RECT bar;
            GetWindowRect(&bar);
            m_grid->ScreenToClient(&bar);
            PlaceHint(*hint, pos, pt, bar);
            hint->Show();
        }
        if (ScrollsWhileTracking())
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

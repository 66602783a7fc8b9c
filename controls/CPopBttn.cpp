/*
 * Sends mouse moves over the button to the base class and reports a move off it to the parent; a
 * release then posts the command or hides the pop-down.
 */
#include "controls/CPopBttn.h"

IMPLEMENT_DYNAMIC(CPopBttn, CBtnCtrl)

BEGIN_MESSAGE_MAP(CPopBttn, CBtnCtrl)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CPopBttn::OnMouseMove(UINT nFlags, CPoint point) {
    if (IsOver(point)) {
        CBtnCtrl::OnMouseMove(nFlags, point);
        return;
    }
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_USER, 0, 0);
    Leave(nFlags);
}

void CPopBttn::OnLButtonUp(UINT, CPoint point) {
    m_bMouseDown = FALSE;
    CRect client;
    GetClientRect(&client);
    // Read before ChangeState clears kPressed below; a release outside a pressed button posts
    // nothing.
    if ((m_nState & kPressed) && GetParent()) {
        if (client.PtInRect(point))
            PostCommand();
    } else if (m_pPopdown && m_pPopdown->m_hWnd && m_pPopdown->IsWindowVisible()) {
        m_pPopdown->HidePopup();
    }
    if (!client.PtInRect(point))
        m_bTipAllowed = TRUE;
    ChangeState(0, kPressed | kHot);
    if (GetCapture() == this)
        ReleaseCapture();
}

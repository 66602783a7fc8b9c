/*
 * Applies a command's state to a control window and runs the update query that decides it. Without
 * a live m_pOther window the setters change no control.
 */
#include "platform/framework/CCmdUI.h"

#include "platform/framework/CCmdTarget.h"
#include "platform/framework/CWnd.h"
#include "platform/window/ControlStyles.h"

void CCmdUI::Enable(BOOL bOn) {
    if (m_pOther && m_pOther->m_hWnd) {
        // A control that loses its enabling while it holds the focus would
        // leave the keyboard nowhere; the focus moves to its parent first.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd)
            ::SetFocus(::GetParent(m_pOther->m_hWnd));
        m_pOther->EnableWindow(bOn);
    }
    // Set even without a window, so DoUpdate knows a handler made a choice.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
    if (m_pOther && m_pOther->m_hWnd)
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck), 0);
}

void CCmdUI::SetText(LPCTSTR lpszText) {
    if (m_pOther && m_pOther->m_hWnd)
        m_pOther->SetWindowText(lpszText);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
    if (!pTarget)
        return FALSE;
    m_bEnableChanged = FALSE;
    BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (!handled && bDisableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info{};
        // Passing info makes this a search only, so the command is not run. The item is enabled
        // exactly when some command handler exists.
        if (!pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info))
            Enable(FALSE);
        else
            Enable(TRUE);
    }
    return handled;
}

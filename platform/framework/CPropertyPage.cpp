/*
 * Gives a page's default answers to its sheet: values are exchanged on entering and leaving,
 * wizard moves and cancelling are agreed to, and applying clears the modified flag through OnOK.
 * Enter and Esc commands and key messages are passed up to the sheet.
 */
#include "platform/framework/CPropertyPage.h"

#include "platform/framework/CPropertySheet.h"
#include "platform/window/DialogDefs.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate) {
    m_psp.nIDTemplate = nIDTemplate;
    if (nIDCaption)
        m_psp.caption.LoadString(nIDCaption);
}

CPropertyPage::CPropertyPage() = default;

// Entering a page takes the values into its controls; leaving takes them
// back out, and a refused value keeps the page.
BOOL CPropertyPage::OnSetActive() {
    return UpdateData(FALSE);
}
BOOL CPropertyPage::OnKillActive() {
    return UpdateData(TRUE);
}
LRESULT CPropertyPage::OnWizardBack() {
    return 0;
}
LRESULT CPropertyPage::OnWizardNext() {
    return 0;
}
BOOL CPropertyPage::OnWizardFinish() {
    return TRUE;
}
BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}
void CPropertyPage::OnReset() {
    OnCancel();
}
BOOL CPropertyPage::OnQueryCancel() {
    return TRUE;
}
void CPropertyPage::OnOK() {
    m_modified = false;
}
void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL bChanged) {
    m_modified = bChanged != 0;
    // Apply exists only on a created sheet that is neither a wizard nor marked PSH_NOAPPLYNOW, so
    // both handles are tested; the flag is kept either way.
    if (m_pSheet && m_pSheet->m_hWnd)
        if (HWND apply = ::GetDlgItem(m_pSheet->m_hWnd, ID_APPLY_NOW))
            ::EnableWindow(apply, bChanged);
}

BOOL CPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    int id = LOWORD(wParam);
    // A page with its own control of this id keeps the command. Otherwise Enter presses the
    // sheet's current default, which is Next or Finish in a wizard.
    if ((id == IDOK || id == IDCANCEL) && m_pSheet && m_pSheet->m_hWnd &&
        !::GetDlgItem(m_hWnd, id)) {
        int target = id == IDOK ? LOWORD(m_pSheet->GetDefID()) : IDCANCEL;
        m_pSheet->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(target), BN_CLICKED), 0);
        return TRUE;
    }
    return FALSE;
}

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg) {
    // the sheet navigates its pages' controls together with its own buttons
    if (m_pSheet && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return FALSE;
    return CDialog::PreTranslateMessage(pMsg);
}

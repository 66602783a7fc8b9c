/*
 * Ends the modal run with a field command number for either of its own two buttons and leaves
 * other commands to the base dialog. The transferred flag must be set before the run, as the
 * start-up code reads it once to choose the default button.
 */
#include "forms/COverrideDlg.h"

#include "platform/window/ControlStyles.h"
#include "platform/window/DialogDefs.h"

COverrideDlg::COverrideDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL COverrideDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (HWND icon = ::GetDlgItem(m_hWnd, IDC_ICON))
        m_icon.Attach(icon);
    CenterWindow(CWnd::GetDesktopWindow());
    if (m_transferred) {
        SetDefID(IDC_GET_FORM);
        return TRUE;
    }
    // Without a supporting form the safe answer is the default one.
    if (CWnd* getForm = GetDlgItem(IDC_GET_FORM))
        getForm->EnableWindow(FALSE);
    if (CWnd* cancel = GetDlgItem(IDCANCEL)) {
        cancel->SetFocus();
        SendMessage(DM_SETDEFID, IDCANCEL);
        cancel->SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
    // FALSE because the focus was set here; after TRUE the dialog manager would set it to the
    // first control itself.
    return FALSE;
}

void COverrideDlg::OnGetForm() {
    EndDialog(kGetFormAnswer);
}

void COverrideDlg::OnOverride() {
    EndDialog(kOverrideAnswer);
}

BOOL COverrideDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDC_GET_FORM:
        OnGetForm();
        return TRUE;
    case IDC_OVERRIDE:
        OnOverride();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

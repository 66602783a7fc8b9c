/*
 * Runs the credits as a modal dialog when their button is clicked, and notes that they were asked
 * for.
 */
#include "app/CAboutDlg.h"

#include "pages/CCreditsDlg.h"

BOOL CAboutDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_CREDITS && HIWORD(wParam) == BN_CLICKED) {
        m_bCreditsAsked = TRUE;
        CCreditsDlg credits;
        credits.DoModal();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

#include "app/CAboutDlg.h"

BOOL CAboutDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_CREDITS && HIWORD(wParam) == BN_CLICKED) {
        m_bCreditsAsked = TRUE;
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

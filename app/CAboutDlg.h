// The About box, with its notice lines and the way to the credits.
#pragma once

#include "platform/framework/CDialog.h"

class CAboutDlg : public CDialog {
public:
    static constexpr UINT IDD = 100;
    static constexpr int IDC_CREDITS = 1003;

    CAboutDlg() : CDialog(IDD) {}

    // Whether the credits were asked for (they come with the pages).
    BOOL CreditsAsked() const { return m_bCreditsAsked; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    BOOL m_bCreditsAsked = FALSE;
};

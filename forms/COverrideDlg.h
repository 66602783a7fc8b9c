// The warning shown before a calculated or transferred value is typed over:
// it offers the supporting form (for transferred values), the override, or
// nothing.  Its answer is the field command to run, or IDCANCEL.
#pragma once

#include "platform/framework/CDialog.h"
#include "platform/framework/CStatic.h"

class COverrideDlg : public CDialog {
public:
    static constexpr UINT IDD = 207;
    static constexpr int IDC_GET_FORM = 280;
    static constexpr int IDC_OVERRIDE = 281;
    static constexpr int IDC_ICON = 1000;
    // What the buttons answer: the field commands they stand for.
    static constexpr int kGetFormAnswer = 1234;
    static constexpr int kOverrideAnswer = 1239;

    explicit COverrideDlg(CWnd* pParent = nullptr);

    void SetFormNumber(WORD form) { m_form = form; }
    void SetTransferred(BOOL transferred) { m_transferred = transferred; }
    WORD GetFormNumber() const { return m_form; }
    BOOL GetTransferred() const { return m_transferred; }

    BOOL OnInitDialog() override;
    void OnGetForm();
    void OnOverride();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CStatic m_icon;
    WORD m_form = 0;
    BOOL m_transferred = FALSE;
};

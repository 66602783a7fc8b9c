// Asks for the web browser's location, tests and stores it, and starts it
// with the address when there is one (with none it only stores the choice).
#pragma once

#include "platform/framework/CDialog.h"

class CSelectBrowserDlg : public CDialog {
public:
    static constexpr UINT IDD = 164;
    static constexpr int IDC_PATH = 1002;
    static constexpr int IDC_BROWSE = 1219;

    CSelectBrowserDlg() : CDialog(IDD) {}
    ~CSelectBrowserDlg() override = default;

    CString m_address;
    CString m_path;
    // The path has been tested and stored.
    BOOL m_bConfirmed = FALSE;
    // A browser was started from the dialog.
    BOOL m_bLaunched = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnBrowse();

    DECLARE_MESSAGE_MAP()
};

/*
 * Lets the user type or pick a browser program, stores its path in the browser profile and starts
 * it with m_address. OnOK has two stages chosen by m_bConfirmed: the first tests and stores the
 * path, then calls OnOK again for the launch when there is an address.
 */
#include "app/core/CSelectBrowserDlg.h"

#include "app/core/CBrowserLauncher.h"
#include "platform/core/CrtFile.h"
#include "platform/core/FileApi.h"
#include "platform/core/PathResolver.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CFileDialog.h"
#include "platform/framework/CWinApp.h"
#include "platform/window/DialogDefs.h"

namespace {

// The dialog tests paths of at most 259 characters and builds command lines
// of at most 127.
constexpr int kMaxTestedPath = 259;
constexpr int kMaxBrowserCommand = 127;

} // namespace

BEGIN_MESSAGE_MAP(CSelectBrowserDlg, CDialog)
ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
END_MESSAGE_MAP()

void CSelectBrowserDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PATH, m_path);
}

BOOL CSelectBrowserDlg::OnInitDialog() {
    CenterWindow();
    CDialog::OnInitDialog();
    m_bLaunched = FALSE;
    m_path = GetBrowserProfile("BrowserPath");
    // Set directly because the base call above has already filled the edit, before m_path was
    // loaded.
    SetDlgItemText(IDC_PATH, PathResolver::ToDisplay(m_path));
    return TRUE;
}

void CSelectBrowserDlg::OnBrowse() {
    // Where browsers were installed; a machine without the folder keeps the
    // current directory.
    _chdir("\\Program Files");
    CFileDialog dlg(TRUE, nullptr, nullptr,
                    OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                    "Program|*.exe|Any File|*.*||");
    dlg.m_ofn.lpstrTitle = "Select Internet Browser";
    if (dlg.DoModal() == IDOK)
        m_path = dlg.GetPathName();
    SetDlgItemText(IDC_PATH, PathResolver::ToDisplay(m_path));
}

void CSelectBrowserDlg::OnOK() {
    CDialog::OnOK();
    // The edit shows the path as the desktop does; it is kept in the
    // program's own form.
    m_path = PathResolver::FromDisplay(m_path);
    if (!m_bConfirmed) {
        // An empty path skips the test and is stored as it is, replacing the remembered one.
        if (!m_path.IsEmpty() &&
            (m_path.GetLength() > kMaxTestedPath || !ProgramFileExists(m_path))) {
            AfxMessageBox("Path " + PathResolver::ToDisplay(m_path) + " is invalid!");
            return;
        }
        WriteBrowserProfile("BrowserPath", m_path);
        m_bConfirmed = TRUE;
        m_bLaunched = TRUE;
        // The second call runs CDialog::OnOK again, which reads m_path back from the edit, so the
        // conversion from display form has to come before the branch.
        if (!m_address.IsEmpty())
            OnOK();
        return;
    }
    char full[260] = "";
    const DWORD n = GetFullPathName(m_path, sizeof full, full, nullptr);
    // A result of the buffer's size or more means the full name did not fit; m_path then stays as
    // entered.
    if (n > 0 && n < sizeof full)
        m_path = full;
    const CString commandLine = m_path + " " + m_address;
    // The limit covers path, space and address together: a 60-character path leaves 66 for the
    // address.
    if (m_path.IsEmpty() || commandLine.GetLength() > kMaxBrowserCommand ||
        !StartBrowserProcess(m_path, commandLine)) {
        m_bLaunched = FALSE;
        AfxMessageBox("Could not execute " + PathResolver::ToDisplay(m_path) + "!");
        return;
    }
    m_bLaunched = TRUE;
    WriteBrowserProfile("BrowserPath", m_path);
}

void CSelectBrowserDlg::OnCancel() {
    CDialog::OnCancel();
}

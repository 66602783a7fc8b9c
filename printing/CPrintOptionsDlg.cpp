/*
 * Asks how a form is to be printed and leaves the answers in public members for the caller.
 * m_allowed and m_title must be set before the dialog opens, since OnInitDialog enables the kinds
 * and sets the caption from them. OnCommand routes the button clicks, and OnOK turns the controls
 * into m_kind, m_copies and the output path. The profile value "PrintType" carries the kind from
 * one use to the next.
 */
#include "printing/CPrintOptionsDlg.h"

#include <cstdlib>
#include <string>

#include "platform/framework/CFileDialog.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/PrinterSelection.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/EditDefs.h"

namespace {

// These are bits in m_allowed, and the same numbers serve as the kind in m_kind and in the
// profile.
constexpr WORD kGraphic = 0x0002;
constexpr WORD kLaser = 0x0004;

} // namespace

CPrintOptionsDlg::CPrintOptionsDlg(CFormModule* module, CWnd* parent, UINT templateId,
                                   BOOL allowPreview)
    : CDialog(templateId, parent), m_pModule(module), m_bHidePreview(!allowPreview) {}

// "007" gives 7 and "12x" gives 12, while "0", "100" and "-5" give 1. Only the first eight
// characters count, which also keeps the number within a long.
WORD CPrintOptionsDlg::ParseCopies(const char* text) {
    std::string s(text ? text : "");
    if (s.size() > 8)
        s.resize(8);
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '0'))
        ++i;
    s = s.substr(i);
    if (s.empty())
        return 1;
    const long value = std::strtol(s.c_str(), nullptr, 10);
    return value >= 1 && value <= 99 ? static_cast<WORD>(value) : 1;
}

// Reads the application's current printer on each call, so OnSetup can call it again to show a new
// choice.
CString CPrintOptionsDlg::PrinterLine() {
    CWinApp* app = AfxGetApp();
    PRINTDLG pd{};
    pd.lStructSize = sizeof pd;
    if (!app || !app->GetPrinterDeviceDefaults(&pd) || !pd.hDevNames)
        return CString();
    std::string driver, device, port;
    platform::PrinterSelection::ReadDevNames(pd.hDevNames, driver, device, port);
    // A printer reached through no port of its own is named alone.
    std::string line = device;
    if (!line.empty() && !port.empty())
        line += " on " + port;
    return CString(line.c_str());
}

BOOL CPrintOptionsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_printToFileBox.SubclassDlgItem(IDC_PRINT_TO_FILE, this);
    m_previewBox.SubclassDlgItem(IDC_PREVIEW, this);
    if (m_bHidePreview) {
        m_previewBox.ShowWindow(SW_HIDE);
        m_previewBox.EnableWindow(FALSE);
        // Cleared with the hidden box, or OnOK would still turn laser into graphic for a preview
        // that cannot be chosen.
        m_bPreview = FALSE;
    }
    CWinApp* app = AfxGetApp();
    const UINT stored = app ? app->GetProfileInt("Settings", "PrintType", 4) : 4;
    CenterWindow();
    SetWindowText(m_title);
    SetDlgItemText(IDC_PRINTER, PrinterLine());

    if (!(m_allowed & kGraphic))
        GetDlgItem(IDC_GRAPHIC)->EnableWindow(FALSE);
    if (!(m_allowed & kLaser))
        GetDlgItem(IDC_LASER)->EnableWindow(FALSE);
    // The stored kind is used if it is allowed; otherwise graphic comes before laser. With 4
    // stored and only graphic allowed, graphic is checked.
    int on;
    if ((m_allowed & kLaser) && stored == 4)
        on = IDC_LASER;
    else if ((m_allowed & kGraphic) && stored == 2)
        on = IDC_GRAPHIC;
    else if (m_allowed & kGraphic)
        on = IDC_GRAPHIC;
    else
        on = IDC_LASER;
    CheckDlgButton(on, BST_CHECKED);

    if (CWnd* copies = GetDlgItem(IDC_COPIES)) {
        // Two characters match the limit of 99 in ParseCopies.
        copies->SendMessage(EM_LIMITTEXT, 2, 0);
        copies->SetWindowText("1");
    }
    if (CWnd* ok = GetDlgItem(IDOK))
        GotoDlgCtrl(ok);
    // FALSE keeps the focus set on OK; TRUE would let the system move it to its default control.
    return FALSE;
}

BOOL CPrintOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_SETUP:
            OnSetup();
            return TRUE;
        case IDC_PREVIEW:
            OnPreview();
            return TRUE;
        case IDC_PRINT_TO_FILE:
            OnPrintToFile();
            return TRUE;
        default:
            break;
        }
    }
    // Everything else, OK and Cancel included, is left to the base class.
    return CDialog::OnCommand(wParam, lParam);
}

void CPrintOptionsDlg::OnOK() {
    WORD kind = 1;
    if (IsDlgButtonChecked(IDC_LASER))
        kind = 4;
    else if (IsDlgButtonChecked(IDC_GRAPHIC))
        kind = 2;
    // Room for the eight characters ParseCopies looks at, plus the NUL.
    char copies[9] = {};
    GetDlgItemText(IDC_COPIES, copies, sizeof copies);
    const WORD count = ParseCopies(copies);

    if (IsDlgButtonChecked(IDC_PRINT_TO_FILE)) {
        CFileDialog dlg(FALSE, "PRN", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        "Printer Files|*.prn||", this);
        dlg.m_ofn.lpstrTitle = "Print to File";
        // Cancelling the file choice returns to the open dialog with no answer stored.
        if (dlg.DoModal() != IDOK)
            return;
        m_outputPath = dlg.GetPathName();
        m_bPrintToFile = TRUE;
    }
    m_kind = kind;
    m_copies = count;
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt("Settings", "PrintType", m_kind);
    // Done after the profile is written: a laser preview runs as kind 2, but 4 is offered again
    // next time.
    if (m_bPreview && m_kind == 4)
        m_kind = 2;
    EndDialog(IDOK);
}

void CPrintOptionsDlg::OnSetup() {
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    PRINTDLG pd{};
    pd.lStructSize = sizeof pd;
    pd.Flags = 0x0014000C | PD_PRINTSETUP;
    if (app->DoPrintDialog(&pd))
        SetDlgItemText(IDC_PRINTER, PrinterLine());
}

void CPrintOptionsDlg::OnPreview() {
    // OnOK reads this field and not the box, so it has to follow each click.
    m_bPreview = m_previewBox.GetCheck() == BST_CHECKED;
}

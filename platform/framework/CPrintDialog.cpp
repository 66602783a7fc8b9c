/*
 * Runs the print and print setup dialogs over one PRINTDLG, m_pd, which carries the choices in and
 * out. DoModal builds the template in memory for the kind asked for, OnInitDialog fills the
 * controls from m_pd, and OnOK checks the input and writes it back. The printer itself is kept as
 * two global memory blocks, hDevNames and hDevMode, which SetBlocks replaces together so that they
 * name the same device. Cancel does not go through OnOK, so the blocks then stay as they were.
 */
#include "platform/framework/CPrintDialog.h"

#include <string>

#include "platform/framework/AfxRes.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/internal/FrameworkDialogTemplate.h"
#include "platform/gdi/PrinterSelection.h"
#include "platform/gdi/PrinterSettings.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/EditDefs.h"
#include "platform/window/ListBoxDefs.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

namespace {

constexpr auto PrintItem = platform::DialogItemTemplate::Make;

} // namespace

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : m_bPrintSetupOnly(bPrintSetupOnly) {
    m_pParentWnd = pParentWnd;
    // F1 in the dialog asks for help on the framework's dialog of its kind.
    m_nIDHelp = bPrintSetupOnly ? AFX_IDD_PRINTSETUP : AFX_IDD_PRINT;
    m_pd.lStructSize = sizeof(PRINTDLG);
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
    m_pd.nCopies = 1;
    m_pd.nFromPage = m_pd.nMinPage = 1;
    // 0xFFFF stands for no upper limit until the caller sets one; OnInitDialog shows nMaxPage when
    // nToPage still has this value.
    m_pd.nToPage = m_pd.nMaxPage = 0xFFFF;
}

// The dialog owns both blocks, so a caller that wants to keep one must take its handle out of m_pd
// before the dialog goes.
CPrintDialog::~CPrintDialog() {
    if (m_pd.hDevNames)
        GlobalFree(m_pd.hDevNames);
    if (m_pd.hDevMode)
        GlobalFree(m_pd.hDevMode);
}

// The old blocks are freed before the new ones are made, so device must not point into them. An
// orientation of 0 keeps the one MakeDevMode chose, while copies is written as given.
void CPrintDialog::SetBlocks(const char* device, short orientation, short copies) {
    if (m_pd.hDevNames)
        GlobalFree(m_pd.hDevNames);
    if (m_pd.hDevMode)
        GlobalFree(m_pd.hDevMode);
    m_pd.hDevNames = platform::PrinterSelection::MakeDevNames("winspool", device, "", FALSE);
    m_pd.hDevMode = platform::PrinterSelection::MakeDevMode(device);
    // If the block could not be made or locked, the settings are skipped.
    if (auto* dm = static_cast<LPDEVMODE>(GlobalLock(m_pd.hDevMode))) {
        if (orientation)
            dm->dmOrientation = orientation;
        dm->dmCopies = copies;
        GlobalUnlock(m_pd.hDevMode);
    }
}

// Fills the blocks without showing a dialog. With no printer found it returns FALSE and leaves the
// present blocks alone; a copy count of 0 is taken as 1.
BOOL CPrintDialog::GetDefaults() {
    auto p = platform::PrinterList::Find(nullptr);
    if (!p)
        return FALSE;
    SetBlocks(p->name.c_str(), 0, static_cast<short>(m_pd.nCopies ? m_pd.nCopies : 1));
    return m_pd.hDevNames != nullptr;
}

// Unpacks the names from the block on each call, so the result follows SetBlocks. OnInitDialog
// takes an empty name to mean that no printer has been chosen.
CString CPrintDialog::GetDeviceName() const {
    std::string driver, device, port;
    platform::PrinterSelection::ReadDevNames(m_pd.hDevNames, driver, device, port);
    return CString(device);
}

CString CPrintDialog::GetDriverName() const {
    std::string driver, device, port;
    platform::PrinterSelection::ReadDevNames(m_pd.hDevNames, driver, device, port);
    return CString(driver);
}

CString CPrintDialog::GetPortName() const {
    std::string driver, device, port;
    platform::PrinterSelection::ReadDevNames(m_pd.hDevNames, driver, device, port);
    return CString(port);
}

int CPrintDialog::GetCopies() const {
    return m_pd.nCopies;
}

// The block comes back locked: the caller has to call GlobalUnlock on m_pd.hDevMode when done, as
// OnInitDialog does. Null when there is no block.
LPDEVMODE CPrintDialog::GetDevMode() const {
    return m_pd.hDevMode ? static_cast<LPDEVMODE>(GlobalLock(m_pd.hDevMode)) : nullptr;
}

INT_PTR CPrintDialog::DoModal() {
    platform::DialogTemplate t =
        FrameworkDialogTemplate::Make(m_bPrintSetupOnly ? "Print Setup" : "Print");
    t.cx = 240;
    t.cy = 110;
    // The order of the items is the tab order, and a label must stand right before its control so
    // that its mnemonic leads there. WS_GROUP on the first radio button opens the group and the
    // next WS_GROUP item ends it; in the setup form that is the OK button.
    t.items = {
        PrintItem("Static", "&Name:", -1, SS_LEFT, 7, 9, 30, 8),
        PrintItem("ComboBox", "", IDC_PRINT_PRINTER, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 40,
                  7, 140, 80),
    };
    if (m_bPrintSetupOnly) {
        t.items.push_back(PrintItem("Button", "Orientation", -1, BS_GROUPBOX, 7, 28, 110, 40));
        t.items.push_back(PrintItem("Button", "Po&rtrait", IDC_PRINT_PORTRAIT,
                                    BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 40, 90, 10));
        t.items.push_back(PrintItem("Button", "&Landscape", IDC_PRINT_LANDSCAPE, BS_AUTORADIOBUTTON,
                                    14, 53, 90, 10));
    } else {
        t.items.push_back(PrintItem("Button", "Print range", -1, BS_GROUPBOX, 7, 28, 130, 56));
        t.items.push_back(PrintItem("Button", "&All", IDC_PRINT_ALL,
                                    BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 40, 60, 10));
        t.items.push_back(
            PrintItem("Button", "Pa&ges", IDC_PRINT_PAGES, BS_AUTORADIOBUTTON, 14, 54, 34, 10));
        t.items.push_back(PrintItem("Static", "&from:", -1, SS_LEFT, 14, 68, 20, 8));
        t.items.push_back(PrintItem("Edit", "", IDC_PRINT_FROM,
                                    WS_BORDER | WS_TABSTOP | WS_GROUP | ES_NUMBER, 36, 66, 30, 12));
        t.items.push_back(PrintItem("Static", "&to:", -1, SS_LEFT, 72, 68, 14, 8));
        t.items.push_back(PrintItem("Edit", "", IDC_PRINT_TO, WS_BORDER | WS_TABSTOP | ES_NUMBER,
                                    88, 66, 30, 12));
        t.items.push_back(PrintItem("Static", "&Copies:", -1, SS_LEFT, 145, 32, 30, 8));
        t.items.push_back(PrintItem("Edit", "", IDC_PRINT_COPIES,
                                    WS_BORDER | WS_TABSTOP | WS_GROUP | ES_NUMBER, 180, 30, 30,
                                    12));
        t.items.push_back(PrintItem("Button", "C&ollate", IDC_PRINT_COLLATE,
                                    BS_AUTOCHECKBOX | WS_TABSTOP, 145, 48, 60, 10));
    }
    t.items.push_back(
        PrintItem("Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 183, 70, 50, 14));
    t.items.push_back(
        PrintItem("Button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 183, 88, 50, 14));
    SetTemplate(t);
    return CDialog::DoModal();
}

BOOL CPrintDialog::OnInitDialog() {
    HWND list = ::GetDlgItem(m_hWnd, IDC_PRINT_PRINTER);
    std::string current = GetDeviceName().str();
    if (current.empty())
        if (auto p = platform::PrinterList::Find(nullptr))
            current = p->name;
    for (const platform::PrinterSettings& p : platform::PrinterList::Printers())
        ::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p.name.c_str()));
    // Starting at -1 searches the whole list. A printer that is no longer in it gives a negative
    // result, and the first entry is selected instead.
    LRESULT i = ::SendMessage(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(current.c_str()));
    ::SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(i < 0 ? 0 : i), 0);
    if (m_bPrintSetupOnly) {
        LPDEVMODE dm = GetDevMode();
        // Without a DEVMODE the dialog starts with portrait.
        bool landscape = dm && dm->dmOrientation == DMORIENT_LANDSCAPE;
        if (m_pd.hDevMode)
            GlobalUnlock(m_pd.hDevMode);
        CheckRadioButton(IDC_PRINT_PORTRAIT, IDC_PRINT_LANDSCAPE,
                         landscape ? IDC_PRINT_LANDSCAPE : IDC_PRINT_PORTRAIT);
    } else {
        CheckRadioButton(IDC_PRINT_ALL, IDC_PRINT_PAGES,
                         (m_pd.Flags & PD_PAGENUMS) ? IDC_PRINT_PAGES : IDC_PRINT_ALL);
        SetDlgItemInt(IDC_PRINT_COPIES, m_pd.nCopies ? m_pd.nCopies : 1, FALSE);
        SetDlgItemInt(IDC_PRINT_FROM, m_pd.nFromPage, FALSE);
        // If the caller sets nMaxPage to 12 and leaves nToPage alone, the field shows 12 rather
        // than 65535.
        SetDlgItemInt(IDC_PRINT_TO, m_pd.nToPage == 0xFFFF ? m_pd.nMaxPage : m_pd.nToPage, FALSE);
        CheckDlgButton(IDC_PRINT_COLLATE, (m_pd.Flags & PD_COLLATE) ? 1 : 0);
        // The caller's flag rules out a page range, so the choice and both its fields are greyed.
        if (m_pd.Flags & PD_NOPAGENUMS)
            for (int id : {IDC_PRINT_PAGES, IDC_PRINT_FROM, IDC_PRINT_TO})
                ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
    }
    return TRUE;
}

// On bad input it shows a message and returns without EndDialog, so the dialog stays open for a
// correction.
void CPrintDialog::OnOK() {
    char device[256] = "";
    GetDlgItemText(IDC_PRINT_PRINTER, device, sizeof device);
    short orientation = 0;
    short copies = 1;
    if (m_bPrintSetupOnly) {
        orientation =
            IsDlgButtonChecked(IDC_PRINT_LANDSCAPE) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    } else {
        BOOL ok = FALSE;
        UINT n = GetDlgItemInt(IDC_PRINT_COPIES, &ok, FALSE);
        // ok is FALSE for an empty field or one that does not hold a number.
        if (!ok || n < 1 || n > 9999) {
            ::MessageBox(m_hWnd, "Enter a number of copies from 1 to 9999.", "Print",
                         MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        copies = static_cast<short>(n);
        m_pd.nCopies = static_cast<WORD>(n);
        // Both flags are cleared first, so that an unticked box or the choice of all pages removes
        // what an earlier run had set. With all pages chosen, nFromPage and nToPage keep their old
        // values, and only PD_PAGENUMS tells whether they count.
        m_pd.Flags &= ~static_cast<DWORD>(PD_PAGENUMS | PD_COLLATE);
        if (IsDlgButtonChecked(IDC_PRINT_COLLATE))
            m_pd.Flags |= PD_COLLATE;
        if (IsDlgButtonChecked(IDC_PRINT_PAGES)) {
            UINT from = GetDlgItemInt(IDC_PRINT_FROM, nullptr, FALSE);
            UINT to = GetDlgItemInt(IDC_PRINT_TO, nullptr, FALSE);
            // An empty field reads as 0: as the first page it fails against a minimum of 1, as the
            // last it is below the first. With pages 1 to 12, 5 to 14 and 5 to 3 are both refused.
            // The values that pass fit in a WORD, as nMaxPage is one.
            if (from < m_pd.nMinPage || to > m_pd.nMaxPage || from > to) {
                ::MessageBox(m_hWnd, "This value is not within the page range.", "Print",
                             MB_OK | MB_ICONEXCLAMATION);
                return;
            }
            m_pd.Flags |= PD_PAGENUMS;
            m_pd.nFromPage = static_cast<WORD>(from);
            m_pd.nToPage = static_cast<WORD>(to);
        }
    }
    // Done before EndDialog, so the new blocks are in place when DoModal returns. In the setup
    // form the DEVMODE gets one copy and m_pd.nCopies is left alone.
    SetBlocks(device, orientation, copies);
    EndDialog(IDOK);
}

// The standard controls in one dialog, on a real display when there is one.
// Without a display (or with --headless) it fills the dialog in as a user
// would, saves a picture of the screen, and prints what the dialog read
// back through data exchange, so the controls and the dialog manager can be
// seen at work anywhere.
//
//   platform_demo_dialog [--headless] [--screenshot FILE]
#include <cstdio>
#include <string>

#include "platform/demo/DemoSession.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CDialog.h"
#include "platform/stdcontrols/DialogTemplate.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/Desktop.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/ListBoxDefs.h"
#include "platform/window/WinMessages.h"

using platform::Desktop;
using platform::DialogDriver;

namespace {

// These values have to match the bare numbers in the template below, where the names can't be
// used. They count up from 101, so IDC_DATES is 111. The three entity buttons must stay in a row,
// as the exchange treats them as one group.
enum {
    IDC_NAME = 101,
    IDC_NOTES,
    IDC_EMPLOYEES,
    IDC_CORPORATION,
    IDC_PARTNERSHIP,
    IDC_SOLE,
    IDC_HOME_OFFICE,
    IDC_STATE,
    IDC_METHOD,
    IDC_MONTHS,
    IDC_DATES,
};

// The order of the controls matters. WS_GROUP on button 104 opens the radio group and on check box
// 107 closes it, so exactly three buttons share one choice. Each label comes just before its
// control because a static can't take the focus, and its mnemonic moves on to the next control.
const char* const kTemplate = R"(
DIALOG 0, 0, 292, 186
STYLE DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Quorvane Controls"
FONT 8, "MS Sans Serif"
BEGIN
    LTEXT "Business &name:", -1, 7, 9, 58, 8
    EDITTEXT 101, 68, 7, 110, 12, ES_AUTOHSCROLL
    LTEXT "&Employees:", -1, 7, 27, 58, 8
    EDITTEXT 103, 68, 25, 30, 12, ES_NUMBER
    LTEXT "N&otes:", -1, 7, 45, 58, 8
    EDITTEXT 102, 68, 43, 110, 36, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL
    GROUPBOX "Entity", -1, 186, 4, 99, 58
    AUTORADIOBUTTON "&Corporation", 104, 193, 16, 80, 10, WS_GROUP | WS_TABSTOP
    AUTORADIOBUTTON "&Partnership", 105, 193, 30, 80, 10
    AUTORADIOBUTTON "&Sole proprietor", 106, 193, 44, 80, 10
    AUTOCHECKBOX "&Home office", 107, 186, 68, 90, 10, WS_GROUP | WS_TABSTOP
    LTEXT "S&tate:", -1, 7, 89, 58, 8
    COMBOBOX 108, 68, 87, 110, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP
    LTEXT "&Method:", -1, 7, 107, 58, 8
    COMBOBOX 109, 68, 105, 110, 60, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP
    LTEXT "Fiscal &year ends:", -1, 186, 86, 99, 8
    LISTBOX 110, 186, 97, 99, 44, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP
    SCROLLBAR 111, 7, 126, 171, 10
    DEFPUSHBUTTON "OK", IDOK, 178, 165, 50, 14
    PUSHBUTTON "Cancel", IDCANCEL, 235, 165, 50, 14
END
)";

// Holds the values shown in the controls. The members are both the starting contents and, after
// OK, the result that main prints.
class CDemoDialog : public CDialog {
public:
    CString name = "Acme Tools";
    CString notes;
    int employees = 3;
    // Index of the chosen button within its group, from 0 for Corporation; -1 means none is
    // chosen.
    int entity = 0;
    BOOL homeOffice = FALSE;
    CString state = "Ohio";
    CString method = "Cash";
    // Index into the month list from 0, so 11 is December.
    int month = 11;

protected:
    // The lists have to be filled before the base call at the end, since that call loads the
    // members into the controls, and "Ohio" or month 11 can only be selected once the items exist.
    BOOL OnInitDialog() override {
        for (const char* s : {"California", "New York", "Ohio", "Texas"})
            SendDlgItemMessage(IDC_STATE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        for (const char* s : {"Cash", "Accrual", "Other"})
            SendDlgItemMessage(IDC_METHOD, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        // The list box has no sort style, so the items keep calendar order and the index can serve
        // as the month.
        for (const char* s : {"January", "February", "March", "April", "May", "June", "July",
                              "August", "September", "October", "November", "December"})
            SendDlgItemMessage(IDC_MONTHS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        ::SetScrollRange(::GetDlgItem(m_hWnd, IDC_DATES), SB_CTL, 0, 100, FALSE);
        ::SetScrollPos(::GetDlgItem(m_hWnd, IDC_DATES), SB_CTL, 40, TRUE);
        return CDialog::OnInitDialog();
    }
    // Runs in both directions: members to controls when the dialog opens, controls to members on
    // OK. Each DDV check has to follow the DDX call for its own control, so that a failed check
    // puts the user back in that field.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_NAME, name);
        DDV_MaxChars(pDX, name, 40);
        DDX_Text(pDX, IDC_EMPLOYEES, employees);
        DDV_MinMaxInt(pDX, employees, 0, 9999);
        DDX_Text(pDX, IDC_NOTES, notes);
        DDX_Radio(pDX, IDC_CORPORATION, entity);
        DDX_Check(pDX, IDC_HOME_OFFICE, homeOffice);
        DDX_CBString(pDX, IDC_STATE, state);
        DDX_CBString(pDX, IDC_METHOD, method);
        DDX_LBIndex(pDX, IDC_MONTHS, month);
    }
};

// A user filling the dialog in, step by step as its loop waits.
void ScriptTheUser(const std::string& screenshot) {
    // The steps only run later, inside DoModal, one at a time in this order. Each finds its
    // control by id in the open dialog.
    DialogDriver::Script({
        [] { DialogDriver::Type(IDC_NAME, "Corner Bakery"); },
        [] { DialogDriver::Type(IDC_EMPLOYEES, "12"); },
        [] { DialogDriver::Type(IDC_NOTES, "Opens in spring; lease signed."); },
        [] { DialogDriver::Click(IDC_PARTNERSHIP); },
        [] { DialogDriver::Click(IDC_HOME_OFFICE); },
        [] { DialogDriver::Choose(IDC_STATE, "New York"); },
        [] { DialogDriver::Choose(IDC_METHOD, "Accrual"); },
        [] { DialogDriver::Choose(IDC_MONTHS, "June"); },
        [screenshot] {
            // Saved before the click on OK, which closes the dialog and would leave nothing of it
            // to picture. A failed save is reported, but the script goes on so that the dialog
            // still ends.
            if (!Desktop::SaveScreenshot(screenshot))
                std::fprintf(stderr, "Could not save the screen to %s.\n", screenshot.c_str());
        },
        [] { DialogDriver::Click(IDOK); },
    });
}

} // namespace

// Parses the options, opens the session, runs the dialog and prints what it holds afterwards. Bad
// options exit with 2.
int main(int argc, char** argv) {
    CDemoSession session;
    // The default name, set before parsing so that --screenshot can replace it.
    session.screenshot = "demo_dialog.png";
    if (!session.ParseArguments(argc, argv))
        return 2;
    session.Open("Quorvane Controls");
    // The script has to be in place before DoModal, which doesn't return until the dialog is
    // closed; headless, nobody else would close it.
    if (!session.Interactive())
        ScriptTheUser(session.screenshot);

    CDemoDialog dlg;
    dlg.SetTemplate(platform::DialogTemplate::FromScript(kTemplate, "demo dialog"));
    INT_PTR result = dlg.DoModal();
    // In the order of the radio buttons, as entity is the index.
    const char* entities[] = {"corporation", "partnership", "sole proprietor"};
    // The range check on entity covers -1, when no button is chosen. The month is printed from 1,
    // so June, index 5, shows as 6.
    std::printf("%s: \"%s\", %d employees, %s%s, %s, %s, year ends in month %d; notes \"%s\".\n",
                result == IDOK ? "OK" : "Cancelled", static_cast<LPCTSTR>(dlg.name), dlg.employees,
                dlg.entity >= 0 && dlg.entity < 3 ? entities[dlg.entity] : "no entity",
                dlg.homeOffice ? " with a home office" : "", static_cast<LPCTSTR>(dlg.state),
                static_cast<LPCTSTR>(dlg.method), dlg.month + 1, static_cast<LPCTSTR>(dlg.notes));
    // Cancelling is a normal way to end and also exits with 0; 1 is left for a dialog that could
    // not be run.
    return result == IDOK || result == IDCANCEL ? 0 : 1;
}

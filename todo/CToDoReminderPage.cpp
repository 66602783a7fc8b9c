/*
 * Edits the reminder switch, the number of units and the unit type in the sheet's working copy.
 * ShowValues fills the controls from the copy, and OnControl writes each change straight back, so
 * nothing needs collecting when the page is left.
 */
#include "todo/CToDoReminderPage.h"

#include <cstdio>

#include "controls/CBMPImage.h"
#include "controls/CBMPLibrary.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/ListBoxDefs.h"
#include "todo/CToDoOptions.h"

BOOL CToDoReminderPage::OnInitDialog() {
    // Attached before the base call, whose ShowValues sets the check mark on this button.
    Picture(IDC_REMIND, 5, FALSE, "CHECK", TRUE);
    return CToDoOptionsPage::OnInitDialog();
}

void CToDoReminderPage::ShowValues() {
    const CToDoOptions::Values& v = m_pOptions->Working();
    Check(IDC_REMIND, v.useReminders);
    CWnd* units = GetDlgItem(IDC_UNITS);
    if (units) {
        units->SendMessage(CB_RESETCONTENT, 0, 0);
        // Starting at 0 makes each row's index equal its number, so 10 units select row 10 and
        // OnControl can store the index unchanged.
        for (int i = 0; i <= 31; ++i) {
            char text[16];
            std::snprintf(text, sizeof text, "%d", i);
            units->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        }
        // Units above 31 (possible in the INI file) show no choice.
        units->SendMessage(CB_SETCURSEL, v.units <= 31 ? v.units : static_cast<WPARAM>(-1), 0);
    }
    Fill(IDC_TYPE, {"Day(s)", "Week(s)"}, v.type <= 1 ? v.type : -1);
}

BOOL CToDoReminderPage::OnControl(UINT id, UINT code) {
    CToDoOptions::Values& v = m_pOptions->Working();
    if (code == BN_CLICKED && id == IDC_REMIND) {
        v.useReminders = !v.useReminders;
        return TRUE;
    }
    if (code != CBN_SELCHANGE || (id != IDC_UNITS && id != IDC_TYPE))
        return FALSE;
    const int sel = Selection(id);
    // With no row chosen the stored value stays, so a count above 31 is not overwritten.
    if (sel < 0)
        return TRUE;
    if (id == IDC_UNITS)
        v.units = static_cast<BYTE>(sel);
    else
        v.type = static_cast<BYTE>(sel);
    return TRUE;
}

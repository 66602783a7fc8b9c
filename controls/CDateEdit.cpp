/*
 * Reads a field's text as a date and rewrites it in the format of the calendar control around it.
 * The Julian day is the common form: text is parsed to it and the shown text is built from it,
 * with 0 for no date. SetDate ends in SetText, and losing the focus runs ValidateText before
 * either of them rewrites the field.
 */
#include "controls/CDateEdit.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "controls/CCalendarControl.h"
#include "controls/util/CDate.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/window/MessageBoxDefs.h"
#include "platform/window/VirtualKeys.h"

IMPLEMENT_DYNAMIC(CDateEdit, CDropControlEdit)

BEGIN_MESSAGE_MAP(CDateEdit, CDropControlEdit)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

CCalendarControl* CalendarOwner(const CWnd* edit) {
    return dynamic_cast<CCalendarControl*>(edit->GetParent());
}

DWORD ParseJulian(LPCTSTR text) {
    CDate date(0);
    return date.Parse(text, 0);
}

} // namespace

int CDateEdit::GetDateFormat() const {
    const CCalendarControl* owner = CalendarOwner(this);
    return owner ? owner->GetDateFormat() : CCalendarControl::kFormatLong;
}

DWORD CDateEdit::MonthYearJulian(const CString& text) {
    const std::string s(text.GetString());
    if (s.empty())
        return 0;
    // The month is taken from the first two characters and the year from the last two, so "1299"
    // and "12/99" both give 12 and 99, whatever stands between.
    const int month = std::atoi(s.substr(0, 2).c_str());
    const int year = std::atoi(s.substr(s.size() >= 2 ? s.size() - 2 : 0).c_str());
    if (month < 1 || month > 12 || year < 0 || year > 99)
        return 0;
    return CDate::ToJulian(static_cast<WORD>(month), 1, static_cast<WORD>(year));
}

BOOL CDateEdit::IsValidText(LPCTSTR text) {
    return ParseJulian(text) != 0;
}

void CDateEdit::SetText(LPCTSTR text) {
    if (!m_hWnd)
        return;
    if (!text || !*text) {
        SetWindowText("");
        return;
    }
    const DWORD julian = ParseJulian(text);
    if (!julian) {
        SetWindowText("");
        return;
    }
    const CDate date(julian);
    char buffer[80] = {};
    // The long form is written first and stays in the buffer when the format is none of the cases
    // below.
    CDate::Format(date, buffer, sizeof buffer, CDate::STYLE_LONG);
    WORD month = 0, day = 0, year = 0;
    date.FromJulian(month, day, year);
    switch (GetDateFormat()) {
    case CCalendarControl::kFormatShort:
        std::snprintf(buffer, sizeof buffer, "%02d/%02d/%02d", month, day, year % 100);
        break;
    case CCalendarControl::kFormatMonthYear:
        std::snprintf(buffer, sizeof buffer, "%02d/%02d", month, year % 100);
        break;
    case CCalendarControl::kFormatFullYear:
        std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", month, day, year);
        break;
    default:
        break;
    }
    SetWindowText(buffer);
}

void CDateEdit::SetDate(DWORD julian) {
    if (!julian) {
        SetText("");
        return;
    }
    char buffer[80] = {};
    // The date travels as its long text: SetText parses it back and then applies the control's own
    // format.
    CDate::Format(CDate(julian), buffer, sizeof buffer, CDate::STYLE_LONG);
    SetText(buffer);
}

BOOL CDateEdit::ValidateText(DWORD& julian) {
    if (GetDateFormat() != CCalendarControl::kFormatMonthYear)
        return CDate::FromWindow(this, julian, 0);
    CString text;
    GetWindowText(text);
    if (text.IsEmpty()) {
        julian = 0;
        return TRUE;
    }
    const DWORD parsed = MonthYearJulian(text);
    if (!parsed)
        return FALSE;
    julian = parsed;
    return TRUE;
}

void CDateEdit::OnKillFocus(CWnd* pNewWnd) {
    if (CDropControl* owner = DropOwner())
        owner->ShowDropButton(FALSE);
    CEdit::OnKillFocus(pNewWnd);
    // The base handler may have ended the window, and everything below needs it.
    if (!m_hWnd)
        return;
    DWORD julian = 0;
    if (!ValidateText(julian)) {
        CString text;
        GetWindowText(text);
        // Emptied first, so that the focus coming back and going again
        // does not repeat the message.
        SetWindowText("");
        // A field that is already empty gets neither the message nor the focus back, which ends
        // the round.
        if (!text.IsEmpty()) {
            AfxMessageBox("Invalid date!", MB_ICONHAND | MB_SYSTEMMODAL | MB_TASKMODAL);
            SetFocus();
        }
    } else if (julian) {
        SetDate(julian);
    } else {
        SetText("");
    }
    SetSel(0, 0);
}

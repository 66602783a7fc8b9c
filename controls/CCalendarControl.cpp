/*
 * Converts between the calendar's day count and the Julian day the date edit works in, with day,
 * month and year as the step between them.
 */
#include "controls/CCalendarControl.h"

#include "controls/CalendarMonth.h"
#include "controls/util/CDate.h"

IMPLEMENT_DYNAMIC(CCalendarControl, CDropControl)

CCalendarControl::~CCalendarControl() {
    if (m_popdown.m_hWnd)
        m_popdown.DestroyWindow();
}

BOOL CCalendarControl::CreatePopdown() {
    return m_popdown.Create(GetParent(), &m_edit, &m_button);
}

BOOL CCalendarControl::MayHideButton() {
    // A pop-down without a window counts as closed here, whereas the base class then keeps the
    // button.
    const BOOL closed = !m_popdown.m_hWnd || !m_popdown.IsWindowVisible();
    const HWND focus = ::GetFocus();
    return closed && focus != m_edit.m_hWnd && (!focus || focus != m_button.m_hWnd);
}

void CCalendarControl::OnSetFocus(CWnd* pOldWnd) {
    CDropControl::OnSetFocus(pOldWnd);
    if (m_edit.m_hWnd)
        m_edit.SetSel(0, -1);
}

void CCalendarControl::SetText(LPCTSTR text) {
    m_edit.SetText(text);
}

void CCalendarControl::SetDate(DWORD dayCount) {
    // The date goes in by its numbers: a text would be read back in the
    // user's date order, which may put the day first.
    const CalendarMonth::Date d = CalendarMonth::FromDayCount(dayCount);
    // A day count that gives no valid date is passed on as 0, which empties the field.
    m_edit.SetDate(CalendarMonth::IsValid(d) ? CDate::ToJulian(d.month, d.day, d.year) : 0);
    CString now;
    m_edit.GetWindowText(now);
    if (!now.IsEmpty())
        m_edit.SetModify(TRUE);
}

DWORD CCalendarControl::GetDate() const {
    CString text;
    GetEditText(text);
    DWORD julian = 0;
    // An mm/yy text has no day: "12/99" stands for the 1st of December.
    if (m_nDateFormat == kFormatMonthYear) {
        julian = CDateEdit::MonthYearJulian(text);
    } else {
        CDate date(0);
        julian = date.Parse(text, 0);
    }
    if (!julian)
        return 0;
    WORD month = 0, day = 0, year = 0;
    CDate(julian).FromJulian(month, day, year);
    return CalendarMonth::DayCount(day, month, year);
}

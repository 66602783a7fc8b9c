#include "controls/CCalendarControl.h"

#include <cstdio>
#include <cstdlib>
#include <string>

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
    const CalendarMonth::Date d = CalendarMonth::FromDayCount(dayCount);
    char text[32] = {};
    if (CalendarMonth::IsValid(d))
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.month, d.day, d.year);
    CDate date(0);
    char shown[80] = {};
    if (date.Parse(text, 0))
        CDate::Format(date, shown, sizeof shown, CDate::STYLE_LONG);
    m_edit.SetText(shown);
    CString now;
    m_edit.GetWindowText(now);
    if (!now.IsEmpty())
        m_edit.SetModify(TRUE);
}

DWORD CCalendarControl::GetDate() const {
    CString text;
    GetEditText(text);
    std::string s(text.GetString());
    if (m_nDateFormat == kFormatMonthYear) {
        if (s.empty())
            return 0;
        char built[32] = {};
        std::snprintf(built, sizeof built, "%02d/%02d/%02d", std::atoi(s.substr(0, 2).c_str()), 1,
                      std::atoi(s.substr(s.size() >= 2 ? s.size() - 2 : 0).c_str()));
        s = built;
    }
    CDate date(0);
    if (!date.Parse(s.c_str(), 0))
        return 0;
    WORD month = 0, day = 0, year = 0;
    date.FromJulian(month, day, year);
    return CalendarMonth::DayCount(day, month, year);
}

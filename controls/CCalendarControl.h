// The date entry control: a date edit, a drop button and the month
// calendar that drops below it.
#pragma once

#include "controls/C3DPopdownCalndr.h"
#include "controls/CDateEdit.h"
#include "controls/CDropControl.h"

class CCalendarControl : public CDropControl {
    DECLARE_DYNAMIC(CCalendarControl)
public:
    // How the edit shows a date.
    enum {
        kFormatLong = 1,      // the long date of the user's settings
        kFormatShort = 2,     // mm/dd/yy
        kFormatMonthYear = 4, // mm/yy
        kFormatFullYear = 8   // mm/dd/yyyy
    };

    CCalendarControl() = default;
    ~CCalendarControl() override;

    int GetDateFormat() const { return m_nDateFormat; }
    void SetDateFormat(int format) { m_nDateFormat = format; }
    // The date as the calendar's own day count (0: none).
    void SetDate(DWORD dayCount);
    DWORD GetDate() const;
    void SetText(LPCTSTR text);

    CDateEdit& GetEdit() { return m_edit; }
    C3DPopdownCalndr& GetCalendar() { return m_popdown; }
    CEdit& DropEdit() override { return m_edit; }
    C3DPopdownChild& Popdown() override { return m_popdown; }

protected:
    LPCTSTR ButtonTip() const override { return "Click here to view or hide calendar!"; }
    BOOL CreatePopdown() override;
    BOOL MayHideButton() override;
    void OnSetFocus(CWnd* pOldWnd) override;

    CDateEdit m_edit;
    C3DPopdownCalndr m_popdown;
    int m_nDateFormat = kFormatLong;
};

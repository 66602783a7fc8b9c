// The calendar control's edit: it takes any character and, when it loses
// the focus, checks that its text is a date and shows it in the control's
// date format.
#pragma once

#include "controls/CDropControlEdit.h"

class CDateEdit : public CDropControlEdit {
    DECLARE_DYNAMIC(CDateEdit)
public:
    CDateEdit() = default;

    // A text that is no date empties the field; a date is shown in the
    // control's format.
    void SetText(LPCTSTR text);
    // 0 empties the field.
    void SetDate(DWORD julian);
    static BOOL IsValidText(LPCTSTR text);
    // A month and two-digit year text ("1299", "12/99"): the Julian day of
    // the 1st of that month, 0 when it is none.  Read from the numbers, so
    // the user's date order does not turn it round.
    static DWORD MonthYearJulian(const CString& text);
    // Reads the field: TRUE with its Julian day (0 for an empty field), FALSE
    // when it holds no date.
    BOOL ValidateText(DWORD& julian);

protected:
    int GetDateFormat() const;
    void OnKillFocus(CWnd* pNewWnd) override;
    DECLARE_MESSAGE_MAP()
};

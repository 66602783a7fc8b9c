// A calendar date held as one Julian day number (0 = no date).  Its texts
// follow the user's date settings (CDateSettings).
#pragma once

#include "platform/core/CArchive.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CDataExchange;
class CWnd;

BOOL IsLeapYear(int year);

class CDate : public CObject {
    DECLARE_SERIAL(CDate)
public:
    // Today, by the local clock.
    CDate();
    CDate(DWORD julian) : m_dwJulian(julian) {}
    CDate(const CDate& other) = default;
    CDate& operator=(const CDate& other) = default;
    ~CDate() override = default;

    // Text styles of Format.
    enum {
        STYLE_LONG = 0,
        STYLE_LONG_NO_YEAR = 1,
        STYLE_SHORT = 2,
        STYLE_SHORT_YY = 3,
        STYLE_SHORT_YYYY = 4,
        STYLE_SHORT_NO_YEAR = 5,
        STYLE_MONTH = 6,
        STYLE_YEAR = 7,
        STYLE_WEEKDAY = 8
    };

    DWORD GetJulian() const { return m_dwJulian; }
    BOOL IsValid() const { return m_dwJulian > 0; }

    // 0 when the date is not valid; a two-digit year is taken within 50
    // years of the current one.
    static DWORD ToJulian(WORD month, WORD day, WORD year);
    static BOOL IsValidDate(WORD month, WORD day, WORD year);
    static int DaysInYear(int year);

    // No date gives 0/0/0.
    void FromJulian(WORD& month, WORD& day, WORD& year) const;
    WORD GetMonth() const;
    WORD GetDay() const;
    WORD GetYear() const;
    // 1 = Monday .. 7 = Sunday.
    int GetDayOfWeek() const;
    int GetDayOfYear() const;

    // NULL outside 1..12 / 1..7.
    static LPCTSTR MonthName(int month);
    static LPCTSTR DayName(int weekday);
    LPCTSTR GetMonthName() const { return MonthName(GetMonth()); }
    LPCTSTR GetDayName() const { return DayName(GetDayOfWeek()); }
    // 0 when no name starts with the text (at least two letters).
    static int MonthFromName(LPCTSTR text);
    static int DayFromName(LPCTSTR text);

    // Sets the date from text; fields missing from the text come from the
    // reference day (0 = today).  Returns the new day number, 0 when the
    // text is not a date.
    DWORD Parse(LPCTSTR text, DWORD reference);
    // As Parse, after reading a trailing year of zeros as 2000.
    static BOOL FromText(LPCTSTR text, DWORD& julian, DWORD reference);
    // FromText on the first 30 characters of the window's text.
    static BOOL FromWindow(CWnd* window, DWORD& julian, DWORD reference);

    // Writes the date's text in a style; returns its length.
    static int Format(const CDate& date, LPTSTR buffer, int size, int style);

    // The day number as one DWORD.
    void Serialize(CArchive& ar) override;

protected:
    DWORD m_dwJulian = 0;
};

// Dialog data exchange for an edit control holding a date: the long date
// is shown; on saving, text that is no date is refused with "Invalid Date
// Format" and the exchange fails, leaving the date as it was.
void DDX_Date(CDataExchange* pDX, int nIDC, CDate& date);

// A date value in an archive is its day number alone.
CArchive& operator<<(CArchive& ar, const CDate& date);
CArchive& operator>>(CArchive& ar, CDate& date);

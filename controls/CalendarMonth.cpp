/*
 * Does calendar arithmetic on one selected date and on the grid of its month. DayCount turns a
 * date into a running number, from which Weekday and FromDayCount are derived. The moves change
 * m_date and then run Recalc, because the cell range and row count are stored and would otherwise
 * describe the old month. AddMonths carries every change of month over year ends and holds the
 * year within 1 to 65535, the range that fits the date's WORD.
 */
#include "controls/CalendarMonth.h"

namespace {

const int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

} // namespace

BOOL CalendarMonth::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int CalendarMonth::DaysInMonth(int month, int year) {
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return IsLeapYear(year) ? 29 : 28;
    default:
        return 0;
    }
}

// Adds 365 days a year, one leap day for each leap year before this one, the days of the earlier
// months and the day itself. The 1st of January of year 1 gives 365 + 1 + 1 = 367, and (367 + 5) %
// 7 = 1, a Monday.
DWORD CalendarMonth::DayCount(int day, int month, int year) {
    const long y = year;
    long n = 365 * y + (y - 1) / 4 - (y - 1) / 100 + (y - 1) / 400 + 1;
    if (month >= 1 && month <= 12)
        n += kDaysBefore[month - 1];
    // The table holds common years, so this year's own leap day is added from March on.
    if (IsLeapYear(year) && month > 2)
        ++n;
    return static_cast<DWORD>(n + day);
}

int CalendarMonth::Weekday(int day, int month, int year) {
    return static_cast<int>((DayCount(day, month, year) + 5) % 7);
}

// A count outside years 1 to 65535 gives the zero date, which IsValid rejects because its month is
// 0.
CalendarMonth::Date CalendarMonth::FromDayCount(DWORD count) {
    Date d;
    if (count < DayCount(1, 1, 1) || count > DayCount(31, 12, 65535))
        return d;
    // The year: start from an estimate and correct it.
    long year = static_cast<long>(count / 365.2425);
    if (year < 1)
        year = 1;
    // The estimate can miss near a year's end, so the year is stepped down, then up, until its 1st
    // of January is the last one not after the count.
    while (year > 1 && DayCount(1, 1, static_cast<int>(year)) > count)
        --year;
    while (year < 65535 && DayCount(1, 1, static_cast<int>(year + 1)) <= count)
        ++year;
    // Searches back from December for the last month whose 1st is not after the count; the
    // remainder is the day.
    int month = 12;
    while (month > 1 && DayCount(1, month, static_cast<int>(year)) > count)
        --month;
    d.year = static_cast<WORD>(year);
    d.month = static_cast<BYTE>(month);
    d.day = static_cast<BYTE>(count - DayCount(1, month, static_cast<int>(year)) + 1);
    return d;
}

BOOL CalendarMonth::IsValid(const Date& date) {
    return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= DaysInMonth(date.month, date.year);
}

void CalendarMonth::SetDate(const Date& date) {
    m_date = date;
    Recalc();
}

// Cells count from 0 at the first Sunday column, so the weekday of the 1st is also its cell. A
// 31-day month starting on a Friday ends in cell 5 + 31 - 1 = 35, past the 35 cells of five rows,
// and needs a sixth.
void CalendarMonth::Recalc() {
    m_nFirstCell = Weekday(1, m_date.month, m_date.year);
    m_nLastCell = m_nFirstCell + DaysInMonth(m_date.month, m_date.year) - 1;
    m_nRows = m_nLastCell < 35 ? 5 : 6;
}

// Works on months counted from year 0, so that division carries the year: January 2024 less one
// month is 24288 - 1 = 24287, which is year 2023, remainder 11, December.
void CalendarMonth::AddMonths(int& month, int& year, int months) {
    int index = year * 12 + (month - 1) + months;
    if (index < 12) // the calendar starts in year 1
        index = 12;
    if (index > 65535 * 12 + 11)
        index = 65535 * 12 + 11;
    year = index / 12;
    month = index % 12 + 1;
}

// Crosses one month edge at most, which is enough for steps of a day or a week; a longer delta
// could run past the neighbouring month.
void CalendarMonth::MoveCells(int delta) {
    const int target = GetSelectedCell() + delta;
    int month = m_date.month, year = m_date.year;
    if (target < m_nFirstCell) {
        AddMonths(month, year, -1);
        // With the 1st in cell 3, a week back from the 2nd aims at cell -3; after a 31-day month
        // that is 31 - (3 + 3 - 1) = 26.
        const int day = DaysInMonth(month, year) - (m_nFirstCell - target - 1);
        m_date = {static_cast<BYTE>(day), static_cast<BYTE>(month), static_cast<WORD>(year)};
    } else if (target > m_nLastCell) {
        AddMonths(month, year, 1);
        m_date = {static_cast<BYTE>(target - m_nLastCell), static_cast<BYTE>(month),
                  static_cast<WORD>(year)};
    } else {
        m_date.day = static_cast<BYTE>(target - m_nFirstCell + 1);
    }
    Recalc();
}

void CalendarMonth::NextDay() {
    MoveCells(1);
}

void CalendarMonth::PreviousDay() {
    MoveCells(-1);
}

void CalendarMonth::MonthsBack(int months) {
    int month = m_date.month, year = m_date.year;
    AddMonths(month, year, -months);
    m_date = {static_cast<BYTE>(DaysInMonth(month, year)), static_cast<BYTE>(month),
              static_cast<WORD>(year)};
    Recalc();
}

void CalendarMonth::MonthsForward(int months) {
    int month = m_date.month, year = m_date.year;
    AddMonths(month, year, months);
    m_date = {1, static_cast<BYTE>(month), static_cast<WORD>(year)};
    Recalc();
}

void CalendarMonth::PageBack() {
    MonthsBack(1);
    m_date.day = 1;
    Recalc();
}

void CalendarMonth::PageForward() {
    MonthsForward(1);
}

BOOL CalendarMonth::CharKey(char c, const Date& today) {
    const int last = DaysInMonth(m_date.month, m_date.year);
    switch (c) {
    case '+':
    case '=':
        NextDay();
        return TRUE;
    case '-':
    case '_':
        PreviousDay();
        return TRUE;
    case 't':
    case 'T':
        SetDate(today);
        return TRUE;
    case 'm':
    case 'M':
        // The first press goes to the 1st of this month; pressed again there, the key goes on to
        // the month before.
        if (m_date.day == 1)
            PageBack();
        m_date.day = 1;
        Recalc();
        return TRUE;
    case 'h':
    case 'H':
        if (m_date.day == last)
            MonthsForward(1);
        // The length is asked for again because MonthsForward may have changed the month since
        // `last` was taken.
        m_date.day = static_cast<BYTE>(DaysInMonth(m_date.month, m_date.year));
        Recalc();
        return TRUE;
    case 'y':
    case 'Y':
        // Steps back a year only from the 1st of January, and never below year 1.
        if (m_date.day == 1 && m_date.month == 1 && m_date.year > 1)
            --m_date.year;
        m_date.day = 1;
        m_date.month = 1;
        Recalc();
        return TRUE;
    case 'r':
    case 'R':
        if (m_date.day == 31 && m_date.month == 12 && m_date.year < 65535)
            ++m_date.year;
        m_date.day = 31;
        m_date.month = 12;
        Recalc();
        return TRUE;
    default:
        return FALSE;
    }
}

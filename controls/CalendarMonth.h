// The month page of the pop-down calendar apart from its window: the day
// count and weekday of a date, the grid of day cells of its month, and the
// moves of the calendar's keys and arrow buttons.
#pragma once

#include "platform/core/WinTypes.h"

class CalendarMonth {
public:
    struct Date {
        BYTE day = 0;
        BYTE month = 0;
        WORD year = 0;
    };

    static BOOL IsLeapYear(int year);
    // 0 for a month number outside 1..12.
    static int DaysInMonth(int month, int year);
    // Days counted so that (count + 5) mod 7 is the weekday, 0 = Sunday.
    static DWORD DayCount(int day, int month, int year);
    static int Weekday(int day, int month, int year);
    static Date FromDayCount(DWORD count);
    static BOOL IsValid(const Date& date);

    const Date& GetDate() const { return m_date; }
    // Sets the date and lays out its month.
    void SetDate(const Date& date);
    int GetRows() const { return m_nRows; }
    int GetFirstCell() const { return m_nFirstCell; }
    int GetLastCell() const { return m_nLastCell; }
    int GetSelectedCell() const { return m_nFirstCell + m_date.day - 1; }

    // The arrow keys: days (-1, +1) or weeks (-7, +7) across month edges.
    void MoveCells(int delta);
    // One day forward or back, across month and year ends.
    void NextDay();
    void PreviousDay();
    // Back a number of months to the last day of that month, or forward to
    // its 1st.
    void MonthsBack(int months);
    void MonthsForward(int months);
    // Page Up and Page Down: the 1st of the previous or next month.
    void PageBack();
    void PageForward();
    // The character keys + = - _ t m h y r; FALSE for any other.
    BOOL CharKey(char c, const Date& today);

private:
    void Recalc();
    static void AddMonths(int& month, int& year, int months);

    Date m_date;
    int m_nRows = 5;
    int m_nFirstCell = 0;
    int m_nLastCell = 0;
};

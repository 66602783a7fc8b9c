/*
 * Turns calendar dates into day counts and back, and reads and writes them as month/day/year text.
 * Typed text is split into numbers and checked before it is counted, so an impossible date ends as
 * DATE_SERIAL_INVALID instead of sliding into the next month. Years 0 to 99 are widened around the
 * clock's current year, and the styled output applies the same rule before it drops a century.
 */
#include "controls/util/DaySerial.h"

#include <cctype>

#include "platform/core/Clock.h"

namespace {

int CurrentYear() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return now.wYear;
}

// Largest number a date field can hold; longer digit runs are refused, not
// wrapped into some other date.
constexpr int kFieldLimit = 32767;

// Reads a run of digits; numbers beyond what a field holds become -1.
int ReadNumber(LPCTSTR& p) {
    int value = 0;
    bool tooBig = false;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        // The whole run is consumed even once it is too big; otherwise its remaining digits would
        // be read as the next field.
        if (!tooBig) {
            value = value * 10 + (*p - '0');
            if (value > kFieldLimit)
                tooBig = true;
        }
        ++p;
    }
    return tooBig ? -1 : value;
}

void SkipNonDigits(LPCTSTR& p) {
    while (*p && !std::isdigit(static_cast<unsigned char>(*p)))
        ++p;
}

} // namespace

int WidenTwoDigitYear(int year) {
    if (year < 0 || year > 99)
        return year;
    // With 2024 on the clock low is 1945: 50 becomes 1950, while 30 first gives 1930, falls below
    // low and becomes 2030.
    const int low = CurrentYear() - 79;
    int widened = low - low % 100 + year;
    if (widened < low)
        widened += 100;
    return widened;
}

BOOL ShowsAsTwoDigitYear(int year) {
    return year >= 0 && WidenTwoDigitYear(year % 100) == year;
}

BOOL IsValidDate(int day, int month, int year) {
    if (year < 0)
        return FALSE;
    // Widening comes before the range check, so 0 to 99 can pass while 100 to 1599 are refused.
    year = WidenTwoDigitYear(year);
    if (year < 1600 || year > 3999 || month < 1 || month > 12 || day < 1)
        return FALSE;
    int length = 31;
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        length = 30;
        break;
    case 2: {
        const bool leap = year % 4 == 0 && year % 4000 != 0 && (year % 100 != 0 || year % 400 == 0);
        length = leap ? 29 : 28;
        break;
    }
    default:
        break;
    }
    return day <= length;
}

int DateToSerial(int day, int month, int year) {
    if (!IsValidDate(day, month, year))
        return DATE_SERIAL_INVALID;
    year = WidenTwoDigitYear(year);
    if (year == 1600 && month == 1)
        return day - 1;
    if (year == 1600 && month == 2)
        return day + 30;
    // Years are counted from March, which puts the leap day last: January and February become
    // months 10 and 11 of the year before. 1 March 1600 gives 59 + 1 = 60, right after 29 February
    // (59).
    if (month < 3) {
        month += 9;
        year -= 1;
    } else {
        month -= 3;
    }
    const int y = year - 1600;
    return (y / 100 * 146097) / 4 + (y % 100 * 1461) / 4 + (153 * month + 2) / 5 + 59 + day;
}

void SerialToDate(int serial, short& day, short& month, short& year) {
    if (serial < 0 || serial > DATE_SERIAL_LAST) {
        day = month = year = 0;
        return;
    }
    if (serial < 60) {
        year = 1600;
        if (serial < 31) {
            month = 1;
            day = static_cast<short>(serial + 1);
        } else {
            month = 2;
            day = static_cast<short>(serial - 30);
        }
        return;
    }
    // Undoes the March-based count. Serial 60 gives t = 3, r = 3 and u = 2, so m = 0 and d = 1: 1
    // March 1600.
    const int t = 4 * serial - 237;
    int y = t / 146097;
    const int r = (t % 146097) / 4 * 4 + 3;
    y = 100 * y + r / 1461;
    const int u = ((r % 1461) + 4) / 4 * 5 - 3;
    int m = u / 153;
    const int d = (u % 153 + 5) / 5;
    if (m < 10) {
        m += 3;
    } else {
        m -= 9;
        y += 1;
    }
    day = static_cast<short>(d);
    month = static_cast<short>(m);
    year = static_cast<short>(y + 1600);
}

int ParseDate(LPCTSTR text) {
    if (!text)
        return DATE_SERIAL_INVALID;
    LPCTSTR p = text;
    SkipNonDigits(p);
    const int month = ReadNumber(p);
    SkipNonDigits(p);
    const int day = ReadNumber(p);
    SkipNonDigits(p);
    // Only a text that ends after the day takes the current year. A missing month or day reads as
    // 0, which IsValidDate refuses.
    const int year = *p ? ReadNumber(p) : CurrentYear();
    if (month < 0 || day < 0 || year < 0)
        return DATE_SERIAL_INVALID;
    return DateToSerial(day, month, year);
}

void FormatDate(int serial, CString& out) {
    out.Empty();
    if (serial <= 0 || serial > DATE_SERIAL_LAST)
        return;
    short day, month, year;
    SerialToDate(serial, day, month, year);
    out.Format("%d/%d/%d", month, day, year);
}

void FormatDateStyled(CString& out, int width, int serial) {
    out.Empty();
    // Today has to become a real serial first, since its marker is negative and would fail the
    // range check below.
    if (serial == DATE_SERIAL_TODAY) {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        serial = DateToSerial(now.wDay, now.wMonth, now.wYear);
    }
    switch (serial) {
    case DATE_SERIAL_VARIOUS:
        out = "VARIOUS";
        return;
    case DATE_SERIAL_INHERIT:
        out = "INHERIT";
        return;
    case DATE_SERIAL_EXPIRED:
        out = "EXPIRED";
        return;
    default:
        break;
    }
    if (serial <= 0 || serial > DATE_SERIAL_LAST)
        return;
    short day, month, year;
    SerialToDate(serial, day, month, year);
    // A year that would read back in another century keeps all four digits.
    const bool shortYear = ShowsAsTwoDigitYear(year);
    // Widths 8 and 9 still get ten characters when two digits would lose the century; below 8 the
    // day is dropped.
    if (width >= 10 || (width >= 8 && !shortYear))
        out.Format("%02d/%02d/%04d", month, day, year);
    else if (width >= 8)
        out.Format("%02d/%02d/%02d", month, day, year % 100);
    else if (shortYear)
        out.Format("%02d/%02d", month, year % 100);
    else
        out.Format("%02d/%04d", month, year);
}

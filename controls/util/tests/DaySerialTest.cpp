/*
 * Checks the conversion between calendar dates and serial day numbers, then the parsing and
 * printing built on it. The fixed table anchors the numbering and the full walk proves it free of
 * gaps; later tests use DateToSerial to form their expected values. Two-digit years and the serial
 * for today depend on the frozen day, which FreezeOn can move within a test.
 */
#include <gtest/gtest.h>

#include "controls/util/DaySerial.h"
#include "controls/util/tests/FrozenDay.h"

namespace day_serial_test {

// Day comes before month, as in DateToSerial; failure messages print the month first.
struct SerialCase {
    int day, month, year;
    int serial;
};

// Serial 0 is January 1, 1600, a leap year, so 1601 begins at 366. In 1900 February 28 and March 1
// are neighbours, and a full 400 years make 146097 days.
const SerialCase kSerials[] = {
    {1, 1, 1600, 0},       {31, 1, 1600, 30},      {1, 2, 1600, 31},       {29, 2, 1600, 59},
    {1, 3, 1600, 60},      {31, 12, 1600, 365},    {1, 1, 1601, 366},      {4, 7, 1776, 64468},
    {28, 2, 1900, 109631}, {1, 3, 1900, 109632},   {25, 12, 1997, 145360}, {1, 1, 2000, 146097},
    {29, 2, 2000, 146156}, {31, 12, 3999, 876581},
};

using DaySerial = FrozenDay;

TEST_F(DaySerial, ConvertsBothWays) {
    for (const auto& c : kSerials) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.day << "/" << c.year);
        EXPECT_EQ(DateToSerial(c.day, c.month, c.year), c.serial);
        short d = 0, m = 0, y = 0;
        SerialToDate(c.serial, d, m, y);
        EXPECT_EQ(d, c.day);
        EXPECT_EQ(m, c.month);
        EXPECT_EQ(y, c.year);
    }
}

TEST_F(DaySerial, EveryDayOfTheRangeRoundTrips) {
    // Goes up by one for each valid day, so a skipped or doubled serial fails at the first date
    // after it.
    int expected = 0;
    for (int year = 1600; year <= 3999; ++year)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= 31; ++day) {
                // Drops combinations such as April 31, which the plain loop to 31 also produces.
                if (!IsValidDate(day, month, year))
                    continue;
                ASSERT_EQ(DateToSerial(day, month, year), expected)
                    << month << "/" << day << "/" << year;
                short d, m, y;
                SerialToDate(expected, d, m, y);
                ASSERT_TRUE(d == day && m == month && y == year) << expected;
                ++expected;
            }
    // The counter ends one past the serial of December 31, 3999.
    EXPECT_EQ(expected - 1, DATE_SERIAL_LAST);
}

TEST_F(DaySerial, RefusesDaysOutsideTheCalendarAndTheRange) {
    const SerialCase bad[] = {
        {29, 2, 1900, -1}, {29, 2, 2100, -1}, {31, 12, 1599, -1}, {1, 1, 4000, -1},
        {31, 4, 2000, -1}, {0, 1, 2000, -1},  {1, 0, 2000, -1},   {1, 13, 2000, -1},
        {1, 1, -5, -1},    {32, 1, 2000, -1},
    };
    for (const auto& c : bad)
        EXPECT_EQ(DateToSerial(c.day, c.month, c.year), -1)
            << c.month << "/" << c.day << "/" << c.year;
    EXPECT_TRUE(IsValidDate(29, 2, 2000));
    EXPECT_TRUE(IsValidDate(29, 2, 1600));
    // The nines show that an out-of-range serial sets all three fields to 0.
    short d = 9, m = 9, y = 9;
    SerialToDate(-1, d, m, y);
    EXPECT_TRUE(d == 0 && m == 0 && y == 0);
    SerialToDate(DATE_SERIAL_LAST + 1, d, m, y);
    EXPECT_TRUE(d == 0 && m == 0 && y == 0);
}

TEST_F(DaySerial, TwoDigitYearsFallInTheWindowAroundToday) {
    // Today is in 2026: two digits stand for 1947 .. 2046.
    const struct {
        // This window reaches 79 years back and 20 ahead, unlike the 50 years either way of CDate:
        // 76 is 1976 here but 2076 there.
        int twoDigits, year;
    } cases[] = {{0, 2000}, {5, 2005}, {25, 2025}, {46, 2046}, {47, 1947}, {76, 1976}, {99, 1999}};
    for (const auto& c : cases) {
        EXPECT_EQ(WidenTwoDigitYear(c.twoDigits), c.year) << c.twoDigits;
        EXPECT_EQ(DateToSerial(15, 1, c.twoDigits), DateToSerial(15, 1, c.year)) << c.twoDigits;
    }
    EXPECT_EQ(WidenTwoDigitYear(100), 100);
    EXPECT_EQ(WidenTwoDigitYear(1850), 1850);

    FreezeOn(2090, 6, 1); // window 2011 .. 2110
    EXPECT_EQ(WidenTwoDigitYear(10), 2110);
    EXPECT_EQ(WidenTwoDigitYear(11), 2011);
    EXPECT_EQ(ParseDate("1/15/25"), DateToSerial(15, 1, 2025));
}

TEST_F(DaySerial, ParsesMonthDayAndOptionalYear) {
    // Separators may differ and have blanks around them, and a missing year is the current one, so
    // "12/25" is in 2026. Unlike CDate::Parse, the word today is refused.
    const struct {
        const char* text;
        int serial;
    } cases[] = {
        {"12/25/1997", DateToSerial(25, 12, 1997)},
        {"1/15/25", DateToSerial(15, 1, 2025)},
        {"1/1/00", DateToSerial(1, 1, 2000)},
        {"3.4.1776", DateToSerial(4, 3, 1776)},
        {" 7 - 4 - 2026 ", DateToSerial(4, 7, 2026)},
        {"12/25", DateToSerial(25, 12, 2026)},
        {"2/30/97", -1},
        {"13/1/97", -1},
        {"", -1},
        {"today", -1},
        // Numbers too big for a field are refused, never wrapped.
        {"65537/1/2000", -1},
        {"1/65561/2000", -1},
        {"1/1/67536", -1},
        {"1/1/99999999999", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDate(c.text), c.serial) << c.text;
    EXPECT_EQ(ParseDate(nullptr), -1);
}

TEST_F(DaySerial, FormatsPlainAndStyledTexts) {
    // The old content shows that an empty result really clears the string.
    CString out("junk");
    FormatDate(DateToSerial(25, 12, 1997), out);
    EXPECT_EQ(out, "12/25/1997");
    FormatDate(0, out);
    EXPECT_EQ(out, "");
    FormatDate(-3, out);
    EXPECT_EQ(out, "");

    const int christmas = DateToSerial(25, 12, 1997);
    // From width 10 the year has four digits, at 8 and 9 two, and at 5 and 7 the day is left out.
    // Serial -2 prints today, and -3 to -5 print fixed words. Serial 0 prints nothing although it
    // is a valid day.
    const struct {
        int width, serial;
        const char* text;
    } cases[] = {
        {10, christmas, "12/25/1997"},
        {12, christmas, "12/25/1997"},
        {8, christmas, "12/25/97"},
        {9, DateToSerial(5, 1, 2005), "01/05/05"},
        {7, christmas, "12/97"},
        {5, DateToSerial(3, 11, 2000), "11/00"},
        {10, -3, "VARIOUS"},
        {5, -4, "INHERIT"},
        {8, -5, "EXPIRED"},
        {8, -1, ""},
        {8, 0, ""},
        {8, -6, ""},
        {8, DATE_SERIAL_LAST + 1, ""},
        {10, -2, "12/12/2026"},
        {8, -2, "12/12/26"},
        // Years outside the two-digit window keep four digits so that they read back.
        {8, DateToSerial(1, 1, 1900), "01/01/1900"},
        {8, DateToSerial(4, 7, 1776), "07/04/1776"},
        {5, DateToSerial(4, 7, 2050), "07/2050"},
    };
    for (const auto& c : cases) {
        FormatDateStyled(out, c.width, c.serial);
        EXPECT_EQ(out, c.text) << c.width << " " << c.serial;
    }
}

TEST_F(DaySerial, ShownDatesReadBackAsTheSameDay) {
    // Starts at 1 because serial 0 prints as an empty text and could not be read back.
    for (int serial = 1; serial <= DATE_SERIAL_LAST; serial += 97) {
        // Width 8 passes only because years outside the window are printed in full: 1776 as "76"
        // would be read as 1976.
        for (int width : {8, 10}) {
            CString out;
            FormatDateStyled(out, width, serial);
            ASSERT_EQ(ParseDate(out), serial) << out.GetString();
        }
    }
}

} // namespace day_serial_test

/*
 * Checks CDate from day numbers up to texts and archives. The first test pins ToJulian and
 * FromJulian to literal day numbers; later tests build their expected values with J, which calls
 * ToJulian itself, so they are only as good as that first test. Today's date, the two-digit year
 * window and the pictures are shared state: FreezeOn moves the day, and ReadIntl changes the
 * pictures that parsing and formatting use. A day number of 0 stands for no date throughout.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "controls/util/CDate.h"
#include "controls/util/tests/FrozenDay.h"
#include "platform/testing/ArchiveTestUtil.h"

namespace c_date_test {

using CDateTest = FrozenDay;

// Takes plain ints so that the tables need no casts. Values must fit a WORD, because a larger one
// would be cut here before ToJulian could refuse it.
DWORD J(int month, int day, int year) {
    return CDate::ToJulian(static_cast<WORD>(month), static_cast<WORD>(day),
                           static_cast<WORD>(year));
}

// Formats into a local buffer and checks on every call that the returned length matches the text.
// `size` is what Format is told and must not exceed 80, the real size. The buffer starts
// uninitialized, so Format has to terminate it even when it refuses the date or style.
std::string Text(DWORD julian, int style, int size = 80) {
    char buf[80];
    const int n = CDate::Format(CDate(julian), buf, size, style);
    EXPECT_EQ(n, static_cast<int>(std::strlen(buf)));
    return buf;
}

DWORD Parsed(const char* text, DWORD reference = 0) {
    // Starting from a day other than 0 means that a refused text gives 0 only if Parse itself
    // produces it.
    CDate d(12345);
    return d.Parse(text, reference);
}

TEST_F(CDateTest, JulianDayNumbersBothWays) {
    const struct {
        int month, day, year;
        DWORD julian;
    } cases[] = {
        {1, 1, 2000, 2451545}, {12, 25, 1997, 2450808}, {2, 29, 2000, 2451604},
        {3, 1, 1600, 2305508}, {12, 31, 3999, 3182029}, {1, 1, 1601, 2305814},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(J(c.month, c.day, c.year), c.julian) << c.year;
        WORD m, d, y;
        CDate(c.julian).FromJulian(m, d, y);
        EXPECT_TRUE(m == c.month && d == c.day && y == c.year) << c.julian;
    }
    // Impossible dates give 0 instead of rolling over into the next month; 1900 is divisible by
    // 100 but not by 400, so it has no February 29.
    EXPECT_EQ(J(2, 29, 1900), 0u);
    EXPECT_EQ(J(2, 30, 2000), 0u);
    EXPECT_EQ(J(13, 1, 2000), 0u);
    EXPECT_EQ(J(0, 1, 2000), 0u);
    // The nines show that FromJulian writes zeros for the empty date rather than leaving the
    // arguments alone.
    WORD m = 9, d = 9, y = 9;
    CDate(0).FromJulian(m, d, y);
    EXPECT_TRUE(m == 0 && d == 0 && y == 0);
    EXPECT_FALSE(CDate(0).IsValid());

    // Samples some 22,500 days over 801 years. The 146097 days of a 400-year cycle are not a
    // multiple of 13, so the second cycle is tested on other calendar days than the first.
    for (DWORD j = J(1, 1, 1600); j <= J(12, 31, 2400); j += 13) {
        CDate date(j);
        ASSERT_EQ(J(date.GetMonth(), date.GetDay(), date.GetYear()), j);
    }
}

TEST_F(CDateTest, LeapYearsWeekdaysAndDayOfYear) {
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(1600));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2026));
    EXPECT_EQ(CDate::DaysInYear(2000), 366);
    EXPECT_EQ(CDate::DaysInYear(2100), 365);

    // Weekdays count from Monday as 1 to Sunday as 7.
    EXPECT_EQ(CDate(J(1, 1, 2000)).GetDayOfWeek(), 6);
    EXPECT_EQ(CDate(J(12, 14, 2026)).GetDayOfWeek(), 1);
    EXPECT_EQ(CDate(J(12, 13, 2026)).GetDayOfWeek(), 7);
    EXPECT_STREQ(CDate(J(1, 1, 2000)).GetDayName(), "Saturday");
    EXPECT_STREQ(CDate(J(1, 1, 2000)).GetMonthName(), "January");

    EXPECT_EQ(CDate(J(1, 1, 2000)).GetDayOfYear(), 1);
    EXPECT_EQ(CDate(J(12, 31, 2000)).GetDayOfYear(), 366);
    // 31 days of January and 28 of February come before it, so March 1 of a common year is day 60.
    EXPECT_EQ(CDate(J(3, 1, 2026)).GetDayOfYear(), 60);
}

TEST_F(CDateTest, DefaultIsTodayByTheClock) {
    EXPECT_EQ(CDate().GetJulian(), J(12, 12, 2026));
    // The clock is read when a date is constructed, so a new default date follows the change.
    FreezeOn(2031, 2, 3);
    EXPECT_EQ(CDate().GetJulian(), J(2, 3, 2031));
}

TEST_F(CDateTest, NamesAndLookups) {
    EXPECT_STREQ(CDate::MonthName(12), "December");
    EXPECT_STREQ(CDate::DayName(1), "Monday");
    EXPECT_EQ(CDate::MonthName(0), nullptr);
    EXPECT_EQ(CDate::MonthName(13), nullptr);
    EXPECT_EQ(CDate::DayName(8), nullptr);
    // At least two letters are needed, in either case. Where a beginning fits two months the later
    // one wins: "Ju" is July and "Ma" is May, while a third letter settles June and March.
    const struct {
        const char* text;
        int month;
    } months[] = {{"Ju", 7},        {"Jun", 6}, {"Ma", 5}, {"mar", 3},       {"Dec", 12},
                  {"DECEMBER", 12}, {"J", 0},   {"", 0},   {"Decembers", 0}, {"Xy", 0}};
    for (const auto& c : months)
        EXPECT_EQ(CDate::MonthFromName(c.text), c.month) << c.text;
    EXPECT_EQ(CDate::MonthFromName(nullptr), 0);
    EXPECT_EQ(CDate::DayFromName("Tu"), 2);
    EXPECT_EQ(CDate::DayFromName("su"), 7);
    EXPECT_EQ(CDate::DayFromName("T"), 0);
}

TEST_F(CDateTest, TwoDigitYearsWithinFiftyYears) {
    // Today is in 2026.
    EXPECT_EQ(J(1, 1, 30), J(1, 1, 2030));
    EXPECT_EQ(J(1, 1, 76), J(1, 1, 2076));
    // From 2026, 77 would be 51 years ahead as 2077 but is 49 back as 1977. The year 76 is exactly
    // 50 away both ways and stays in the current century.
    EXPECT_EQ(J(1, 1, 77), J(1, 1, 1977));
    EXPECT_EQ(J(1, 1, 99), J(1, 1, 1999));
    EXPECT_EQ(J(1, 1, 0), J(1, 1, 2000));
    FreezeOn(2090, 1, 1);
    EXPECT_EQ(J(1, 1, 10), J(1, 1, 2110));
    // The same tie seen from the other side: 2040 and 2140 are both 50 years from 2090, and the
    // current century wins again. One less, 39, is nearer as 2139.
    EXPECT_EQ(J(1, 1, 40), J(1, 1, 2040));
    EXPECT_EQ(J(1, 1, 39), J(1, 1, 2139));
}

TEST_F(CDateTest, ParsesWithTheDefaultMonthFirstPicture) {
    // The reference supplies the year a text leaves out, so "12/25" falls in 2010 here and not in
    // the frozen 2026.
    const DWORD ref = J(6, 15, 2010);
    // The numbers past 65535 are chosen to look valid after a cut to 16 bits: 65537 would become
    // month 1, 65561 day 25 and 67536 the year 2000. A numeric month of 13 is refused, not swapped
    // with the day, whereas a month given by name may stand before or after the day.
    const struct {
        const char* text;
        DWORD julian;
    } cases[] = {
        {"12/25/97", J(12, 25, 1997)},
        {"12/25/1997", J(12, 25, 1997)},
        {"12-25-1997", J(12, 25, 1997)},
        {"12/25", J(12, 25, 2010)},
        {"Dec 25, 1997", J(12, 25, 1997)},
        {"december 25 1997", J(12, 25, 1997)},
        {"25 December 1997", J(12, 25, 1997)},
        {"2/29/2000", J(2, 29, 2000)},
        {"TODAY", J(12, 12, 2026)},
        {"Today", J(12, 12, 2026)},
        {"today ", 0},
        {"2/29/1900", 0},
        {"13/1/2000", 0},
        {"December", 0},
        {"12", 0},
        {"", 0},
        {"hello", 0},
        // Too big for the field: refused, not wrapped into another date.
        {"65537/1/2000", 0},
        {"1/65561/2000", 0},
        {"1/1/67536", 0},
        {"1234567", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parsed(c.text, ref), c.julian) << c.text;
    // A reference of 0 means today.
    EXPECT_EQ(Parsed("3/4", 0), J(3, 4, 2026));
    // Begins with a valid date to show that a failed Parse clears the object instead of keeping
    // the old day.
    CDate d(J(1, 1, 2000));
    d.Parse("nonsense", 0);
    EXPECT_FALSE(d.IsValid());
}

TEST_F(CDateTest, ParsesInDayFirstAndYearFirstOrders) {
    const DWORD ref = J(6, 15, 2010);
    CDateSettings::Get().ReadIntl(".", "dd.MM.yyyy", "d. MMMM yyyy");
    EXPECT_EQ(Parsed("25.12.1997", ref), J(12, 25, 1997));
    EXPECT_EQ(Parsed("25 December 1997", ref), J(12, 25, 1997));
    EXPECT_EQ(Parsed("25.12", ref), J(12, 25, 2010));
    // With day first, 25 lands in the month field and the text is refused; the order is not
    // guessed from the values.
    EXPECT_EQ(Parsed("12.25.1997", ref), 0u);

    CDateSettings::Get().ReadIntl("-", "yyyy-MM-dd", "yyyy MMMM d");
    EXPECT_EQ(Parsed("1997-12-25", ref), J(12, 25, 1997));
    // The separator in the text need not be the user's own.
    EXPECT_EQ(Parsed("1997/12/25", ref), J(12, 25, 1997));
    // Year-first order refuses a text without a year, though day-first order accepts "25.12"
    // above.
    EXPECT_EQ(Parsed("12/25", ref), 0u);

    // Words of the long picture between the fields are stepped over.
    CDateSettings::Get().ReadIntl("/", "d/M/yy", "d 'de' MMMM 'de' yyyy");
    EXPECT_EQ(Parsed("25 de December de 1997", ref), J(12, 25, 1997));
}

TEST_F(CDateTest, FromTextReadsZeroYearsAs2000) {
    const struct {
        const char* text;
        DWORD julian;
    } cases[] = {
        {"1/1/00", J(1, 1, 2000)},   {"3/5/0", J(3, 5, 2000)},   {"1/1/1900", J(1, 1, 1900)},
        {"1/1/2000", J(1, 1, 2000)}, {"today", J(12, 12, 2026)}, {"2/30/00", 0},
    };
    for (const auto& c : cases) {
        // The 99 must be overwritten even on failure: FromText reports success in its result and
        // still sets the day number to 0 for a refused text.
        DWORD julian = 99;
        EXPECT_EQ(CDate::FromText(c.text, julian, 0), c.julian != 0) << c.text;
        EXPECT_EQ(julian, c.julian) << c.text;
    }
    DWORD julian = 99;
    EXPECT_FALSE(CDate::FromText(nullptr, julian, 0));
    EXPECT_EQ(julian, 0u);
}

TEST_F(CDateTest, FormatsEveryStyleWithTheDefaults) {
    const DWORD christmas = J(12, 25, 1997);
    EXPECT_EQ(Text(christmas, CDate::STYLE_LONG), "December 25, 1997");
    EXPECT_EQ(Text(christmas, CDate::STYLE_LONG_NO_YEAR), "December 25");
    EXPECT_EQ(Text(christmas, CDate::STYLE_SHORT), "12/25/97");
    EXPECT_EQ(Text(christmas, CDate::STYLE_SHORT_YY), "12/25/97");
    EXPECT_EQ(Text(christmas, CDate::STYLE_SHORT_YYYY), "12/25/1997");
    EXPECT_EQ(Text(christmas, CDate::STYLE_SHORT_NO_YEAR), "12/25");
    EXPECT_EQ(Text(christmas, CDate::STYLE_MONTH), "December");
    // The year style takes its digits from the short picture, here yy.
    EXPECT_EQ(Text(christmas, CDate::STYLE_YEAR), "97");
    EXPECT_EQ(Text(christmas, CDate::STYLE_WEEKDAY), "Thu");
    // The default short format pads nothing, so 2005 is reduced to 5 and printed as one digit. The
    // long format pads the day, hence "05" in the next check.
    EXPECT_EQ(Text(J(1, 5, 2005), CDate::STYLE_SHORT_YY), "1/5/5");
    EXPECT_EQ(Text(J(1, 5, 2005), CDate::STYLE_LONG), "January 05, 2005");

    EXPECT_EQ(Text(christmas, 9), "");
    EXPECT_EQ(Text(christmas, -1), "");
    EXPECT_EQ(Text(0, CDate::STYLE_LONG), "");
    // The long styles need room for the longest date.
    EXPECT_EQ(Text(christmas, CDate::STYLE_LONG, 27), "");
    // This text has only 17 characters, so the limit of 28 does not depend on the date being
    // printed.
    EXPECT_EQ(Text(christmas, CDate::STYLE_LONG, 28), "December 25, 1997");
    // Short styles are cut to the buffer.
    EXPECT_EQ(Text(christmas, CDate::STYLE_SHORT_YYYY, 6), "12/25");
    EXPECT_EQ(CDate::Format(CDate(christmas), nullptr, 80, 0), 0);
}

TEST_F(CDateTest, TwoDigitYearTextsReadBackAsTheSameDate) {
    // 1950 and 2090 lie more than 50 years from 2026: two digits would read
    // back in another century, so they keep all four.
    EXPECT_EQ(Text(J(3, 1, 1950), CDate::STYLE_SHORT_YY), "3/1/1950");
    EXPECT_EQ(Text(J(3, 1, 2090), CDate::STYLE_SHORT), "3/1/2090");
    EXPECT_EQ(Text(J(3, 1, 2050), CDate::STYLE_SHORT_YY), "3/1/50");
    // Covers years on both sides of the two-digit window, so both the short and the four-digit
    // form have to survive the way back through FromText.
    for (DWORD j = J(1, 1, 1800); j <= J(12, 31, 2300); j += 11) {
        const std::string shown = Text(j, CDate::STYLE_SHORT_YY);
        DWORD back = 0;
        ASSERT_TRUE(CDate::FromText(shown.c_str(), back, 0)) << shown;
        ASSERT_EQ(back, j) << shown;
    }
}

TEST_F(CDateTest, StoresTheDayNumberAsOneDword) {
    const CDate christmas(J(12, 25, 1997)); // 2450808 = 0x00256578
    // The operator and Serialize must write the same four bytes, lowest byte first, with nothing
    // in front of them.
    const std::string bytes = StoreToBytes([&](CArchive& ar) {
        ar << christmas;
        CDate copy(christmas);
        copy.Serialize(ar);
    });
    EXPECT_EQ(bytes, Bytes({0x78, 0x65, 0x25, 0x00, 0x78, 0x65, 0x25, 0x00}));

    CDate a(0), b(0);
    EXPECT_EQ(LoadFromBytes(bytes,
                            [&](CArchive& ar) {
                                ar >> a;
                                b.Serialize(ar);
                            }),
              0u);
    EXPECT_EQ(a.GetJulian(), christmas.GetJulian());
    EXPECT_EQ(b.GetJulian(), christmas.GetJulian());
}

TEST_F(CDateTest, DatePointersTravelWithTheirClass) {
    CDate* stored = new CDate(J(2, 29, 2000));
    const std::string bytes = StoreToBytes([&](CArchive& ar) { ar << stored; });
    delete stored;
    // The class record ends with the day number.
    ASSERT_GE(bytes.size(), 4u);
    // 2451604 is 0x00256894, stored lowest byte first.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), Bytes({0x94, 0x68, 0x25, 0x00}));
    EXPECT_NE(bytes.find("CDate"), std::string::npos);

    CDate* loaded = nullptr;
    LoadFromBytes(bytes, [&](CArchive& ar) { ar >> loaded; });
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetJulian(), J(2, 29, 2000));
    EXPECT_TRUE(loaded->IsKindOf(RUNTIME_CLASS(CDate)));
    // Loading through a pointer creates the object, and the caller has to delete it.
    delete loaded;

    CObject* created = RUNTIME_CLASS(CDate)->CreateObject();
    ASSERT_NE(created, nullptr);
    // CreateObject uses the default constructor, so the new date is the frozen today.
    EXPECT_EQ(static_cast<CDate*>(created)->GetJulian(), J(12, 12, 2026));
    delete created;
}

} // namespace c_date_test

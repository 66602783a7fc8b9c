/*
 * Checks how the user's Windows date pictures become printf formats, field orders and flags in
 * CDateSettings, and how CDate prints and reads with them. The table test and the WIN.INI tests
 * fill settings objects of their own. The test between them changes the shared object behind
 * CDateSettings::Get, which CDate consults, so the pictures must be set there before a date is
 * formatted or parsed.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls/util/CDate.h"
#include "controls/util/tests/FrozenDay.h"
#include "platform/testing/TempWindowsDir.h"

namespace c_date_settings_test {

using CDateSettingsTest = FrozenDay;

// The first three fields are the arguments of ReadIntl, the others the expected members. In the
// rows an order of 0 is day first, 1 year first and 2 month first.
struct PictureCase {
    const char* sDate;
    const char* sShortDate;
    const char* sLongDate;
    const char* shortYear;
    const char* shortNoYear;
    int shortOrder;
    BOOL shortYear4;
    const char* longYear;
    const char* longNoYear;
    int longOrder;
    int monthWidth;
    BOOL weekdayAbbrev;
};

// Doubled letters ask for two digits: "dd.MM.yyyy" with "." becomes "%0.2d.%0.2d.%d", and the form
// without the year also loses the separator beside it. A weekday leaves the long format together
// with its comma, so "dddd, d. MMMM yyyy" becomes "%d. %s %d"; only the abbreviation flag
// remembers it. A literal '%' must come out as "%%", or printf would take it for a field.
const PictureCase kPictures[] = {
    {"/", "M/d/yy", "MMMM dd, yyyy", "%d/%d/%d", "%d/%d", 2, FALSE, "%s %0.2d, %d", "%s %0.2d", 2,
     4, TRUE},
    {".", "dd.MM.yyyy", "dddd, d. MMMM yyyy", "%0.2d.%0.2d.%d", "%0.2d.%0.2d", 0, TRUE, "%d. %s %d",
     "%d. %s", 0, 4, FALSE},
    {"-", "yyyy-MM-dd", "yyyy MMM d", "%d-%0.2d-%0.2d", "%0.2d-%0.2d", 1, TRUE, "%d %s %d", "%s %d",
     1, 3, TRUE},
    // The picture's own separator gives way to the user's.
    {"/", "dd.MM.yy", "ddd d MMMM yyyy", "%0.2d/%0.2d/%d", "%0.2d/%0.2d", 0, FALSE, "%d %s %d",
     "%d %s", 0, 4, TRUE},
    // Quoted literals lose their quotes; a '%' is text in a separator and a literal.
    {"%", "d%M%yyyy", "d 'de' MMMM 'de' yyyy", "%d%%%d%%%d", "%d%%%d", 0, TRUE, "%d de %s de %d",
     "%d de %s", 0, 4, TRUE},
    {"/", "M/d/yy", "MMMM d '%d' yyyy", "%d/%d/%d", "%d/%d", 2, FALSE, "%s %d %%d %d", "%s %d", 2,
     4, TRUE},
    // Unusable pictures fall back to the defaults.
    {"/", "M/d", "MMMM yyyy", "%d/%d/%d", "%d/%d", 2, FALSE, "%s %0.2d, %d", "%s %0.2d", 2, 4,
     TRUE},
    {"/", "MM/dd/yyy", "MMMMM d yyyy", "%d/%d/%d", "%d/%d", 2, FALSE, "%s %0.2d, %d", "%s %0.2d", 2,
     4, TRUE},
    {"/", "M/M/yy", "d MMMM d yyyy", "%d/%d/%d", "%d/%d", 2, FALSE, "%s %0.2d, %d", "%s %0.2d", 2,
     4, TRUE},
    {"/", "M/d/yy/d", "'a very long literal text' d M yy", "%d/%d/%d", "%d/%d", 2, FALSE,
     "%s %0.2d, %d", "%s %0.2d", 2, 4, TRUE},
    {"d", "M/d/yy", "", "%d/%d/%d", "%d/%d", 2, FALSE, "%s %0.2d, %d", "%s %0.2d", 2, 4, TRUE},
};

TEST_F(CDateSettingsTest, CompilesIntlPictures) {
    for (const auto& c : kPictures) {
        SCOPED_TRACE(std::string(c.sShortDate) + " | " + c.sLongDate);
        // A new object for every row keeps the result of one row from passing for that of the
        // next.
        CDateSettings s;
        s.ReadIntl(c.sDate, c.sShortDate, c.sLongDate);
        EXPECT_STREQ(s.m_szShortYear, c.shortYear);
        EXPECT_STREQ(s.m_szShortNoYear, c.shortNoYear);
        EXPECT_EQ(s.m_nShortOrder, c.shortOrder);
        EXPECT_EQ(s.m_bShortYear4, c.shortYear4);
        EXPECT_STREQ(s.m_szLongYear, c.longYear);
        EXPECT_STREQ(s.m_szLongNoYear, c.longNoYear);
        EXPECT_EQ(s.m_nLongOrder, c.longOrder);
        EXPECT_EQ(s.m_nLongMonthWidth, c.monthWidth);
        EXPECT_EQ(s.m_bWeekdayAbbrev, c.weekdayAbbrev);
    }
}

TEST_F(CDateSettingsTest, DatesFollowTheUsersPictures) {
    const CDate christmas(CDate::ToJulian(12, 25, 1997));
    const CDate early(CDate::ToJulian(3, 5, 2024));
    char buf[80];
    // Format takes no settings argument, so the same call gives other texts after each ReadIntl
    // below.
    auto text = [&buf](const CDate& d, int style) {
        CDate::Format(d, buf, sizeof buf, style);
        return std::string(buf);
    };

    CDateSettings::Get().ReadIntl(".", "dd.MM.yyyy", "dddd, d. MMMM yyyy");
    EXPECT_EQ(text(christmas, CDate::STYLE_LONG), "25. December 1997");
    EXPECT_EQ(text(early, CDate::STYLE_SHORT), "05.03.2024");
    // This style forces two year digits although the picture says yyyy.
    EXPECT_EQ(text(early, CDate::STYLE_SHORT_YY), "05.03.24");
    EXPECT_EQ(text(early, CDate::STYLE_SHORT_NO_YEAR), "05.03");
    EXPECT_EQ(text(early, CDate::STYLE_WEEKDAY), "Tuesday");
    EXPECT_EQ(text(early, CDate::STYLE_YEAR), "2024");

    CDateSettings::Get().ReadIntl("-", "yyyy-MM-dd", "yyyy MMM d");
    EXPECT_EQ(text(christmas, CDate::STYLE_LONG), "1997 Dec 25");
    EXPECT_EQ(text(christmas, CDate::STYLE_LONG_NO_YEAR), "Dec 25");
    EXPECT_EQ(text(early, CDate::STYLE_SHORT), "2024-03-05");
    EXPECT_EQ(text(early, CDate::STYLE_MONTH), "Mar");

    CDateSettings::Get().ReadIntl("/", "M/d/yy", "MM/dd/yyyy");
    EXPECT_EQ(text(early, CDate::STYLE_LONG), "03/05/2024");
    // The month style follows the long picture: MMMM gives the full name, MMM gives "Mar" and MM
    // gives the number.
    EXPECT_EQ(text(early, CDate::STYLE_MONTH), "03");

    // '%' in the user's separator or literals prints as itself.
    CDateSettings::Get().ReadIntl("%", "d%M%yyyy", "d '%s' MMMM yyyy");
    EXPECT_EQ(text(early, CDate::STYLE_SHORT), "5%3%2024");
    EXPECT_EQ(text(early, CDate::STYLE_LONG), "5 %s March 2024");
    CDate back(0);
    EXPECT_EQ(back.Parse("5%3%2024", 0), early.GetJulian());
}

// Gives each test a Windows directory of its own to hold WIN.INI, and puts the shared date
// settings back to the defaults afterwards.
struct IntlFromWinIni : TempWindowsDir {
    void TearDown() override {
        FrozenDay::UseDefaultSettings();
        // This override replaces the base's TearDown, which therefore has to be called here.
        TempWindowsDir::TearDown();
    }
};

TEST_F(IntlFromWinIni, ReadsTheIntlSection) {
    WriteFile("WIN.INI", "[Intl]\r\nsDate=-\r\nsShortDate=yyyy-MM-dd\r\n"
                         "sLongDate=dddd, d 'of' MMMM yyyy\r\n");
    CDateSettings s;
    // Without arguments the values come from the [Intl] section instead of the caller.
    s.ReadIntl();
    EXPECT_STREQ(s.m_szSeparator, "-");
    EXPECT_STREQ(s.m_szShortYear, "%d-%0.2d-%0.2d");
    EXPECT_STREQ(s.m_szLongYear, "%d of %s %d");
    EXPECT_EQ(s.m_nShortOrder, CDateSettings::ORDER_YEAR_FIRST);
    EXPECT_FALSE(s.m_bWeekdayAbbrev);
}

// The short picture is present but has a single y, while the separator and the long picture are
// absent; both cases must end in the same month-first defaults.
TEST_F(IntlFromWinIni, MissingOrDamagedValuesTakeTheDefaults) {
    WriteFile("WIN.INI", "[Intl]\r\nsShortDate=dd/MM/y\r\n");
    CDateSettings s;
    s.ReadIntl();
    EXPECT_STREQ(s.m_szSeparator, "/");
    EXPECT_STREQ(s.m_szShortYear, "%d/%d/%d");
    EXPECT_STREQ(s.m_szLongYear, "%s %0.2d, %d");
    EXPECT_EQ(s.m_nShortOrder, CDateSettings::ORDER_MONTH_FIRST);
}

} // namespace c_date_settings_test

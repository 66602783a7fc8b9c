/*
 * Checks how calculator text is grouped, formatted and parsed. Tables of inputs go through
 * InsertThousands and Regroup side by side, then through FormatValue and ParseMoney, with long and
 * tiny values to test the limits.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls/CalcText.h"

using namespace CalcText;

// InsertThousands counts digits only and keeps what is there: "12,34" gets a comma before its last
// three digits and becomes "1,2,34". Regroup also moves a minus behind the dollar sign to the
// front.
TEST(CalcText, GroupsThousandsBeforeThePointOnly) {
    struct Case {
        const char* in;
        const char* grouped;
        const char* regrouped;
    } cases[] = {
        {"1234567.891", "1,234,567.891", "1,234,567.891"},
        {"$-1234.00", "$-1,234.00", "-$1,234.00"},
        {"0.123456", "0.123456", "0.123456"},
        {"123", "123", "123"},
        {"1234", "1,234", "1,234"},
        {"12,34", "1,2,34", "1,234"}, // Regroup drops old separators first
        {"-$5", "-$5", "-$5"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(InsertThousands(c.in).GetString()), c.grouped) << c.in;
        EXPECT_EQ(std::string(Regroup(c.in).GetString()), c.regrouped) << c.in;
    }
}

// Percent values are fractions, so 0.05 shows as 5.00%. Values as tiny as 1e-17 become a bare "0",
// with no sign or symbol.
TEST(CalcText, FormatsValuesByMode) {
    struct Case {
        double value;
        int mode;
        int decimals;
        const char* text;
    } cases[] = {
        {1234567, kCurrency, 2, "$1,234,567.00"},
        {-1234, kCurrency, 2, "-$1,234.00"},
        {0.05, kPercent, 2, "5.00%"},
        {-0.125, kPercent, 1, "-12.5%"},
        {1234.5, 2, 3, "1,234.500"},
        {1e-17, kCurrency, 2, "0"},
        {-1e-17, kPercent, 2, "0"},
        {2.5, 2, 0, "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(FormatValue(c.value, c.mode, c.decimals).GetString()), c.text)
            << c.value;
    // A huge value is printed whole, not cut or overrun.
    EXPECT_EQ(std::string(FormatValue(1e20, kCurrency, 2).GetString()),
              "$100,000,000,000,000,000,000.00");
}

// Parentheses mean negative, and text without digits gives 0. "5.00%" gives 5, not the fraction
// 0.05 that FormatValue would take.
TEST(CalcText, MoneyParserKeepsTheLeadingSign) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"-$12.50", -12.5},
        {"($1,234.00)", -1234},
        {"$1,234.50", 1234.5},
        {"5.00%", 5},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"1-2", 12}, // only a leading sign counts
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ParseMoney(c.text), c.value) << c.text;
    // At most 31 characters are read, unless the caller lifts the cap.
    const std::string longText = std::string(30, '1') + "99";
    // The text has 32 characters, so the cap cuts off just the last 9 and the value is about a
    // tenth of the full one.
    EXPECT_DOUBLE_EQ(ParseMoney(longText.c_str()), std::stod(std::string(30, '1') + "9"));
    EXPECT_DOUBLE_EQ(ParseMoney(longText.c_str(), 0), std::stod(longText));
}

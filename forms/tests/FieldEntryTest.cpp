/*
 * Runs tables of typed texts and computed totals through the functions that turn them into stored
 * field values, and compares the refusal texts a user would see. Stored numbers are whole counts
 * of a field's least unit, so the same text gives a different value for each number of places.
 * Every table loop sets a scoped trace for its row, so a failure names the input that caused it.
 * The text tables check a value only where the text is accepted; the two tables of totals check it
 * in every row, because a total that does not fit still yields a limit value.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls/util/DaySerial.h"
#include "forms/FieldEntry.h"
#include "platform/core/Clock.h"

using namespace field_entry;

namespace field_entry_test {

struct NumberCase {
    const char* text;
    int places;
    bool valid;
    // Expected count of least units, the number times ten to the power of places. It is not
    // compared when valid is false, so the 0 in those rows is only a filler.
    LONG value;
};

// Each text read in its number of places: taken or refused, and what a
// taken one stores.
template <size_t N> void ExpectNumbers(const NumberCase (&cases)[N]) {
    for (const auto& c : cases) {
        // The preset appears in no row as an expected value, so an accepted text that stored
        // nothing would fail the comparison.
        LONG value = -77;
        SCOPED_TRACE(std::string(c.text) + " d=" + std::to_string(c.places));
        EXPECT_EQ(ReadNumber(c.text, c.places, value) != FALSE, c.valid);
        if (c.valid) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(FieldEntry, NumbersReadInTheFieldsLeastUnit) {
    // Surplus decimals are cut, not rounded: "1.23456" in four places gives 12345. The limit of
    // 9999999 applies to the stored count, so "999999.9" just fits in one place while "1000000"
    // would become 10000000 and is refused. Blank text stores 0, reading stops at a blank between
    // digits, and a second point is passed over.
    const NumberCase cases[] = {
        {"12.34", 1, true, 123},
        {"12.34", 2, true, 1234},
        {"1,234", 0, true, 1234},
        {"-1,234", 0, true, -1234},
        {"", 0, true, 0},
        {"   ", 2, true, 0},
        {"9999999", 0, true, 9999999},
        {"10000000", 0, false, 0},
        {"-9999999", 0, true, -9999999},
        {"-10000000", 0, false, 0},
        {"999999.9", 1, true, 9999999},
        {"1000000", 1, false, 0},
        {"12 34", 0, true, 12},
        {"abc", 0, false, 0},
        {"1.2.3", 2, true, 123},
        {"+5", 2, true, 500},
        {"5.", 2, true, 500},
        {"99999999999999999999", 0, false, 0},
        {"1.23456", 4, true, 12345},
        {"0.5", 6, true, 500000},
    };
    ExpectNumbers(cases);
    EXPECT_STREQ(NumberRefusal(0).GetString(),
                 "Number out of range.  The valid range\nis from -9,999,999 to 9,999,999.");
    // The range is quoted in whole units, so it shrinks as the places grow.
    EXPECT_STREQ(NumberRangeText(1), "-999,999 to 999,999.");
    EXPECT_STREQ(NumberRangeText(2), "-99,999 to 99,999.");
    EXPECT_STREQ(NumberRangeText(6), "0 to 1.");
}

// Negative amounts as statements print them keep their sign; a text that
// gives its sign twice is refused, never stored as the opposite amount.
TEST(FieldEntry, SignsAsStatementsPrintThem) {
    // The minus may trail, with or without a blank before it, or be given as a pair of brackets
    // with blanks inside and out. An unclosed bracket is refused, while a lone minus counts as an
    // empty amount and stores 0.
    const NumberCase cases[] = {
        {"1,234.56-", 2, true, -123456},
        {"1,234.56 -", 2, true, -123456},
        {"1,234-", 0, true, -1234},
        {"1234 -", 0, true, -1234},
        {"(1,234)", 0, true, -1234},
        {"(1,234.50)", 2, true, -123450},
        {" ( 12.5 ) ", 1, true, -125},
        {"$1,234.56-", 2, true, -123456},
        {"-5-", 2, false, 0},
        {"(-5)", 0, false, 0},
        {"(5", 0, false, 0},
        {"-", 0, true, 0},
    };
    ExpectNumbers(cases);
    LONG percent = 0;
    // Both forms mean -5 to the number reader, and a percentage has no negative range.
    EXPECT_FALSE(ReadPercent("5-", 0, percent));
    EXPECT_FALSE(ReadPercent("(5)", 0, percent));
}

// A bookkeeper's whole-number total in a field's unit; what the field
// cannot hold gives the largest whole number it holds, on the same side.
TEST(FieldEntry, WholeTotalsInTheFieldsUnit) {
    // The limit is cut to whole units before scaling: with two places 9999999 holds 99999 whole
    // units, giving 9999900, and with six places it holds 9, giving 9000000.
    struct Case {
        long long whole;
        int places;
        bool fits;
        LONG value;
    } cases[] = {
        {1235, 0, true, 1235},
        {-1235, 0, true, -1235},
        {1235, 2, true, 123500},
        {99999, 2, true, 9999900},
        {100000, 2, false, 9999900},
        {-412500, 2, false, -9999900},
        {9999999, 0, true, 9999999},
        {10000000, 0, false, 9999999},
        {1, 6, true, 1000000},
        {10, 6, false, 9000000},
        {5000000000LL, 1, false, 9999990},
        {12, 9, true, 12}, // an unknown class holds no places
    };
    for (const Case& c : cases) {
        LONG value = -77;
        SCOPED_TRACE(std::to_string(c.whole) + " d=" + std::to_string(c.places));
        EXPECT_EQ(WholeInFieldUnit(c.whole, c.places, value) != FALSE, c.fits);
        // Checked for refused totals too, since the limit value is part of the result.
        EXPECT_EQ(value, c.value);
    }
}

// A bookkeeper's exact total, in cents, in a field's unit: a field with
// cents keeps every cent, one with fewer places rounds half away from zero.
TEST(FieldEntry, CentTotalsInTheFieldsUnit) {
    // Two places take the cents as they are; fewer places divide and round, so 123455 becomes
    // 12345.5 and then 12346 in one place. More places multiply. Here the limit is the full
    // 9999999, not cut to whole units. The two largest totals would overflow 64 bits if multiplied
    // by 100 first, so the range has to be tested before scaling.
    struct Case {
        long long cents;
        int places;
        bool fits;
        LONG value;
    } cases[] = {
        {123455, 2, true, 123455},
        {-123455, 2, true, -123455},
        {9999999, 2, true, 9999999},
        {10000000, 2, false, 9999999},
        {-41250000, 2, false, -9999999},
        {123455, 0, true, 1235},
        {123449, 0, true, 1234},
        {-123450, 0, true, -1235},
        {123455, 1, true, 12346},
        {-5, 1, true, -1},
        {123455, 3, true, 1234550},
        {1000000, 3, false, 9999999},
        {9223372036854775807LL, 4, false, 9999999},
        {-9223372036854775807LL, 4, false, -9999999},
    };
    for (const Case& c : cases) {
        LONG value = -77;
        SCOPED_TRACE(std::to_string(c.cents) + " d=" + std::to_string(c.places));
        EXPECT_EQ(CentsInFieldUnit(c.cents, c.places, value) != FALSE, c.fits);
        EXPECT_EQ(value, c.value);
    }
}

TEST(FieldEntry, PercentagesFromNoneToAHundred) {
    // The upper bound scales with the places: 100 is stored as 1000 in one place, and "100.1",
    // which would be 1001, is refused.
    const NumberCase cases[] = {
        {"0", 0, true, 0},      {"100", 0, true, 100},  {"101", 0, false, 0},
        {"-1", 0, false, 0},    {"12.5", 1, true, 125}, {"100.0", 1, true, 1000},
        {"100.1", 1, false, 0}, {"50", 2, true, 5000},  {"x", 0, false, 0},
    };
    for (const auto& c : cases) {
        LONG value = -77;
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadPercent(c.text, c.places, value) != FALSE, c.valid);
        if (c.valid) {
            EXPECT_EQ(value, c.value);
        }
    }
    EXPECT_STREQ(kPercentRefusal, "Number out of range.  The valid range\nis from 0 to 100.");
}

TEST(FieldEntry, DatesWithMarkersMonthYearFieldsAndTheTwoDigitWindow) {
    // A date typed without a year takes the current one, so the expected serials of "12/25" and
    // "1/1" depend on the local clock.
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    // Width 5 is a month and year field, whose stored day equals the month: "11/97" becomes 11
    // November 1997. Width 8 takes a full date. The marker words are read in either case and at
    // both widths. A text of 19 characters is still read, with the tail after the blank ignored,
    // and one of 20 is refused.
    struct Case {
        const char* text;
        int width;
        int serial;
    } cases[] = {
        {"11/97", 5, DateToSerial(11, 11, 1997)},
        {"12/97", 5, DateToSerial(12, 12, 1997)},
        {"3/98", 5, DateToSerial(3, 3, 1998)},
        {"11-97", 5, DateToSerial(11, 11, 1997)},
        {"1-97", 5, -1},
        {"12/25", 8, DateToSerial(25, 12, now.wYear)},
        {"1/1/00", 8, DateToSerial(1, 1, 2000)},
        {"1/1/05", 8, DateToSerial(1, 1, 2005)},
        {"1/1/2005", 8, DateToSerial(1, 1, 2005)},
        {"7/4/76", 8, DateToSerial(4, 7, 1976)},
        {"2/30/97", 8, -1},
        {"13/1/97", 8, -1},
        {"1/1/197", 8, -1},
        {"1/2/3/97", 8, -1},
        {"0/1/97", 8, -1},
        {"1/1", 8, DateToSerial(1, 1, now.wYear)},
        {"1", 8, -1},
        {"1/1/97x", 8, -1},
        {"Expired", 8, DATE_SERIAL_EXPIRED},
        {"expired", 5, DATE_SERIAL_EXPIRED},
        {"Various", 8, DATE_SERIAL_VARIOUS},
        {"inherited", 5, DATE_SERIAL_INHERIT},
        {"01/01/1997 .........", 8, -1}, // over 19 characters
        {"01/01/1997 ........", 8, DateToSerial(1, 1, 1997)},
        {"0000000000000001/1/97", 8, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " w=" + std::to_string(c.width));
        EXPECT_EQ(ReadDate(c.text, c.width), c.serial);
    }
    // The example in the message follows the width, month and year for 5 and a full date for 8.
    EXPECT_STREQ(DateRefusal(5), "The date entered is out of range or in\nan invalid format.  "
                                 "Please enter a valid\ndate.  For example, 11/97.");
    EXPECT_STREQ(DateRefusal(8), "The date entered is out of range or in\nan invalid format.  "
                                 "Please enter a valid\ndate.  For example, 11/15/97.");
}

} // namespace field_entry_test

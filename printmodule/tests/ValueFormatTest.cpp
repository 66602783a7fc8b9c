// The printed shapes of values: one table over the formatters, the zero rule
// of the row table, the limit of the text buffer, and the check digits.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "printmodule/CCheckDigits.h"
#include "printmodule/CQorPrintModule.h"
#include "printmodule/tests/FakeProgram.h"

namespace value_format_test {

enum class Op { Number, Amount, SSN, Phone, Text, Reserved };

// Rows are filled by position, so the order of these fields is part of every table row below. For
// numbers the text carries digits without a point, and `decimals` says how many of them stand
// behind it: "123456" with 2 is expected as 1,234.56.
struct Case {
    Op op;
    const char* text;
    BYTE flagsA, flagsB, width;
    WORD decimals;
    BYTE kind;
    WORD formCode, entryType;
    const char* expected;
};

// Runs one row through its formatter, which edits the text in place, and returns what is left up
// to the terminator. The copy is fixed at 1 and the row table is null, so these calls have no row
// entry to look up.
std::string Shape(CQorPrintModule& module, const Case& c) {
    PrintFieldRecord record{};
    record.width = c.width;
    record.flagsA = c.flagsA;
    record.flagsB = c.flagsB;
    record.decimals = c.decimals;
    record.address.kind = c.kind;
    record.formCode = c.formCode;
    // Eight spare bytes filled with '#' follow the allowed size. An input of kPrintTextSize - 1
    // characters puts its terminator on the last allowed byte and leaves the guard whole, so a
    // changed guard byte comes from the formatter.
    char text[kPrintTextSize + 8];
    std::memset(text, '#', sizeof text);
    std::strcpy(text, c.text);
    // The type is deduced from FormatNumber, so the assignments below compile only while the other
    // formatters share its signature. The Number case relies on this starting value.
    auto op = &CPrintModule::FormatNumber;
    switch (c.op) {
    case Op::Number:
        break;
    case Op::Amount:
        op = &CPrintModule::FormatAmount;
        break;
    case Op::SSN:
        op = &CPrintModule::FormatSSN;
        break;
    case Op::Phone:
        op = &CPrintModule::FormatPhone;
        break;
    case Op::Text:
        op = &CPrintModule::FormatText;
        break;
    case Op::Reserved:
        op = &CPrintModule::FormatReserved2;
        break;
    }
    CPrintModule& face = module;
    (face.*op)(c.formCode, c.entryType, 1, text, &record, nullptr);
    // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void. Only
    // the first byte past the limit is looked at, which is enough for a text that runs on without
    // a gap.
    EXPECT_EQ(text[kPrintTextSize], '#') << "wrote past the text buffer";
    return text;
}

// GoogleTest builds a new fixture for each test, so the program's log and the module's state do
// not carry over from one test to the next.
struct Formats : ::testing::Test {
    CQorPrintModule module;
    FakeProgram program;
    void SetUp() override {
        FakeProgram::Current() = &program;
        module.SetCallback(FakeProgram::Callback);
    }
    // Runs before the fixture's members are destroyed, so Current() is not left pointing at a dead
    // program.
    void TearDown() override { FakeProgram::Current() = nullptr; }
};

TEST_F(Formats, EveryShapeFromTheTable) {
    using O = Op;
    // In flags A, 0x80 drops the commas, as kind 9 does; 0x20 prints zeros, 0x08 removes the
    // point, and 0x10 removes it for entry types 2 and 3. Bits combine: 0x28 turns "0" into "0"
    // where 0x20 alone gives "0.". For texts, 0x01 pads on the left and 0x04 centres, with the odd
    // blank on the right: "AB" in width 7 gets two blanks before it. With both set, 0x01 wins and
    // gives five. The 2006 row fills its width of 10 with X, five blanks and "123.".
    const Case cases[] = {
        // Numbers: separators, point, sign.
        {O::Number, "1234567", 0, 0, 20, 0, 2, 0, 1, "1,234,567."},
        {O::Number, "123456", 0, 0, 20, 2, 2, 0, 1, "1,234.56"},
        {O::Amount, "123456", 0, 0, 20, 2, 2, 0, 1, "1,234.56"},
        {O::Number, "-123456", 0, 0, 20, 2, 2, 0, 1, "-1,234.56"},
        {O::Number, "123456", 0, 0, 20, 2, 9, 0, 1, "1234.56"},
        {O::Number, "123456", 0x80, 0, 20, 2, 2, 0, 1, "1234.56"},
        {O::Number, "5", 0, 0, 20, 2, 2, 0, 1, "0.05"},
        {O::Number, "-5", 0, 0, 20, 2, 2, 0, 1, "-0.05"},
        {O::Number, "-12", 0, 0, 20, 2, 2, 0, 1, "-0.12"},
        {O::Number, "-123", 0, 0, 20, 2, 2, 0, 1, "-1.23"},
        // Zeros: printed only when asked.
        {O::Number, "0", 0, 0, 20, 0, 2, 0, 1, ""},
        {O::Number, "0", 0, 0, 20, 2, 2, 0, 1, ""},
        {O::Number, "0", 0x20, 0, 20, 0, 2, 0, 1, "0."},
        {O::Number, "0", 0x28, 0, 20, 0, 2, 0, 1, "0"},
        {O::Number, "000", 0x20, 0, 20, 2, 9, 0, 1, "0.00"},
        // Points removed always, or on laser pages only.
        {O::Number, "12345", 0x08, 0, 20, 2, 2, 0, 1, "12345"},
        {O::Number, "12345", 0x10, 0, 20, 2, 2, 0, 2, "12345"},
        {O::Number, "12345", 0x10, 0, 20, 2, 2, 0, 3, "12345"},
        {O::Number, "12345", 0x10, 0, 20, 2, 2, 0, 1, "123.45"},
        // Parentheses keep a final point.
        {O::Number, "-12345", 0, 0x10, 20, 2, 2, 0, 1, "(123.45)"},
        {O::Number, "-1234", 0, 0x10, 20, 0, 2, 0, 1, "(1,234)."},
        {O::Number, "1234", 0, 0x10, 20, 0, 2, 0, 1, "1,234."},
        // Form code 2006 marks a negative with an X at the field's start.
        {O::Number, "-123", 0, 0, 10, 0, 2, 2006, 1, "X     123."},
        {O::Number, "123", 0, 0, 10, 0, 2, 2006, 1, "123."},
        // Leading zeros go only from texts with a point.
        {O::Number, "0012", 0x20, 0x80, 20, 2, 9, 0, 1, ".12"},
        {O::Number, "0012", 0x28, 0x80, 20, 2, 9, 0, 1, "0012"},
        // Identification numbers.
        {O::SSN, "123456789", 0, 0, 0, 0, 4, 0, 1, "123-45-6789"},
        {O::SSN, "12345", 0, 0, 0, 0, 4, 0, 1, "123-45"},
        {O::SSN, "1234", 0, 0, 0, 0, 4, 0, 1, "123-4"},
        {O::SSN, "123", 0, 0, 0, 0, 4, 0, 1, "123"},
        {O::SSN, "12-345", 0, 0, 0, 0, 4, 0, 1, "12-345"},
        {O::SSN, "", 0, 0, 0, 0, 4, 0, 1, ""},
        // Telephone numbers.
        {O::Phone, "1234567890", 0, 0, 0, 0, 7, 2010, 1, "(123) 456-7890"},
        {O::Phone, "", 0, 0, 0, 0, 7, 2010, 1, "(   ) "},
        {O::Phone, "12", 0, 0, 0, 0, 7, 2010, 1, "(12 ) "},
        {O::Phone, "1234567890", 0, 0, 0, 0, 7, 0, 1, "123-456-7890"},
        {O::Phone, "1234", 0, 0, 0, 0, 7, 0, 1, "123-4"},
        {O::Phone, "555-1234", 0, 0, 0, 0, 7, 0, 1, "555-1234"},
        // Texts by flags B, then padding, case and width.
        {O::Text, "A.b c", 0, 0x01, 20, 0, 1, 0, 1, "A-b c"},
        {O::Text, "A.b-c", 0, 0x08, 20, 0, 1, 0, 1, "A b c"},
        {O::Text, "A.b c", 0, 0x04, 20, 0, 1, 0, 1, "Abc"},
        {O::Text, "ABC", 0, 0x20, 20, 0, 1, 0, 1, "A B C"},
        {O::Text, "A.b c", 0, 0x40, 20, 0, 1, 0, 1, "Ab c"},
        {O::Text, "12", 0, 0x02, 6, 0, 1, 0, 1, "000012"},
        {O::Text, "", 0, 0x02, 3, 0, 1, 0, 1, "000"},
        {O::Text, "abc-z", 0x40, 0, 20, 0, 1, 0, 1, "ABC-Z"},
        // Letters of the code page change case too; signs stay.
        {O::Text,
         "caf\xe9 \xfc"
         "ber \x9a\x9c\x9e\xff \xf7\xdf\x80\xa9",
         0x40, 0, 20, 0, 1, 0, 1,
         "CAF\xc9 \xdc"
         "BER \x8a\x8c\x8e\x9f \xf7\xdf\x80\xa9"},
        {O::Text, "ab", 0x01, 0, 6, 0, 1, 0, 1, "    ab"},
        {O::Text, "AB", 0x04, 0, 7, 0, 1, 0, 1, "  AB"},
        {O::Text, "AB", 0x05, 0, 7, 0, 1, 0, 1, "     AB"},
        {O::Text, "ABCDEFG", 0x01, 0, 3, 0, 1, 0, 1, "ABC"},
        {O::Text, "", 0x01, 0, 3, 0, 1, 0, 1, ""},
        // Text form codes.
        {O::Text, "", 0, 0, 20, 0, 1, 2005, 1, "0"},
        {O::Text, "12", 0, 0, 20, 0, 1, 2005, 1, "12-"},
        {O::Text, "-12", 0, 0, 20, 0, 1, 2005, 1, "-12"},
        {O::Text, "12-345", 0, 0, 20, 0, 1, 2011, 1, "00001234522009"},
        {O::Text, "12/31/26", 0, 0, 20, 0, 1, 2020, 1, "12 31 26"},
        {O::Text, "12-34", 0, 0, 20, 0, 1, 2021, 1, "12 34"},
        {O::Text, "-", 0, 0, 20, 0, 1, 2021, 1, "-"},
        // The three reserved shapes leave the text alone.
        {O::Reserved, "1,2 x", 0xFF, 0xFF, 2, 2, 2, 2006, 2, "1,2 x"},
    };
    for (const Case& c : cases) {
        // All rows fail at the same source line, so the trace tells which one it was. Flags appear
        // in decimal: 0x28 reads as 40.
        SCOPED_TRACE(std::string(c.text) + " A " + std::to_string(c.flagsA) + " B " +
                     std::to_string(c.flagsB) + " code " + std::to_string(c.formCode));
        EXPECT_EQ(Shape(module, c), c.expected);
    }
    // Checked once after the loop, so it covers the rows with zeros too: without a row entry, the
    // flags alone decide whether a zero prints.
    EXPECT_TRUE(program.log.empty()) << "no shape above asks the program";
}

// Only lengths are compared here, so `expected` stays null; Shape never reads it. The guard byte
// in Shape does the other half of the check.
TEST_F(Formats, NoResultPassesTheTextBuffer) {
    // Both strings must outlive the table, which keeps only their c_str() pointers. Flag 0x20
    // spreads the 200 letters with blanks to 399 characters, well past the width of 255.
    const std::string longText(200, 'x');
    // The longest text that still fits with its terminator, so any character a formatter adds has
    // to push another one out.
    const std::string maxText(kPrintTextSize - 1, '7');
    const std::pair<Case, size_t> cases[] = {
        // Texts stop at their width, at most 255.
        {{Op::Text, longText.c_str(), 0, 0x20, 255, 0, 1, 0, 1, nullptr}, 255},
        {{Op::Text, maxText.c_str(), 0, 0, 255, 0, 1, 2005, 1, nullptr}, 255},
        {{Op::Number, "5", 0, 0, 0, 400, 2, 0, 1, nullptr}, kPrintTextSize - 1},
        {{Op::Number, maxText.c_str(), 0, 0x10, 0, 0, 2, 0, 1, nullptr}, kPrintTextSize - 1},
        {{Op::Phone, maxText.c_str(), 0, 0, 0, 0, 7, 2010, 1, nullptr}, kPrintTextSize - 1},
        {{Op::SSN, maxText.c_str(), 0, 0, 0, 0, 4, 0, 1, nullptr}, kPrintTextSize - 1},
    };
    for (const auto& [c, size] : cases) {
        // Prints the position in Op, for example 4 for Text.
        SCOPED_TRACE(static_cast<int>(c.op));
        EXPECT_EQ(Shape(module, c).size(), size);
    }
}

// `row` counts from 1, so row 2 means rows[1]. A zero there makes the module ask the program, and
// the answer decides whether the zero prints. Copies of 0 in the entry are first replaced by the
// copy of the call, in the caller's own table.
TEST_F(Formats, AZeroAsksItsRowEntryAndSettlesItsCopy) {
    ValueAddress rows[3] = {{4, 2, 2, 2, 5}, {6, 0, 0, 2, 9}, {7, 3, 4, 9, 1}};
    PrintFieldRecord record{};
    record.width = 10;
    record.address.kind = 2;
    record.row = 2;
    char text[kPrintTextSize] = "0";

    // The answer 0 blanks the zero, although the call is otherwise the same as the next one.
    program.numeric = 0;
    module.FormatNumber(0, 2, 5, text, &record, rows);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(program.log.back(), "18(6,5,5,2,9)");
    EXPECT_EQ(rows[1].copy, 5) << "the caller's table keeps the copy";
    EXPECT_EQ(rows[1].copy2, 5);

    program.numeric = 1;
    // The text has to be set again before each call, because the formatter has overwritten it.
    std::strcpy(text, "0");
    // The call now passes copy 8, but the first call has already stored 5 in rows[1], and the
    // logged request must still show 5.
    module.FormatNumber(0, 2, 8, text, &record, rows);
    EXPECT_STREQ(text, "0.");
    EXPECT_EQ(program.log.back(), "18(6,5,5,2,9)") << "a set copy stays";

    // This entry comes with copies 3 and 4, neither of them 0, so both must reach the program
    // unchanged although the call says 8.
    record.row = 3;
    std::strcpy(text, "000");
    record.decimals = 2;
    module.FormatNumber(0, 2, 8, text, &record, rows);
    EXPECT_STREQ(text, "0.00");
    EXPECT_EQ(program.log.back(), "18(7,3,4,9,1)");

    // Only zeros ask.
    const size_t asked = program.log.size();
    // A text with a digit other than 0 needs no answer: it is formatted with the two decimals set
    // above and the log keeps its length.
    std::strcpy(text, "10");
    module.FormatNumber(0, 2, 8, text, &record, rows);
    EXPECT_STREQ(text, "0.10");
    EXPECT_EQ(program.log.size(), asked);
}

TEST(CheckDigits, KnownVectors) {
    // Mod 10: the classic test numbers.
    EXPECT_EQ(CCheckDigits::Mod10("7992739871"), '3');
    EXPECT_EQ(CCheckDigits::Mod10("123456789"), '7');
    EXPECT_EQ(CCheckDigits::Mod10("987654321"), '7');
    // From the last digit, every second one is doubled: 8 + 3 + 4 + 1 = 16, and 4 more reach the
    // next ten. The dash takes no place in the alternation.
    EXPECT_EQ(CCheckDigits::Mod10("12-34"), '4') << "only digits count";
    // A sum of 0 is already a full ten, so the result must be '0' and not a ten that fits no
    // single digit.
    EXPECT_EQ(CCheckDigits::Mod10(""), '0');
    // OCR: every character by its code, weights 2, 1 from the last.
    EXPECT_EQ(CCheckDigits::Ocr("123"), '0');
    // The 5 doubles to 10, whose digits add up to 1, and 9 fills that to ten.
    EXPECT_EQ(CCheckDigits::Ocr("5"), '9');
    EXPECT_EQ(CCheckDigits::Ocr("A1"), '0');
    EXPECT_EQ(CCheckDigits::Ocr("123456789"), '7');
    // Both characters have codes below that of '0', so counting from '0' gives negative values;
    // the result must be a digit even then.
    EXPECT_GE(CCheckDigits::Ocr(" !"), '0');
    EXPECT_LE(CCheckDigits::Ocr(" !"), '9');

    // Case does not matter, and a zero character counts as a blank. Characters without a code give
    // an empty string rather than a filler.
    const std::pair<char, const char*> codes[] = {{'A', "01"}, {'z', "26"}, {'&', "27"},
                                                  {'0', "30"}, {'9', "39"}, {' ', "40"},
                                                  {0, "40"},   {'-', ""},   {'\xC9', ""}};
    // The character is shown as a number because some of these cannot be printed.
    for (const auto& [c, code] : codes)
        EXPECT_EQ(CCheckDigits::NameCode(c), code) << static_cast<int>(c);

    // Only the first four letters count: O, K, A, F give 6, 2, 1, 6. Shorter names are filled with
    // zeros on the right.
    EXPECT_EQ(CCheckDigits::LettersToDigits("Okafor"), "6216");
    EXPECT_EQ(CCheckDigits::LettersToDigits("Al"), "1300");
    // The dash is skipped and the Z moves up to second place, whereas the blank in the next row
    // holds a place of its own as 0.
    EXPECT_EQ(CCheckDigits::LettersToDigits("S-Z"), "2900");
    EXPECT_EQ(CCheckDigits::LettersToDigits("S Z"), "2090");
    EXPECT_EQ(CCheckDigits::LettersToDigits(""), "0000");
}

} // namespace value_format_test

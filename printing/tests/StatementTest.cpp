// Statements: amounts, note lines, the register's rows, total and page
// breaks with the heading repeated, and the records that read them from the
// document's values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/testing/HolderFixture.h"
#include "printing/CModuleBody.h"
#include "printing/CModuleNote.h"
#include "printing/CStatementRecord.h"
#include "printing/PrintItem.h"
#include "printing/StatementText.h"
#include "printing/tests/GoldenFile.h"
#include "printing/tests/PrintBytes.h"

namespace statement_test {

// Builds one register row in the order BuildRegister reads it: date, description in a 32-byte
// field, amount in cents. Tests append several of these to make a register's value.
PrintBytes Row(long long julian, const std::string& description, long long cents) {
    PrintBytes b;
    b.D(julian).Name(description, 32).D(cents);
    return b;
}

// Puts each line on a row of its own for comparison with a golden. Lines are numbered from 1, so
// the loop includes Count() itself.
std::string Joined(const PrintLines& lines) {
    std::string out;
    for (size_t n = 1; n <= lines.Count(); ++n)
        out += Visible(lines.Line(n)) + "\n";
    return out;
}

TEST(StatementText, AmountsHaveThousandsCommasAndOneLeadingMinus) {
    // The case -50 needs its sign handled apart from the division, since -50 / 100 is 0 and would
    // lose the minus. The value -2147483648 has no positive counterpart in 32 bits, and the last
    // case does not fit in 32 bits at all.
    const std::pair<long long, const char*> cases[] = {
        {0, "0.00"},
        {5, "0.05"},
        {-50, "-0.50"},
        {-150, "-1.50"},
        {100000, "1,000.00"},
        {123456789, "1,234,567.89"},
        {-2147483648ll, "-21,474,836.48"},
        {1234567890123ll, "12,345,678,901.23"},
    };
    for (const auto& [cents, text] : cases)
        EXPECT_EQ(StatementText::FormatCents(cents), text) << cents;
}

TEST(StatementText, NoteLinesEndAtCrLfOrEitherAloneAndWrapAtABlank) {
    // This line has 70 + 1 + 12 + 1 + 2 = 86 characters, over the limit of 79. Its last blank
    // within the limit follows the a's, so it splits into 70 and 15 characters and the blank is
    // dropped. The 100 x's have no blank and are cut at 79, leaving 21.
    const std::string longLine = std::string(70, 'a') + " bbbbbbbbbbbb cc";
    const std::string text =
        "one\r\ntwo\rthree\nfour\r\n\r\n" + longLine + "\r\n" + std::string(100, 'x');
    // The length counts the terminator, as a stored note's does; it must not add a character or a
    // line to the result.
    const auto lines = StatementText::SplitNote(text.c_str(), text.size() + 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four", "",
                                               std::string(70, 'a'), "bbbbbbbbbbbb cc",
                                               std::string(79, 'x'), std::string(21, 'x')}));
}

TEST(StatementText, ARegisterPrintsRowsSkipsEmptyOnesAndTotalsIn64Bits) {
    // The printed rows add up to 123456789 - 150 - 50 = 123456589 cents, or 1,234,565.89. The two
    // rows without description and amount differ in their date, 0 and 0xFFFFFFFF, and both count
    // as empty.
    PrintBytes value;
    value.Raw(Row(0, "Flour and sugar", 123456789).s)
        .Raw(Row(0, "", 0).s)
        .Raw(Row(0xFFFFFFFF, "", 0).s)
        .Raw(Row(0, "Refund", -150).s)
        .Raw(Row(0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", -50).s) // 32 bytes, no NUL
        .Raw("short");                                          // a cut row is not read
    StatementText text(1, "Harbor Light Bakery", "Business Income Statement", "line 3");
    text.BuildRegister(reinterpret_cast<const BYTE*>(value.s.data()), value.size());
    ExpectGolden("register.txt", Joined(text.Lines()));
    EXPECT_EQ(text.EndLine(), 15);
}

TEST(StatementText, ALongRegisterBreaksAtSixtyAndRepeatsTheHeading) {
    PrintBytes value;
    for (int i = 1; i <= 70; ++i)
        value.Raw(Row(0, "Row " + std::to_string(i), i).s);
    StatementText text(45, "Harbor", "Title", "");
    text.BuildRegister(reinterpret_cast<const BYTE*>(value.s.data()), value.size());
    const PrintLines& lines = text.Lines();
    // A form feed is an entry of its own in the lines, so its position also tells how many lines
    // came before it.
    std::vector<size_t> breaks;
    for (size_t n = 1; n <= lines.Count(); ++n)
        if (lines.Line(n) == "\f")
            breaks.push_back(n);
    // Begun at line 45 the heading fits (it starts at or before 50); rows
    // run to line 60, then a page with the page title and the heading again.
    ASSERT_EQ(breaks.size(), 2u);
    EXPECT_EQ(lines.Line(1), "For Title");
    EXPECT_EQ(breaks[0], 17u); // lines 45 to 60 of the first page
    // After a form feed the page title is the second entry and the statement's heading begins at
    // the fifth.
    EXPECT_EQ(lines.Line(breaks[0] + 2), "Harbor  Supplemental Information");
    EXPECT_EQ(lines.Line(breaks[0] + 5), "For Title");
    EXPECT_EQ(lines.Line(breaks[1] + 5), "For Title");
    ExpectGolden("register-breaks.txt", Joined(lines));
}

TEST(StatementText, AHeadingThatWouldStartBelowFiftyStartsANewPage) {
    StatementText text(51, "Harbor", "Title", "");
    const std::string note = "a note";
    text.BuildNote(reinterpret_cast<const BYTE*>(note.data()), note.size());
    ASSERT_GE(text.Lines().Count(), 2u);
    EXPECT_EQ(text.Lines().Line(1), "\f");
    EXPECT_EQ(text.Lines().Line(3), "Harbor  Supplemental Information");
}

TEST(StatementText, ANoteOver800BytesIsReadBounded) {
    // Only 800 bytes are read, the last kept for the terminator, which leaves 799 characters.
    // Without blanks they fill ten lines of 79 and one of 9, too few to reach a page break whose
    // form feed and titles would add to the count.
    std::string note(2000, 'n');
    StatementText text(1, "Harbor", "Title", "");
    text.BuildNote(reinterpret_cast<const BYTE*>(note.data()), note.size());
    size_t characters = 0;
    for (size_t n = 7; n <= text.Lines().Count(); ++n)
        characters += text.Lines().Line(n).size();
    EXPECT_EQ(characters, 799u);
}

class StatementRecords : public HolderFixture {};

// A statement whose one line is longer than the attribute bytes a caller
// receives, underlined throughout.
class WideStatement : public CStatementRecord {
public:
    // The line is put in directly and the count set by hand, because no Load runs here to do it.
    WideStatement() : CStatementRecord(nullptr) {
        m_lines.Append(std::string(200, 'x'), std::vector<BYTE>(200, 0x02));
        m_lineCount = 1;
    }
};

TEST(PrintRecordAttributes, NoRecordWritesPastTheCallersBuffer) {
    // The interface gives the caller 160 bytes: what lies after them in a
    // larger buffer stays as it was.
    CPrintRecord base(nullptr);
    WideStatement wide;
    const struct {
        const char* name;
        CPrintRecord* record;
        BYTE written;
    } cases[] = {{"base", &base, 0x00}, {"statement", &wide, 0x02}};
    for (const auto& c : cases) {
        // The fill 0xEE differs from both expected values, 0x00 and 0x02, so an untouched byte can
        // be told from a written one. Of the 256 bytes, 256 - 160 = 96 must keep it.
        BYTE buffer[256];
        std::memset(buffer, 0xEE, sizeof buffer);
        c.record->GetLineAttributes(buffer, 1);
        EXPECT_EQ(std::count(buffer, buffer + 160, c.written), 160) << c.name;
        EXPECT_EQ(std::count(buffer + 160, buffer + sizeof buffer, 0xEE), 96) << c.name;
    }
}

TEST_F(StatementRecords, RecordsReadTheirValueAndAnAbsentValuePrintsNothing) {
    const WORD form = module.AddForm("I0QOUSPL", {2, 2}, 1);
    module.AddField(form, "L3", 2);
    Bind();
    const std::string note = "First line\r\nSecond line";
    // The key's numbers are the form, copy, part and field later given to Load, each as three
    // digits. Notes are stored under MOD_ND and registers under MOD_BD; a mismatch would read as
    // an absent value.
    values.SetValue("MOD_ND 001 001 002 003", note.data(), static_cast<WORD>(note.size() + 1));
    const std::string rows = Row(0, "Flour", 1000).s + Row(0, "", 0).s;
    values.SetValue("MOD_BD 001 001 002 003", rows.data(), static_cast<WORD>(rows.size()));

    CModuleNote noteRecord(&holder);
    ASSERT_EQ(noteRecord.Load(PRINT_ITEM_NOTE, 1, 1, 2, 3, 1, PRINT_FLAG_STATEMENT), 1);
    char line[CPrintRecord::kTextSize];
    std::vector<std::string> lines;
    for (WORD n = 1; n <= noteRecord.GetLineCount(); ++n) {
        noteRecord.GetLine(line, n);
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[6], "First line");
    EXPECT_EQ(lines[7], "Second line");
    EXPECT_EQ(noteRecord.GetEndLine(), 11);
    BYTE attributes[CPrintRecord::kAttributeSize];
    noteRecord.GetLineAttributes(attributes, 7);
    EXPECT_EQ(std::count(attributes, attributes + sizeof attributes, 0),
              static_cast<long>(CPrintRecord::kAttributeSize));

    CModuleBody body(&holder);
    ASSERT_EQ(body.Load(PRINT_ITEM_REGISTER, 1, 1, 2, 3, 1, PRINT_FLAG_STATEMENT), 1);
    body.GetLine(line, 7);
    EXPECT_NE(std::string(line).find("Flour"), std::string::npos);
    body.GetLine(line, 9);
    EXPECT_NE(std::string(line).find("Total"), std::string::npos);
    EXPECT_NE(std::string(line).find("10.00"), std::string::npos);

    CModuleNote none(&holder);
    EXPECT_EQ(none.Load(PRINT_ITEM_NOTE, 1, 1, 2, 4, 7, PRINT_FLAG_STATEMENT), 1);
    EXPECT_EQ(none.GetLineCount(), 0);
    EXPECT_EQ(none.GetEndLine(), 7);
}

} // namespace statement_test

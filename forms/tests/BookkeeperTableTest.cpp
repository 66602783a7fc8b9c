// The bookkeeper register's rules: currency texts, cents, limits, and what
// it stores and reads back under its named value.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "controls/util/CDate.h"
#include "forms/CBookkeeperTable.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/PrinterDefs.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/ScratchRoot.h"
#include "platform/window/MessageBoxScript.h"

using platform::MessageBoxScript;

namespace bookkeeper_table_test {

// The same name goes to Setup and to Store, so bytes planted by a test are the ones the next
// LoadData reads, and SaveData's bytes can be read back under it.
constexpr const char* kKey = "MOD_BD 002 001 002 004";

// Each test gets a fresh, still unloaded table, so a test calls Load before it edits cells or
// checks rows. Members are destroyed in reverse order of declaration: the table goes first, while
// the result, holder and values it was pointed at still exist.
class Bookkeeper : public ::testing::Test {
protected:
    void SetUp() override {
        // The shown boxes are held statically, so without this reset a box from an earlier test
        // would shift the indexes and counts read from Shown().
        MessageBoxScript::Reset();
        holder.BindDocument(&values);
        table.Setup(&result, kKey, &holder, 2, 1, 2, 4);
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the lines after a
    // failed Load still run.
    void Load() { ASSERT_TRUE(table.LoadData(table.GetTitle())); }
    // Writes raw bytes past the table, so a test can plant lengths and contents the register would
    // not save itself. The length must fit in 16 bits; the longest used, 401 rows of 40 bytes, is
    // 16,040.
    void Store(const std::string& bytes) {
        values.SetValue(kKey, bytes.data(), static_cast<WORD>(bytes.size()));
    }
    // Builds one stored row as its raw memory. The braces zero the struct and strncpy fills the
    // rest of the description with zeros, so two rows with equal values are equal byte for byte. A
    // text as long as the array would be left without a terminator.
    static std::string Row(uint32_t date, const char* text, int32_t cents) {
        BookkeeperRow r{};
        r.date = date;
        std::strncpy(r.description, text, sizeof r.description);
        r.amount = cents;
        return std::string(reinterpret_cast<const char*>(&r), sizeof r);
    }
    std::string Cell(int row, int col) {
        CString text;
        table.GetCellText(row, col, text);
        return text.GetString();
    }

    CQORDataObject values;
    CFormModule holder;
    // Setup receives its address, and SaveData fills it with the flags, the whole-dollar value and
    // the cents.
    CBookkeeperTable::Result result;
    CBookkeeperTable table;
};

TEST(BookkeeperAmounts, CurrencyTextsCarryThousandsCommas) {
    // Rounding goes to two places, so 12345.678 ends in .68. The minus sign never draws a comma
    // after it: -999999.99 gives -999,999.99.
    const std::pair<double, const char*> cases[] = {
        {1234567.5, "1,234,567.50"},
        {-1234.5, "-1,234.50"},
        {0.0, "0.00"},
        {999.99, "999.99"},
        {1000, "1,000.00"},
        {-999999.99, "-999,999.99"},
        {-9999999.49, "-9,999,999.49"},
        {12345.678, "12,345.68"},
        {-5.25, "-5.25"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CBookkeeperTable::FormatAmount(value), text) << value;
    // A value past the register's limits keeps its last 11 characters.
    EXPECT_EQ(CBookkeeperTable::FormatAmount(123456789012.25), "56789012.25");
}

TEST(BookkeeperAmounts, TypedAmountsReadAsCents) {
    // Dollar signs, commas and blanks are passed over, and a minus counts only in front: "12-3"
    // reads as 123.00. Half cents round away from zero, so 0.125 gives 13 and -0.005 gives -1.
    // Text without digits reads as 0.
    const std::pair<const char*, LONG> cases[] = {
        {"$1,000", 100000},
        {"1,234.50", 123450},
        {"-1,234.50", -123450},
        {"", 0},
        {"-", 0},
        {"0.125", 13},
        {"-0.125", -13},
        {"-0.005", -1},
        {"12-3", 12300},
        {" 7 . 5 ", 750},
        {"abc", 0},
    };
    for (const auto& [text, cents] : cases)
        EXPECT_EQ(CBookkeeperTable::AmountToCents(CBookkeeperTable::ParseAmount(text)), cents)
            << text;
    // 1e12 dollars is 1e14 cents, more than a 32-bit LONG holds, so the result stops at the
    // largest LONG instead of wrapping.
    EXPECT_EQ(CBookkeeperTable::AmountToCents(1e12), 2147483647);
}

TEST_F(Bookkeeper, AmountsAndTotalsAreHeldToTheLimit) {
    Load();
    // The limit behaves as if applied to whole dollars after rounding: 9,999,999.49 still rounds
    // to 9,999,999, while .50 reaches 10,000,000 and is refused. The same holds below zero.
    EXPECT_TRUE(table.ValidateCell(0, 3, "9,999,999.49"));
    EXPECT_TRUE(table.ValidateCell(0, 3, "-9999999.49"));
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_FALSE(table.ValidateCell(0, 3, "9,999,999.50"));
    EXPECT_FALSE(table.ValidateCell(0, 3, "-9999999.50"));
    table.SetCellText(0, 3, "6,000,000");
    // Each amount alone is allowed, but 6,000,000 + 4,000,000 passes the limit for the total,
    // which has its own message.
    EXPECT_FALSE(table.ValidateCell(1, 3, "4,000,000"));
    // The row's own old amount does not count twice.
    EXPECT_TRUE(table.ValidateCell(0, 3, "9,000,000"));
    // ValidateCell only judges a text, so row 0 still held 6,000,000 here and not the accepted
    // 9,000,000. The negative side then fails at -10,000,000.
    table.SetCellText(0, 3, "-6,000,000");
    EXPECT_FALSE(table.ValidateCell(1, 3, "-4,000,000"));
    EXPECT_FALSE(table.ValidateCell(2, 1, "13/45/2026"));
    EXPECT_TRUE(table.ValidateCell(2, 1, "11/15/2026"));
    EXPECT_TRUE(table.ValidateCell(2, 2, "anything at all"));
    const auto& shown = MessageBoxScript::Shown();
    // Five refusals, one box each, in the order they were made; accepted entries add none. The
    // ASSERT stops the test before a missing box could be indexed.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].text, "The amount entered exceeds the allowable limit of $9,999,999.");
    EXPECT_EQ(shown[0].caption, "Bookkeeper Total");
    EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(shown[1].text, "The amount entered exceeds the allowable limit of $-9,999,999.");
    EXPECT_EQ(shown[2].text, "The amount entered has caused the total to exceed the allowable "
                             "limit of $9,999,999.");
    EXPECT_EQ(shown[3].text, "The amount entered has caused the total to exceed the allowable "
                             "limit of $-9,999,999.");
    EXPECT_EQ(shown[4].caption, "Bookkeeper");
    EXPECT_EQ(shown[4].text, "The date entered is out of range or in\nan invalid format.  Please "
                             "enter a valid\ndate.  For example, 11/15/97.");
}

TEST_F(Bookkeeper, CellsShowAndStoreTheirRow) {
    Load();
    // The return value tells whether the cell changed: 1 for a new text, 0 for the same text again
    // or for the row number column, which takes no input.
    EXPECT_EQ(table.SetCellText(3, 1, "2/14/2026"), 1);
    EXPECT_EQ(table.SetCellText(3, 1, "2/14/2026"), 0);
    EXPECT_EQ(table.SetCellText(3, 2, "A description longer than thirty characters"), 1);
    EXPECT_EQ(table.SetCellText(3, 3, "1234.5"), 1);
    EXPECT_EQ(table.SetCellText(3, 0, "99"), 0);
    // The number column is worked out from the row index plus one and holds nothing of its own.
    EXPECT_EQ(Cell(3, 0), "4");
    EXPECT_EQ(Cell(3, 1), "2/14/2026");
    EXPECT_EQ(Cell(3, 2), "A description longer than thir");
    EXPECT_EQ(Cell(3, 3), "1,234.50");
    // An empty row shows blanks, not 0.00 or a date made from 0.
    EXPECT_EQ(Cell(4, 1), "");
    EXPECT_EQ(Cell(4, 3), "");
    CString footer;
    table.GetFooterText(3, footer);
    EXPECT_EQ(footer, "1,234.50");
    table.GetFooterText(2, footer);
    EXPECT_EQ(footer, "Total:  ");
    EXPECT_EQ(table.CountRows(), 1);
    EXPECT_TRUE(table.IsCellReadOnly(0, 0));
    // The register has 400 rows, 0 to 399; row 400 lies past the end and is read-only in its
    // otherwise editable columns.
    EXPECT_FALSE(table.IsCellReadOnly(399, 3));
    EXPECT_TRUE(table.IsCellReadOnly(400, 1));
    EXPECT_EQ(table.GetTotalWidth(), 30 + 80 + 210 + 121);
    table.SetScale(1.25);
    // Widths are divided by the scale: 210 / 1.25 = 168. The amount column gives 121 / 1.25 =
    // 96.8, cut to 96, and then loses 5 more.
    EXPECT_EQ(table.GetColWidth(2), 168);
    EXPECT_EQ(table.GetColWidth(3), 96 - 5);
}

TEST_F(Bookkeeper, SavingStoresRowsUpToTheLastFilledOneWithTheTotal) {
    Load();
    table.SetCellText(3, 2, "Flour");
    table.SetCellText(3, 3, "1000");
    table.SetCellText(7, 3, "234.50");
    ASSERT_TRUE(table.SaveData(table.GetTitle()));
    // The last filled row is index 7, so 8 rows of 40 bytes are stored, the empty ones between
    // included; dropping them would move later rows up on reload.
    EXPECT_EQ(values.GetValueSize(kKey), 320);
    EXPECT_EQ(result.flags, 3u);
    // The whole-dollar value rounds halves away from zero, 1234.50 to 1235 and below -1234.50 to
    // -1235, while the cents stay exact.
    EXPECT_EQ(result.value, 1235);
    EXPECT_EQ(result.cents, 123450);
    table.SetCellText(3, 3, "-1000");
    table.SetCellText(7, 3, "-234.50");
    table.SaveData(table.GetTitle());
    EXPECT_EQ(result.value, -1235);
    EXPECT_EQ(result.cents, -123450);
    // Emptied, the register keeps no value and hands back 0.
    table.SetCellText(3, 2, "");
    table.SetCellText(3, 3, "");
    table.SetCellText(7, 3, "");
    table.SaveData(table.GetTitle());
    EXPECT_FALSE(values.HasValue(kKey));
    EXPECT_EQ(result.flags, 1u);
    EXPECT_EQ(result.value, 0);
    EXPECT_EQ(result.cents, 0);
}

// A date, a text or an amount alone is enough to fill a row. With no gap the first empty row
// follows the last stored one, but a full register has none and gives 0. In the damaged-date case
// row 0 is the first empty one, though CountRows still includes it.
TEST_F(Bookkeeper, LoadingStartsOnTheFirstEmptyRow) {
    const uint32_t day = CDate::ToJulian(3, 1, 2026);
    struct Case {
        const char* name;
        std::string stored;
        int firstEmpty;
        int rows;
    };
    std::string full;
    for (int i = 0; i < 400; ++i)
        full += Row(day, "x", 1);
    const Case cases[] = {
        {"nothing stored", "", 0, 0},
        {"a gap among the rows", Row(day, "a", 5) + Row(0, "", 0) + Row(day, "", 0), 1, 2},
        {"a damaged date counts as none", Row(0xFFFFFFFF, "", 0) + Row(day, "", 1), 0, 2},
        {"every stored row filled", Row(day, "a", 5) + Row(0, "b", 0) + Row(0, "", 7), 3, 3},
        {"the whole register filled", full, 0, 400},
    };
    // One table serves all cases, so each Load has to replace the rows of the case before;
    // leftovers would show in both numbers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored.empty())
            values.RemoveValue(kKey);
        else
            Store(c.stored);
        Load();
        EXPECT_EQ(table.GetFirstEmptyRow(), c.firstEmpty);
        EXPECT_EQ(table.CountRows(), c.rows);
    }
}

TEST_F(Bookkeeper, DamagedStoredValuesLoadWithoutOverrunningTheRegister) {
    // Short of a row: nothing is taken.
    Store(std::string(39, 'x'));
    Load();
    EXPECT_EQ(table.CountRows(), 0);
    // A part row after whole ones is dropped; 401 rows keep 400.
    Store(Row(0, "a", 100) + std::string(39, 'x'));
    Load();
    EXPECT_EQ(table.CountRows(), 1);
    EXPECT_EQ(table.GetTotalCents(), 100);
    std::string many;
    for (int i = 0; i < 401; ++i)
        many += Row(0, "", 1);
    // 401 rows of one cent each: both the count and the total come to 400, so the extra row is
    // neither kept nor added.
    Store(many);
    Load();
    EXPECT_EQ(table.CountRows(), 400);
    EXPECT_EQ(table.GetTotalCents(), 400);
    // A description without its terminator reads as at most 30 characters.
    std::string row = Row(0, "", 0);
    // The date takes bytes 0 to 3, so this fills the whole 32-byte description and leaves no zero
    // in it.
    std::memset(&row[4], 'D', 32);
    Store(row);
    Load();
    EXPECT_EQ(Cell(0, 2), std::string(30, 'D'));
    // Saved again, the damaged date is dropped and the text stays cut.
    Store(Row(0x80000001u, "y", 0));
    Load();
    EXPECT_EQ(Cell(0, 1), "");
    table.SaveData(table.GetTitle());
    std::string stored(values.GetValueSize(kKey), '\0');
    values.GetValue(kKey, stored.data());
    // The comparison covers all 40 bytes, so the date must be stored as 0 and the space after the
    // text as zeros.
    EXPECT_EQ(stored, Row(0, "y", 0));
}

// One row holds only an amount and the other only a text, so both kinds must go, and the total
// must follow without a save or reload.
TEST_F(Bookkeeper, ClearAllEmptiesTheRowsAndTheTotal) {
    Load();
    table.SetCellText(0, 3, "5");
    table.SetCellText(9, 2, "x");
    table.ClearAll();
    EXPECT_EQ(table.CountRows(), 0);
    EXPECT_EQ(table.GetTotal(), 0.0);
}

// The TextOut calls of a recording DC: where each text starts, and the text.
struct Drawn {
    int x, y;
    std::string text;
};

// Keeps the order in which the texts were drawn, which the statement test relies on when it picks
// them by index.
std::vector<Drawn> TextsOf(const CRecordingDC& dc) {
    std::vector<Drawn> out;
    const std::regex line(R"(^TextOut (-?\d+),(-?\d+) \"(.*)\")");
    for (const std::string& l : dc.Lines()) {
        std::smatch m;
        // Cuts off what the log writes after the closing quote. A line without a quote makes rfind
        // give npos, and npos + 1 is 0, so head is empty and cannot match.
        std::string head = l.substr(0, l.rfind('"') + 1);
        if (std::regex_search(head, m, line))
            out.push_back({std::stoi(m[1]), std::stoi(m[2]), m[3]});
    }
    return out;
}

TEST_F(Bookkeeper, TheStatementListsTheFilledRowsUnderItsHeadWithTheirTotal) {
    Load();
    table.SetCellText(0, 1, "1/5/2026");
    table.SetCellText(0, 2, "Flour");
    table.SetCellText(0, 3, "1,000");
    table.SetCellText(4, 2, "Refund");
    table.SetCellText(4, 3, "-50");
    table.SetCellText(9, 1, "2/1/2026");
    table.SetCellText(9, 3, "234.50");
    CRecordingDC dc;
    CRecordingDC::MakePrinter(dc, 300, 2550, 3300, 0);
    int asked = 0;
    ASSERT_TRUE(table.DrawStatement(&dc, [&] { return ++asked > 0; }));
    // The callback is asked once for each filled row, 3 times here, and not for the empty rows
    // between them.
    EXPECT_EQ(asked, 3);
    // The expected places are multiples of this font's average width and line height, so it must
    // be selected before anything is measured.
    dc.SelectStockObject(DEVICE_DEFAULT_FONT);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    const int cw = tm.tmAveCharWidth;
    const int lh = tm.tmHeight + tm.tmExternalLeading;
    // Amounts end at column 70, so a text starts at that edge less its own width.
    auto right = [&](const std::string& s) { return 70 * cw - dc.GetTextExtent(s.c_str()).cx; };
    const std::vector<Drawn> texts = TextsOf(dc);
    // Twenty texts: 0 to 2 are the title line and its rule, 3 to 5 the column heads, 6 to 16 the
    // rows, 17 to 19 the closing rule and total.
    ASSERT_EQ(texts.size(), 3u + 4u + 3u * 4u - 2u + 3u) << dc.Text();
    EXPECT_EQ(texts[0].text, "Bookkeeper: ");
    EXPECT_EQ(texts[1].x, dc.GetTextExtent("Bookkeeper: ").cx);
    EXPECT_EQ(texts[2].text, std::string(80, '-'));
    EXPECT_EQ(texts[3].text, "Date");
    EXPECT_EQ(texts[3].x, 6 * cw);
    EXPECT_EQ(texts[4].text, "Description");
    EXPECT_EQ(texts[4].x, 20 * cw);
    EXPECT_EQ(texts[5].text, "Amount");
    EXPECT_EQ(texts[5].x, right("Amount"));
    // Row 1: number, date, description, amount, one line below the head.
    EXPECT_EQ(texts[6].text, "1");
    EXPECT_EQ(texts[6].y, 4 * lh);
    EXPECT_EQ(texts[7].text, "1/5/2026");
    EXPECT_EQ(texts[7].x, 6 * cw);
    EXPECT_EQ(texts[8].text, "Flour");
    EXPECT_EQ(texts[9].text, "1,000.00");
    EXPECT_EQ(texts[9].x, right("1,000.00"));
    // Row 2 has no date; row 3 (register row 10) no description.
    EXPECT_EQ(texts[10].text, "2");
    // A missing date draws no text at all, so the description comes right after the number; a
    // missing description still draws an empty one, as index 15 shows.
    EXPECT_EQ(texts[11].text, "Refund");
    EXPECT_EQ(texts[12].text, "-50.00");
    EXPECT_EQ(texts[13].text, "3");
    EXPECT_EQ(texts[15].text, "");
    EXPECT_EQ(texts[16].text, "234.50");
    EXPECT_EQ(texts[17].text, std::string(80, '='));
    EXPECT_EQ(texts[18].text, "Total");
    EXPECT_EQ(texts[18].x, 6 * cw);
    EXPECT_EQ(texts[19].text, "1,184.50");
    EXPECT_EQ(texts[19].x, right("1,184.50"));
    EXPECT_EQ(texts[19].y, 8 * lh);
}

TEST_F(Bookkeeper, AStatementThatIsStoppedPrintsNoTotal) {
    Load();
    for (int i = 0; i < 5; ++i)
        table.SetCellText(i, 3, "1");
    CRecordingDC dc;
    CRecordingDC::MakePrinter(dc, 300, 2550, 3300, 0);
    int asked = 0;
    // The callback agrees twice and refuses the third time. Drawing ends there: it is not asked
    // about rows 4 and 5, and the call returns false.
    EXPECT_FALSE(table.DrawStatement(&dc, [&] { return ++asked < 3; }));
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(dc.Text().find("Total"), std::string::npos);
}

TEST_F(Bookkeeper, ALongRegisterPrintsToAPdfWithAHeadOnEveryPage) {
    Load();
    for (int i = 0; i < 120; ++i) {
        table.SetCellText(i, 2, ("Supplies " + std::to_string(i + 1)).c_str());
        table.SetCellText(i, 3, "10.25");
    }
    // The process id keeps test processes running side by side out of each other's folder.
    const std::filesystem::path dir =
        ScratchRoot() / ("bookkeeper_pdf_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string pdf = (dir / "register.pdf").string();
    CDC printer;
    ASSERT_TRUE(printer.CreateDC(nullptr, nullptr, nullptr, nullptr));
    DOCINFO info{};
    info.cbSize = sizeof info;
    info.lpszDocName = "Quorvane";
    info.lpszOutput = pdf.c_str();
    ASSERT_GT(printer.StartDoc(&info), 0);
    ASSERT_GT(printer.StartPage(), 0);
    // The test opens only the first page and closes the last; DrawStatement has to change pages
    // itself between them for the count to reach 2.
    ASSERT_TRUE(table.DrawStatement(&printer, [] { return TRUE; }));
    printer.EndPage();
    printer.EndDoc();
    printer.DeleteDC();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // Reading the PDF back needs both tools; that the file was written is checked before this,
    // even where they are not installed.
    if (!ctest::HaveTool("pdfinfo") || !ctest::HaveTool("pdftotext"))
        GTEST_SKIP() << "poppler-utils are not installed";
    std::smatch m;
    const std::string pdfInfo = ctest::ShellOutput("pdfinfo '" + pdf + "'");
    ASSERT_TRUE(std::regex_search(pdfInfo, m, std::regex("Pages:\\s+(\\d+)")));
    const int pages = std::stoi(m[1]);
    EXPECT_GE(pages, 2);
    const std::string text = ctest::PdfText(pdf);
    size_t heads = 0;
    // The colon belongs to the title line, so each match is one page head, and the count must
    // equal the page count from pdfinfo.
    for (size_t at = text.find("Bookkeeper:"); at != std::string::npos;
         at = text.find("Bookkeeper:", at + 1))
        ++heads;
    EXPECT_EQ(heads, static_cast<size_t>(pages));
    // The blank after "Supplies 1" keeps it from matching "Supplies 10" or "Supplies 100". The
    // total is 120 times 10.25.
    for (const char* words : {"Supplies 1 ", "Supplies 120", "Description", "Total", "1,230.00"})
        EXPECT_NE(text.find(words), std::string::npos) << words;
    std::filesystem::remove_all(dir);
}

} // namespace bookkeeper_table_test

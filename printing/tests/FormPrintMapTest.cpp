// Form print maps over the in-memory module: text pages with attributes and
// the small-font column walk, laser runs, row maps and row values, and
// damaged layouts and maps that fail the load without reading past them.
#include <gtest/gtest.h>

#include <string>

#include "app/testing/HolderFixture.h"
#include "printing/CFormPrintMap.h"
#include "printing/tests/GoldenFile.h"
#include "printing/tests/LayoutBuilder.h"
#include "printing/tests/MapRuns.h"

namespace form_print_map_test {

// Only the low four bits of an attribute byte show: 0 to 9 come out as digits and 10 to 15 as the
// characters from ':' to '?'. Bits above them are dropped, so a change there does not alter the
// golden text.
std::string Attributes(const std::vector<BYTE>& bytes) {
    std::string out;
    for (BYTE b : bytes)
        out += static_cast<char>('0' + (b & 0x0F));
    return out;
}

// Lines are counted from 1. The bars make trailing blanks visible, and the blank before the
// attributes puts each digit under its character, except after a byte that Visible widens, such as
// a form feed.
std::string TextPage(const CFormPrintMap& map) {
    std::string out;
    for (size_t n = 1; n <= map.Lines().Count(); ++n)
        out += "|" + Visible(map.Lines().Line(n)) + "|\n " + Attributes(map.Lines().Attributes(n)) +
               "\n";
    return out;
}

// The rectangle numbers are printed for rectangles alone, so a text run's unused fields never
// reach the golden file.
std::string Runs(CFormPrintMap& map) {
    std::string out;
    for (const auto& [r, text] : MapRuns(map)) {
        out += std::to_string(r.kind) + " font " + std::to_string(r.font) + " at " +
               std::to_string(r.x) + "," + std::to_string(r.y);
        if (r.kind == PclRecord::kRectangle)
            out += " rect " + std::to_string(r.rectX) + "," + std::to_string(r.rectY) + " " +
                   std::to_string(r.rectWidth) + "x" + std::to_string(r.rectHeight) + " shade " +
                   std::to_string(r.shade);
        out += " \"" + text + "\"\n";
    }
    return out;
}

class FormPrintMapTest : public HolderFixture {
protected:
    void SetUp() override {
        HolderFixture::SetUp();
        // The form numbers must be known before Write, because the tests pack them into layout and
        // map bytes first and bind afterwards.
        form = module.AddForm("I0QOUSMA", {2, 2, 1}, 3);
        side = module.AddForm("I0QOUSSD", {2, 3}, 4);
    }
    // Binding resets the module, so the values come after it.
    void Write(const std::map<std::string, std::string>& entries) {
        // The entries have to be in the file before Bind. A test with values of its own sets them
        // after Write, for the same reason as the ones below.
        WriteOvl("QORPRT.OVL", entries);
        Bind();
        module.SetText(form, 1, 1, 1, "Harbor");
        module.SetNumber(form, 1, 2, 1, 4125);
        module.SetNumber(form, 2, 2, 1, 75);
    }
    WORD form = 0, side = 0;
};

TEST_F(FormPrintMapTest, ATextPagePlacesValuesTextsAndAttributes) {
    LayoutBuilder layout;
    layout.laserLines = 3;
    layout.textLines = 4;
    layout.Field(1, 10, 10, form, 0, 0, 1, 1)
        .Field(2, 0, 8, form, 0, 0, 2, 1)
        .Field(3, 20, 8, form, 1, 2, 2, 1)
        .Mark(2, 5, PRINT_ATTR_SMALL)
        .Mark(3, 10, PRINT_ATTR_UNDERLINE)
        .Fixed(1, 1, "A")
        .Fixed(2, 30, "TOTAL")
        .Fixed(3, 0, "Z")
        .TextOnly(4, 3, "text only");
    Write({{"PAGE1", layout.Bytes()}});
    CFormPrintMap map(&holder);
    ASSERT_EQ(map.Load(1, "PAGE1", "", form, 1, form, 1, 1, 0), 1) << map.LastError().Describe();
    ExpectGolden("fake-text-page.txt", TextPage(map));
    EXPECT_EQ(map.GetLineCount(), 5);
    EXPECT_FALSE(holder.GetPrintFile()->IsOpen());

    // Entered below the top of a page, the page starts with a form feed.
    ASSERT_EQ(map.Load(1, "PAGE1", "", form, 1, form, 1, 7, 0), 1);
    EXPECT_EQ(map.Lines().Line(1), "\f");
    EXPECT_EQ(map.GetLineCount(), 6);
}

TEST_F(FormPrintMapTest, LaserRunsSortByFontThenLineAndSkipLineOne) {
    LayoutBuilder layout;
    layout.laserLines = 5;
    layout.Field(1, 10, 10, form, 0, 0, 1, 1)
        .Field(4, 1, 10, form, 0, 0, 1, 1)
        .Field(3, 13, 10, form, 0, 0, 2, 1)
        .Field(2, 13, 10, form, 0, 0, 1, 2) // empty: no run
        .Fixed(1, 5, "top")
        .Fixed(5, 2, "left")
        .Fixed(2, 40, "right");
    // The literal is split after \x1B because a hex escape takes in all hex digits that follow,
    // and the E would become part of it. The cursor move is in 720ths of an inch: 300 and 200
    // become 125 and 83 dots at 300 dots per inch.
    const std::string pcl = "\x1B"
                            "E\x1B&a300h200VForm text\x1B*c100a20b3g2P";
    Write({{"PAGE2", layout.Bytes()}, {"LASER2", pcl}});
    CFormPrintMap map(&holder);
    ASSERT_EQ(map.Load(2, "PAGE2", "LASER2", form, 1, form, 1, 1, 0), 1)
        << map.LastError().Describe();
    ExpectGolden("fake-runs.txt", Runs(map));
    // For a laser page the line count is the number of runs, not the number of lines on the page.
    EXPECT_EQ(map.GetLineCount(), map.RunCount());
}

TEST_F(FormPrintMapTest, RowMapsFillRowsWithinLimitsThenTheRest) {
    RowMapBuilder rowMap;
    rowMap.mapId = 7;
    // This must equal the number of Column calls made for a source. The reader works out the size
    // of the column area from it, and a larger number makes the load fail, as the damaged MAP3
    // shows.
    rowMap.columnsPerSource = 3;
    rowMap.Limit(1, form, 0, 0, 2, 2)
        .Source(1, side, 1, 4, 1, 2, 1)
        .Column(side, 0, 0, 1, 1)
        .Column(side, 0, 0, 2, 2, 2)
        .Column(0, 1, 9, 2, 0, 2); // the total of column 2 over rows 1 to 9
    LayoutBuilder layout;
    layout.laserLines = 1;
    layout.Map(7);
    // The copy keeps mapId 7. MAP8 is therefore 8 only in its entry name and in the LoadMap call,
    // and the request to zeroMap still asks for map 7.
    RowMapBuilder zero = rowMap;
    zero.limits.clear();
    zero.Limit(1, form, 0, 0, 2, 9); // a limit field of 0
    Write({{"PAGE3", layout.Bytes()}, {"MAP7", rowMap.Bytes()}, {"MAP8", zero.Bytes()}});
    // Copies 1 to 4 of the side form; copy 3 gives no row (its test field is 0).
    for (BYTE c = 1; c <= 4; ++c) {
        module.SetNumber(side, c, 2, 1, c == 3 ? 0 : 1);
        module.SetNumber(side, c, 2, 2, c * 100);
        module.SetText(side, c, 1, 1, "Row copy " + std::to_string(c));
    }
    module.SetNumber(form, 1, 2, 2, 2); // two rows allowed

    CFormPrintMap map(&holder);
    ASSERT_EQ(map.Load(1, "PAGE3", "", form, 1, form, 1, 1, 0), 1) << map.LastError().Describe();
    ASSERT_EQ(map.LoadMap(7), 1) << map.LastError().Describe();
    auto ask = [&](int first, int last, int column) {
        PrintFieldRecord request{};
        request.width = 10;
        // A row request reuses the address fields: the map id stands where a form would, the first
        // and last row where the copies would, and the column in place of the kind. The answer
        // overwrites the kind with the column's own, 1 for text and 2 for a number.
        request.address = {7, static_cast<BYTE>(first), static_cast<BYTE>(last),
                           static_cast<BYTE>(column), 0};
        char out[kPrintTextSize];
        map.GetRowValue(out, sizeof out, &request);
        return std::string(out) + " type " + std::to_string(request.address.kind) + " dec " +
               std::to_string(request.decimals);
    };
    // Rows: copies 1 and 2 within the limit, then copy 4 from the rest.
    EXPECT_EQ(ask(1, 1, 1), "Row copy 1 type 1 dec 0");
    EXPECT_EQ(ask(3, 3, 1), "Row copy 4 type 1 dec 0");
    EXPECT_EQ(ask(4, 4, 1), " type 1 dec 0"); // no such row: the request stays as asked
    // Row 2 is copy 2, so its value is 2 * 100. Over rows 1 to 3 the copies are 1, 2 and 4, which
    // gives 100 + 200 + 400 = 700.
    EXPECT_EQ(ask(2, 2, 2), "200 type 2 dec 2");
    EXPECT_EQ(ask(1, 3, 2), "700 type 2 dec 2");
    EXPECT_EQ(ask(1, 1, 3), "700 type 2 dec 2"); // the column total

    CFormPrintMap zeroMap(&holder);
    zeroMap.Load(1, "PAGE3", "", form, 1, form, 1, 1, 0);
    ASSERT_EQ(zeroMap.LoadMap(8), 1);
    PrintFieldRecord request{};
    request.address = {7, 1, 3, 2, 0};
    char out[kPrintTextSize];
    zeroMap.GetRowValue(out, sizeof out, &request);
    EXPECT_STREQ(out, "700"); // every row came from the unlimited pass

    CFormPrintMap empty(&holder);
    // The buffer still holds "700" here, so the empty string shows that a map without a load
    // writes its answer rather than leaving the buffer as it was.
    empty.GetRowValue(out, sizeof out, &request);
    EXPECT_STREQ(out, "");
}

TEST_F(FormPrintMapTest, DamagedLayoutsAndMapsFailTheLoadWithCauseAndOffset) {
    LayoutBuilder good;
    good.laserLines = 1;
    good.Field(1, 1, 5, form, 0, 0, 1, 1).Fixed(1, 3, "x");
    std::string shortCounts = good.Bytes();
    shortCounts[0] = 9; // nine field records claimed
    std::string noNul = good.Bytes();
    noNul.pop_back(); // the fixed text loses its NUL
    // Byte 12 is the low byte of the seventh header word, the size of the fixed area. It goes from
    // 4 to 3 with the lost NUL, so the sizes still agree and the text itself is what fails.
    noNul[12] = static_cast<char>(noNul[12] - 1);
    LayoutBuilder badRow;
    // The field names row 2 while the layout has one Row record.
    badRow.Row(form, 0, 0, 2, 1).Field(1, 1, 5, form, 0, 0, 1, 1, 0, 0, 2);
    LayoutBuilder withMap;
    withMap.Map(3);
    RowMapBuilder badMap;
    badMap.columnsPerSource = 4;
    badMap.Source(1, side, 1, 2, 1, 2, 1).Column(side, 0, 0, 1, 1);
    struct Case {
        const char* layout;
        size_t offset;
        const char* cause;
    };
    Write({{"SHORT", shortCounts},
           {"NONUL", noNul},
           {"BADROW", badRow.Bytes()},
           {"TINY", std::string("\x01", 1)},
           {"WITHMAP", withMap.Bytes()},
           {"MAP3", badMap.Bytes()}});
    // The numbers follow from the record sizes. SHORT needs 18 header bytes, nine fields of 18 and
    // 4 bytes of fixed text, 184 in all. NONUL points at the text after the header, one field and
    // two position bytes: 18 + 18 + 2 = 38. BADROW points at the row word, 14 bytes into the field
    // at 18. MAP3 needs 12 + 11 + 4 * 11 = 67.
    const Case cases[] = {
        {"SHORT", 0, "need 184 bytes"},
        {"NONUL", 38, "has no NUL inside its area"},
        {"BADROW", 32, "names row 2 of 1"},
        {"TINY", 0, "ends inside the layout header"},
        {"WITHMAP", 0, "MAP3: the row map's counts need 67 bytes"},
        {"MISSING", 0, "there is no layout entry MISSING"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        CFormPrintMap map(&holder);
        // Load also reads the maps a layout names, so WITHMAP fails although its own bytes are in
        // order, and the cause starts with the map's entry name.
        EXPECT_EQ(map.Load(1, c.layout, "", form, 1, form, 1, 1, 0), 0);
        EXPECT_EQ(map.LastError().offset, c.offset);
        EXPECT_NE(map.LastError().cause.find(c.cause), std::string::npos) << map.LastError().cause;
        EXPECT_EQ(map.GetLineCount(), 0);
        EXPECT_FALSE(holder.GetPrintFile()->IsOpen());
    }
}

} // namespace form_print_map_test

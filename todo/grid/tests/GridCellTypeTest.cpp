/*
 * Checks how cell types draw, measure and react to input by reading back the text log of a device
 * context that records its calls. Cell builds a cell with fixed colours, Draw looks its type up in
 * the grid and returns the log of one drawing, and Has and DrawnTexts pick out what a test needs.
 * Expected values are literal pieces of that log, so a change in its wording or in text metrics
 * breaks them as surely as a change in drawing. The click, key and measuring tests call the type's
 * methods directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/CRecordingDC.h"
#include "platform/window/VirtualKeys.h"
#include "todo/grid/tests/RecordingGrid.h"

namespace grid_cell_type_test {

// The normal and highlight colours differ, so the log shows which pair was used. They are set on
// the cell itself because Draw hands it to the type without passing through the grid's defaults.
CGridCell Cell(const char* text, int type, int param = -1) {
    CGridCell c;
    c.SetText(text);
    c.SetTextColor(RGB(0, 0, 0));
    c.SetBackColor(RGB(255, 255, 255));
    c.SetHTextColor(RGB(255, 255, 255));
    c.SetHBackColor(RGB(0, 0, 128));
    c.SetCellType(type);
    c.SetCellTypeEx(param);
    return c;
}

// A new device per call keeps logs apart, which lets UnknownTypeDrawsAsBase compare two whole
// logs.
std::string Draw(CGridCtrl& g, CGridCell cell, RECT r, int selected = 0, int current = 0) {
    CRecordingDC dc;
    g.GetCellType(cell.GetCellType())->Draw(&dc, r, cell, selected, current);
    return dc.Text();
}

bool Has(const std::string& log, const std::string& part) {
    return log.find(part) != std::string::npos;
}

TEST(GridCellTypeTest, BaseDrawingPlacesTheTextByAlignment) {
    RecordingGrid g;
    const struct {
        int alignment;
        const char* at;
    } cases[] = {
        {-1, "ExtTextOut 3,1 "},
        {CGridCell::AlignCenter | CGridCell::AlignVCenter, "ExtTextOut 32,2 "},
        {CGridCell::AlignRight | CGridCell::AlignBottom, "ExtTextOut 62,3 "},
    };
    // The positions fit a text 35 wide and 16 high with margins of 3 and 1. Centred: (100 - 35) /
    // 2 = 32 and (20 - 16) / 2 = 2. Right and bottom: 100 - 3 - 35 = 62 and 20 - 1 - 16 = 3.
    // Alignment -1 ends up at left and top.
    for (const auto& tc : cases) {
        CGridCell c = Cell("Hello", 0);
        c.SetAlignment(tc.alignment);
        std::string log = Draw(g, c, {0, 0, 100, 20});
        EXPECT_TRUE(Has(log, tc.at)) << tc.alignment << "\n" << log;
        EXPECT_TRUE(Has(log, "opaque clipped rect=0,0,100,20 bk=#FFFFFF")) << log;
    }
    // Selected cells, and the current cell in highlight mode, use the highlight colours.
    EXPECT_TRUE(Has(Draw(g, Cell("x", 0), {0, 0, 50, 20}, 1), "#FFFFFF opaque"));
    EXPECT_TRUE(Has(Draw(g, Cell("x", 0), {0, 0, 50, 20}, 0, 1), "#000000 opaque"));
    // Before this call the current cell kept its black text; mode 3 makes it take the highlight.
    g.SetCurrentCellMode(3);
    EXPECT_TRUE(Has(Draw(g, Cell("x", 0), {0, 0, 50, 20}, 0, 1), "bk=#000080"));
    // Parameter bit 8 draws the label.
    CGridCell labelled = Cell("text", 0, 8);
    labelled.SetLabel("label");
    EXPECT_TRUE(Has(Draw(g, labelled, {0, 0, 100, 20}), "\"label\""));
}

TEST(GridCellTypeTest, EllipsisOnlyWhenTheTextDoesNotFit) {
    RecordingGrid g;
    // In the 40 pixel cell the text is held to 25, which leaves 15 for the dots.
    std::string cut = Draw(g, Cell("Hello world again", 0, 4), {0, 0, 40, 20});
    EXPECT_TRUE(Has(cut, "\"...\"")) << cut;
    EXPECT_TRUE(Has(cut, "rect=0,0,25,20")) << cut;
    std::string whole = Draw(g, Cell("Hi", 0, 4), {0, 0, 100, 20});
    EXPECT_FALSE(Has(whole, "...")) << whole;
    EXPECT_TRUE(Has(whole, "\"Hi\"")) << whole;
}

// The texts a drawing put on the device: those of ExtTextOut and TextOut, and
// the lines DrawText laid out (its own entry logs the text it was given).
std::vector<std::string> DrawnTexts(const std::string& log) {
    std::vector<std::string> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("ExtTextOut ", 0) != 0 && line.rfind("TextOut ", 0) != 0 &&
            line.rfind("  line ", 0) != 0)
            continue;
        const size_t open = line.find('"');
        // With no quote on the line, open is npos and open + 1 wraps to 0; that search finds
        // nothing either, and the check below drops the line.
        const size_t close = line.find('"', open + 1);
        if (open != std::string::npos && close != std::string::npos)
            out.push_back(line.substr(open + 1, close - open - 1));
    }
    return out;
}

TEST(GridCellTypeTest, AnAmpersandIsDrawnAsItIsInEveryCellType) {
    RecordingGrid g;
    const struct {
        const char* name;
        int type;
        int param;
    } cases[] = {
        {"plain", 0, -1},        {"word-wrapped", 0, 2}, {"cut with dots", 0, 4},
        {"drop list", 2, -1},    {"button", 6, -1},      {"check box label", 1, -1},
        {"percent label", 5, 1},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // DrawText takes an ampersand as the mark of an underlined letter unless told not to, and
        // would drop it from the text. Text and label get the same string, so one check serves
        // types that draw either.
        CGridCell c = Cell("checks & who", tc.type, tc.param);
        c.SetLabel("checks & who");
        const std::string log = Draw(g, c, {0, 0, 300, 20});
        const std::vector<std::string> texts = DrawnTexts(log);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "checks & who"), texts.end()) << log;
        // One whole copy is not enough: a second drawing of the same text could still have lost
        // its ampersand.
        for (const std::string& text : texts) {
            if (text.find("checks") != std::string::npos) {
                EXPECT_EQ(text, "checks & who") << log;
            }
        }
    }
}

TEST(GridCellTypeTest, UnknownTypeDrawsAsBase) {
    RecordingGrid g;
    std::string log = Draw(g, Cell("plain", 4242), {0, 0, 100, 20});
    EXPECT_EQ(log, Draw(g, Cell("plain", 0), {0, 0, 100, 20}));
}

TEST(GridCellTypeTest, CheckBoxSizeAndMark) {
    EXPECT_EQ(CGridCheckBoxType::BoxSide(16), 10);
    EXPECT_EQ(CGridCheckBoxType::BoxSide(30), 12);
    RecordingGrid g;
    CGridCell c = Cell("", 1);
    c.SetLabel("Done");
    std::string off = Draw(g, c, {0, 0, 100, 16});
    // In a cell 16 high the side is 10, so the box starts at (16 - 10) / 2 = 3 and ends at 13; the
    // label follows 6 further on, at 19.
    EXPECT_TRUE(Has(off, "LineTo 3,3 13,3")) << off;
    EXPECT_FALSE(Has(off, "LineTo 4,4 11,11")) << "no mark at 0\n" << off;
    EXPECT_TRUE(Has(off, "ExtTextOut 19,1 \"Done\"")) << off;
    c.SetNumber(1);
    std::string on = Draw(g, c, {0, 0, 100, 16});
    EXPECT_TRUE(Has(on, "LineTo 4,4 11,11")) << on;
    EXPECT_TRUE(Has(on, "LineTo 4,11 11,4")) << on;
}

TEST(GridCellTypeTest, CheckBoxTogglesByClickAndSpace) {
    RecordingGrid g;
    g.SetUp(2, 2);
    g.QuickSetCellType(1, 1, 1);
    g.QuickSetText(1, 1, "0");
    CGridCellType* box = g.GetCellType(1);
    // x 108 falls in the box at the left of this rectangle, 150 beyond it. The third argument
    // tells press from release; if a release toggled too, one click would change the cell twice.
    RECT r = {100, 20, 200, 40};
    EXPECT_EQ(box->OnLClick(1, 1, 1, r, {150, 30}), 0) << "outside the box";
    EXPECT_EQ(box->OnLClick(1, 1, 0, r, {108, 30}), 0) << "button up";
    EXPECT_EQ(box->OnLClick(1, 1, 1, r, {108, 30}), -2);
    CGridCell c;
    g.GetCell(1, 1, c);
    EXPECT_EQ(c.GetText(), "1.00");
    EXPECT_EQ(c.GetStoredNumber(), 1);
    // OnKeyDown is given no cell and works on the current one, so the check box has to be made
    // current first.
    g.GotoCell(1, 1);
    UINT key = VK_SPACE;
    EXPECT_EQ(box->OnKeyDown(key), -2);
    g.GetCell(1, 1, c);
    EXPECT_EQ(c.GetText(), "0.00");
    key = 'A';
    EXPECT_EQ(box->OnKeyDown(key), 0);
}

TEST(GridCellTypeTest, PercentBarClampsItsValue) {
    RecordingGrid g;
    const struct {
        const char* text;
        const char* shown;
        int barRight;
        bool rest;
    } cases[] = {
        {"40", "% 40", 40, true},
        {"150", "% 100", 100, false},
        {"-5", "% 0", 0, true},
    };
    for (const auto& tc : cases) {
        // The cell is 100 wide, so a percentage equals its pixel: 40 fills 0 to 40 and leaves 40
        // to 100. 150 is held at 100, with no rest to draw; -5 is held at 0, with no bar.
        std::string log = Draw(g, Cell(tc.text, 5), {0, 0, 100, 20});
        EXPECT_TRUE(Has(log, std::string("\"") + tc.shown + "\"")) << log;
        EXPECT_EQ(Has(log, "rect=0,1," + std::to_string(tc.barRight) + ",19 bk=#000080"),
                  tc.barRight > 0)
            << log;
        EXPECT_EQ(Has(log, "rect=" + std::to_string(tc.barRight) + ",1,100,19 bk=#FFFFFF"), tc.rest)
            << log;
    }
    CGridCell labelled = Cell("50", 5, 1);
    labelled.SetLabel("half");
    EXPECT_TRUE(Has(Draw(g, labelled, {0, 0, 100, 20}), "\"half\""));
}

TEST(GridCellTypeTest, ArrowsByParameter) {
    RecordingGrid g;
    auto lines = [&](int param, RECT r) {
        std::string log = Draw(g, Cell("", 8, param), r);
        int n = 0;
        for (size_t p = log.find("LineTo"); p != std::string::npos; p = log.find("LineTo", p + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(lines(0, {0, 0, 20, 20}), 4);
    EXPECT_EQ(lines(32, {0, 0, 20, 20}), 4);
    EXPECT_EQ(lines(64, {0, 0, 20, 20}), 8);
    EXPECT_EQ(lines(128, {0, 0, 20, 20}), 8);
    // 100 is 64 + 32 + 4, yet nothing is drawn, so the parameter is not read as a set of separate
    // arrow bits.
    EXPECT_EQ(lines(100, {0, 0, 20, 20}), 0);
    EXPECT_EQ(lines(0, {0, 0, 3, 20}), 0) << "too narrow";
    std::string right = Draw(g, Cell("", 8, 0), {0, 0, 20, 20});
    // LineTo leaves out its end point, so the tip is 1 pixel high and the base, from 7 to 14, is
    // 7.
    EXPECT_TRUE(Has(right, "LineTo 11,10 11,11")) << "the tip points right\n" << right;
    EXPECT_TRUE(Has(right, "LineTo 8,7 8,14")) << right;
}

TEST(GridCellTypeTest, FontFitGrowsToTheWidthAndKeepsToTheHeight) {
    RecordingGrid g;
    CRecordingDC dc;
    // With 200 of height to spare the width decides, so the shorter text gets the taller font.
    // Further down, a height of 30 becomes the limit instead.
    int tall = CGridFontFitType::FitHeight(&dc, "Fit", 100, 200);
    int wide = CGridFontFitType::FitHeight(&dc, "A longer text", 100, 200);
    EXPECT_GT(tall, wide);
    EXPECT_EQ(CGridFontFitType::FitHeight(&dc, "Fit", 100, 30), 30);
    EXPECT_EQ(CGridFontFitType::FitHeight(&dc, "", 100, 30), 0);
    std::string empty = Draw(g, Cell("", 4), {0, 0, 100, 40});
    EXPECT_EQ(empty, "FillSolidRect 0,0,100,40 #FFFFFF\n") << "an empty text draws the background";
    std::string fit = Draw(g, Cell("Fit", 4), {0, 0, 100, 40});
    EXPECT_TRUE(Has(fit, "/40/600")) << fit;
}

TEST(GridCellTypeTest, MeasureTextUsesTheGridFontWhenTheCellHasNone) {
    RecordingGrid g;
    CRecordingDC dc;
    CGridCell c = Cell("Measure me", 0);
    SIZE plain = {0, 0};
    // Has to come before SetDefFont, as it gives the size in the grid's first font that the second
    // measurement is compared with.
    g.GetCellType(0)->MeasureText(&dc, plain, c);
    CFont big;
    big.CreatePointFont(240, "Liberation Sans");
    g.SetDefFont(&big);
    SIZE large = {0, 0};
    g.GetCellType(0)->MeasureText(&dc, large, c);
    EXPECT_GT(large.cx, plain.cx);
    EXPECT_GT(plain.cx, 0);
}

// The spin button's upper half shows an arrow pointing up and its lower half
// one pointing down; the drop list's single button points down.  Both keep
// the text clear of the button and of the line beside it.
TEST(GridCellTypeTest, EndButtonsDrawTheirArrowsAndKeepTheTextBeside) {
    RecordingGrid g;
    const struct {
        int type;
        std::vector<std::string> arrows;
    } cases[] = {
        {CGridCtrl::kButtonType,
         {"LineTo 91,3 92,3 ", "LineTo 90,4 93,4 ", "LineTo 89,5 94,5 ", "LineTo 89,14 94,14 ",
          "LineTo 90,15 93,15 ", "LineTo 91,16 92,16 "}},
        {CGridCtrl::kDropListType,
         {"LineTo 89,8 94,8 ", "LineTo 90,9 93,9 ", "LineTo 91,10 92,10 "}},
    };
    for (const auto& tc : cases) {
        std::string log = Draw(g, Cell("text", tc.type), {0, 0, 100, 20}, 0, 1);
        size_t at = log.find("LineTo 83,0 83,20 pen=solid/1/#C0C0C0");
        ASSERT_NE(at, std::string::npos) << "the line beside the button\n" << log;
        for (const std::string& line : tc.arrows) {
            // Searching on from the last match makes order part of the test: separator first, then
            // the arrow from top to bottom. Widths of 1, 3, 5 point up and 5, 3, 1 point down; 89
            // to 94, for example, is 5 wide.
            size_t next = log.find(line + "pen=solid/1/#000000", at);
            ASSERT_NE(next, std::string::npos) << tc.type << " " << line << "\n" << log;
            at = next;
        }
        EXPECT_TRUE(Has(log, "\"text\"")) << log;
        EXPECT_TRUE(Has(log, "clipped rect=0,0,83,20 ")) << log;
    }
}

} // namespace grid_cell_type_test

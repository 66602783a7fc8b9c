/*
 * Pins down how a grid cell layers over another and how its values turn into text and back. The
 * layer tests start from MakeDefault and apply the same source once by MergeFrom, which passes
 * over unset fields, and once by CopyFrom, which takes unset ones too. The later tests set a value
 * through one typed setter and read back its text and kind: 1 for a boolean, 2 for a number, 3 for
 * a date and 4 for a time.
 */
#include <gtest/gtest.h>

#include <functional>

#include "todo/grid/CGridCell.h"

namespace c_grid_cell_test {

// A lower layer as the grid default cell starts, to merge or copy over.
CGridCell MakeDefault() {
    CGridCell c;
    // The order matters: SetDate writes its own text and sets kind 3, so SetText and SetKind come
    // later to leave "below" and kind 0. The date and the triple stay stored underneath for the
    // cases that look for them.
    c.SetDate(1, 2, 2003);
    c.SetText("below");
    c.SetAlignment(1);
    c.SetTextColor(RGB(1, 2, 3));
    c.SetBackColor(RGB(4, 5, 6));
    c.SetBorder(12);
    c.SetReadOnly(0);
    c.SetTriple1(7, 8, 9);
    c.SetKind(0);
    return c;
}

// One source cell and what it should do: setUp fills a new cell, and check gets the two results of
// laying it over the default.
struct LayerCase {
    const char* name;
    std::function<void(CGridCell&)> setUp;
    std::function<void(const CGridCell& merged, const CGridCell& copied)> check;
};

TEST(GridCellTest, MergeTakesOnlySetFieldsWhereCopyTakesAll) {
    const LayerCase cases[] = {
        {"new cell changes nothing when merged", [](CGridCell&) {},
         [](const CGridCell& m, const CGridCell& c) {
             EXPECT_EQ(m.GetText(), "below");
             EXPECT_EQ(m.GetAlignment(), 1);
             EXPECT_EQ(m.GetBorder(), 12);
             EXPECT_EQ(m.GetTextColor(), RGB(1, 2, 3));
             EXPECT_EQ(m.GetReadOnly(), 0);
             EXPECT_EQ(m.GetKind(), 0);
             // The copy takes the unset values as they are, so the default's text, alignment,
             // colour and kind are gone.
             EXPECT_EQ(c.GetText(), "");
             EXPECT_EQ(c.GetAlignment(), -1);
             EXPECT_EQ(c.GetTextColor(), CGridCell::kNoColor);
             EXPECT_EQ(c.GetKind(), -1);
         }},
        {"empty text does not clear", [](CGridCell& s) { s.SetText(""); },
         [](const CGridCell& m, const CGridCell&) { EXPECT_EQ(m.GetText(), "below"); }},
        {"number goes with the kind",
         [](CGridCell& s) {
             // The decimals go first because SetNumber writes the text at once: 42.4 with none
             // reads "42", while the stored number keeps its fraction.
             s.SetDecimals(0);
             s.SetNumber(42.4);
         },
         [](const CGridCell& m, const CGridCell& c) {
             EXPECT_EQ(m.GetText(), "42");
             EXPECT_EQ(m.GetKind(), 2);
             EXPECT_EQ(m.GetStoredNumber(), 42.4);
             EXPECT_EQ(m.GetDecimals(), 0);
             EXPECT_EQ(c.GetStoredNumber(), 42.4);
         }},
        {"dates and triples stay behind",
         [](CGridCell& s) {
             // Neither way of layering carries these: both targets still hold the year 2003 and
             // the 7. The kind does travel, so the merged cell says 3, a date, over the date it
             // had before.
             s.SetDate(9, 9, 1999);
             s.SetTriple1(1, 1, 1);
         },
         [](const CGridCell& m, const CGridCell& c) {
             int a, b, d;
             m.GetDate(a, b, d);
             EXPECT_EQ(a, 1);
             EXPECT_EQ(d, 2003);
             c.GetDate(a, b, d);
             EXPECT_EQ(d, 2003);
             m.GetTriple1(a, b, d);
             EXPECT_EQ(a, 7);
             c.GetTriple1(a, b, d);
             EXPECT_EQ(a, 7);
             EXPECT_EQ(m.GetKind(), 3);
         }},
        {"colour of all ones is unset", [](CGridCell& s) { s.SetTextColor(0xFFFFFFFF); },
         [](const CGridCell& m, const CGridCell& c) {
             // The value of all ones is kNoColor itself, so the merge passes over it and the copy
             // stores it as unset.
             EXPECT_EQ(m.GetTextColor(), RGB(1, 2, 3));
             EXPECT_EQ(c.GetTextColor(), CGridCell::kNoColor);
         }},
        {"join values travel with the joined mark", [](CGridCell& s) { s.SetJoin(1, 4, 5); },
         [](const CGridCell& m, const CGridCell& c) {
             int start = 0, col = 0, row = 0;
             // GetJoin answers 0 for a joined cell and 1 for one that is not, as the reset test
             // shows.
             ASSERT_EQ(m.GetJoin(start, col, row), 0);
             EXPECT_EQ(start, 1);
             EXPECT_EQ(col, 4);
             ASSERT_EQ(c.GetJoin(start, col, row), 0);
             EXPECT_EQ(row, 5);
         }},
        {"data block is duplicated",
         [](CGridCell& s) {
             BYTE* p = s.AllocData(3);
             p[0] = 1;
             p[2] = 3;
         },
         [](const CGridCell& m, const CGridCell& c) {
             ASSERT_EQ(m.GetDataLength(), 3);
             EXPECT_EQ(m.GetData()[2], 3);
             // Both targets are filled from the same source, and each has to end up with the
             // block's length and bytes.
             ASSERT_EQ(c.GetDataLength(), 3);
             EXPECT_EQ(c.GetData()[0], 1);
         }},
        {"mapping fields of 0 are set",
         [](CGridCell& s) {
             s.SetSourceCol(0);
             s.SetSourceIndex(0);
         },
         [](const CGridCell& m, const CGridCell&) {
             // A merge must not take 0 for unset here, since 0 is a valid column and index.
             EXPECT_EQ(m.GetSourceCol(), 0);
             EXPECT_EQ(m.GetSourceIndex(), 0);
         }},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        CGridCell source;
        tc.setUp(source);
        // Each way gets its own fresh default, so the merge cannot colour what the copy shows.
        CGridCell merged = MakeDefault();
        merged.MergeFrom(source);
        CGridCell copied = MakeDefault();
        copied.CopyFrom(source);
        tc.check(merged, copied);
    }
}

TEST(GridCellTest, CopyWithoutBlockFreesTheTargetBlock) {
    CGridCell target;
    target.AllocData(8);
    CGridCell empty;
    // The source has no block, and the copy takes that over as well: length 0 and a null pointer
    // in place of the 8 bytes.
    target.CopyFrom(empty);
    EXPECT_EQ(target.GetDataLength(), 0);
    EXPECT_EQ(target.GetData(), nullptr);
}

TEST(GridCellTest, SetNumberWritesTheTextWithTheDecimals) {
    const struct {
        int decimals;
        double value;
        const char* text;
    } cases[] = {
        {2, 3.14159, "3.14"}, {0, 3.14159, "3"}, {4, -1.5, "-1.5000"},
        {2, 0, "0.00"},       {-3, 2.6, "3"},
    };
    for (const auto& tc : cases) {
        CGridCell c;
        // Cases with 2 decimals skip the setter, which checks that a new cell starts with 2.
        if (tc.decimals != 2)
            c.SetDecimals(tc.decimals);
        c.SetNumber(tc.value);
        EXPECT_EQ(c.GetText(), tc.text) << tc.value << " with " << tc.decimals;
        EXPECT_EQ(c.GetKind(), 2);
    }
}

TEST(GridCellTest, BooleansReadFromText) {
    // The two readings part on text that is neither clearly true nor false: the empty text and
    // "yes" are 0 to GetBool but 1 to ParseBool.
    const struct {
        const char* text;
        int getBool;
        int parseBool;
    } cases[] = {
        {"true", 1, 1},  {"T", 1, 1}, {"1", 1, 1},    {"5", 1, 1},   {"", 0, 1},
        {"false", 0, 0}, {"0", 0, 0}, {"Fine", 0, 0}, {"yes", 0, 1},
    };
    for (const auto& tc : cases) {
        CGridCell c;
        c.SetText(tc.text);
        EXPECT_EQ(c.GetBool(), tc.getBool) << tc.text;
        // Starts outside 0 and 1, so a call that left it alone would fail the check.
        int v = -1;
        EXPECT_EQ(c.ParseBool(tc.text, v), 0);
        EXPECT_EQ(v, tc.parseBool) << tc.text;
    }
    CGridCell c;
    c.SetBool(1);
    EXPECT_EQ(c.GetText(), "True");
    EXPECT_EQ(c.GetKind(), 1);
    c.SetBool(0);
    EXPECT_EQ(c.GetText(), "False");
    EXPECT_EQ(c.GetStoredNumber(), 0);
}

TEST(GridCellTest, ParseNumberKeepsDigitsSignsAndTheFirstPoint) {
    // Spare digits are cut, not rounded: 1234.567 gives 1234.56 and 12.999 with no decimals gives
    // 12. A second point is dropped and its digits kept, so "1.2.3" is 1.23. Text without digits
    // gives 0 and is not an error.
    const struct {
        const char* text;
        int decimals;
        double value;
    } cases[] = {
        {"$1,234.567", 2, 1234.56}, {"1.2.3", 2, 1.23}, {"-7 apples", 2, -7},
        {"12.999", 0, 12},          {"abc", 2, 0},      {"", 2, 0},
    };
    for (const auto& tc : cases) {
        CGridCell c;
        c.SetDecimals(tc.decimals);
        double v = -99;
        EXPECT_EQ(c.ParseNumber(tc.text, v), 0);
        EXPECT_DOUBLE_EQ(v, tc.value) << tc.text;
    }
}

TEST(GridCellTest, ResetClearsEveryFieldAndTheNumber) {
    CGridCell c = MakeDefault();
    c.SetNumber(5);
    c.SetJoin(1, 2, 3);
    c.AllocData(4);
    c.SetCellType(4);
    c.Reset();
    EXPECT_EQ(c.GetKind(), -1);
    EXPECT_EQ(c.GetStoredNumber(), 0);
    // Decimals go back to 2, not to the -1 that stands for unset in kind, cell type and border.
    EXPECT_EQ(c.GetDecimals(), 2);
    EXPECT_EQ(c.GetText(), "");
    EXPECT_EQ(c.GetCellType(), -1);
    EXPECT_EQ(c.GetBorder(), -1);
    EXPECT_EQ(c.IsJoined(), 0);
    EXPECT_EQ(c.GetDataLength(), 0);
    int s, col, row;
    EXPECT_EQ(c.GetJoin(s, col, row), 1);
    EXPECT_EQ(CGridCell().GetStoredNumber(), 0);
}

TEST(GridCellTest, DateAndTimeWriteTheirText) {
    CGridCell c;
    // Arguments run day, month, year, while the text puts the month first and shortens the year to
    // two digits.
    c.SetDate(31, 12, 1999);
    EXPECT_EQ(c.GetKind(), 3);
    EXPECT_EQ(c.GetText(), "12/31/99");
    // Arguments run from the smallest unit up, seconds, minutes, hours, so 5, 4, 13 reads
    // "13:04:05".
    c.SetTime(5, 4, 13);
    EXPECT_EQ(c.GetKind(), 4);
    EXPECT_EQ(c.GetText(), "13:04:05");
    int s, m, h;
    c.GetTime(s, m, h);
    EXPECT_EQ(h, 13);
}

} // namespace c_grid_cell_test

/*
 * Checks the in-memory source by storing short texts and reading where they end up after rows and
 * columns are inserted, removed, searched and sorted. Put and TextAt go through SetCell and
 * GetCell, and Column lists one column for comparing a whole order at once. Answers follow one
 * pattern: 0 for done, 1 for nothing there, and -1 where an operation is not supported, with Empty
 * answering -1 too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "todo/grid/CGridMemDataSource.h"

namespace c_grid_mem_data_source_test {

void Put(CGridMemDataSource& s, int col, int row, const char* text) {
    CGridCell c;
    c.SetText(text);
    // ASSERT_EQ returns from the function it stands in, so this helper has to be void, and a
    // failure leaves Put but not the calling test.
    ASSERT_EQ(s.SetCell(col, row, c), 0);
}

std::string TextAt(CGridMemDataSource& s, int col, int row) {
    CGridCell c;
    // The marker tells a place without a cell from a cell whose text is empty.
    if (s.GetCell(col, row, c) != 0)
        return "<none>";
    return c.GetText().str();
}

// The texts of one column, row by row, for checking shifts and sorts.
std::vector<std::string> Column(CGridMemDataSource& s, int col) {
    std::vector<std::string> out;
    for (int r = 0; r < s.StoredRows(); ++r)
        out.push_back(TextAt(s, col, r));
    return out;
}

TEST(GridMemDataSourceTest, EmptySourceAnswers1AndLeavesTheCell) {
    CGridMemDataSource s;
    CGridCell c;
    c.SetText("default");
    EXPECT_EQ(s.GetCell(0, 0, c), 1);
    EXPECT_EQ(c.GetText(), "default");
}

TEST(GridMemDataSourceTest, StoringGrowsTheListsToThatPlaceOnly) {
    CGridMemDataSource s;
    Put(s, 3, 5, "x");
    // Storing at column 3, row 5 makes 6 rows, and 4 slots in that row alone; the rows above exist
    // but hold no slots.
    EXPECT_EQ(s.StoredRows(), 6);
    EXPECT_EQ(s.StoredCols(5), 4);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(s.StoredCols(r), 0) << r;
    CGridCell c;
    EXPECT_EQ(s.GetCell(2, 5, c), 1) << "a slot with no cell";
    EXPECT_EQ(TextAt(s, 3, 5), "x");
}

TEST(GridMemDataSourceTest, GetCellMergesOverTheGivenCell) {
    CGridMemDataSource s;
    CGridCell stored;
    stored.SetText("a");
    s.SetCell(0, 0, stored);
    CGridCell c;
    c.SetAlignment(4);
    c.SetText("under");
    EXPECT_EQ(s.GetCell(0, 0, c), 0);
    // The stored cell has only a text, so it replaces "under" and lets the alignment of 4 show
    // through.
    EXPECT_EQ(c.GetText(), "a");
    EXPECT_EQ(c.GetAlignment(), 4);
}

TEST(GridMemDataSourceTest, DeleteCellMovesLaterCellsLeft) {
    CGridMemDataSource s;
    Put(s, 0, 0, "a");
    Put(s, 1, 0, "b");
    Put(s, 2, 0, "c");
    EXPECT_EQ(s.DeleteCell(1, 0), 0);
    EXPECT_EQ(TextAt(s, 1, 0), "c");
    // A column or row past the end answers 1, unlike InsertRow and DeleteRow, which answer 0 there
    // and change nothing.
    EXPECT_EQ(s.DeleteCell(5, 0), 1);
    EXPECT_EQ(s.DeleteCell(0, 9), 1);
}

TEST(GridMemDataSourceTest, RowsShiftOnInsertAndDelete) {
    CGridMemDataSource s;
    Put(s, 0, 0, "a");
    Put(s, 0, 1, "b");
    Put(s, 0, 2, "c");
    EXPECT_EQ(s.InsertRow(1), 0);
    // The inserted row holds no cell until one is stored.
    EXPECT_EQ(Column(s, 0), (std::vector<std::string>{"a", "<none>", "b", "c"}));
    EXPECT_EQ(s.InsertRow(10), 0) << "an unreachable row changes nothing";
    EXPECT_EQ(s.StoredRows(), 4);
    EXPECT_EQ(s.DeleteRow(0), 0);
    EXPECT_EQ(Column(s, 0), (std::vector<std::string>{"<none>", "b", "c"}));
    EXPECT_EQ(s.DeleteRow(7), 0);
    EXPECT_EQ(s.StoredRows(), 3);
}

TEST(GridMemDataSourceTest, ColumnsShiftOnInsertAndRemove) {
    CGridMemDataSource s;
    Put(s, 0, 0, "a0");
    Put(s, 1, 0, "b0");
    Put(s, 0, 1, "a1");
    EXPECT_EQ(s.InsertCol(1), 0);
    // Row 0 becomes a0, an empty slot, b0. Removing column 0 afterwards brings b0 from column 2 to
    // column 1.
    EXPECT_EQ(TextAt(s, 2, 0), "b0");
    EXPECT_EQ(TextAt(s, 1, 0), "<none>");
    EXPECT_EQ(s.StoredCols(1), 1) << "a row with fewer columns is left alone";
    EXPECT_EQ(s.RemoveCol(0), 0);
    EXPECT_EQ(TextAt(s, 1, 0), "b0");
    // Removing a row's last column keeps an empty slot.
    EXPECT_EQ(TextAt(s, 0, 1), "<none>");
    EXPECT_EQ(s.StoredCols(1), 1);
    EXPECT_EQ(s.DeleteCol(0), -1) << "the memory source removes columns only by RemoveCol";
    CGridMemDataSource empty;
    EXPECT_EQ(empty.InsertCol(0), 1);
    EXPECT_EQ(empty.RemoveCol(0), 1);
}

TEST(GridMemDataSourceTest, FindIgnoresCaseAndWalksOn) {
    CGridMemDataSource s;
    Put(s, 1, 0, "Apple");
    Put(s, 1, 1, "pear");
    Put(s, 0, 2, "apple");
    Put(s, 1, 3, "APPLE");
    int row = -1;
    ASSERT_EQ(s.FindFirst(1, "apple", row), 0);
    EXPECT_EQ(row, 0);
    // The row is both input and output: the search goes on below the row it holds, so from 0 it
    // passes rows 1 and 2 and stops at 3.
    ASSERT_EQ(s.FindNext(1, "apple", row), 0);
    EXPECT_EQ(row, 3) << "a row without a cell at the column does not match";
    EXPECT_EQ(s.FindNext(1, "apple", row), 1);
    EXPECT_EQ(s.FindFirst(1, "plum", row), 1);
    CGridMemDataSource empty;
    EXPECT_EQ(empty.FindFirst(0, "a", row), 1);
    EXPECT_EQ(empty.FindNext(0, "a", row), 1);
}

TEST(GridMemDataSourceTest, SortIsStableAndKeepsRowsWithoutACell) {
    CGridMemDataSource s;
    Put(s, 0, 0, "b");
    Put(s, 1, 0, "first b");
    Put(s, 1, 1, "no key");
    Put(s, 0, 2, "a");
    Put(s, 0, 3, "b");
    Put(s, 1, 3, "second b");
    Put(s, 0, 4, "C");
    // SortBy takes an array of column numbers and its length, here a single key.
    int col = 0;
    EXPECT_EQ(s.SortBy(&col, 1), 0);
    // Case counts in sorting, though not in finding, so "C" comes before "a". The two "b" rows
    // keep their order, as column 1 shows, and the row without a key goes last.
    EXPECT_EQ(Column(s, 0), (std::vector<std::string>{"C", "a", "b", "b", "<none>"}));
    EXPECT_EQ(Column(s, 1),
              (std::vector<std::string>{"<none>", "<none>", "first b", "second b", "no key"}));
    CGridMemDataSource empty;
    EXPECT_EQ(empty.SortByCol(0), 1);
}

TEST(GridMemDataSourceTest, RowHeadingsAreKeptBesideTheRow) {
    CGridMemDataSource s;
    // Column -1 is the row's heading; it moves with its row, so an insert at 0 takes it from row 2
    // to row 3.
    Put(s, -1, 2, "row two");
    Put(s, 0, 1, "cell");
    EXPECT_EQ(TextAt(s, -1, 2), "row two");
    s.InsertRow(0);
    EXPECT_EQ(TextAt(s, -1, 3), "row two");
    EXPECT_EQ(s.Empty(), -1);
    EXPECT_EQ(s.StoredRows(), 0);
}

TEST(GridMemDataSourceTest, BaseSourceSupportsNothing) {
    CGridDataSource base;
    CGridCell c;
    int row = 0, added = 0;
    // A source that overrides nothing answers -1 to these calls, which differs from the 1 that the
    // memory source gives for a missing cell.
    EXPECT_EQ(base.GetNumRows(), -1);
    EXPECT_EQ(base.GetCell(0, 0, c), -1);
    EXPECT_EQ(base.SetCell(0, 0, c), -1);
    EXPECT_EQ(base.FindFirst(0, "", row), -1);
    EXPECT_EQ(base.RequestMoreRows(1, 1, added), -1);
}

} // namespace c_grid_mem_data_source_test

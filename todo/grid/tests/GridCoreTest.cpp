/*
 * Tests the grid's own bookkeeping without drawing cells: row and column counts, sizes, defaults,
 * data sources, joined blocks, cell types and options, with border drawing at the end. Most tests
 * size a RecordingGrid with SetUp, change it through public calls, then compare return codes,
 * State() or cells read back. Reads pass through layers, from the stored cell to the column
 * default to the grid default, and a column default can also send a column to another source.
 * Small sources and a grid with a display hook, defined here, exercise those paths, and
 * MixedSourcesGrid combines them for the text-reading tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/SystemMetrics.h"
#include "todo/grid/tests/RecordingGrid.h"

namespace grid_core_test {

// A second source that says how many rows and columns it has and names its
// columns, and can hand out more rows when asked.
class TestSource : public CGridMemDataSource {
public:
    int rows = 3;
    int cols = 2;
    int give = 0;
    int asked = 0;
    int GetNumRows() override { return rows; }
    int GetNumCols() override { return cols; }
    int GetColName(int col, CString& name) override {
        name.Format("Col %d", col);
        return 0;
    }
    // The grid grows only if give is not 0 and the source belongs to a grid; added reports give
    // either way.
    int RequestMoreRows(int count, int wanted, int& added) override {
        asked = wanted;
        added = give;
        if (give && m_grid)
            m_grid->SetNumberRows(count + give, 0);
        return 0;
    }
};

// Result codes are dropped here, so a cell with nothing stored simply reads as the text left in c.
CString Text(CGridCtrl& g, int col, int row, bool defaults = true) {
    CGridCell c;
    if (defaults)
        g.GetCellWithDefaults(col, row, c);
    else
        g.GetCell(col, row, c);
    return c.GetText();
}

TEST(GridCoreTest, LastTopRowAndBarsFollowTheRows) {
    const struct {
        int rows;
        int areaHeight;
        int lastTop;
        int bar;
    } cases[] = {
        {10, 100, 5, 1}, {5, 100, 0, 0}, {6, 100, 1, 1},
        {1, 10, 0, 0},   {0, 100, 0, 0}, {10, 110, 5, 1},
    };
    // Rows are 20 high, so 100 holds 5 of them: 10 rows give a last top row of 10 - 5 = 5, and 6
    // rows give 1. At 110 the half row left over does not count. A single row taller than its area
    // still gives 0 and no bar.
    for (const auto& tc : cases) {
        RecordingGrid g;
        g.SetUp(2, tc.rows, 150, tc.areaHeight);
        EXPECT_EQ(g.State().lastTopRow, tc.lastTop) << tc.rows << " rows in " << tc.areaHeight;
        EXPECT_EQ(g.State().vBarShown, tc.bar) << tc.rows << " rows in " << tc.areaHeight;
    }
    RecordingGrid g;
    g.SetUp(5, 1, 250, 100);
    // Columns are 100 wide, so 250 holds 2 whole ones, and 5 - 2 = 3.
    EXPECT_EQ(g.State().lastLeftCol, 3);
    EXPECT_EQ(g.State().hBarShown, 1);
}

TEST(GridCoreTest, SetNumberRowsClampsTheCurrentRowAndSwitchesToUniformHeights) {
    RecordingGrid g;
    g.SetUp(2, 10);
    g.GotoRow(8);
    // Drops what GotoRow logged, so that the RowChanged found below comes from the shrinking.
    g.log.clear();
    EXPECT_EQ(g.SetNumberRows(-1), 1);
    EXPECT_EQ(g.SetNumberRows(5), 0);
    EXPECT_EQ(g.GetCurrentRow(), 4);
    EXPECT_NE(g.Log().find("RowChanged(8,4)"), std::string::npos) << g.Log();
    EXPECT_EQ(g.SetNumberRows(0), 0);
    EXPECT_EQ(g.GetCurrentRow(), 0);
    EXPECT_EQ(g.GetTopRow(), 0);

    EXPECT_EQ(g.State().uniformRowHeight, 0);
    // At 64000 rows the grid gives up separate heights: the list is emptied and a request to go
    // back is refused. With one row fewer the request succeeds and the list is rebuilt with an
    // entry per row.
    g.SetNumberRows(64000);
    EXPECT_EQ(g.State().uniformRowHeight, 1);
    EXPECT_TRUE(g.State().rowHeights.empty());
    EXPECT_EQ(g.SetUniformRowHeight(0), 1);
    g.SetNumberRows(63999);
    EXPECT_EQ(g.SetUniformRowHeight(0), 0);
    EXPECT_EQ(g.State().rowHeights.size(), 63999u);
}

TEST(GridCoreTest, UniformHeightOfZeroFitsEveryRow) {
    RecordingGrid g;
    g.SetUp(2, 70000);
    // 70000 rows share one height, so setting row 5 changes the default for them all. At height 0
    // the rows take no space, and the last top row has to be 0 without dividing by that height.
    EXPECT_EQ(g.SetRowHeight(5, 0), 0);
    EXPECT_EQ(g.State().defRowHeight, 0);
    EXPECT_EQ(g.State().lastTopRow, 0);
}

TEST(GridCoreTest, NewColumnsTakeTheGridDefaultOfTheirTime) {
    RecordingGrid g;
    g.SetUp(2, 2);
    CGridCell d;
    g.GetGridDefault(d);
    d.SetAlignment(CGridCell::AlignRight);
    // Comes after columns 0 and 1 were made and before column 2. A column takes the grid default
    // when it is created, so column 0 keeps alignment 1.
    g.SetGridDefault(d);
    g.SetNumberCols(3);
    CGridCell c;
    g.GetColDefault(0, c);
    EXPECT_EQ(c.GetAlignment(), 1);
    g.GetColDefault(2, c);
    EXPECT_EQ(c.GetAlignment(), CGridCell::AlignRight);
}

TEST(GridCoreTest, DefaultsLayerUnderWhatIsShown) {
    RecordingGrid g;
    g.SetUp(2, 2);
    CGridCell colDefault;
    g.GetColDefault(1, colDefault);
    colDefault.SetTextColor(RGB(9, 9, 9));
    colDefault.SetText("col default");
    g.SetColDefault(1, colDefault);
    // This cell stores a back colour and nothing else, so its text and text colour must come from
    // the column and its border from the grid.
    g.QuickSetBackColor(1, 0, RGB(1, 1, 1));
    g.QuickSetText(-1, -1, "corner");
    g.QuickSetText(0, -1, "Head");

    CGridCell c;
    EXPECT_EQ(g.GetCellWithDefaults(1, 0, c), 0);
    EXPECT_EQ(c.GetBackColor(), RGB(1, 1, 1)) << "stored";
    EXPECT_EQ(c.GetTextColor(), RGB(9, 9, 9)) << "column default";
    EXPECT_EQ(c.GetText(), "col default");
    EXPECT_EQ(c.GetBorder(), 12) << "grid default";
    // The result tells whether something was stored, not whether c was filled: it is 1 here, and c
    // still holds the column's colour.
    EXPECT_EQ(g.GetCellWithDefaults(1, 1, c), 1) << "nothing stored";
    EXPECT_EQ(c.GetTextColor(), RGB(9, 9, 9));

    // Row -1 is the heading row. Its border and alignment differ from the grid default seen above,
    // so headings start from a default of their own.
    EXPECT_EQ(g.GetCellWithDefaults(0, -1, c), 0);
    EXPECT_EQ(c.GetText(), "Head");
    EXPECT_EQ(c.GetBorder(), CGridCell::BorderRaised);
    EXPECT_EQ(c.GetAlignment(), 36);
    g.GetCellWithDefaults(-1, -1, c);
    EXPECT_EQ(c.GetText(), "corner");
    EXPECT_EQ(g.GetCellWithDefaults(2, 0, c), 1);
    EXPECT_EQ(g.GetCellWithDefaults(0, 2, c), 1);

    g.GetCell(1, 0, c);
    EXPECT_EQ(c.GetTextColor(), CGridCell::kNoColor) << "the raw read has no defaults";
}

TEST(GridCoreTest, ColumnMappingReadsAndStoresThroughOneRule) {
    RecordingGrid g;
    g.SetUp(3, 2);
    TestSource second;
    ASSERT_EQ(g.AddDataSource(&second), 1);
    CGridCell d;
    g.GetColDefault(2, d);
    // The mapping lives in the column default: grid column 2 now stands for column 0 of the source
    // in slot 1.
    d.SetSourceIndex(1);
    d.SetSourceCol(0);
    g.SetColDefault(2, d);

    CGridCell stored;
    stored.SetText("via map");
    EXPECT_EQ(g.SetCell(2, 0, stored), 0);
    CGridCell raw;
    EXPECT_EQ(second.GetCell(0, 0, raw), 0) << "stored in the mapped source and column";
    EXPECT_EQ(raw.GetText(), "via map");
    EXPECT_EQ(Text(g, 2, 0), "via map");
    EXPECT_EQ(Text(g, 2, 0, false), "via map");

    // With mapping off, column 2 is read from the active source, where nothing was stored.
    // SetCellMapped ignores the switch and still writes to the second source.
    g.SetColumnMapping(0);
    EXPECT_EQ(Text(g, 2, 0), "");
    stored.SetText("mapped anyway");
    EXPECT_EQ(g.SetCellMapped(2, 1, stored), 0);
    second.GetCell(0, 1, raw);
    EXPECT_EQ(raw.GetText(), "mapped anyway");
    g.SetColumnMapping(1);

    // An empty slot means the active source, in reads and stores alike.
    d.SetSourceIndex(3);
    d.SetSourceCol(1);
    g.SetColDefault(2, d);
    stored.SetText("bad slot");
    g.SetCell(2, 1, stored);
    EXPECT_EQ(Text(g, 2, 1), "bad slot");
    EXPECT_EQ(Text(g, 1, 1), "bad slot") << "column 1 of the active source";
    EXPECT_EQ(g.GetSourceCol(2), 1);
    EXPECT_EQ(g.GetSourceCol(3), -1);
}

// A source that gives whole cells only, its numbers written with the
// decimals of the cell it is handed.
class WholeCellSource : public CGridDataSource {
public:
    int GetCell(int col, int row, CGridCell& cell) override {
        // Reports nothing stored and leaves the cell as it came, so the column default's text
        // shows in row 0.
        if (row == 0)
            return 1;
        // Column 3, row 2 gives 32.25, which reads as 32 with 0 decimals. This relies on the
        // defaults being in the cell before the source gets it.
        cell.SetNumber(col * 10 + row + 0.25);
        return 0;
    }
};

// A grid whose display hook marks the odd rows of column 0, and says so.
class MarkingGrid : public RecordingGrid {
public:
    void OnGetCellForDisplay(int col, int row, CGridCell& cell) override {
        if (col == 0 && row % 2 == 1)
            cell.AppendText("*");
        if (col == -1 && row >= 0)
            cell.SetText(CString("row ") + CString(std::to_string(row).c_str()));
    }
    // Answers no for row headings although the hook rewrites them as well. The test of texts read
    // alone covers column -1 too, so text-only reads must not rely on this answer there.
    int OnDisplayChangesText(int col, int /*row*/) override { return col == 0; }
};

// Five columns of four rows: column 0 from the grid's store, marked by the
// display hook on odd rows; column 1 with a default text, stored cells with
// and without texts; column 2 mapped to column 1 of a second source; column
// 3 from a source that gives whole cells only; column 4 with nothing.
struct MixedSourcesGrid {
    // The grid keeps pointers to the sources added to it, so one object holds all three.
    MarkingGrid g;
    TestSource second;
    WholeCellSource whole;

    MixedSourcesGrid() {
        g.SetUp(5, 4);
        // EXPECT rather than ASSERT, because ASSERT returns from the function and does not compile
        // in a constructor.
        EXPECT_EQ(g.AddDataSource(&second), 1);
        EXPECT_EQ(g.AddDataSource(&whole), 2);
        // Stops at row 2, which leaves row 3 of column 0 without a stored cell.
        for (int r = 0; r < 3; ++r)
            g.QuickSetText(0, r, ("a" + std::to_string(r)).c_str());
        CGridCell d;
        g.GetColDefault(1, d);
        d.SetText("default");
        g.SetColDefault(1, d);
        g.QuickSetBackColor(1, 0, RGB(1, 2, 3)); // stored, but without a text
        g.QuickSetText(1, 1, "own");
        CGridCell number;
        number.SetNumber(2.5);
        g.SetCell(1, 2, number);
        // Read afresh for this column; otherwise the default text of column 1 would be carried
        // along in d.
        g.GetColDefault(2, d);
        d.SetSourceIndex(1);
        d.SetSourceCol(1);
        g.SetColDefault(2, d);
        // Must follow the mapping set just above, which sends it to column 1 of the second source.
        // Stored earlier, it would have gone to the grid's own source.
        g.QuickSetText(2, 1, "mapped");
        g.GetColDefault(3, d);
        d.SetSourceIndex(2);
        d.SetDecimals(0);
        d.SetText("none yet");
        g.SetColDefault(3, d);
        g.QuickSetText(-1, -1, "corner");
        g.QuickSetText(4, -1, "Head");
    }
};

TEST(GridCoreTest, CellTextsReadAloneAreTheTextsOfTheWholeCells) {
    MixedSourcesGrid mixed;
    MarkingGrid& g = mixed.g;

    // With 4 rows and 5 columns, row 4 and column 5 are the first ones outside; the negative
    // numbers take in the headings.
    for (int row = -2; row <= 4; ++row)
        for (int col = -2; col <= 5; ++col) {
            CGridCell cell;
            g.GetCellWithDefaults(col, row, cell);
            // Text already in the variable shows up a read that returns without setting it.
            CString text = "left over";
            g.GetCellTextWithDefaults(col, row, text);
            EXPECT_EQ(text, cell.GetText()) << "col " << col << ", row " << row;
        }
    CString text;
    g.GetCellTextWithDefaults(0, 1, text);
    EXPECT_EQ(text, "a1*") << "the hook's text";
    g.GetCellTextWithDefaults(3, 2, text);
    EXPECT_EQ(text, "32") << "the whole cell, with the column's decimals";
}

TEST(GridCoreTest, BlockTextsAreTheWholeCellsTextsJoinedRowByRow) {
    MixedSourcesGrid mixed;
    MarkingGrid& g = mixed.g;
    // Builds the expected text the slow way, from whole cells: a tab between columns, a newline
    // between rows and nothing after the last cell.
    auto joined = [&](int left, int top, int right, int bottom) {
        std::string text;
        for (int row = top; row <= bottom; ++row)
            for (int col = left; col <= right; ++col) {
                CGridCell cell;
                g.GetCellWithDefaults(col, row, cell);
                text += cell.GetText().str();
                text += col < right ? "\t" : row < bottom ? "\n" : "";
            }
        return text;
    };
    const RECT inside[] = {{0, 0, 4, 3}, {1, 1, 3, 2}, {2, 0, 2, 3}, {3, 2, 3, 2}, {0, 1, 1, 1}};
    for (const RECT& b : inside) {
        SCOPED_TRACE(testing::Message()
                     << b.left << "," << b.top << " to " << b.right << "," << b.bottom);
        std::string out = "before|";
        EXPECT_EQ(g.AppendBlockText(b.left, b.top, b.right, b.bottom, out), 0);
        EXPECT_EQ(out, "before|" + joined(b.left, b.top, b.right, b.bottom));
    }
    std::string out;
    g.AppendBlockText(0, 0, 3, 2, out);
    // Row 1 shows the four sources of text side by side: the hook's mark, a stored text, a mapped
    // one, and 31.25 without decimals. The doubled tabs in rows 0 and 2 are the empty cells of
    // column 2.
    EXPECT_EQ(out, "a0\tdefault\t\tnone yet\n"
                   "a1*\town\tmapped\t31\n"
                   "a2\t2.50\t\t32");
    // In turn: a heading column, a heading row, a column and a row past the end, then right before
    // left and bottom before top. A refused block must leave the string untouched.
    const RECT outside[] = {{-1, 0, 1, 1}, {0, -1, 1, 1}, {0, 0, 5, 1},
                            {0, 0, 1, 4},  {2, 0, 1, 1},  {0, 2, 1, 1}};
    for (const RECT& b : outside) {
        std::string untouched = "kept";
        EXPECT_EQ(g.AppendBlockText(b.left, b.top, b.right, b.bottom, untouched), 1);
        EXPECT_EQ(untouched, "kept");
    }
}

TEST(GridCoreTest, DataSourceSlots) {
    RecordingGrid g;
    g.SetUp(1, 1);
    TestSource a, b, c, d, e;
    EXPECT_EQ(g.AddDataSource(&a), 1);
    EXPECT_EQ(g.AddDataSource(&b), 2);
    EXPECT_EQ(g.AddDataSource(&c), 3);
    EXPECT_EQ(g.AddDataSource(&d), 4);
    // Slot 0 belongs to the built-in source and four more are taken, so a fifth source finds no
    // room.
    EXPECT_EQ(g.AddDataSource(&e), -1);
    EXPECT_EQ(a.GetGrid(), &g);
    EXPECT_EQ(g.RemoveDataSource(3), 0);
    EXPECT_EQ(g.RemoveDataSource(0), 1);
    EXPECT_NE(g.GetDataSource(3), nullptr) << "an empty slot gives the built-in source";
    EXPECT_EQ(g.GetDataSource(2), &b);
    EXPECT_EQ(g.GetDataSource(5), nullptr);
    // An empty slot can be read, as above, but not chosen as the default source.
    EXPECT_EQ(g.SetDefDataSource(3), 1);
    EXPECT_EQ(g.SetDefDataSource(7), 1);
    EXPECT_EQ(g.SetGridUsingDataSource(0), 1);
    EXPECT_EQ(g.SetGridUsingDataSource(5), 1);
    EXPECT_EQ(g.SetGridUsingDataSource(3), 1);
    // A source without columns is refused with its own code, 2. Source a then gives the grid its 2
    // columns and 3 rows, and the column names become headings.
    b.cols = 0;
    EXPECT_EQ(g.SetGridUsingDataSource(2), 2);
    EXPECT_EQ(g.SetGridUsingDataSource(1), 0);
    EXPECT_EQ(g.GetNumberCols(), 2);
    EXPECT_EQ(g.GetNumberRows(), 3);
    EXPECT_EQ(Text(g, 1, -1), "Col 1");
    EXPECT_EQ(g.SetDefDataSource(1), 0);
    g.QuickSetText(0, 0, "in a");
    CGridCell cell;
    EXPECT_EQ(a.GetCell(0, 0, cell), 0);
}

TEST(GridCoreTest, QuickSettersAnswerWhatTheStoreAnswers) {
    RecordingGrid g;
    g.SetUp(2, 2);
    EXPECT_EQ(g.QuickSetText(1, 1, "x"), 0);
    EXPECT_EQ(g.QuickSetText(2, 0, "x"), 1);
    EXPECT_EQ(g.QuickSetAlignment(0, 5, 2), 1);
    EXPECT_EQ(g.QuickSetCellType(0, 0, 1), 0);
    // The base source stores nothing and answers -1, which the quick setter has to pass on rather
    // than report success.
    CGridDataSource none;
    g.AddDataSource(&none);
    g.SetDefDataSource(1);
    EXPECT_EQ(g.QuickSetText(0, 0, "x"), -1) << "a source that refuses is not done";
}

TEST(GridCoreTest, JoinedBlocksMeasureAndHitAsOne) {
    RecordingGrid g;
    g.SetUp(4, 8);
    // The corners are left, top, right, bottom. The first block is reversed, and the second
    // reaches column 4 of a grid that ends at 3.
    EXPECT_EQ(g.JoinCells(2, 1, 1, 3), 1);
    EXPECT_EQ(g.JoinCells(1, 1, 4, 3), 1);
    ASSERT_EQ(g.JoinCells(1, 1, 2, 3), 0);
    RECT r;
    // A covered cell measures as its whole block: columns 1 and 2 span 100 to 300, rows 1 to 3
    // span 20 to 80.
    g.GetCellRect(2, 2, r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(r.bottom, 80);
    int col = -5, row = -5;
    RECT hit;
    // The point lies in column 2, row 3, but the block's first cell is what comes back. The
    // starting values of -5 show that both were written.
    ASSERT_EQ(g.GetCellFromPoint(250, 70, col, row, &hit), 0);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(hit.right, 300);
    g.GetCellRect(0, 0, r);
    EXPECT_EQ(r.right, 100);
    EXPECT_EQ(r.bottom, 20);

    g.SetTopRow(2);
    g.GetCellRect(1, 2, r);
    EXPECT_EQ(r.top, -20) << "rows before the origin count negative";
    g.GetCellRect(0, 0, r);
    EXPECT_EQ(r.top, -100);

    EXPECT_EQ(g.UnjoinCells(0, 0), 2);
    // Naming a covered cell is enough to undo the block. Both corners are read afterwards, since
    // clearing just the named cell would leave the rest joined.
    EXPECT_EQ(g.UnjoinCells(2, 3), 0);
    CGridCell c;
    g.GetCell(1, 1, c);
    EXPECT_EQ(c.IsJoined(), 0);
    g.GetCell(2, 3, c);
    EXPECT_EQ(c.IsJoined(), 0);
}

TEST(GridCoreTest, PointsOutsideTheCells) {
    RecordingGrid g;
    g.SetUp(2, 2);
    int col = 0, row = 0;
    EXPECT_EQ(g.GetCellFromPoint(-1, 5, col, row), 1);
    // Two columns end at x 200 and two rows at y 40, so each of these points is past one axis, and
    // that axis comes back as -1.
    EXPECT_EQ(g.GetCellFromPoint(250, 5, col, row), 1);
    EXPECT_EQ(col, -1);
    EXPECT_EQ(g.GetCellFromPoint(50, 50, col, row), 1);
    EXPECT_EQ(row, -1);
    RecordingGrid empty;
    empty.SetUp(0, 0);
    EXPECT_EQ(empty.GetCellFromPoint(1, 1, col, row), 1);
}

TEST(GridCoreTest, RowsAndColumnsMoveTheirSizesAndTheCurrentCell) {
    RecordingGrid g;
    g.SetUp(3, 4);
    g.SetRowHeight(2, 33);
    g.SetColWidth(1, 77);
    g.QuickSetText(0, 2, "two");
    g.GotoCell(1, 3);
    EXPECT_EQ(g.InsertRow(9), 2);
    // Row 2 moves to 3 with its height and text, and the current row goes from 3 to 4, staying on
    // the same data. The new row gets the default height of 20.
    ASSERT_EQ(g.InsertRow(1), 0);
    EXPECT_EQ(g.GetNumberRows(), 5);
    int h = 0;
    g.GetRowHeight(3, h);
    EXPECT_EQ(h, 33);
    g.GetRowHeight(1, h);
    EXPECT_EQ(h, 20);
    EXPECT_EQ(Text(g, 0, 3), "two");
    EXPECT_EQ(g.GetCurrentRow(), 4);
    ASSERT_EQ(g.DeleteRow(0), 0);
    EXPECT_EQ(g.GetCurrentRow(), 3);
    EXPECT_EQ(Text(g, 0, 2), "two");
    // Four rows are left after the deletion, so row 4 is one past the last.
    EXPECT_EQ(g.DeleteRow(4), 2);

    ASSERT_EQ(g.InsertCol(0), 0);
    int w = 0;
    g.GetColWidth(2, w);
    EXPECT_EQ(w, 77);
    EXPECT_EQ(g.GetCurrentCol(), 2);
    EXPECT_EQ(Text(g, 1, 2), "two");
    EXPECT_EQ(g.DeleteCol(0), -1) << "the memory source does not delete columns";
    EXPECT_EQ(g.GetNumberCols(), 4);
}

TEST(GridCoreTest, FitToWindowAndBestFit) {
    RecordingGrid g;
    g.SetUp(3, 3);
    EXPECT_EQ(g.FitToWindow(0, 3), 1);
    EXPECT_EQ(g.FitToWindow(1, 0), 1);
    ASSERT_EQ(g.FitToWindow(0, 2), 0);
    int w0, w2;
    g.GetColWidth(0, w0);
    g.GetColWidth(2, w2);
    EXPECT_EQ(w0, 100);
    EXPECT_EQ(w2, 100);
    g.SetColWidth(0, 0);
    g.SetColWidth(1, 0);
    g.SetColWidth(2, 0);
    EXPECT_EQ(g.FitToWindow(0, 2), 1) << "widths summing to 0 are left alone";

    RecordingGrid b;
    b.SetUp(3, 3);
    b.QuickSetText(0, 0, "short");
    b.QuickSetText(0, 2, "a much longer text in the last row");
    // The third number is how many rows are measured: 3 take in row 2 with its long text, 2 stop
    // before it. An end column past the last is accepted here, though FitToWindow refuses one.
    EXPECT_EQ(b.BestFit(2, 0, 3), 1);
    ASSERT_EQ(b.BestFit(0, 5, 3), 0);
    int wide, keep;
    b.GetColWidth(0, wide);
    b.GetColWidth(1, keep);
    EXPECT_GT(wide, 100) << "the last row is measured";
    EXPECT_EQ(keep, 100) << "a column with nothing measured keeps its width";
    b.BestFit(0, 0, 2);
    int narrow;
    b.GetColWidth(0, narrow);
    EXPECT_LT(narrow, wide);
}

TEST(GridCoreTest, BorderInsetOfEveryBit) {
    RecordingGrid g;
    g.SetBevelWidth(2);
    const struct {
        int border;
        RECT inner;
    } cases[] = {
        {0, {10, 10, 50, 30}},
        {-1, {10, 10, 50, 30}},
        {1, {11, 10, 50, 30}},
        {2, {10, 11, 50, 30}},
        {4, {10, 10, 49, 30}},
        {8, {10, 10, 50, 29}},
        {0x10, {12, 10, 50, 30}},
        {0x20, {10, 12, 50, 30}},
        {0x40, {10, 10, 48, 30}},
        {0x80, {10, 10, 50, 28}},
        {0x100, {13, 10, 50, 30}},
        {0x200, {10, 13, 50, 30}},
        {0x400, {10, 10, 47, 30}},
        {0x800, {10, 10, 50, 27}},
        {0x111, {13, 10, 50, 30}},
        {0x1000, {12, 12, 48, 28}},
        {0x2000 | 0x100, {12, 12, 48, 28}},
        {12, {10, 10, 49, 29}},
    };
    // The low four bits take 1 pixel from left, top, right and bottom, the next four take 2 and
    // the next four 3. Widths on one side do not add up: 0x111 moves left by 3, not 6. Bits 0x1000
    // and 0x2000 inset all sides by the bevel width, and in 0x2000 | 0x100 that 2 replaces the 3
    // on the left.
    for (const auto& tc : cases) {
        RECT r = {10, 10, 50, 30};
        g.GetBorderInset(r, tc.border);
        EXPECT_EQ(r.left, tc.inner.left) << std::hex << tc.border;
        EXPECT_EQ(r.top, tc.inner.top) << std::hex << tc.border;
        EXPECT_EQ(r.right, tc.inner.right) << std::hex << tc.border;
        EXPECT_EQ(r.bottom, tc.inner.bottom) << std::hex << tc.border;
    }
}

TEST(GridCoreTest, CellTypeRegistry) {
    RecordingGrid g;
    EXPECT_EQ(g.GetCellType(0)->GetID(), 0);
    EXPECT_EQ(g.GetCellType(-4)->GetID(), 0);
    EXPECT_EQ(g.GetCellType(77)->GetID(), 0) << "an unknown id gives the base type";
    EXPECT_EQ(g.GetCellType(1)->GetID(), 1);
    EXPECT_EQ(g.GetCellType(4)->GetID(), 4);
    EXPECT_EQ(g.GetCellType(5)->GetID(), 5);
    EXPECT_EQ(g.GetCellType(8)->GetID(), 8);
    EXPECT_EQ(g.GetCellType(1)->IsEditable(), 0);
    EXPECT_EQ(g.GetCellType(4)->IsEditable(), 1);

    CGridCellType mine(10000), other(10001);
    EXPECT_EQ(g.AddCellType(&mine), 10000);
    // Removing a type from the middle must not disturb the others: its id falls back to the base
    // type, while 10000 is still found after another type is added.
    ASSERT_EQ(g.RemoveCellType(4), 0);
    EXPECT_EQ(g.GetCellType(4)->GetID(), 0);
    EXPECT_EQ(g.RemoveCellType(4), 1);
    EXPECT_EQ(g.AddCellType(&other), 10001);
    EXPECT_EQ(g.GetCellType(10001), &other);
    EXPECT_EQ(g.GetCellType(10000), &mine);
    EXPECT_EQ(g.SetCellTypeParam(10000, 1, 2), -1);
    // Changes the registered object itself, so the caller's own variable shows it.
    g.SetCellTypeEditable(10000, 0);
    EXPECT_EQ(mine.IsEditable(), 0);
}

TEST(GridCoreTest, OptionsRefuseValuesOutOfRange) {
    RecordingGrid g;
    g.SetUp(2, 2);
    EXPECT_EQ(g.SetCurrentCellMode(4), 1);
    EXPECT_EQ(g.SetCurrentCellMode(3), 0);
    EXPECT_EQ(g.SetBevelWidth(9), 1);
    EXPECT_EQ(g.SetVScrollMode(3), 1);
    EXPECT_EQ(g.SetHScrollMode(2), 1);
    EXPECT_EQ(g.SetDragScrollMode(4), 1);
    EXPECT_EQ(g.SetDragScrollDelay(-1), 1);
    EXPECT_EQ(g.SetExtraRowHeadings(3), 1);
    EXPECT_EQ(g.SetExtraRowHeadings(2), 0);
    // A default width of 0 is refused, although FitToWindowAndBestFit sets single columns to 0.
    EXPECT_EQ(g.SetDefColWidth(0), 1);
    EXPECT_EQ(g.SetDefRowHeight(-1), 1);
    // Column 2 and, below, row 2 are the first ones past the end of this 2 by 2 grid.
    EXPECT_EQ(g.SetColWidth(2, 5), 1);
    EXPECT_EQ(g.SetColWidth(0, -5), 1);
    EXPECT_EQ(g.SetRowHeight(2, 5), 1);
    EXPECT_EQ(g.SetTopHeadingHeight(-1), 1);
}

TEST(GridCoreTest, PopupMenuItems) {
    RecordingGrid g;
    EXPECT_EQ(g.AddMenuItem(1001, "First"), 0);
    // An entry with id 0 and no text still counts as an item.
    EXPECT_EQ(g.AddMenuItem(0, ""), 0);
    EXPECT_EQ(g.AddMenuItem(1002, "Second"), 0);
    EXPECT_EQ(g.GetPopupMenu()->GetMenuItemCount(), 3u);
    EXPECT_EQ(g.RemoveMenuItem(1001), 0);
    EXPECT_EQ(g.GetPopupMenu()->GetMenuItemCount(), 2u);
    g.EmptyMenu();
    EXPECT_EQ(g.GetPopupMenu()->GetMenuItemCount(), 0u);
}

TEST(GridBorderTest, LinesAndBevelsAreDrawnInsideTheRectangle) {
    RecordingGrid g;
    CRecordingDC dc;
    RECT inner;
    // Lines start at the outer edge and work inwards: x 49 for the 1 pixel right side, then y 19
    // and 18 for the 2 pixel bottom. The inner rectangle starts where they stop.
    g.DrawBorder(&dc, RECT{0, 0, 50, 20}, inner, CGridCell::BorderRight | 0x80);
    EXPECT_EQ(dc.Text(), "LineTo 49,0 49,20 pen=solid/1/#000000\n"
                         "LineTo 0,19 50,19 pen=solid/1/#000000\n"
                         "LineTo 0,18 50,18 pen=solid/1/#000000\n");
    EXPECT_EQ(inner.right, 49);
    EXPECT_EQ(inner.bottom, 18);
    // The log grows from call to call, so it is cleared before each comparison that follows.
    dc.Clear();
    g.SetBevelWidth(2);
    // A bevel of 2 draws two rings, one inside the other: the outer runs along 0 and 19, the inner
    // has its right side at x 48.
    g.DrawBorder(&dc, RECT{0, 0, 50, 20}, inner, CGridCell::BorderRaised);
    const std::string log = dc.Text();
    EXPECT_NE(log.find("LineTo 0,19 0,0 pen=solid/1/#FFFFFF"), std::string::npos) << log;
    EXPECT_NE(log.find("LineTo 48,1 48,18 pen=solid/1/#"), std::string::npos) << log;
    EXPECT_EQ(inner.left, 2);
    EXPECT_EQ(inner.bottom, 18);
    dc.Clear();
    // Without a border nothing is drawn, but inner must still be set; it would otherwise keep the
    // values of the bevel.
    g.DrawBorder(&dc, RECT{0, 0, 50, 20}, inner, 0);
    EXPECT_EQ(dc.Text(), "");
    EXPECT_EQ(inner.right, 50);
}

} // namespace grid_core_test

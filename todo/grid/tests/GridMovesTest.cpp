/*
 * Calls a grid's move functions directly and checks three things: the answer, the resulting
 * position and the log of hook calls in their order. The fixture's grid has 5 columns and 10 rows,
 * of which 3 and 5 are visible, and takes its rows from a source that can supply more on request.
 * An answer of 0 means done, 1 that there is nowhere to go, 2 that a hook refused and 3 that the
 * action is unknown. The log keeps growing, so tests clear it before checking the next step.
 */
#include <gtest/gtest.h>

#include "todo/grid/tests/RecordingGrid.h"

namespace grid_moves_test {

class MoreRowsSource : public CGridMemDataSource {
public:
    // The same number of rows is added on every request until a test changes it, whatever number
    // was asked for.
    int give = 0;
    int wanted = -1;
    // Grows the grid itself before returning, so that the row count already agrees with the number
    // reported in added.
    int RequestMoreRows(int count, int want, int& added) override {
        wanted = want;
        added = give;
        if (give)
            m_grid->SetNumberRows(count + give, 0);
        return 0;
    }
};

struct GridMovesTest : ::testing::Test {
    RecordingGrid g;
    MoreRowsSource source;
    void SetUp() override {
        g.AddDataSource(&source);
        g.SetDefDataSource(1);
        g.SetUp(5, 10);
    }
};

TEST_F(GridMovesTest, NoticesFollowInTheirOrder) {
    ASSERT_EQ(g.GotoCell(2, 7), 0);
    // The hook is asked first, and the view follows last. CanMoveCell takes column and row of the
    // old cell, then of the new one, while CellChanged takes old and new column, then old and new
    // row. With five rows visible, row 7 needs top row 3.
    EXPECT_EQ(g.Log(), "CanMoveCell(0,0,2,7)\n"
                       "RowChanged(0,7)\n"
                       "ColChanged(0,2)\n"
                       "CellChanged(0,2,0,7)\n"
                       "TopRowChanged(0,3)\n");
    g.log.clear();
    ASSERT_EQ(g.GotoCol(4), 0);
    EXPECT_EQ(g.Log(), "CanMoveCell(2,7,4,7)\n"
                       "ColChanged(2,4)\n"
                       "CellChanged(2,4,7,7)\n"
                       "LeftColChanged(0,2)\n");
    g.log.clear();
    EXPECT_EQ(g.GotoCell(4, 7), 0);
    EXPECT_EQ(g.Log(), "") << "the same cell asks nothing";
}

TEST_F(GridMovesTest, RefusedMoveAnswers2AndTellsNothing) {
    g.allowMove = 0;
    EXPECT_EQ(g.GotoCell(3, 3), 2);
    EXPECT_EQ(g.GotoRow(4), 2);
    EXPECT_EQ(g.MoveCurrentCol(1), 2);
    // Each refused move leaves only its question in the log, and the questions all start from (0,
    // 0) because nothing moved.
    EXPECT_EQ(g.Log(), "CanMoveCell(0,0,3,3)\nCanMoveCell(0,0,0,4)\nCanMoveCell(0,0,1,0)\n");
    EXPECT_EQ(g.GetCurrentRow(), 0);
    EXPECT_EQ(g.GetCurrentCol(), 0);
}

TEST_F(GridMovesTest, PastTheLastRowAsksTheSourceThenLandsOnTheLastRow) {
    EXPECT_EQ(g.GotoRow(15), 0);
    // The last row is 9, so row 15 lacks 15 - 9 = 6 rows. None come, and the move ends on row 9.
    // With three added, the grid has 13 rows and row 11 is reached.
    EXPECT_EQ(source.wanted, 6);
    EXPECT_EQ(g.GetCurrentRow(), 9);
    EXPECT_EQ(g.log[0], "PastLastRow(10,6,0)");
    g.log.clear();
    source.give = 3;
    EXPECT_EQ(g.GotoRow(11), 0);
    EXPECT_EQ(g.log[0], "PastLastRow(13,2,3)");
    EXPECT_EQ(g.GetCurrentRow(), 11);
    g.log.clear();
    EXPECT_EQ(g.GotoRow(-2), 0);
    EXPECT_EQ(g.log[0], "BeforeFirstRow(13,-2)");
    EXPECT_EQ(g.GetCurrentRow(), 0);
    source.give = 0;
    // Unlike GotoRow, GotoCell doesn't settle for the nearest row: a cell outside the grid is
    // refused.
    EXPECT_EQ(g.GotoCell(0, 40), 1);
    EXPECT_EQ(g.GotoCell(0, -1), 1);
    EXPECT_EQ(g.GotoCell(5, 0), 1);
}

TEST_F(GridMovesTest, EmptyGridRefusesMovesAndKeepsRowZero) {
    RecordingGrid e;
    e.SetUp(3, 0);
    EXPECT_EQ(e.GotoRow(2), 1);
    EXPECT_EQ(e.GotoCol(1), 1);
    EXPECT_EQ(e.GotoCell(0, 0), 1);
    EXPECT_EQ(e.MoveCurrentRow(5), 1);
    EXPECT_EQ(e.GetCurrentRow(), 0);
    RecordingGrid noCols;
    noCols.SetUp(0, 3);
    EXPECT_EQ(noCols.GotoRow(1), 1);
    EXPECT_EQ(noCols.GotoCol(1), 1);
}

TEST_F(GridMovesTest, MovesStepOverJoins) {
    // The join covers columns 1 to 2 and rows 2 to 4. Action 1 goes forward and 0 back, so down
    // from row 2 leads to 4 + 1 = 5, and up from there meets row 4 and lands on row 2.
    ASSERT_EQ(g.JoinCells(1, 2, 2, 4), 0);
    ASSERT_EQ(g.GotoCell(2, 3), 0);
    EXPECT_EQ(g.GetCurrentCol(), 1) << "a click inside a join lands on its start";
    EXPECT_EQ(g.GetCurrentRow(), 2);
    ASSERT_EQ(g.MoveCurrentRow(1), 0);
    EXPECT_EQ(g.GetCurrentRow(), 5) << "down from the start goes past the join";
    ASSERT_EQ(g.MoveCurrentRow(0), 0);
    EXPECT_EQ(g.GetCurrentRow(), 2) << "up into the join lands on its start";
    ASSERT_EQ(g.MoveCurrentCol(1), 0);
    EXPECT_EQ(g.GetCurrentCol(), 3) << "right from the start goes past the join";
    ASSERT_EQ(g.MoveCurrentCol(0), 0);
    EXPECT_EQ(g.GetCurrentCol(), 1) << "left into the join lands on its start";

    ASSERT_EQ(g.JoinCells(3, 8, 4, 9), 0);
    ASSERT_EQ(g.GotoCell(3, 8), 0);
    EXPECT_EQ(g.MoveCurrentRow(1), 1) << "no row after the join";
    EXPECT_EQ(g.MoveCurrentCol(1), 1) << "no column after the join";
}

TEST_F(GridMovesTest, ActionsPageAndRefuse) {
    // Actions run from 0 to 5: one back, one forward, a page back, a page forward, then the two
    // ends. Other numbers answer 3.
    EXPECT_EQ(g.MoveCurrentRow(6), 3);
    EXPECT_EQ(g.MoveCurrentCol(-1), 3);
    EXPECT_EQ(g.MoveTopRow(9), 3);
    EXPECT_EQ(g.MoveLeftCol(6), 3);
    ASSERT_EQ(g.MoveCurrentRow(3), 0);
    EXPECT_EQ(g.GetCurrentRow(), 5);
    ASSERT_EQ(g.MoveCurrentRow(2), 0);
    EXPECT_EQ(g.GetCurrentRow(), 0);
    ASSERT_EQ(g.MoveCurrentRow(5), 0);
    EXPECT_EQ(g.GetCurrentRow(), 9);
    EXPECT_EQ(g.GetTopRow(), 5);
    EXPECT_EQ(g.MoveCurrentCol(2), 1) << "page left at column 0";
    ASSERT_EQ(g.MoveCurrentCol(3), 0);
    EXPECT_EQ(g.GetCurrentCol(), 3);
    ASSERT_EQ(g.MoveCurrentCol(5), 0);
    EXPECT_EQ(g.MoveCurrentCol(3), 1) << "page right at the last column";
}

TEST_F(GridMovesTest, ViewMoves) {
    // Ten rows with five visible make 5 the last top row, and five columns with three visible make
    // 2 the last left column.
    EXPECT_EQ(g.State().lastTopRow, 5);
    EXPECT_EQ(g.SetTopRow(0), 1) << "already there";
    EXPECT_EQ(g.SetTopRow(6), 1);
    EXPECT_EQ(g.SetTopRow(-1), 1);
    g.log.clear();
    ASSERT_EQ(g.MoveTopRow(3), 0);
    EXPECT_EQ(g.GetTopRow(), 5);
    EXPECT_EQ(g.Log(), "CanMoveView(0,0,0,5)\nTopRowChanged(0,5)\n");
    // One row up gives 4. A page up from there would be -1 and stops at 0.
    ASSERT_EQ(g.MoveTopRow(0), 0);
    EXPECT_EQ(g.GetTopRow(), 4);
    ASSERT_EQ(g.MoveTopRow(2), 0);
    EXPECT_EQ(g.GetTopRow(), 0);
    ASSERT_EQ(g.MoveTopRowBy(2), 0);
    EXPECT_EQ(g.MoveTopRow(4), 0);
    EXPECT_EQ(g.MoveTopRow(5), 0);
    EXPECT_EQ(g.GetTopRow(), 5);
    g.allowView = 0;
    EXPECT_EQ(g.MoveTopRow(4), 2);
    EXPECT_EQ(g.GetTopRow(), 5);
    g.allowView = 1;

    EXPECT_EQ(g.State().lastLeftCol, 2);
    EXPECT_EQ(g.MoveLeftCol(0), 1);
    EXPECT_EQ(g.MoveLeftCol(4), 1);
    ASSERT_EQ(g.MoveLeftCol(3), 0);
    EXPECT_EQ(g.GetLeftCol(), 2);
    EXPECT_EQ(g.MoveLeftCol(1), 1);
    EXPECT_EQ(g.MoveLeftCol(5), 1);
    ASSERT_EQ(g.MoveLeftCol(2), 0);
    EXPECT_EQ(g.GetLeftCol(), 0);
    // A page is cut short at the limit, but a move by a count isn't: 0 + 3 is past column 2 and is
    // refused.
    EXPECT_EQ(g.MoveLeftColBy(3), 1);
    EXPECT_EQ(g.MoveLeftColBy(-1), 1);
    EXPECT_EQ(g.SetLeftCol(1), 0);
}

TEST_F(GridMovesTest, TheCurrentRowIsKeptVisibleWithTheVisibleRun) {
    ASSERT_EQ(g.GotoRow(6), 0);
    EXPECT_EQ(g.GetTopRow(), 2);
    ASSERT_EQ(g.GotoRow(1), 0);
    EXPECT_EQ(g.GetTopRow(), 1);
    // The current row and the two after it must now be visible. Rows 6 to 8 fit when row 4 is on
    // top, showing rows 4 to 8.
    g.State().visibleRun = 3;
    ASSERT_EQ(g.GotoRow(6), 0);
    EXPECT_EQ(g.GetTopRow(), 4);
    g.SetRowHeight(9, 500);
    g.State().visibleRun = 1;
    ASSERT_EQ(g.GotoRow(9), 0);
    EXPECT_EQ(g.GetTopRow(), 9) << "a row taller than the area becomes the top row";
}

TEST_F(GridMovesTest, ClearCurrentCell) {
    g.GotoCell(1, 1);
    ASSERT_EQ(g.ClearCurrentCell(), 0);
    EXPECT_EQ(g.GetCurrentRow(), -1);
    EXPECT_EQ(g.GetCurrentCol(), -1);
    g.log.clear();
    ASSERT_EQ(g.GotoCell(2, 2), 0);
    // The first entry is the question to the hook, so the row notice is the second. It gives -1 as
    // the old row.
    EXPECT_EQ(g.log[1], "RowChanged(-1,2)");
    g.ClearCurrentCell();
    ASSERT_EQ(g.GotoRow(3), 0);
    EXPECT_EQ(g.GetCurrentCol(), 0) << "a row move after clearing lands in column 0";
    g.ClearCurrentCell();
    ASSERT_EQ(g.GotoCol(2), 0);
    EXPECT_EQ(g.GetCurrentRow(), 0);
}

} // namespace grid_moves_test

/*
 * Checks which cells count as selected after a series of moves, and the rules of the selection
 * object beneath the grid. A table drives a RecordingGrid, which needs no screen: each step sets
 * where the move comes from and which keys are held, then moves the current cell. The outcome is
 * read back through the grid's own enumeration and compared in order, row by row. The later tests
 * work on CGridMultiSelect directly and on changes of mode.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "todo/grid/tests/RecordingGrid.h"

namespace grid_selection_test {

using Cells = std::vector<std::pair<int, int>>;

// Both enumeration calls return 0 while they have a cell to give, so a selection with nothing in
// it yields an empty list.
Cells Enumerate(CGridCtrl& g) {
    Cells out;
    int col = 0, row = 0;
    if (g.EnumFirstSelected(col, row) != 0)
        return out;
    out.emplace_back(col, row);
    while (g.EnumNextSelected(col, row) == 0)
        out.emplace_back(col, row);
    return out;
}

// One move. As the cases use it, origin 0 is the program, 1 the keys, 2 a click and 3 a drag.
struct Step {
    int origin;
    int shift;
    int ctrl;
    int col;
    int row;
};

TEST(GridSelectionTest, MovesFeedTheSelectionByTheirOrigin) {
    const struct {
        const char* name;
        int rowMode;
        std::vector<Step> steps;
        Cells selected;
    } cases[] = {
        {"no moves yet: the current cell", 0, {}, {{0, 0}}},
        {"keys without Shift restart", 0, {{1, 0, 0, 1, 1}, {1, 0, 0, 2, 1}}, {{2, 1}}},
        {"Shift+keys extend",
         0,
         {{1, 0, 0, 1, 1}, {1, 1, 0, 2, 2}},
         {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
        {"Ctrl+keys restart", 0, {{1, 0, 0, 1, 1}, {1, 0, 1, 2, 1}}, {{2, 1}}},
        {"Shift+click selects the rectangle",
         0,
         {{2, 0, 0, 3, 1}, {2, 1, 0, 1, 2}},
         {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},
        {"Ctrl+click inside deselects that cell only",
         0,
         {{2, 0, 0, 1, 1}, {2, 1, 0, 2, 2}, {2, 0, 1, 1, 2}},
         {{1, 1}, {2, 1}, {2, 2}}},
        {"Ctrl+click outside adds a cell", 0, {{2, 0, 0, 0, 0}, {2, 0, 1, 3, 3}}, {{0, 0}, {3, 3}}},
        {"plain click clears", 0, {{2, 0, 0, 1, 1}, {2, 1, 0, 2, 2}, {2, 0, 0, 3, 3}}, {{3, 3}}},
        {"drag always extends", 0, {{2, 0, 0, 1, 1}, {3, 0, 0, 2, 1}}, {{1, 1}, {2, 1}}},
        {"program moves restart", 0, {{2, 0, 0, 1, 1}, {0, 1, 0, 2, 2}}, {{2, 2}}},
        {"row mode reports column 0",
         1,
         {{2, 0, 0, 3, 2}, {2, 1, 0, 1, 4}},
         {{0, 2}, {0, 3}, {0, 4}}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        RecordingGrid g;
        g.SetUp(5, 6);
        g.SetRowSelection(tc.rowMode);
        g.SetMultiSelect(1);
        for (const Step& s : tc.steps) {
            // Origin and keys must be in place before GotoCell, which reads them while it moves.
            g.SetMoveOrigin(s.origin);
            g.shift = s.shift;
            g.ctrl = s.ctrl;
            g.GotoCell(s.col, s.row);
        }
        EXPECT_EQ(Enumerate(g), tc.selected);
    }
}

TEST(GridSelectionTest, CtrlClickOnTheCurrentCellChangesNothing) {
    RecordingGrid g;
    g.SetUp(5, 6);
    g.SetMultiSelect(1);
    g.SetMoveOrigin(2);
    g.GotoCell(1, 1);
    g.ctrl = 1;
    // The move goes nowhere, so the cell is not toggled off.
    g.GotoCell(1, 1);
    EXPECT_EQ(Enumerate(g), (Cells{{1, 1}}));
}

TEST(GridSelectionTest, SelectionObjectRules) {
    CGridMultiSelect s;
    EXPECT_EQ(s.StartRange(1, 1), 0);
    EXPECT_EQ(s.IsSelected(1, 1), 0) << "mode 0 selects nothing";
    s.SetMode(CGridMultiSelect::Cells);
    int col = 0, row = 0;
    EXPECT_EQ(s.ExtendRange(2, 2), 1) << "no range is being built";
    EXPECT_EQ(s.GetAnchor(col, row), 1);
    s.StartRange(3, 3);
    // The range runs backwards from its anchor (3, 3) and covers columns 1 to 3 and rows 2 to 3;
    // the anchor stays put.
    s.ExtendRange(1, 2);
    ASSERT_EQ(s.GetAnchor(col, row), 0);
    EXPECT_EQ(col, 3);
    EXPECT_EQ(s.IsSelected(2, 2), 1);
    EXPECT_EQ(s.IsSelected(2, 4), 0);
    // Toggling lays a one-cell range over the block that takes the cell out; a second toggle turns
    // that same range round.
    s.ToggleCell(2, 2);
    EXPECT_EQ(s.IsSelected(2, 2), 0);
    s.ToggleCell(2, 2);
    EXPECT_EQ(s.IsSelected(2, 2), 1) << "the one-cell range flips back";
    EXPECT_EQ(s.EnumNext(col, row), 1) << "before EnumFirst";
    s.ClearSelection();
    EXPECT_EQ(s.IsSelected(2, 2), 0);
}

TEST(GridSelectionTest, SwitchingModesDropsRanges) {
    RecordingGrid g;
    g.SetUp(5, 6);
    g.SetMultiSelect(1);
    g.SelectRange(1, 1, 2, 2);
    // Four cells of the block plus (0, 0).
    EXPECT_EQ(Enumerate(g).size(), 5u) << "the block and the range begun at the current cell";
    g.SetRowSelection(1);
    EXPECT_EQ(g.GetMultiSelect().GetMode(), CGridMultiSelect::Rows);
    EXPECT_TRUE(g.GetMultiSelect().Ranges().empty());
    g.SetMultiSelect(0);
    EXPECT_EQ(g.GetMultiSelect().GetMode(), CGridMultiSelect::Off);
    // With selection off, the enumeration falls back to the current cell.
    EXPECT_EQ(Enumerate(g), (Cells{{0, 0}}));
}

} // namespace grid_selection_test

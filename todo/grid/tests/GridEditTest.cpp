// The in-cell editor and its masks, driven by typed keys on the virtual
// screen.
#include <cstring>

#include "platform/core/GlobalMemory.h"
#include "todo/grid/CGridMask.h"
#include "todo/grid/tests/GridInputFixture.h"

using platform::Desktop;

TEST(GridMaskTest, BuildsPatternAndTemplateWithBackslashLiterals) {
    CGridMask m;
    // Seven characters give five positions, because a backslash makes the next character a
    // literal. The 8 fills the gaps in both arrays: in the pattern it marks a literal position, in
    // the template a position to be typed.
    m.Build("\\A0-\\9#");
    const char pattern[] = {8, '0', 8, 8, '#'};
    const char templ[] = {'A', 8, '-', '9', 8};
    ASSERT_EQ(m.Length(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m.Pattern()[i], pattern[i]) << i;
        EXPECT_EQ(m.Template()[i], templ[i]) << i;
    }
}

TEST(GridMaskTest, ConformKeepsALiteralAlreadyInTheText) {
    CGridMask m;
    m.Build("CC-CC");
    EXPECT_EQ(std::string(m.Conform("ab-c")), "ab-c");
    EXPECT_EQ(std::string(m.Conform("abc")), "ab-c");
    EXPECT_EQ(std::string(m.Conform(m.Conform("ab-cd"))), "ab-cd");
    // Build on a used mask replaces the old one. In 1a2 the a fits no digit position and is
    // dropped without using it up, so the 2 moves into the second place.
    m.Build("000");
    EXPECT_EQ(std::string(m.Conform("1a2")), "12");
}

// A null typed or pasted skips that step, so one table serves both ways of entering text.
struct MaskCase {
    const char* mask;
    const char* typed;
    const char* pasted;
    const char* expected;
};

TEST_F(GridInputTest, MaskedTypingAndPasting) {
    const MaskCase cases[] = {
        // The literal is typed ahead by a WM_CHAR sent from inside the
        // editor's own WM_CHAR: it must run at once, before the 5.
        {"(999) 999-9999", "5", nullptr, "(5"},
        {"(999) 999-9999", "5551234567", nullptr, "(555) 123-4567"},
        {"00", "123", nullptr, "12"},
        {"000", nullptr, "1a2", "12"},
        {"\\A00", "78", nullptr, "A78"},
        {"CC-CC", "abc", nullptr, "ab-c"},
        {"CC-CC", "abcd", nullptr, "ab-cd"},
        {"###", "+k-", nullptr, "+-"},
        {"LL", "a1b", nullptr, "ab"},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.mask);
        // The mask is read from the cell, so text and mask have to be in place before
        // UpdateCurrentCell opens the editor. The empty text replaces a0, which would otherwise be
        // in the editor.
        grid.QuickSetText(0, 0, "");
        grid.QuickSetMask(0, 0, c.mask);
        grid.GotoCell(0, 0);
        ASSERT_EQ(grid.UpdateCurrentCell(), 0);
        if (c.typed)
            Type(c.typed);
        if (c.pasted) {
            PutClipboard(c.pasted);
            Editor().SendMessage(WM_PASTE);
        }
        EXPECT_EQ(EditorText(), c.expected);
        Key(VK_ESCAPE);
    }
}

TEST_F(GridInputTest, ARefusedCharacterKeepsTheSelectionAnAcceptedOneReplacesIt) {
    grid.QuickSetText(0, 0, "12");
    grid.QuickSetMask(0, 0, "00");
    ASSERT_EQ(grid.UpdateCurrentCell(), 0);
    // The editor opens with both digits selected. The x fits no digit position, so neither the
    // text nor the selection from 0 to 2 may change; the 3 then replaces both digits.
    Type("x");
    EXPECT_EQ(EditorText(), "12");
    int s = 0, e = 0;
    Editor().GetSel(s, e);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 2);
    Type("3");
    EXPECT_EQ(EditorText(), "3");
}

TEST_F(GridInputTest, EscapeDropsAndLosingTheFocusStores) {
    // The third argument opens the editor with that character in place of the cell's text, as if
    // it had been typed there.
    grid.MoveToCell(1, 1, 'x');
    Type("yz");
    Key(VK_ESCAPE);
    EXPECT_EQ(Text(1, 1), "b1");
    EXPECT_FALSE(Editor().GetSafeHwnd());

    grid.MoveToCell(1, 1, 'q');
    frame.SetFocus();
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Text(1, 1), "q");
    EXPECT_FALSE(Editor().GetSafeHwnd());
}

TEST_F(GridInputTest, AClickOnAnotherCellStoresIntoTheEditedCell) {
    grid.MoveToCell(1, 1, 'n');
    Click(2, 3);
    EXPECT_EQ(Text(1, 1), "n");
    EXPECT_EQ(Text(2, 3), "c3");
    EXPECT_EQ(grid.GetCurrentCol(), 2);
    EXPECT_EQ(grid.GetCurrentRow(), 3);
}

TEST_F(GridInputTest, AProgramMoveDuringAnEditStillStoresIntoTheEditedCell) {
    grid.MoveToCell(0, 2, 'k');
    // The edit has to be stored under its own cell before the current cell changes, or the k would
    // land in (3, 5). No messages are pumped here, so GotoCell itself must close the editor.
    grid.GotoCell(3, 5);
    EXPECT_FALSE(Editor().GetSafeHwnd()) << "the move ends the edit";
    EXPECT_EQ(Text(0, 2), "k");
    EXPECT_EQ(Text(3, 5), "d5");
    grid.MoveToCell(1, 2, 'm');
    grid.MoveTopRowBy(3);
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(Editor().GetSafeHwnd()) << "the scroll ends the edit";
    EXPECT_EQ(Text(1, 2), "m");
}

TEST_F(GridInputTest, KeysEndTheEditAndGoOn) {
    // Tab and Enter go right, and past a row's end Tab wraps: (3, 1) leads to (0, 2), and
    // Shift+Tab from (0, 4) to (3, 3). Up in row 0 stays on its cell. The editor is open again
    // after each key.
    struct Case {
        UINT vk;
        int mods;
        int col, row; // where the edit starts
        int toCol, toRow;
    } cases[] = {
        {VK_TAB, 0, 1, 1, 2, 1},  {VK_RETURN, 0, 1, 1, 2, 1}, {VK_UP, 0, 1, 1, 1, 0},
        {VK_DOWN, 0, 1, 1, 1, 2}, {VK_TAB, 0, 3, 1, 0, 2},    {VK_TAB, Desktop::Shift, 0, 4, 3, 3},
        {VK_UP, 0, 2, 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        grid.MoveToCell(c.col, c.row, 'v');
        Key(c.vk, c.mods);
        EXPECT_EQ(Text(c.col, c.row), "v");
        EXPECT_EQ(grid.GetCurrentCol(), c.toCol);
        EXPECT_EQ(grid.GetCurrentRow(), c.toRow);
        EXPECT_TRUE(Editor().GetSafeHwnd());
        Key(VK_ESCAPE);
        // Several cases start in (1, 1). With the v left there, the next case would find it even
        // if its own edit had stored nothing.
        grid.QuickSetText(c.col, c.row, Name(c.col, c.row).c_str());
    }
}

TEST_F(GridInputTest, ARefusedStoreKeepsAKeyEndedEditOpenAndFocusLossDropsIt) {
    // An answer of 0 from OnEditFinished refuses the text. A key can then leave the editor open
    // for another try, but a lost focus can't, so there the edit closes and b1 stays.
    grid.finishAnswer = 0;
    grid.MoveToCell(1, 1, 'w');
    Key(VK_TAB);
    EXPECT_TRUE(Editor().GetSafeHwnd());
    EXPECT_EQ(EditorText(), "w");
    EXPECT_EQ(grid.GetCurrentCol(), 1);
    frame.SetFocus();
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(Editor().GetSafeHwnd());
    EXPECT_EQ(Text(1, 1), "b1");
}

TEST_F(GridInputTest, ReadOnlyCellsRefuseTheEditor) {
    CGridCell cell;
    grid.GetCell(2, 2, cell);
    cell.SetReadOnly(1);
    grid.SetCell(2, 2, cell);
    EXPECT_EQ(grid.MoveToCell(2, 2, 'z'), 1);
    EXPECT_FALSE(Editor().GetSafeHwnd());
    EXPECT_EQ(Text(2, 2), "c2");
}

// Keys that end an edit in a joined block go on past the block: the next
// cell is counted from the block's far side, not from its start, which
// would land inside the block and bring the edit back to the same cell.
TEST_F(GridInputTest, KeysEndingAnEditInAJoinedBlockLeaveTheBlock) {
    // The block covers columns 1 to 2 and rows 1 to 2. Tab and Enter therefore go to column 2 + 1
    // = 3 and Down to row 3, while Up and Shift+Tab count from the start and reach row 0 and
    // column 0.
    ASSERT_EQ(grid.JoinCells(1, 1, 2, 2), 0);
    struct Case {
        UINT vk;
        int mods;
        int toCol, toRow;
    } cases[] = {
        {VK_TAB, 0, 3, 1}, {VK_RETURN, 0, 3, 1},           {VK_DOWN, 0, 1, 3},
        {VK_UP, 0, 1, 0},  {VK_TAB, Desktop::Shift, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        grid.MoveToCell(1, 1, 'v');
        Key(c.vk, c.mods);
        EXPECT_EQ(Text(1, 1), "v");
        EXPECT_EQ(grid.GetCurrentCol(), c.toCol);
        EXPECT_EQ(grid.GetCurrentRow(), c.toRow);
        EXPECT_TRUE(Editor().GetSafeHwnd());
        Key(VK_ESCAPE);
    }
}

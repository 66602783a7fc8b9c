// Keys and the mouse in the cell area, the drag loop, the clipboard and
// find commands, and the drop-list and spin cells.
#include <cstring>
#include <functional>

#include "platform/core/GlobalMemory.h"
#include "platform/framework/CFindReplaceDialog.h"
#include "platform/framework/CListBox.h"
#include "platform/gdi/CRecordingDC.h"
#include "todo/grid/tests/GridInputFixture.h"

using platform::Desktop;
using platform::MessageBoxScript;

TEST_F(GridInputTest, KeysMoveTheCurrentCell) {
    // Each key starts from (1, 5). The area shows 200 / 20 = 10 rows, so Page Down reaches row 15,
    // and Page Up stops at row 0 instead of -5. Home and End change the column, but with Ctrl they
    // change the row and keep column 1.
    struct Case {
        UINT vk;
        int mods;
        int col, row;
    } cases[] = {
        {VK_RIGHT, 0, 2, 5},
        {VK_LEFT, 0, 0, 5},
        {VK_DOWN, 0, 1, 6},
        {VK_UP, 0, 1, 4},
        {VK_NEXT, 0, 1, 15},
        {VK_PRIOR, 0, 1, 0},
        {VK_HOME, 0, 0, 5},
        {VK_END, 0, 3, 5},
        {VK_HOME, Desktop::Ctrl, 1, 0},
        {VK_END, Desktop::Ctrl, 1, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        grid.GotoCell(1, 5);
        Key(c.vk, c.mods);
        EXPECT_EQ(grid.GetCurrentCol(), c.col);
        EXPECT_EQ(grid.GetCurrentRow(), c.row);
        // The move origin is set back to 0 once the key has been handled, so a later move by the
        // program isn't taken for one made by a key.
        EXPECT_EQ(grid.State().moveOrigin, 0);
    }
}

TEST_F(GridInputTest, AKeyAHookSwallowsDoesNotMove) {
    // The hook sets the key to 0 and the grid then has nothing to act on. The right arrow shows
    // that other keys still get through.
    grid.swallow = VK_DOWN;
    Key(VK_DOWN);
    EXPECT_EQ(grid.GetCurrentRow(), 0);
    Key(VK_RIGHT);
    EXPECT_EQ(grid.GetCurrentCol(), 1);
}

TEST_F(GridInputTest, ClicksSelect) {
    grid.SetMultiSelect(1);
    Click(1, 1);
    // Shift extends from the cell clicked before, which gives columns 1 to 2 and rows 1 to 3: (2,
    // 2) is inside and (3, 3) outside. Ctrl then adds a cell to that block, and a plain click
    // drops both.
    Click(2, 3, Desktop::Shift);
    EXPECT_EQ(grid.GetCurrentCol(), 2);
    EXPECT_EQ(grid.GetCurrentRow(), 3);
    CGridMultiSelect& sel = grid.GetMultiSelect();
    EXPECT_TRUE(sel.IsSelected(1, 1));
    EXPECT_TRUE(sel.IsSelected(2, 2));
    EXPECT_FALSE(sel.IsSelected(3, 3));
    Click(0, 6, Desktop::Ctrl);
    EXPECT_TRUE(sel.IsSelected(0, 6));
    EXPECT_TRUE(sel.IsSelected(1, 1));
    Click(0, 8);
    EXPECT_FALSE(sel.IsSelected(1, 1));
    EXPECT_FALSE(Area().IsButtonDown());
    EXPECT_EQ(::GetCapture(), nullptr);
}

// Each drag test begins with the button held down on cell (0, 0). The 1000 rows leave room for the
// large steps of mode 3, which would soon run into the end of 100 rows.
struct DragTest : GridInputTest {
    void SetUp() override {
        GridInputTest::SetUp();
        grid.SetNumberRows(1000);
        grid.SetDragScrollMode(3);
        POINT s = Screen(In(0, 0));
        Desktop::ButtonDown(s.x, s.y);
        Desktop::PumpUntilIdle();
        ASSERT_TRUE(Area().IsButtonDown());
    }
    // The point lies 120 pixels below the 200 pixel high area, which is six rows of 20. The
    // message is sent, not posted, so the call returns after the drag loop has ended and the row
    // can be checked at once.
    void DragBelow() { Area().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 200 + 120)); }
};

TEST_F(DragTest, ModeThreeMovesTheCubeOfTheStepsAndEndsOnButtonUp) {
    // The row hook runs once in each pass of the loop. One pass moves 6 * 6 * 6 = 216 rows, so two
    // passes end on row 432. The release is posted from inside the second pass, and the loop must
    // take it from the queue itself.
    int passes = 0;
    grid.onRowChanged = [&] {
        if (++passes == 2)
            Area().PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 320));
    };
    DragBelow();
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(grid.GetCurrentRow(), 432);
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(Area().IsButtonDown());
}

TEST_F(DragTest, TheLoopEndsWhenTheCaptureIsLost) {
    int passes = 0;
    // No button release ever arrives here. The loop has to check the capture after each pass, or
    // it would go on to the last row; one pass leaves it on row 216.
    grid.onRowChanged = [&] {
        ++passes;
        ::ReleaseCapture();
    };
    DragBelow();
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(grid.GetCurrentRow(), 216);
}

// Another window that takes the mouse (a dialog over the grid disables its
// frame) ends the press: the release goes elsewhere, and the pointer that
// passes over the cells afterwards, its button up, moves nothing.
TEST_F(DragTest, APressWhoseCaptureAnotherWindowTookEnds) {
    // Disabling the frame takes the capture away. It is enabled again at once, so that what the
    // move below meets is an ended press and not a frame that is still disabled.
    frame.EnableWindow(FALSE);
    frame.EnableWindow(TRUE);
    EXPECT_FALSE(Area().IsButtonDown());
    Area().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(In(1, 5).x, In(1, 5).y));
    EXPECT_EQ(grid.GetCurrentRow(), 0);
    EXPECT_EQ(grid.GetCurrentCol(), 0);
}

TEST_F(DragTest, TheLoopEndsWhenAMessageItRunsDestroysTheGrid) {
    // The close is posted, so the drag loop itself runs it and the grid's window goes away beneath
    // the loop. After running a message the loop must find out whether its window still exists
    // before it touches it.
    grid.onRowChanged = [&] { grid.PostMessage(WM_CLOSE); };
    DragBelow();
    EXPECT_FALSE(grid.GetSafeHwnd());
}

TEST_F(DragTest, TinyDefaultSizesStillStep) {
    // Mode 1 moves by the plain number of steps. Row 120 is 120 pixels divided by a height of 1,
    // so a default height of 0 has to count as 1 and must not become the divisor.
    grid.SetDragScrollMode(1);
    grid.State().defColWidth = 1;
    grid.State().defRowHeight = 0;
    grid.onRowChanged = [&] { ::ReleaseCapture(); };
    DragBelow();
    EXPECT_EQ(grid.GetCurrentRow(), 120);
}

TEST_F(GridInputTest, AGridWithNoRowsIgnoresTheMouse) {
    grid.SetNumberRows(0);
    // The pointer is below the area with the button flag set, as in a drag, but there is no row to
    // move to. The move must neither add rows nor leave the move origin set.
    Area().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 400));
    EXPECT_EQ(grid.GetNumberRows(), 0);
    EXPECT_EQ(grid.State().moveOrigin, 0);
}

// ------------------------------------------------------------- clipboard

TEST_F(GridInputTest, CopyJoinsCellsWithTabsAndRowsWithLineFeeds) {
    grid.ClearSelection();
    // The arguments are the first column and row, then the last column and row, both ends
    // included. Tabs and line feeds stand between cells and rows only, so the text has none at its
    // end.
    grid.SelectRange(1, 2, 3, 3);
    EXPECT_EQ(grid.CopySelected(), 0);
    EXPECT_EQ(ClipboardText(), "b2\tc2\td2\nb3\tc3\td3");
    // A copy uses up the selection: the ranges are gone afterwards.
    EXPECT_TRUE(grid.GetMultiSelect().Ranges().empty());
}

TEST_F(GridInputTest, CopyTakesTheSelectedCellsRowByRowWhateverTheirShape) {
    // Only selected cells make up the text, and gaps aren't kept. Without c2 the first line is
    // just b2, and b1 in the second block gets no tab for the column before it. Columns 4 and 5
    // don't exist but still count as empty cells, hence the two tabs after d98.
    struct Case {
        const char* name;
        void (*select)(CGridCtrl&);
        const char* text;
    } cases[] = {
        {"a block, the current cell outside it",
         [](CGridCtrl& g) {
             // The current cell is put outside the block to show that it isn't copied along. It
             // counts only when nothing is selected, as in the last case.
             g.GotoCell(0, 0);
             g.SelectRange(1, 2, 2, 3);
         },
         "b2\tc2\nb3\tc3"},
        {"a block with a cell taken out",
         [](CGridCtrl& g) {
             g.SelectRange(1, 2, 2, 3);
             g.GetMultiSelect().ToggleCell(2, 2);
         },
         "b2\nb3\tc3"},
        {"two blocks",
         [](CGridCtrl& g) {
             g.SelectRange(0, 0, 0, 0);
             g.GetMultiSelect().StartRange(1, 1);
         },
         "a0\nb1"},
        {"a block reaching past the columns, whose cells there are empty",
         [](CGridCtrl& g) { g.SelectRange(3, 98, 5, 99); }, "d98\t\t\nd99\t\t"},
        {"nothing, the current cell", [](CGridCtrl& g) { g.GotoCell(2, 5); }, "c5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.ClearSelection();
        c.select(grid);
        EXPECT_EQ(grid.CopySelected(), 0);
        EXPECT_EQ(ClipboardText(), c.text);
    }
}

TEST_F(GridInputTest, CutStoresResetCells) {
    // The colour gives the cell something to lose besides its text. A cut that cleared only the
    // text would leave it behind.
    grid.QuickSetBackColor(0, 0, RGB(1, 2, 3));
    grid.ClearSelection();
    grid.SelectRange(0, 0, 1, 0);
    grid.CutSelected();
    EXPECT_EQ(ClipboardText(), "a0\tb0");
    CGridCell cell;
    EXPECT_EQ(grid.GetCell(0, 0, cell), 0);
    EXPECT_EQ(std::string(cell.GetText()), "");
    EXPECT_EQ(cell.GetBackColor(), CGridCell::kNoColor);
}

TEST_F(GridInputTest, PasteSplitsTheTextIntoCells) {
    // A carriage return with a line feed is one row break, and either alone is one too, so x, y
    // and z fill three rows. Leading tabs store empty cells over a5 and b5. What falls outside the
    // grid is dropped: r would need column 4 and o row 100.
    struct Case {
        const char* text;
        int col, row;
        std::vector<std::pair<std::pair<int, int>, const char*>> cells;
        int selCol, selRow;
    } cases[] = {
        {"x\ty", 1, 2, {{{1, 2}, "x"}, {{2, 2}, "y"}}, 2, 2},
        {"x\r\ny", 1, 2, {{{1, 2}, "x"}, {{1, 3}, "y"}, {{1, 4}, "b4"}}, 1, 3},
        {"x\ry\nz", 0, 0, {{{0, 0}, "x"}, {{0, 1}, "y"}, {{0, 2}, "z"}}, 0, 2},
        {"\t\tq", 0, 5, {{{0, 5}, ""}, {{1, 5}, ""}, {{2, 5}, "q"}}, 2, 5},
        {"p\tq\tr", 2, 7, {{{2, 7}, "p"}, {{3, 7}, "q"}}, 3, 7},
        {"m\nn\no", 0, 98, {{{0, 98}, "m"}, {{0, 99}, "n"}}, 0, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        grid.GotoCell(c.col, c.row);
        PutClipboard(c.text);
        EXPECT_EQ(grid.Paste(), 0);
        for (const auto& cell : c.cells)
            EXPECT_EQ(Text(cell.first.first, cell.first.second), cell.second);
        CGridMultiSelect& sel = grid.GetMultiSelect();
        // The paste selects the block it filled, after clipping. For p, q and r that ends at
        // column 3, so selCol and selRow name the last cell written and the cells just beyond it
        // must not be selected.
        EXPECT_TRUE(sel.IsSelected(c.col, c.row));
        EXPECT_TRUE(sel.IsSelected(c.selCol, c.selRow));
        EXPECT_FALSE(sel.IsSelected(c.selCol + 1, c.selRow));
        EXPECT_FALSE(sel.IsSelected(c.selCol, c.selRow + 1));
    }
    // The text that began in row 98 had three lines, but a paste doesn't add rows for the third.
    EXPECT_EQ(grid.GetNumberRows(), 100);
}

TEST_F(GridInputTest, PasteWithoutTextAnswers1) {
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::CloseClipboard();
    EXPECT_EQ(grid.Paste(), 1);
    EXPECT_EQ(Text(0, 0), "a0");
}

TEST_F(GridInputTest, PasteWithNoCurrentCellLeavesTheHeadingsAlone) {
    grid.QuickSetText(0, -1, "Head");
    // With no current cell both indexes are -1, and row -1 holds the headings. Pasting from there
    // would put the y into column -1 + 1 = 0 of row -1, over the heading, so the paste must store
    // nothing.
    grid.ClearCurrentCell();
    PutClipboard("x\ty");
    EXPECT_EQ(grid.Paste(), 0);
    EXPECT_EQ(Text(0, -1), "Head");
    EXPECT_EQ(Text(0, 0), "a0");
}

TEST_F(GridInputTest, CopyAndPasteRoundTrip) {
    grid.ClearSelection();
    grid.SelectRange(0, 0, 1, 1);
    grid.CopySelected();
    // The block keeps its shape at the new place: every cell moves by 2 columns and 10 rows, so
    // (1, 1) arrives at (3, 11).
    grid.GotoCell(2, 10);
    grid.Paste();
    EXPECT_EQ(Text(2, 10), "a0");
    EXPECT_EQ(Text(3, 10), "b0");
    EXPECT_EQ(Text(2, 11), "a1");
    EXPECT_EQ(Text(3, 11), "b1");
}

// ------------------------------------------------------------------ find

struct FindTest : GridInputTest {
    // Fills in the open dialog and clicks one of its buttons. A null replacement leaves that field
    // as it is. The dialog is fetched on each call because Cancel ends it, and a failed ASSERT
    // leaves only this helper, not the test that called it.
    void Press(const char* what, const char* with, int button) {
        CFindReplaceDialog* d = grid.GetFindDialog();
        ASSERT_TRUE(d && d->GetSafeHwnd());
        d->SetDlgItemText(IDC_FIND_WHAT, what);
        if (with)
            d->SetDlgItemText(IDC_REPLACE_WITH, with);
        d->SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        Desktop::PumpUntilIdle();
    }
};

TEST_F(FindTest, FindsFirstAndNextInTheCurrentColumn) {
    // B7 in row 30 is a second match for b7, since case is ignored. The first search begins at the
    // top, not at the current row 50, and so finds row 7.
    grid.QuickSetText(1, 30, "B7");
    grid.GotoCell(1, 50);
    EXPECT_EQ(grid.FindDialog(), 0);
    // While the dialog is open a second call answers 1. After Cancel it can be opened again, as
    // the last line checks.
    EXPECT_EQ(grid.FindDialog(), 1);
    Desktop::PumpUntilIdle();
    Press("b7", nullptr, IDOK);
    EXPECT_EQ(grid.GetCurrentRow(), 7);
    Press("b7", nullptr, IDOK);
    EXPECT_EQ(grid.GetCurrentRow(), 30);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    // Rows 70 to 79 hold b70 to b79, yet nothing more is found: the whole text of a cell has to
    // match. The search doesn't wrap round to row 7 either, and the current row stays where it
    // was.
    Press("b7", nullptr, IDOK);
    EXPECT_EQ(grid.GetCurrentRow(), 30);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Item not found");
    EXPECT_EQ(MessageBoxScript::Shown()[0].caption, "Not Found");
    Press("b7", nullptr, IDCANCEL);
    EXPECT_EQ(grid.State().findDialogOpen, 0);
    EXPECT_EQ(grid.GetFindDialog(), nullptr);
    EXPECT_EQ(grid.FindDialog(), 0);
}

TEST_F(FindTest, ReplaceAllWithATextThatMatchesAgainEnds) {
    for (int r = 0; r < 100; r += 10)
        grid.QuickSetText(2, r, "x");
    grid.GotoCell(2, 0);
    EXPECT_EQ(grid.ReplaceDialog(), 0);
    Desktop::PumpUntilIdle();
    // The new X matches x again because case is ignored. Replacing must therefore go on below each
    // changed cell; starting over from the top would find row 0 again without end. The last match
    // leaves row 90 current.
    Press("x", "X", IDC_FIND_REPLACEALL);
    for (int r = 0; r < 100; r += 10)
        EXPECT_EQ(Text(2, r), "X") << r;
    EXPECT_EQ(Text(2, 1), "c1");
    EXPECT_EQ(grid.GetCurrentRow(), 90);
}

TEST_F(FindTest, ReplaceChangesTheFoundCell) {
    grid.GotoCell(3, 0);
    grid.ReplaceDialog();
    Desktop::PumpUntilIdle();
    // Replace needs no Find before it: one press searches from the top, changes the cell it finds
    // and makes its row current.
    Press("d42", "new", IDC_FIND_REPLACE);
    EXPECT_EQ(Text(3, 42), "new");
    EXPECT_EQ(grid.GetCurrentRow(), 42);
}

// ------------------------------------------------------ drop list and spin

struct DropListTest : GridInputTest {
    // Looks the list up by its child id on each call and gives null when none is open, so no
    // pointer to a closed list is kept.
    CListBox* List() {
        HWND h = ::GetDlgItem(Area().GetSafeHwnd(), CGridListBox::kChildId);
        return h ? static_cast<CListBox*>(CWnd::FromHandle(h)) : nullptr;
    }
    // The choices go into the label and param into the type's extra value. The cell is read first
    // and written back whole, so its text, such as b1, stays until a choice replaces it.
    void Make(int col, int row, const char* choices, int param = 0) {
        CGridCell cell;
        grid.GetCell(col, row, cell);
        cell.SetCellType(CGridCtrl::kDropListType);
        cell.SetLabel(choices);
        cell.SetCellTypeEx(param);
        grid.SetCell(col, row, cell);
    }
    // The list button of a cell, in the area's coordinates.
    CPoint Button(int col, int row) { return CPoint(col * 100 + 95, row * 20 + 10); }
    void ClickAt(CPoint p) {
        POINT s = Screen(p);
        Desktop::Click(s.x, s.y);
        Desktop::PumpUntilIdle();
    }
};

TEST_F(DropListTest, ChoicesAreTheLinesEndedByANewline) {
    EXPECT_EQ(CGridDropListType::SplitChoices("one\ntwo\nthree\n").size(), 3u);
    // The last line has no newline to end it, so it isn't a choice and only two remain.
    EXPECT_EQ(CGridDropListType::SplitChoices("one\ntwo\nthree").size(), 2u);
    Make(1, 1, "one\ntwo\nthree\n");
    ClickAt(Button(1, 1));
    ASSERT_TRUE(List());
    EXPECT_EQ(List()->GetCount(), 3);
    EXPECT_EQ(grid.choicesOffered, 3);
}

TEST_F(DropListTest, TwentyChoicesShowFifteenWithAScrollBar) {
    std::string choices;
    for (int i = 0; i < 20; ++i)
        choices += "item " + std::to_string(i) + "\n";
    Make(0, 0, choices.c_str());
    ClickAt(Button(0, 0));
    ASSERT_TRUE(List());
    EXPECT_EQ(List()->GetCount(), 20);
    RECT r;
    List()->GetWindowRect(&r);
    // The height counts 15 rows of 12 pixels, not 20, and comes to 194. All 20 choices are still
    // in the list, and the scroll bar reaches the rest.
    EXPECT_EQ(r.bottom - r.top, 12 * 15 + 2 + 12);
    EXPECT_TRUE(List()->GetStyle() & WS_VSCROLL);
}

TEST_F(DropListTest, AClickOnTheButtonOfAnOpenListClosesItWithoutReopening) {
    Make(1, 1, "a\nb\n");
    ClickAt(Button(1, 1));
    ASSERT_TRUE(List());
    // The press closes the list, and the same click must not then open it anew. The third click
    // opens it, so the button is held back for that one click only.
    ClickAt(Button(1, 1));
    EXPECT_FALSE(List());
    ClickAt(Button(1, 1));
    EXPECT_TRUE(List());
}

TEST_F(DropListTest, EnterOpensTheListAndEscapeClosesItWithoutAChoice) {
    Make(1, 1, "a\nb\n");
    grid.GotoCell(1, 1);
    Area().SetFocus();
    Key(VK_RETURN);
    ASSERT_TRUE(List());
    EXPECT_EQ(grid.GetCurrentRow(), 1);
    // A note reads type id, column and row, then message. Message 100 comes as the list opens and
    // carries the choices; 101 comes with a choice made.
    EXPECT_EQ(grid.notes.back(), "2:1,1:100");
    Key(VK_ESCAPE);
    EXPECT_FALSE(List());
    EXPECT_EQ(Text(1, 1), "b1");
}

TEST_F(DropListTest, AChoiceIsStoredAsTheHookLeavesIt) {
    Make(2, 2, "red\ngreen\n");
    // The hook overwrites the chosen text during message 101. The cell gets GREEN! and not green,
    // so the store has to follow the notice and use the text as the hook left it.
    grid.replaceChoice = "GREEN!";
    ClickAt(Button(2, 2));
    ASSERT_TRUE(List());
    List()->SetCurSel(1);
    List()->SendMessage(WM_KEYDOWN, VK_RETURN);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Text(2, 2), "GREEN!");
    EXPECT_FALSE(List());
    EXPECT_EQ(grid.notes.back(), "2:2,2:101");
}

// However the list closes, by a choice with the mouse or Enter or without
// one by Escape, the keys go back to the cells: the next arrow moves on.
TEST_F(DropListTest, TheCellsHaveTheKeysAgainOnceTheListCloses) {
    const struct {
        const char* how;
        std::function<void(DropListTest&)> close;
        const char* stored;
    } cases[] = {
        {"click on a choice",
         [](DropListTest& t) {
             RECT r;
             t.List()->GetItemRect(1, &r);
             POINT s = platform::Desktop::ScreenPoint(t.List()->GetSafeHwnd(), r.left + 5,
                                                      (r.top + r.bottom) / 2);
             Desktop::Click(s.x, s.y);
         },
         "b"},
        {"Enter on a choice",
         [](DropListTest& t) {
             t.List()->SetCurSel(0);
             t.Key(VK_RETURN);
         },
         "a"},
        {"Escape", [](DropListTest& t) { t.Key(VK_ESCAPE); }, "b1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Make(1, 1, "a\nb\n");
        // The case before has stored its choice in this cell. Escape is expected to leave b1,
        // which needs the old text back first.
        grid.QuickSetText(1, 1, "b1");
        grid.GotoCell(0, 0);
        Desktop::Advance(1000); // not a double click with the case before
        ClickAt(Button(1, 1));
        ASSERT_TRUE(List());
        // The list must hold the focus before it closes, or finding it on the area afterwards
        // would prove nothing.
        ASSERT_EQ(::GetFocus(), List()->GetSafeHwnd());
        c.close(*this);
        Desktop::PumpUntilIdle();
        EXPECT_FALSE(List());
        EXPECT_EQ(Text(1, 1), c.stored);
        EXPECT_EQ(::GetFocus(), Area().GetSafeHwnd());
        Key(VK_DOWN);
        EXPECT_EQ(grid.GetCurrentRow(), 2);
    }
}

// A press on the list button that is let go over the open list (over the
// cells under it) leaves the list's cell current, so that the choice made
// next lands in that cell and not in a heading.
TEST_F(DropListTest, LettingGoOfTheButtonOverTheListKeepsItsCell) {
    Make(1, 1, "a\nb\n");
    grid.GotoCell(0, 0);
    POINT press = Screen(Button(1, 1));
    // The press alone opens the list. The release is kept back until the pointer is over the
    // second item, so it goes to another place than the press.
    Desktop::ButtonDown(press.x, press.y);
    Desktop::PumpUntilIdle();
    ASSERT_TRUE(List());
    RECT item;
    List()->GetItemRect(1, &item);
    POINT over =
        Desktop::ScreenPoint(List()->GetSafeHwnd(), item.left + 5, (item.top + item.bottom) / 2);
    Desktop::MoveMouse(over.x, over.y);
    Desktop::ButtonUp(over.x, over.y);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(grid.GetCurrentCol(), 1);
    EXPECT_EQ(grid.GetCurrentRow(), 1);
    ASSERT_TRUE(List());
    // Time passes so that the next click isn't joined with the press into a double click.
    Desktop::Advance(1000);
    Desktop::Click(over.x, over.y);
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(List());
    EXPECT_EQ(Text(1, 1), "b");
    EXPECT_EQ(Text(-1, -1), "");
}

TEST_F(DropListTest, Bit0x10ShowsTheButtonOnlyOnTheCurrentCell) {
    Make(1, 1, "a\n", 0x10);
    Make(1, 2, "a\n", 0);
    // Draws one cell into a recording device and returns what was drawn as text. A cell drawn
    // without its button leaves a shorter record, which is what the sizes below compare.
    auto drawn = [&](int col, int row) {
        CRecordingDC dc;
        RECT r;
        grid.GetCellRect(col, row, r);
        Area().DrawCell(&dc, r, col, row);
        return dc.Text();
    };
    grid.GotoCell(0, 0);
    std::string notCurrent = drawn(1, 1);
    std::string plain = drawn(1, 2);
    grid.GotoCell(1, 1);
    std::string current = drawn(1, 1);
    EXPECT_NE(notCurrent, current);
    EXPECT_LT(notCurrent.size(), current.size());
    // The cell without the bit isn't current either, yet it has its button, so the bit alone makes
    // the difference.
    EXPECT_GT(plain.size(), notCurrent.size());
}

TEST_F(GridInputTest, ASpinPressReports17Once) {
    CGridCell cell;
    grid.GetCell(1, 1, cell);
    cell.SetCellType(CGridCtrl::kButtonType);
    grid.SetCell(1, 1, cell);
    grid.GotoCell(1, 1);
    // Column 1 spans 100 to 200 and row 1 spans 20 to 40. A y of 35 is in the lower half, which
    // reports 17; 23 is in the upper half, which reports 16.
    POINT s = Screen(CPoint(195, 20 + 15));
    Desktop::ButtonDown(s.x, s.y);
    Desktop::PumpUntilIdle();
    Desktop::MoveMouse(s.x, s.y + 1);
    Desktop::PumpUntilIdle();
    // Half a second with the button held, a small move and the release must add no further note:
    // one press makes one report.
    Desktop::Advance(500);
    Desktop::PumpUntilIdle();
    Desktop::ButtonUp(s.x, s.y + 1);
    Desktop::PumpUntilIdle();
    ASSERT_EQ(grid.notes.size(), 1u);
    EXPECT_EQ(grid.notes[0], "6:1,1:17");
    s = Screen(CPoint(195, 20 + 3));
    Desktop::Click(s.x, s.y);
    Desktop::PumpUntilIdle();
    ASSERT_EQ(grid.notes.size(), 2u);
    EXPECT_EQ(grid.notes[1], "6:1,1:16");
}

// The spreadsheet window over a fake source: moves, their bounds and
// wrapping, the cell edit's key filters, row commands, clicks and scrolling.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "forms/CSpreadSheetData.h"
#include "forms/CSpreadSheetWindow.h"
#include "platform/testing/WindowTestUtil.h"
#include "platform/window/Desktop.h"
#include "platform/window/VirtualKeys.h"

namespace spread_sheet_window_test {

// A grid whose first column is read-only; texts live in a map, and every
// question about a cell outside the grid is written down.
struct FakeSheet : CSpreadSheetData {
    int rows = 6;
    int cols = 4;
    // A cell without an entry reads as empty, so tests fill in only the cells they need.
    std::map<std::pair<int, int>, std::string> texts;
    // Keyed by column alone; a column not listed is of type 0.
    std::map<int, int> types;
    std::vector<std::pair<int, int>> outside;
    // Cells in the order they were validated, so a test can ask which came last.
    std::vector<std::pair<int, int>> validated;
    // The one text ValidateCell turns down. While it is empty, each text is accepted.
    std::string refuse;

    // Negative positions are noted at once, but the upper bounds need the window, since its counts
    // can change during a test. It only records; the caller carries on and the test checks the
    // list at the end.
    void Check(int row, int col) {
        if (row < 0 || col < 0 ||
            (m_pWindow && (row >= m_pWindow->GetRowCount() || col >= m_pWindow->GetColCount())))
            outside.emplace_back(row, col);
    }
    void GetCellText(int row, int col, CString& text) override {
        Check(row, col);
        // Uses find and not the index operator, so that reading a cell adds no entry. A test below
        // counts entries to prove nothing was stored.
        auto it = texts.find({row, col});
        text = it == texts.end() ? "" : it->second.c_str();
    }
    int SetCellText(int row, int col, LPCTSTR text) override {
        Check(row, col);
        // Returns 0 for the read-only column and for a text equal to the stored one, and 1 when
        // something changed. The index operator creates an empty entry even when nothing is
        // stored, so a missing entry shows that this was not called for the cell.
        if (col == 0 || texts[{row, col}] == text)
            return 0;
        texts[{row, col}] = text;
        return 1;
    }
    int GetCellType(int row, int col) override {
        Check(row, col);
        auto it = types.find(col);
        return it == types.end() ? 0 : it->second;
    }
    BOOL IsCellReadOnly(int row, int col) override {
        Check(row, col);
        return col == 0;
    }
    BOOL ValidateCell(int row, int col, LPCTSTR text) override {
        Check(row, col);
        validated.emplace_back(row, col);
        return refuse.empty() || refuse != text;
    }
};

class SpreadSheet : public wtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        wtest::RegisterLogClass("SheetParent");
        parent = CreateWindowEx(0, "SheetParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400,
                                nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        // Tests that never got as far as CreateGrid leave no handle to destroy. The grid goes
        // before the parent that contains it.
        if (grid.m_hWnd)
            grid.DestroyWindow();
        DestroyWindow(parent);
        WindowTest::TearDown();
    }
    // A grid of `rows` rows, 48 + 18 pixels of header and footer, 20-pixel rows.
    void Make(int rows = 6, int height = 48 + 18 + 16 + 4 * 20 + 4) {
        // Counts are set before the grid is created and the source is attached after. The default
        // height comes to 166 pixels, which leaves four rows visible.
        source.rows = rows;
        grid.SetRowCount(rows);
        grid.SetColCount(4);
        ASSERT_TRUE(grid.CreateGrid(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 420, height),
                                    CWnd::FromHandle(parent), 101));
        grid.SetDataSource(&source);
        // The first cell that can be edited, as column 0 is read-only.
        grid.SetActiveCell(0, 1, FALSE);
    }
    std::pair<int, int> Active() const { return {grid.GetActiveRow(), grid.GetActiveCol()}; }
    // Places text and caret directly, past the key filters, so a test can start from contents that
    // typing might not allow. Equal positions mean a caret without a selection.
    void Edit(const char* text, int selStart, int selEnd) {
        grid.GetCellEdit().SetWindowText(text);
        grid.GetCellEdit().SetSel(selStart, selEnd);
    }
    // The flags are those of a real key release: repeat count 1, with the previous-state and
    // transition bits set.
    void KeyUp(UINT vk) { grid.GetCellEdit().SendMessage(WM_KEYUP, vk, 0xC0000001); }

    HWND parent = nullptr;
    // Declared before the grid, so it is destroyed after it and the grid's pointer to its source
    // stays valid to the end.
    FakeSheet source;
    CSpreadSheetWindow grid{1, 1, WS_VSCROLL, FALSE};
};

TEST_F(SpreadSheet, MovesStayInsideTheEditableCellsAndWrapAtRowEnds) {
    Make();
    struct Case {
        const char* name;
        std::pair<int, int> from;
        void (CSpreadSheetWindow::*move)();
        std::pair<int, int> to;
    };
    // Wrapping lands on column 1 or 3 and never on column 0: right from (2,3) gives (3,1), left
    // from (2,1) gives (1,3). Up, down and page moves keep the column and stop at the first or
    // last row.
    const Case cases[] = {
        {"right within a row", {2, 1}, &CSpreadSheetWindow::MoveRight, {2, 2}},
        {"right off the row's end wraps", {2, 3}, &CSpreadSheetWindow::MoveRight, {3, 1}},
        {"left onto the read-only column wraps back",
         {2, 1},
         &CSpreadSheetWindow::MoveLeft,
         {1, 3}},
        {"up at the first row stays", {0, 2}, &CSpreadSheetWindow::MoveUp, {0, 2}},
        {"down at the last row stays", {5, 2}, &CSpreadSheetWindow::MoveDown, {5, 2}},
        {"down", {1, 3}, &CSpreadSheetWindow::MoveDown, {2, 3}},
        {"page down stops at the last row", {3, 1}, &CSpreadSheetWindow::PageDown, {5, 1}},
        {"page up stops at the first row", {2, 1}, &CSpreadSheetWindow::PageUp, {0, 1}},
        {"right at the grid's end without an owner stays",
         {5, 3},
         &CSpreadSheetWindow::MoveRight,
         {5, 3}},
        {"left at the grid's start without an owner stays",
         {0, 1},
         &CSpreadSheetWindow::MoveLeft,
         {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.SetActiveCell(c.from.first, c.from.second, FALSE);
        (grid.*c.move)();
        EXPECT_EQ(Active(), c.to);
    }
    // Even the moves at the edges must not have asked about a cell such as (6,2) or (-1,2), not
    // only have ended inside the grid.
    EXPECT_TRUE(source.outside.empty());
}

TEST_F(SpreadSheet, TheFirstMoveAfterTheGridGainsTheFocusIsDropped) {
    Make();
    // Sets a known cell while the parent is about to take the focus, so that the grid truly gains
    // it below.
    grid.SetActiveCell(2, 1, FALSE);
    ::SetFocus(parent);
    grid.SetFocus();
    EXPECT_TRUE(grid.IsJustFocused());
    // The grid hands the focus on to its cell edit, where the typing happens.
    EXPECT_EQ(::GetFocus(), grid.GetCellEdit().m_hWnd);
    // This move only uses up the just-focused state; the next one counts.
    grid.MoveDown();
    EXPECT_EQ(Active(), std::make_pair(2, 1));
    grid.MoveDown();
    EXPECT_EQ(Active(), std::make_pair(3, 1));
}

TEST_F(SpreadSheet, RightLeavesTheCellOnlyFromTheTextsEndWhenArrowsMayLeave) {
    Make();
    grid.SetArrowKeysLeaveCell(TRUE);
    grid.SetActiveCell(1, 1, FALSE);
    // The caret stands after the first of three letters, so Right still has text to cross and must
    // stay in the cell.
    Edit("abc", 1, 1);
    KeyUp(VK_RIGHT);
    EXPECT_EQ(Active(), std::make_pair(1, 1));
    Edit("abc", 3, 3);
    KeyUp(VK_RIGHT);
    EXPECT_EQ(Active(), std::make_pair(1, 2));
    // The whole text selected counts as standing at its end.
    Edit("abc", 0, 3);
    KeyUp(VK_RIGHT);
    EXPECT_EQ(Active(), std::make_pair(1, 3));
    Edit("", 0, 0);
    // In an empty text the caret is at the start and the end at once, so Left may leave too.
    KeyUp(VK_LEFT);
    EXPECT_EQ(Active(), std::make_pair(1, 2));
    // Kept inside the cell, the arrows only move the caret.
    grid.SetArrowKeysLeaveCell(FALSE);
    Edit("abc", 3, 3);
    KeyUp(VK_RIGHT);
    Edit("", 0, 0);
    KeyUp(VK_LEFT);
    // Neither the caret at the end nor the empty text lets an arrow out now; both keys left the
    // cell alone.
    EXPECT_EQ(Active(), std::make_pair(1, 2));
    // Tab, Enter (on the way down) and Down move whatever the caret does.
    KeyUp(VK_TAB);
    EXPECT_EQ(Active(), std::make_pair(1, 3));
    // Sent as a key press because Enter acts on the way down while the others act on release. From
    // the last column it wraps to the next row's first editable cell.
    grid.GetCellEdit().SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(Active(), std::make_pair(2, 1));
    KeyUp(VK_DOWN);
    EXPECT_EQ(Active(), std::make_pair(3, 1));
}

TEST_F(SpreadSheet, TypedTextIsStoredWhenTheCellIsLeftAndARefusedTextStays) {
    Make();
    grid.SetActiveCell(1, 2, FALSE);
    grid.GetCellEdit().SetWindowText("kept");
    // Leaving the cell is what stores its text; setting the edit's text alone does not reach the
    // source.
    grid.MoveDown();
    EXPECT_EQ(source.texts[std::make_pair(1, 2)], "kept");
    EXPECT_TRUE(source.GetModified());
    source.refuse = "bad";
    // The cursor is now on (2,2), so this is the cell that will be refused.
    grid.GetCellEdit().SetWindowText("bad");
    grid.MoveDown();
    EXPECT_EQ(Active(), std::make_pair(2, 2));
    EXPECT_EQ(::GetFocus(), grid.GetCellEdit().m_hWnd);
    int start = -1, end = -1;
    grid.GetCellEdit().GetSel(start, end);
    // The refused text is left fully selected, so the next key typed replaces it.
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 3));
    // Asked with count, as indexing would itself create the entry.
    EXPECT_EQ(source.texts.count(std::make_pair(2, 2)), 0u);
}

TEST_F(SpreadSheet, RowCountsAndTopRowsAreClampedAndAnEmptyGridAsksForNoCell) {
    Make(20);
    const int visible = grid.GetVisibleRows();
    EXPECT_EQ(visible, 4);
    grid.SetActiveCell(15, 2, FALSE);
    // The grid scrolls just far enough to make row 15 the last of four: 15 - 4 + 1 = 12.
    EXPECT_EQ(grid.GetTopRow(), 12);
    // A top row past the end is ignored; one that hides the active row
    // brings the cursor to it.
    grid.SetTopRow(20);
    // A negative top row is ignored like one past the end, so the top stays at 12.
    grid.SetTopRow(-1);
    EXPECT_EQ(grid.GetTopRow(), 12);
    // Rows 3 to 6 now show and row 15 does not, so the cursor comes to the new top row.
    grid.SetTopRow(3);
    EXPECT_EQ(Active(), std::make_pair(3, 2));
    // Rows 2 to 5 still include row 3, so the view moves and the cursor stays.
    grid.SetTopRow(2);
    EXPECT_EQ(Active(), std::make_pair(3, 2));
    EXPECT_EQ(grid.GetTopRow(), 2);
    grid.SetActiveCell(9, 2, FALSE);
    // Row 9 no longer exists, so the cursor falls back to the new last row.
    grid.SetRowCount(5);
    EXPECT_EQ(Active(), std::make_pair(4, 2));
    // A negative count is taken as zero. The active row then reads 0 although there is no row 0,
    // so moves must check the count before asking the source for a cell.
    for (int n : {0, -3}) {
        SCOPED_TRACE(n);
        grid.SetRowCount(n);
        EXPECT_EQ(grid.GetRowCount(), 0);
        EXPECT_EQ(grid.GetActiveRow(), 0);
        grid.MoveDown();
        grid.MoveRight();
        grid.SetTopRow(0);
        // With no cell to stand on, the edit has to be hidden.
        EXPECT_FALSE(grid.GetCellEdit().IsWindowVisible());
    }
    grid.SetColCount(0);
    EXPECT_EQ(grid.GetActiveCol(), 0);
    RECT r{};
    grid.GetTable().GetClientRect(&r);
    grid.ClickAt(CPoint(5, 5));
    EXPECT_TRUE(source.outside.empty());
    // A window too small for one row still counts one.
    grid.SetRowCount(5);
    grid.SetColCount(4);
    // The 40 pixels are fewer than header and footer take together (48 + 18), so the row area
    // would come out negative without the lower limit of one.
    grid.MoveWindow(0, 0, 50, 40);
    EXPECT_EQ(grid.GetVisibleRows(), 1);
    EXPECT_EQ(grid.GetVisibleCols(), 1);
}

TEST_F(SpreadSheet, WholeNumberAndAmountCellsTakeDigitsOneSignAndOnePoint) {
    Make();
    // Column 1 takes whole numbers, column 2 free text and column 3 amounts.
    source.types = {{1, 1}, {2, 0}, {3, 3}};
    struct Case {
        int col;
        const char* text;
        int selStart, selEnd;
        UINT ch;
        bool taken;
    };
    // A sign is taken only at the very start and a point only once, both judged by what remains
    // after the selection is replaced. In "1.2" with characters 1 to 3 selected the old point
    // goes, so a new one is taken and leaves "1."; with the caret at the end it would be a second
    // point.
    const Case cases[] = {
        {3, "12", 0, 0, '-', true},  {3, "12", 1, 1, '-', false},  {3, "-12", 0, 0, '-', false},
        {3, "-12", 0, 3, '-', true}, {3, "1.2", 3, 3, '.', false}, {3, "1.2", 1, 3, '.', true},
        {3, "12", 2, 2, '.', true},  {1, "12", 2, 2, '$', false},  {3, "12", 2, 2, 'a', false},
        {3, "12", 2, 2, '7', true},  {1, "", 0, 0, ' ', false},    {2, "x", 1, 1, '-', true},
        {2, "x", 1, 1, '.', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " col " + std::to_string(c.col) + " char " +
                     static_cast<char>(c.ch));
        // The filter follows the active cell's column, so the cell is chosen before the text is
        // put in.
        grid.SetActiveCell(1, c.col, FALSE);
        Edit(c.text, c.selStart, c.selEnd);
        grid.GetCellEdit().SendMessage(WM_CHAR, c.ch, 1);
        CString after;
        grid.GetCellEdit().GetWindowText(after);
        // Whether the key was taken is read from the text itself: a refused one must leave it
        // unchanged, a selected part included.
        EXPECT_EQ(after != c.text, c.taken) << after.GetString();
    }
    // Keys: Home does nothing in an amount cell; Delete off the keypad is
    // held to the point rule, on it (extended) it is Delete.
    grid.SetActiveCell(1, 3, FALSE);
    CSCellEdit& edit = grid.GetCellEdit();
    // VK_HOME has the same code as the character '$', VK_DELETE as '.' and VK_INSERT as '-'.
    // Without the extended flag such a code is held to the rules for the character.
    EXPECT_FALSE(edit.KeyPasses(VK_HOME, FALSE));
    EXPECT_TRUE(edit.KeyPasses('5', FALSE));
    Edit("1.5", 3, 3);
    // The text already has its point, so the code it shares with '.' is refused.
    EXPECT_FALSE(edit.KeyPasses(VK_DELETE, FALSE));
    EXPECT_TRUE(edit.KeyPasses(VK_DELETE, TRUE));
    Edit("15", 1, 1);
    // Held to the sign rule: the caret is between the digits, where no sign may go.
    EXPECT_FALSE(edit.KeyPasses(VK_INSERT, FALSE));
    grid.SetActiveCell(1, 2, FALSE);
    // Free text has no such limits, so Home passes here.
    EXPECT_TRUE(edit.KeyPasses(VK_HOME, FALSE));
}

TEST_F(SpreadSheet, RowsAreCopiedCutAndPastedEndingInColumnThree) {
    Make();
    source.texts = {{{1, 1}, "1/2/2026"}, {{1, 2}, "Flour"}, {{1, 3}, "12.50"}};
    grid.SetActiveCell(1, 2, FALSE);
    // A row of -1 means the active row, here row 1.
    grid.CopyRow(-1);
    EXPECT_TRUE(grid.HasKeptRow());
    EXPECT_FALSE(source.GetModified());
    grid.PasteRow(4);
    // Pasting writes along the row and leaves the cursor in column 3, the last cell it validates.
    EXPECT_EQ(Active(), std::make_pair(4, 3));
    EXPECT_EQ(source.texts[std::make_pair(4, 2)], "Flour");
    EXPECT_EQ(source.texts[std::make_pair(4, 3)], "12.50");
    EXPECT_TRUE(source.GetModified());
    EXPECT_EQ(source.validated.back(), std::make_pair(4, 3));
    // Cleared so that the flag seen after the cut comes from the cut and not from the paste.
    source.SetModified(FALSE);
    // Keeps the row's texts before emptying its cells, which is why the paste below can bring them
    // back.
    grid.CutRow(1);
    EXPECT_EQ(Active(), std::make_pair(1, 3));
    EXPECT_EQ(source.texts[std::make_pair(1, 1)], "");
    EXPECT_EQ(source.texts[std::make_pair(1, 2)], "");
    EXPECT_TRUE(source.GetModified());
    // The cut left the cursor in row 1, so -1 puts the texts back where they came from.
    grid.PasteRow(-1);
    EXPECT_EQ(source.texts[std::make_pair(1, 1)], "1/2/2026");
}

TEST_F(SpreadSheet, ClicksOnReadOnlyOrMissingCellsChangeNothing) {
    Make();
    grid.SetActiveCell(2, 2, FALSE);
    // Points are in the table's own coordinates, without the header. With 20-pixel rows a y of 25
    // falls in row 1.
    grid.ClickAt(CPoint(10, 25)); // the read-only first column
    EXPECT_EQ(Active(), std::make_pair(2, 2));
    grid.ClickAt(CPoint(419, 25)); // beyond the last column
    EXPECT_EQ(Active(), std::make_pair(2, 2));
    // The same height in an editable column, which shows that it was the column that made the two
    // clicks above do nothing.
    grid.ClickAt(CPoint(96 + 10, 25));
    EXPECT_EQ(Active(), std::make_pair(1, 1));
}

TEST_F(SpreadSheet, ADraggedThumbMovesTheCursorOnlyWhenReleased) {
    Make(30);
    grid.SetActiveCell(0, 1, FALSE);
    // The low word is the scroll code and the high word the thumb's position. Tracking must leave
    // the cursor where it is while the thumb is still held.
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 17));
    EXPECT_EQ(Active(), std::make_pair(0, 1));
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 17));
    EXPECT_EQ(Active(), std::make_pair(17, 1));
    // The bar's position is the active row itself, not the top row.
    EXPECT_EQ(grid.GetScrollPos(SB_VERT), 17);
    // The bar moves the cursor and not just the view: one line up from 17 is 16.
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0));
    EXPECT_EQ(Active(), std::make_pair(16, 1));
}

TEST_F(SpreadSheet, TheLinesBetweenThePanesArePaintedAfterTheHeaderShrinks) {
    Make();
    // The table moves up under a shorter header; the line below the header
    // and the one above the footer belong to the grid window itself.
    grid.SetHeaderHeight(20);
    // The colours are read from the screen, so the repainting has to be finished first.
    platform::Desktop::PumpUntilIdle();
    CRect client;
    grid.GetClientRect(&client);
    // The first y is the line right under the 20-pixel header, the second the last line above the
    // footer. An x of 200 is well inside the grid.
    for (int y : {20, static_cast<int>(client.bottom) - grid.GetFooterHeight() - 1}) {
        const POINT p = platform::Desktop::ScreenPoint(grid.m_hWnd, 200, y);
        EXPECT_EQ(platform::Desktop::Pixel(p.x, p.y), GetSysColor(COLOR_BTNSHADOW)) << y;
    }
}

} // namespace spread_sheet_window_test

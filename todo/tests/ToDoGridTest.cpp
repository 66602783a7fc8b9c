/*
 * Checks the to-do grid, its data source and the item list working together without a window on
 * screen. Most tests fill the list with Add, call Show to build a source over the list and a grid
 * over the source, then read texts, colours, fonts and row order back through GetCell. Changes
 * travel the other way: the grid or the source writes to the items, and the rows are then sorted
 * or hidden again. The sort key and date direction are read through static calls, so they outlive
 * one test and SetUp has to set them anew. Due and done dates are Julian day numbers, with 0 for
 * no date.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/util/CDate.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/window/Clipboard.h"
#include "platform/window/ClipboardText.h"
#include "todo/CToDoGrid.h"
#include "todo/CToDoGridSource.h"
#include "todo/store/CToDoItemList.h"
#include "todo/store/tests/ToDoFixture.h"

namespace to_do_grid_test {

// A to-do list shown in a grid without a window: set up for a usable width
// of 501 pixels, the default options (reminders 10 days ahead, completed
// items struck out, the count in the title, sorted by text).
struct ToDoGridTest : ToDoFixture {
    // Declared from the bottom up because the source holds a plain pointer to the list and the
    // grid one to the source. Members are destroyed in reverse order, so each goes before the one
    // it reads from.
    std::unique_ptr<CToDoItemList> list;
    std::unique_ptr<CToDoGridSource> source;
    std::unique_ptr<CToDoGrid> grid;
    DWORD today = 0;

    void SetUp() override {
        ToDoFixture::SetUp();
        // Completing a row is expected to stamp this very day, so it has to agree with the day the
        // fixture's clock stands at. Offsets are plain sums: today + 8 is 20 December 2026.
        today = CDate::ToJulian(12, 12, 2026);
        list = std::make_unique<CToDoItemList>();
        // Some tests end with the dates descending, and this static setting would carry over into
        // the next one.
        CToDoItemList::SetAscendingDate(TRUE);
        list->SetPrimarySort(CToDoItemList::SORT_TEXT);
    }
    // Releases the grid before the source and the source before the list, so that nothing is left
    // pointing at a deleted object while the base fixture cleans up.
    void TearDown() override {
        grid.reset();
        source.reset();
        list.reset();
        ToDoFixture::TearDown();
    }
    // Builds an item and hands it to the list; the returned pointer is borrowed and good only
    // while the item stays in the list. A generated item gets a link and a user's item an empty
    // one, which matches how the two kinds are told apart in the tests.
    CToDoListItem* Add(const char* text, BOOL user, DWORD due = 0, DWORD done = 0,
                       const char* note = "") {
        auto* item = new CToDoListItem;
        item->SetText(text);
        item->SetLink(user ? "" : "/FORMSLIST");
        item->SetUserAdded(user);
        item->SetDueDay(due);
        item->SetDoneDay(done);
        item->SetNote(note);
        list->AddTail(item);
        return item;
    }
    // Can be called again after the list has changed. The old grid has to go first, because the
    // next line destroys the source it still points at; the layout for 501 pixels comes last, when
    // the grid has its data.
    void Show() {
        grid.reset();
        source = std::make_unique<CToDoGridSource>(list.get());
        grid = std::make_unique<CToDoGrid>();
        grid->AddDataSource(source.get());
        grid->SetDefDataSource(1);
        grid->SetupFor(501);
    }
    // Reads column 0 through the grid, so the result is the rows on show in their present order.
    // Hidden items do not appear in it, though the source still counts them.
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        for (int r = 0; r < grid->GetNumberRows(); ++r) {
            CGridCell cell;
            grid->GetCell(0, r, cell);
            out.push_back(cell.GetText().str());
        }
        return out;
    }
    // Row -1 addresses the column headings.
    std::string Heading(int col) {
        CGridCell cell;
        grid->GetCell(col, -1, cell);
        return cell.GetText().str();
    }
    // Formats in the style the date cells are expected to use, so the checks need no date text of
    // their own. The buffer starts zeroed and thus holds a valid empty string from the outset.
    static std::string Date(DWORD day) {
        char text[81] = {};
        CDate::Format(CDate(day), text, sizeof text, CDate::STYLE_SHORT_YYYY);
        return text;
    }
};

// The shares are three fifths, one fifth and one fifth, rounded down: of 501 pixels, 300.6 gives
// 300 and 100.2 gives 100 twice. The columns add up to 500, so they never exceed the usable width.
TEST_F(ToDoGridTest, ColumnsShareTheUsableWidth) {
    int widths[3];
    CToDoGrid::ColumnWidths(501, widths);
    EXPECT_EQ(widths[0], 300);
    EXPECT_EQ(widths[1], 100);
    EXPECT_EQ(widths[2], 100);
    Add("One", TRUE);
    Show();
    for (int c = 0; c < 3; ++c) {
        int w = 0;
        grid->GetColWidth(c, w);
        EXPECT_EQ(w, widths[c]) << c;
    }
    EXPECT_EQ(grid->GetNumberCols(), 3);
    EXPECT_EQ(grid->GetCellType(CToDoTextType::kId), &grid->TextType());
    EXPECT_EQ(grid->GetCellType(CToDoListType::kId), &grid->DateType());
    EXPECT_EQ(grid->GetSideHeadingWidth(), 0);
    EXPECT_EQ(Heading(1), "Date Due");
    EXPECT_EQ(Heading(2), "Date Done");
}

// The ten-day horizon includes its last day: from 12 December an item due on the 22nd is red and
// one due on the 23rd is black. A done date wins over a near due date, so the last case is struck
// out in black although it is due in five days.
TEST_F(ToDoGridTest, RowLooksFollowTheItemsState) {
    struct Case {
        const char* text;
        DWORD due;
        DWORD done;
        bool red;
        bool struck;
    };
    const Case cases[] = {
        {"a due in five days", today + 5, 0, true, false},
        {"b due on the horizon", today + 10, 0, true, false},
        {"c due past the horizon", today + 11, 0, false, false},
        {"d without a date", 0, 0, false, false},
        {"e done though due", today + 5, today, false, true},
    };
    for (const Case& c : cases)
        Add(c.text, TRUE, c.due, c.done);
    Show();
    ASSERT_EQ(grid->GetNumberRows(), 5);
    const HFONT strike = static_cast<HFONT>(grid->StrikeFont().GetSafeHandle());
    ASSERT_NE(strike, nullptr);
    for (int r = 0; r < 5; ++r) {
        // Row r matches case r only because the leading letters keep the table's order under the
        // text sort and the done item comes last. A new case needs a letter that fits its place.
        const Case& c = cases[r];
        CGridCell text, due, done;
        grid->GetCell(0, r, text);
        grid->GetCell(1, r, due);
        grid->GetCell(2, r, done);
        ASSERT_EQ(text.GetText().str(), c.text);
        const COLORREF colour = c.red ? RGB(255, 0, 0) : RGB(0, 0, 0);
        EXPECT_EQ(text.GetTextColor(), colour) << c.text;
        EXPECT_EQ(text.GetHTextColor(), colour) << c.text;
        EXPECT_EQ(due.GetTextColor(), colour) << c.text;
        // kNoColor means the cell carries no colour of its own, which is different from being set
        // to black like the other two cells of an open row.
        EXPECT_EQ(done.GetTextColor(), CGridCell::kNoColor) << "the done date keeps its colour";
        for (const CGridCell* cell : {&text, &due, &done})
            EXPECT_EQ(cell->GetFont(), c.struck ? strike : nullptr) << c.text;
        EXPECT_EQ(text.GetCellType(), CToDoTextType::kId);
        EXPECT_EQ(due.GetCellType(), CToDoListType::kId);
        EXPECT_EQ(done.GetCellType(), CToDoListType::kId);
        EXPECT_EQ(text.GetCellTypeEx(), 2);
        EXPECT_EQ(due.GetAlignment(), 20);
        EXPECT_EQ(done.GetAlignment(), 20);
        int high = 0;
        text.GetRangeHigh(high);
        EXPECT_EQ(high, 200);
        due.GetRangeHigh(high);
        EXPECT_EQ(high, 25);
        done.GetRangeHigh(high);
        EXPECT_EQ(high, 25);
        EXPECT_EQ(due.GetText().str(), c.due ? Date(c.due) : "");
    }
}

// The list lives as long as the program: shown again days after it was
// made, its red marks count from the day it is shown.
TEST_F(ToDoGridTest, DueMarksCountFromTheDayTheListIsShown) {
    Add("a due on the 28th", TRUE, CDate::ToJulian(12, 28, 2026));
    Add("b due on 5 January", TRUE, CDate::ToJulian(1, 5, 2027));
    // The day moves after the items are made and before the grid is shown. Counted from 12
    // December the horizon would be the 22nd and the item due on the 28th would stay black, so its
    // red mark proves that the day was taken afresh.
    FrozenDay::FreezeOn(2026, 12, 20);
    Show();
    ASSERT_EQ(grid->GetNumberRows(), 2);
    CGridCell first, second;
    grid->GetCell(1, 0, first);
    grid->GetCell(1, 1, second);
    EXPECT_EQ(first.GetTextColor(), RGB(255, 0, 0)) << "within ten days of the 20th";
    EXPECT_EQ(second.GetTextColor(), RGB(0, 0, 0)) << "past the horizon of the 30th";
    EXPECT_EQ(list->GetReminderDate(), CDate::ToJulian(12, 30, 2026));
}

TEST_F(ToDoGridTest, RowHeightsFollowTheWrappedText) {
    Add("", TRUE);
    Add("short", TRUE);
    Add("a long text that wraps over many lines in the first column of the list, a long text "
        "that wraps over many lines in the first column of the list, once more to be sure",
        TRUE);
    Show();
    // Finds the row by the first five characters, since sorting moves the items. An empty start
    // matches only the empty text, and a text that is not found gives -1, which fails the checks
    // below.
    auto height = [&](const char* start) {
        for (int r = 0; r < grid->GetNumberRows(); ++r)
            if (source->GetText(r).Left(5) == CString(start).Left(5)) {
                int h = 0;
                grid->GetRowHeight(r, h);
                return h;
            }
        return -1;
    };
    // An empty text and a single line give the same height, so 20 is a floor: a row without text
    // does not collapse.
    EXPECT_EQ(height(""), 20) << "empty";
    EXPECT_EQ(height("short"), 20) << "one line";
    EXPECT_GT(height("a long"), 20) << "wrapped";
}

TEST_F(ToDoGridTest, AmpersandsInTextsAreDrawnAndMeasuredAsTheyAre) {
    Add("Buy stationery & paper", TRUE);
    // Read as mnemonics, these would shrink to blanks that fit one line.
    std::string ampersands;
    // Forty pairs make 80 characters. Drawn as plain text they need more than one line in the
    // 300-pixel column; with each ampersand taken as a shortcut mark, little but blanks would be
    // left.
    for (int i = 0; i < 40; ++i)
        ampersands += "& ";
    Add(ampersands.c_str(), TRUE);
    Show();
    // An ampersand sorts before the letter B, so the long text is row 0 and the stationery item
    // row 1. The height is read from the first and the drawing from the second.
    ASSERT_EQ(Rows()[1], "Buy stationery & paper");
    int height = 0;
    grid->GetRowHeight(0, height);
    EXPECT_GT(height, CToDoGrid::kMinRowHeight) << "the ampersands take their room";

    CGridCell cell;
    grid->GetCell(0, 1, cell);
    CRecordingDC dc;
    RECT rect = {0, 0, 300, 20};
    // The cell type found through the cell's own id does the drawing, straight onto a recording
    // device context, so no window is needed. The rectangle is one text cell, 300 pixels wide and
    // 20 high.
    grid->GetCellType(cell.GetCellType())->Draw(&dc, rect, cell, 0, 0);
    // DrawText's own entry logs the text given; its lines what it laid out.
    std::vector<std::string> lines;
    // Each kept entry is cut from its first quotation mark, which drops the position in front of
    // the text and leaves the comparison independent of it.
    for (const std::string& line : dc.Lines())
        if (line.rfind("  line ", 0) == 0)
            lines.push_back(line.substr(line.find('"')));
    EXPECT_EQ(lines, (std::vector<std::string>{"\"Buy stationery & paper\""})) << dc.Text();
}

// Open items of both kinds count, generated and added by the user. Three are in the list and one
// is done, so the heading says 2.
TEST_F(ToDoGridTest, TitleCountsOpenItemsWhenAsked) {
    Add("open", TRUE);
    Add("also open", FALSE);
    Add("done", TRUE, 0, today);
    Show();
    EXPECT_EQ(Heading(0), "To Do Items(2)");
    list->SetDisplayCount(FALSE);
    grid->UpdateTitle();
    EXPECT_EQ(Heading(0), "To Do Items");
}

TEST_F(ToDoGridTest, HeadingClicksSortAndFlipTheDateOrder) {
    // The due days are chosen so that the orders can be worked out by hand: ascending they run 1,
    // 2, 9, which is c, b, a, and descending 9, 2, 1, which is a, b, c.
    Add("b", TRUE, today + 2);
    Add("a", TRUE, today + 9);
    Add("c", TRUE, today + 1);
    Show();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "b", "c"}));
    // The heading of the column sorted by is drawn sunken and the other raised, so the border
    // shows the current key.
    auto border = [&](int col) {
        CGridCell cell;
        grid->GetCell(col, -1, cell);
        return cell.GetBorder();
    };
    EXPECT_EQ(border(0), CToDoGrid::kSunkenBorder);
    EXPECT_EQ(border(1), CToDoGrid::kRaisedBorder);

    // The second argument tells the press (1) from the release (0). Only the release sorts.
    grid->OnColHeadingLClick(1, 1);
    EXPECT_EQ(CToDoItemList::GetPrimarySort(), 0) << "the button going down does nothing";
    grid->OnColHeadingLClick(1, 0);
    EXPECT_EQ(CToDoItemList::GetPrimarySort(), 1);
    EXPECT_TRUE(CToDoItemList::GetAscendingDate()) << "a new key keeps the direction";
    EXPECT_EQ(Rows(), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(border(1), CToDoGrid::kSunkenBorder);
    EXPECT_EQ(border(0), CToDoGrid::kRaisedBorder);

    // A second click on the heading already sorted by turns the direction round, while the first
    // click only changed the key.
    grid->OnColHeadingLClick(1, 0);
    EXPECT_FALSE(CToDoItemList::GetAscendingDate());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "b", "c"}));

    grid->OnColHeadingLClick(0, 0);
    EXPECT_FALSE(CToDoItemList::GetAscendingDate()) << "the text heading leaves the direction";
    EXPECT_EQ(CToDoItemList::GetPrimarySort(), 0);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ToDoGridTest, SortKeepsTheCurrentItem) {
    Add("b", TRUE, today + 2);
    Add("a", TRUE, today + 9);
    Add("c", TRUE, today + 1);
    Show();
    // Item c is row 2 by text and row 0 by due date. The current cell has to move with it and stay
    // in column 1; a grid that kept the row number would end up on another item.
    grid->GotoCell(1, 2); // "c"
    grid->OnColHeadingLClick(1, 0);
    EXPECT_EQ(grid->GetCurrentRow(), 0);
    EXPECT_EQ(grid->GetCurrentCol(), 1);
    EXPECT_EQ(grid->GetCurrentText().str(), "c");
}

TEST_F(ToDoGridTest, DoneDateWithRemoveDoneHidesAndKeepsEveryItem) {
    // Runs for both kinds because DeleteRow treats them differently: it removes a user's item for
    // good and only hides a generated one. Completing an item must never take the deleting path.
    for (BOOL user : {FALSE, TRUE}) {
        SCOPED_TRACE(user ? "added by the user" : "generated");
        list->RemoveAll();
        Add("first", user, 0, 0, "a note to keep");
        Add("second", TRUE);
        list->SetRemoveDoneItems(TRUE);
        Show();
        grid->GotoCell(0, 0);
        // Completing only stamps the date. OnDoneDateChanged then hides or sorts the row and
        // recounts the title, so the two calls belong together and in this order.
        grid->CompleteCurrentRow();
        EXPECT_EQ(grid->OnDoneDateChanged(0), 1);
        EXPECT_EQ(Rows(), (std::vector<std::string>{"second"}));
        EXPECT_EQ(source->GetItemCount(), 2) << "hidden, not deleted";
        EXPECT_EQ(Heading(0), "To Do Items(1)");

        list->SetRemoveDoneItems(FALSE);
        // ApplyOptions sets which items are shown and HeadingsAndSort then puts the rows in order.
        // By text "first" would lead, but open items come before done ones.
        grid->ApplyOptions();
        grid->HeadingsAndSort();
        EXPECT_EQ(Rows(), (std::vector<std::string>{"second", "first"}))
            << "back, struck out after the open items";
        EXPECT_EQ(source->GetNote(1).str(), "a note to keep");
        CGridCell cell;
        grid->GetCell(0, 1, cell);
        EXPECT_EQ(cell.GetFont(), static_cast<HFONT>(grid->StrikeFont().GetSafeHandle()));
    }
}

TEST_F(ToDoGridTest, DoneDateWithoutRemoveDoneStrikesAndSorts) {
    Add("a", FALSE);
    Add("b", TRUE);
    Show();
    grid->GotoCell(2, 0);
    grid->CompleteCurrentRow();
    // The row must not move between the stamp and its handling, because OnDoneDateChanged is given
    // a row number: 0 still has to mean item a here.
    EXPECT_EQ(source->GetDoneDate(0), today) << "not sorted before the change is handled";
    EXPECT_EQ(grid->OnDoneDateChanged(0), 1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(source->GetDoneDate(1), today);
    EXPECT_EQ(grid->GetCurrentText().str(), "a") << "the current row follows the item";
    grid->UnCompleteCurrentRow();
    // The item has moved to row 1, so the row is asked for again. With its date back to 0 it
    // returns to its place by text.
    grid->OnDoneDateChanged(grid->GetCurrentRow());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(source->GetDoneDate(0), 0u);
}

TEST_F(ToDoGridTest, OptionsShowOpenItemsAndHideOrShowDoneOnes) {
    // The shown flags start out false on purpose: applying the options has to set them from the
    // done state alone, whatever they were before and whichever kind the item is.
    CToDoListItem* open = Add("open hidden", FALSE);
    open->SetShown(FALSE);
    CToDoListItem* doneHidden = Add("done hidden", FALSE, 0, today);
    doneHidden->SetShown(FALSE);
    CToDoListItem* doneShown = Add("done shown", TRUE, 0, today);
    Show();
    list->SetRemoveDoneItems(TRUE);
    grid->ApplyOptions();
    EXPECT_TRUE(open->IsShown());
    EXPECT_FALSE(doneHidden->IsShown());
    EXPECT_FALSE(doneShown->IsShown());
    list->SetRemoveDoneItems(FALSE);
    grid->ApplyOptions();
    for (const CToDoListItem* item : {open, doneHidden, doneShown})
        EXPECT_TRUE(item->IsShown()) << item->GetText().str();
}

TEST_F(ToDoGridTest, GeneratedTextsNeverOpenForEditing) {
    Add("generated", FALSE);
    Add("mine", TRUE);
    Show();
    // A refusal must also leave the grid not editing. A start that is granted keeps IsEditing at 1
    // until OnEditFinished is called, so every granted start needs its finish.
    EXPECT_EQ(grid->OnCanStartEdit(0, 0, nullptr), 0);
    EXPECT_EQ(grid->IsEditing(), 0);
    EXPECT_EQ(grid->OnCanStartEdit(1, 0, nullptr), 1) << "its dates may be edited";
    EXPECT_EQ(grid->OnCanStartEdit(0, 1, nullptr), 1);
    EXPECT_EQ(grid->IsEditing(), 1);
    grid->OnEditFinished(0, 1, nullptr);
    EXPECT_EQ(grid->IsEditing(), 0);
    grid->GotoCell(0, 0);
    EXPECT_EQ(grid->UpdateCurrentCell(), 1);
    int nextCol = 0, nextRow = 0;
    // The cell to be entered decides, not the one being left: text cell 0, 0 belongs to the
    // generated item and is refused, while 0, 1 belongs to the user's item and is allowed.
    EXPECT_EQ(grid->OnCanEditNextCell(2, 1, nextCol, nextRow), 0);
    nextRow = 1;
    EXPECT_EQ(grid->OnCanEditNextCell(2, 0, nextCol, nextRow), 1);
}

// ------------------------------------------------------------------ source

TEST_F(ToDoGridTest, SourceRowsAddDeleteAndCells) {
    Add("generated", FALSE);
    Add("mine", TRUE);
    Add("hidden", FALSE)->SetShown(FALSE);
    // A source of its own, without a grid, to test the row calls directly. Rows count the items on
    // show and GetItemCount also the hidden ones, hence 2 and 3.
    CToDoGridSource s(list.get());
    EXPECT_EQ(s.GetNumRows(), 2);
    EXPECT_EQ(s.GetItemCount(), 3);

    // These calls return 0 for success and 1 for failure, so the 0 is not the new row's number.
    // That comes from GetRowOf with the last item added.
    ASSERT_EQ(s.AppendRow(), 0);
    EXPECT_EQ(s.GetNumRows(), 3);
    ASSERT_NE(s.GetLastAdded(), nullptr);
    EXPECT_TRUE(s.GetLastAdded()->IsUserAdded());
    EXPECT_EQ(s.GetRowOf(s.GetLastAdded()), 0) << "an empty text sorts first";

    CGridCell cell;
    cell.SetText("new text");
    // SetCell does not sort. By its new text the item would belong after "mine", and with a done
    // date after the open ones, yet it is still read at row 0 below.
    EXPECT_EQ(s.SetCell(0, 0, cell), 0);
    cell.SetText("12/20/2026");
    EXPECT_EQ(s.SetCell(1, 0, cell), 0);
    cell.SetText("12/12/2026");
    EXPECT_EQ(s.SetCell(2, 0, cell), 0);
    EXPECT_EQ(s.GetText(0).str(), "new text");
    EXPECT_EQ(s.GetDueDate(0), today + 8);
    EXPECT_TRUE(s.IsDone(0));
    CGridCell read;
    EXPECT_EQ(s.GetCell(1, 0, read), 0);
    EXPECT_EQ(read.GetText().str(), Date(today + 8));
    EXPECT_EQ(s.GetCell(2, 0, read), 0);
    EXPECT_EQ(read.GetText().str(), Date(today));

    // Row 3 is the hidden item; 4 is past every item.
    EXPECT_EQ(s.GetCell(0, 3, read), 0);
    EXPECT_EQ(read.GetText().str(), "hidden");
    EXPECT_EQ(s.GetCell(0, 4, read), 1) << "past the list";
    EXPECT_EQ(s.SetCell(0, 4, cell), 1);
    EXPECT_EQ(s.DeleteRow(4), 1);

    // Looks only through the rows on show, and again for each use, because every deletion shifts
    // the numbers. A hidden item therefore gives -1 although the source still holds it.
    auto row = [&](const char* text) {
        for (int r = 0; r < s.GetNumRows(); ++r)
            if (s.GetText(r) == text)
                return r;
        return -1;
    };
    EXPECT_EQ(s.DeleteRow(row("generated")), 0);
    EXPECT_EQ(s.GetItemCount(), 4) << "a generated item is only hidden";
    EXPECT_EQ(s.GetNumRows(), 2);
    EXPECT_EQ(row("generated"), -1);
    EXPECT_EQ(s.DeleteRow(row("mine")), 0);
    EXPECT_EQ(s.GetItemCount(), 3) << "one added by the user is deleted";
    EXPECT_EQ(s.GetNumRows(), 1);
}

// A copy reads the texts alone: they are the item's, as the whole cells
// show them, looks stored beside them or not.
TEST_F(ToDoGridTest, CellTextsReadAloneAreTheItemsTexts) {
    Add("open", TRUE, today + 2);
    CToDoListItem* done = Add("done", FALSE, today - 3, today);
    Add("undated", TRUE);
    Show();
    const int doneRow = source->GetRowOf(done);
    ASSERT_GE(doneRow, 0);
    // One look is stored inside the grid and one at column 3, just past the last column. The loops
    // below run from the headings at -1 to one past each end, so both are covered.
    grid->QuickSetBackColor(0, 1, RGB(1, 2, 3));
    grid->QuickSetBackColor(3, 0, RGB(1, 2, 3));
    for (int r = -1; r <= grid->GetNumberRows(); ++r)
        for (int c = -1; c <= grid->GetNumberCols(); ++c) {
            CGridCell cell;
            grid->GetCellWithDefaults(c, r, cell);
            // Filled beforehand so that a call which leaves the string alone for a cell without
            // text is caught.
            CString text = "left over";
            grid->GetCellTextWithDefaults(c, r, text);
            EXPECT_EQ(text.str(), cell.GetText().str()) << "col " << c << ", row " << r;
        }
    CString text;
    grid->GetCellTextWithDefaults(1, doneRow, text);
    EXPECT_EQ(text.str(), Date(today - 3));
    grid->GetCellTextWithDefaults(2, doneRow, text);
    EXPECT_EQ(text.str(), Date(today));
}

// A copy walks the rows in order, finding each item from the one before:
// the copied text is the items' texts and dates as the cells show them,
// and a walk that goes back finds its rows all the same.
TEST_F(ToDoGridTest, CopiedRowsAreTheItemsInTheirOrder) {
    // The remainders mix the cases: every third item has no due date, items 1, 5 and 9 are done,
    // and the kinds alternate. Item 5 has both dates, which the search for today + 5 below relies
    // on.
    for (int i = 0; i < 12; ++i) {
        const std::string text = "item " + std::string(1, static_cast<char>('a' + i));
        Add(text.c_str(), i % 2 == 0, i % 3 ? today + static_cast<DWORD>(i) : 0,
            i % 4 == 1 ? today : 0);
    }
    Show();
    grid->SetMultiSelect(1);
    const int rows = grid->GetNumberRows();
    ASSERT_EQ(rows, 12);
    std::string expected;
    // The expected text comes from whole cells, while the copy reads texts alone. Tabs part the
    // columns and line feeds the rows, with nothing after the last cell.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 3; ++c) {
            CGridCell cell;
            grid->GetCellWithDefaults(c, r, cell);
            expected += cell.GetText().str() + (c < 2 ? "\t" : r < rows - 1 ? "\n" : "");
        }
    EXPECT_NE(expected.find(Date(today + 5)), std::string::npos);
    grid->SelectRange(0, 0, 2, rows - 1);
    ASSERT_EQ(grid->CopySelected(), 0);
    EXPECT_EQ(platform::ClipboardText(nullptr), expected);
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::CloseClipboard();

    source->BeginRowWalk();
    // The order covers a step to the next row, a jump ahead, a step back, and the last row
    // followed by the first. The list's own lookup by number is the reference.
    for (int r : {3, 4, 9, 1, 2, 11, 0})
        EXPECT_EQ(source->GetItem(r), list->GetItem(r)) << r;
    source->EndRowWalk();
}

TEST_F(ToDoGridTest, AddedItemIsFoundWhereItSorted) {
    Add("dated", TRUE, today + 3);
    CToDoItemList::SetAscendingDate(FALSE);
    list->SetPrimarySort(CToDoItemList::SORT_DUE);
    Show();
    ASSERT_EQ(grid->AppendRow(), 0);
    ASSERT_EQ(grid->GetNumberRows(), 2);
    const int row = source->GetRowOf(source->GetLastAdded());
    // The new item has no due date, and with descending dates it lands below the dated one.
    // Callers therefore have to ask for its row and cannot take the first or the last.
    EXPECT_EQ(row, 1) << "undated items go last when dates descend";
    EXPECT_EQ(source->GetText(0).str(), "dated");
}

} // namespace to_do_grid_test

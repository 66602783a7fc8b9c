// The grid's child windows on the virtual screen: what they paint (as
// drawing logs), how they scroll, and how dragging the dividers sizes rows
// and columns.
#include "platform/testing/WindowTestUtil.h"

#include <string>

#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/GdiDefs.h"
#include "todo/grid/CGridArea.h"
#include "todo/grid/CGridHScroll.h"
#include "todo/grid/CGridScrollHint.h"
#include "todo/grid/CGridSideHeading.h"
#include "todo/grid/CGridTopHeading.h"
#include "todo/grid/CGridVScroll.h"
#include "todo/grid/tests/GridOnScreen.h"
#include "todo/grid/tests/RecordingGrid.h"

using platform::Desktop;

namespace grid_window_test {

// Moves on one character after a hit, so overlapping matches count as well.
int Count(const std::string& log, const std::string& part) {
    int n = 0;
    for (size_t p = log.find(part); p != std::string::npos; p = log.find(part, p + 1))
        ++n;
    return n;
}

// A frame holding a grid of 4 columns 100 wide and 100 rows 20 high whose
// cell area is 300 by 200.
struct GridWindowTest : wtest::WindowTest {
    CWnd frame;
    RecordingGrid grid;

    void SetUp() override {
        wtest::WindowTest::SetUp();
        ASSERT_TRUE(PlaceGridOnScreen(frame, grid));
        for (int r = 0; r < 100; ++r)
            grid.QuickSetText(0, r, ("r" + std::to_string(r)).c_str());
        // Lets the first paint finish, so that a test sees only the drawing and update areas it
        // causes itself.
        Desktop::PumpUntilIdle();
        // Drops the hook calls made while the grid was being set up.
        grid.log.clear();
    }
    void TearDown() override {
        grid.DestroyWindow();
        frame.DestroyWindow();
        wtest::WindowTest::TearDown();
    }
    CGridArea& Area() { return *grid.GetArea(); }
    // Drags with the left button from one point of `wnd`'s client to
    // another, and lets the grid settle.
    static void DragIn(const CWnd& wnd, POINT from, POINT to) {
        // The mouse works in screen coordinates, so both points are converted from the client of
        // the window.
        Desktop::Drag(Desktop::ScreenPoint(wnd.m_hWnd, from.x, from.y),
                      Desktop::ScreenPoint(wnd.m_hWnd, to.x, to.y));
        Desktop::PumpUntilIdle();
    }
};

TEST_F(GridWindowTest, LayoutPlacesTheChildren) {
    // 366 less 50 for the side heading and 16 for the bar is 300; 236 less 20 and 16 is 200.
    EXPECT_EQ(grid.State().areaWidth, 300);
    EXPECT_EQ(grid.State().areaHeight, 200);
    RECT r;
    Area().GetWindowRect(&r);
    grid.ScreenToClient(&r);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 350);
    EXPECT_EQ(r.bottom, 220);
    // Ten rows fit, so row 90 is the last that can be on top with the area full; three columns
    // fit, so column 1 is the last at the left.
    EXPECT_EQ(grid.State().lastTopRow, 90);
    EXPECT_EQ(grid.State().lastLeftCol, 1);
    EXPECT_FALSE(grid.GetScrollHint()->IsWindowVisible());
}

TEST_F(GridWindowTest, OneRowScrollMovesPixelsAndPaintsTheUncoveredRow) {
    GridState& s = grid.State();
    // Set behind the grid's back, so that UpdateView alone has to find the difference from what is
    // on the screen and act on it.
    s.topRow = 1;
    CRecordingDC dc;
    Area().UpdateView(&dc);
    std::string log = dc.Text();
    EXPECT_EQ(Count(log, "ScrollDC 0,-20"), 1) << log;
    // The row uncovered at the bottom (row 10) and the current cell (0, 0),
    // which is no longer in view.
    EXPECT_EQ(Count(log, "\"r10\""), 1) << log;
    // Row 5 stays in view, and its pixels are moved rather than drawn again.
    EXPECT_EQ(Count(log, "\"r5\""), 0) << log;
    EXPECT_EQ(Count(log, "ExtTextOut"), 3) << "the three visible cells of row 10\n" << log;
    RECT update;
    // The uncovered strip was painted at once, so nothing may wait for a later paint.
    EXPECT_FALSE(Area().GetUpdateRect(&update));
}

TEST_F(GridWindowTest, PageJumpInvalidatesInsteadOfScrolling) {
    GridState& s = grid.State();
    // A jump of 50 rows with ten in view leaves no pixels worth moving, so the whole area is left
    // to the next paint and the DC stays untouched.
    s.topRow = 50;
    CRecordingDC dc;
    Area().UpdateView(&dc);
    EXPECT_EQ(dc.Text(), "");
    RECT update;
    ASSERT_TRUE(Area().GetUpdateRect(&update));
    EXPECT_EQ(update.right - update.left, 300);
    EXPECT_EQ(update.bottom - update.top, 200);
}

TEST_F(GridWindowTest, JoinedCellsAreDrawnOnce) {
    grid.QuickSetText(1, 1, "joined");
    ASSERT_EQ(grid.JoinCells(1, 1, 2, 3), 0);
    CRecordingDC dc;
    Area().Hints().AddRange(0, 0, 3, 9);
    Area().PaintHints(&dc);
    std::string log = dc.Text();
    EXPECT_EQ(Count(log, "\"joined\""), 1) << log;
    // Columns 1 and 2 and rows 1 to 3 span 100,20 to 300,80; the last pixel each way belongs to
    // the grid lines.
    EXPECT_EQ(Count(log, "rect=100,20,299,79"), 1) << "the block inside its grid lines\n" << log;
    // Painting uses the hints up, or the same cells would be drawn again next time.
    EXPECT_TRUE(Area().Hints().IsEmpty());
}

TEST_F(GridWindowTest, AFullPaintDrawsOneGridLinePerRowAndColumn) {
    CRecordingDC dc;
    // The range runs to row 99, but only the 3 by 10 cells in view may be drawn: 30 texts, and 3 +
    // 10 = 13 lines.
    Area().Hints().AddRange(0, 0, 3, 99);
    Area().PaintHints(&dc);
    std::string log = dc.Text();
    EXPECT_EQ(Count(log, "ExtTextOut"), 30) << log;
    EXPECT_EQ(Count(log, "LineTo"), 13) << log;
    // Each line lies on the last pixel of its column or row. The blank at the end keeps a longer
    // number from matching.
    EXPECT_EQ(Count(log, "LineTo 99,0 99,200 "), 1) << log;
    EXPECT_EQ(Count(log, "LineTo 0,199 300,199 "), 1) << log;
}

TEST_F(GridWindowTest, HeadingsPaintTheirCellsAndLines) {
    grid.QuickSetText(0, -1, "Name");
    grid.QuickSetText(1, -1, "Size");
    CRecordingDC dc;
    grid.GetTopHeading()->Paint(&dc);
    std::string log = dc.Text();
    EXPECT_EQ(Count(log, "\"Name\""), 1) << log;
    EXPECT_EQ(Count(log, "\"Size\""), 1) << log;
    // The heading is 20 high, so its bottom line fills the single pixel row from 19 to 20.
    EXPECT_EQ(Count(log, "FillSolidRect 0,19,300,20 #000000"), 1) << log;

    // A second grid without rows: its side heading has no cells to draw, just the line at x = 49,
    // the last of its 50 pixels.
    RecordingGrid empty;
    CRecordingDC none;
    ASSERT_TRUE(empty.CreateGrid(WS_VISIBLE, CRect(0, 0, 200, 100), &frame, 11));
    empty.GetSideHeading()->Paint(&none);
    std::string side = none.Text();
    EXPECT_EQ(Count(side, "ExtTextOut"), 0) << side;
    EXPECT_EQ(Count(side, "FillSolidRect 49,"), 1) << "only the right-side line\n" << side;
    empty.DestroyWindow();
}

TEST_F(GridWindowTest, FocusFrameWhileFocusedOrFindIsOpen) {
    CRecordingDC dc;
    Area().DrawCell(&dc, RECT{0, 0, 100, 20}, 0, 0);
    EXPECT_EQ(Count(dc.Text(), "DrawFocusRect"), 0) << dc.Text();
    // An open find dialog holds the focus itself, so this flag keeps the current cell marked
    // meanwhile.
    grid.State().findDialogOpen = 1;
    dc.Clear();
    Area().DrawCell(&dc, RECT{0, 0, 100, 20}, 0, 0);
    EXPECT_EQ(Count(dc.Text(), "DrawFocusRect"), 2) << dc.Text();
    // The cell inside its grid lines is 0,0,99,19; the inner of the two frames lies one pixel
    // further in.
    EXPECT_EQ(Count(dc.Text(), "DrawFocusRect 1,1,98,18"), 1) << dc.Text();
    // Cleared so that the next check rests on the focus alone.
    grid.State().findDialogOpen = 0;
    Area().SetFocus();
    dc.Clear();
    Area().DrawCell(&dc, RECT{0, 0, 100, 20}, 0, 0);
    EXPECT_EQ(Count(dc.Text(), "DrawFocusRect"), 2) << dc.Text();
    dc.Clear();
    Area().DrawCell(&dc, RECT{100, 0, 200, 20}, 1, 0);
    EXPECT_EQ(Count(dc.Text(), "DrawFocusRect"), 0) << "not the current cell";
}

TEST_F(GridWindowTest, DraggingARowDividerSizesTheRow) {
    CGridSideHeading& side = *grid.GetSideHeading();
    // Row 1's bottom divider is at y = 40 in the side heading.
    DragIn(side, {20, 40}, {20, 70});
    int h = 0;
    grid.GetRowHeight(1, h);
    // The drag is 30 pixels, added to the height of 20.
    EXPECT_EQ(h, 50);
    EXPECT_EQ(grid.log.back(), "RowSized(1,50)");
    // A capture left behind would send all further mouse input to the heading.
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    // Dragged up past the row's top: 0, never negative.
    DragIn(side, {20, 70}, {20, 5});
    grid.GetRowHeight(1, h);
    // Row 1 starts at y = 20, so the pointer at 5 would make its height -15.
    EXPECT_EQ(h, 0);

    // The divider under the collapsed row 1 sizes row 1, the last of the run.
    grid.SetRowHeight(2, 1);
    // Row 1 is 0 high and ends at 20; row 2 is 1 high and ends at 21. The grab at 20 goes to row
    // 2, which grows by 15 to 16, and row 1 stays collapsed.
    DragIn(side, {20, 20}, {20, 35});
    grid.GetRowHeight(2, h);
    EXPECT_EQ(h, 16);
    grid.GetRowHeight(1, h);
    EXPECT_EQ(h, 0);
}

TEST_F(GridWindowTest, UniformHeightsNeverGoBelowFour) {
    grid.SetUniformRowHeight(1);
    CGridSideHeading& side = *grid.GetSideHeading();
    // Moving up 57 pixels would take the shared height of 20 below zero. The floor is 4 here, not
    // 0, as one height serves all the rows.
    DragIn(side, {20, 60}, {20, 3});
    EXPECT_EQ(grid.State().defRowHeight, 4);
}

TEST_F(GridWindowTest, DraggingAColumnDividerSizesTheColumn) {
    CGridTopHeading& top = *grid.GetTopHeading();
    DragIn(top, {100, 10}, {130, 10});
    int w = 0;
    grid.GetColWidth(0, w);
    EXPECT_EQ(w, 130);
    EXPECT_EQ(grid.log.back(), "ColSized(0,130)");
}

// A dialog that disables the frame mid-drag takes the mouse: the column keeps
// the width it had reached, and the pointer that moves on with its button up
// sizes nothing more.
TEST_F(GridWindowTest, ASizingWhoseCaptureAnotherWindowTookEnds) {
    CGridTopHeading& top = *grid.GetTopHeading();
    const POINT from = Desktop::ScreenPoint(top.m_hWnd, 100, 10);
    const POINT to = Desktop::ScreenPoint(top.m_hWnd, 120, 10);
    Desktop::MoveMouse(from.x, from.y);
    Desktop::ButtonDown(from.x, from.y);
    Desktop::MoveMouse(to.x, to.y);
    Desktop::PumpUntilIdle();
    // Makes sure that a drag is really under way, or the checks after it would prove nothing.
    ASSERT_TRUE(top.IsSizing());
    // Disabling the frame takes the capture away in mid-drag. That must end the sizing and report
    // the width reached, 100 + 20.
    frame.EnableWindow(FALSE);
    frame.EnableWindow(TRUE);
    ASSERT_FALSE(top.IsSizing());
    ASSERT_FALSE(grid.log.empty());
    EXPECT_EQ(grid.log.back(), "ColSized(0,120)");
    // Sent straight to the heading with no button down; a sizing still alive would make the column
    // 160 wide.
    top.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(160, 10));
    int w = 0;
    grid.GetColWidth(0, w);
    EXPECT_EQ(w, 120);
}

TEST_F(GridWindowTest, ScaledBarNamesTheRowAndPercent) {
    int rows = 5000 + 10;
    grid.SetNumberRows(rows);
    ASSERT_EQ(grid.State().lastTopRow, 5000);
    grid.EnableRowScrollHint(1);
    CGridVScroll& bar = *grid.GetVScroll();
    // The bar's positions stand for shares of the 5000 top rows: 500 is half way, which gives row
    // 2500 and 50 per cent.
    EXPECT_EQ(bar.RowAt(500), 2500);
    EXPECT_EQ(bar.PercentAt(500), 50);
    grid.log.clear();
    bar.OnScroll(SB_THUMBTRACK, 500);
    // The log holds the hint and nothing else: while the thumb is dragged the view does not move.
    // It moves on release, which also hides the hint.
    EXPECT_EQ(grid.Log(), "RowHint(2500,50)\n");
    EXPECT_TRUE(grid.GetScrollHint()->IsWindowVisible());
    bar.OnScroll(SB_THUMBPOSITION, 500);
    EXPECT_FALSE(grid.GetScrollHint()->IsWindowVisible());
    EXPECT_EQ(grid.GetTopRow(), 2500);
}

TEST_F(GridWindowTest, BarModesAndTheColumnHint) {
    CGridVScroll& bar = *grid.GetVScroll();
    grid.SetVScrollMode(1);
    bar.OnScroll(SB_THUMBTRACK, 30);
    EXPECT_EQ(grid.GetTopRow(), 30) << "mode 1 follows the thumb";
    bar.OnScroll(SB_LINEDOWN, 0);
    EXPECT_EQ(grid.GetTopRow(), 31);
    bar.OnScroll(SB_BOTTOM, 0);
    EXPECT_EQ(grid.GetTopRow(), 90);
    bar.OnScroll(SB_TOP, 0);
    EXPECT_EQ(grid.GetTopRow(), 0);
    grid.SetVScrollMode(2);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    bar.GetScrollInfo(&si);
    // In mode 2 the thumb rests in the middle of a range of 0 to 2, though the top row is 0, so it
    // says nothing about the row.
    EXPECT_EQ(si.nMax, 2);
    EXPECT_EQ(si.nPos, 1);

    grid.EnableColScrollHint(1);
    grid.log.clear();
    grid.GetHScroll()->OnScroll(SB_THUMBTRACK, 1);
    EXPECT_EQ(grid.Log(), "ColHint(1,100)\n");
    grid.GetHScroll()->OnScroll(SB_THUMBPOSITION, 1);
    EXPECT_EQ(grid.GetLeftCol(), 1);
    // Three columns fill the 300 pixels, so the last left column is 0 and the percentage must not
    // be divided by it.
    grid.SetNumberCols(3);
    grid.log.clear();
    grid.GetHScroll()->OnScroll(SB_THUMBTRACK, 0);
    EXPECT_EQ(grid.Log(), "ColHint(0,0)\n") << "nothing to scroll: 0 per cent";
}

TEST_F(GridWindowTest, AttachesToADialogItem) {
    HWND item = ::CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100,
                                 frame.m_hWnd, reinterpret_cast<HMENU>(77), nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    RecordingGrid attached;
    // No child of the frame has the id 78, so attaching fails, and the same object can still be
    // attached to 77.
    EXPECT_FALSE(attached.AttachToDlgItem(78, &frame));
    ASSERT_TRUE(attached.AttachToDlgItem(77, &frame));
    EXPECT_NE(attached.GetArea(), nullptr);
    // The item was made without these three styles, so attaching has to add them.
    EXPECT_EQ(attached.GetStyle() & (WS_BORDER | WS_TABSTOP | WS_CLIPCHILDREN),
              static_cast<DWORD>(WS_BORDER | WS_TABSTOP | WS_CLIPCHILDREN));
    attached.DestroyWindow();
}

TEST_F(GridWindowTest, HintStaysInsideTheGrid) {
    CGridScrollHint& hint = *grid.GetScrollHint();
    hint.SetText("A hint with a long text");
    hint.SetAlign(0);
    // The point is 6 pixels from the grid's right and bottom edges, so the hint is pushed back to
    // end at 366 and 236. The 80 is a least width, which the long text exceeds.
    RECT r = hint.Place(360, 230, 80);
    EXPECT_EQ(r.right, 366);
    EXPECT_EQ(r.bottom, 236);
    EXPECT_GT(r.right - r.left, 80);
    hint.SetAlign(0x22);
    r = hint.Place(5, 5, 80);
    // Near the other corner the hint is held at 0, 0 and does not go negative.
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
}

TEST_F(GridWindowTest, EmptyAreaPaintsTheDefaultBackground) {
    grid.SetNumberRows(0);
    Desktop::PumpUntilIdle();
    POINT p = Desktop::ScreenPoint(Area().m_hWnd, 150, 100);
    // Read from the screen rather than a drawing log, at the middle of the cell area, where no row
    // is left to cover the background.
    EXPECT_EQ(Desktop::Pixel(p.x, p.y), GetSysColor(COLOR_WINDOW));
}

} // namespace grid_window_test

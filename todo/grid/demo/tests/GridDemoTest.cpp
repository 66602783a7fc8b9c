// The grid demo driven headless: what it shows, a scroll by one row, a
// column sized by dragging, its screen kept for a look, and its scripted
// sessions of editing, copy and paste, find and replace, and printing.
#include "platform/testing/WindowTestUtil.h"

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/core/GlobalMemory.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/window/Clipboard.h"
#include "todo/grid/CGridArea.h"
#include "todo/grid/CGridTopHeading.h"
#include "todo/grid/demo/GridDemoFrame.h"
#include "todo/grid/demo/GridDemoScripts.h"

using platform::Desktop;

namespace grid_demo_test {

struct GridDemoTest : wtest::WindowTest {
    void SetUp() override {
        wtest::WindowTest::SetUp();
        // Each test starts from a fresh screen of known size, which the pixel checks below depend
        // on.
        Desktop::Reset(640, 480);
    }
};

TEST_F(GridDemoTest, ShowsTheGridScrollsSizesAndSavesTheScreen) {
    CGridDemoFrame frame;
    ASSERT_TRUE(frame.CreateFrame(CRect(0, 0, 640, 480)));
    Desktop::PumpUntilIdle();
    CGridDemoGrid& grid = frame.grid;
    EXPECT_EQ(grid.GetNumberRows(), 10000);
    EXPECT_EQ(grid.GetNumberCols(), CGridDemoGrid::kCols);

    CGridCell cell;
    grid.GetCellWithDefaults(4, 3, cell);
    EXPECT_EQ(cell.GetCellType(), CGridCtrl::kCheckBoxType);
    EXPECT_EQ(cell.GetStoredNumber(), 1) << "rows divisible by 3 are done";
    grid.GetCellWithDefaults(3, 10, cell);
    // Progress is row * 7 modulo 101, so row 10 gives 70.
    EXPECT_EQ(cell.GetText(), "70");
    grid.GetCellWithDefaults(1, 5, cell);
    EXPECT_EQ(cell.GetText(), "Item 6");
    int col = 0, row = 0;
    ASSERT_EQ(grid.EnumFirstSelected(col, row), 0);
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 0) << "the range begun at the current cell";

    // The selection is drawn in the highlight colour: row 5, column 0.
    POINT sel = Desktop::ScreenPoint(grid.GetArea()->m_hWnd, 5, 5 * 20 + 10);
    EXPECT_EQ(Desktop::Pixel(sel.x, sel.y), GetSysColor(COLOR_HIGHLIGHT));

    ASSERT_EQ(grid.MoveTopRow(1), 0);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(grid.GetTopRow(), 1);
    // Rows are 20 pixels high. Row 5 had its middle at 5 * 20 + 10 = 110, and one row of scrolling
    // brings it to 90.
    POINT moved = Desktop::ScreenPoint(grid.GetArea()->m_hWnd, 5, 4 * 20 + 10);
    EXPECT_EQ(Desktop::Pixel(moved.x, moved.y), GetSysColor(COLOR_HIGHLIGHT))
        << "the selected row 5 moved up one row";

    POINT from = Desktop::ScreenPoint(grid.GetTopHeading()->m_hWnd, 90, 10);
    POINT to = Desktop::ScreenPoint(grid.GetTopHeading()->m_hWnd, 120, 10);
    // The drag takes the right edge of column 0 from 90 to 120 in the heading, and the new width
    // is the place where it was let go.
    Desktop::Drag(from, to);
    Desktop::PumpUntilIdle();
    int width = 0;
    grid.GetColWidth(0, width);
    EXPECT_EQ(width, 120);

    std::filesystem::path dir = ::testing::TempDir();
    // The screen is saved under a name with the process id and then renamed, so test runs side by
    // side do not write into the same file.
    std::filesystem::path own = dir / ("qor-grid-demo-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(Desktop::SaveScreenshot(own.string()));
    EXPECT_GT(std::filesystem::file_size(own), 1000u);
    std::filesystem::rename(own, dir / "qor-grid-demo.png");
    frame.DestroyWindow();
}

// Gives each test its own wide frame, already created and idle, so edits made by one test do not
// show in another.
struct GridDemoScriptTest : GridDemoTest {
    CGridDemoFrame frame;
    void SetUp() override {
        GridDemoTest::SetUp();
        ASSERT_TRUE(frame.CreateFrame(CRect(0, 0, 1000, 480)));
        Desktop::PumpUntilIdle();
    }
    void TearDown() override {
        // The frame goes before the base fixture is torn down. The clipboard is emptied as well,
        // since it would otherwise carry copied text into the next test.
        frame.DestroyWindow();
        ::OpenClipboard(nullptr);
        ::EmptyClipboard();
        ::CloseClipboard();
        GridDemoTest::TearDown();
    }
};

TEST_F(GridDemoScriptTest, EditingCopyPasteAndFindScriptsPass) {
    CGridDemoScripts scripts(frame);
    // The three sessions share one frame and run in this order. Editing works in rows 2 to 5 and
    // the paste fills rows 12 and 13, so rows 8 and 19, which the search looks for, still hold
    // their first texts. Comparing with "" makes a failure print the session's own report.
    EXPECT_EQ(scripts.Editing(), "");
    EXPECT_EQ(scripts.CopyAndPaste(), "");
    EXPECT_EQ(scripts.FindAndReplace(), "");
}

// The copy reads texts alone where it can: the clipboard gets what reading
// every selected cell whole gives, over every column kind of the demo, with
// done marks the user changed and a cell the user edited.
TEST_F(GridDemoScriptTest, CopyGivesTheTextsOfTheWholeCells) {
    CGridDemoGrid& grid = frame.grid;
    CGridCell mark;
    mark.SetNumber(0);
    grid.SetCell(4, 3, mark); // row 3 is done until the user says not
    mark.SetNumber(1);
    // Row 4 is not done by the rule, as 4 is not divisible by 3, so both marks set here differ
    // from what the source would work out.
    grid.SetCell(4, 4, mark);
    grid.QuickSetText(CGridDemoGrid::kNoteCol, 2, "edited");
    // Progress repeats after 101 rows, so 400 rows pass through every progress value at least
    // three times.
    const int cols = CGridDemoGrid::kCols, rows = 400;
    std::string expected;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            CGridCell cell;
            grid.GetCellWithDefaults(c, r, cell);
            expected += static_cast<const char*>(cell.GetText());
            expected += c + 1 < cols ? '\t' : '\n';
        }
    // The loop ends each row with a newline, but the copied text has none after the last row.
    expected.pop_back();
    // A new frame already has a selection begun at the current cell; clear it so that only the
    // range below is copied.
    grid.ClearSelection();
    grid.GotoCell(0, 0);
    grid.SelectRange(0, 0, cols - 1, rows - 1);
    ASSERT_EQ(grid.CopySelected(), 0);
    std::string copied;
    ASSERT_TRUE(::OpenClipboard(nullptr));
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        // The text is copied out while the block is locked, because the clipboard keeps the handle
        // and it is not ours to use after closing.
        copied = static_cast<const char*>(::GlobalLock(data));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    EXPECT_EQ(copied, expected);
    // Equal texts could both lack a column, so these look for one sample each of a task, a cleared
    // done mark and the edited note. A mark of 0 shows as "0.00" because a fresh cell writes two
    // decimals.
    EXPECT_NE(copied.find("Item 7\t"), std::string::npos);
    EXPECT_NE(copied.find("\t0.00\t"), std::string::npos);
    EXPECT_NE(copied.find("\tedited"), std::string::npos);
}

TEST_F(GridDemoScriptTest, PrintingScriptWritesAPdf) {
    CGridDemoScripts scripts(frame);
    // The process id keeps the folder apart from other runs, and it is removed whole at the end.
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                ("qor-grid-demo-pdf-" + std::to_string(::getpid()));
    std::string pdf;
    EXPECT_EQ(scripts.PrintToPdf(dir.string(), pdf), "");
    EXPECT_TRUE(std::filesystem::exists(pdf));
    std::filesystem::remove_all(dir);
}

} // namespace grid_demo_test

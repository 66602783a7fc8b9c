// The grid's print layout, pages and print job, printed to PDF files.
#include "platform/testing/ChildProcess.h"
#include "platform/testing/WindowTestUtil.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/framework/CWnd.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/PrinterSettings.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/MessageBoxScript.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/CGridPrint.h"
#include "todo/grid/CGridPrintHost.h"
#include "todo/grid/CGridPrintPreviewDlg.h"

namespace fs = std::filesystem;
using platform::MessageBoxScript;

namespace grid_print_test {

// 210 by 297 mm paper at 300 dots an inch, a screen of 96 pixels per inch.
const CGridPrint::DeviceSize kA4 = {2480, 3508, 210, 297};
// The 254 mm are ten inches, so 960 pixels over them give the 96 per inch that the layout sums
// below use.
const CGridPrint::DeviceSize kScreen = {960, 960, 254, 254};

// Replaces the drawing step alone, so PrintPages still picks the pages, their order and the
// copies, and the list shows what it chose.
class RecordingPrint : public CGridPrint {
public:
    using CGridPrint::CGridPrint;
    // Page numbers in the order they were asked for. They pile up from job to job, so a test
    // clears the list before the next one.
    std::vector<int> printed;
    // Records the pages without drawing them, which keeps the jobs quick.
    int PrintPage(CDC*, int page, int) override {
        printed.push_back(page);
        return 1;
    }
};

// A progress window that is a plain pop-up, and an abort procedure that
// cancels after a set number of questions.
class TestHost : public CGridPrintHost {
public:
    // Static because the abort procedure is a plain function pointer with no object to ask. A
    // negative count means never cancel.
    static int s_answersLeft;
    CWnd window;
    int opened = 0, closed = 0;
    // The first half guards the countdown, so a negative count answers yes without changing.
    // Started at 1, the first question gets yes and leaves 0, and the second gets no.
    static BOOL Abort(HDC, int) { return s_answersLeft < 0 || s_answersLeft-- > 0; }
    ABORTPROC AbortProc() override { return &Abort; }
    CWnd* OpenProgress(CWnd* owner, LPCTSTR) override {
        ++opened;
        window.CreateEx(0, AfxRegisterWndClass(0), "Printing", WS_POPUP | WS_VISIBLE, 10, 10, 200,
                        80, owner ? owner->GetSafeHwnd() : nullptr, nullptr);
        return &window;
    }
    void CloseProgress(CWnd* progress) override {
        ++closed;
        // The CWnd is a member and lives on; only its window goes, which a test can see as a null
        // handle.
        progress->DestroyWindow();
    }
};
int TestHost::s_answersLeft = -1;

// Gives each test an empty folder, one PDF printer that writes into it, and a grid of three
// 250-wide columns and 100 rows.
struct GridPrintTest : wtest::WindowTest {
    CWnd frame;
    CGridCtrl grid;
    fs::path dir;

    void SetUp() override {
        wtest::WindowTest::SetUp();
        // The cancel test counts the messages shown, so those of earlier tests must not linger.
        MessageBoxScript::Reset();
        // The count is static and would otherwise carry over from a test that used it up.
        TestHost::s_answersLeft = -1;
        // The process id keeps test programs that run at the same time out of each other's
        // folders; the folder is still emptied first, as ids come round again.
        dir = fs::path(::testing::TempDir()) / ("qor-grid-print-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        platform::PrinterSettings pdf;
        // Paper sizes here are in tenths of a millimetre: 2100 by 2970 is the same 210 by 297 mm
        // sheet as kA4.
        pdf.paperWidth = 2100;
        pdf.paperLength = 2970;
        pdf.pdfFolder = dir.string();
        platform::PrinterList::Configure({pdf});
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_POPUP | WS_VISIBLE, 0, 0,
                                   400, 300, nullptr, nullptr));
        ASSERT_TRUE(grid.CreateGrid(WS_VISIBLE, CRect(0, 0, 400, 300), &frame, 10));
        grid.SetNumberCols(3);
        grid.SetNumberRows(100);
        for (int c = 0; c < 3; ++c) {
            grid.SetColWidth(c, 250);
            // Row -1 is the column heading.
            grid.QuickSetText(c, -1, c == 0 ? "Heading" : "Other");
        }
        for (int r = 0; r < 100; ++r)
            grid.QuickSetText(0, r, ("Row" + std::to_string(r)).c_str());
    }
    void TearDown() override {
        // The grid is a child of the frame, so it goes first, while its parent still exists.
        grid.DestroyWindow();
        frame.DestroyWindow();
        platform::PrinterList::Configure({});
        fs::remove_all(dir);
        wtest::WindowTest::TearDown();
    }
    // The directory gives its files in no set order, so callers should use the count or a single
    // file, not a position among several.
    std::vector<fs::path> Pdfs() {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".pdf")
                out.push_back(e.path());
        return out;
    }
};

TEST_F(GridPrintTest, ColumnsFillTheWidthBetweenTheMargins) {
    CGridPrint& p = grid.GetPrint();
    // (96 / 25.4) x (210 - 25 - 25) = 604 screen pixels: two 250 columns.
    EXPECT_EQ(p.LayoutFor(kA4, kScreen, 0, 0, 0, 2, 9), 2);
    ASSERT_TRUE(p.GetPage(1) && p.GetPage(2));
    EXPECT_EQ(p.GetPage(1)->firstCol, 0);
    EXPECT_EQ(p.GetPage(1)->lastCol, 1);
    EXPECT_EQ(p.GetPage(2)->firstCol, 2);
    EXPECT_EQ(p.GetPage(2)->lastCol, 2);
    // The block is in paper dots: 25 mm x 2480 / 210 = 295, taken off at the left and again at the
    // right.
    EXPECT_EQ(p.Block().left, 295);
    EXPECT_EQ(p.Block().right, 2480 - 295);
}

TEST_F(GridPrintTest, AnOversizeColumnEndsItsPageAndIsCut) {
    grid.SetColWidth(1, 900);
    CGridPrint& p = grid.GetPrint();
    // The range is row 0 alone for a reason: the scan below can't tell x from y, and a page full
    // of rows would reach a y of about 3508 - 295 = 3213, past the limit.
    EXPECT_EQ(p.LayoutFor(kA4, kScreen, 0, 0, 0, 2, 0), 2);
    EXPECT_EQ(p.GetPage(1)->lastCol, 1);
    EXPECT_EQ(p.GetPage(2)->firstCol, 2);
    CRecordingDC dc;
    p.PrintPage(&dc, 1, 0);
    // No coordinate past the block's right limit (2185) and its line.
    std::string log = dc.Text();
    int widest = 0;
    // Takes each run of digits in the log as a number and keeps the largest. Uncut, column 1 would
    // end near 295 + (250 + 900) x 3.125 = 3889, far over the limit.
    for (size_t i = 0; i < log.size();) {
        if (isdigit(static_cast<unsigned char>(log[i]))) {
            size_t end = i;
            int n = 0;
            while (end < log.size() && isdigit(static_cast<unsigned char>(log[end])))
                n = n * 10 + (log[end++] - '0');
            widest = std::max(widest, n);
            i = end;
        } else {
            ++i;
        }
    }
    EXPECT_LE(widest, 2186) << log;
}

TEST_F(GridPrintTest, PagesAreNumberedBandByBand) {
    CGridPrint& p = grid.GetPrint();
    // 46 rows of 20 fit in (96 / 25.4) x 247 = 933 pixels: three bands.
    EXPECT_EQ(p.LayoutFor(kA4, kScreen, 0, 0, 0, 2, 99), 6);
    // Pages run across a band before going down, so page 3 is the first of the second band and
    // starts at row 46. The bands hold 46, 46 and 8 rows.
    EXPECT_EQ(p.PagesAcross(), 2);
    EXPECT_EQ(p.PagesDown(), 3);
    const CGridPrint::Page* two = p.GetPage(2);
    const CGridPrint::Page* three = p.GetPage(3);
    EXPECT_EQ(two->firstCol, 2);
    EXPECT_EQ(two->firstRow, 0);
    EXPECT_EQ(three->firstCol, 0);
    EXPECT_EQ(three->firstRow, 46);
    EXPECT_EQ(p.GetPage(6)->lastRow, 99);
    // Pages count from 1, and a number past the last gives null rather than a stale page.
    EXPECT_EQ(p.GetPage(7), nullptr);
}

TEST_F(GridPrintTest, PaperWithNoRoomPrintsNothing) {
    CGridPrint& p = grid.GetPrint();
    CGridPrint::DeviceSize noSize = kA4;
    // A width of 0 mm leaves no way to work out dots per millimetre, so the layout must answer 0
    // pages.
    noSize.horzSize = 0;
    EXPECT_EQ(p.LayoutFor(noSize, kScreen, 0, 0, 0, 2, 9), 0);
    // Margins of 100 and 110 mm use up the whole 210 mm width.
    p.SetOption(3, 100);
    p.SetOption(5, 110);
    EXPECT_EQ(p.LayoutFor(kA4, kScreen, 0, 0, 0, 2, 9), 0);
    // With no pages to print the job returns 1, and it must not leave an empty file behind.
    EXPECT_EQ(grid.Print(0, 0, 0, 2, 9), 1);
    EXPECT_TRUE(Pdfs().empty());
    p.SetOption(3, 25);
    p.SetOption(5, 25);
}

TEST_F(GridPrintTest, ARangeAndUncollatedCopiesChooseThePages) {
    // Rows taller than a page: each is a band of two pages.
    for (int r = 0; r < 2; ++r)
        grid.SetRowHeight(r, 5000);
    RecordingPrint p(&grid.State(), &grid);
    // Two bands of one row, each two pages wide, make the four pages.
    int count = p.PageLayout(0, 0, 0, 2, 1);
    ASSERT_EQ(count, 4);
    // The from and to pages count only while this flag is set. The 99 is past the end and is cut
    // to page 4, so pages 3 and 4 print.
    p.Dialog().m_pd.Flags |= PD_PAGENUMS;
    p.Dialog().m_pd.nFromPage = static_cast<WORD>(count - 1);
    p.Dialog().m_pd.nToPage = 99;
    EXPECT_EQ(p.PrintPages(0, 0, 0, 2, 1), 0);
    EXPECT_EQ(p.printed, (std::vector<int>{count - 1, count}));

    p.printed.clear();
    p.Dialog().m_pd.nFromPage = 1;
    p.Dialog().m_pd.nToPage = 2;
    // Without PD_COLLATE each page is repeated before the next one; with it the whole range is
    // repeated.
    p.Dialog().m_pd.nCopies = 2;
    EXPECT_EQ(p.PrintPages(0, 0, 0, 2, 1), 0);
    EXPECT_EQ(p.printed, (std::vector<int>{1, 1, 2, 2}));
    p.printed.clear();
    p.Dialog().m_pd.Flags |= PD_COLLATE;
    EXPECT_EQ(p.PrintPages(0, 0, 0, 2, 1), 0);
    EXPECT_EQ(p.printed, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_FALSE(Pdfs().empty());
}

TEST_F(GridPrintTest, TheHeadingRepeatsOnEveryPage) {
    TestHost host;
    grid.SetPrintHost(&host);
    ASSERT_EQ(grid.Print(CGridPrint::kRepeatColHeadings, 0, 0, 0, 59), 0);
    EXPECT_EQ(host.opened, 1);
    EXPECT_EQ(host.closed, 1);
    auto pdfs = Pdfs();
    ASSERT_EQ(pdfs.size(), 1u);
    // One column needs a single page across, so the pages down are all the pages of the file.
    int pages = grid.GetPrint().PagesDown();
    EXPECT_GE(pages, 2);
    std::string info = ctest::ShellOutput("pdfinfo '" + pdfs[0].string() + "' 2>&1");
    size_t at = info.find("Pages:");
    ASSERT_NE(at, std::string::npos) << info;
    // Skips the six characters of the label; atoi passes over the blanks after it.
    EXPECT_EQ(std::atoi(info.c_str() + at + 6), pages) << info;
    // The host is a local that dies before the grid does, so the grid must let go of it.
    grid.SetPrintHost(nullptr);

    // Cells print white with their text, not as black blocks.
    std::string gray =
        ctest::ShellOutput("pdftoppm -r 20 -gray -f 1 -l 1 '" + pdfs[0].string() + "'");
    ASSERT_GT(gray.size(), 1000u);
    // Counting starts a quarter of the way in, past the image header and the top of the page.
    size_t dark = 0;
    for (size_t i = gray.size() / 4; i < gray.size(); ++i)
        dark += static_cast<unsigned char>(gray[i]) < 64;
    EXPECT_LT(dark, gray.size() / 8) << "mostly dark: the cells printed black";

    // Cells print as pictures of their screen drawing, so the heading is
    // seen in the drawing calls: on page 2 it comes first, at the block's
    // top, before the page's first row.
    CGridPrint& p = grid.GetPrint();
    // The heading takes 20 of the 933 pixels, leaving room for 45 rows instead of 46: pages of 45,
    // 45 and 10.
    ASSERT_EQ(p.LayoutFor(kA4, kScreen, CGridPrint::kRepeatColHeadings, 0, 0, 0, 99), 3);
    CRecordingDC dc;
    p.PrintPage(&dc, 2, CGridPrint::kRepeatColHeadings);
    std::string log = dc.Text();
    int blits = 0;
    for (size_t at = log.find("StretchBlt"); at != std::string::npos;
         at = log.find("StretchBlt", at + 1))
        ++blits;
    // One picture for the heading and one for each of rows 45 to 89, 46 in all.
    EXPECT_EQ(blits, 1 + p.GetPage(2)->lastRow - p.GetPage(2)->firstRow + 1) << log;
    EXPECT_EQ(p.GetPage(2)->firstRow, 45);
}

TEST_F(GridPrintTest, ACancelLeavesNoDocumentAndTheWindowEnabled) {
    TestHost host;
    grid.SetPrintHost(&host);
    // Lets the job pass one question and cancels it at the second.
    TestHost::s_answersLeft = 1;
    EXPECT_EQ(grid.Print(0, 0, 0, 2, 99), 1);
    // A job that ends early must still give the owner window back to the user.
    EXPECT_TRUE(frame.IsWindowEnabled());
    EXPECT_EQ(host.closed, 1);
    EXPECT_FALSE(host.window.GetSafeHwnd());
    EXPECT_TRUE(Pdfs().empty());
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Unable to complete printing.");
    grid.SetPrintHost(nullptr);
}

TEST_F(GridPrintTest, ThePreviewOpensOnPageOneAndPagesThrough) {
    using platform::DialogDriver;
    std::vector<std::string> seen;
    // The preview is modal, so its steps are queued before it opens. The last one closes it, as
    // PrintPreview does not return until then.
    DialogDriver::Script({
        [&] { seen.push_back(DialogDriver::Text(CGridPrintPreviewDlg::kPageNumber)); },
        [&] { DialogDriver::Click(CGridPrintPreviewDlg::kNext); },
        [&] { seen.push_back(DialogDriver::Text(CGridPrintPreviewDlg::kPageNumber)); },
        [&] { DialogDriver::Click(CGridPrintPreviewDlg::kPrev); },
        [&] { seen.push_back(DialogDriver::Text(CGridPrintPreviewDlg::kPageNumber)); },
        [&] { DialogDriver::Click("Close"); },
    });
    grid.PrintPreview(0, 0, 0, 2, 9);
    // Steps left over would mean the dialog closed before the script was through.
    EXPECT_EQ(DialogDriver::StepsLeft(), 0);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "Page 1 of 2");
    EXPECT_EQ(seen[1], "Page 2 of 2");
    EXPECT_EQ(seen[2], "Page 1 of 2");
}

} // namespace grid_print_test

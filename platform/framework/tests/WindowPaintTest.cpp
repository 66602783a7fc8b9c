// Invalidation, painting on the shared screen, clipping, scrolling, the
// window's own scroll bars, the frame and the caret.
#include "platform/testing/WindowTestUtil.h"

#include "platform/framework/CPaintDC.h"
#include "platform/gdi/CDC.h"
#include "platform/testing/TempDir.h"

using namespace wtest;
using platform::Desktop;

namespace window_paint_test {

std::vector<RECT> g_paints;

// Fills what it is asked to paint with the colour kept in its user data,
// drawing a 10-pixel band pattern when the colour is 0 (for scrolling).
LRESULT PaintProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(h, &ps);
        g_paints.push_back(ps.rcPaint);
        CDC* dc = CDC::FromHandle(hdc);
        COLORREF c = static_cast<COLORREF>(GetWindowLongPtr(h, GWLP_USERDATA));
        RECT r;
        GetClientRect(h, &r);
        if (c) {
            dc->FillSolidRect(&r, c);
        } else {
            for (int y = 0; y < r.bottom; y += 10)
                dc->FillSolidRect(0, y, r.right, 10,
                                  (y / 10) % 2 ? RGB(0, 0, 255) : RGB(255, 255, 0));
        }
        EndPaint(h, &ps);
        Log().push_back(NameOf(h) + ":WM_PAINT");
        return 0;
    }
    return LogProc(h, m, wp, lp);
}

HWND Painter(const char* name, DWORD style, int x, int y, int cx, int cy, COLORREF c,
             HWND parent = nullptr, int id = 0) {
    HWND h = Make(name, "Paint", style, x, y, cx, cy, parent, id);
    SetWindowLongPtr(h, GWLP_USERDATA, static_cast<LONG_PTR>(c));
    return h;
}

struct WindowPaint : WindowTest {
    void SetUp() override {
        WindowTest::SetUp();
        g_paints.clear();
        RegisterLogClass("Paint", 0, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), PaintProc);
        RegisterLogClass("Plain", 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    }
};

TEST_F(WindowPaint, InvalidationsMergeIntoOnePaintWithTheirUnion) {
    HWND w = Painter("w", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, RGB(255, 0, 0));
    Desktop::PumpUntilIdle();
    g_paints.clear();
    RECT first{10, 10, 20, 20};
    InvalidateRect(w, &first, FALSE);
    RECT second{50, 40, 60, 70};
    InvalidateRect(w, &second, FALSE);
    RECT upd;
    EXPECT_TRUE(GetUpdateRect(w, &upd, FALSE));
    EXPECT_EQ(upd.left, 10);
    EXPECT_EQ(upd.bottom, 70);
    Desktop::PumpUntilIdle();
    ASSERT_EQ(g_paints.size(), 1u);
    EXPECT_EQ(g_paints[0].left, 10);
    EXPECT_EQ(g_paints[0].top, 10);
    EXPECT_EQ(g_paints[0].right, 60);
    EXPECT_EQ(g_paints[0].bottom, 70);
    EXPECT_FALSE(GetUpdateRect(w, &upd, FALSE));
    // Validating what was invalid leaves nothing to paint.
    InvalidateRect(w, nullptr, TRUE);
    ValidateRect(w, nullptr);
    EXPECT_EQ(Desktop::PumpUntilIdle(), 0);
}

TEST_F(WindowPaint, ClassBrushErasesAndPaintingStaysInsideTheVisibleRegion) {
    // The plain window only erases (button face); the red one overlaps it from above.
    HWND plain = Make("plain", "Plain", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND red = Painter("red", WS_POPUP | WS_VISIBLE, 50, 50, 100, 100, RGB(255, 0, 0));
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Desktop::Pixel(10, 10), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Desktop::Pixel(60, 60), RGB(255, 0, 0));
    EXPECT_EQ(Desktop::Pixel(200, 200), GetSysColor(COLOR_BACKGROUND));
    // Repainting the window beneath does not draw over the one above it.
    InvalidateRect(plain, nullptr, TRUE);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Desktop::Pixel(60, 60), RGB(255, 0, 0));
    // Hiding the top window uncovers the one beneath, which paints again.
    Log().clear();
    ShowWindow(red, SW_HIDE);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Desktop::Pixel(60, 60), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Desktop::Pixel(120, 120), GetSysColor(COLOR_BACKGROUND));
    // Moving the window repaints what it leaves and where it lands.
    ShowWindow(red, SW_SHOWNA);
    Desktop::PumpUntilIdle();
    MoveWindow(red, 200, 0, 100, 100, TRUE);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Desktop::Pixel(60, 60), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Desktop::Pixel(250, 50), RGB(255, 0, 0));
}

struct ClipCase {
    const char* name;
    DWORD parentStyle;
    DWORD childStyle;
    COLORREF underChild; // after the parent alone repaints
    COLORREF overlap;    // where the two children overlap
};

// Failure messages and test listings name the case, not its bytes.
void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class ChildClipping : public WindowPaint, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ChildClipping, ParentsAndSiblingsClipAsTheirStylesSay) {
    const ClipCase& c = GetParam();
    HWND parent =
        Painter("parent", WS_POPUP | WS_VISIBLE | c.parentStyle, 0, 0, 200, 200, RGB(0, 255, 0));
    Painter("first", WS_CHILD | WS_VISIBLE | c.childStyle, 10, 10, 60, 60, RGB(255, 0, 0), parent,
            1);
    Painter("second", WS_CHILD | WS_VISIBLE | c.childStyle, 40, 40, 60, 60, RGB(0, 0, 255), parent,
            2);
    Desktop::PumpUntilIdle();
    // The first child is above the second (creation order), so it wins
    // where they overlap when siblings clip; otherwise the last painter wins.
    EXPECT_EQ(Desktop::Pixel(50, 50), c.overlap);
    // The parent alone repaints: with WS_CLIPCHILDREN its children keep their pixels.
    RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
    EXPECT_EQ(Desktop::Pixel(20, 20), c.underChild);
}

INSTANTIATE_TEST_SUITE_P(Styles, ChildClipping,
                         ::testing::Values(ClipCase{"ClipChildrenAndSiblings", WS_CLIPCHILDREN,
                                                    WS_CLIPSIBLINGS, RGB(255, 0, 0),
                                                    RGB(255, 0, 0)},
                                           ClipCase{"ClipSiblingsOnly", 0, WS_CLIPSIBLINGS,
                                                    RGB(0, 255, 0), RGB(255, 0, 0)},
                                           ClipCase{"ClipChildrenOnly", WS_CLIPCHILDREN, 0,
                                                    RGB(255, 0, 0), RGB(0, 0, 255)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowPaint, RedrawOffDropsPaintingUntilItIsBackOn) {
    HWND w = Painter("w", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, RGB(255, 0, 0));
    Desktop::PumpUntilIdle();
    g_paints.clear();
    SendMessage(w, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(w, nullptr, TRUE);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(g_paints.empty());
    SendMessage(w, WM_SETREDRAW, TRUE, 0);
    EXPECT_TRUE(IsWindowVisible(w));
    InvalidateRect(w, nullptr, TRUE);
    UpdateWindow(w); // paints at once, without the queue
    EXPECT_EQ(g_paints.size(), 1u);
}

TEST_F(WindowPaint, ScrollWindowMovesThePictureAndInvalidatesTheUncoveredStrip) {
    HWND w = Painter("w", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0);
    Desktop::PumpUntilIdle();
    ASSERT_EQ(Desktop::Pixel(5, 5), RGB(255, 255, 0));
    ASSERT_EQ(Desktop::Pixel(5, 15), RGB(0, 0, 255));
    g_paints.clear();
    ScrollWindow(w, 0, -10, nullptr, nullptr);
    // Band 1 (blue) is now at the top; the bottom 10 rows wait for painting.
    EXPECT_EQ(Desktop::Pixel(5, 5), RGB(0, 0, 255));
    EXPECT_EQ(Desktop::Pixel(5, 75), RGB(255, 255, 0));
    RECT upd;
    ASSERT_TRUE(GetUpdateRect(w, &upd, FALSE));
    EXPECT_EQ(upd.top, 90);
    EXPECT_EQ(upd.bottom, 100);
    EXPECT_EQ(upd.left, 0);
    EXPECT_EQ(upd.right, 100);
}

// A window that grows so that its scroll bars go (a maximised form, say)
// paints the strips where the bars were: nothing else draws there now.
TEST_F(WindowPaint, HidingScrollBarsRepaintsTheStripsTheyLeave) {
    HWND w = Painter("w", WS_POPUP | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 0, 0, 100, 100,
                     RGB(255, 0, 0));
    Desktop::PumpUntilIdle();
    const int bar = GetSystemMetrics(SM_CYHSCROLL);
    const COLORREF barColour = Desktop::Pixel(50, 100 - bar / 2);
    ASSERT_NE(barColour, RGB(255, 0, 0));
    ASSERT_EQ(Desktop::Pixel(50, 50), RGB(255, 0, 0));
    g_paints.clear();
    ShowScrollBar(w, SB_HORZ, FALSE);
    RECT upd;
    ASSERT_TRUE(GetUpdateRect(w, &upd, FALSE));
    EXPECT_EQ(upd.top, 100 - bar);
    EXPECT_EQ(upd.bottom, 100);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Desktop::Pixel(50, 100 - bar / 2), RGB(255, 0, 0));
    ShowScrollBar(w, SB_VERT, FALSE);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Desktop::Pixel(100 - bar / 2, 50), RGB(255, 0, 0));
    // Showing a bar again takes room from the client and leaves the rest be.
    g_paints.clear();
    ShowScrollBar(w, SB_HORZ, TRUE);
    EXPECT_FALSE(GetUpdateRect(w, &upd, FALSE));
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Desktop::Pixel(50, 100 - bar / 2), barColour);
}

TEST_F(WindowPaint, OwnScrollBarsShowWithARangeAndReportClicksAndDrags) {
    HWND w = Make("w", "Log", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 100, 200);
    SetScrollRange(w, SB_VERT, 0, 0, TRUE);
    RECT cr;
    GetClientRect(w, &cr);
    EXPECT_EQ(cr.right, 100); // an empty range hides the bar
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 20, 0, 0};
    SetScrollInfo(w, SB_VERT, &si, TRUE);
    GetClientRect(w, &cr);
    EXPECT_EQ(cr.right, 100 - GetSystemMetrics(SM_CXVSCROLL));
    Desktop::PumpUntilIdle();
    Log().clear();
    int x = 100 - 8;
    Desktop::Click(x, 200 - 8); // down arrow
    Desktop::PumpUntilIdle();
    platform::Clock::Advance(1000);
    Desktop::Click(x, 150); // below the thumb: a page
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Only({"WM_VSCROLL"}),
              (std::vector<std::string>{"w:WM_VSCROLL(1)", "w:WM_VSCROLL(8)", "w:WM_VSCROLL(3)",
                                        "w:WM_VSCROLL(8)"}));
    // Dragging the thumb (at the top, position 0) to the bottom.
    Log().clear();
    platform::Clock::Advance(1000);
    Desktop::Drag(POINT{x, 16 + 5}, POINT{x, 250}, 3);
    Desktop::PumpUntilIdle();
    std::vector<std::string> seen = Only({"WM_VSCROLL"});
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), "w:WM_VSCROLL(5)");
    EXPECT_EQ(seen[seen.size() - 2], "w:WM_VSCROLL(4)");
    EXPECT_EQ(seen.back(), "w:WM_VSCROLL(8)");
    si.fMask = SIF_TRACKPOS;
    GetScrollInfo(w, SB_VERT, &si);
    EXPECT_EQ(si.nTrackPos, 80); // the last position a page of 20 allows
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowPaint, FrameShowsTheCaptionInActiveOrInactiveColours) {
    HWND a = Make("Title", "Plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 150, 100);
    Desktop::PumpUntilIdle();
    int capY = GetSystemMetrics(SM_CYFRAME) + 5;
    EXPECT_EQ(Desktop::Pixel(40, capY), GetSysColor(COLOR_ACTIVECAPTION));
    Make("other", "Plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 0, 150, 100);
    Desktop::PumpUntilIdle();
    EXPECT_NE(GetActiveWindow(), a);
    EXPECT_EQ(Desktop::Pixel(40, capY), GetSysColor(COLOR_INACTIVECAPTION));
    // The client area inside the frame got the class brush.
    RECT cr;
    GetClientRect(a, &cr);
    POINT p = Desktop::ScreenPoint(a, cr.right / 2, cr.bottom / 2);
    EXPECT_EQ(Desktop::Pixel(p.x, p.y), GetSysColor(COLOR_BTNFACE));
}

TEST_F(WindowPaint, CaretBlinksOnTheClockAndHidesWhileTheWindowPaints) {
    HWND w = Painter("w", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, RGB(255, 255, 255));
    Desktop::PumpUntilIdle();
    ASSERT_TRUE(CreateCaret(w, nullptr, 2, 10));
    SetCaretPos(20, 20);
    ShowCaret(w);
    EXPECT_EQ(Desktop::Pixel(20, 25), RGB(0, 0, 0)); // white inverted
    Desktop::Advance(GetCaretBlinkTime());
    EXPECT_EQ(Desktop::Pixel(20, 25), RGB(255, 255, 255));
    Desktop::Advance(GetCaretBlinkTime());
    EXPECT_EQ(Desktop::Pixel(20, 25), RGB(0, 0, 0));
    // A repaint does not leave a stale caret behind.
    InvalidateRect(w, nullptr, TRUE);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Desktop::Pixel(20, 25), RGB(0, 0, 0));
    HideCaret(w);
    EXPECT_EQ(Desktop::Pixel(20, 25), RGB(255, 255, 255));
    DestroyCaret();
}

TEST_F(WindowPaint, CaretSurvivesOtherWindowsPaintingOverItAndMovesWithItsWindow) {
    HWND parent = Painter("parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, RGB(0, 255, 0));
    HWND w = Painter("w", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, RGB(255, 255, 255), parent, 1);
    Desktop::PumpUntilIdle();
    CreateCaret(w, nullptr, 2, 10);
    SetCaretPos(20, 20);
    ShowCaret(w);
    ASSERT_EQ(Desktop::Pixel(30, 35), RGB(0, 0, 0));
    // The parent alone paints over its child (no WS_CLIPCHILDREN): the caret
    // comes off first, so when it blinks off the parent's green is left.
    RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
    EXPECT_EQ(Desktop::Pixel(30, 35), RGB(255, 0, 255)); // shown over green
    Desktop::Advance(GetCaretBlinkTime());
    EXPECT_EQ(Desktop::Pixel(30, 35), RGB(0, 255, 0));
    Desktop::Advance(GetCaretBlinkTime());
    // The child paints itself again: the caret is shown once, over white.
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(Desktop::Pixel(30, 35), RGB(0, 0, 0));
    EXPECT_EQ(Desktop::Pixel(33, 35), RGB(255, 255, 255));
    MoveWindow(w, 50, 50, 100, 100, TRUE);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Desktop::Pixel(30, 35), RGB(0, 255, 0)); // old place: the parent's green
    EXPECT_EQ(Desktop::Pixel(70, 75), RGB(0, 0, 0));   // new place
    DestroyCaret();
    EXPECT_EQ(Desktop::Pixel(70, 75), RGB(255, 255, 255));
}

TEST_F(WindowPaint, WorkAreaAndScreenshot) {
    RECT wa{0, 0, 400, 270};
    Desktop::SetWorkArea(wa);
    RECT got{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &got, 0));
    EXPECT_EQ(got.bottom, 270);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 400);
    Painter("w", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, RGB(1, 2, 3));
    Desktop::PumpUntilIdle();
    TempDir scratch;
    std::string path = scratch.file("qor-window-shot.png");
    ASSERT_TRUE(Desktop::SaveScreenshot(path));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    std::remove(path.c_str());
    EXPECT_EQ(sig[1], 'P');
    EXPECT_EQ(sig[2], 'N');
    // A larger screen keeps its windows and draws them again.
    Desktop::SetScreenSize(500, 400);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 400);
    EXPECT_EQ(Desktop::Pixel(10, 10), RGB(1, 2, 3));
    EXPECT_EQ(Desktop::Pixel(450, 350), GetSysColor(COLOR_BACKGROUND));
}

TEST_F(WindowPaint, MenuBarTakesARowOfTheFrameAndIsDrawnByTheMenuLayer) {
    HWND w = Make("Menu", "Plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 150);
    RECT before;
    GetClientRect(w, &before);
    std::vector<RECT> bars;
    platform::WindowSystem::Get().menuBarPainter = [&](HWND, CDC& dc, const RECT& bar) {
        bars.push_back(bar);
        dc.FillSolidRect(bar.left, bar.top, 10, bar.bottom - bar.top, RGB(9, 9, 9));
    };
    SetMenu(w, reinterpret_cast<HMENU>(0x1234));
    Desktop::PumpUntilIdle();
    RECT after;
    GetClientRect(w, &after);
    EXPECT_EQ(before.bottom - after.bottom, GetSystemMetrics(SM_CYMENU));
    ASSERT_FALSE(bars.empty());
    RECT bar = bars.back();
    EXPECT_EQ(Desktop::Pixel(bar.left + 2, bar.top + 2), RGB(9, 9, 9));
    EXPECT_EQ(Desktop::Pixel(bar.left + 20, bar.top + 2), GetSysColor(COLOR_MENU));
    EXPECT_EQ(SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(bar.left + 20, bar.top + 2)), HTMENU);
}

} // namespace window_paint_test

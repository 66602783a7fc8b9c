#include <utility>
#include <vector>

#include "controls/CBitmapScrollBar.h"
#include "controls/tests/ControlsTestUtil.h"
#include "platform/gdi/CDC.h"

using platform::Desktop;

namespace c_bitmap_scroll_bar_test {

// Tile (column c, row r) of the test "SPIN" is one colour of its own.
const std::vector<COLORREF> kTileColours = {
    RGB(10, 10, 10), RGB(200, 0, 0), RGB(128, 128, 128), RGB(0, 0, 200), // track, up
    RGB(0, 150, 0),  RGB(250, 0, 0), RGB(129, 129, 129), RGB(0, 0, 250), // thumb, down
};
constexpr int kTrack = 0, kUpDisabled = 2, kUpNormal = 3, kThumb = 4, kDownPressed = 5,
              kDownDisabled = 6, kDownNormal = 7;

std::vector<std::pair<WPARAM, LPARAM>>& Notices() {
    static std::vector<std::pair<WPARAM, LPARAM>> notices;
    return notices;
}

LRESULT NotifyProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_BITMAP_SCROLL)
        Notices().emplace_back(wp, lp);
    return DefWindowProc(h, m, wp, lp);
}

struct ScrollBar : ctltest::ControlTest {
    void SetUp() override {
        ControlTest::SetUp();
        pictures.Add("SPIN", ctltest::PackedDib(64, 32, kTileColours,
                                                [](int x, int y) { return y / 16 * 4 + x / 16; }));
        pictures.Register();
        Notices().clear();
        wtest::RegisterLogClass("Owner", 0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)),
                                NotifyProc);
        owner.Attach(CreateWindowEx(0, "Owner", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr,
                                    nullptr, nullptr, nullptr));
        ASSERT_TRUE(bar.Create(CRect(0, 0, 16, 132), &owner, 77));
        bar.SetNotifyWnd(&owner);
        Desktop::PumpUntilIdle();
    }
    void TearDown() override {
        bar.DestroyWindow();
        owner.DestroyWindow();
        owner.Detach();
        ControlTest::TearDown();
    }
    COLORREF Tile(int index) const { return kTileColours[static_cast<size_t>(index)]; }

    CWnd owner;
    CBitmapScrollBar bar{library, registry};
};

TEST_F(ScrollBar, RangeAndPositionStayConsistent) {
    bar.SetRange(50, 10, 30);
    int lo = 0, hi = 0, pos = 0;
    bar.GetRange(lo, hi, pos);
    EXPECT_EQ(lo, 50);
    EXPECT_EQ(hi, 50); // a maximum below the minimum is raised to it
    EXPECT_EQ(pos, 50);

    bar.SetRange(0, 100, 500);
    EXPECT_EQ(bar.GetPos(), 100);
    bar.SetPos(-7);
    EXPECT_EQ(bar.GetPos(), 0);
    // SetPos tells the owner even when clamping left the value as it was.
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Notices()[0], std::make_pair(WPARAM(77), LPARAM(0)));

    // The default page is the client height less one line; a short bar
    // pages one line; a set page wins.
    EXPECT_EQ(bar.GetPageSize(), 112);
    bar.SetPageSize(33);
    EXPECT_EQ(bar.GetPageSize(), 33);
    bar.SetPageSize(0);
    bar.MoveWindow(0, 0, 16, 39);
    EXPECT_EQ(bar.GetPageSize(), 20);
}

TEST_F(ScrollBar, ThumbAndDragWorkFromTheMinimum) {
    // Track from y 16 to 116: thumb tops from 17 to 100.
    bar.SetTrack(TRUE);
    struct Case {
        int minimum, maximum, position, thumbTop;
    };
    const Case cases[] = {
        {0, 100, 0, 17},        {0, 100, 100, 100},     {0, 100, 50, 58},
        {1000, 1100, 1000, 17}, {1000, 1100, 1050, 58}, {1000, 1100, 1100, 100},
        {-50, 50, 0, 58},       {5, 5, 5, 17}, // an empty range keeps the thumb at the top
    };
    for (const Case& c : cases) {
        bar.SetRange(c.minimum, c.maximum, c.position);
        EXPECT_EQ(bar.GetThumbTop(), c.thumbTop)
            << c.minimum << ".." << c.maximum << " @" << c.position;
    }

    // Dragging the thumb of a range from 1000 places the position from there.
    bar.SetRange(1000, 1100, 1000);
    Notices().clear();
    Desktop::ButtonDown(5, 20);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(bar.IsDragging());
    Desktop::MoveMouse(5, 115);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(bar.GetPos(), 1100);
    Desktop::MoveMouse(5, 16 + 99 / 2);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(bar.GetPos(), 1049);
    Desktop::ButtonUp(5, 65);
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(bar.IsDragging());
    ASSERT_FALSE(Notices().empty());
    EXPECT_EQ(Notices().back().second, 1049);

    // Clicks beside the thumb page by the page size.
    bar.SetPageSize(30);
    Desktop::Click(5, 110);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(bar.GetPos(), 1079);
    Desktop::Click(5, 18);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(bar.GetPos(), 1049);
}

TEST_F(ScrollBar, EmptyRangeAndTinyTrackIgnoreTrackClicks) {
    bar.SetTrack(TRUE);
    bar.SetRange(3, 3, 3);
    Notices().clear();
    Desktop::Click(5, 60);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(bar.GetPos(), 3);
    EXPECT_TRUE(Notices().empty());

    bar.MoveWindow(0, 0, 16, 33); // a track of one pixel
    bar.SetRange(0, 100, 40);
    EXPECT_EQ(bar.GetThumbTop(), 17);
    Desktop::Click(5, 16);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(bar.GetPos(), 40);
}

TEST_F(ScrollBar, UpArrowDisabledAtTheMinimum) {
    bar.SetRange(0, 100, 0);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Desktop::Pixel(8, 8), Tile(kUpDisabled));
    EXPECT_EQ(Desktop::Pixel(8, 124), Tile(kDownNormal));
    EXPECT_EQ(Desktop::Pixel(8, 60), GetSysColor(COLOR_BTNFACE)); // no track without the flag
    Notices().clear();
    Desktop::ButtonDown(8, 8);
    Desktop::PumpUntilIdle();
    Tick(3);
    Desktop::ButtonUp(8, 8);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(bar.GetPos(), 0);
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(Desktop::Pixel(8, 8), Tile(kUpDisabled));

    bar.SetTrack(TRUE);
    bar.SetPos(50);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Desktop::Pixel(8, 8), Tile(kUpNormal));
    EXPECT_EQ(Desktop::Pixel(8, 20), Tile(kTrack));
    EXPECT_EQ(Desktop::Pixel(8, 60), Tile(kThumb)); // thumb top 58
}

TEST_F(ScrollBar, HoldingTheDownArrowRepeatsEveryTickToTheMaximum) {
    bar.SetRange(0, 70, 0);
    Notices().clear();
    Desktop::ButtonDown(8, 124);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(bar.GetPos(), 20);
    EXPECT_EQ(Desktop::Pixel(8, 124), Tile(kDownPressed));
    // A tick moves one line at most, and the bar stops at the maximum.
    int before = bar.GetPos();
    for (int i = 0; i < 6; ++i) {
        Tick();
        EXPECT_LE(bar.GetPos() - before, 20);
        before = bar.GetPos();
    }
    EXPECT_EQ(bar.GetPos(), 70);
    EXPECT_EQ(Desktop::Pixel(8, 124), Tile(kDownDisabled));
    Desktop::ButtonUp(8, 124);
    Desktop::PumpUntilIdle();
    // One notice per change, with the bar's id and the new position.
    std::vector<std::pair<WPARAM, LPARAM>> expected = {{77, 20}, {77, 40}, {77, 60}, {77, 70}};
    EXPECT_EQ(Notices(), expected);

    // Released, the repeat stops: a later tick changes nothing.
    bar.SetPos(10);
    Notices().clear();
    Tick(2);
    EXPECT_EQ(bar.GetPos(), 10);
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(Desktop::Pixel(8, 124), Tile(kDownNormal));
}

TEST_F(ScrollBar, CreationNeedsTheTilesAndDestructionUnregisters) {
    EXPECT_EQ(registry.GetCount(), 1);
    bar.DestroyWindow();
    EXPECT_EQ(registry.GetCount(), 0);
    platform::RegisterProgramResources(nullptr);
    CBitmapScrollBar other(library, registry);
    EXPECT_FALSE(other.Create(CRect(0, 0, 16, 100), &owner, 5));
    EXPECT_EQ(other.m_hWnd, nullptr);
}

} // namespace c_bitmap_scroll_bar_test

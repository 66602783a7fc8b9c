#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/CScrollBar.h"
#include "platform/testing/ControlTestUtil.h"

using ctest::Notices;
using platform::Desktop;

namespace scroll_bar_control_test {

struct ScrollBarWindow : ctest::ControlTest {};

TEST_F(ScrollBarWindow, ClicksAndKeysTellTheParentWhichMovesTheThumb) {
    HWND h = Child("ScrollBar", "", SBS_HORZ | WS_TABSTOP, 5, 5, 200, 16, 50);
    CScrollBar bar;
    bar.Attach(h);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 40, 0};
    bar.SetScrollInfo(&si);
    EXPECT_EQ(bar.GetScrollPos(), 40);
    EXPECT_EQ(bar.SetScrollPos(500), 40);
    EXPECT_EQ(bar.GetScrollPos(), 90); // no further than the last page allows
    bar.SetScrollPos(40);
    const std::pair<int, std::string> clicks[] = {
        {3, "HSCROLL(0,0)"},   // left arrow: line up
        {196, "HSCROLL(1,0)"}, // right arrow: line down
        {20, "HSCROLL(2,0)"},  // trough before the thumb: page up
        {180, "HSCROLL(3,0)"}, // trough after it: page down
    };
    for (const auto& [x, want] : clicks) {
        Notices().clear();
        POINT p = Desktop::ScreenPoint(h, x, 8);
        Desktop::Click(p.x, p.y);
        Desktop::PumpUntilIdle();
        EXPECT_EQ(Notices(), (std::vector<std::string>{want, "HSCROLL(8,0)"})) << x;
    }
    EXPECT_EQ(bar.GetScrollPos(), 40); // the parent moves it, not the click
    Notices().clear();
    SetFocus(h);
    Desktop::Key(VK_END);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Notices(), (std::vector<std::string>{"HSCROLL(7,0)", "HSCROLL(8,0)"}));
    EXPECT_EQ(SendMessage(h, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
    bar.Detach();
}

// While the thumb is dragged it follows the pointer on the screen, although
// the parent moves the position only when the thumb is let go.
TEST_F(ScrollBarWindow, ADraggedThumbFollowsThePointer) {
    HWND h = Child("ScrollBar", "", SBS_HORZ, 5, 5, 200, 16, 50);
    CScrollBar bar;
    bar.Attach(h);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    bar.SetScrollInfo(&si);
    Desktop::PumpUntilIdle();
    // Arrows of 16 pixels at both ends; the thumb is 16 wide at 16..32.  The
    // thumb's raised edge runs along its top, where the trough shows its own
    // colour.
    auto top = [&](int x) {
        POINT p = Desktop::ScreenPoint(h, x, 0);
        return Desktop::Pixel(p.x, p.y);
    };
    const COLORREF trough = top(100);
    auto isThumb = [&](int x) { return top(x) != trough; };
    ASSERT_TRUE(isThumb(24));
    POINT from = Desktop::ScreenPoint(h, 24, 8);
    POINT to = Desktop::ScreenPoint(h, 100, 8);
    Desktop::ButtonDown(from.x, from.y);
    Desktop::MoveMouse(to.x, to.y);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(isThumb(100));
    EXPECT_FALSE(isThumb(24));
    EXPECT_EQ(bar.GetScrollPos(), 0);
    Desktop::ButtonUp(to.x, to.y);
    Desktop::PumpUntilIdle();
    bar.Detach();
}

} // namespace scroll_bar_control_test

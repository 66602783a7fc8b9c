#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/ControlTestUtil.h"
#include "platform/window/ControlStyles.h"

using ctest::Notices;
using platform::Desktop;

namespace scroll_bar_control_test {

// A vertical bar 16 by 150 over 0 to 100: arrows of 16, a thumb of 16, so
// the thumb's top runs over 102 pixels from y = 16.
struct ScrollBars : ctest::ControlTest {
    void SetUp() override {
        ctest::ControlTest::SetUp();
        bar = Child("ScrollBar", "", SBS_VERT, 5, 5, 16, 150, 7);
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS, 0, 100, 0, 0, 0};
        SendMessage(bar, SBM_SETSCROLLINFO, FALSE, reinterpret_cast<LPARAM>(&si));
    }
    void Press(int y) {
        POINT p = Desktop::ScreenPoint(bar, 8, y);
        Desktop::MoveMouse(p.x, p.y);
        Desktop::ButtonDown(p.x, p.y);
        Desktop::PumpUntilIdle();
    }
    void MoveTo(int y) {
        POINT p = Desktop::ScreenPoint(bar, 8, y);
        Desktop::MoveMouse(p.x, p.y);
        Desktop::PumpUntilIdle();
    }
    HWND bar = nullptr;
};

// A dialog that disables the window under a thumb drag takes the mouse: the
// drag ends where the thumb was, as a release there would, and the pointer
// that moves on with its button up scrolls nothing.
TEST_F(ScrollBars, AThumbDragWhoseCaptureAnotherWindowTookEndsWhereTheThumbWas) {
    Press(20);
    MoveTo(71);
    ASSERT_EQ(Notices(), (std::vector<std::string>{"VSCROLL(5,50)"}));
    EnableWindow(parent, FALSE);
    EnableWindow(parent, TRUE);
    EXPECT_EQ(Notices(),
              (std::vector<std::string>{"VSCROLL(5,50)", "VSCROLL(4,50)", "VSCROLL(8,0)"}));
    Notices().clear();
    SendMessage(bar, WM_MOUSEMOVE, 0, MAKELPARAM(8, 120));
    EXPECT_TRUE(Notices().empty());
}

} // namespace scroll_bar_control_test

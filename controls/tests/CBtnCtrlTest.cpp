/*
 * Drives a button control with mouse, keyboard and clock input through Desktop, and checks its
 * state bits, its tip window and the messages its parent receives. The parent turns those messages
 * into short strings, so a test can compare both their order and their number. Input takes effect
 * only when the queue is pumped, so each step pumps before it checks. Layout and drawing are
 * tested without a window, by recording the calls made on a CRecordingDC and comparing them as
 * text. The last test reads desktop pixels instead, because there the order of painting between
 * two windows matters.
 */
#include <string>
#include <vector>

#include "controls/CBkgndWnd.h"
#include "controls/CBtnCtrl.h"
#include "controls/CPopBttn.h"
#include "controls/tests/ControlsTestUtil.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/window/VirtualKeys.h"

using platform::Desktop;

namespace c_btn_ctrl_test {

// The parent keeps what the buttons post and send it.
class Parent : public CWnd {
public:
    std::vector<std::string> log;

protected:
    // Each message is logged before the base class handles it, so an entry appears whatever the
    // default handling does. The low word of a command's wParam is the control id, hence "command
    // 9"; for a key it is the virtual key code, hence "key 65" for 'A'. WM_USER is logged as
    // "left".
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND)
            log.push_back("command " + std::to_string(LOWORD(wParam)));
        if (message == WM_KEYDOWN)
            log.push_back("key " + std::to_string(wParam));
        if (message == WM_USER)
            log.push_back("left");
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The parent is a popup at the screen's origin, so the button's rectangle is also its place on the
// desktop: x 50 to 110, y 50 to 80. The tests use (60, 60) as a point on the button and (200, 150)
// as one beside it but still on the parent.
struct BtnCtrl : wtest::WindowTest {
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 300,
                                    200, nullptr, nullptr));
        ::SetActiveWindow(parent.m_hWnd);
        ASSERT_TRUE(button.Create("Go", CRect(50, 50, 110, 80), &parent, 9));
        button.SetTip("Runs the thing");
        button.ShowWindow(SW_SHOW);
        Desktop::PumpUntilIdle();
    }
    // The child goes before its parent, and both go before the base fixture closes down.
    void TearDown() override {
        button.DestroyWindow();
        parent.DestroyWindow();
        WindowTest::TearDown();
    }
    // Advancing makes timers due; the pump after it lets the windows handle them. Without the pump
    // a check would still see the state from before the wait.
    void Wait(int ms) {
        Desktop::Advance(static_cast<uint64_t>(ms));
        Desktop::PumpUntilIdle();
    }
    // The tip on show is kept in one place for the whole class, so it must be compared with this
    // button's own tip window.
    bool TipShows() {
        return CTipWnd::GetShowing() == &button.GetTipWnd() && button.GetTipWnd().IsWindowVisible();
    }

    Parent parent;
    CBtnCtrl button;
};

TEST_F(BtnCtrl, AClickCountsOnlyWhenItEndsOnTheButton) {
    Desktop::ButtonDown(60, 60);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(button.GetState() & CBtnCtrl::kPressed);
    // The release lands outside the button, yet the pressed bit must still clear and no command
    // may be sent.
    Desktop::MoveMouse(200, 150);
    Desktop::ButtonUp(200, 150);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(parent.log.empty());
    EXPECT_EQ(button.GetState() & CBtnCtrl::kPressed, 0u);
    // Let go outside, the mouse has left: the next visit gets its tip.
    Desktop::MoveMouse(60, 60);
    Desktop::PumpUntilIdle();
    Wait(250);
    EXPECT_TRUE(TipShows());
    Desktop::MoveMouse(200, 150);
    Desktop::PumpUntilIdle();

    Desktop::Click(60, 60);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(parent.log, (std::vector<std::string>{"command 9"}));
}

TEST_F(BtnCtrl, SpaceClicksOtherKeysGoToTheParent) {
    button.SetFocus();
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(button.GetState() & CBtnCtrl::kFocused);
    Desktop::KeyDown(VK_SPACE);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(button.GetState() & CBtnCtrl::kPressed);
    Desktop::KeyUp(VK_SPACE);
    // The press only sets the pressed bit; the command is checked after the key has come up. The 9
    // is the id given to Create.
    Desktop::PumpUntilIdle();
    EXPECT_EQ(parent.log, (std::vector<std::string>{"command 9"}));

    parent.log.clear();
    // Two presses with one release act like a held key repeating: both must reach the parent. The
    // release leaves no entry, as the parent logs only WM_KEYDOWN.
    Desktop::KeyDown('A');
    Desktop::KeyDown('A');
    Desktop::KeyUp('A');
    Desktop::PumpUntilIdle();
    EXPECT_EQ(parent.log, (std::vector<std::string>{"key 65", "key 65"}));
}

TEST_F(BtnCtrl, TheTipShowsOncePerVisitAfterAQuarterSecond) {
    Desktop::MoveMouse(60, 60);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(button.GetState() & CBtnCtrl::kHot);
    Wait(200);
    EXPECT_FALSE(TipShows());
    // 200 + 50 ms makes the 250 ms after which the tip is due.
    Wait(50);
    ASSERT_TRUE(TipShows());
    EXPECT_EQ(button.GetTipWnd().GetText(), "Runs the thing");
    // Five seconds later it goes, and resting on does not bring it back.
    Wait(5000);
    EXPECT_FALSE(TipShows());
    Desktop::MoveMouse(62, 61);
    Desktop::PumpUntilIdle();
    // 300 ms is longer than the tip's delay, so a tip started again by the small move would be
    // showing by now.
    Wait(300);
    EXPECT_FALSE(TipShows());
    // A new visit shows it again.
    Desktop::MoveMouse(200, 150);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(button.GetState() & CBtnCtrl::kHot, 0u);
    Desktop::MoveMouse(60, 60);
    Desktop::PumpUntilIdle();
    Wait(250);
    EXPECT_TRUE(TipShows());
}

// The mouse stays on the button after the click, so even a wait beyond the 250 ms delay must bring
// no tip.
TEST_F(BtnCtrl, NoTipAfterAClickUntilTheMouseHasLeft) {
    Desktop::Click(60, 60);
    Desktop::PumpUntilIdle();
    Desktop::MoveMouse(61, 61);
    Desktop::PumpUntilIdle();
    Wait(300);
    EXPECT_FALSE(TipShows());
    EXPECT_FALSE(button.IsTipAllowed());
}

TEST_F(BtnCtrl, KeysClicksAndFocusHideTheTipAndGiveTheProcedureBack) {
    // Read before any tip has been shown, so this is the button's own window procedure. It must
    // differ while a tip shows and be back once the tip is hidden.
    const LONG_PTR own = ::GetWindowLongPtr(button.m_hWnd, GWLP_WNDPROC);
    button.SetFocus();
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, 200, 10, 20,
                               20, parent.m_hWnd, nullptr));
    const Case cases[] = {
        {"key", [] { Desktop::KeyDown('B'); }},
        {"click", [] { Desktop::ButtonDown(60, 60); }},
        {"focus", [&] { other.SetFocus(); }},
    };
    for (const Case& c : cases) {
        // Each round first undoes what the one before left behind: focus moved to the other
        // window, the mouse button still down, or 'B' still held. The focus must be back on the
        // button for the key case to reach it.
        button.SetFocus();
        Desktop::MoveMouse(200, 150);
        Desktop::ButtonUp(200, 150);
        Desktop::KeyUp('B');
        // Leaving with the button up allows the next tip.
        Desktop::MoveMouse(201, 151);
        Desktop::PumpUntilIdle();
        Desktop::MoveMouse(60, 60);
        Desktop::PumpUntilIdle();
        Wait(250);
        ASSERT_TRUE(TipShows()) << c.what;
        EXPECT_NE(::GetWindowLongPtr(button.m_hWnd, GWLP_WNDPROC), own) << c.what;
        c.act();
        Desktop::PumpUntilIdle();
        EXPECT_FALSE(TipShows()) << c.what;
        EXPECT_EQ(::GetWindowLongPtr(button.m_hWnd, GWLP_WNDPROC), own) << c.what;
    }
    Desktop::ButtonUp(60, 60);
    Desktop::PumpUntilIdle();
    other.DestroyWindow();
}

// The divisor grows with the text length in steps: 60 still gives 4, while 61 gives 8.
TEST(TipLayout, NarrowsLongTextsAndFlipsTowardsTheMiddle) {
    EXPECT_EQ(CTipWnd::Divisor(40), 2);
    EXPECT_EQ(CTipWnd::Divisor(45), 4);
    EXPECT_EQ(CTipWnd::Divisor(60), 4);
    EXPECT_EQ(CTipWnd::Divisor(61), 8);
    EXPECT_EQ(CTipWnd::Divisor(81), 12);

    CRecordingDC dc;
    const CString text = "A tip of forty-five characters, in six words.";
    ASSERT_EQ(text.GetLength(), 45);
    const int whole = dc.GetTextExtent(text).cx;
    const CSize screen(800, 600);
    // The point lies left of and above the screen's middle (400, 300), so the tip opens to the
    // right and below: 100 + 12 = 112 and 100 + 21 = 121.
    const CRect near = CTipWnd::Layout(&dc, text, CPoint(100, 100), screen);
    EXPECT_EQ(near.left, 112);
    EXPECT_EQ(near.top, 121);
    EXPECT_LT(near.Width(), whole / 2);
    EXPECT_GT(near.Height(), 2 * dc.GetTextExtent("A").cy); // wrapped over lines

    // In the right half it opens to the left, in the lower half above.
    const CRect far = CTipWnd::Layout(&dc, text, CPoint(700, 500), screen);
    // The size depends on the text and not on the point; only the position changes, with the right
    // edge at 696 and the bottom at 516.
    EXPECT_EQ(far.Size(), near.Size());
    EXPECT_EQ(far.right, 700 - 4);
    EXPECT_EQ(far.bottom, 500 + 24 - 11 + 3);
}

TEST_F(BtnCtrl, PopButtonTellsItsParentAndClosesThePopdown) {
    C3DPopdownChild popdown;
    popdown.SetOwnerControl(&parent);
    ASSERT_TRUE(popdown.CreatePopup(&parent));
    EXPECT_EQ(popdown.GetPopupWidth(), 300);
    EXPECT_EQ(popdown.GetPopupHeight(), 300);
    CPopBttn pop;
    ASSERT_TRUE(pop.Create("v", CRect(150, 50, 170, 70), &parent, 1025));
    pop.ShowWindow(SW_SHOW);
    pop.SetPopdown(&popdown);
    popdown.ShowPopup();
    Desktop::PumpUntilIdle();
    ASSERT_TRUE(popdown.IsWindowVisible());

    // Pressed, dragged off and let go: no command, and the pop-down closes.
    Desktop::ButtonDown(160, 60);
    Desktop::MoveMouse(250, 150);
    Desktop::ButtonUp(250, 150);
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(popdown.IsWindowVisible());
    EXPECT_EQ(parent.log, (std::vector<std::string>{"left"}));

    parent.log.clear();
    // The pop-down is already closed here, so a full click logs the command alone, without "left".
    Desktop::Click(160, 60);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(parent.log, (std::vector<std::string>{"command 1025"}));
    pop.DestroyWindow();
    popdown.DestroyWindow();
}

TEST(BkgndWnd, PaintsASunkenFrame) {
    CRecordingDC dc;
    CBkgndWnd::DrawFrame(&dc, CRect(0, 0, 50, 20));
    // Shadow up the left and across the top, highlight down the right and
    // back along the bottom, inside the last row and column.
    const std::vector<std::string> expected = {
        "LineTo 0,19 0,0 pen=solid/1/#808080", "LineTo 0,0 49,0 pen=solid/1/#808080",
        "LineTo 49,0 49,19 pen=solid/1/#FFFFFF", "LineTo 49,19 0,19 pen=solid/1/#FFFFFF"};
    EXPECT_EQ(dc.Lines(), expected);
}

// A button control whose state bits the test sets directly.
struct OpenBtnCtrl : CBtnCtrl {
    using CBtnCtrl::m_nState;
};

// No window is created: Draw needs only the state bits, the caption and a rectangle. In a 40 by 20
// client the border runs along column 39 and row 19.
TEST(BtnCtrlLook, PressedSwapsTheBorderAndHotAddsAHalo) {
    OpenBtnCtrl button;
    button.SetCaption("Go");
    CRecordingDC dc;
    const CRect client(0, 0, 40, 20);
    button.m_nState = 0;
    button.Draw(&dc, client);
    const std::vector<std::string> normal = dc.Lines();
    dc.Clear();
    button.m_nState = CBtnCtrl::kPressed | CBtnCtrl::kHot;
    button.Draw(&dc, client);
    const std::vector<std::string> pressedHot = dc.Lines();
    // The drawing calls alone (the text lines they lay out are left aside).
    auto calls = [](const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        // Lines starting with two spaces are dropped, and the rest are cut at " font=". A line
        // without that part is kept whole, since find then returns npos.
        for (const std::string& l : lines)
            if (l.compare(0, 2, "  ") != 0)
                out.push_back(l.substr(0, l.find(" font=")));
        return out;
    };
    EXPECT_EQ(calls(normal), (std::vector<std::string>{
                                 "FillSolidRect 0,0,39,19 #C0C0C0",
                                 "LineTo 0,19 0,0 pen=solid/1/#FFFFFF",
                                 "LineTo 0,0 39,0 pen=solid/1/#FFFFFF",
                                 "LineTo 39,0 39,19 pen=solid/1/#808080",
                                 "LineTo 39,19 0,19 pen=solid/1/#808080",
                                 "DrawText 1,1,41,21 \"Go\"", // the shadow
                                 "DrawText 0,0,40,20 \"Go\"",
                             }));
    // Pressed: shadow and light change places, the caption moves one
    // pixel; hot: four highlight copies around it instead of the shadow.
    EXPECT_EQ(calls(pressedHot), (std::vector<std::string>{
                                     "FillSolidRect 0,0,39,19 #C0C0C0",
                                     "LineTo 0,19 0,0 pen=solid/1/#808080",
                                     "LineTo 0,0 39,0 pen=solid/1/#808080",
                                     "LineTo 39,0 39,19 pen=solid/1/#FFFFFF",
                                     "LineTo 39,19 0,19 pen=solid/1/#FFFFFF",
                                     "DrawText 0,0,40,20 \"Go\"",
                                     "DrawText 2,0,42,20 \"Go\"",
                                     "DrawText 0,2,40,22 \"Go\"",
                                     "DrawText 2,2,42,22 \"Go\"",
                                     "DrawText 1,1,41,21 \"Go\"",
                                 }));
    // The size check keeps the unsigned subtraction below from wrapping. The raw lines are
    // searched because calls() cuts off the end of each text entry, where the black caption colour
    // would be lost.
    ASSERT_GE(pressedHot.size(), 2u);
    EXPECT_NE(pressedHot[pressedHot.size() - 2].find("#000000"), std::string::npos);
}

// A ground like the interview's: it paints its whole client, children and
// all, as it does not clip them.
class RedGround : public CWnd {
protected:
    // Returning TRUE tells Windows that the background is done, so no default erase follows.
    BOOL OnEraseBkgnd(CDC* pDC) override {
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, RGB(255, 0, 0));
        return TRUE;
    }
};

// The whole ground is to be painted again (its window came back to the
// front) when the mouse changes the button's look: the button must not
// paint ahead of the ground, which would then cover it.
struct BtnCtrlOnGround : wtest::WindowTest {};

TEST_F(BtnCtrlOnGround, AChangeOfLookWaitsForTheGroundsPendingPaint) {
    RedGround ground;
    ASSERT_TRUE(ground.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 300,
                                200, nullptr, nullptr));
    ::SetActiveWindow(ground.m_hWnd);
    CBtnCtrl button;
    ASSERT_TRUE(button.Create("Go", CRect(50, 50, 110, 80), &ground, 9));
    button.ShowWindow(SW_SHOW);
    Desktop::PumpUntilIdle();
    // The point is inside the button, 6 pixels from its left and bottom edges. It must not be red
    // to begin with, or the later checks could not tell the button from the ground.
    const CPoint inside(56, 74);
    ASSERT_NE(Desktop::Pixel(inside.x, inside.y), RGB(255, 0, 0));

    struct Step {
        const char* what;
        CPoint mouse;
    };
    for (const Step& step :
         {Step{"the mouse comes", CPoint(80, 65)}, Step{"the mouse goes", CPoint(200, 150)}}) {
        SCOPED_TRACE(step.what);
        // Without RDW_UPDATENOW the repaint stays pending, so the mouse move is queued while the
        // ground still has to paint. Pumping between the two would remove the very situation under
        // test.
        ground.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        Desktop::MoveMouse(step.mouse.x, step.mouse.y);
        Desktop::PumpUntilIdle();
        // Red here would mean that the ground painted after the button and covered it.
        EXPECT_NE(Desktop::Pixel(inside.x, inside.y), RGB(255, 0, 0));
    }
    button.DestroyWindow();
    ground.DestroyWindow();
}

} // namespace c_btn_ctrl_test

/*
 * Tests the "Button" and "Static" window classes from the outside, creating child controls,
 * driving them with simulated input or direct messages, and checking such things as state, focus
 * and pixels. Simulated input is handled when the queue is pumped, so checks on it follow
 * PumpUntilIdle. What the parent is told collects in Notices() as "id:code" strings: "10:0" is
 * control 10 sending code 0, the value of both BN_CLICKED and STN_CLICKED.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/testing/ControlTestUtil.h"
#include "platform/window/ControlStyles.h"

using ctest::Notices;
using platform::Desktop;

namespace button_static_test {

struct Buttons : ctest::ControlTest {
    // The default (5, 5) is in client coordinates and lies inside every control here, the lowest
    // being 16 pixels high. Pumping before the return lets the caller check the result at once.
    void ClickOn(HWND h, int x = 5, int y = 5) {
        POINT p = Desktop::ScreenPoint(h, x, y);
        Desktop::Click(p.x, p.y);
        Desktop::PumpUntilIdle();
    }
    static UINT Check(HWND h) { return static_cast<UINT>(SendMessage(h, BM_GETCHECK, 0, 0)); }
};

TEST_F(Buttons, CheckBoxesToggleAndCycle) {
    HWND check = Child("Button", "&Check", BS_AUTOCHECKBOX | WS_TABSTOP, 5, 5, 100, 16, 10);
    HWND tri = Child("Button", "&Three", BS_AUTO3STATE, 5, 25, 100, 16, 11);
    HWND plain = Child("Button", "&Plain", BS_CHECKBOX, 5, 45, 100, 16, 12);
    ClickOn(check);
    EXPECT_EQ(Check(check), static_cast<UINT>(BST_CHECKED));
    ClickOn(check);
    EXPECT_EQ(Check(check), static_cast<UINT>(BST_UNCHECKED));
    const UINT cycle[] = {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED};
    for (UINT want : cycle) {
        ClickOn(tri);
        EXPECT_EQ(Check(tri), want);
    }
    ClickOn(plain); // not automatic: only the notice
    EXPECT_EQ(Check(plain), static_cast<UINT>(BST_UNCHECKED));
    SendMessage(plain, BM_SETCHECK, BST_INDETERMINATE, 0); // two-state: checked
    EXPECT_EQ(Check(plain), static_cast<UINT>(BST_CHECKED));
    // Two clicks on 10, three on 11 and one on 12 make six notices; BM_SETCHECK changes the state
    // without adding one.
    EXPECT_EQ(Notices(),
              (std::vector<std::string>{"10:0", "10:0", "11:0", "11:0", "11:0", "12:0"}));
}

TEST_F(Buttons, AutomaticRadioButtonsUncheckTheirGroup) {
    HWND a = Child("Button", "&A", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 5, 5, 60, 16, 1);
    HWND b = Child("Button", "&B", BS_AUTORADIOBUTTON, 5, 25, 60, 16, 2);
    HWND c = Child("Button", "&C", BS_AUTORADIOBUTTON, 5, 45, 60, 16, 3);
    // WS_GROUP starts a new group here, so a, b and c form the first. This button is checked
    // beforehand to show that clicks in the first group leave it alone.
    HWND other = Child("Button", "&D", BS_AUTORADIOBUTTON | WS_GROUP, 5, 65, 60, 16, 4);
    SendMessage(other, BM_SETCHECK, BST_CHECKED, 0);
    ClickOn(a);
    ClickOn(c);
    EXPECT_EQ(Check(a), 0u);
    EXPECT_EQ(Check(b), 0u);
    EXPECT_EQ(Check(c), 1u);
    EXPECT_EQ(Check(other), 1u); // another group
    SendMessage(b, BM_CLICK, 0, 0);
    EXPECT_EQ(Check(b), 1u);
    EXPECT_EQ(Check(c), 0u);
}

TEST_F(Buttons, PushButtonsClickOnReleaseInsideOrWithSpace) {
    HWND ok = Child("Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 5, 75, 23, 1);
    // The button is 75 pixels wide, so client x 120 lies outside it and x 10 inside.
    POINT in = Desktop::ScreenPoint(ok, 10, 10), out = Desktop::ScreenPoint(ok, 120, 10);
    Desktop::ButtonDown(in.x, in.y);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(SendMessage(ok, BM_GETSTATE, 0, 0) & BST_PUSHED);
    Desktop::MoveMouse(out.x, out.y);
    Desktop::ButtonUp(out.x, out.y);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(Notices().empty()); // released outside: no click
    // The press alone took the focus, which the Space key below needs to reach the button.
    EXPECT_EQ(GetFocus(), ok);
    Desktop::Key(VK_SPACE);
    Desktop::PumpUntilIdle();
    ClickOn(ok);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"1:0", "1:0"}));
    EnableWindow(ok, FALSE);
    SendMessage(ok, BM_CLICK, 0, 0);
    EXPECT_EQ(Notices().size(), 2u);
}

// An edit that takes the focus back when it loses it, running the queue as
// a message box over it would.
WNDPROC& EditProc() {
    // A window procedure has no parameter to carry the procedure it replaced, so this one slot
    // holds it; only one edit at a time can be subclassed this way.
    static WNDPROC proc = nullptr;
    return proc;
}
// The original procedure runs first, so the edit has finished its own handling. The loop then
// dispatches whatever is queued, including a waiting button release, while the SetFocus call that
// took the focus away is still running; only then does the edit take it back.
LRESULT RefusingEditProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    LRESULT r = CallWindowProc(EditProc(), h, m, wp, lp);
    if (m == WM_KILLFOCUS) {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        SetFocus(h);
    }
    return r;
}

TEST_F(Buttons, APressWhoseReleaseAMessageBoxTookLeavesTheMouseFree) {
    HWND edit = Child("Edit", "bad", WS_TABSTOP, 5, 40, 100, 20, 2);
    HWND ok = Child("Button", "OK", BS_PUSHBUTTON | WS_TABSTOP, 5, 5, 75, 23, 1);
    EditProc() = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RefusingEditProc)));
    SetFocus(edit);
    Desktop::PumpUntilIdle();
    const POINT in = Desktop::ScreenPoint(ok, 10, 10);
    // Both events are queued before any pumping, so the loop in RefusingEditProc can take the
    // release while the press is still being handled. The button must still end up without
    // capture, not pushed and with no click sent.
    Desktop::ButtonDown(in.x, in.y);
    Desktop::ButtonUp(in.x, in.y);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(SendMessage(ok, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // Only "1:0" is counted, because the edit reports its own focus changes to the same parent.
    auto clicks = [] { return std::count(Notices().begin(), Notices().end(), "1:0"); };
    EXPECT_EQ(clicks(), 0);

    // Once the field lets go, a click on the button is a click.
    SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc()));
    Desktop::Advance(1000);
    ClickOn(ok, 10, 10);
    EXPECT_EQ(GetFocus(), ok);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(Buttons, DialogCodesAndStyleChanges) {
    struct Case {
        DWORD style;
        LRESULT code;
    };
    const Case cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_AUTOCHECKBOX, DLGC_BUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
    };
    for (const Case& c : cases) {
        HWND b = Child("Button", "x", c.style, 5, 5, 50, 20, 7);
        EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), c.code) << c.style;
        DestroyWindow(b);
    }
    HWND b = Child("Button", "x", BS_PUSHBUTTON, 5, 5, 50, 20, 7);
    SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    // BM_SETSTYLE changes the button's own style bits; the window styles must survive it.
    EXPECT_EQ(GetWindowLong(b, GWL_STYLE) & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
}

TEST_F(Buttons, OwnerDrawnButtonsAskTheirParent) {
    HWND b = Child("Button", "", BS_OWNERDRAW, 5, 5, 50, 20, 9);
    Desktop::PumpUntilIdle();
    ASSERT_FALSE(Notices().empty());
    EXPECT_EQ(Notices().back(), "9:WM_DRAWITEM(0)");
    Notices().clear();
    POINT p = Desktop::ScreenPoint(b, 5, 5);
    Desktop::ButtonDown(p.x, p.y);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Notices().back(), "9:WM_DRAWITEM(17)"); // ODS_SELECTED | ODS_FOCUS
    Desktop::ButtonUp(p.x, p.y);
    Desktop::PumpUntilIdle();
}

TEST_F(Buttons, PushButtonsLookRaisedAndTheDefaultIsFramed) {
    HWND def = Child("Button", "", BS_DEFPUSHBUTTON, 5, 5, 75, 23, 1);
    Desktop::PumpUntilIdle();
    // The empty label leaves plain face colour at (30, 10). Point (2, 10) lies just inside the
    // left edge, so a frame-coloured pixel there would mean the frame is too thick.
    POINT corner = Desktop::ScreenPoint(def, 0, 0), face = Desktop::ScreenPoint(def, 30, 10),
          light = Desktop::ScreenPoint(def, 2, 10);
    EXPECT_EQ(Desktop::Pixel(corner.x, corner.y), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(Desktop::Pixel(face.x, face.y), GetSysColor(COLOR_BTNFACE));
    EXPECT_NE(Desktop::Pixel(light.x, light.y), GetSysColor(COLOR_WINDOWFRAME));
}

TEST_F(Buttons, StaticsNotifyOnlyWhenAsked) {
    HWND quiet = Child("Static", "&Name:", SS_LEFT, 5, 5, 60, 16, 20);
    HWND notify = Child("Static", "Link", SS_LEFT | SS_NOTIFY, 5, 25, 60, 16, 21);
    EXPECT_EQ(SendMessage(quiet, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    ClickOn(quiet);
    ClickOn(notify);
    // The first label sends nothing; the single "21:0" is STN_CLICKED from the one with SS_NOTIFY.
    EXPECT_EQ(Notices(), (std::vector<std::string>{"21:0"}));
    SetWindowText(quiet, "Changed");
    EXPECT_EQ(Text(quiet), "Changed");
}

} // namespace button_static_test

// Focus, activation, capture, mouse routing and the keyboard.
#include "platform/testing/WindowTestUtil.h"
#include "platform/window/ControlStyles.h"

using namespace wtest;
using platform::Desktop;

namespace window_input_test {

using WindowInput = WindowTest;

TEST_F(WindowInput, FocusMovesWithKillBeforeSetAndDestroyingTheFocusKillsIt) {
    HWND top = Make("top", "Log", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    HWND a = Make("a", "Log", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, 1);
    HWND b = Make("b", "Log", WS_CHILD | WS_VISIBLE, 60, 0, 50, 50, top, 2);
    SetFocus(a);
    Log().clear();
    // SetFocus returns the window that had the focus before, here a.
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(Only({"WM_KILLFOCUS", "WM_SETFOCUS"}),
              (std::vector<std::string>{"a:WM_KILLFOCUS", "b:WM_SETFOCUS"}));
    Log().clear();
    // The focus is taken away before WM_DESTROY, while b can still handle the loss as a living
    // window. Nobody inherits it: GetFocus is null afterwards, unlike after the hiding below,
    // where the parent gets it.
    DestroyWindow(b);
    EXPECT_EQ(Only({"WM_KILLFOCUS", "WM_DESTROY"}),
              (std::vector<std::string>{"b:WM_KILLFOCUS", "b:WM_DESTROY"}));
    EXPECT_EQ(GetFocus(), nullptr);
    // Hiding the focused child passes the focus to its parent.
    SetFocus(a);
    ShowWindow(a, SW_HIDE);
    EXPECT_EQ(GetFocus(), top);
    // A disabled window takes no focus.
    EnableWindow(a, FALSE);
    // Null here means the request was refused; it does not mean that no window had the focus, as
    // the next line shows.
    EXPECT_EQ(SetFocus(a), nullptr);
    EXPECT_EQ(GetFocus(), top); // unchanged
}

TEST_F(WindowInput, ActivationDeactivatesTheOldWindowFirstAndFocusFollows) {
    // The log is not cleared after this, because the messages sent during creation are the ones
    // checked: making a visible pop-up activates it.
    HWND one = Make("one", "Log", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    // The first activation makes the application active.
    EXPECT_EQ(Only({"WM_ACTIVATEAPP", "WM_NCACTIVATE", "WM_ACTIVATE"}),
              (std::vector<std::string>{"one:WM_ACTIVATEAPP(1)", "one:WM_NCACTIVATE(1)",
                                        "one:WM_ACTIVATE(1)"}));
    EXPECT_EQ(GetForegroundWindow(), one);
    EXPECT_EQ(GetActiveWindow(), one);
    EXPECT_EQ(GetFocus(), one);
    Log().clear();
    HWND two = Make("two", "Log", WS_POPUP | WS_VISIBLE, 50, 50, 100, 100);
    // WM_ACTIVATEAPP is in the filter to show that it does not come: the activation moves between
    // two windows of one application. The focus changes hands after both windows have heard of the
    // activation.
    EXPECT_EQ(
        Only({"WM_NCACTIVATE", "WM_ACTIVATE", "WM_KILLFOCUS", "WM_SETFOCUS", "WM_ACTIVATEAPP"}),
        (std::vector<std::string>{"one:WM_NCACTIVATE(0)", "one:WM_ACTIVATE(0)",
                                  "two:WM_NCACTIVATE(1)", "two:WM_ACTIVATE(1)", "one:WM_KILLFOCUS",
                                  "two:WM_SETFOCUS"}));
    EXPECT_EQ(GetActiveWindow(), two);
    EXPECT_EQ(GetTopWindow(nullptr), two);
    // Destroying the active window activates another.
    DestroyWindow(two);
    EXPECT_EQ(GetActiveWindow(), one);
    EXPECT_EQ(GetFocus(), one);
}

// The answer ActivateProc gives to WM_MOUSEACTIVATE. It is a global because a window procedure
// cannot see the test's parameter; the test sets it anew before making its windows.
int g_mouseActivate = MA_ACTIVATE;

// Calls LogProc for WM_MOUSEACTIVATE just to get the question into the log and drops its result,
// so that the case's answer decides.
LRESULT ActivateProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_MOUSEACTIVATE) {
        LogProc(h, m, wp, lp);
        return g_mouseActivate;
    }
    return LogProc(h, m, wp, lp);
}

// What one answer to WM_MOUSEACTIVATE leads to. Activating and letting the press through are
// independent, and the four answers cover the four combinations.
struct MouseActivateCase {
    const char* name;
    int answer;
    bool activates;
    bool buttonArrives;
};

// Failure messages and test listings name the case, not its bytes.
void PrintTo(const MouseActivateCase& c, std::ostream* os) {
    *os << c.name;
}

class MouseActivate : public WindowTest, public ::testing::WithParamInterface<MouseActivateCase> {};

// The window made last is active, so front holds the activation when the click at (10, 10) lands
// on back. Front spans x from 150 to 250 and does not cover that point.
TEST_P(MouseActivate, AnswerDecidesActivationAndWhetherTheClickIsEaten) {
    RegisterLogClass("Act", 0, nullptr, ActivateProc);
    g_mouseActivate = GetParam().answer;
    HWND back = Make("back", "Act", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND front = Make("front", "Log", WS_POPUP | WS_VISIBLE, 150, 0, 100, 100);
    ASSERT_EQ(GetActiveWindow(), front);
    Log().clear();
    Desktop::Click(10, 10);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(GetActiveWindow() == back, GetParam().activates);
    std::vector<std::string> seen = Only({"WM_MOUSEACTIVATE", "WM_LBUTTONDOWN", "WM_LBUTTONUP"});
    std::vector<std::string> expected{"back:WM_MOUSEACTIVATE"};
    if (GetParam().buttonArrives)
        expected.push_back("back:WM_LBUTTONDOWN");
    // The release arrives in all four cases: eating the click holds back the button-down alone.
    expected.push_back("back:WM_LBUTTONUP");
    EXPECT_EQ(seen, expected);
    if (GetParam().activates) {
        // Activation runs between WM_MOUSEACTIVATE and the button-down.
        auto at = [&](const std::string& e) {
            return std::find(Log().begin(), Log().end(), e) - Log().begin();
        };
        // The 2 is WA_CLICKACTIVE, an activation by the mouse; a window activated by being created
        // gets 1, WA_ACTIVE.
        EXPECT_LT(at("back:WM_MOUSEACTIVATE"), at("back:WM_ACTIVATE(2)"));
    }
}

// The last argument turns a case's name into part of the test's name, so the names must be unique
// and hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, MouseActivate,
    ::testing::Values(MouseActivateCase{"Activate", MA_ACTIVATE, true, true},
                      MouseActivateCase{"ActivateAndEat", MA_ACTIVATEANDEAT, true, false},
                      MouseActivateCase{"NoActivate", MA_NOACTIVATE, false, true},
                      MouseActivateCase{"NoActivateAndEat", MA_NOACTIVATEANDEAT, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The wheel goes to the window under the pointer, not to the focus, and
// turns into a vertical bar's line steps, three a notch and an end: for a
// window with a bar of its own, for one whose scroll bar control is a child
// (the wheel over any of its other children climbs to it), and for nothing
// else; a window under a modal dialog takes none.
TEST_F(WindowInput, TheWheelScrollsWhatLiesUnderThePointer) {
    // The bar needs a class of this name. A logging window is enough, since the test looks at the
    // messages its parent receives and not at a moving thumb.
    RegisterLogClass("ScrollBar");
    HWND top = Make("top", "Log", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
    Make("list", "Log", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 100, 100, top, 1);
    HWND grid = Make("grid", "Log", WS_CHILD | WS_VISIBLE, 150, 0, 130, 100, top, 2);
    // Grid starts at x 150, so this child covers 150 to 250 on the screen and is what the wheel at
    // (200, 50) hits. It has no bar, and neither does grid's own style; grid is scrolled because
    // of the bar beside this child.
    Make("area", "Log", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, grid, 3);
    Make("bar", "ScrollBar", WS_CHILD | WS_VISIBLE | SBS_VERT, 100, 0, 16, 100, grid, 4);
    HWND plain = Make("plain", "Log", WS_CHILD | WS_VISIBLE, 0, 120, 100, 50, top, 5);
    // Gives the focus to a window that is not under the pointer in the first two cases, so a wheel
    // sent to the focus would show up as a wrong result.
    SetFocus(plain);
    // The numbers in the log are scroll codes: 0 is SB_LINEUP, 1 is SB_LINEDOWN and 8 is
    // SB_ENDSCROLL. A notch of -1 thus gives three steps down and an end, a notch of 1 three steps
    // up and an end.
    const struct {
        POINT at;
        int notches;
        std::vector<std::string> scrolls;
    } cases[] = {
        {{50, 50},
         -1,
         {"list:WM_VSCROLL(1)", "list:WM_VSCROLL(1)", "list:WM_VSCROLL(1)", "list:WM_VSCROLL(8)"}},
        {{200, 50},
         1,
         {"grid:WM_VSCROLL(0)", "grid:WM_VSCROLL(0)", "grid:WM_VSCROLL(0)", "grid:WM_VSCROLL(8)"}},
        {{50, 140}, -1, {}}, // the focus, with nothing to scroll
    };
    for (const auto& c : cases) {
        Log().clear();
        Desktop::Wheel(c.at.x, c.at.y, c.notches);
        Desktop::PumpUntilIdle();
        EXPECT_EQ(Only({"WM_VSCROLL"}), c.scrolls)
            << c.at.x << "," << c.at.y << ": " << ::testing::PrintToString(Log());
    }
    // The list under the pointer is not disabled itself; disabling the top-level that holds it is
    // enough to stop the wheel.
    EnableWindow(top, FALSE);
    Log().clear();
    Desktop::Wheel(50, 50, -1);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(Only({"WM_VSCROLL"}).empty());
}

TEST_F(WindowInput, CaptureRoutesTheMouseAndReportsItsLoss) {
    HWND a = Make("a", "Log", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND b = Make("b", "Log", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100);
    EXPECT_EQ(SetCapture(a), nullptr);
    Log().clear();
    Desktop::MoveMouse(250, 50); // over b, but a holds the capture
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Only({"WM_MOUSEMOVE"}), (std::vector<std::string>{"a:WM_MOUSEMOVE"}));
    MSG m;
    Desktop::MoveMouse(260, 70);
    // Taken from the queue by hand, because the log does not show the coordinates.
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    EXPECT_EQ(m.hwnd, a);
    // The client area of a starts at screen (0, 0), so the numbers equal the screen position. They
    // are not clipped to a, which ends at 100.
    EXPECT_EQ(GET_X_LPARAM(m.lParam), 260); // client coordinates of a, outside it
    EXPECT_EQ(GET_Y_LPARAM(m.lParam), 70);
    Log().clear();
    // Two losses follow: a hears of its own when b takes over, and b hears of its own from
    // ReleaseCapture.
    EXPECT_EQ(SetCapture(b), a);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Only({"WM_CAPTURECHANGED"}),
              (std::vector<std::string>{"a:WM_CAPTURECHANGED", "b:WM_CAPTURECHANGED"}));
    // Disabling a window (as a modal dialog does to its owner) cancels the
    // capture held inside it before it is disabled.
    HWND child = Make("child", "Log", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, a, 1);
    // The capture is held by the child while its parent is disabled. WM_CANCELMODE therefore goes
    // to the window being disabled, and WM_CAPTURECHANGED to the one that loses the capture.
    SetCapture(child);
    Log().clear();
    EnableWindow(a, FALSE);
    EXPECT_EQ(
        Only({"WM_CANCELMODE", "WM_CAPTURECHANGED", "WM_ENABLE"}),
        (std::vector<std::string>{"a:WM_CANCELMODE", "child:WM_CAPTURECHANGED", "a:WM_ENABLE"}));
    EXPECT_EQ(GetCapture(), nullptr);
    EnableWindow(a, TRUE);
    // Destroying the capture window gives it up too.
    SetCapture(a);
    DestroyWindow(a);
    EXPECT_EQ(GetCapture(), nullptr);
}

// Two clicks in one place or nearly so: gapMs is the time put between them, dx how far the second
// is moved to the right, and second the log entry its press must leave.
struct ClickCase {
    const char* name;
    const char* cls;
    uint64_t gapMs;
    int dx;
    const char* second;
};

// Failure messages and test listings name the case, not its bytes.
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class DoubleClicks : public WindowTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(DoubleClicks, SecondClickIsADoubleClickOnlyWhenClassTimeAndPlaceAgree) {
    const ClickCase& c = GetParam();
    Make("w", c.cls, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    Desktop::Click(10, 10);
    Desktop::PumpUntilIdle();
    // Moves the platform's clock instead of waiting, so a case can sit exactly on the time limit.
    platform::Clock::Advance(c.gapMs);
    Log().clear();
    Desktop::Click(10 + c.dx, 10);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Only({"WM_LBUTTONDOWN", "WM_LBUTTONDBLCLK"}), (std::vector<std::string>{c.second}));
}

// Both limits still count as a double click: 500 ms and 4 pixels pass, 501 ms or 5 pixels make a
// plain press. Each failing case breaks one condition and keeps the others, so a failure points at
// its cause.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleClicks,
    ::testing::Values(ClickCase{"QuickInPlace", "Log", 100, 0, "w:WM_LBUTTONDBLCLK"},
                      ClickCase{"AtTheTimeAndPlaceLimits", "Log", 500, 4, "w:WM_LBUTTONDBLCLK"},
                      ClickCase{"TooLate", "Log", 501, 0, "w:WM_LBUTTONDOWN"},
                      ClickCase{"TooFarAway", "Log", 100, 5, "w:WM_LBUTTONDOWN"},
                      ClickCase{"ClassWithoutDoubleClicks", "LogNoDbl", 100, 0,
                                "w:WM_LBUTTONDOWN"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowInput, ThirdClickStartsOverAndDisabledWindowsTakeNoClicks) {
    HWND owner = Make("owner", "Log", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    // Three clicks with no time put between them. The second completes a pair, and the third must
    // not pair with the second, or a triple click would count as two double clicks.
    Desktop::Click(10, 10);
    Desktop::Click(10, 10);
    Desktop::Click(10, 10);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Only({"WM_LBUTTONDOWN", "WM_LBUTTONDBLCLK"}),
              (std::vector<std::string>{"owner:WM_LBUTTONDOWN", "owner:WM_LBUTTONDBLCLK",
                                        "owner:WM_LBUTTONDOWN"}));
    // A modal dialog disables its owner: clicks on the owner go nowhere, but
    // bring the dialog back to the front.
    HWND dialog = Make("dialog", "Log", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100, owner);
    EnableWindow(owner, FALSE);
    // Made last to take the activation away from the dialog; otherwise the click on the owner
    // would have nothing to change.
    HWND other = Make("other", "Log", WS_POPUP | WS_VISIBLE, 300, 0, 50, 50);
    ASSERT_EQ(GetActiveWindow(), other);
    Log().clear();
    // The point (20, 20) lies in the owner alone. The dialog starts at x 200 and other at 300.
    Desktop::Click(20, 20);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(Only({"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_MOUSEACTIVATE"}).empty());
    EXPECT_EQ(GetActiveWindow(), dialog);
    DestroyWindow(other);
    // A disabled child leaves the click to its parent.
    EnableWindow(owner, TRUE);
    HWND child = Make("child", "Log", WS_CHILD | WS_VISIBLE | WS_DISABLED, 0, 0, 50, 50, owner, 1);
    ASSERT_TRUE(child);
    // Past the 500 ms limit, so the next click is a plain press whatever came before it.
    platform::Clock::Advance(1000);
    Log().clear();
    // Inside the disabled child, which covers the owner's first 50 by 50 pixels.
    Desktop::Click(5, 5);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Only({"WM_LBUTTONDOWN"}), (std::vector<std::string>{"owner:WM_LBUTTONDOWN"}));
}

TEST_F(WindowInput, TheCursorAndButtonsFollowPressesThatNoWindowTakes) {
    HWND owner = Make("owner", "Log", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND dialog = Make("dialog", "Log", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100, owner);
    EnableWindow(owner, FALSE);
    ASSERT_TRUE(dialog);
    // One press has a window under it that refuses input, the other has none: (150, 300) is below
    // both pop-ups and between them.
    const struct {
        const char* where;
        POINT at;
    } cases[] = {{"on the disabled owner", {30, 40}}, {"on no window", {150, 300}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Log().clear();
        Desktop::MoveMouse(c.at.x, c.at.y);
        Desktop::ButtonDown(c.at.x, c.at.y);
        // Held: the state is down at once, and a look at the queue that
        // removes nothing already moves the cursor there.
        EXPECT_LT(GetAsyncKeyState(VK_LBUTTON), 0);
        MSG msg;
        // No message is found, yet the call matters: looking at the queue works off the move and
        // the press that no window takes. The checks of the cursor and of GetKeyState below depend
        // on it.
        EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE));
        POINT p{};
        ASSERT_TRUE(GetCursorPos(&p));
        EXPECT_EQ(p.x, c.at.x);
        EXPECT_EQ(p.y, c.at.y);
        // A key that is down sets the top bit of the returned SHORT, which makes it negative; once
        // released, it compares as zero or more.
        EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
        Desktop::ButtonUp(c.at.x, c.at.y);
        Desktop::PumpUntilIdle();
        EXPECT_GE(GetAsyncKeyState(VK_LBUTTON), 0);
        EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
        EXPECT_TRUE(Only({"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_MOUSEMOVE"}).empty());
    }
    // Input for a window that takes it still waits for its message.
    EnableWindow(owner, TRUE);
    Desktop::MoveMouse(60, 70);
    MSG msg;
    // PM_NOREMOVE leaves the move in the queue, so it has been seen but not yet taken.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_MOUSEMOVE));
    POINT p{};
    GetCursorPos(&p);
    // The cursor still stands where the last case left it, at x 150. It gets to 60 when the pump
    // below removes the message.
    EXPECT_NE(p.x, 60);
    Desktop::PumpUntilIdle();
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 60);
}

TEST_F(WindowInput, KeysBecomeWindows1252CharactersWithTheirModifiers) {
    HWND w = Make("w", "Log", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    SetFocus(w);
    Log().clear();
    // Gives 97, 66, 49 and 33. The capital and the exclamation mark arrive as shifted characters,
    // not as the keys B and 1.
    Desktop::Type("aB1!");
    // Ctrl with a letter gives the letter's place in the alphabet: C is 67, less 64 makes 3.
    Desktop::Key('C', Desktop::Ctrl);
    Desktop::Type("\xE9"); // e acute has no key: typed as the character alone
    Desktop::Key(VK_RETURN);
    // With Ctrl, Return gives a line feed, 10, instead of 13, and Backspace gives 127.
    Desktop::Key(VK_RETURN, Desktop::Ctrl);
    Desktop::Key(VK_BACK, Desktop::Ctrl);
    // Leaves no entry: ten characters and keys go in, and nine WM_CHAR come out, the last being
    // the 127 of Ctrl and Backspace.
    Desktop::Key('1', Desktop::Ctrl);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Only({"WM_CHAR"}),
              (std::vector<std::string>{"w:WM_CHAR(97)", "w:WM_CHAR(66)", "w:WM_CHAR(49)",
                                        "w:WM_CHAR(33)", "w:WM_CHAR(3)", "w:WM_CHAR(233)",
                                        "w:WM_CHAR(13)", "w:WM_CHAR(10)", "w:WM_CHAR(127)"}));
    Log().clear();
    // Two WM_SYSKEYDOWN follow, one for Alt itself and one for F. The character is 102, a small f,
    // as Shift is not held. WM_KEYDOWN is in the filter to show that no plain key message comes
    // while Alt is down.
    Desktop::Key('F', Desktop::Alt);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(
        Only({"WM_SYSKEYDOWN", "WM_SYSCHAR", "WM_KEYDOWN"}),
        (std::vector<std::string>{"w:WM_SYSKEYDOWN", "w:WM_SYSKEYDOWN", "w:WM_SYSCHAR(102)"}));
}

// Logs nothing but the one line about X and hands everything to DefWindowProc, not LogProc, so the
// test can compare the whole log.
LRESULT KeyStateProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_KEYDOWN && wp == 'X') {
        // The state as of this message: Shift is down; the later release is
        // already known to the asynchronous state.
        Log().push_back(std::string("sync ") + (GetKeyState(VK_SHIFT) < 0 ? "down" : "up") +
                        " async " + (GetAsyncKeyState(VK_SHIFT) < 0 ? "down" : "up"));
    }
    return DefWindowProc(h, m, wp, lp);
}

TEST_F(WindowInput, GetKeyStateFollowsTheQueueAndAsyncStateTheKeyboard) {
    RegisterLogClass("Keys", 0, nullptr, KeyStateProc);
    HWND w = Make("w", "Keys", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    SetFocus(w);
    // All four events are put in before any is dispatched. When the window handles X, the release
    // of Shift has already happened on the keyboard but still waits behind X in the queue.
    Desktop::KeyDown(VK_SHIFT);
    Desktop::KeyDown('X');
    Desktop::KeyUp('X');
    Desktop::KeyUp(VK_SHIFT);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Log(), (std::vector<std::string>{"sync down async up"}));
    // The pump has taken the release out of the queue as well, so both states agree again.
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    // Caps Lock toggles.
    Desktop::Key(VK_CAPITAL);
    Desktop::PumpUntilIdle();
    // The low bit is the toggle, which flips with each press and stays after the key is up; the
    // top bit would tell whether it is held.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
}

TEST_F(WindowInput, RightClickAsksForAContextMenuAndAltF4Closes) {
    HWND top = Make("top", "Log", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 150);
    HWND child = Make("child", "Log", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top, 1);
    ASSERT_TRUE(child);
    Log().clear();
    // The top-level has a frame and a caption, so the child's place on the screen is not simply
    // its offset in the parent.
    POINT p = Desktop::ScreenPoint(child, 5, 5);
    Desktop::RightClick(p.x, p.y);
    Desktop::PumpUntilIdle();
    // The child does not answer, so its parent is asked next.
    Log().erase(std::remove_if(Log().begin(), Log().end(),
                               [](const std::string& e) {
                                   // Drops entries that name neither a button nor the context
                                   // menu. What remains shows the order: the menu is asked for
                                   // after the release, not at the press.
                                   return e.find("BUTTON") == std::string::npos &&
                                          e.find("CONTEXT") == std::string::npos;
                               }),
                Log().end());
    EXPECT_EQ(Log(), (std::vector<std::string>{"child:WM_RBUTTONDOWN", "child:WM_RBUTTONUP",
                                               "child:WM_CONTEXTMENU", "top:WM_CONTEXTMENU"}));
    Desktop::Key(VK_F4, Desktop::Alt);
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(IsWindow(top));
}

TEST_F(WindowInput, CursorComesFromTheClassUnlessAParentDecides) {
    WNDCLASS wc{};
    // The class uses DefWindowProc directly and logs nothing. The default handling of WM_SETCURSOR
    // asks the parent first, which is how top gets into the log, and sets the class cursor when
    // the parent does not decide.
    wc.lpfnWndProc = DefWindowProc;
    wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
    wc.lpszClassName = "Beam";
    RegisterClass(&wc);
    HWND top = Make("top", "Log", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100);
    Make("edit", "Beam", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, top, 1);
    // Clears the cursor first, so the I-beam found below must come from this move, which ends
    // inside the edit window at (20, 20).
    SetCursor(nullptr);
    Desktop::MoveMouse(20, 20);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_IBEAM));
    EXPECT_EQ(Only({"WM_SETCURSOR"}),
              (std::vector<std::string>{"top:WM_SETCURSOR"})); // asked first
}

} // namespace window_input_test

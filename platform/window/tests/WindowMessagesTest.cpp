// Message order, nested loops, filters, hooks and procedure chains.
#include "platform/testing/WindowTestUtil.h"
#include "platform/window/MenuTable.h"

using namespace wtest;
using platform::Desktop;

namespace window_messages_test {

using MessageOrder = WindowTest;

// Three generations show the two directions of teardown. WM_DESTROY runs from the parent down,
// while the children still exist, and WM_NCDESTROY runs from the deepest child back up, so top
// gets the first message and also the last.
TEST_F(MessageOrder, CreationAndDestructionFollowTheSystemsOrder) {
    HWND top = Make("top", "Log", WS_OVERLAPPEDWINDOW, 10, 10, 200, 150);
    HWND a = Make("a", "Log", WS_CHILD, 0, 0, 50, 50, top, 1);
    HWND b = Make("b", "Log", WS_CHILD, 0, 0, 50, 50, a, 2);
    ASSERT_TRUE(a && b);
    // Make returns after these four have run, so top's group is complete before a's begins.
    // WM_GETMINMAXINFO precedes WM_NCCREATE, so a procedure must cope with a message before it has
    // set up its per-window state.
    EXPECT_EQ(Only({"WM_GETMINMAXINFO", "WM_NCCREATE", "WM_NCCALCSIZE", "WM_CREATE"}),
              (std::vector<std::string>{
                  "top:WM_GETMINMAXINFO", "top:WM_NCCREATE", "top:WM_NCCALCSIZE", "top:WM_CREATE",
                  "a:WM_GETMINMAXINFO", "a:WM_NCCREATE", "a:WM_NCCALCSIZE", "a:WM_CREATE",
                  "b:WM_GETMINMAXINFO", "b:WM_NCCREATE", "b:WM_NCCALCSIZE", "b:WM_CREATE"}));
    Log().clear();
    EXPECT_TRUE(DestroyWindow(top));
    EXPECT_EQ(Only({"WM_DESTROY", "WM_NCDESTROY"}),
              (std::vector<std::string>{"top:WM_DESTROY", "a:WM_DESTROY", "b:WM_DESTROY",
                                        "b:WM_NCDESTROY", "a:WM_NCDESTROY", "top:WM_NCDESTROY"}));
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(b));
}

// As the system does, a top-level window destroys its menu bar (and the
// bar its pop-ups) when it goes; other menus, and a child's id, are left be.
TEST_F(MessageOrder, ATopLevelWindowTakesItsMenuWithIt) {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    HMENU other = CreatePopupMenu();
    ASSERT_TRUE(AppendMenu(file, MF_STRING, 1, "&Open"));
    // With MF_POPUP the id argument carries the submenu's handle, which makes file part of bar and
    // ties its lifetime to it.
    ASSERT_TRUE(AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File"));
    // Counted with bar, file and other alive. Destroying top must lower it by exactly two, for bar
    // and file.
    const int before = platform::MenuTable::Count();
    HWND top = CreateWindowEx(0, "Log", "Top", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, nullptr, bar,
                              nullptr, nullptr);
    ASSERT_NE(top, nullptr);
    // A child's id travels in the parameter that holds the menu of a top-level window, so 7 must
    // not be taken for a menu handle when the child is destroyed.
    HWND child = Make("child", "Log", WS_CHILD, 0, 0, 10, 10, top, 7);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetMenu(top), bar);
    EXPECT_TRUE(DestroyWindow(top));
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(IsMenu(file));
    EXPECT_TRUE(IsMenu(other));
    EXPECT_EQ(platform::MenuTable::Count(), before - 2);
    // No window or menu owns this one, so the test has to free it.
    DestroyMenu(other);
}

// Refuses creation at WM_CREATE, which therefore never reaches LogProc. Other messages are logged
// as usual, so the teardown can be checked.
LRESULT FailCreate(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_CREATE)
        return -1;
    return LogProc(h, m, wp, lp);
}

// By WM_CREATE the window already exists, so refusing it has to run the ordinary destruction
// messages before CreateWindowEx returns null.
TEST_F(MessageOrder, MinusOneFromCreateFailsCreationAndDestroysTheWindow) {
    RegisterLogClass("Fail", 0, nullptr, FailCreate);
    HWND h = Make("f", "Fail", WS_POPUP, 0, 0, 10, 10);
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(Only({"WM_DESTROY", "WM_NCDESTROY"}),
              (std::vector<std::string>{"f:WM_DESTROY", "f:WM_NCDESTROY"}));
    // An unknown class fails earlier: there is no procedure to call, and the caller just gets
    // null.
    EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                             nullptr),
              nullptr);
}

TEST_F(MessageOrder, OwnedWindowsAreDestroyedWithTheirOwnerAndStaleHandlesStayDead) {
    HWND owner = Make("owner", "Log", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND owned = Make("owned", "Log", WS_POPUP | WS_VISIBLE, 20, 20, 50, 50, owner);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    // For a pop-up without WS_CHILD, GetParent answers with the owner, so both queries name the
    // same window.
    EXPECT_EQ(GetParent(owned), owner);
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(owned));
    // A new window reusing the slot gets a different handle.
    HWND fresh = Make("fresh", "Log", WS_POPUP, 0, 0, 10, 10);
    EXPECT_NE(fresh, owner);
    EXPECT_NE(fresh, owned);
    // Checked after fresh exists: if the old handle were matched by slot alone, it would now pass
    // for the new window.
    EXPECT_FALSE(IsWindow(owner));
}

// The sources are armed in the reverse of the expected delivery: timer, paint, key, post, send.
// The result can then come only from the priorities and not from the order of the calls.
TEST_F(MessageOrder, SentRunsAtOncePostedBeforeInputPaintThenTimersLast) {
    HWND w = Make("w", "Log", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    // Flushes what showing the window queued, such as its first paint, so that the later WM_PAINT
    // comes from InvalidateRect.
    Desktop::PumpUntilIdle();
    SetFocus(w);
    Log().clear();
    SetTimer(w, 7, 10, nullptr);
    // Moves the clock without pumping. The 10 ms timer is overdue from here on, yet its message
    // must still come last.
    platform::Clock::Advance(20);
    InvalidateRect(w, nullptr, TRUE);
    Desktop::KeyDown('A');
    PostMessage(w, WM_USER, 0, 0);
    SendMessage(w, WM_USER + 1, 0, 0);
    // Nothing has been pumped yet, so a sent message has to reach the procedure inside SendMessage
    // itself.
    EXPECT_EQ(Log(), (std::vector<std::string>{"w:WM_USER+1"}));
    Desktop::PumpUntilIdle();
    // Names match by their beginning: "WM_USER" also keeps "w:WM_USER+1", still in the log from
    // the send. KeyDown takes the virtual key 65, and without Shift the character is 97, a small
    // a. WM_CHAR overtakes the waiting paint and timer.
    EXPECT_EQ(Only({"WM_USER", "WM_KEYDOWN", "WM_CHAR", "WM_PAINT", "WM_TIMER"}),
              (std::vector<std::string>{"w:WM_USER+1", "w:WM_USER", "w:WM_KEYDOWN(65)",
                                        "w:WM_CHAR(97)", "w:WM_PAINT", "w:WM_TIMER(7)"}));
}

TEST_F(MessageOrder, PeekHonoursWindowAndRangeFiltersAndNoRemove) {
    HWND a = Make("a", "Log", WS_POPUP, 0, 0, 10, 10);
    HWND b = Make("b", "Log", WS_POPUP, 0, 0, 10, 10);
    PostMessage(a, WM_USER, 1, 0);
    PostMessage(b, WM_USER + 1, 2, 0);
    PostMessage(a, WM_USER + 2, 3, 0);
    MSG m;
    // The window filter skips a's older message. PM_NOREMOVE leaves b's in place, which is why
    // wParam 2 turns up again at the end.
    ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 1));
    // Equal bounds pick out a single message, here the last one posted, past two older ones.
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
    EXPECT_EQ(m.wParam, 3u);
    // All that is left for a is WM_USER, just below the range, so the peek fails although the
    // queue is not empty.
    EXPECT_FALSE(PeekMessage(&m, a, WM_USER + 2, WM_USER + 5, PM_REMOVE));
    // Taking one from the middle must not disturb the rest: 1 and then 2 come out in posting
    // order.
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 1u);
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, 2u);
    EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageOrder, QuitComesAfterPostedMessagesAndNestedLoopPassesItOn) {
    HWND w = Make("w", "Log", WS_POPUP, 0, 0, 10, 10);
    // Quit is asked for before the post, yet WM_USER comes out first: WM_QUIT waits until the
    // posted messages are gone.
    PostQuitMessage(3);
    PostMessage(w, WM_USER, 0, 0);
    MSG m;
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER));
    // A nested loop meets WM_QUIT, leaves and posts it again for the outer loop.
    int nestedSeen = 0;
    // GetMessage returns 0 for WM_QUIT, so the body never runs. Taking the message also uses it
    // up, leaving its exit code in m.wParam, and without the repost below an outer loop would not
    // learn of it.
    while (GetMessage(&m, nullptr, 0, 0))
        ++nestedSeen;
    EXPECT_EQ(nestedSeen, 0);
    EXPECT_EQ(m.wParam, 3u);
    PostQuitMessage(static_cast<int>(m.wParam));
    int code = 0;
    // Asking does not consume the quit: the GetMessage that follows still returns 0, and only
    // after it is nothing pending.
    EXPECT_TRUE(Desktop::QuitPending(&code));
    EXPECT_EQ(code, 3);
    EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_FALSE(Desktop::QuitPending());
}

// A window whose WM_USER handler runs a nested loop until WM_USER+1 arrives,
// as modal dialogs and pop-up menus do.
LRESULT NestingProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    // Logging comes first, so the log shows "w:WM_USER" ahead of "enter".
    LRESULT r = LogProc(h, m, wp, lp);
    if (m == WM_USER) {
        Log().push_back("enter");
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0)) {
            // Dispatch comes before the test, so the end message is itself handled inside the
            // nested loop. For this window the call re-enters NestingProc, and another WM_USER
            // would nest one level deeper.
            DispatchMessage(&msg);
            if (msg.message == WM_USER + 1)
                break;
        }
        Log().push_back("leave");
    }
    return r;
}

// The pump takes WM_USER and does not get control back until the handler returns. Meanwhile the
// nested loop takes the first WM_USER+2 and then WM_USER+1, which ends it. The last WM_USER+2 is
// left for the outer pump, after "leave".
TEST_F(MessageOrder, NestedLoopsServeTheQueueUntilTheirEndMessage) {
    RegisterLogClass("Nest", 0, nullptr, NestingProc);
    HWND w = Make("w", "Nest", WS_POPUP, 0, 0, 10, 10);
    Log().clear();
    PostMessage(w, WM_USER, 0, 0);
    PostMessage(w, WM_USER + 2, 0, 0);
    PostMessage(w, WM_USER + 1, 0, 0);
    PostMessage(w, WM_USER + 2, 0, 0);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Log(), (std::vector<std::string>{"w:WM_USER", "enter", "w:WM_USER+2", "w:WM_USER+1",
                                               "leave", "w:WM_USER+2"}));
}

TEST_F(MessageOrder, HeadlessWaitMovesTheClockToTheNextTimerAndFailsWhenNothingCanCome) {
    HWND w = Make("w", "Log", WS_POPUP, 0, 0, 10, 10);
    SetTimer(w, 1, 250, nullptr);
    DWORD before = GetTickCount();
    MSG m;
    // Nothing is queued and no display is installed, so GetMessage itself has to carry the clock
    // forward to the timer, 250 ms on.
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_TIMER));
    EXPECT_GE(GetTickCount() - before, 250u);
    KillTimer(w, 1);
    // With the timer gone no message can ever arrive. A real wait would hang the test run, so it
    // throws instead.
    EXPECT_THROW(GetMessage(&m, nullptr, 0, 0), std::runtime_error);
    // An idle handler may supply what the loop waits for.
    Desktop::SetIdleHandler([w] {
        PostMessage(w, WM_USER + 2, 0, 0);
        return true;
    });
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 2));
}

TEST_F(MessageOrder, PollingAnEmptyQueueForEverFailsInsteadOfHanging) {
    MSG m;
    // The loop has no exit but a mouse move, so ending it otherwise depends on PeekMessage
    // throwing after enough fruitless calls. It captures m by reference, which lets the test read
    // the message afterwards.
    auto pollUntilMouseMove = [&] {
        for (;;)
            if (PeekMessage(&m, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE))
                return;
    };
    EXPECT_THROW(pollUntilMouseMove(), std::runtime_error);
    // With the move queued the same loop ends at once.
    Make("w", "Log", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    // The point lies inside the window at 0,0 to 10,10, so the move has a target. The earlier
    // failure must not linger, or this second run would throw too.
    Desktop::MoveMouse(5, 5);
    pollUntilMouseMove();
    EXPECT_EQ(m.message, static_cast<UINT>(WM_MOUSEMOVE));
}

TEST_F(MessageOrder, BusyWaitOnTheTickCountEnds) {
    DWORD start = GetTickCount();
    int reads = 0;
    // Nothing in the loop advances the clock, so reading it has to do so in the end. The unsigned
    // difference stays right even if the tick count wraps.
    while (GetTickCount() - start < 500)
        ++reads;
    EXPECT_GE(GetTickCount() - start, 500u);
    // More than 500 reads for 500 ms means that a read costs less than a millisecond on average,
    // so code that looks at the time now and then is hardly disturbed.
    EXPECT_GT(reads, 500);
}

// --- hooks ---

HHOOK g_keyHook = nullptr;
// Handle of Inner, while g_keyHook is that of SwallowF1. Each procedure hands its own to
// CallNextHookEx, so both must be set before a key is pumped.
HHOOK g_keyHook2 = nullptr;
// Shared by both hooks, so it shows their order relative to each other, as "outer 112" for F1.
std::vector<std::string> g_hookLog;

// Peeking without removing shows the hooks the key too (HC_NOREMOVE); only
// the key's removal counts here.
LRESULT SwallowF1(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION)
        g_hookLog.push_back("outer " + std::to_string(wp));
    // Returning non-zero without calling on does two things: the hooks further down do not see F1,
    // and the window does not get it.
    if (code == HC_ACTION && wp == VK_F1)
        return 1;
    return CallNextHookEx(g_keyHook, code, wp, lp);
}

// Installed first and so called second, through the CallNextHookEx in SwallowF1. It swallows
// nothing itself and returns whatever the rest of the chain answers.
LRESULT Inner(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION)
        g_hookLog.push_back("inner " + std::to_string(wp));
    return CallNextHookEx(g_keyHook2, code, wp, lp);
}

TEST_F(MessageOrder, KeyboardHooksRunNewestFirstAndCanSwallowKeys) {
    HWND w = Make("w", "Log", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    SetFocus(w);
    g_hookLog.clear();
    // Inner goes in before SwallowF1 because the newest hook runs first. The other way round Inner
    // would see F1 as well.
    g_keyHook2 = SetWindowsHookEx(WH_KEYBOARD, Inner, nullptr, GetCurrentThreadId());
    g_keyHook = SetWindowsHookEx(WH_KEYBOARD, SwallowF1, nullptr, GetCurrentThreadId());
    Log().clear();
    Desktop::KeyDown(VK_F1);
    Desktop::KeyDown(VK_F2);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Only({"WM_KEYDOWN"}), (std::vector<std::string>{"w:WM_KEYDOWN(113)"}));
    // F1 (112) stops at the outer hook, and F2 (113) passes through both and on to the window.
    EXPECT_EQ(g_hookLog, (std::vector<std::string>{"outer 112", "outer 113", "inner 113"}));
    EXPECT_TRUE(UnhookWindowsHookEx(g_keyHook));
    // The handle is dead after the first removal, so a second one reports failure.
    EXPECT_FALSE(UnhookWindowsHookEx(g_keyHook));
    Desktop::KeyDown(VK_F1);
    Desktop::PumpUntilIdle();
    // The log still holds the earlier F2, hence back(): the newest entry is F1, which now gets
    // through.
    EXPECT_EQ(Only({"WM_KEYDOWN"}).back(), "w:WM_KEYDOWN(112)");
    UnhookWindowsHookEx(g_keyHook2);
}

HHOOK g_filter = nullptr;
std::vector<int> g_filterCodes;

// For WH_MSGFILTER lp points to the loop's MSG, and code is the value the loop gave to
// CallMsgFilter.
LRESULT Filter(int code, WPARAM wp, LPARAM lp) {
    g_filterCodes.push_back(code);
    MSG* m = reinterpret_cast<MSG*>(lp);
    // A non-zero result tells the loop that the message is dealt with and must not be dispatched.
    if (m->message == WM_USER + 2)
        return 1; // taken by the application
    return CallNextHookEx(g_filter, code, wp, lp);
}

TEST_F(MessageOrder, MessageFilterSeesModalLoopMessagesWithTheLoopsCode) {
    HWND w = Make("w", "Log", WS_POPUP, 0, 0, 10, 10);
    g_filterCodes.clear();
    g_filter = SetWindowsHookEx(WH_MSGFILTER, Filter, nullptr, GetCurrentThreadId());
    Log().clear();
    PostMessage(w, WM_USER + 2, 0, 0);
    PostMessage(w, WM_USER, 0, 0);
    MSG m;
    // Stands in for a modal loop: each message is offered to the hook first and dispatched only if
    // the hook declines it.
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
        if (!CallMsgFilter(&m, MSGF_DIALOGBOX))
            DispatchMessage(&m);
    EXPECT_EQ(Log(), (std::vector<std::string>{"w:WM_USER"}));
    // Two codes but one logged message: the hook saw both, and the one it took never reached the
    // window.
    EXPECT_EQ(g_filterCodes, (std::vector<int>{MSGF_DIALOGBOX, MSGF_DIALOGBOX}));
    UnhookWindowsHookEx(g_filter);
}

// --- procedure chains ---

WNDPROC g_prevA = nullptr;
WNDPROC g_prevB = nullptr;

// Notes its turn for WM_USER and forwards every message, so the rest of the chain still works.
LRESULT ProcA(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_USER)
        Log().push_back("A");
    return CallWindowProc(g_prevA, h, m, wp, lp);
}

LRESULT ProcB(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_USER)
        Log().push_back("B");
    return CallWindowProc(g_prevB, h, m, wp, lp);
}

struct ChainCase {
    const char* name;
    // True takes ProcA out while ProcB still sits above it; false unwinds from the top.
    bool undoAFirst;
};

// Failure messages and test listings name the case, not its bytes.
void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.name;
}

class ProcedureChain : public WindowTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ProcedureChain, ReplacementsChainAndUndoInAnyOrder) {
    HWND w = Make("w", "Log", WS_POPUP, 0, 0, 10, 10);
    Log().clear();
    g_prevA = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ProcA)));
    g_prevB = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ProcB)));
    // SetWindowLongPtr returns the procedure it replaces, so the saved values link ProcB to ProcA
    // and ProcA to LogProc.
    EXPECT_EQ(g_prevA, &LogProc);
    EXPECT_EQ(g_prevB, &ProcA);
    SendMessage(w, WM_USER, 0, 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"B", "A", "w:WM_USER"}));

    Log().clear();
    if (GetParam().undoAFirst) {
        // A plain store of LogProc would drop ProcB as well. The expected log shows that only
        // ProcA leaves: ProcB still runs, and its call to the saved ProcA comes out at LogProc.
        SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_prevA));
        SendMessage(w, WM_USER, 0, 0);
        EXPECT_EQ(Log(), (std::vector<std::string>{"B", "w:WM_USER"}));
        // The value written is ProcA, which was already undone. It must not come back: the checks
        // after the branches want LogProc alone.
        SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_prevB));
    } else {
        // The plain case: restoring ProcA removes ProcB from the top, and restoring LogProc later
        // removes ProcA.
        SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_prevB));
        SendMessage(w, WM_USER, 0, 0);
        EXPECT_EQ(Log(), (std::vector<std::string>{"A", "w:WM_USER"}));
        SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_prevA));
    }
    Log().clear();
    SendMessage(w, WM_USER, 0, 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"w:WM_USER"}));
    EXPECT_EQ(GetWindowLongPtr(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&LogProc));
}

// googletest accepts only letters, digits and underscores in these names, so a new case needs a
// name without spaces, and one not used already.
INSTANTIATE_TEST_SUITE_P(UndoOrder, ProcedureChain,
                         ::testing::Values(ChainCase{"FirstInstalledUndoneFirst", true},
                                           ChainCase{"LastInstalledUndoneFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageOrder, WindowLongsTextAndFamilyQueries) {
    HWND top = Make("Main", "Log", WS_OVERLAPPEDWINDOW, 10, 20, 200, 150);
    HWND c1 = Make("one", "Log", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, top, 11);
    HWND c2 = Make("two", "Log", WS_CHILD | WS_VISIBLE, 30, 5, 20, 20, top, 12);
    EXPECT_EQ(GetWindowLongPtr(c1, GWLP_ID), 11);
    SetWindowLongPtr(c1, GWLP_USERDATA, 1234);
    EXPECT_EQ(GetWindowLongPtr(c1, GWLP_USERDATA), 1234);
    EXPECT_TRUE(GetWindowLong(top, GWL_STYLE) & WS_CAPTION);
    // Creation order is the order of the child list.
    EXPECT_EQ(GetWindow(top, GW_CHILD), c1);
    EXPECT_EQ(GetWindow(c1, GW_HWNDNEXT), c2);
    EXPECT_EQ(GetDlgItem(top, 12), c2);
    EXPECT_EQ(GetDlgCtrlID(c2), 12);
    EXPECT_TRUE(IsChild(top, c2));
    // Siblings are not each other's children, though they share a parent.
    EXPECT_FALSE(IsChild(c1, c2));
    SetWindowText(top, "Renamed");
    char buf[8];
    // "Renamed" has seven characters, and with the terminator it just fills the eight bytes.
    EXPECT_EQ(GetWindowText(top, buf, sizeof buf), 7);
    EXPECT_STREQ(buf, "Renamed");
    // The size counts the terminator, so four leaves room for three characters, and the result is
    // the number copied.
    EXPECT_EQ(GetWindowText(top, buf, 4), 3); // cut to the buffer
    EXPECT_STREQ(buf, "Ren");
    EXPECT_EQ(GetWindowTextLength(top), 7);
    // Client area of a captioned, sizeable window sits inside its frame.
    RECT wr, cr;
    GetWindowRect(top, &wr);
    GetClientRect(top, &cr);
    EXPECT_EQ(wr.left, 10);
    // Client coordinates start at 0, so right is the width: 200 less a frame on both sides. The
    // height loses the caption too.
    EXPECT_EQ(cr.right, 200 - 2 * GetSystemMetrics(SM_CXFRAME));
    EXPECT_EQ(cr.bottom, 150 - 2 * GetSystemMetrics(SM_CYFRAME) - GetSystemMetrics(SM_CYCAPTION));
    POINT p{0, 0};
    ClientToScreen(c2, &p);
    // The child's client origin on the screen: window left 10, the frame, then the child's own 30.
    EXPECT_EQ(p.x, 10 + GetSystemMetrics(SM_CXFRAME) + 30);
    // A null source window means screen coordinates, so this undoes ClientToScreen and must land
    // on 0,0 again.
    MapWindowPoints(nullptr, c2, &p, 1);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
}

// Walks from the front window to the rearmost, until GetWindow returns null. The tests compare
// whole lists, so a stray top-level window would make them fail.
std::vector<HWND> TopLevelOrder() {
    std::vector<HWND> out;
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
        out.push_back(h);
    return out;
}

TEST_F(MessageOrder, ZOrderKeepsTopmostWindowsAndOwnedWindowsAbove) {
    HWND tip = Make("tip", "Log", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, 0, WS_EX_TOPMOST);
    HWND main = Make("main", "Log", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND dialog = Make("dialog", "Log", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, main);
    HWND other = Make("other", "Log", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    // A new window goes to the front of its group. tip was made first but is topmost, so the later
    // three stay below it, and dialog lies directly above its owner main.
    EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{tip, other, dialog, main}));
    // Bringing the owner up brings what it owns along, above it.
    SetActiveWindow(main);
    EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{tip, dialog, main, other}));
    // A topmost window goes in front of the other topmost ones, so it passes tip. The zero
    // position and size are ignored because of SWP_NOMOVE and SWP_NOSIZE.
    SetWindowPos(other, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{other, tip, dialog, main}));
    // Leaving the topmost group puts it at the front of the ordinary windows, not back where it
    // was before.
    SetWindowPos(other, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{tip, other, dialog, main}));
    SetWindowPos(other, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(TopLevelOrder().back(), other);
    // Children move in their own list only.
    HWND c1 = Make("c1", "Log", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, main, 1);
    HWND c2 = Make("c2", "Log", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, main, 2);
    SetWindowPos(c2, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetTopWindow(main), c2);
    EXPECT_EQ(GetWindow(c2, GW_HWNDNEXT), c1);
    // The point is 55,5. tip ends at x 10, dialog starts at y 10, and other covers the point but
    // lies at the bottom, so main is hit.
    EXPECT_EQ(WindowFromPoint(POINT{5 + 10 + 40, 5}), main); // no child there
}

TEST_F(MessageOrder, MovingAndSizingReportPositionAndClientSize) {
    HWND top = Make("top", "Log", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 100, 100);
    Log().clear();
    MoveWindow(top, 20, 30, 120, 90, TRUE);
    // Only keeps the order of the log, not that of its argument: WM_NCCALCSIZE is named last here
    // but comes second, since the new client area must be known before WM_WINDOWPOSCHANGED.
    EXPECT_EQ(Only({"WM_WINDOWPOSCHANGING", "WM_WINDOWPOSCHANGED", "WM_MOVE", "WM_SIZE",
                    "WM_NCCALCSIZE"}),
              (std::vector<std::string>{"top:WM_WINDOWPOSCHANGING", "top:WM_NCCALCSIZE",
                                        "top:WM_WINDOWPOSCHANGED", "top:WM_MOVE", "top:WM_SIZE"}));
    RECT cr;
    GetClientRect(top, &cr);
    EXPECT_EQ(cr.right, 118); // one-pixel border each side
    EXPECT_EQ(cr.bottom, 88);
    // Scrolling a window's whole client area takes its children along.
    HWND child = Make("child", "Log", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, top, 1);
    // Moves the child from 10,10 to 15,5 in client coordinates. On the screen that adds the
    // window's 20,30 and the border of one pixel, giving 36,36.
    ScrollWindow(top, 5, -5, nullptr, nullptr);
    RECT wr;
    GetWindowRect(child, &wr);
    EXPECT_EQ(wr.left, 20 + 1 + 15);
    EXPECT_EQ(wr.top, 30 + 1 + 5);
}

} // namespace window_messages_test

// Timers on the test clock, and the pump with a display backend.
#include "platform/testing/WindowTestUtil.h"

#include <deque>

#include "platform/window/DisplayBackend.h"
#include "platform/window/Screen.h"

using namespace wtest;
using platform::Desktop;

namespace window_timer_test {

using Timers = WindowTest;

// One line for each call of TickProc, as "w 4 1 10050": window, timer id, whether the message was
// WM_TIMER, and the time passed in.
std::vector<std::string> g_procTicks;

// A timer without a window calls with a null handle, which is logged as "thread" because there is
// no name to look up.
void TickProc(HWND h, UINT m, UINT_PTR id, DWORD time) {
    g_procTicks.push_back((h ? NameOf(h) : std::string("thread")) + " " + std::to_string(id) + " " +
                          std::to_string(m == WM_TIMER) + " " + std::to_string(time));
}

TEST_F(Timers, FireAtTheirIntervalsOnTheTestClockUntilKilled) {
    HWND w = Make("w", "Log", WS_POPUP, 0, 0, 10, 10);
    EXPECT_EQ(SetTimer(w, 1, 100, nullptr), 1u);
    SetTimer(w, 2, 250, nullptr);
    Log().clear();
    // One millisecond short of the first interval, to show that nothing fires early.
    Desktop::Advance(99);
    EXPECT_TRUE(Only({"WM_TIMER"}).empty());
    Desktop::Advance(401); // now 500 ms on
    // Timer 1 is due at 100, 200, 300, 400 and 500, timer 2 at 250 and 500. That gives 1, 1, 2, 1,
    // 1, 1, 2, with timer 1 first when both are due at 500.
    EXPECT_EQ(Only({"WM_TIMER"}),
              (std::vector<std::string>{"w:WM_TIMER(1)", "w:WM_TIMER(1)", "w:WM_TIMER(2)",
                                        "w:WM_TIMER(1)", "w:WM_TIMER(1)", "w:WM_TIMER(1)",
                                        "w:WM_TIMER(2)"}));
    EXPECT_TRUE(KillTimer(w, 1));
    EXPECT_FALSE(KillTimer(w, 1));
    Log().clear();
    Desktop::Advance(250);
    // Timer 1 is dead, and timer 2 keeps its rhythm: from 500 to 750 it fires once.
    EXPECT_EQ(Only({"WM_TIMER"}), (std::vector<std::string>{"w:WM_TIMER(2)"}));
    // Setting a timer again with the same id restarts it.
    SetTimer(w, 2, 1000, nullptr);
    Log().clear();
    // Under the old interval of 250 it would fire several times in this span. The silence shows
    // that the new call replaced the timer and did not add a second one.
    Desktop::Advance(999);
    EXPECT_TRUE(Only({"WM_TIMER"}).empty());
    // Destroying the window ends its timers.
    DestroyWindow(w);
    // The restarted timer was due one millisecond later, so this silence is owed to DestroyWindow.
    Desktop::Advance(5000);
    EXPECT_TRUE(Only({"WM_TIMER"}).empty());
}

TEST_F(Timers, MissedExpirationsFoldIntoOneMessage) {
    HWND w = Make("w", "Log", WS_POPUP, 0, 0, 10, 10);
    SetTimer(w, 9, 100, nullptr);
    Log().clear();
    // Ten intervals go by, but unlike Desktop::Advance this does not deliver timers on the way, so
    // the one pump afterwards finds a single message.
    platform::Clock::Advance(1000); // nobody pumps meanwhile
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Only({"WM_TIMER"}), (std::vector<std::string>{"w:WM_TIMER(9)"}));
}

TEST_F(Timers, TimerProceduresRunForWindowAndThreadTimers) {
    HWND w = Make("w", "Log", WS_POPUP, 0, 0, 10, 10);
    g_procTicks.clear();
    SetTimer(w, 4, 50, TickProc);
    // Without a window the id passed in is not used. The system picks one, and the return value is
    // the only way to kill the timer later.
    UINT_PTR threadTimer = SetTimer(nullptr, 0, 80, TickProc);
    EXPECT_NE(threadTimer, 0u);
    Log().clear();
    Desktop::Advance(80);
    // The test clock stands at 10000 when the timers are set, hence 10050 and 10080. The window's
    // timer is next due at 100, past the 80 advanced, so it shows up once.
    EXPECT_EQ(g_procTicks,
              (std::vector<std::string>{"w 4 1 10050",
                                        "thread " + std::to_string(threadTimer) + " 1 10080"}));
    EXPECT_TRUE(Only({"WM_TIMER"}).empty()); // the procedure, not the window, gets it
    EXPECT_TRUE(KillTimer(nullptr, threadTimer));
}

// A backend that plays scripted events and records what it was shown.
class FakeBackend : public platform::DisplayBackend {
public:
    // Played from the front. Tests fill it before they pump.
    std::deque<platform::InputEvent> events;
    std::vector<RECT> presented;
    // Timeouts in milliseconds that the pump asked for, in order.
    std::vector<int> waits;
    // Stays -1 until a shape is set, which no real cursor id would match.
    int cursor = -1;
    int raised = 0;
    // Keeps the changed rectangle and ignores the pixels, so tests can check what was redrawn but
    // not how it looks.
    void Present(const uint8_t*, int, int, int, const RECT& dirty) override {
        presented.push_back(dirty);
    }
    bool PollEvent(platform::InputEvent& ev) override {
        if (events.empty())
            return false;
        ev = events.front();
        events.pop_front();
        return true;
    }
    // An event already in the script is returned without time passing. Otherwise the whole timeout
    // elapses on the test clock; if it stood still, the timer being waited for would never come
    // due. The timeout must not be negative, since the cast would make it a huge step.
    bool WaitEvent(platform::InputEvent& ev, int timeoutMs) override {
        waits.push_back(timeoutMs);
        if (PollEvent(ev))
            return true;
        platform::Clock::Advance(static_cast<uint64_t>(timeoutMs)); // time passes while waiting
        return false;
    }
    void SetCursorShape(int idc) override { cursor = idc; }
    void BringToFront() override { ++raised; }
};

using InteractivePump = WindowTest;

TEST_F(InteractivePump, DisplayEventsBecomeQueueInputAndTheScreenIsPresented) {
    FakeBackend backend;
    // The desktop is given a pointer to a local object, so it has to be detached before the test
    // returns.
    Desktop::InstallBackend(&backend);
    // A class of its own, since the test needs a window whose cursor it knows.
    WNDCLASS wc{};
    wc.lpfnWndProc = LogProc;
    wc.hCursor = LoadCursor(nullptr, IDC_WAIT);
    wc.lpszClassName = "Waiting";
    RegisterClass(&wc);
    HWND w = Make("w", "Waiting", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100);
    platform::InputEvent click;
    click.kind = platform::InputEvent::ButtonDown;
    click.x = 20;
    click.y = 30;
    click.button = 1;
    backend.events.push_back(click);
    // Reuses the event, so the release has the same point and button as the press.
    click.kind = platform::InputEvent::ButtonUp;
    backend.events.push_back(click);
    platform::InputEvent key;
    key.kind = platform::InputEvent::KeyDown;
    key.vk = 'Q';
    // The key and its character are separate events, as a display reports them. The loop calls
    // TranslateMessage too, yet exactly one WM_CHAR(113) is expected.
    backend.events.push_back(key);
    platform::InputEvent text;
    text.kind = platform::InputEvent::Text;
    text.text = "q";
    backend.events.push_back(text);
    Log().clear();
    SetTimer(w, 3, 300, nullptr);
    // Waiting for the timer goes through the backend, no longer than the timer needs.
    MSG m;
    // The timer ranks behind input, so by the time it ends the loop the scripted events have been
    // delivered.
    do {
        ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
        TranslateMessage(&m);
        DispatchMessage(&m);
    } while (m.message != WM_TIMER);
    EXPECT_EQ(Only({"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_KEYDOWN", "WM_CHAR", "WM_TIMER"}),
              (std::vector<std::string>{"w:WM_LBUTTONDOWN", "w:WM_LBUTTONUP", "w:WM_KEYDOWN(81)",
                                        "w:WM_CHAR(113)", "w:WM_TIMER(3)"}));
    ASSERT_FALSE(backend.waits.empty());
    EXPECT_LE(backend.waits.front(), 300);
    ASSERT_FALSE(backend.presented.empty());
    EXPECT_EQ(backend.presented.front().left, 0); // the whole screen first
    // 32514 is the number of IDC_WAIT, the cursor given to the class above.
    EXPECT_EQ(backend.cursor, 32514);             // the class's cursor, set on WM_SETCURSOR
    // Asking for the foreground brings the display's window to the front.
    EXPECT_EQ(backend.raised, 0);
    EXPECT_TRUE(SetForegroundWindow(w));
    EXPECT_EQ(backend.raised, 1);
    // Closing the display window closes the main window.
    platform::InputEvent quit;
    quit.kind = platform::InputEvent::Quit;
    backend.events.push_back(quit);
    Log().clear();
    // Peeks instead of calling GetMessage, which would go on waiting once the window is gone and
    // the queue is empty.
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&m);
    EXPECT_FALSE(IsWindow(w));
    Desktop::InstallBackend(nullptr);
}

// Asked to quit while a modal window has the main window disabled, the
// program closes the modal window first and the main window only once it is
// enabled again, never destroying it under the modal loop.
TEST_F(InteractivePump, AQuitDuringAModalWindowClosesItFirstAndTheMainWindowAfter) {
    FakeBackend backend;
    Desktop::InstallBackend(&backend);
    HWND main = Make("main", "Log", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
    HWND dialog = CreateWindowEx(0, "Log", "dialog", WS_POPUP | WS_VISIBLE, 20, 20, 100, 80, main,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    SetActiveWindow(dialog);
    // The state a modal dialog creates: its owner disabled while it is active itself.
    EnableWindow(main, FALSE);
    platform::InputEvent quit;
    quit.kind = platform::InputEvent::Quit;
    // The single quit event of this test. Both closings come from it, so the request has to be
    // remembered until main can take it.
    backend.events.push_back(quit);
    Log().clear();
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&m);
    EXPECT_TRUE(IsWindow(main));
    EXPECT_FALSE(IsWindow(dialog));
    // What a modal loop does when it ends. With main enabled again the next pump carries out the
    // outstanding quit.
    EnableWindow(main, TRUE);
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&m);
    EXPECT_FALSE(IsWindow(main));
    Desktop::InstallBackend(nullptr);
}

TEST_F(InteractivePump, DroppedFilesReachTheWindowThatTakesThemInTheProgramsCodePage) {
    FakeBackend backend;
    Desktop::InstallBackend(&backend);
    HWND top = Make("top", "Log", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    Make("child", "Log", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top, 1);
    platform::InputEvent drop;
    drop.kind = platform::InputEvent::DropFiles;
    // The point 20,25 lies in the child, which covers 10,10 to 60,60, so the search has to climb
    // from there to the parent.
    drop.x = 20;
    drop.y = 25;
    drop.text = "/home/u/caf\xC3\xA9.qor";
    backend.events.push_back(drop);
    MSG m;
    EXPECT_FALSE(
        PeekMessage(&m, nullptr, WM_DROPFILES, WM_DROPFILES, PM_REMOVE)); // nobody takes files yet
    DragAcceptFiles(top, TRUE);
    backend.events.push_back(drop);
    ASSERT_TRUE(PeekMessage(&m, nullptr, WM_DROPFILES, WM_DROPFILES, PM_REMOVE));
    EXPECT_EQ(m.hwnd, top); // the child does not take files; its parent does
    HDROP h = reinterpret_cast<HDROP>(m.wParam);
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    EXPECT_EQ(DragQueryFile(h, 0xFFFFFFFF, nullptr, 0), 1u);
    char name[64];
    // The é arrives as two UTF-8 bytes and becomes the single byte E9, so 17 bytes shrink to 16.
    // The terminator is not counted.
    EXPECT_EQ(DragQueryFile(h, 0, name, sizeof name), 16u);
    EXPECT_STREQ(name, "/home/u/caf\xE9.qor");
    POINT pt;
    ASSERT_TRUE(DragQueryPoint(h, &pt));
    // The point is in client coordinates of top, which sits at 0,0 without a border, so the
    // numbers are unchanged.
    EXPECT_EQ(pt.x, 20);
    EXPECT_EQ(pt.y, 25);
    // Frees the drop, so the name and the point must be read before this.
    DragFinish(h);
    Desktop::InstallBackend(nullptr);
}

TEST_F(InteractivePump, RegisteredBroadcastsGoToEveryTopLevelWindowAndThroughTheChannel) {
    HWND a = Make("a", "Log", WS_POPUP, 0, 0, 10, 10);
    Make("a child", "Log", WS_CHILD, 0, 0, 5, 5, a, 1);
    Make("b", "Log", WS_POPUP, 0, 0, 10, 10);
    std::vector<std::string> remote;
    int polls = 0;
    // The first callback carries a broadcast out, and the second gives the channel a turn while
    // the program pumps. Both refer to locals, so they must be removed before the test ends.
    Desktop::SetBroadcastChannel(
        [&](UINT msg, WPARAM wp, LPARAM, bool post, int timeoutMs) {
            remote.push_back(std::to_string(msg) + (post ? " posted " : " sent ") +
                             std::to_string(wp) + " wait " + std::to_string(timeoutMs));
            return LRESULT(1);
        },
        [&] { ++polls; });
    Log().clear();
    SendMessage(HWND_BROADCAST, 0xC001, 5, 0);
    PostMessage(HWND_BROADCAST, 0xC002, 6, 0);
    DWORD_PTR answer = 0;
    SendMessageTimeout(HWND_BROADCAST, 0xC003, 8, 0, SMTO_ABORTIFHUNG, 250, &answer);
    // The 1 is what the channel's callback returns.
    EXPECT_EQ(answer, 1u);
    PostMessage(HWND_BROADCAST, WM_USER, 7, 0); // not registered: stays here
    Desktop::PumpUntilIdle();
    // The ids appear in decimal, 49153 being 0xC001. The wait tells the three calls apart: -1 for
    // a plain send, 0 for a post, and the caller's 250 for the timed one. WM_USER is missing
    // because it lies below the registered range that starts at 0xC000.
    EXPECT_EQ(remote, (std::vector<std::string>{"49153 sent 5 wait -1", "49154 posted 6 wait 0",
                                                "49155 sent 8 wait 250"}));
    // The frontmost window comes first, and b was made later than a. The child gets nothing, as
    // broadcasts go to top-level windows.
    EXPECT_EQ(Only({"WM_USER"}), (std::vector<std::string>{"b:WM_USER", "a:WM_USER"}));
    EXPECT_EQ(Only({"REG"}),
              (std::vector<std::string>{"b:REG", "a:REG", "b:REG", "a:REG", "b:REG", "a:REG"}));
    EXPECT_GT(polls, 0);
    Desktop::SetBroadcastChannel(nullptr, nullptr);
}

TEST_F(Timers, SleepOnTheFrozenClockOnlyMovesIt) {
    DWORD before = GetTickCount();
    Sleep(1500);
    // Sleep returns at once in real time and adds exactly its argument; the two reads of the clock
    // add nothing.
    EXPECT_EQ(GetTickCount() - before, 1500u);
}

TEST_F(InteractivePump, DisplayMovesNotYetTakenFoldIntoTheLatest) {
    FakeBackend backend;
    Desktop::InstallBackend(&backend);
    HWND w = Make("w", "Log", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    for (int x : {10, 20, 30}) {
        platform::InputEvent move;
        move.kind = platform::InputEvent::MouseMove;
        move.x = x;
        move.y = 5;
        backend.events.push_back(move);
    }
    MSG m;
    // The peek collects the three waiting moves but hands out one, with the last position. The
    // window sits at 0,0, so 30 is the client coordinate as well.
    ASSERT_TRUE(PeekMessage(&m, w, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    EXPECT_EQ(GET_X_LPARAM(m.lParam), 30);
    // The older positions are gone, not queued behind the newest.
    EXPECT_FALSE(PeekMessage(&m, w, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    Desktop::InstallBackend(nullptr);
}

} // namespace window_timer_test

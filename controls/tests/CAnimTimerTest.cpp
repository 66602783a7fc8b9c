#include <functional>
#include <map>
#include <string>
#include <vector>

#include "controls/CAnimTimer.h"
#include "controls/tests/AnimTimerOwner.h"
#include "platform/testing/WindowTestUtil.h"

using platform::Desktop;

namespace c_anim_timer_test {

// Windows that log their ticks as "name id/frame" and may act on them.
struct Animated {
    std::vector<std::string> ticks;
    std::map<HWND, std::string> names;
    std::map<HWND, std::function<void()>> onTick;
    CAnimTimer* registry = nullptr;
    int timerMessages = 0;
};

Animated& State() {
    static Animated state;
    return state;
}

LRESULT AnimatedProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    Animated& s = State();
    if (m == WM_ANIMATION_TICK) {
        s.ticks.push_back(s.names[h] + " " + std::to_string(wp) + "/" + std::to_string(lp));
        if (auto it = s.onTick.find(h); it != s.onTick.end() && it->second) {
            auto action = it->second;
            action();
        }
        return 0;
    }
    // The main window hands its timer 9999 to the registry.
    if (ctltest::TickRegistry(s.registry, m, wp)) {
        ++s.timerMessages;
        return 0;
    }
    return DefWindowProc(h, m, wp, lp);
}

struct AnimTimer : wtest::WindowTest {
    void SetUp() override {
        WindowTest::SetUp();
        State() = Animated();
        State().registry = &registry;
        wtest::RegisterLogClass("Animated", 0, nullptr, AnimatedProc);
        main = Window("main");
        registry.SetMainWindow(main);
    }
    void TearDown() override {
        registry.RemoveAll();
        State() = Animated();
        WindowTest::TearDown();
    }
    HWND Window(const char* name) {
        HWND h = CreateWindowEx(0, "Animated", name, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
        State().names[h] = name;
        return h;
    }
    // n ticks of the main window's timer.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Desktop::Advance(CAnimTimer::kInterval);
    }

    CAnimTimer registry;
    HWND main = nullptr;
};

TEST_F(AnimTimer, FramesEndAfterTheirTicks) {
    HWND button = Window("button");
    const WORD ticks[] = {2, 1, 1};
    ASSERT_TRUE(registry.Register(button, 7, 3, ticks));
    Ticks(3); // stopped: nothing
    EXPECT_TRUE(State().ticks.empty());
    registry.Start(button, 7);
    Ticks(7);
    // The first tick only sets frame 1; then frame 1 lasts two ticks.
    EXPECT_EQ(State().ticks,
              (std::vector<std::string>{"button 7/1", "button 7/2", "button 7/3", "button 7/1"}));
    registry.Stop(button, 7);
    Ticks(4);
    EXPECT_EQ(State().ticks.size(), 4u);
    registry.Start(button, 7); // a stopped entry keeps its frame and counter
    Ticks(1);
    EXPECT_EQ(State().ticks.back(), "button 7/2");
}

TEST_F(AnimTimer, TheTimerRunsWhileEntriesExist) {
    HWND a = Window("a");
    const WORD one[] = {1};
    EXPECT_FALSE(registry.IsTimerRunning());
    ASSERT_TRUE(registry.Register(a, 1, 1, one));
    ASSERT_TRUE(registry.Register(a, 1, 1, one)); // replaces, never doubles
    EXPECT_EQ(registry.GetCount(), 1);
    EXPECT_TRUE(registry.IsTimerRunning());
    Ticks(2);
    EXPECT_EQ(State().timerMessages, 2);
    registry.Unregister(a, 1);
    EXPECT_FALSE(registry.IsTimerRunning());
    Ticks(3);
    EXPECT_EQ(State().timerMessages, 2);
    ASSERT_TRUE(registry.Register(a, 2, 1, one));
    EXPECT_TRUE(registry.IsTimerRunning());

    const WORD many[17] = {};
    EXPECT_FALSE(registry.Register(a, 3, 0, many));
    EXPECT_FALSE(registry.Register(a, 3, 17, many));
    EXPECT_EQ(registry.GetCount(), 1);
    CAnimTimer orphan; // no main window: no timer, no entry
    EXPECT_FALSE(orphan.Register(a, 1, 1, one));
    EXPECT_EQ(orphan.GetCount(), 0);
}

TEST_F(AnimTimer, DestroyedWindowsLeaveOnTheNextTick) {
    HWND gone = Window("gone");
    const WORD one[] = {1};
    registry.Register(gone, 1, 1, one);
    registry.Start(gone, 1);
    DestroyWindow(gone);
    Ticks(1);
    EXPECT_EQ(registry.GetCount(), 0);
    EXPECT_FALSE(registry.IsTimerRunning());
    EXPECT_TRUE(State().ticks.empty());
}

TEST_F(AnimTimer, HandlersMayChangeTheRegistryDuringTheTick) {
    HWND a = Window("a"), b = Window("b"), c = Window("c"), d = Window("d");
    const WORD one[] = {1};
    for (HWND h : {a, b, c}) {
        registry.Register(h, 1, 1, one);
        registry.Start(h, 1);
    }
    Ticks(1); // every entry at frame 1
    // On its tick a drops b, destroys c, brings in d and registers itself
    // again (stopped).
    State().onTick[a] = [&] {
        registry.Unregister(b, 1);
        DestroyWindow(c);
        registry.Register(d, 1, 1, one);
        registry.Start(d, 1);
        registry.Register(a, 1, 1, one);
        State().onTick[a] = nullptr;
    };
    Ticks(1);
    EXPECT_EQ(State().ticks, std::vector<std::string>{"a 1/1"});
    EXPECT_EQ(registry.GetCount(), 2); // a and d; c leaves on the next tick
    Ticks(2);
    EXPECT_EQ(State().ticks, (std::vector<std::string>{"a 1/1", "d 1/1"}));

    // A handler that clears the whole registry ends the walk quietly.
    registry.Start(a, 1);
    State().onTick[d] = [&] { registry.RemoveAll(); };
    State().onTick[a] = nullptr;
    Ticks(3);
    EXPECT_EQ(registry.GetCount(), 0);
    EXPECT_FALSE(registry.IsTimerRunning());
}

} // namespace c_anim_timer_test

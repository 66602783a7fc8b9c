// A window procedure replaced for a while: two kinds on one window each pass
// on to their own, and each gives back what it replaced.
#include "platform/window/ReplacedWindowProc.h"
#include "platform/testing/WindowTestUtil.h"

using namespace wtest;
using platform::ReplacedWindowProc;

namespace replaced_window_proc_test {

constexpr char kOuterProp[] = "TestOuterProc";
constexpr char kInnerProp[] = "TestInnerProc";

// Finds the procedure to call by property name and window, so a plain function with no object at
// hand can still pass on. Logging WM_USER alone keeps the other messages sent through here out of
// the order under test; -1 marks that nothing was replaced.
LRESULT PassOn(const char* prop, const char* name, HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_USER)
        Log().push_back(name);
    WNDPROC previous = ReplacedWindowProc::Previous(prop, h);
    return previous ? CallWindowProc(previous, h, m, wp, lp) : -1;
}
LRESULT InnerProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    return PassOn(kInnerProp, "inner", h, m, wp, lp);
}
LRESULT OuterProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    return PassOn(kOuterProp, "outer", h, m, wp, lp);
}

using ReplacedWindowProcTest = WindowTest;

TEST_F(ReplacedWindowProcTest, TwoKindsOnOneWindowEachPassOnAndGiveBackTheirOwn) {
    HWND w = Make("w", "Log", WS_POPUP, 0, 0, 10, 10);
    // Separate property names keep the two apart on the same window; with a shared name one could
    // not find its own predecessor.
    ReplacedWindowProc inner(kInnerProp), outer(kOuterProp);
    EXPECT_FALSE(inner.Replace(nullptr, &InnerProc));
    ASSERT_TRUE(inner.Replace(w, &InnerProc));
    EXPECT_FALSE(inner.Replace(w, &OuterProc)); // one window at a time
    ASSERT_TRUE(outer.Replace(w, &OuterProc));
    EXPECT_EQ(outer.Window(), w);
    Log().clear();
    SendMessage(w, WM_USER, 0, 0);
    // The last one put in runs first: outer logs and calls what it replaced, InnerProc, which logs
    // and calls LogProc.
    EXPECT_EQ(Log(), (std::vector<std::string>{"outer", "inner", "w:WM_USER"}));

    // Given back in reverse order, so the window's procedure is InnerProc again when inner takes
    // its turn.
    EXPECT_EQ(outer.Restore(), w);
    EXPECT_EQ(outer.Window(), nullptr);
    EXPECT_EQ(ReplacedWindowProc::Previous(kOuterProp, w), nullptr);
    EXPECT_EQ(inner.Restore(), w);
    EXPECT_EQ(GetWindowLongPtr(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&LogProc));
    EXPECT_EQ(inner.Restore(), nullptr); // nothing left to give back
}

TEST_F(ReplacedWindowProcTest, AWindowDestroyedWhileReplacedIsOnlyForgotten) {
    HWND w = Make("w", "Log", WS_POPUP, 0, 0, 10, 10);
    ReplacedWindowProc inner(kInnerProp);
    ASSERT_TRUE(inner.Replace(w, &InnerProc));
    DestroyWindow(w);
    EXPECT_EQ(inner.Restore(), nullptr);
    EXPECT_EQ(inner.Window(), nullptr);
    // Forgetting the destroyed window leaves the object free, so it can replace the procedure of
    // another one.
    HWND next = Make("next", "Log", WS_POPUP, 0, 0, 10, 10);
    EXPECT_TRUE(inner.Replace(next, &InnerProc));
    EXPECT_EQ(inner.Restore(), next);
}

} // namespace replaced_window_proc_test

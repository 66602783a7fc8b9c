// The window layer's side of showing top-levels as desktop windows: which
// kind of OS window each top-level gets, what part of it is shown, and what
// the window manager's moves, sizes and closes do to the window here.  A
// fake backend stands in for the desktop.
#include "platform/testing/WindowTestUtil.h"

#include "platform/window/DialogDefs.h"
#include "platform/window/DisplayBackend.h"
#include "platform/window/Screen.h"
#include "platform/window/TopLevelView.h"

using platform::Desktop;
using platform::InputEvent;
using platform::TopLevelView;
using platform::WindowSystem;

namespace top_level_view_test {

class FakeDesktop : public platform::DisplayBackend {
public:
    void Present(const uint8_t*, int, int, int, const RECT& dirty) override { presented = dirty; }
    bool PollEvent(InputEvent& ev) override {
        if (events.empty())
            return false;
        ev = events.front();
        events.erase(events.begin());
        return true;
    }
    bool WaitEvent(InputEvent& ev, int) override { return PollEvent(ev); }
    void SetCursorShape(int) override {}
    bool ShowsTopLevels() const override { return true; }
    bool SyncTopLevels(const std::vector<TopLevelView>& tops) override {
        synced = tops;
        ++syncs;
        return false;
    }

    std::vector<InputEvent> events;
    std::vector<TopLevelView> synced;
    int syncs = 0;
    RECT presented{};
};

TEST(TopLevelView, KindFollowsCaptionOwnerAndClass) {
    struct Case {
        DWORD style;
        DWORD ex;
        const char* cls;
        bool owned;
        TopLevelView::Kind kind;
    } cases[] = {
        {WS_OVERLAPPEDWINDOW, 0, "Frame", false, TopLevelView::Frame},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, "#32770", true, TopLevelView::Dialog},
        {WS_POPUP | WS_CAPTION, 0, "#32770", false, TopLevelView::Dialog},
        {WS_POPUP | WS_CAPTION, 0, "Frame", false, TopLevelView::Frame},
        {WS_POPUP | WS_BORDER, 0, "Tip", true, TopLevelView::Tip},
        // A dialog frame without the border is no caption.
        {WS_POPUP | WS_DLGFRAME, 0, "Bubble", true, TopLevelView::Tip},
        {WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "#32768", true, TopLevelView::Menu},
        {WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "ListBox", true, TopLevelView::Menu},
        {WS_POPUP, 0, "#32768", false, TopLevelView::Menu},
        {WS_POPUP | WS_BORDER, WS_EX_TOPMOST, "Splash", false, TopLevelView::Splash},
        // Dialog boxes without a caption: a wizard of pictures that took its
        // caption away, a question in a plain frame; without an owner, the
        // splash picture.
        {WS_POPUP | WS_SYSMENU, 0, "#32770", true, TopLevelView::PlainDialog},
        {WS_POPUP | WS_BORDER | DS_MODALFRAME, 0, "#32770", true, TopLevelView::PlainDialog},
        {WS_POPUP | WS_BORDER, 0, "#32770", false, TopLevelView::Splash},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TopLevelView::KindOf(c.style, c.ex, c.cls, c.owned), c.kind)
            << c.cls << " " << std::hex << c.style;
}

TEST(TopLevelView, DecoratedWindowsShowNeitherBorderNorCaption) {
    RECT window{100, 50, 500, 350};
    int frame = GetSystemMetrics(SM_CXFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
    RECT r = TopLevelView::ShownPart(TopLevelView::Frame, window, WS_OVERLAPPEDWINDOW, 0);
    EXPECT_EQ(r.left, 100 + frame);
    EXPECT_EQ(r.top, 50 + frame + caption);
    EXPECT_EQ(r.right, 500 - frame);
    EXPECT_EQ(r.bottom, 350 - frame);

    int dlg = GetSystemMetrics(SM_CXDLGFRAME), small = GetSystemMetrics(SM_CYSMCAPTION);
    r = TopLevelView::ShownPart(TopLevelView::Dialog, window, WS_POPUP | WS_CAPTION,
                                WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW);
    EXPECT_EQ(r.left, 100 + dlg);
    EXPECT_EQ(r.top, 50 + dlg + small);

    // Pop-ups show all of themselves, their own border included.
    r = TopLevelView::ShownPart(TopLevelView::Menu, window, WS_POPUP | WS_BORDER, 0);
    EXPECT_TRUE(EqualRect(&r, &window));
    // A window smaller than its frame shows nothing, never a negative size.
    RECT tiny{0, 0, 4, 4};
    r = TopLevelView::ShownPart(TopLevelView::Frame, tiny, WS_OVERLAPPEDWINDOW, 0);
    EXPECT_GE(r.right, r.left);
    EXPECT_GE(r.bottom, r.top);
}

class TopLevelSyncTest : public wtest::WindowTest {
protected:
    void SetUp() override {
        wtest::WindowTest::SetUp();
        Desktop::InstallBackend(&m_fake);
    }
    void TearDown() override {
        Desktop::InstallBackend(nullptr);
        wtest::WindowTest::TearDown();
    }
    void Feed(InputEvent::Kind kind, HWND window, int x = 0, int y = 0) {
        InputEvent ev;
        ev.kind = kind;
        ev.window = window;
        ev.x = ev.width = x;
        ev.y = ev.height = y;
        m_fake.events.push_back(ev);
        Desktop::PumpUntilIdle();
    }
    const TopLevelView* Synced(HWND h) {
        for (const TopLevelView& v : m_fake.synced)
            if (v.hwnd == h)
                return &v;
        return nullptr;
    }

    FakeDesktop m_fake;
};

TEST_F(TopLevelSyncTest, TheBackendLearnsEveryShownTopLevelTopmostFirst) {
    HWND frame = wtest::Make("frame", "Log", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
    HWND dialog = wtest::Make("Caf\xE9", "Log", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 40,
                              40, 150, 100, frame);
    HWND menu = wtest::Make("menu", "Log", WS_POPUP, 250, 150, 100, 120, frame, 0,
                            WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    ShowWindow(menu, SW_SHOWNA); // as a menu shows, leaving the activation where it is
    HWND hidden = wtest::Make("hidden", "Log", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50);
    wtest::Make("child", "Log", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, frame);
    Desktop::PumpUntilIdle();
    ASSERT_GT(m_fake.syncs, 0);

    ASSERT_EQ(m_fake.synced.size(), 3u);
    EXPECT_EQ(m_fake.synced[0].hwnd, menu);
    EXPECT_EQ(m_fake.synced[1].hwnd, dialog);
    EXPECT_EQ(m_fake.synced[2].hwnd, frame);
    EXPECT_EQ(Synced(hidden), nullptr);

    const TopLevelView* d = Synced(dialog);
    EXPECT_EQ(d->kind, TopLevelView::Dialog);
    EXPECT_EQ(d->owner, frame);
    EXPECT_EQ(d->title, "Caf\xE9");
    EXPECT_TRUE(d->active);
    EXPECT_FALSE(Synced(frame)->active);
    EXPECT_EQ(Synced(menu)->kind, TopLevelView::Menu);
    EXPECT_TRUE(Synced(menu)->list); // a drop-down list: not of the menu class
    EXPECT_FALSE(Synced(dialog)->list);
    RECT menuRect{250, 150, 350, 270};
    EXPECT_TRUE(EqualRect(&Synced(menu)->shown, &menuRect));
    EXPECT_TRUE(Synced(frame)->resizable);
    // The menu reaches past the frame's edge: nothing clips it to the frame.
    EXPECT_GT(Synced(menu)->shown.right, Synced(frame)->window.right);

    // A disabled owner (a modal dialog runs) says so; hiding a window takes
    // it off the list.
    EnableWindow(frame, FALSE);
    ShowWindow(menu, SW_HIDE);
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(Synced(frame)->enabled);
    EXPECT_EQ(Synced(menu), nullptr);
}

TEST_F(TopLevelSyncTest, TheWindowManagerMovesAndSizesTheShownPart) {
    HWND frame = wtest::Make("frame", "Log", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
    Desktop::PumpUntilIdle();
    RECT shown = Synced(frame)->shown;
    int dx = shown.left - 10, dy = shown.top - 10;
    wtest::Log().clear();

    Feed(InputEvent::Moved, frame, 120, 90);
    RECT r;
    GetWindowRect(frame, &r);
    EXPECT_EQ(r.left, 120 - dx);
    EXPECT_EQ(r.top, 90 - dy);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(wtest::Only({"WM_MOVE"}).size(), 1u);
    EXPECT_EQ(Synced(frame)->shown.left, 120);
    EXPECT_EQ(Synced(frame)->shown.top, 90);

    // A new size of the shown part is the window's size less its border and
    // caption; WM_GETMINMAXINFO limits it as it does a sizing by hand.
    wtest::Log().clear();
    Feed(InputEvent::Resized, frame, 200, 150);
    EXPECT_EQ(Synced(frame)->shown.right - Synced(frame)->shown.left, 200);
    EXPECT_EQ(Synced(frame)->shown.bottom - Synced(frame)->shown.top, 150);
    EXPECT_EQ(wtest::Only({"WM_GETMINMAXINFO"}).size(), 1u);
    EXPECT_EQ(wtest::Only({"WM_SIZE"}).size(), 1u);
    Feed(InputEvent::Resized, frame, 1, 1);
    GetWindowRect(frame, &r);
    EXPECT_GE(r.right - r.left, GetSystemMetrics(SM_CXMINTRACK));
    EXPECT_GE(r.bottom - r.top, GetSystemMetrics(SM_CYMINTRACK));

    // Events for windows that are gone change nothing.
    DestroyWindow(frame);
    Feed(InputEvent::Moved, frame, 5, 5);
    Feed(InputEvent::Close, frame);
}

TEST_F(TopLevelSyncTest, ClosingMinimisingAndMaximisingArriveAsSystemCommands) {
    HWND frame = wtest::Make("frame", "Log", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
    HWND dialog =
        wtest::Make("dialog", "Log", WS_POPUP | WS_CAPTION | WS_VISIBLE, 40, 40, 150, 100, frame);
    Desktop::PumpUntilIdle();

    // Under a modal dialog the frame cannot be closed; the dialog can.
    EnableWindow(frame, FALSE);
    Feed(InputEvent::Close, frame);
    EXPECT_TRUE(IsWindow(frame));
    Feed(InputEvent::Close, dialog);
    EXPECT_FALSE(IsWindow(dialog));
    EnableWindow(frame, TRUE);

    Feed(InputEvent::Minimized, frame);
    EXPECT_TRUE(IsIconic(frame));
    EXPECT_TRUE(Synced(frame)->minimized);
    Feed(InputEvent::Restored, frame);
    EXPECT_FALSE(IsIconic(frame));
    Feed(InputEvent::Maximized, frame);
    EXPECT_TRUE(IsZoomed(frame));
    EXPECT_TRUE(Synced(frame)->maximized);
    Feed(InputEvent::Restored, frame);
    EXPECT_FALSE(IsZoomed(frame));

    Feed(InputEvent::Close, frame);
    EXPECT_FALSE(IsWindow(frame));
}

TEST_F(TopLevelSyncTest, FocusFollowsTheDesktop) {
    HWND frame = wtest::Make("frame", "Log", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
    HWND tool =
        wtest::Make("tool", "Log", WS_POPUP | WS_CAPTION | WS_VISIBLE, 40, 40, 150, 100, frame);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(GetActiveWindow(), tool);

    // Another program took the focus: the program hears it is inactive.
    wtest::Log().clear();
    Feed(InputEvent::FocusLost, nullptr);
    EXPECT_EQ(wtest::Only({"WM_ACTIVATEAPP"}),
              (std::vector<std::string>{"tool:WM_ACTIVATEAPP(0)", "frame:WM_ACTIVATEAPP(0)"}))
        << ::testing::PrintToString(wtest::Log());
    EXPECT_FALSE(Synced(tool)->active);

    // The user clicked the frame's OS window: back, with the frame active.
    Feed(InputEvent::FocusGained, frame);
    EXPECT_EQ(GetActiveWindow(), frame);
    EXPECT_TRUE(Synced(frame)->active);

    // A frame under a modal dialog does not take the activation from it.
    EnableWindow(frame, FALSE);
    SetActiveWindow(tool);
    Feed(InputEvent::FocusGained, frame);
    EXPECT_EQ(GetActiveWindow(), tool);
}

// The desktop hands over a move and the wheel turned at its end together
// (the pointer went from a box onto the list it dropped and turned the
// wheel): the wheel scrolls what lies where the move ended, though the move
// still waits in the queue when the wheel comes.
TEST_F(TopLevelSyncTest, TheWheelTurnsWhereTheMoveThatCameWithItEnded) {
    HWND frame = wtest::Make("frame", "Log", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 300, 200);
    wtest::Make("list", "Log", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 400, 0, 100, 100, frame);
    Desktop::PumpUntilIdle();
    Feed(InputEvent::MouseMove, nullptr, 50, 50);
    wtest::Log().clear();
    for (InputEvent::Kind kind : {InputEvent::MouseMove, InputEvent::Wheel}) {
        InputEvent ev;
        ev.kind = kind;
        ev.x = 450;
        ev.y = 50;
        ev.wheel = -1;
        m_fake.events.push_back(ev);
    }
    Desktop::PumpUntilIdle();
    EXPECT_EQ(wtest::Only({"WM_VSCROLL"}),
              (std::vector<std::string>{"list:WM_VSCROLL(1)", "list:WM_VSCROLL(1)",
                                        "list:WM_VSCROLL(1)", "list:WM_VSCROLL(8)"}))
        << ::testing::PrintToString(wtest::Log());
}

} // namespace top_level_view_test

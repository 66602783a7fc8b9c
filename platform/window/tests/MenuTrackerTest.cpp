#include <gtest/gtest.h>

#include <vector>

#include "platform/window/MenuTable.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/internal/MenuTracker.h"

using platform::MenuTable;
using platform::MenuTracker;
using Result = platform::MenuTracker::Result;

namespace menu_tracker_test {

const char* kMenu = "MENU BEGIN\n"
                    "  POPUP \"&File\" BEGIN\n"
                    "    MENUITEM \"&New\", 1\n"
                    "    MENUITEM SEPARATOR\n"
                    "    MENUITEM \"E&xit\", 2\n"
                    "  END\n"
                    "  POPUP \"&Edit\" BEGIN\n"
                    "    MENUITEM \"&Note\", 3, GRAYED\n"
                    "    POPUP \"&View\" BEGIN MENUITEM \"&Toolbar\", 4 END\n"
                    "    MENUITEM \"&Name\", 5\n"
                    "  END\n"
                    "  MENUITEM \"&Help\", 6\n"
                    "END";

struct Menu : ::testing::Test {
    void SetUp() override { bar = MenuTable::FromScript(kMenu, "m"); }
    void TearDown() override { DestroyMenu(bar); }
    // the highlight of each open level
    static std::vector<int> Path(const MenuTracker& t) {
        std::vector<int> out;
        for (const auto& l : t.Levels())
            out.push_back(l.highlight);
        return out;
    }
    HMENU bar = nullptr;
};

TEST_F(Menu, KeysWalkTheBarAndItsPopUps) {
    std::vector<HMENU> opened;
    MenuTracker t = MenuTracker::ForBar(bar, 0, false, [&](HMENU m, int) { opened.push_back(m); });
    struct Step {
        UINT vk;
        Result result;
        std::vector<int> path;
    };
    const Step steps[] = {
        {VK_RIGHT, Result::Continue, {1}},       // Edit
        {VK_DOWN, Result::Continue, {1, 1}},     // opens Edit at View: Note is grayed
        {VK_DOWN, Result::Continue, {1, 2}},     // Name
        {VK_UP, Result::Continue, {1, 1}},       // View
        {VK_RIGHT, Result::Continue, {1, 1, 0}}, // opens View
        {VK_LEFT, Result::Continue, {1, 1}},     // closes View
        {VK_UP, Result::Continue, {1, 0}},       // Note (grayed still highlights)
        {VK_RETURN, Result::Continue, {1, 0}},   // grayed: nothing
        {VK_LEFT, Result::Continue, {0, 0}},     // File opens in its place
        {VK_DOWN, Result::Continue, {0, 2}},     // over the separator to Exit
        {VK_DOWN, Result::Continue, {0, 0}},     // wraps
        {VK_ESCAPE, Result::Continue, {0}},      // back to the bar
        {VK_LEFT, Result::Continue, {2}},        // wraps to Help
        {VK_RETURN, Result::Continue, {2}},      // a command item on the bar does not open
    };
    for (const Step& s : steps) {
        EXPECT_EQ(t.Key(s.vk), s.result) << s.vk;
        EXPECT_EQ(Path(t), s.path) << s.vk;
    }
    EXPECT_EQ(t.Key(VK_ESCAPE), Result::Cancel);
    ASSERT_EQ(opened.size(), 3u); // Edit, View, File: each told before it shows
    EXPECT_EQ(opened[0], GetSubMenu(bar, 1));
    EXPECT_EQ(opened[2], GetSubMenu(bar, 0));
}

TEST_F(Menu, EnterAndMnemonicsChooseCommands) {
    MenuTracker t = MenuTracker::ForBar(bar, 0, true);
    EXPECT_EQ(Path(t), (std::vector<int>{0, -1}));
    EXPECT_EQ(t.Key(VK_RETURN), Result::Continue); // nothing highlighted yet
    EXPECT_EQ(t.Key(VK_DOWN), Result::Continue);
    EXPECT_EQ(Path(t), (std::vector<int>{0, 0}));
    EXPECT_EQ(t.Key(VK_RETURN), Result::Command);
    EXPECT_EQ(t.Command(), 1u);

    MenuTracker m = MenuTracker::ForBar(bar, 0, false);
    EXPECT_EQ(m.Char('e'), Result::Continue); // opens Edit at its first enabled item
    EXPECT_EQ(Path(m), (std::vector<int>{1, 1}));
    EXPECT_EQ(m.Char('n'), Result::Continue); // Note and Name share N: move between them
    EXPECT_EQ(Path(m), (std::vector<int>{1, 2}));
    EXPECT_EQ(m.Char('N'), Result::Continue);
    EXPECT_EQ(Path(m), (std::vector<int>{1, 0}));
    EXPECT_EQ(m.Char('q'), Result::Beep);
    EXPECT_EQ(m.Char('v'), Result::Continue);
    EXPECT_EQ(m.Char('t'), Result::Command);
    EXPECT_EQ(m.Command(), 4u);
}

TEST_F(Menu, MouseOpensChoosesAndCloses) {
    // opened by the mouse, a pop-up highlights nothing until the pointer is
    // over one of its items, and a grayed first item is no exception
    MenuTracker t = MenuTracker::ForBar(bar, 1, true);
    EXPECT_EQ(Path(t), (std::vector<int>{1, -1}));
    t.Hover(0, 0); // with a pop-up open, moving over the bar moves it
    EXPECT_EQ(Path(t), (std::vector<int>{0, -1}));
    t.Hover(1, 0);
    EXPECT_EQ(Path(t), (std::vector<int>{0, 0}));
    t.Hover(1, 1); // separator: nothing
    EXPECT_EQ(Path(t), (std::vector<int>{0, 0}));
    EXPECT_EQ(t.Click(1, 2), Result::Command);
    EXPECT_EQ(t.Command(), 2u);

    MenuTracker again = MenuTracker::ForBar(bar, 1, true);
    EXPECT_EQ(again.Click(0, 1), Result::Cancel); // its own bar item closes it
    EXPECT_EQ(again.Click(5, 0), Result::Cancel); // outside every menu
    MenuTracker grayed = MenuTracker::ForBar(bar, 1, true);
    EXPECT_EQ(grayed.Click(1, 0), Result::Continue);
    EXPECT_EQ(grayed.Click(0, 2), Result::Command);
    EXPECT_EQ(grayed.Command(), 6u);
}

TEST_F(Menu, APopUpTrackedAlone) {
    HMENU edit = GetSubMenu(bar, 1);
    int told = 0;
    MenuTracker t = MenuTracker::ForPopup(edit, [&](HMENU, int) { ++told; });
    EXPECT_FALSE(t.IsBar());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(t.Key(VK_DOWN), Result::Continue);
    EXPECT_EQ(Path(t), (std::vector<int>{0}));
    EXPECT_EQ(t.Key(VK_UP), Result::Continue);
    EXPECT_EQ(Path(t), (std::vector<int>{2}));
    EXPECT_EQ(t.Key(VK_RIGHT), Result::Continue); // not a pop-up item: stays
    EXPECT_EQ(Path(t), (std::vector<int>{2}));
    t.Key(VK_UP);
    EXPECT_EQ(t.Key(VK_RIGHT), Result::Continue);
    EXPECT_EQ(Path(t), (std::vector<int>{1, 0}));
    EXPECT_EQ(t.Key(VK_LEFT), Result::Continue);
    EXPECT_EQ(Path(t), (std::vector<int>{1}));
    EXPECT_EQ(t.Key(VK_ESCAPE), Result::Cancel);
}

} // namespace menu_tracker_test

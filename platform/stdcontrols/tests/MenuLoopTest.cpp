#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/testing/ControlTestUtil.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/AcceleratorTable.h"
#include "platform/window/MenuLoop.h"
#include "platform/window/MenuTable.h"

using ctest::Notices;
using platform::Desktop;
using platform::DialogDriver;
using platform::MenuTable;

namespace menu_loop_test {

const char* kMenu =
    "MENU BEGIN\n"
    "  POPUP \"&File\" BEGIN\n"
    "    MENUITEM \"&New\\tCtrl+N\", 101\n"
    "    MENUITEM SEPARATOR\n"
    "    MENUITEM \"E&xit\", 102\n"
    "  END\n"
    "  POPUP \"&Edit\" BEGIN MENUITEM \"&Copy\", 201, GRAYED\n MENUITEM \"&Paste\", 202 END\n"
    "END";

struct MenuWindows : ctest::ControlTest {
    void SetUp() override {
        ctest::ControlTest::SetUp();
        bar = MenuTable::FromScript(kMenu, "test menu");
    }
    void TearDown() override {
        if (IsMenu(bar))
            DestroyMenu(bar);
        ctest::ControlTest::TearDown();
    }
    // A frame window with the menu bar and the focus.
    HWND Frame() {
        HWND frame = CreateWindowEx(0, "NoticeParent", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    20, 20, 300, 200, nullptr, bar, nullptr, nullptr);
        SetFocus(frame);
        Desktop::PumpUntilIdle();
        return frame;
    }
    HMENU bar = nullptr;
};

POINT ItemPoint(int index) {
    HWND popup = Desktop::FindByClass("#32768");
    // items start 2 pixels down and are a line and 6 pixels high
    return Desktop::ScreenPoint(popup, 20, 2 + 9 + index * 19);
}

TEST_F(MenuWindows, PopUpMenuChosenWithTheKeyboard) {
    HMENU file = GetSubMenu(bar, 0);
    DialogDriver::Script({
        [] { Desktop::Key(VK_DOWN); },
        [] { Desktop::Key(VK_DOWN); }, // over the separator
        [] { Desktop::Key(VK_RETURN); },
    });
    UINT cmd = static_cast<UINT>(
        TrackPopupMenu(file, TPM_RETURNCMD | TPM_LEFTALIGN, 50, 50, 0, parent, nullptr));
    EXPECT_EQ(cmd, 102u);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"WM_INITMENUPOPUP(0)"}));
    EXPECT_EQ(Desktop::FindByClass("#32768"), nullptr); // the menu window is gone
}

// The Enter that chooses an item is the menu's: no character of it reaches
// the window that has the focus once the menu is gone.
TEST_F(MenuWindows, TheKeyThatChoosesAnItemTypesNothing) {
    HWND edit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN,
                               10, 10, 200, 60, parent, nullptr, nullptr, nullptr);
    SetFocus(edit);
    Desktop::PumpUntilIdle();
    HMENU file = GetSubMenu(bar, 0);
    DialogDriver::Script({[] {
        Desktop::Key(VK_DOWN);
        Desktop::Key(VK_RETURN);
    }});
    EXPECT_TRUE(TrackPopupMenu(file, 0, 50, 50, 0, parent, nullptr));
    Desktop::PumpUntilIdle();
    EXPECT_EQ(GetWindowTextLength(edit), 0);
    EXPECT_EQ(Notices().back(), "command 101/0");
    DestroyWindow(edit);
}

TEST_F(MenuWindows, PopUpMenuChosenWithTheMouseSendsTheCommand) {
    HMENU edit = GetSubMenu(bar, 1);
    DialogDriver::Script({
        [] {
            POINT p = ItemPoint(0); // grayed: nothing
            Desktop::Click(p.x, p.y);
        },
        [] {
            POINT p = ItemPoint(1);
            Desktop::Click(p.x, p.y);
        },
    });
    EXPECT_TRUE(TrackPopupMenu(edit, TPM_RIGHTBUTTON, 50, 50, 0, parent, nullptr));
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Notices().back(), "command 202/0");
}

// A checked item shows a check mark; an item checked as one of a radio
// group shows a dot, which leaves the check mark's long stroke blank.
TEST_F(MenuWindows, ACheckedItemShowsACheckMarkAndARadioItemADot) {
    HMENU menu = MenuTable::FromScript("MENU BEGIN POPUP \"Pick\" BEGIN\n"
                                       "  MENUITEM \"Plain\", 301\n"
                                       "  MENUITEM \"Checked\", 302\n"
                                       "  MENUITEM \"Radio one\", 303\n"
                                       "  MENUITEM \"Radio two\", 304\n"
                                       "END END",
                                       "check menu");
    HMENU pick = GetSubMenu(menu, 0);
    CheckMenuRadioItem(pick, 303, 304, 304, MF_BYCOMMAND);
    CheckMenuItem(pick, 302, MF_BYCOMMAND | MF_CHECKED);
    // The ink in the check area of each item, as rows of '#' and '.':
    // the items share the popup's height inside its two-pixel edge.
    std::vector<std::string> marks;
    DialogDriver::Script({[&] {
        HWND popup = Desktop::FindByClass("#32768");
        RECT client;
        GetClientRect(popup, &client);
        const int pitch = (client.bottom - 4) / 4;
        for (int i = 0; i < 4; ++i) {
            std::string mark;
            for (int y = 0; y < pitch; ++y) {
                for (int x = 2; x < 18; ++x) {
                    const POINT p = Desktop::ScreenPoint(popup, x, 2 + i * pitch + y);
                    mark += Desktop::Pixel(p.x, p.y) != GetSysColor(COLOR_MENU) ? '#' : '.';
                }
                mark += '\n';
            }
            marks.push_back(mark);
        }
        Desktop::Key(VK_ESCAPE);
    }});
    TrackPopupMenu(pick, TPM_RETURNCMD, 50, 50, 0, parent, nullptr);
    ASSERT_EQ(marks.size(), 4u);
    const std::string blank(marks[0].size(), '.');
    auto inked = [](const std::string& mark) { return mark.find('#') != std::string::npos; };
    EXPECT_FALSE(inked(marks[0])) << marks[0];
    EXPECT_FALSE(inked(marks[2])) << marks[2];
    EXPECT_TRUE(inked(marks[1])) << marks[1];
    EXPECT_TRUE(inked(marks[3])) << marks[3];
    // The check mark's long stroke rises to the right of where a dot ends.
    auto rightmost = [](const std::string& mark) {
        size_t most = 0;
        for (size_t start = 0; start < mark.size();) {
            const size_t end = mark.find('\n', start);
            const size_t last = mark.rfind('#', end);
            if (last != std::string::npos && last >= start)
                most = std::max(most, last - start);
            start = end + 1;
        }
        return most;
    };
    EXPECT_GE(rightmost(marks[1]), 11u) << marks[1];
    EXPECT_LE(rightmost(marks[3]), 7u) << marks[3];
    DestroyMenu(menu);
}

TEST_F(MenuWindows, EscapeOrAClickOutsideChoosesNothing) {
    HMENU file = GetSubMenu(bar, 0);
    DialogDriver::Script({[] { Desktop::Key(VK_ESCAPE); }});
    EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 50, 50, 0, parent, nullptr), 0);
    DialogDriver::Script({[] { Desktop::Click(390, 290); }});
    EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 50, 50, 0, parent, nullptr), 0);
}

TEST_F(MenuWindows, TheMenuBarByMnemonicAndByMouse) {
    HWND frame = Frame();
    ASSERT_NE(frame, nullptr);
    Notices().clear();
    DialogDriver::Script({[] { Desktop::Key(VK_RETURN); }});
    Desktop::Key('E', Desktop::Alt); // Edit opens at Paste: Copy is grayed
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Notices(), (std::vector<std::string>{"WM_INITMENUPOPUP(1)", "command 202/0"}));

    Notices().clear();
    std::vector<RECT> items = platform::MenuLoop::BarItemRects(frame);
    ASSERT_EQ(items.size(), 2u);
    DialogDriver::Script({[] {
        POINT p = ItemPoint(0);
        Desktop::Click(p.x, p.y);
    }});
    Desktop::Click((items[0].left + items[0].right) / 2, (items[0].top + items[0].bottom) / 2);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Notices(), (std::vector<std::string>{"WM_INITMENUPOPUP(0)", "command 101/0"}));
    DestroyWindow(frame);
    bar = nullptr; // destroyed with its window
}

TEST_F(MenuWindows, AltAloneEntersTheMenuBar) {
    HWND frame = Frame();
    ASSERT_NE(frame, nullptr);
    std::vector<RECT> items = platform::MenuLoop::BarItemRects(frame);
    ASSERT_EQ(items.size(), 2u);
    // the raised edge of a highlighted bar title lights its top-left corner
    auto lit = [&items](int i) {
        return Desktop::Pixel(items[i].left, items[i].top) == GetSysColor(COLOR_BTNHIGHLIGHT);
    };
    EXPECT_FALSE(lit(0));

    // Right moves to Edit, Down opens it at Paste (Copy is grayed), Enter chooses it
    Notices().clear();
    bool firstLit = false, secondLit = true;
    DialogDriver::Script({[&] {
                              firstLit = lit(0);
                              secondLit = lit(1);
                              Desktop::Key(VK_RIGHT);
                          },
                          [] { Desktop::Key(VK_DOWN); }, [] { Desktop::Key(VK_RETURN); }});
    Desktop::Key(VK_MENU);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(firstLit);
    EXPECT_FALSE(secondLit);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"WM_INITMENUPOPUP(1)", "command 202/0"}));
    EXPECT_EQ(DialogDriver::StepsLeft(), 0);

    // Esc or a second Alt leaves without a command, and the menu does not
    // come back (a wait with no step left would throw)
    for (UINT leave : {UINT(VK_ESCAPE), UINT(VK_MENU)}) {
        Notices().clear();
        DialogDriver::Script({[leave] { Desktop::Key(leave); }});
        Desktop::Key(VK_MENU);
        Desktop::PumpUntilIdle();
        EXPECT_TRUE(Notices().empty()) << leave;
        EXPECT_FALSE(lit(0)) << leave;
    }

    // Alt that came with another key, or a click, does not enter the bar
    Desktop::KeyDown(VK_MENU);
    Desktop::Key(VK_SHIFT);
    Desktop::KeyUp(VK_MENU);
    Desktop::KeyDown(VK_MENU);
    Desktop::Click(items[1].right + 40, items[1].bottom + 60);
    Desktop::KeyUp(VK_MENU);
    Desktop::PumpUntilIdle(); // a menu loop here would throw: no steps are left
    EXPECT_FALSE(lit(0));
    DestroyWindow(frame);
    bar = nullptr; // destroyed with its window
}

TEST_F(MenuWindows, AcceleratorsSendCommandsButNotForDisabledItems) {
    ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'N', 101}, {FVIRTKEY | FCONTROL, 'C', 201}};
    HACCEL table = CreateAcceleratorTable(keys, 2);
    HWND frame = Frame();
    ASSERT_NE(frame, nullptr);
    Notices().clear();
    for (UINT key : {UINT('N'), UINT('C')}) {
        Desktop::Key(key, Desktop::Ctrl);
        MSG msg;
        int translated = 0;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (TranslateAccelerator(frame, table, &msg)) {
                ++translated;
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        EXPECT_EQ(translated, 1) << key;
    }
    EXPECT_EQ(Notices(), (std::vector<std::string>{"command 101/1"}));
    DestroyAcceleratorTable(table);
    DestroyWindow(frame);
    bar = nullptr;
}

} // namespace menu_loop_test

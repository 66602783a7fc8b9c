/*
 * Tests a popup menu that runs its own message loop: Track opens it, returns only when it has
 * closed, and answers the chosen command or 0. The steps given to DialogDriver beforehand run
 * inside that loop, find the menu through CPopupMenu::GetOpen and feed it mouse and keys. The main
 * window records the commands it is sent, so a test can compare them with Track's answer. Most
 * tests share the fixture's menu of five items, two of them greyed.
 */
#include <functional>
#include <string>
#include <vector>

#include "controls/CPopupMenu.h"
#include "controls/tests/ControlsTestUtil.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/VirtualKeys.h"

using platform::Desktop;
using platform::DialogDriver;

namespace c_popup_menu_test {

// Stands in as the program's main window and keeps the commands in the order they arrive.
class Main : public CWnd {
public:
    std::vector<UINT> commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The low word of wParam is the command's number. The message is still passed on, so the
        // window otherwise behaves as usual.
        if (message == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

struct PopupMenu : ctltest::ControlTest {
    void SetUp() override {
        ControlTest::SetUp();
        // The lambda gives colour 0 for each pixel, so the picture is plain dark blue.
        pictures.Add("PUZ_BCKG",
                     ctltest::PackedDib(8, 8, {RGB(0, 0, 128)}, [](int, int) { return 0; }));
        pictures.Register();
        ASSERT_TRUE(mainWnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0,
                                     400, 300, nullptr, nullptr));
        app.m_pMainWnd = &mainWnd;
        ::SetActiveWindow(mainWnd.m_hWnd);
        // The main window is a borderless popup at the screen's origin, so these numbers are
        // screen positions too: the anchor covers x 10 to 69 and y 10 to 29.
        ASSERT_TRUE(anchor.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, 10, 10,
                                    60, 20, mainWnd.m_hWnd, nullptr));
        menu.CreatePopupMenu();
        // Positions count from 0 and include this title, so "Open" is item 1 and "Close" item 4.
        menu.AppendMenu(MF_STRING | MF_GRAYED, 0, "Actions");
        menu.AppendMenu(MF_STRING, 101, "Open");
        menu.AppendMenu(MF_STRING, 102, "Save");
        menu.AppendMenu(MF_STRING | MF_GRAYED, 103, "Print");
        menu.AppendMenu(MF_STRING, 104, "Close");
        Desktop::PumpUntilIdle();
    }
    void TearDown() override {
        DialogDriver::Script({});
        // The fixture made the menu and destroys it; Track is lent only the handle.
        menu.DestroyMenu();
        anchor.DestroyWindow();
        // Cleared before the window goes, so that the application object does not keep a pointer
        // to a destroyed window.
        app.m_pMainWnd = nullptr;
        mainWnd.DestroyWindow();
        ControlTest::TearDown();
    }
    // The middle of item `index` of the open menu, on the screen.
    static CPoint Item(int index) {
        // Works only inside a script step, while Track is running; otherwise there is no open menu
        // to ask.
        CPopupList& list = CPopupMenu::GetOpen()->GetList();
        CRect r;
        list.GetItemRect(index, &r);
        list.ClientToScreen(&r);
        return r.CenterPoint();
    }
    // Builds a new CPopupMenu for each call and opens it at (20, 30), right at the anchor's lower
    // edge. The first argument, a resource number, can be 0 because a menu handle is given. The
    // script must be set before this is called, since the call does not return until the menu
    // closes.
    UINT Track(BOOL closeOnLeave = TRUE) {
        CPopupMenu popup(library);
        return popup.Track(0, 20, 30, &mainWnd, &anchor, menu.GetSafeHmenu(), closeOnLeave);
    }

    CWinApp app{"Controls"};
    Main mainWnd;
    CWnd anchor;
    CMenu menu;
};

TEST_F(PopupMenu, AClickChoosesAndTheMainWindowHearsIt) {
    DialogDriver::Script({[] {
        // A failed ASSERT here leaves only this step, not the whole test.
        ASSERT_NE(CPopupMenu::GetOpen(), nullptr);
        const CPoint p = Item(2);
        Desktop::MoveMouse(p.x, p.y);
        Desktop::Click(p.x, p.y);
    }});
    EXPECT_EQ(Track(), 102u);
    EXPECT_EQ(mainWnd.commands, (std::vector<UINT>{102}));
    EXPECT_EQ(CPopupMenu::GetOpen(), nullptr);
    // The caller's menu is still the caller's.
    EXPECT_EQ(menu.GetMenuItemCount(), 5u);
}

TEST_F(PopupMenu, GreyedItemsAreNeverChosen) {
    // The title and "Print" are greyed: clicking them cancels.
    DialogDriver::Script({[] {
        // Item 3 is "Print". The click ends the menu like a cancel, with 0 and no command.
        const CPoint p = Item(3);
        Desktop::MoveMouse(p.x, p.y);
        Desktop::Click(p.x, p.y);
    }});
    EXPECT_EQ(Track(), 0u);
    EXPECT_TRUE(mainWnd.commands.empty());

    // With all five items greyed, Down finds nothing to highlight and Enter has nothing to choose.
    for (UINT i = 0; i < 5; ++i)
        menu.EnableMenuItem(i, MF_BYPOSITION | MF_GRAYED);
    DialogDriver::Script({[] { Desktop::Key(VK_DOWN); }, [] { Desktop::Key(VK_RETURN); }});
    EXPECT_EQ(Track(), 0u);
    EXPECT_TRUE(mainWnd.commands.empty());
}

TEST_F(PopupMenu, KeysMoveChooseAndCancel) {
    DialogDriver::Script({[] {
                              // The pointer puts the highlight on "Open", Down moves it to "Save",
                              // and the letter S leads to "Save" as well, so Enter answers 102.
                              const CPoint p = Item(1);
                              Desktop::MoveMouse(p.x, p.y);
                          },
                          [] { Desktop::Key(VK_DOWN); }, [] { Desktop::Key('S'); },
                          [] { Desktop::Key(VK_RETURN); }});
    EXPECT_EQ(Track(), 102u);

    DialogDriver::Script({[] { Desktop::Key(VK_ESCAPE); }});
    EXPECT_EQ(Track(), 0u);
    // Still the one command from the first menu: Escape sent none.
    EXPECT_EQ(mainWnd.commands, (std::vector<UINT>{102}));
}

// A menu opened from the keyboard: the arrows step over the greyed title
// and greyed items, so the highlight is always on an item Enter chooses.
TEST_F(PopupMenu, ArrowKeysStepOverGreyedItems) {
    struct Case {
        std::vector<UINT> keys;
        UINT chosen;
    };
    // Items 1, 2 and 4 can be chosen. Three times Down therefore goes 101, 102, 104, and one Up
    // from there returns to 102.
    const Case cases[] = {
        {{VK_DOWN}, 101},                            // the title is skipped
        {{VK_DOWN, VK_DOWN, VK_DOWN}, 104},          // so is the greyed "Print"
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, 104}, // the last stays at the end
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_UP}, 102},   // and back over "Print"
        {{VK_DOWN, VK_UP}, 101},                     // Up never lands on the title
        {{VK_RIGHT, VK_RIGHT}, 102},
        {{VK_UP}, 104}, // from nothing, Up starts at the bottom
    };
    for (const Case& c : cases) {
        std::vector<std::function<void()>> steps;
        // The key is captured by value, because the steps run later, when this loop variable is
        // gone.
        for (UINT key : c.keys)
            steps.push_back([key] { Desktop::Key(key); });
        // Enter closes the menu, so Track returns and its answer shows where the highlight stood.
        steps.push_back([] { Desktop::Key(VK_RETURN); });
        DialogDriver::Script(steps);
        EXPECT_EQ(Track(), c.chosen) << c.keys.size() << " keys, first " << c.keys[0];
    }
}

TEST_F(PopupMenu, LeavingMenuAndAnchorClosesIt) {
    // The pointer starts on the anchor, as if the user had just clicked there.
    Desktop::MoveMouse(20, 15); // on the anchor
    Desktop::PumpUntilIdle();
    bool openBetween = false;
    DialogDriver::Script({[] {
                              const CPoint p = Item(1);
                              Desktop::MoveMouse(p.x, p.y);
                          },
                          [] { Desktop::MoveMouse(20, 15); },
                          [&] {
                              // Noted before the next move: going from the menu back to the anchor
                              // must not close it. The point (350, 250) is outside both, though
                              // still over the main window.
                              openBetween = CPopupMenu::GetOpen() != nullptr;
                              Desktop::MoveMouse(350, 250);
                          }});
    EXPECT_EQ(Track(), 0u);
    EXPECT_TRUE(openBetween);

    // Without close-on-leave only a choice or Escape ends it.
    DialogDriver::Script({[] {
                              const CPoint p = Item(1);
                              Desktop::MoveMouse(p.x, p.y);
                          },
                          [&] { Desktop::MoveMouse(350, 250); },
                          [&] {
                              // Here the pointer has already left both menu and anchor, and the
                              // menu must still be open.
                              openBetween = CPopupMenu::GetOpen() != nullptr;
                              Desktop::Key(VK_ESCAPE);
                          }});
    EXPECT_EQ(Track(FALSE), 0u);
    EXPECT_TRUE(openBetween);
}

TEST_F(PopupMenu, QuittingDuringTheMenuStillEndsTheProgram) {
    // The quit request arrives in the menu's own loop. It has to end that loop and still be
    // pending afterwards with its code 7, or the program's outer loop would never learn of it.
    DialogDriver::Script({[] { ::PostQuitMessage(7); }});
    EXPECT_EQ(Track(), 0u);
    int code = 0;
    EXPECT_TRUE(Desktop::QuitPending(&code));
    EXPECT_EQ(code, 7);
    EXPECT_EQ(CPopupMenu::GetOpen(), nullptr);
}

TEST_F(PopupMenu, TheMenuFitsItsItemsAndKeepsTheCallersCaptionActive) {
    const LONG_PTR own = ::GetWindowLongPtr(mainWnd.m_hWnd, GWLP_WNDPROC);
    // Filled in by the step, because the menu window no longer exists after Track.
    CRect window;
    LRESULT ncActivate = 0;
    DialogDriver::Script({[&] {
        CPopupMenu* open = CPopupMenu::GetOpen();
        open->GetWindowRect(&window);
        EXPECT_EQ(open->GetList().GetCount(), 5);
        // While the menu is open the main window runs under another window procedure; the last
        // check wants the old one back.
        EXPECT_NE(::GetWindowLongPtr(mainWnd.m_hWnd, GWLP_WNDPROC), own);
        // FALSE asks the window to draw its caption as inactive.
        ncActivate = mainWnd.SendMessage(WM_NCACTIVATE, FALSE);
        Desktop::Key(VK_ESCAPE);
    }});
    EXPECT_EQ(Track(), 0u);
    EXPECT_EQ(window.TopLeft(), CPoint(20, 30));
    // A lower bound only: five items must make the window taller than 76 pixels.
    EXPECT_GT(window.Height(), 5 * 10 + 26);
    EXPECT_EQ(ncActivate, TRUE);
    EXPECT_EQ(::GetWindowLongPtr(mainWnd.m_hWnd, GWLP_WNDPROC), own);
}

TEST_F(PopupMenu, WithoutAHandleTheMenuResourceNamedByTheTagOpens) {
    const char* kMenu = "MENU\nBEGIN\n    POPUP \"Pick\"\n    BEGIN\n"
                        "        MENUITEM \"Choices\", 0, GRAYED\n"
                        "        MENUITEM \"First\", 201\n"
                        "        MENUITEM \"Second\", 202\n"
                        "    END\nEND\n";
    // "#4" is the resource type of menus, and the name "#310" matches the number passed to Track
    // below.
    pictures.AddRaw("#4", "#310", kMenu);
    pictures.Register();
    int count = 0;
    DialogDriver::Script({[&] {
        count = CPopupMenu::GetOpen()->GetList().GetCount();
        const CPoint p = Item(2);
        Desktop::MoveMouse(p.x, p.y);
        Desktop::Click(p.x, p.y);
    }});
    // The fixture's Track always passes its own menu handle, so this test calls the class directly
    // with a null handle and no anchor.
    CPopupMenu popup(library);
    EXPECT_EQ(popup.Track(310, 20, 30, &mainWnd, nullptr, nullptr), 202u);
    // The three items inside the popup "Pick" are listed, not the single "Pick" entry around them.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(popup.Track(311, 20, 30, &mainWnd, nullptr, nullptr), 0u); // no such menu
}

} // namespace c_popup_menu_test

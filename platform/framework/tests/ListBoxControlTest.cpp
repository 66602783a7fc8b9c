/*
 * Creates list boxes as children of a test window and checks selection, notifications, drawing,
 * scroll bar and directory filling. Some steps are sent straight to the control as messages, while
 * others go through simulated mouse and keyboard input, which Desktop::PumpUntilIdle must work off
 * before a result is checked. What the parent was told collects in Notices and item draws collect
 * in ListDraws. Both logs keep growing, so a test clears them or compares just their tail.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/framework/CEdit.h"
#include "platform/framework/CListBox.h"
#include "platform/testing/ControlTestUtil.h"
#include "platform/window/ListBoxDefs.h"

using ctest::Notices;
using platform::Desktop;

namespace list_box_control_test {

struct ListWindow : ctest::ControlTest {
    // The strings go in unsorted and in mixed case, so LBS_SORT yields alaska, Maine, Ohio, Texas,
    // while other styles keep the order given. Notices are cleared after pumping, so a test starts
    // with an empty log.
    HWND List(DWORD style) {
        HWND h = Child("ListBox", "", WS_BORDER | style, 5, 5, 150, 80, 30);
        for (const char* s : {"Ohio", "alaska", "Texas", "Maine"})
            SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        Desktop::PumpUntilIdle();
        Notices().clear();
        return h;
    }
    // Asks the control where the item lies and clicks at half its height. The index must name an
    // existing item that is scrolled into view, or the click lands elsewhere.
    void ClickItem(HWND h, int index, int mods = 0) {
        RECT r;
        SendMessage(h, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        POINT p = Desktop::ScreenPoint(h, 10, (r.top + r.bottom) / 2);
        // Ctrl has to be down before the click and up after it, or it would also modify the input
        // that follows.
        if (mods & Desktop::Ctrl)
            Desktop::KeyDown(VK_CONTROL);
        Desktop::Click(p.x, p.y);
        if (mods & Desktop::Ctrl)
            Desktop::KeyUp(VK_CONTROL);
        Desktop::PumpUntilIdle();
    }
};

TEST_F(ListWindow, UsersChangesAreToldTheProgramsAreNot) {
    HWND h = List(LBS_NOTIFY | LBS_SORT);
    CListBox list;
    list.Attach(h);
    CString text;
    list.GetText(0, text);
    // Sorting ignores case: by byte value "Maine" would come before "alaska".
    EXPECT_EQ(text, "alaska");
    EXPECT_EQ(list.SetCurSel(2), 2);
    EXPECT_TRUE(Notices().empty());
    ClickItem(h, 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    Desktop::Key(VK_DOWN);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(list.GetCurSel(), 2);
    Desktop::Type("t");
    Desktop::PumpUntilIdle();
    EXPECT_EQ(list.GetCurSel(), 3);
    // An entry is the control id, a colon and the notification code. The first click brings the
    // focus before it selects; the click, the arrow key and the typed letter then report one
    // change each.
    EXPECT_EQ(Notices(),
              (std::vector<std::string>{"30:4", "30:1", "30:1", "30:1"})); // SETFOCUS, SELCHANGE x3
    Notices().clear();
    RECT r;
    list.GetItemRect(0, &r);
    POINT p = Desktop::ScreenPoint(h, 10, (r.top + r.bottom) / 2);
    Desktop::DoubleClick(p.x, p.y);
    Desktop::PumpUntilIdle();
    // Just the last notice is compared, because the double click also moves the selection from
    // item 3 to item 0.
    EXPECT_EQ(Notices().back(), "30:2"); // LBN_DBLCLK
    // Starting at -1 searches from the first item, and the match ignores case.
    EXPECT_EQ(list.FindStringExact(-1, "TEXAS"), 3);
    // The object merely borrowed the window made by Child, so it gives the handle back before it
    // goes out of scope.
    list.Detach();
}

TEST_F(ListWindow, WithoutNotifyNothingIsTold) {
    HWND h = List(0);
    ClickItem(h, 2);
    EXPECT_EQ(SendMessage(h, LB_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(Notices().empty());
    // The list asks for arrows and characters but not for Tab, which a dialog can go on using to
    // move between controls.
    EXPECT_EQ(SendMessage(h, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(ListWindow, MultipleSelectionByMouseAndTabbedText) {
    HWND h = List(LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_USETABSTOPS);
    ClickItem(h, 0);
    // With Ctrl the click adds item 2 and leaves item 0 selected; a plain click would replace the
    // selection.
    ClickItem(h, 2, Desktop::Ctrl);
    int items[4] = {};
    EXPECT_EQ(SendMessage(h, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(items)), 2);
    EXPECT_EQ(items[0], 0);
    EXPECT_EQ(items[1], 2);
    int stops[] = {48, 188};
    EXPECT_TRUE(SendMessage(h, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops)));
    SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Form 1040\t2"));
    // The unsorted list puts the new string at index 4. Its length counts the tab as one
    // character: 9 for "Form 1040", 1 for the tab, 1 for "2".
    EXPECT_EQ(SendMessage(h, LB_GETTEXTLEN, 4, 0), 11);
    Desktop::PumpUntilIdle();
}

TEST_F(ListWindow, OwnerDrawnItemsAreMeasuredAndDrawnByTheParent) {
    HWND h = Child("ListBox", "", LBS_OWNERDRAWVARIABLE | LBS_NOTIFY, 5, 5, 150, 80, 31);
    SendMessage(h, LB_ADDSTRING, 0, 77); // data, no strings
    EXPECT_EQ(SendMessage(h, LB_GETITEMDATA, 0, 0), 77);
    // Without LBS_HASSTRINGS the search compares the stored value, so 77 is found at index 0.
    EXPECT_EQ(SendMessage(h, LB_FINDSTRING, static_cast<WPARAM>(-1), 77), 0);
    Desktop::PumpUntilIdle();
    ASSERT_FALSE(Notices().empty());
    EXPECT_EQ(Notices().back(), "31:WM_DRAWITEM(0)");
}

TEST_F(ListWindow, TheScrollBarShowsOnceTheItemsNoLongerFit) {
    HWND h = Child("ListBox", "", WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 5, 5, 150, 60, 31);
    RECT client{};
    GetClientRect(h, &client);
    // Measured while the list is empty, as the width to compare with once the bar is there.
    const LONG fullWidth = client.right;
    SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("January"));
    Desktop::PumpUntilIdle();
    EXPECT_EQ(GetWindowLongPtr(h, GWL_STYLE) & WS_VSCROLL, 0) << "one item fits: no bar";

    for (const char* m : {"February", "March", "April", "May", "June", "July", "August"})
        SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m));
    Desktop::PumpUntilIdle();
    EXPECT_NE(GetWindowLongPtr(h, GWL_STYLE) & WS_VSCROLL, 0) << "eight items do not fit";
    GetClientRect(h, &client);
    EXPECT_LT(client.right, fullWidth) << "the bar takes its room";

    SendMessage(h, LB_RESETCONTENT, 0, 0);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(GetWindowLongPtr(h, GWL_STYLE) & WS_VSCROLL, 0) << "emptied: the bar goes again";
}

TEST_F(ListWindow, OwnerDrawnListsDrawSelectionAndFocusChangesOnTheirOwn) {
    using ctest::ListDraws;
    HWND h =
        Child("ListBox", "", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, 5, 5, 150, 80, 31);
    for (const char* s : {"Ohio", "Texas", "Maine"})
        SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // Selection and focus are both set before pumping, so the final repaint already shows item 0
    // with both.
    SendMessage(h, LB_SETCURSEL, 0, 0);
    SetFocus(h);
    Desktop::PumpUntilIdle();
    // A repaint draws every item whole, then the focus on its own.
    EXPECT_EQ(std::vector<std::string>(ListDraws().end() - 4, ListDraws().end()),
              (std::vector<std::string>{"0:ENTIRE:17", "1:ENTIRE:0", "2:ENTIRE:0", "0:FOCUS:17"}));

    ListDraws().clear();
    SendMessage(h, LB_SETCURSEL, 2, 0);
    // An entry is item, action and state, where 17 is ODS_SELECTED (1) plus ODS_FOCUS (16). These
    // draws happen inside the LB_SETCURSEL call, since nothing is pumped before the check: the old
    // item is drawn before the new one, first for selection, then for focus.
    EXPECT_EQ(ListDraws(),
              (std::vector<std::string>{"0:SELECT:0", "2:SELECT:17", "0:FOCUS:0", "2:FOCUS:17"}));

    ListDraws().clear();
    SetFocus(parent);
    // State 1 means the item stays selected after the focus has left.
    EXPECT_EQ(ListDraws(), (std::vector<std::string>{"2:FOCUS:1"}));
    ListDraws().clear();
    SetFocus(h);
    EXPECT_EQ(ListDraws(), (std::vector<std::string>{"2:FOCUS:17"}));
    Desktop::PumpUntilIdle();
}

TEST_F(ListWindow, DirListsPlainFilesMatchedIgnoringCase) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("lbdir-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // A directory whose name fits the pattern, to show that DDL_READWRITE leaves directories out.
    std::filesystem::create_directories(dir / "SUB.XWD");
    for (const char* name : {"b.xwd", "A.XWD", "c.Xwd", "notes.txt", ".hidden.xwd"})
        std::ofstream(dir / name) << "x";
    HWND h = Child("ListBox", "", WS_BORDER | LBS_SORT, 5, 5, 150, 80, 31);
    std::string pattern = dir.string() + "/*.xwd";
    LRESULT last = SendMessage(h, LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>(pattern.c_str()));
    CListBox list;
    list.Attach(h);
    std::vector<std::string> names;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        names.push_back(text.GetString());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A.XWD", "b.xwd", "c.Xwd"}));
    // LB_DIR answers with an index, not a count: three names end at index 2.
    EXPECT_EQ(last, 2);
    std::string none = dir.string() + "/*.PRN";
    EXPECT_EQ(SendMessage(h, LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>(none.c_str())),
              LB_ERR);
    // A pattern without matches reports LB_ERR and leaves the earlier names in place.
    EXPECT_EQ(list.GetCount(), 3);
    list.Detach();
    std::filesystem::remove_all(dir);
}

} // namespace list_box_control_test

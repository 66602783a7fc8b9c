#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/CComboBox.h"
#include "platform/framework/CListBox.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/stdcontrols/ComboBoxControl.h"
#include "platform/stdcontrols/DialogManager.h"
#include "platform/testing/ControlTestUtil.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/ListBoxDefs.h"

using ctest::Notices;
using platform::Desktop;

namespace combo_box_control_test {

std::string Code(int code) {
    return "40:" + std::to_string(code);
}

struct ComboWindow : ctest::ControlTest {
    HWND Combo(DWORD type) {
        HWND h = Child("ComboBox", "", type | CBS_SORT | WS_VSCROLL, 5, 5, 150, 100, 40);
        for (const char* s : {"Ohio", "Alaska", "Texas"})
            SendMessage(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        SetFocus(h);
        Desktop::PumpUntilIdle();
        Notices().clear();
        return h;
    }
    // A dialog-like top window for the framework's own control objects.
    static bool MakeHost(CWnd& host) {
        return host.CreateEx(0, "#32770", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                             nullptr) != FALSE;
    }
};

TEST_F(ComboWindow, EditNoticesComeOnlyFromTyping) {
    HWND h = Combo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    CComboBox combo;
    combo.Attach(h);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_EQ(Text(h), "Ohio");
    SetWindowText(h, "Set by program");
    EXPECT_TRUE(Notices().empty());
    Desktop::Type("x");
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Notices(), (std::vector<std::string>{Code(CBN_EDITUPDATE), Code(CBN_EDITCHANGE)}));
    CString item;
    combo.GetLBText(2, item);
    EXPECT_EQ(item, "Texas");
    combo.Detach();
}

TEST_F(ComboWindow, ArrowsChooseAndDroppingDownIsFramed) {
    HWND h = Combo(CBS_DROPDOWNLIST);
    Desktop::Key(VK_DOWN);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(SendMessage(h, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(Text(h), "Alaska");
    Desktop::Key(VK_F4);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(SendMessage(h, CB_GETDROPPEDSTATE, 0, 0));
    Desktop::Key(VK_DOWN);
    Desktop::Key(VK_RETURN);
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(SendMessage(h, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(Text(h), "Ohio");
    EXPECT_EQ(Notices(), (std::vector<std::string>{Code(CBN_SELCHANGE), Code(CBN_DROPDOWN),
                                                   Code(CBN_SELCHANGE), Code(CBN_SELENDOK),
                                                   Code(CBN_CLOSEUP)}));
    Notices().clear();
    Desktop::Type("t");
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Text(h), "Texas");
    EXPECT_EQ(Notices(), (std::vector<std::string>{Code(CBN_SELCHANGE)}));
    EXPECT_EQ(
        SendMessage(h, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("al")),
        0);
    EXPECT_EQ(Text(h), "Alaska");
    EXPECT_EQ(SendMessage(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>("OHIO")),
              1);
    EXPECT_EQ(SendMessage(h, CB_LIMITTEXT, 5, 0), CB_ERR); // no edit to limit
}

TEST_F(ComboWindow, ClickingAnItemInTheDroppedListChoosesIt) {
    HWND h = Combo(CBS_DROPDOWN);
    SendMessage(h, CB_SHOWDROPDOWN, TRUE, 0);
    Desktop::PumpUntilIdle();
    HWND list = platform::ComboBoxControl::ListOf(h);
    ASSERT_TRUE(IsWindowVisible(list));
    RECT r;
    SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
    POINT p = Desktop::ScreenPoint(list, 5, (r.top + r.bottom) / 2);
    Desktop::Click(p.x, p.y);
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(Text(h), "Texas");
    EXPECT_EQ(SendMessage(h, CB_GETCURSEL, 0, 0), 2);
}

// A chosen value wider than the box shows from its start, all of it
// selected so typing replaces it; a list longer than the dropped part has a
// bar to reach every item with the mouse.
TEST_F(ComboWindow, ALongValueShowsFromItsStartAndALongListScrolls) {
    HWND h = Combo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
    const std::string wide = "Restaurant, bar or catering business of any size or kind";
    const int at =
        static_cast<int>(SendMessage(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str())));
    for (int i = 0; i < 12; ++i) {
        const std::string item = "Zone " + std::to_string(10 + i);
        SendMessage(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    HWND edit = GetWindow(h, GW_CHILD);
    ASSERT_NE(edit, nullptr);
    const LRESULT first = SendMessage(edit, EM_POSFROMCHAR, 0, 0);
    EXPECT_GE(static_cast<short>(LOWORD(first)), 0) << "the start is scrolled out of the box";
    DWORD start = 0, end = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, wide.size());
    // The dialog manager's select-all on a focus move reaches the edit.
    SendMessage(edit, EM_SETSEL, 2, 2);
    SendMessage(h, EM_SETSEL, 0, -1);
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, wide.size());

    SendMessage(h, CB_SETCURSEL, 14, 0);
    SendMessage(h, CB_SHOWDROPDOWN, TRUE, 0);
    Desktop::PumpUntilIdle();
    HWND list = platform::ComboBoxControl::ListOf(h);
    ASSERT_TRUE(IsWindowVisible(list));
    EXPECT_NE(GetWindowLongPtr(list, GWL_STYLE) & WS_VSCROLL, 0) << "no bar on a long list";
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &si));
    EXPECT_EQ(si.nMax, 15);
    EXPECT_LT(static_cast<int>(si.nPage), 16);
    EXPECT_GT(si.nPos, 0); // the choice is in view
    SendMessage(h, CB_SHOWDROPDOWN, FALSE, 0);

    // A short list chosen from before it ever dropped (its list then had room
    // for one row) drops with every item in view, the first at the top.
    HWND shortList = Combo(CBS_DROPDOWN);
    SendMessage(shortList, CB_SETCURSEL, 2, 0);
    SendMessage(shortList, CB_SHOWDROPDOWN, TRUE, 0);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(SendMessage(shortList, CB_GETTOPINDEX, 0, 0), 0);
}

TEST_F(ComboWindow, TheBoxShowsNoScrollBarOfItsOwn) {
    for (DWORD type : {CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST}) {
        HWND h = Combo(type);
        EXPECT_EQ(GetWindowLongPtr(h, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0) << type;
        RECT window{}, client{};
        GetWindowRect(h, &window);
        GetClientRect(h, &client);
        EXPECT_EQ(client.right, window.right - window.left) << type << ": no room kept for a bar";
        DestroyWindow(h);
    }
}

TEST_F(ComboWindow, TheDroppedListTakesTheWidthAskedForButNeverLess) {
    HWND h = Combo(CBS_DROPDOWNLIST);
    CComboBox combo;
    combo.Attach(h);
    EXPECT_EQ(combo.GetDroppedWidth(), 150);
    EXPECT_EQ(combo.SetDroppedWidth(260), 260);
    EXPECT_EQ(combo.GetDroppedWidth(), 260);
    combo.ShowDropDown(TRUE);
    RECT list;
    combo.GetDroppedControlRect(&list);
    EXPECT_EQ(list.right - list.left, 260);
    combo.ShowDropDown(FALSE);
    // Narrower than the box: the box's width stands.
    EXPECT_EQ(combo.SetDroppedWidth(40), 150);
    combo.ShowDropDown(TRUE);
    combo.GetDroppedControlRect(&list);
    EXPECT_EQ(list.right - list.left, 150);
    combo.Detach();
}

// An owner-drawn combo box object that logs what its parent hands on.
struct DrawnCombo : CComboBox {
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        log.push_back("draw " + std::to_string(dis->itemID) + " type " +
                      std::to_string(dis->CtlType) + (dis->hwndItem == m_hWnd ? " self" : ""));
    }
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        log.push_back("measure type " + std::to_string(mis->CtlType));
        mis->itemHeight = 21;
    }
    std::vector<std::string> log;
};

// The edit of the combo box, taken over by an object of its own.
struct KeyedEdit : CWnd {
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CHAR)
            chars += static_cast<char>(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::string chars;
};

TEST_F(ComboWindow, TheSelectionFieldIsTallerThanItsFontsLine) {
    // Letters that reach above the font's ascent ("Q", "O") must not be cut
    // at the field's top: a pixel of room above and below the line.
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(80, "MS Sans Serif"));
    CWnd host;
    ASSERT_TRUE(MakeHost(host));
    CComboBox combo;
    ASSERT_TRUE(combo.CreateEx(0, "COMBOBOX", nullptr,
                               WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                               CRect(5, 5, 150, 120), &host, 45));
    combo.SetFont(&font);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    dc.SelectObject(&font);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    EXPECT_EQ(combo.GetItemHeight(-1), tm.tmHeight + 2);
    CRect r;
    combo.GetWindowRect(&r);
    EXPECT_EQ(r.Height(), tm.tmHeight + 8);
}

TEST_F(ComboWindow, AnOwnerDrawnComboBoxDrawsAndMeasuresItsOwnItems) {
    CWnd host;
    ASSERT_TRUE(MakeHost(host));
    DrawnCombo combo;
    ASSERT_TRUE(combo.CreateEx(0, "COMBOBOX", nullptr,
                               WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN |
                                   CBS_OWNERDRAWFIXED | CBS_AUTOHSCROLL | CBS_HASSTRINGS,
                               CRect(5, 5, 150, 120), &host, 44));
    // Fixed items are measured once, when the box is made.
    EXPECT_EQ(combo.log, std::vector<std::string>{"measure type 3"});
    EXPECT_EQ(combo.GetItemHeight(0), 21);
    KeyedEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(1001, &combo));
    for (const char* s : {"AL: Alabama", "CA: California"})
        combo.AddString(s);

    // The selection field and the items have heights of their own; a
    // height of 0 is refused.
    CRect before;
    combo.GetWindowRect(&before);
    EXPECT_EQ(combo.SetItemHeight(-1, 30), CB_OKAY);
    EXPECT_EQ(combo.SetItemHeight(0, 17), CB_OKAY);
    EXPECT_EQ(combo.SetItemHeight(0, 0), CB_ERR);
    EXPECT_EQ(combo.GetItemHeight(-1), 30);
    EXPECT_EQ(combo.GetItemHeight(0), 17);
    CRect after;
    combo.GetWindowRect(&after);
    EXPECT_EQ(after.Height(), 36);
    EXPECT_NE(after.Height(), before.Height());

    combo.log.clear();
    combo.ShowDropDown(TRUE);
    Desktop::PumpUntilIdle();
    ASSERT_FALSE(combo.log.empty());
    EXPECT_EQ(combo.log.front(), "draw 0 type 3 self");
    combo.ShowDropDown(FALSE);

    edit.SetFocus();
    Desktop::Type("ca");
    Desktop::PumpUntilIdle();
    EXPECT_EQ(edit.chars, "ca");
    EXPECT_EQ(Text(combo.GetSafeHwnd()), "ca");
    host.DestroyWindow();
}

// A window that draws its plain list's items itself, as dialogs do.
struct DrawingParent : CWnd {
    void OnDrawItem(int id, LPDRAWITEMSTRUCT dis) override {
        log.push_back("parent draws " + std::to_string(id) + " item " +
                      std::to_string(dis->itemID));
    }
    std::vector<std::string> log;
};

// A list or combo box object that does not draw its items itself leaves
// them to the parent's own handler rather than swallowing them.
TEST_F(ComboWindow, APlainListObjectLeavesItsItemsToTheParentsDrawing) {
    DrawingParent host;
    ASSERT_TRUE(MakeHost(host));
    CListBox list;
    ASSERT_TRUE(list.CreateEx(0, "LISTBOX", nullptr,
                              WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                              CRect(5, 5, 150, 120), &host, 45));
    list.AddString("Call the accountant");
    list.Invalidate();
    list.UpdateWindow();
    Desktop::PumpUntilIdle();
    ASSERT_FALSE(host.log.empty());
    EXPECT_EQ(host.log.front(), "parent draws 45 item 0");
}

// An edit that takes Enter itself, as one that moves on to the next
// question does.
struct EnterTakingEdit : KeyedEdit {
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_GETDLGCODE) {
            const auto* msg = reinterpret_cast<const MSG*>(lParam);
            const LRESULT code = KeyedEdit::WindowProc(message, wParam, lParam);
            return msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN
                       ? code | DLGC_WANTALLKEYS
                       : code;
        }
        return KeyedEdit::WindowProc(message, wParam, lParam);
    }
};

// The dialog's own commands; the combo boxes' notices are left out.
struct CommandLog : CWnd {
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            commands.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
    std::vector<UINT> commands;
};

TEST_F(ComboWindow, EnterGoesToTheComboBoxsEditWhenTheEditAsksForIt) {
    CommandLog host;
    ASSERT_TRUE(MakeHost(host));
    CComboBox combos[2];
    EnterTakingEdit taking;
    KeyedEdit plain;
    KeyedEdit* edits[2] = {&taking, &plain};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(
            combos[i].CreateEx(0, "COMBOBOX", nullptr,
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                               CRect(5, 5 + 35 * i, 150, 120 + 35 * i), &host, 44 + i));
        ASSERT_TRUE(edits[i]->SubclassDlgItem(1001, &combos[i]));
    }
    const auto pressEnterIn = [&](KeyedEdit& edit) {
        edit.SetFocus();
        Desktop::PumpUntilIdle();
        MSG enter{edit.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
        EXPECT_TRUE(::IsDialogMessage(host.GetSafeHwnd(), &enter));
        Desktop::PumpUntilIdle();
    };

    // The dialog asks the window with the focus, not only the combo box:
    // the key is the edit's, and no default button is pressed.
    pressEnterIn(taking);
    EXPECT_EQ(taking.chars, "\r");
    EXPECT_TRUE(host.commands.empty());

    // An edit that does not ask for it leaves Enter to the dialog.
    pressEnterIn(plain);
    EXPECT_EQ(plain.chars, "");
    EXPECT_EQ(host.commands, std::vector<UINT>{IDOK});
    host.DestroyWindow();
}

// The wheel over the dropped list scrolls the list, three rows a notch, and
// leaves it dropped with the choice unchanged; dropped again it opens on the
// choice.
TEST_F(ComboWindow, TheWheelOverTheDroppedListScrollsIt) {
    for (DWORD type : {CBS_DROPDOWN, CBS_DROPDOWNLIST}) {
        SCOPED_TRACE(type);
        HWND h = Combo(type);
        for (int i = 0; i < 20; ++i) {
            const std::string item = "Zone " + std::to_string(10 + i);
            SendMessage(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        }
        SendMessage(h, CB_SETCURSEL, 0, 0);
        SendMessage(h, CB_SHOWDROPDOWN, TRUE, 0);
        Desktop::PumpUntilIdle();
        HWND list = platform::ComboBoxControl::ListOf(h);
        ASSERT_TRUE(IsWindowVisible(list));
        ASSERT_EQ(SendMessage(h, CB_GETTOPINDEX, 0, 0), 0);
        RECT r;
        GetClientRect(list, &r);
        const POINT over = Desktop::ScreenPoint(list, r.right / 2, r.bottom / 2);
        const struct {
            int notches;
            LRESULT top;
        } turns[] = {{-1, 3}, {-2, 9}, {1, 6}};
        for (const auto& t : turns) {
            Desktop::Wheel(over.x, over.y, t.notches);
            Desktop::PumpUntilIdle();
            EXPECT_EQ(SendMessage(h, CB_GETTOPINDEX, 0, 0), t.top) << t.notches;
        }
        EXPECT_TRUE(IsWindowVisible(list));
        EXPECT_EQ(SendMessage(h, CB_GETCURSEL, 0, 0), 0);
        // Dropped again, the list shows the choice, not where the wheel left it.
        SendMessage(h, CB_SHOWDROPDOWN, FALSE, 0);
        SendMessage(h, CB_SHOWDROPDOWN, TRUE, 0);
        Desktop::PumpUntilIdle();
        EXPECT_EQ(SendMessage(h, CB_GETTOPINDEX, 0, 0), 0);
        // A choice near the end fills the list to its last row.
        SendMessage(h, CB_SHOWDROPDOWN, FALSE, 0);
        SendMessage(h, CB_SETCURSEL, 21, 0);
        SendMessage(list, LB_SETTOPINDEX, 0, 0);
        SendMessage(h, CB_SHOWDROPDOWN, TRUE, 0);
        Desktop::PumpUntilIdle();
        const int rows = static_cast<int>(r.bottom / SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
        EXPECT_EQ(SendMessage(h, CB_GETTOPINDEX, 0, 0), 23 - rows);
        SendMessage(h, CB_SHOWDROPDOWN, FALSE, 0);
        DestroyWindow(h);
    }
}

} // namespace combo_box_control_test

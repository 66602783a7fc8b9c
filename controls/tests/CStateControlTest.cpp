/*
 * Tests a state field made of an edit, a button and a popdown list, together with the state table
 * behind it. Typed text is completed from the list, and a selection made in the list is written
 * back into the edit. The mode decides whether the list holds codes, names or items the caller
 * adds. Focus moves between edit and list, while the parent should see a single edit; the notices
 * it receives are logged and counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "controls/CStateControl.h"
#include "controls/PopdownFilter.h"
#include "controls/StateTable.h"
#include "platform/framework/CClientDC.h"
#include "platform/testing/ControlTestUtil.h"
#include "platform/window/Desktop.h"
#include "platform/window/VirtualKeys.h"

using platform::Desktop;

TEST(StateTable, LooksUpNamesThenCodes) {
    EXPECT_EQ(std::string(StateTable::CodeOf("Texas").GetString()), "TX");
    EXPECT_EQ(std::string(StateTable::CodeOf("TX").GetString()), "TX");
    // Whole names are compared with case, so "texas" is neither a name nor a code, and the answer
    // is empty.
    EXPECT_EQ(std::string(StateTable::CodeOf("texas").GetString()), "");
    EXPECT_EQ(std::string(StateTable::CodeOf("Quebec").GetString()), "PQ");
    EXPECT_EQ(std::string(StateTable::NameOf("PQ").GetString()), "Quebec");
    EXPECT_EQ(std::string(StateTable::CodeOf("ZZ").GetString()), "");
    // The second argument picks what is searched and answered: 1 for codes, 2 for names. Prefixes
    // ignore case. "NE" comes before "NC" here, so the codes are not searched in their own
    // alphabetical order.
    EXPECT_EQ(std::string(StateTable::FindPrefix("n", 1).GetString()), "NE");
    EXPECT_EQ(std::string(StateTable::FindPrefix("new y", 2).GetString()), "New York");
    // "Quebec" begins with Q, but only codes are searched here. An empty prefix matches nothing
    // rather than the first entry.
    EXPECT_EQ(std::string(StateTable::FindPrefix("Q", 1).GetString()), "");
    EXPECT_EQ(std::string(StateTable::FindPrefix("", 1).GetString()), "");
}

namespace c_state_control_test {

struct State : ctest::ControlTest {
    void SetUp() override {
        ControlTest::SetUp();
        ctl = std::make_unique<CStateControl>();
        // The number 80 is the control's id and appears in front of its logged notices.
        ASSERT_TRUE(ctl->Create(CRect(10, 10, 160, 34), CWnd::FromHandle(parent), 80));
        ctl->ShowWindow(SW_SHOW);
        // A second edit, so that the focus has somewhere to go when it leaves the control.
        other = Child("EDIT", "", 0, 10, 150, 100, 20, 60);
        ::SetActiveWindow(parent);
    }
    void TearDown() override {
        // The window is destroyed while its C++ object is still alive to handle the last messages.
        ctl->DestroyWindow();
        ctl.reset();
        ControlTest::TearDown();
    }
    // Sends the characters straight to the edit, one by one, so completion runs after each as it
    // does for a user. The cast to BYTE keeps characters above 127 from turning into negative
    // numbers.
    void Type(const std::string& text) {
        for (char c : text)
            ctl->GetEdit().SendMessage(WM_CHAR, static_cast<BYTE>(c), 1);
    }
    std::string Shown() {
        CString text;
        ctl->GetEditText(text);
        return text.GetString();
    }
    std::pair<int, int> Sel() {
        int s = 0, e = 0;
        ctl->GetEdit().GetSel(s, e);
        return {s, e};
    }
    CStateListBox& List() { return ctl->GetPopdownList().GetList(); }
    bool Open() { return ctl->GetPopdownList().IsWindowVisible() != FALSE; }
    std::unique_ptr<CStateControl> ctl;
    HWND other = nullptr;
};

TEST_F(State, CodeModeCompletesWithTheRestSelected) {
    ASSERT_TRUE(ctl->SetMode(C3DPopdownState::kModeCodes));
    EXPECT_EQ(List().GetCount(), StateTable::kCount); // "ZZ" never listed
    EXPECT_LT(List().FindStringExact(-1, "ZZ"), 0);
    ctl->GetEdit().SetFocus();
    Type("N");
    EXPECT_EQ(Shown(), "NE");
    // The typed "N" stays and the added "E" is selected, so the next letter replaces it: "Y" gives
    // "NY", not "NEY".
    EXPECT_EQ(Sel(), std::make_pair(1, 2));
    Type("Y");
    EXPECT_EQ(Shown(), "NY");
    EXPECT_EQ(std::string(ctl->GetStateName().GetString()), "New York");
    // A mode outside the known ones is refused.
    EXPECT_FALSE(ctl->SetMode(3));
}

TEST_F(State, NameModeCompletesNames) {
    ctl->SetMode(C3DPopdownState::kModeNames);
    ctl->GetEdit().SetFocus();
    Type("tex");
    // The entry's own spelling replaces what was typed, capital letter included.
    EXPECT_EQ(Shown(), "Texas");
    EXPECT_EQ(std::string(ctl->GetStateCode().GetString()), "TX");
}

TEST_F(State, FreeListTakesTheLongestCommonStartAndClearsOnNoMatch) {
    ctl->SetMode(C3DPopdownState::kModeFreeList);
    EXPECT_EQ(List().GetCount(), 0);
    for (const char* item : {"Sole proprietor", "Partnership", "S corporation", "C corporation"})
        List().AddString(item);
    ctl->GetEdit().SetFocus();
    // "Sole proprietor" shares only the "s", while "S corporation" shares all three characters and
    // wins.
    ctl->GetEdit().SetWindowText("s c");
    EXPECT_EQ(Shown(), "S corporation");
    EXPECT_EQ(List().GetCurSel(), 2);
    ctl->GetEdit().SetWindowText("so");
    EXPECT_EQ(Shown(), "Sole proprietor");
    // No item starts with "x", so both the text and the selection are cleared.
    ctl->GetEdit().SetWindowText("x");
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(List().GetCurSel(), -1);
}

TEST_F(State, TheListPutsItsEntryIntoTheEditAndClosesOnItsKeys) {
    ctl->SetMode(C3DPopdownState::kModeCodes);
    ctl->GetEdit().SetFocus();
    Type("T");
    for (UINT key : {VK_RETURN, VK_TAB, VK_ESCAPE, VK_SPACE}) {
        // Acts like a click on the drop button.
        ctl->SendMessage(WM_COMMAND, CDropControl::kButtonId, 0);
        ASSERT_TRUE(Open());
        EXPECT_EQ(::GetFocus(), List().m_hWnd);
        List().SendMessage(WM_KEYDOWN, VK_DOWN, 1); // a selection change fills the edit
        const std::string moved = Shown();
        List().SendMessage(WM_KEYDOWN, key, 1);
        EXPECT_FALSE(Open()) << key;
        // The arrow has already filled the edit, so the closing key, Escape included, must leave
        // the text alone.
        EXPECT_EQ(Shown(), moved);
        EXPECT_EQ(::GetFocus(), ctl->GetEdit().m_hWnd);
        EXPECT_EQ(PopdownFilter::GetOpen(), nullptr);
    }
    // A double click takes the entry under it.
    ctl->SendMessage(WM_COMMAND, CDropControl::kButtonId, 0);
    CRect item;
    // The row below the current one, so the click has to change the selection and not merely
    // confirm it.
    List().GetItemRect(List().GetCurSel() + 1, &item);
    List().ClientToScreen(&item);
    Desktop::DoubleClick(item.CenterPoint().x, item.CenterPoint().y);
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Shown().empty());
}

TEST_F(State, ThePopdownDropsBelowAsWideAsTheControlWithEightRows) {
    ctl->SetMode(C3DPopdownState::kModeNames);
    ctl->GetPopdownList().ShowPopup();
    CRect pr, cr;
    ctl->GetPopdownList().GetWindowRect(&pr);
    ctl->GetWindowRect(&cr);
    // Below the control there is a gap of one pixel; above it, further down, the two edges touch.
    EXPECT_EQ(pr.top, cr.bottom + 1);
    EXPECT_EQ(pr.Width(), cr.Width());
    EXPECT_EQ(pr.Height(), 8 * List().GetItemHeight(0) + 2);
    ctl->GetPopdownList().HidePopup();
    // Near the screen's bottom it goes above the control.
    ctl->MoveWindow(10, 260, 150, 24);
    ctl->GetPopdownList().ShowPopup();
    ctl->GetPopdownList().GetWindowRect(&pr);
    // Read again because the control has moved.
    ctl->GetWindowRect(&cr);
    EXPECT_EQ(pr.bottom, cr.top);
    ctl->GetPopdownList().HidePopup();
}

TEST_F(State, TheParentSeesOneEditAndAChangeOnLeaving) {
    ctl->SetMode(C3DPopdownState::kModeCodes);
    ctl->GetEdit().SetFocus();
    Type("O");
    // Opening moves the focus into the list. That must not look to the parent as if the control
    // had lost it.
    ctl->GetPopdownList().ShowPopup();
    ctl->GetPopdownList().HidePopup(); // the change is told on closing
    ::SetFocus(other);
    auto& log = ctest::Notices();
    // Counts exact matches, so each check covers both the id and the kind of notice.
    auto has = [&](const std::string& n) { return std::count(log.begin(), log.end(), n); };
    EXPECT_EQ(has("80:EN_SETFOCUS"), 2); // typing, and back from the list
    EXPECT_GE(has("80:EN_CHANGE"), 1);
    EXPECT_EQ(has("80:EN_KILLFOCUS"), 1); // not while the list had the focus
    EXPECT_EQ(has("80:0"), 1);
    EXPECT_EQ(has("80:EN_UPDATE"), 0);
}

TEST_F(State, TheControlsFocusGoesToItsEditAndTabToTheParent) {
    ctl->GetEdit().SetWindowText("Ohio");
    ctl->SetFocus();
    EXPECT_EQ(::GetFocus(), ctl->GetEdit().m_hWnd);
    // Focus coming from outside selects the whole text, here the four letters of "Ohio".
    EXPECT_EQ(Sel(), std::make_pair(0, 4));
    EXPECT_TRUE(ctl->IsButtonShown());
    ctl->GetEdit().SendMessage(WM_KEYDOWN, VK_TAB, 1);
    // The edit passes Tab on as a message posted to the parent, so it has to be taken from the
    // queue.
    MSG msg{};
    EXPECT_TRUE(::PeekMessage(&msg, parent, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(VK_TAB));
}

TEST_F(State, ArrowsReachTheListAndAltDownOpensIt) {
    ctl->SetMode(C3DPopdownState::kModeCodes);
    ctl->GetEdit().SetFocus();
    Type("TX");
    ctl->GetEdit().SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(Shown(), "UT");
    ctl->GetEdit().SendMessage(WM_KEYDOWN, VK_UP, 1);
    EXPECT_EQ(Shown(), "TX");
    EXPECT_FALSE(Open());
    // This bit of lParam says that Alt is held down.
    ctl->GetEdit().SendMessage(WM_SYSKEYDOWN, VK_DOWN, 0x20000000);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(Open());
    // The list opens on the entry that the edit shows.
    EXPECT_EQ(List().GetCurSel(), List().FindStringExact(-1, "TX"));
    ctl->GetPopdownList().HidePopup();
}

// The arrows step from what the field shows after typing, in each mode.
TEST_F(State, ArrowsStepFromTheEntryTheFieldShows) {
    // Each row types a text that is completed first and then steps once. "new m" becomes New
    // Mexico, and Down from there gives "New York"; "Wyo" becomes Wyoming, and Up gives
    // "Wisconsin".
    struct Case {
        int mode;
        const char* typed;
        UINT key;
        const char* shown;
    } cases[] = {
        {C3DPopdownState::kModeNames, "new m", VK_DOWN, "New York"},
        {C3DPopdownState::kModeNames, "Wyo", VK_UP, "Wisconsin"},
        {C3DPopdownState::kModeCodes, "PQ", VK_DOWN, "SK"},
    };
    for (const Case& c : cases) {
        ctl->SetMode(c.mode);
        ctl->GetEdit().SetFocus();
        // Emptied so that text from the row before does not mix with the new typing.
        ctl->GetEdit().SetWindowText("");
        Type(c.typed);
        ctl->GetEdit().SendMessage(WM_KEYDOWN, c.key, 1);
        EXPECT_EQ(Shown(), c.shown) << c.typed;
    }
}

// A row holds its text whole: descenders of names such as "Mississippi" are
// not cut off by the next row.
TEST_F(State, ListRowsAreAsTallAsTheirText) {
    ctl->SetMode(C3DPopdownState::kModeNames);
    CClientDC dc(&List());
    // A new device context has the system's font, so the list's own font must be selected for the
    // measured height to be the right one.
    CFont* old = List().GetFont() ? dc.SelectObject(List().GetFont()) : nullptr;
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // The list's font is put back out of the device context before that is released.
    if (old)
        dc.SelectObject(old);
    EXPECT_GE(List().GetItemHeight(0), static_cast<int>(tm.tmHeight));
    EXPECT_GE(List().GetItemHeight(0), 16);
}

} // namespace c_state_control_test

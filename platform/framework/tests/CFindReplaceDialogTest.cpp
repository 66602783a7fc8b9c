/*
 * Checks the modeless find and replace dialog through what its owner window hears. The dialog
 * sends the registered find message to the owner; OwnerProc turns it into a short line of text in
 * the list kept by Heard, and the tests compare that list with the buttons pressed. Since the
 * dialog runs without a modal loop, the tests pump messages themselves so that it can catch up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/CFindReplaceDialog.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/WindowTestUtil.h"
#include "platform/window/DialogDefs.h"

using platform::Desktop;
using platform::DialogDriver;

namespace c_find_replace_dialog_test {

// Shared by the window procedure, which has no access to the fixture, and the tests; SetUp empties
// it.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Writes a line of the form action, find text, ">", replacement, direction and case, such as "all
// bird>dog down case".
LRESULT OwnerProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    // Registering the same string again gives the same number, so this matches the message the
    // dialog sends.
    static UINT findMessage = RegisterWindowMessage(FINDMSGSTRING);
    if (m == findMessage) {
        CFindReplaceDialog* dlg = CFindReplaceDialog::GetNotifier(lp);
        // Closing is asked about first and "next" is what remains when no other flag is set.
        std::string e = dlg->IsTerminating()    ? "term"
                        : dlg->ReplaceAll()     ? "all"
                        : dlg->ReplaceCurrent() ? "replace"
                                                : "next";
        e += " " + std::string(dlg->GetFindString()) + ">" + std::string(dlg->GetReplaceString());
        e += dlg->SearchDown() ? " down" : " up";
        e += dlg->MatchCase() ? " case" : "";
        Heard().push_back(e);
        return 0;
    }
    return DefWindowProc(h, m, wp, lp);
}

struct FindReplace : wtest::WindowTest {
    void SetUp() override {
        wtest::WindowTest::SetUp();
        Heard().clear();
        wtest::RegisterLogClass("FindOwner", 0, nullptr, OwnerProc);
        owner = CreateWindowEx(0, "FindOwner", "grid", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                               nullptr, nullptr, nullptr, nullptr);
    }
    HWND owner = nullptr;
};

TEST_F(FindReplace, ButtonsTellTheOwnerThroughTheRegisteredMessage) {
    // Made with new and not deleted here: the object deletes itself once its window is gone, so it
    // must not live on the stack.
    auto* dlg = new CFindReplaceDialog;
    ASSERT_TRUE(dlg->Create(FALSE, "cat", "dog", FR_DOWN, CWnd::FromHandle(owner)));
    Desktop::PumpUntilIdle();
    EXPECT_EQ(DialogDriver::Text(IDC_FIND_WHAT), "cat");
    DialogDriver::Click("&Replace");
    DialogDriver::Click("Match &case");
    Desktop::PumpUntilIdle();
    DialogDriver::Type(IDC_FIND_WHAT, "bird");
    Desktop::PumpUntilIdle();
    DialogDriver::Click("Replace &All");
    DialogDriver::Click("&Find Next");
    DialogDriver::Click("Cancel");
    Desktop::PumpUntilIdle();
    // The first line lacks "case" because the box was ticked after Replace was clicked; later
    // lines carry the state at their own click.
    EXPECT_EQ(Heard(),
              (std::vector<std::string>{"replace cat>dog down", "all bird>dog down case",
                                        "next bird>dog down case", "term bird>dog down case"}));
    EXPECT_EQ(Desktop::FindByText("Replace"), nullptr); // gone, and the object with it
}

TEST_F(FindReplace, FindOnlyWithDirectionAndNothingToFind) {
    auto* dlg = new CFindReplaceDialog;
    // TRUE gives the find-only form, which has no replacement box. The null replacement reads back
    // as empty text, hence nothing after ">" in "next x> up".
    ASSERT_TRUE(dlg->Create(TRUE, "", nullptr, FR_DOWN, CWnd::FromHandle(owner)));
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(DialogDriver::Enabled(IDOK)); // nothing to find yet
    EXPECT_EQ(DialogDriver::Control(IDC_REPLACE_WITH), nullptr);
    DialogDriver::Type(IDC_FIND_WHAT, "x");
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(DialogDriver::Enabled(IDOK));
    DialogDriver::Click("&Up");
    // Enter presses the default button, Find Next, and Escape closes the dialog, which the owner
    // hears as "term".
    DialogDriver::Key(VK_RETURN);
    DialogDriver::Key(VK_ESCAPE);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"next x> up", "term x> up"}));
}

TEST_F(FindReplace, OpensOverItsOwnerAndOnTheScreen) {
    ::MoveWindow(owner, 150, 120, 200, 100, FALSE);
    auto* dlg = new CFindReplaceDialog;
    ASSERT_TRUE(dlg->Create(FALSE, "cat", "dog", FR_DOWN, CWnd::FromHandle(owner)));
    Desktop::PumpUntilIdle();
    RECT r, o, work;
    ::GetWindowRect(dlg->m_hWnd, &r);
    ::GetWindowRect(owner, &o);
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    RECT over;
    // Overlapping the owner, which spans 150 to 350 across and 120 to 220 down, shows the dialog
    // was placed by it; the checks below keep it within the work area.
    EXPECT_TRUE(IntersectRect(&over, &r, &o));
    EXPECT_GT(r.left, work.left); // not stuck in the top-left corner
    EXPECT_GT(r.top, work.top);
    EXPECT_LE(r.right, work.right);
    EXPECT_LE(r.bottom, work.bottom);
    EXPECT_EQ(::GetWindow(dlg->m_hWnd, GW_OWNER), owner);
    // Cancelling ends the window and with it the object, so dlg must not be used after this.
    dlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
    Desktop::PumpUntilIdle();
}

} // namespace c_find_replace_dialog_test

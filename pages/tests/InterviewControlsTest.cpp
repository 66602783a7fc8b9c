/*
 * Drives interview input controls with simulated keys in a live window and checks where Enter
 * takes the focus, which key the button after the inputs receives, and when an edit claims every
 * key for itself. The fixture builds a host window with three edits and a button that logs its
 * messages. Its Enter helper settles the focus on a control, empties the log and presses the key,
 * so that a test reads only what this key caused. The last test needs no window: it looks up each
 * control class by name in the framework's class list and creates one object of it.
 */
#include <gtest/gtest.h>

#include <string>

#include "pages/CInterviewButton.h"
#include "pages/CInterviewCalcCtrl.h"
#include "pages/CInterviewComboBox.h"
#include "pages/CInterviewDateCtrl.h"
#include "pages/CInterviewEdit.h"
#include "pages/CInterviewListCtrl.h"
#include "pages/InterviewEnter.h"
#include "platform/framework/CWnd.h"
#include "platform/testing/ControlTestUtil.h"
#include "platform/window/Desktop.h"
#include "platform/window/VirtualKeys.h"

using platform::Desktop;

namespace interview_controls_test {

// A dialog-class host, as the interview's form view is, with three edits in
// tab order (the last multi-line) and a Next button that logs its keys.
struct InterviewControls : ctest::ControlTest {
    void SetUp() override {
        ControlTest::SetUp();
        ASSERT_TRUE(host.CreateEx(0, "#32770", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                  nullptr));
        const DWORD edit = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
        ASSERT_TRUE(first.Create(edit | ES_AUTOHSCROLL, CRect(5, 5, 100, 25), &host, 2000));
        ASSERT_TRUE(second.Create(edit | ES_AUTOHSCROLL, CRect(5, 30, 100, 50), &host, 2001));
        ASSERT_TRUE(multi.Create(edit | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL,
                                 CRect(5, 55, 100, 95), &host, 2002));
        // Made after the edits, so it also follows them in the window order that tabbing uses.
        next = wtest::Make("Next", "Log", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 200, 150, 60, 20,
                           host.GetSafeHwnd(), kInterviewNextId);
        ASSERT_NE(next, nullptr);
    }
    void TearDown() override {
        host.DestroyWindow();
        ControlTest::TearDown();
    }
    // The log is emptied only after the focus has settled; otherwise messages from the focus
    // change could pass for results of the key.
    void Enter(CWnd& from, int modifiers = Desktop::None) {
        from.SetFocus();
        Desktop::PumpUntilIdle();
        wtest::Log().clear();
        Desktop::Key(VK_RETURN, modifiers);
        Desktop::PumpUntilIdle();
    }

    CWnd host;
    CInterviewEdit first, second, multi;
    HWND next = nullptr;
};

TEST_F(InterviewControls, EnterMovesToTheNextInputThenPressesNext) {
    Enter(first);
    EXPECT_EQ(::GetFocus(), second.GetSafeHwnd());
    EXPECT_TRUE(wtest::Only({"WM_KEYDOWN"}).empty());

    Enter(multi); // the question's last input
    // 32 is VK_SPACE: the button is pressed by a Space key-down, not by passing Enter on to it.
    EXPECT_EQ(wtest::Only({"WM_KEYDOWN"}), std::vector<std::string>{"Next:WM_KEYDOWN(32)"});
    CString text;
    multi.GetWindowText(text);
    // The edit has ES_WANTRETURN, so an Enter that got through would have left a line break here.
    EXPECT_STREQ(text.GetString(), "");
}

TEST_F(InterviewControls, CtrlEnterBreaksTheLineOfAMultiLineAnswer) {
    Enter(multi, Desktop::Ctrl);
    EXPECT_TRUE(wtest::Only({"WM_KEYDOWN"}).empty());
    EXPECT_EQ(::GetFocus(), multi.GetSafeHwnd());
    // The line feed Ctrl+Enter types goes to the edit as any character.
    multi.SendMessage(WM_CHAR, '\n', 0);
    CString text;
    multi.GetWindowText(text);
    EXPECT_NE(text.Find('\n'), -1) << text.GetString();
    EXPECT_TRUE(multi.IsChanged());
    EXPECT_FALSE(first.IsChanged());
    EXPECT_TRUE(wtest::Only({"WM_KEYDOWN"}).empty());
}

TEST_F(InterviewControls, WithoutNextEnterPressesDone) {
    ::DestroyWindow(next);
    HWND done = wtest::Make("Done", "Log", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 200, 150, 60, 20,
                            host.GetSafeHwnd(), kInterviewDoneId);
    ASSERT_NE(done, nullptr);
    Enter(multi);
    EXPECT_EQ(wtest::Only({"WM_KEYDOWN"}), std::vector<std::string>{"Done:WM_KEYDOWN(32)"});
    // With either window missing there is nowhere to move, and the key is reported as not handled.
    EXPECT_FALSE(HandleEnter(nullptr, &multi));
    EXPECT_FALSE(HandleEnter(&host, nullptr));
}

TEST_F(InterviewControls, AnEditWantsEveryKeyOnlyWhileEnterIsDown) {
    const auto wantsAll = [&] {
        // Compared with the full mask, because a plain non-zero test would pass with one of the
        // two flags alone.
        return (first.SendMessage(WM_GETDLGCODE) & (DLGC_WANTALLKEYS | DLGC_WANTCHARS)) ==
               (DLGC_WANTALLKEYS | DLGC_WANTCHARS);
    };
    EXPECT_FALSE(wantsAll());
    Desktop::KeyDown(VK_RETURN);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(wantsAll());
    Desktop::KeyUp(VK_RETURN);
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(wantsAll());
}

TEST(InterviewControlClasses, AreCreatableByName) {
    // Linked in as the question's controls will link them.
    CInterviewCalcCtrl calc;
    CInterviewDateCtrl date;
    CInterviewListCtrl list;
    CInterviewButton button;
    CInterviewComboBox combo;
    for (const char* name :
         {"CInterviewEdit", "CInterviewCalcCtrl", "CInterviewDateCtrl", "CInterviewListCtrl",
          "CInterviewButton", "CInterviewComboBox", "CInterviewComboEdit"}) {
        CRuntimeClass* rc = CRuntimeClass::FromName(name);
        ASSERT_NE(rc, nullptr) << name;
        CObject* object = rc->CreateObject();
        ASSERT_NE(object, nullptr) << name;
        // CreateObject returns a heap object that belongs to the caller.
        delete object;
    }
}

} // namespace interview_controls_test

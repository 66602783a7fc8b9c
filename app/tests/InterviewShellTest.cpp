// The interview window in the running program: the frame reuses it or
// makes a new one, offers the start choice, and asks it before closing.
#include "app/testing/QORProgramFixture.h"
#include "controls/CPopupMenu.h"
#include "pages/CInterviewWin.h"
#include "pages/InterviewEnter.h"
#include "platform/framework/CMenu.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/EditDefs.h"

namespace interview_shell_test {

using platform::Desktop;
using platform::DialogDriver;
using platform::MessageBoxScript;

constexpr const char* kOutOfRange =
    "Number out of range.\nThe valid range is from -9,999,999 to 9,999,999.";

// Free-text answers only, so no form of the module is needed.
const std::string kScript = "<INTERVIEW TITLE=\"Shell Test\">\n"
                            "<QUESTION NAME=First><Q_HTML>First</Q_HTML>\n"
                            "<LINE><INPUT TEXTFIELD=COUNT TYPE=NUMBER MAXLENGTH=9>\n"
                            "<NEXT QUESTION=Second></QUESTION>\n"
                            "<QUESTION NAME=Second><Q_HTML>Second</Q_HTML>\n"
                            "<LINE><INPUT TEXTFIELD=NAME STYLE=UNDECIDED></QUESTION>\n";

class InterviewShell : public QORProgram {
protected:
    void SetUp() override {
        QORProgram::SetUp();
        // The pop-up menus are drawn from the sample pictures.
        UseSamplePictures(QOR_APP_BIN_DIR);
        for (const char* name : {"SHELL.IVW", "OTHER.IVW", "I0QOUSBP.IVW", "ABOUT.IVW"})
            WriteBytes(Dir() + name, kScript);
        ASSERT_TRUE(Start());
        nav = Doc()->GetNavigator();
    }
    CInterviewWin* Interview() const { return dynamic_cast<CInterviewWin*>(View()); }
    CString Current() const {
        CString name;
        Interview()->GetScript().GetQuestionName(Interview()->GetScript().GetCurrentQuestion(),
                                                 name);
        return name;
    }
    void TypeCount(const char* text) {
        HWND edit = ::GetDlgItem(View()->m_hWnd, kInterviewFirstControlId);
        ASSERT_NE(edit, nullptr);
        ::SetFocus(edit);
        ::SendMessage(edit, EM_SETSEL, 0, -1);
        Desktop::Type(text);
        Desktop::PumpUntilIdle();
    }
    CQORNavigator* nav = nullptr;
};

TEST_F(InterviewShell, ThePlansShareOneWindowAndOrdinaryInterviewsAnother) {
    ASSERT_TRUE(nav->Navigate(nullptr, "/CInterviewWin/SHELL.IVW/0/1/Second"));
    CInterviewWin* first = Interview();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Current(), "Second");
    // Another ordinary script: the same window opens it.
    ASSERT_TRUE(nav->Navigate(nullptr, "/CInterviewWin/OTHER.IVW/0/1/First"));
    EXPECT_EQ(Interview(), first);
    EXPECT_EQ(Interview()->GetScript().GetFileName(), "OTHER.IVW");
    // A plan takes a window of its own.
    ASSERT_TRUE(nav->Navigate(nullptr, "/CInterviewWin/I0QOUSBP.IVW/0/1/First"));
    ASSERT_NE(Interview(), nullptr);
    EXPECT_TRUE(Interview()->IsPlanInterview());
    // The interview recorded its questions, and nothing of its own beside.
    const CStringArray& history = nav->GetHistory();
    for (int i = 0; i < history.GetSize(); ++i)
        EXPECT_NE(history[i].Find("/CInterviewWin/"), 0) << history[i].GetString();
    EXPECT_EQ(nav->GetCurrentUrl(), "CInterviewWin/I0QOUSBP.IVW/0/1/First/0");
    // A script that is not there leaves the window on screen.
    MessageBoxScript::Reset();
    EXPECT_FALSE(nav->Navigate(nullptr, "/CInterviewWin/MISSING.IVW/0/1/First"));
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(ViewClass(), "CInterviewWin");
}

TEST_F(InterviewShell, TheStartMenuKeepsTheChoicesThatApplyAndNamesThePlan) {
    struct Case {
        BOOL unanswered;
        BOOL last;
        const char* script;
        std::vector<UINT> items;
        const char* title;
        BOOL offered;
    };
    const Case cases[] = {
        {TRUE, TRUE, "ABOUT.IVW", {484, 32802, 32803, 32804}, "Startup Interview", TRUE},
        {FALSE, TRUE, "ABOUT.IVW", {484, 32802, 32804}, "Startup Interview", TRUE},
        {TRUE, FALSE, "I0QOUSBP.IVW", {484, 32802, 32803}, "Business Plan", TRUE},
        {FALSE, FALSE, "I0QOUSMP.IVW", {484, 32802}, "Marketing Plan", FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + (c.unanswered ? " unanswered" : "") +
                     (c.last ? " last" : ""));
        CMenu loaded;
        ASSERT_TRUE(loaded.LoadMenu(CMainFrameHost::kStartChoiceMenu));
        CMenu* popup = loaded.GetSubMenu(0);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(CMainFrameHost::PrepareStartMenu(*popup, c.unanswered, c.last, c.script),
                  c.offered);
        std::vector<UINT> items;
        for (UINT i = 0; i < popup->GetMenuItemCount(); ++i)
            items.push_back(popup->GetMenuItemID(static_cast<int>(i)));
        EXPECT_EQ(items, c.items);
        CString title;
        popup->GetMenuString(0, title, MF_BYPOSITION);
        EXPECT_EQ(title, c.title);
    }
}

TEST_F(InterviewShell, TheStartChoiceSetsHowTheInterviewBegins) {
    // Both choices apply once the second question was shown and left
    // without an answer.
    const auto open = [&](UINT choice) {
        UINT tag = 0;
        DialogDriver::Script({[&] {
            CPopupMenu* menu = CPopupMenu::GetOpen();
            ASSERT_NE(menu, nullptr);
            tag = menu->GetTag();
            menu->EndMenu(choice);
        }});
        const BOOL shown = nav->Navigate(nullptr, "/CInterviewWin/ABOUT.IVW/0/1");
        EXPECT_EQ(tag, CMainFrameHost::kStartChoiceMenu);
        return shown;
    };
    // The first visit leaves progress behind.
    ASSERT_TRUE(nav->Navigate(nullptr, "/CInterviewWin/ABOUT.IVW/0/1/Second"));
    ASSERT_TRUE(nav->Navigate(nullptr, "/CPuzzleView"));

    EXPECT_TRUE(open(CMainFrameHost::ID_INTERVIEW_RESUME));
    ASSERT_NE(Interview(), nullptr);
    EXPECT_TRUE(Interview()->GetResumeAtLast());
    EXPECT_EQ(Current(), "Second");
    ASSERT_TRUE(nav->Navigate(nullptr, "/CPuzzleView"));

    EXPECT_TRUE(open(CMainFrameHost::ID_INTERVIEW_START));
    EXPECT_EQ(Current(), "First");
    ASSERT_TRUE(nav->Navigate(nullptr, "/CPuzzleView"));

    // No choice: no view change.
    EXPECT_FALSE(open(0));
    EXPECT_EQ(ViewClass(), "CPuzzleView");
}

TEST_F(InterviewShell, TheFrameClosesOnlyWithValidAnswersAndSavesThem) {
    ASSERT_TRUE(nav->Navigate(nullptr, "/CInterviewWin/SHELL.IVW/0/1/First"));
    TypeCount("123456789");
    MessageBoxScript::Reset();
    Frame()->SendMessage(WM_CLOSE, 0, 0);
    Desktop::PumpUntilIdle();
    // One message, from the frame's request: the focus moving back to the
    // answer while the frame closes shows nothing more.
    EXPECT_EQ(Boxes(), std::vector<std::string>{kOutOfRange});
    ASSERT_NE(Frame(), nullptr);
    EXPECT_FALSE(Frame()->IsClosing());
    EXPECT_EQ(Text("TFD_COUNT"), std::string());

    TypeCount("42");
    MessageBoxScript::Reset();
    // The save prompt is cancelled: the frame stays, the answer is kept.
    MessageBoxScript::Answer(IDCANCEL);
    Frame()->SendMessage(WM_CLOSE, 0, 0);
    Desktop::PumpUntilIdle();
    ASSERT_NE(Frame(), nullptr);
    EXPECT_FALSE(Frame()->IsClosing());
    EXPECT_EQ(Text("TFD_COUNT"), "42");
    EXPECT_EQ(ViewClass(), "CInterviewWin");
}

TEST_F(InterviewShell, TheDocumentsInterviewCommandOpensTheInterview) {
    // Without progress the interview opens at once, without asking.
    Command(ID_GO_ABOUT_INTERVIEW);
    ASSERT_NE(Interview(), nullptr);
    EXPECT_EQ(Current(), "First");
    // The interview records its first question like one the navigator
    // opened.
    EXPECT_EQ(nav->GetCurrentUrl().Find("CInterviewWin/ABOUT.IVW/"), 0);
}

} // namespace interview_shell_test

// The navigator bound to the main frame: every path becomes its view, Back
// and the levels follow the views, the frame answers the other copies and
// the to-do start, and its timer drives the animation registry.
#include "app/testing/QORProgramFixture.h"
#include "controls/CAnimTimer.h"
#include "forms/CFormWnd.h"
#include "forms/CFormsListView.h"
#include "pages/CHTMLView.h"
#include "pages/CHTMLWnd.h"
#include "pages/CInterviewEnd.h"
#include "platform/framework/CCmdUI.h"

namespace qor_navigator_host_test {

using platform::Desktop;

class QORNavigation : public QORProgram {
protected:
    void SetUp() override {
        QORProgram::SetUp();
        ASSERT_TRUE(Start());
        nav = Doc()->GetNavigator();
    }
    std::string Url() const { return std::string(nav->GetCurrentUrl()); }
    CQORNavigator* nav = nullptr;
};

TEST_F(QORNavigation, EveryKindOfPathShowsItsView) {
    struct Case {
        const char* path;
        BOOL shown;
        const char* view;
        const char* url; // what the history holds then
    };
    const Case cases[] = {
        {"/FORMSLIST", TRUE, "CFormsListView", "/FORMSLIST/0/0/0/0/1"},
        {"/TODOLIST", TRUE, "CToDoListView", "/TODOLIST/0/0"},
        {"\\TODOLIST\\\\7//3", TRUE, "CToDoListView", "/TODOLIST/7/3"},
        {"/EXPHELP/F257/@", TRUE, "CHTMLView", "/EXPHELP/F257/@"},
        {"/PREVIEW/F257", TRUE, "CHTMLPreview", "/PREVIEW/F257"},
        {"/FORM/3/1/12", TRUE, "CEVFormView", "/FORM/3/1/12"},
        {"/INTERVIEWEND/Done/END.QRH/109/1", TRUE, "CInterviewEnd",
         "/INTERVIEWEND/Done/END.QRH/109/1"},
        {"/CPuzzleView", TRUE, "CPuzzleView", "/CPuzzleView"},
        // Kinds are compared exactly; unknown ones change nothing.
        {"/todolist", FALSE, "CPuzzleView", "/CPuzzleView"},
        {"/NOSUCHKIND/1", FALSE, "CPuzzleView", "/CPuzzleView"},
        {"", FALSE, "CPuzzleView", "/CPuzzleView"},
    };
    for (const Case& c : cases) {
        nav->Navigate(nullptr, "/CPuzzleView");
        EXPECT_EQ(nav->Navigate(nullptr, c.path), c.shown) << c.path;
        Desktop::PumpUntilIdle();
        EXPECT_EQ(ViewClass(), c.view) << c.path;
        EXPECT_EQ(Url(), c.url) << c.path;
        // The view fills the frame's client area.
        CRect client, view;
        Frame()->GetClientRect(&client);
        View()->GetWindowRect(&view);
        EXPECT_EQ(view.Width(), client.Width()) << c.path;
    }
}

TEST_F(QORNavigation, AFormHelpPageThatIsNotThereLeavesTheViewAndRecordsNothing) {
    // From the forms list (a form's Help) and from the start page.
    for (const char* from : {"/FORMSLIST", "/CPuzzleView"}) {
        ASSERT_TRUE(nav->Navigate(nullptr, from)) << from;
        Desktop::PumpUntilIdle();
        const std::string view = ViewClass(), url = Url();
        const INT_PTR recorded = nav->GetHistory().GetSize();
        std::string text;
        if (auto* page = dynamic_cast<CHTMLView*>(View()))
            text = page->GetPageWnd()->GetPage().GetText();
        for (const char* missing : {"/FORMHELP/NOSUCHPG", "/FORMHELP/NOSUCHPG/@"}) {
            EXPECT_FALSE(nav->Navigate(View(), missing)) << from << " " << missing;
            Desktop::PumpUntilIdle();
            EXPECT_EQ(ViewClass(), view) << from << " " << missing;
            EXPECT_EQ(Url(), url) << from << " " << missing;
            EXPECT_EQ(nav->GetHistory().GetSize(), recorded) << from << " " << missing;
            if (auto* page = dynamic_cast<CHTMLView*>(View())) {
                EXPECT_FALSE(text.empty());
                EXPECT_EQ(page->GetPageWnd()->GetPage().GetText(), text) << missing;
            }
        }
    }
}

TEST_F(QORNavigation, TheEndPageTakesTheInterviewFromItsPathWithTheTitleDecoded) {
    // The interview escapes "%", "/", "\\" and "|" in its title, so that
    // the title stays one part of the path.
    ASSERT_TRUE(nav->Navigate(nullptr, "/INTERVIEWEND/Sales%2FCosts %5C 100%25/ABOUT.IVW/2/3"));
    Desktop::PumpUntilIdle();
    ASSERT_EQ(ViewClass(), "CInterviewEnd");
    auto* end = static_cast<CInterviewEnd*>(View());
    EXPECT_EQ(end->GetTitle().str(), "Sales/Costs \\ 100%");
    EXPECT_EQ(end->GetFileName().str(), "ABOUT.IVW");
    EXPECT_EQ(end->GetForm(), 2);
    EXPECT_EQ(end->GetCopy(), 3);
    CString shown;
    end->GetDlgItemText(CInterviewEnd::IDC_TITLE, shown);
    EXPECT_EQ(shown.str(), "Sales/Costs \\ 100%");
    // Its Close takes the user back past the interview.
    ASSERT_TRUE(nav->Navigate(nullptr, "/FORMSLIST"));
    ASSERT_TRUE(nav->Navigate(nullptr, "/EXPHELP/F257/@"));
    ASSERT_TRUE(nav->Navigate(nullptr, "/INTERVIEWEND/Done/ABOUT.IVW/109/1"));
    Desktop::PumpUntilIdle();
    ASSERT_EQ(ViewClass(), "CInterviewEnd");
    View()->SendMessage(WM_COMMAND, MAKEWPARAM(CInterviewEnd::IDC_CLOSE, BN_CLICKED), 0);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(ViewClass(), "CFormsListView");
}

TEST_F(QORNavigation, BackReturnsToThePreviousViewAndDropsEmptyLevels) {
    ASSERT_TRUE(nav->Navigate(nullptr, "/FORMSLIST"));
    ASSERT_TRUE(nav->Navigate(nullptr, "/EXPHELP/F257/@"));
    ASSERT_TRUE(nav->Navigate(nullptr, "/EXPHELP/F218/@"));
    EXPECT_EQ(nav->GetDepth(), 3);
    EXPECT_TRUE(nav->CanGoBackInLevel());

    EXPECT_TRUE(nav->GoBack(View()));
    Desktop::PumpUntilIdle();
    EXPECT_EQ(ViewClass(), "CHTMLView");
    EXPECT_EQ(Url(), "/EXPHELP/F257/@");
    EXPECT_EQ(nav->GetDepth(), 3);

    EXPECT_TRUE(nav->GoBack(View()));
    EXPECT_EQ(ViewClass(), "CFormsListView");
    EXPECT_EQ(nav->GetDepth(), 2);

    // Closing every level but one, then more than there are: refused.
    EXPECT_FALSE(nav->CloseLevels(2));
    EXPECT_TRUE(nav->CloseLevels(1));
    EXPECT_EQ(ViewClass(), "CPuzzleView");
    EXPECT_EQ(nav->GetDepth(), 1);
}

TEST_F(QORNavigation, BackToTheFormsListRestoresItsPositions) {
    for (const char* name : {"I0QOUSAA", "I0QOUSBB", "I0QOUSCC", "I0QOUSDD"})
        module.AddForm(name, {}, 1);
    ASSERT_TRUE(nav->Navigate(nullptr, "/FORMSLIST"));
    Desktop::PumpUntilIdle();
    ASSERT_EQ(ViewClass(), "CFormsListView");
    auto* list = static_cast<CFormsListView*>(View());
    ASSERT_GT(list->FederalList().GetCount(), 2);
    list->FederalList().SetCurSel(2);
    list->SendMessage(WM_COMMAND, MAKEWPARAM(CFormsListView::IDC_FEDERAL_LIST, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(list->FederalList().m_hWnd));
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Url(), "/FORMSLIST/0/2/0/0/1");

    ASSERT_TRUE(nav->Navigate(nullptr, "/EXPHELP/F257/@"));
    Desktop::PumpUntilIdle();
    ASSERT_TRUE(nav->GoBack(View()));
    Desktop::PumpUntilIdle();
    ASSERT_EQ(ViewClass(), "CFormsListView");
    list = static_cast<CFormsListView*>(View());
    EXPECT_EQ(list->FederalList().GetCurSel(), 2);
    EXPECT_EQ(list->StateList().GetCurSel(), LB_ERR);
    EXPECT_EQ(Url(), "/FORMSLIST/0/2/0/0/1");
}

TEST_F(QORNavigation, AtTheLevelLimitTheUserLandsOnTheStartPage) {
    // Kinds that alternate open a level each.
    for (int i = 0; i < CQORNavigator::kMaxLevels - 1; ++i)
        ASSERT_TRUE(nav->Navigate(nullptr, i % 2 ? "/FORMSLIST" : "/TODOLIST")) << i;
    EXPECT_EQ(nav->GetDepth(), CQORNavigator::kMaxLevels);
    EXPECT_FALSE(nav->Navigate(nullptr, "/EXPHELP/F257/@"));
    EXPECT_EQ(Boxes(), std::vector<std::string>{CQORNavigator::kLimitMessage});
    EXPECT_EQ(ViewClass(), "CPuzzleView");
    EXPECT_EQ(nav->GetDepth(), 1);
}

TEST_F(QORNavigation, TheFrameAnswersTheOtherCopiesAndTheToDoStart) {
    HWND other =
        ::CreateWindow(AfxRegisterWndClass(0), "Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                       0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ::SetForegroundWindow(other);
    EXPECT_EQ(Frame()->SendMessage(app->GetShowAppMessage(), 0, 0), 1);
    EXPECT_EQ(::GetForegroundWindow(), Frame()->m_hWnd);

    ::SetForegroundWindow(other);
    Frame()->SendMessage(app->GetStartToDoMessage(), 0, 0);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(::GetForegroundWindow(), Frame()->m_hWnd);
    EXPECT_EQ(ViewClass(), "CToDoListView");

    // A change of the system colours empties the history and shows the start page.
    Frame()->SendMessage(WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(ViewClass(), "CPuzzleView");
    EXPECT_EQ(nav->GetDepth(), 1);
    EXPECT_EQ(static_cast<int>(nav->GetHistory().GetSize()), 1);
}

TEST_F(QORNavigation, TheToDoCommandOffersTheStartupInterviewFirst) {
    WriteBytes(Dir() + "ABOUT.IVW", "<QUESTION NAME=Only><Q_HTML>Only</Q_HTML></QUESTION>");
    // No copy of the interview's form exists yet: Yes goes to the interview.
    platform::MessageBoxScript::Answer(IDYES);
    Command(ID_GO_TODO_LIST);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].rfind("Items in your To Do List are generated", 0), 0u);
    EXPECT_EQ(ViewClass(), "CInterviewWin");
    // No goes to the list.
    platform::MessageBoxScript::Answer(IDNO);
    Command(ID_GO_TODO_LIST);
    EXPECT_EQ(ViewClass(), "CToDoListView");
}

TEST_F(QORNavigation, CompanionProgramsThatAreNotInstalledShowTheirPages) {
    struct Case {
        UINT command;
        const char* url;
    };
    const Case cases[] = {
        {ID_GO_BRINDLEMARK, "/EXPHELP/ADV_BRM"},
        {ID_GO_FENWARDE, "/EXPHELP/ADV_FWD"},
        {ID_GO_ADDRESS_BOOK, "/EXPHELP/ADV_ADB"},
    };
    for (const Case& c : cases) {
        Command(c.command);
        EXPECT_EQ(ViewClass(), "CHTMLView") << c.url;
        EXPECT_EQ(Url(), c.url);
    }
}

// A window that counts the animation ticks it is sent.
class Ticked : public CWnd {
public:
    int ticks = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ANIMATION_TICK)
            ++ticks;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(QORNavigation, TheFramesTimerDrivesTheAnimations) {
    Ticked window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, 0, 0, 10, 10,
                                Frame()->m_hWnd, nullptr));
    const WORD twoTicks[] = {2};
    CAnimTimer& timer = app->GetAnimTimer();
    EXPECT_EQ(timer.GetMainWindow(), Frame()->m_hWnd);
    ASSERT_TRUE(timer.Register(window.m_hWnd, 1, 1, twoTicks));
    timer.Start(window.m_hWnd, 1);
    const auto twoIntervals = [&] {
        for (int i = 0; i < 2; ++i) {
            Desktop::Advance(CAnimTimer::kInterval);
            Desktop::PumpUntilIdle();
        }
        return window.ticks;
    };
    // Once running, every second tick of the frame's timer ends the frame.
    const int first = twoIntervals();
    EXPECT_EQ(twoIntervals(), first + 1);
    EXPECT_EQ(twoIntervals(), first + 2);
    timer.Stop(window.m_hWnd, 1);
    EXPECT_EQ(twoIntervals(), first + 2);
    // The frame's end takes the registry's entries and timer with it.
    window.DestroyWindow();
    Exit();
    EXPECT_EQ(timer.GetCount(), 0);
    EXPECT_FALSE(timer.IsTimerRunning());
}

// The form view's window is the program's current form window while the form
// shows; the next view takes it away, and the frame's form commands with it.
TEST_F(QORNavigation, TheFormShownIsTheCurrentFormWindow) {
    EXPECT_EQ(app->GetActiveFormWnd(), nullptr);
    ASSERT_TRUE(nav->Navigate(nullptr, "/FORM/2/1"));
    Desktop::PumpUntilIdle();
    ASSERT_EQ(ViewClass(), "CEVFormView");
    CFormWnd* form = app->GetActiveFormWnd();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(static_cast<CWnd*>(form), View()->GetDlgItem(101));

    ASSERT_TRUE(nav->Navigate(nullptr, "/FORMSLIST"));
    Desktop::PumpUntilIdle();
    EXPECT_EQ(app->GetActiveFormWnd(), nullptr);
    struct Recorder : CCmdUI {
        int enabled = -1;
        void Enable(BOOL on) override { enabled = on; }
        void SetCheck(int) override {}
    } note;
    note.m_nID = 284;
    note.DoUpdate(Frame(), FALSE);
    EXPECT_EQ(note.enabled, 0);
}

// While a form shows, the frame's estimate, note and bookkeeper commands are
// what the form window's own handlers say.
TEST_F(QORNavigation, FormCommandsFollowTheCurrentFormWindow) {
    ASSERT_TRUE(nav->Navigate(nullptr, "/FORM/2/1"));
    Desktop::PumpUntilIdle();
    CFormWnd* form = app->GetActiveFormWnd();
    ASSERT_NE(form, nullptr);
    struct Recorder : CCmdUI {
        int enabled = -1;
        int checked = -1;
        void Enable(BOOL on) override { enabled = on; }
        void SetCheck(int check) override { checked = check; }
    };
    for (UINT id : {283u, 284u, 286u}) {
        SCOPED_TRACE(id);
        Recorder first, viaFrame, own;
        first.m_nID = viaFrame.m_nID = own.m_nID = id;
        // The form view answers its first bookkeeper request with no change.
        if (id == 286)
            first.DoUpdate(Frame(), FALSE);
        viaFrame.DoUpdate(Frame(), FALSE);
        own.DoUpdate(form, FALSE);
        EXPECT_NE(own.enabled, -1);
        EXPECT_EQ(viaFrame.enabled, own.enabled);
        EXPECT_EQ(viaFrame.checked, own.checked);
    }
}

} // namespace qor_navigator_host_test

// The interview window on the stand-in module, driven by control id: where
// it starts, how Next, Back, Close and Done move through the questions and
// the history, when answers are checked and saved, and what the frame's
// give-up request and a followed link do to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/AppMessages.h"
#include "app/core/CQORNavigator.h"
#include "app/testing/RecordingNavigatorHost.h"
#include "controls/CBMPButton.h"
#include "controls/CBitmapScrollBar.h"
#include "pages/CHTMLPreview.h"
#include "pages/CHTMLWnd.h"
#include "pages/CInterviewWin.h"
#include "pages/CNavigatorDlg.h"
#include "pages/InterviewEnter.h"
#include "pages/tests/InterviewDialogFixture.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CFileDialog.h"
#include "platform/framework/CWinApp.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/EditDefs.h"
#include "platform/window/ListBoxDefs.h"
#include "platform/window/VirtualKeys.h"

using platform::Desktop;
using platform::DialogDriver;
using platform::MessageBoxScript;

namespace interview_win_test {

// The tests compare this with the whole text of the message box, so a change of wording, even of
// the line break, in the window's message must be made here as well.
constexpr const char* kInvalidDate = "Invalid date.\nThe valid format for a date is: mm/dd/yyyy.";
constexpr const char* kOutOfRange =
    "Number out of range.\nThe valid range is from -9,999,999 to 9,999,999.";

// The frame's side of the navigator: an interview path goes back to the
// window on screen (as the frame reuses it); everything else is recorded.
struct RecordingHost : wtest::RecordingNavigatorHost {
    // The folder given to the base comes back in recorded preview paths: the plan test below
    // expects C:\QOR\I0QOUSBP.QRH.
    RecordingHost() : RecordingNavigatorHost("C:\\QOR\\") {}
    ViewKind GetViewKind(CWnd*) override { return VIEW_INTERVIEW; }
    BOOL ShowHelpPage(const HelpPageRequest& r) override { return Shown("help " + r.file); }
    // The request is recorded before the window is asked to open it, so an entry in shown tells
    // that the navigator asked, not that the question changed. Only the script and the question go
    // into the text; form and copy are passed on but not recorded. Without a window the request
    // fails.
    BOOL ShowInterview(const InterviewRequest& r) override {
        shown.push_back("interview " + std::string(r.script) + " " + std::string(r.text));
        return view ? view->OpenFromPath(r.script, r.form, r.copy, r.text) : FALSE;
    }
    BOOL ShowForm(WORD, BYTE, WORD) override { return Shown("form"); }
    BOOL ShowFormsList(const int*) override { return Shown("forms list"); }
    BOOL ShowToDoList(int, int) override { return Shown("to-do"); }
    // The title is recorded exactly as it arrives, still encoded, and the bars keep the four parts
    // apart, as in "end Plans%2FCosts%5C2025|RULES.IVW|109|1".
    BOOL ShowInterviewEnd(LPCTSTR title, LPCTSTR file, WORD form, BYTE copy) override {
        CString text;
        text.Format("end %s|%s|%u|%u", title, file, form, copy);
        return Shown(text);
    }
    BOOL OpenLetter(LPCTSTR) override { return FALSE; }

    BOOL Shown(const CString& what) { return Show(what.GetString()); }
    // Borrowed from the fixture, whose Open sets it anew for each window; the host never deletes
    // it.
    CInterviewWin* view = nullptr;
};

// Two questions joined by a check box's rule, a date, a number and a
// free-text answer, and a tip page with a link.
std::string RuleScript(const char* title = "Rule Test") {
    // The order of the inputs matters, because the tests reach them by position within their
    // question: in Ask the note is 0 and the check box 1, in More the date is 0, the number 1 and
    // the free text 2. Ask has no NEXT besides the one tied to the check box, so nothing follows
    // it while the box is off.
    return std::string("<INTERVIEW TITLE=\"") + title +
           "\">\n"
           "<QUESTION NAME=Ask STYLE=TOPIC><Q_HTML>Is there more?</Q_HTML>"
           "<T_HTML>See <A HREF=\"/EXPHELP/F257/@\">the guide</A>.</T_HTML>\n"
           "<LINE><INPUT TEXTFIELD=NOTE LABEL=Note WIDTH=20>\n"
           "<LINE><INPUT FIELD=I0QOTXIN.1.MAR TYPE=CHECK LABEL=\"There is more\">\n"
           "<NEXT FIELD=I0QOTXIN.1.MAR QUESTION=More>\n"
           "</QUESTION>\n"
           "<QUESTION NAME=More STYLE=TOPIC><Q_HTML>When and how many?</Q_HTML>\n"
           "<LINE><INPUT FIELD=I0QOTXIN.1.A131 TYPE=DATE LABEL=Opened WIDTH=10 MAXLENGTH=10>\n"
           "<LINE><INPUT FIELD=I0QOTXIN.1.A118 TYPE=NUMBER LABEL=Staff WIDTH=10 MAXLENGTH=9>\n"
           "<LINE><INPUT TEXTFIELD=AFTER LABEL=After WIDTH=10>\n"
           "<NEXT QUESTION=Last>\n"
           "</QUESTION>\n"
           "<QUESTION NAME=Last STYLE=INSTRUCTION><Q_HTML>That is all.</Q_HTML></QUESTION>\n";
}

// Open builds one window at a time, on the fixture's values and on a navigator whose requests come
// back through the recording host. The helpers then act on that window by control id and pump the
// message queue after each action, so that a test reads a settled state. A test that needs several
// windows destroys each one and clears the pointer before it opens the next.
class InterviewWindow : public InterviewDialogFixture {
protected:
    void SetUp() override {
        InterviewDialogFixture::SetUp();
        // The host has to be in place before the first Navigate, which already reports to it. That
        // call leaves "/CPuzzleView" as the oldest history entry and makes level 1, so the
        // interview opened later stands on level 2.
        navigator.SetHost(&host);
        // The level the interview was opened from.
        navigator.Navigate(nullptr, "/CPuzzleView");
        // Only the host's record is emptied; the history keeps its first entry, and the expected
        // histories below count it.
        host.shown.clear();
    }
    void TearDown() override {
        // A window that was created is ended through DestroyWindow and not deleted here as well;
        // delete is for an object whose load or creation failed, and does nothing on null. A test
        // that destroys the window itself must set view to null, or this line would read m_hWnd
        // through a stale pointer.
        if (view && ::IsWindow(view->m_hWnd))
            view->DestroyWindow();
        else
            delete view;
        view = nullptr;
        InterviewDialogFixture::TearDown();
    }
    // A window on `file` (a loose script in the test's folder, else the
    // sample's interview resource file), shown after the set-up step.
    void Open(const char* file, WORD form, const char* question = "",
              const std::function<void(CInterviewWin&)>& before = {}) {
        // The folder, the values and the navigator are all set before LoadInterview, since the
        // load looks for the script in that folder. A failed ASSERT in here leaves only Open, not
        // the test that called it, so view may then point to an object without a window.
        view = new CInterviewWin;
        view->SetProgramDirectory(Dir().c_str());
        // The callback only counts; the tests look at whether the count rose, not at its exact
        // value.
        view->SetDocumentValues(&values, [this] { ++modified; });
        view->SetNavigator(&navigator);
        host.view = view;
        ASSERT_TRUE(view->LoadInterview(file, form, 1, question));
        // This step runs between load and creation: the script's questions can already be looked
        // up by name, while the first question to show can still be influenced.
        if (before)
            before(*view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 430),
                                 &owner, AFX_IDW_PANE_FIRST, nullptr));
        // In MFC the frame window sends the initial update to its views. The test creates the view
        // without a frame doing so and therefore makes the call itself, after Create, when the
        // child controls can exist.
        view->OnInitialUpdate();
        Desktop::PumpUntilIdle();
    }
    void OpenRules(const char* title = "Rule Test") {
        WriteFile("RULES.IVW", RuleScript(title));
        Open("RULES.IVW", 109);
    }
    CString Current() const {
        CString name;
        view->GetScript().GetQuestionName(view->GetScript().GetCurrentQuestion(), name);
        return name;
    }
    HWND Item(int id) const { return ::GetDlgItem(view->m_hWnd, id); }
    bool Visible(int id) const { return ::IsWindowVisible(Item(id)) != FALSE; }
    bool Enabled(int id) const { return ::IsWindowEnabled(Item(id)) != FALSE; }
    void Press(int id) {
        // The command goes straight to the window, with no mouse and no change of focus. So a
        // press does not set off the check an answer gets when it loses the focus, and it arrives
        // even if the button is hidden or disabled; tests that care about that ask Visible or
        // Enabled first.
        view->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(Item(id)));
        Desktop::PumpUntilIdle();
    }
    void TypeInto(int n, const std::string& text) {
        // Here n counts the inputs of the question on screen from 0, so the same number means
        // another field after the question changes. The old text is selected first, so that typing
        // replaces it instead of adding to it. The focus stays in the input, and its answer has
        // not been left yet when this returns.
        HWND input = Item(static_cast<int>(kInterviewFirstControlId) + n);
        ASSERT_NE(input, nullptr);
        ::SetFocus(input);
        ::SendMessage(input, EM_SETSEL, 0, -1);
        Desktop::Type(text);
        Desktop::PumpUntilIdle();
    }
    void Key(UINT vk, int modifiers = Desktop::None) {
        Desktop::Key(vk, modifiers);
        Desktop::PumpUntilIdle();
    }
    // Holds the texts since the last MessageBoxScript::Reset, which is why tests reset before the
    // step they want to judge.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (const auto& box : MessageBoxScript::Shown())
            out.push_back(box.text);
        return out;
    }
    // The oldest entry comes first, so back() is the place the navigator is at now.
    std::vector<std::string> History() const {
        std::vector<std::string> out;
        for (int i = 0; i < navigator.GetHistory().GetSize(); ++i)
            out.push_back(navigator.GetHistory()[i].GetString());
        return out;
    }

    // Declared before the navigator that keeps a pointer to it: members are destroyed in reverse
    // order, so the host outlives the navigator.
    RecordingHost host;
    CQORNavigator navigator;
    CInterviewWin* view = nullptr;
    int modified = 0;
};

TEST_F(InterviewWindow, TheFirstQuestionFollowsResumeStartModeOrTheNameGiven) {
    // Progress as a user leaves it: Owner shown last, Operations still not
    // sure (its undecided input is checked).
    struct Case {
        const char* name;
        BOOL resume;
        BOOL startMode;
        const char* question;
        const char* expected;
    };
    const Case cases[] = {
        {"resume at the last", TRUE, FALSE, "", "Owner"},
        {"resume wins over start mode", TRUE, TRUE, "Company", "Owner"},
        {"start mode", FALSE, TRUE, "", "Operations"},
        {"named question", FALSE, FALSE, "Company", "Company"},
        {"a path with separators", FALSE, FALSE, "CInterviewWin/ABOUT.IVW/Contact", "Contact"},
        {"unknown name starts at the top", FALSE, FALSE, "Nowhere", "Welcome"},
        {"nothing given", FALSE, FALSE, "", "Welcome"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The values belong to the fixture and outlive each window, so progress written by one
        // case would otherwise steer the next one.
        values.RemoveAll();
        // All of this has to happen in the step after the load, because FindQuestion needs the
        // script. With Owner written as the last question and Operations marked unsure, resume
        // leads to Owner even when start mode and a name are given as well, while start mode alone
        // leads to Operations.
        Open("ABOUT.IVW", 109, c.question, [&](CInterviewWin& w) {
            CInterviewScript& s = w.GetScript();
            s.WriteLast(s.FindQuestion("Owner"));
            s.SetProgress(s.FindQuestion("Operations"), 1);
            const WORD inventories = holder.FindFieldId(109, "A125");
            holder.SetCheckValue(109, 1, holder.MapFieldNumber(109, inventories), 1);
            w.SetResumeAtLast(c.resume);
            w.SetStartMode(c.startMode);
        });
        EXPECT_EQ(Current(), c.expected);
        // The start mode travels in every recorded path.
        EXPECT_EQ(History().back().back(), c.startMode ? '1' : '0');
        // The first input has the focus.
        const InterviewInput* first = nullptr;
        // The search stops at the first input that belongs to the current question. A question
        // without inputs leaves first null, and the focus is then not checked.
        for (WORD i = 0; i < view->GetScript().GetInputCount() && !first; ++i)
            if (view->GetScript().GetInput(i).question == view->GetScript().GetCurrentQuestion())
                first = &view->GetScript().GetInput(i);
        if (first) {
            EXPECT_EQ(::GetFocus(), first->window->GetSafeHwnd());
        }
        view->DestroyWindow();
        view = nullptr;
    }
}

TEST_F(InterviewWindow, PreviewNeedsAFormExceptInAPlanAndPlansHaveTheirOwnPictures) {
    const std::string plain = "<QUESTION NAME=Only><Q_HTML>Only</Q_HTML></QUESTION>";
    WriteFile("NOFORM.IVW", plain);
    // Both files hold the same text, so a difference between the cases can come only from the file
    // name or the form number. With form 0 the preview is off for NOFORM.IVW and on for
    // I0QOUSBP.IVW.
    WriteFile("I0QOUSBP.IVW", plain);
    struct Case {
        const char* file;
        WORD form;
        bool preview;
        const char* picture;
        const char* navigatorPicture;
    };
    const Case cases[] = {
        {"NOFORM.IVW", 0, false, "INTV_PUZZLE", "INTV_NAVIGATOR"},
        {"NOFORM.IVW", 109, true, "INTV_PUZZLE", "INTV_NAVIGATOR"},
        {"I0QOUSBP.IVW", 0, true, "BUSPLAN_PICTURE", "BUSPLAN_NAVIG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " form " + std::to_string(c.form));
        Open(c.file, c.form);
        EXPECT_EQ(Enabled(CInterviewWin::IDC_PREVIEW), c.preview);
        EXPECT_EQ(view->IsPlanInterview(), std::string(c.file) == "I0QOUSBP.IVW");
        EXPECT_STREQ(view->GetPictureName(), c.picture);
        EXPECT_STREQ(view->GetNavigatorPictureName(), c.navigatorPicture);
        // Done is hidden and Back disabled at the start; Print and Export
        // never show.
        EXPECT_FALSE(Visible(CInterviewWin::IDC_PRINT));
        EXPECT_FALSE(Visible(CInterviewWin::IDC_EXPORT));
        EXPECT_FALSE(Visible(CInterviewWin::IDC_COUNT));
        EXPECT_FALSE(Enabled(CInterviewWin::IDC_BACK));
        view->DestroyWindow();
        view = nullptr;
    }
}

// The pictures show the buttons' words: a caption of the button's own
// beside them would say it twice.
TEST_F(InterviewWindow, ThePictureButtonsShowNoCaptionOfTheirOwn) {
    Open("ABOUT.IVW", 109);
    for (int id :
         {CInterviewWin::IDC_CLOSE, CInterviewWin::IDC_PREVIEW, CInterviewWin::IDC_NAVIGATOR,
          CInterviewWin::IDC_BACK, CInterviewWin::IDC_NEXT, CInterviewWin::IDC_DONE}) {
        SCOPED_TRACE(id);
        CWnd* item = view->GetDlgItem(id);
        ASSERT_NE(item, nullptr);
        // FromHandlePermanent gives only an object that is really attached to the handle, whereas
        // GetDlgItem may hand out a temporary wrapper. A button that was left plain therefore ends
        // as null here and fails with the message below.
        auto* button = dynamic_cast<CBMPButton*>(CWnd::FromHandlePermanent(item->m_hWnd));
        ASSERT_NE(button, nullptr) << "a plain button where the picture is there";
        EXPECT_TRUE(button->GetCaptionRect().IsRectEmpty());
    }
}

TEST_F(InterviewWindow, AnInstructionStretchesTheQuestionPageOverTheInputs) {
    Open("ABOUT.IVW", 109);
    // Brings the page into the window's client coordinates; the answer area below is converted the
    // same way, since the two are compared edge by edge.
    const auto pageRect = [&] {
        CRect r;
        view->GetQuestionPageWnd()->GetWindowRect(&r);
        view->ScreenToClient(&r);
        return r;
    };
    CRect area;
    ::GetWindowRect(Item(CInterviewWin::IDC_ANSWER_AREA), &area);
    view->ScreenToClient(&area);
    ASSERT_EQ(Current(), "Welcome");
    const CRect instruction = pageRect();
    EXPECT_EQ(instruction.bottom, area.bottom);
    view->ShowQuestion("State");
    // The top edge stays where it was and only the bottom moves: for an instruction it meets the
    // bottom of the answer area, for a question with inputs it ends above the area's top.
    const CRect question = pageRect();
    EXPECT_EQ(question.top, instruction.top);
    EXPECT_LT(question.bottom, area.top);
    // The pages show the question's texts.
    EXPECT_NE(std::string(view->GetQuestionPageWnd()->GetPage().GetText()).find("which state"),
              std::string::npos);
    EXPECT_NE(std::string(view->GetTipPageWnd()->GetPage().GetText()).find("first letters"),
              std::string::npos);
    EXPECT_EQ(::GetDlgItem(view->m_hWnd, CInterviewWin::IDC_TITLE) != nullptr, true);
    char title[64] = {};
    ::GetWindowText(Item(CInterviewWin::IDC_TITLE), title, sizeof title);
    EXPECT_STREQ(title, "Startup Interview");
}

TEST_F(InterviewWindow, NextRecordsEachQuestionAndBackReopensThroughTheNavigator) {
    Open("ABOUT.IVW", 109);
    // Two presses lead from Welcome over State to Company. Each question gets a history entry of
    // its own, but all of them share the interview's one level, so the depth stays at 2.
    Press(CInterviewWin::IDC_NEXT);
    Press(CInterviewWin::IDC_NEXT);
    EXPECT_EQ(Current(), "Company");
    EXPECT_EQ(History(),
              (std::vector<std::string>{"/CPuzzleView", "CInterviewWin/ABOUT.IVW/109/1/Welcome/0",
                                        "CInterviewWin/ABOUT.IVW/109/1/State/0",
                                        "CInterviewWin/ABOUT.IVW/109/1/Company/0"}));
    EXPECT_EQ(navigator.GetDepth(), 2);
    EXPECT_TRUE(Enabled(CInterviewWin::IDC_BACK));

    // Back goes round through the navigator: it drops the newest entry and asks the host for the
    // one before, and the host hands that path to the same window. The history shrinks from 4
    // entries to 3 and then to 2. At Welcome the button is off, although the entry of the level
    // below is still there.
    Press(CInterviewWin::IDC_BACK);
    EXPECT_EQ(Current(), "State");
    EXPECT_EQ(host.shown.back(), "interview ABOUT.IVW State");
    EXPECT_EQ(History().size(), 3u);
    Press(CInterviewWin::IDC_BACK);
    EXPECT_EQ(Current(), "Welcome");
    EXPECT_EQ(History().size(), 2u);
    EXPECT_FALSE(Enabled(CInterviewWin::IDC_BACK));

    // The same script named in other letters keeps what is loaded.
    EXPECT_TRUE(view->OpenFromPath("about.ivw", 109, 1, "Goals"));
    EXPECT_EQ(Current(), "Goals");
    EXPECT_EQ(view->GetScript().GetFileName(), "ABOUT.IVW");
    // Another copy loads the script again, for that copy.
    const int depth = navigator.GetDepth();
    EXPECT_TRUE(view->OpenFromPath("ABOUT.IVW", 109, 2, "State"));
    EXPECT_EQ(view->GetScript().GetCopy(), 2);
    EXPECT_EQ(Current(), "State");
    // A question the script does not know changes nothing.
    EXPECT_TRUE(view->OpenFromPath("ABOUT.IVW", 109, 2, "Nowhere"));
    EXPECT_EQ(Current(), "State");

    // The reload joined the interview's level; Close closes it.
    EXPECT_EQ(navigator.GetDepth(), depth);
    // Close leaves the whole level at once, however many questions were visited in it, and the
    // depth falls back to the 1 made in SetUp.
    Press(CInterviewWin::IDC_CLOSE);
    EXPECT_EQ(host.shown.back(), "start");
    EXPECT_EQ(navigator.GetDepth(), 1);
}

TEST_F(InterviewWindow, ARuleAnswerSwitchesNextAndDoneAtOnce) {
    OpenRules();
    // The check box starts off, so its rule does not apply and no question follows: Done stands in
    // the place of Next.
    EXPECT_FALSE(Visible(CInterviewWin::IDC_NEXT));
    EXPECT_TRUE(Visible(CInterviewWin::IDC_DONE));
    HWND check = Item(kInterviewFirstControlId + 1);
    ASSERT_NE(check, nullptr);
    // A real click at a point inside the control is used, not a sent command, so that the box
    // toggles itself and reports the change as it would for a user.
    const POINT p = Desktop::ScreenPoint(check, 8, 8);
    Desktop::Click(p.x, p.y);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(Visible(CInterviewWin::IDC_NEXT));
    EXPECT_FALSE(Visible(CInterviewWin::IDC_DONE));
    // The answer is already stored while the question is still on screen; the choice between Next
    // and Done does not wait for the focus to leave the box.
    EXPECT_EQ(FieldText("MAR"), "1");
    Desktop::Click(p.x, p.y);
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(Visible(CInterviewWin::IDC_NEXT));
    EXPECT_TRUE(Visible(CInterviewWin::IDC_DONE));
}

TEST_F(InterviewWindow, EnterAfterTheLastInputPressesTheButtonShown) {
    OpenRules();
    // Done is the one shown: Enter in the last input ends the interview.
    TypeInto(0, "kept");
    Key(VK_RETURN); // on to the check box
    EXPECT_EQ(::GetFocus(), Item(kInterviewFirstControlId + 1));
    // Space ticks the box and so brings up Next. The box is the last input of Ask, so the Enter
    // that follows presses that button and leads to More.
    Key(VK_SPACE);
    ASSERT_TRUE(Visible(CInterviewWin::IDC_NEXT));
    Key(VK_RETURN);
    EXPECT_EQ(Current(), "More");
    TypeInto(0, "1/2/2025");
    Key(VK_RETURN);
    TypeInto(1, "12");
    Key(VK_RETURN);
    TypeInto(2, "x");
    Key(VK_RETURN);
    EXPECT_EQ(Current(), "Last");
    ASSERT_TRUE(Visible(CInterviewWin::IDC_DONE));
    // Both answers were typed into questions that are no longer on screen, so these lines show
    // that they were stored on the way.
    EXPECT_EQ(FieldText("A118"), "12");
    EXPECT_EQ(values.GetValueText("TFD_NOTE"), "kept");
}

TEST_F(InterviewWindow, ForwardFocusLossChecksTheAnswerBackwardAndWhileClosingDoNot) {
    OpenRules();
    // Goes to More directly, without ticking the box that leads there from Ask.
    view->ShowQuestion("More");
    struct Case {
        const char* name;
        BOOL closing;
        BOOL active;
        int modifiers;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"forward", FALSE, TRUE, Desktop::None, {kInvalidDate}},
        {"backward", FALSE, TRUE, Desktop::Shift, {}},
        {"while the frame closes", TRUE, TRUE, Desktop::None, {}},
        {"while another program is active", FALSE, FALSE, Desktop::None, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shell's state is set before anything is typed, so that it already holds when Tab
        // takes the focus away from the date.
        shell.closing = c.closing;
        shell.active = c.active;
        MessageBoxScript::Reset();
        // There is no month 13, so the date cannot be valid. It is 10 characters long, which is
        // where the 10 expected as the end of the selection comes from.
        TypeInto(0, "13/45/2025");
        Key(VK_TAB, c.modifiers);
        EXPECT_EQ(Boxes(), c.boxes);
        if (!c.boxes.empty()) {
            // The focus goes back to the answer, all of it selected.
            EXPECT_EQ(::GetFocus(), Item(kInterviewFirstControlId));
            // The starting values differ from the expected 0 and 10, so a message that wrote
            // nothing would fail the test.
            DWORD start = 1, end = 0;
            ::SendMessage(Item(kInterviewFirstControlId), EM_GETSEL,
                          reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, 0u);
            EXPECT_EQ(end, 10u);
        }
    }
    // The last case left the shell inactive, a state in which no check is made on leaving an
    // answer; both flags go back to normal before the buttons are tried.
    shell.closing = FALSE;
    shell.active = TRUE;
    // Next, Back and Done do nothing while the answer is invalid; nothing is
    // stored.
    MessageBoxScript::Reset();
    host.shown.clear();
    for (int id : {CInterviewWin::IDC_NEXT, CInterviewWin::IDC_BACK, CInterviewWin::IDC_CLOSE})
        Press(id);
    // The bad date from the last case still stands in its edit. The buttons refuse it without a
    // message box: the question stays, the host is asked for nothing and the field remains empty.
    EXPECT_EQ(Current(), "More");
    EXPECT_TRUE(host.shown.empty());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(FieldText("A131"), "");
}

TEST_F(InterviewWindow, DoneChecksFirstAndCarriesTheTitleAsOnePart) {
    OpenRules("Plans/Costs\\2025");
    view->ShowQuestion("More");
    // Eight digits fit into the field's MAXLENGTH of 9 but exceed the limit of 9,999,999. The
    // number can thus be typed in full and is refused only when it is checked; until then the
    // field reads "0".
    TypeInto(1, "99999999");
    host.shown.clear();
    Press(CInterviewWin::IDC_DONE);
    EXPECT_TRUE(host.shown.empty());
    EXPECT_EQ(FieldText("A118"), "0");

    TypeInto(1, "250");
    Press(CInterviewWin::IDC_DONE);
    ASSERT_EQ(host.shown.size(), 1u);
    // In the title "Plans/Costs\2025" the slash becomes %2F and the backslash %5C. The parts of a
    // navigator path are separated by slashes, so a bare one in the title would split it in two
    // and shift the file, form and copy behind it.
    EXPECT_EQ(host.shown[0], "end Plans%2FCosts%5C2025|RULES.IVW|109|1");
    EXPECT_EQ(FieldText("A118"), "250");
    EXPECT_EQ(History().back(), "/INTERVIEWEND/Plans%2FCosts%5C2025/RULES.IVW/109/1");
}

TEST_F(InterviewWindow, TheFramesGiveUpRequestChecksWithAMessageThenSaves) {
    OpenRules();
    view->ShowQuestion("More");
    TypeInto(1, "12345678");
    MessageBoxScript::Reset();
    // A result other than 0 means that the window does not give up the answer. The sender gets
    // this after the message box has been shown and the focus put back into the number; 0 below
    // means that the answer was valid and has been stored.
    EXPECT_NE(view->SendMessage(WM_FORM_COMMITFIELD, 0, 0), 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{kOutOfRange});
    EXPECT_EQ(::GetFocus(), Item(kInterviewFirstControlId + 1));
    EXPECT_EQ(FieldText("A118"), "0");

    TypeInto(1, "42");
    MessageBoxScript::Reset();
    EXPECT_EQ(view->SendMessage(WM_FORM_COMMITFIELD, 0, 0), 0);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(FieldText("A118"), "42");
}

TEST_F(InterviewWindow, ALinkFromThePageSavesTheAnswersBeforeItIsFollowed) {
    OpenRules();
    // The text is only typed, and nothing moves the focus out of the edit afterwards, so it is the
    // link that has to bring it into the values.
    TypeInto(0, "before the link");
    ASSERT_EQ(view->GetTipPageWnd()->GetLinkCount(), 1);
    std::string savedWhenShown;
    host.shown.clear();
    view->GetTipPageWnd()->FollowLink(1);
    Desktop::PumpUntilIdle();
    ASSERT_FALSE(host.shown.empty());
    // With a start position of 0, rfind tests only the beginning of the string: the link must have
    // arrived as a help page.
    EXPECT_EQ(host.shown.back().rfind("help ", 0), 0u);
    EXPECT_EQ(values.GetValueText("TFD_NOTE"), "before the link");
    EXPECT_GT(modified, 0);
}

TEST_F(InterviewWindow, TheNavigatorJumpsToTheChosenTopicAndEscapeChangesNothing) {
    OpenRules();
    struct Case {
        const char* name;
        std::function<void()> step;
        const char* expected;
    };
    // The cases share one window and build on each other. The two that change nothing come first,
    // as the jump leaves More on screen and "Ask" could no longer be expected after it.
    const Case cases[] = {
        {"escape", [] { DialogDriver::Key(VK_ESCAPE); }, "Ask"},
        {"close box", [] { ::SendMessage(DialogDriver::Active(), WM_CLOSE, 0, 0); }, "Ask"},
        {"jump to the second topic",
         [] {
             HWND list = DialogDriver::Control(CNavigatorDlg::IDC_TOPICS);
             ::SendMessage(list, LB_SETCURSEL, 1, 0);
             DialogDriver::Click(CNavigatorDlg::IDC_JUMP_TO);
         },
         "More"},
    };
    // The check box leads on to the second topic.
    HWND check = Item(kInterviewFirstControlId + 1);
    const POINT p = Desktop::ScreenPoint(check, 8, 8);
    Desktop::Click(p.x, p.y);
    Desktop::PumpUntilIdle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The step is handed over before the press, because Press does not return while the modal
        // dialog is open. That no step is left afterwards proves that the dialog opened and ran
        // it.
        DialogDriver::Script({c.step});
        Press(CInterviewWin::IDC_NAVIGATOR);
        EXPECT_EQ(DialogDriver::StepsLeft(), 0);
        EXPECT_EQ(Current(), c.expected);
    }
}

TEST_F(InterviewWindow, AScriptThatCannotBeUsedIsReportedAndNotShown) {
    WriteFile("EMPTY.IVW", "<INTERVIEW TITLE=\"Nothing\">\n<P>No questions here.\n");
    struct Case {
        const char* file;
        std::string box;
    };
    const Case cases[] = {
        {"MISSING.IVW", std::string(CInterviewWin::kMissingScript) + Dir() + "MISSING.IVW"},
        {"EMPTY.IVW", "The interview script EMPTY.IVW holds no question."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MessageBoxScript::Reset();
        // This window is never created, only loaded, so it can live on the stack and needs neither
        // Open nor TearDown. The load alone must show the one box and leave the script without
        // questions.
        CInterviewWin window;
        window.SetProgramDirectory(Dir().c_str());
        window.SetDocumentValues(&values, {});
        EXPECT_FALSE(window.LoadInterview(c.file, 109, 1, ""));
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0], c.box);
        EXPECT_EQ(window.GetScript().GetQuestionCount(), 0);
    }
}

// One question with an input of every type, written for the screenshot.
const char* kEveryControl =
    "<INTERVIEW TITLE=\"Every Control\">\n"
    "<QUESTION NAME=All STYLE=TOPIC><Q_HTML><B>Every kind of answer</B> on one question, "
    "for {COMPANY}.</Q_HTML>\n"
    "<T_HTML>A tip with <A HREF=\"/EXPHELP/F257/@\">a link</A>.</T_HTML>\n"
    "<LINE><INPUT FIELD=I0QOTXIN.1.A6 LABEL=Company LABELWIDTH=9 WIDTH=16 MAXLENGTH=40>"
    "<INPUT FIELD=I0QOTXIN.1.A118 TYPE=NUMBER LABEL=Staff LABELWIDTH=6 WIDTH=6 MAXLENGTH=5>\n"
    "<LINE><INPUT FIELD=I0QOTXIN.1.A132 TYPE=CURRENCY LABEL=Margin LABELWIDTH=9 WIDTH=12>"
    "<INPUT FIELD=I0QOTXIN.1.A131 TYPE=DATE LABEL=Opens LABELWIDTH=6 WIDTH=10 MAXLENGTH=10>\n"
    "<LINE><INPUT FIELD=I0QOTXIN.1.ID1 TYPE=SSN LABEL=SSN LABELWIDTH=9 WIDTH=11>"
    "<INPUT FIELD=I0QOTXIN.1.A130 TYPE=PHONE LABEL=Phone LABELWIDTH=6 WIDTH=13>\n"
    "<LINE><INPUT TEXTFIELD=EIN TYPE=EIN LABEL=EIN LABELWIDTH=9 WIDTH=11>"
    "<INPUT FIELD=I0QOTXIN.1.ST1 TYPE=LIST LABEL=State LABELWIDTH=6 WIDTH=14>\n"
    "<LINE><INPUT FIELD=I0QOTXIN.1.A110 TYPE=RADIO LABEL=\"Sole owner\">"
    "<INPUT FIELD=I0QOTXIN.1.A111 TYPE=RADIO LABEL=\"Partners\">"
    "<INPUT FIELD=I0QOTXIN.1.MAR TYPE=CHECK LABEL=\"Second owner\">\n"
    "<NEXT QUESTION=!END>\n"
    "</QUESTION>\n";

// A tip taller than its pane keeps its bar on the screen after the question
// changes: what shows where the bar stands is what the bar paints.
TEST_F(InterviewWindow, TheTipsBarIsDrawnAfterTheQuestionChanges) {
    // Both questions get the same 40 lines, so the tip needs its bar before and after the change
    // of question.
    std::string tip;
    for (int i = 0; i < 40; ++i)
        tip += "Line " + std::to_string(i) + " of a long tip.<BR>";
    WriteFile("LONGTIP.IVW", "<INTERVIEW TITLE=\"Tips\">\n"
                             "<QUESTION NAME=One><Q_HTML>First?</Q_HTML><T_HTML>" +
                                 tip +
                                 "</T_HTML>\n"
                                 "<LINE><INPUT TEXTFIELD=A LABEL=A WIDTH=10>\n"
                                 "<NEXT QUESTION=Two>\n</QUESTION>\n"
                                 "<QUESTION NAME=Two><Q_HTML>Second?</Q_HTML><T_HTML>" +
                                 tip +
                                 "</T_HTML>\n"
                                 "<LINE><INPUT TEXTFIELD=B LABEL=B WIDTH=10>\n</QUESTION>\n");
    Open("LONGTIP.IVW", 109);
    CHTMLWnd* pane = view->GetTipPageWnd();
    ASSERT_NE(pane, nullptr);
    Press(CInterviewWin::IDC_NEXT);
    ASSERT_EQ(Current(), "Two");
    CBitmapScrollBar& bar = pane->GetScrollBar();
    ASSERT_TRUE(bar.m_hWnd && bar.IsWindowVisible());
    CRect r;
    bar.GetWindowRect(&r);
    // Takes every third pixel in both directions from the rectangle measured above, in screen
    // coordinates; the bar must not move between the two samples.
    auto pixels = [&] {
        std::vector<COLORREF> out;
        for (int y = r.top; y < r.bottom; y += 3)
            for (int x = r.left; x < r.right; x += 3)
                out.push_back(Desktop::Pixel(x, y));
        return out;
    };
    const std::vector<COLORREF> shown = pixels();
    // The first sample holds what stood on the screen after the change. This makes the bar paint
    // itself at once, so a difference in the second sample means that something else had been
    // drawn in its place.
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(shown == pixels()) << "the bar was painted over";
}

TEST_F(InterviewWindow, AQuestionWithEveryControlOnScreen) {
    // The answers are stored before the window opens, so that the edit, the state list and the
    // macro in the question's text all have something to show.
    AnswerCompany("Harbor Light Bakery");
    AnswerState("NY");
    WriteFile("EVERY.IVW", kEveryControl);
    Open("EVERY.IVW", 109);
    // The picture goes into the folder named by the environment variable, or into the test's own
    // folder if it is not set.
    const char* shots = std::getenv("QOR_PAGES_SHOTS");
    const std::string shot = (shots ? std::string(shots) + "/" : Dir()) + "interview_every.png";
    ASSERT_TRUE(Desktop::SaveScreenshot(shot));

    // In the order of the script's inputs, which is also the order of their control ids. The
    // plain, number, date, SSN, phone and EIN inputs share one edit class; currency, the list and
    // the group of radio buttons and check box have their own.
    const char* classes[] = {"CInterviewEdit",   "CInterviewEdit",     "CInterviewCalcCtrl",
                             "CInterviewEdit",   "CInterviewEdit",     "CInterviewEdit",
                             "CInterviewEdit",   "CInterviewComboBox", "CInterviewButton",
                             "CInterviewButton", "CInterviewButton"};
    CRect area;
    ::GetWindowRect(Item(CInterviewWin::IDC_ANSWER_AREA), &area);
    for (size_t n = 0; n < std::size(classes); ++n) {
        SCOPED_TRACE(n);
        CWnd* input =
            CWnd::FromHandlePermanent(Item(static_cast<int>(kInterviewFirstControlId + n)));
        ASSERT_NE(input, nullptr);
        EXPECT_STREQ(input->GetRuntimeClass()->m_lpszClassName, classes[n]);
        CRect r;
        input->GetWindowRect(&r);
        // Every input lies in the answer area, visible.
        EXPECT_TRUE(input->IsWindowVisible());
        EXPECT_GE(r.left, area.left);
        EXPECT_GE(r.top, area.top);
        EXPECT_LE(r.right, area.right);
    }
    // The company answer shows in its edit; the state list shows New York.
    char text[64] = {};
    ::GetWindowText(Item(kInterviewFirstControlId), text, sizeof text);
    EXPECT_STREQ(text, "Harbor Light Bakery");
    ::GetWindowText(Item(kInterviewFirstControlId + 7), text, sizeof text);
    // Position 7 is the eighth input, the state list. The stored answer is the code "NY", while
    // the control shows the name that belongs to it.
    EXPECT_STREQ(text, "New York");
    // The labels are drawn beside their edits: dark pixels left of the
    // first edit, on the question's background.
    CRect edit;
    ::GetWindowRect(Item(kInterviewFirstControlId), &edit);
    int dark = 0;
    for (int x = area.left; x < edit.left; ++x)
        for (int y = edit.top; y < edit.bottom; ++y) {
            const COLORREF c = Desktop::Pixel(x, y);
            // The three colour parts add up to 0 for black and 765 for white, so a sum below 200
            // counts as dark. Only the strip between the area's left side and the edit is scanned,
            // at the height of the edit.
            dark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 200 ? 1 : 0;
        }
    EXPECT_GT(dark, 10);
    // The page macros are expanded in the question page.
    EXPECT_NE(std::string(view->GetQuestionPageWnd()->GetPage().GetText()).find("Harbor Light"),
              std::string::npos);
}

TEST_F(InterviewWindow, APlanPreviewsItsPageAndAFailedExportIsTold) {
    WriteFile("I0QOUSBP.IVW", "<QUESTION NAME=Only><Q_HTML>Only</Q_HTML></QUESTION>");
    Open("I0QOUSBP.IVW", 116);
    host.shown.clear();
    Press(CInterviewWin::IDC_PREVIEW);
    ASSERT_EQ(host.shown.size(), 1u);
    // A plan is previewed through a page file with the script's base name and the extension QRH in
    // the program folder, and the history records it by the base name alone.
    EXPECT_EQ(host.shown[0], "preview C:\\QOR\\I0QOUSBP.QRH");
    EXPECT_EQ(History().back(), "/PREVIEW/I0QOUSBP");

    // An export that cannot be written says so, as the plan preview does.
    MessageBoxScript::Reset();
    std::string title;
    // A file name of 300 characters is over the 255 that Windows file systems accept, so the
    // export cannot create its file, whatever rights the test runs with.
    const std::string target = Dir() + std::string(300, 'x') + ".rtf";
    // The dialog opens inside the SendMessage below, which returns only after it has closed, so
    // both steps are scripted in advance: the first reads the title and enters the path, the
    // second confirms with Enter.
    DialogDriver::Script({[&] {
                              char text[80] = {};
                              ::GetWindowText(DialogDriver::Active(), text, sizeof text);
                              title = text;
                              DialogDriver::Type(IDC_FILEDLG_NAME, target);
                          },
                          [] { DialogDriver::Key(VK_RETURN); }});
    view->SendMessage(WM_COMMAND, CHTMLPreview::ID_EXPORT_BUSINESS, 0);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(title, "Export Business Plan");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].rfind("Unable to", 0), 0u) << Boxes()[0];
    EXPECT_EQ(MessageBoxScript::Shown()[0].type & MB_ICONEXCLAMATION,
              static_cast<UINT>(MB_ICONEXCLAMATION));
}

} // namespace interview_win_test

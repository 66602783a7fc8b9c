/*
 * Drives the forms list view as a user would and checks its two lists, buttons, check boxes and
 * messages. FormsList sets up a fake module with 110 forms, a recording navigator host and a
 * parent window; a test stores a state if it needs one and then calls Open(). Commands go to the
 * view as window messages, and their effects are read from the lists, from host.shown, from the
 * scripted message boxes and from the navigator's URL. The copies dialog is replaced by
 * ProbedListView, which notes the question and gives a prepared answer.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/core/CQORNavigator.h"
#include "app/testing/HolderFixture.h"
#include "app/testing/RecordingNavigatorHost.h"
#include "forms/CFormsListView.h"
#include "platform/core/Resource.h"
#include "platform/framework/AfxRes.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/Desktop.h"
#include "platform/window/ListBoxDefs.h"
#include "platform/window/MessageBoxScript.h"
#include "platform/window/VirtualKeys.h"

using platform::Desktop;
using platform::DialogDriver;
using platform::MessageBoxScript;

const QOR_RESOURCE_TABLE* QorProgramResources();

namespace forms_list_view_test {

// The letters after I0QO decide: US makes a form federal, and other letters are compared with the
// user's state. I0QOTXIN is the exception, federal and not a state form even for Texas or with all
// states on. A bare I0QO or an empty name belongs to neither list, while I0QOU lacks the full US
// and passes as a state form when all states are shown.
TEST(FormsListFilter, FederalAndStateFormsByName) {
    struct {
        const char* name;
        const char* state;
        BOOL allStates;
        BOOL federal;
        BOOL stateForm;
    } cases[] = {
        {"I0QOUSPL", "TX", FALSE, TRUE, FALSE},  {"I0QOTXIN", "TX", FALSE, TRUE, FALSE},
        {"I0QOTXIN", "TX", TRUE, TRUE, FALSE},   {"I0QOTXSA", "TX", FALSE, FALSE, TRUE},
        {"I0QOCARG", "TX", FALSE, FALSE, FALSE}, {"I0QOCARG", "TX", TRUE, FALSE, TRUE},
        {"I0QOCARG", "", FALSE, FALSE, FALSE},   {"I0QOCARG", "CA", FALSE, FALSE, TRUE},
        {"", "CA", TRUE, FALSE, FALSE},          {"I0QO", "", TRUE, FALSE, FALSE},
        {"I0QOU", "", TRUE, FALSE, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.state + (c.allStates ? " all" : ""));
        EXPECT_EQ(CFormsListView::IsFederalForm(c.name), c.federal);
        EXPECT_EQ(CFormsListView::IsStateForm(c.name, c.state, c.allStates), c.stateForm);
    }
}

// The space at index 12 becomes a tab if text follows it. "Form 1065-B1 " is exactly 13 characters
// long and stays unchanged; in "Form 1065-B12 Return" index 12 holds the 2, so nothing changes;
// and of two spaces the second is kept.
TEST(FormsListFilter, TabAfterFormNumberOnlyPastThirteenCharacters) {
    struct {
        const char* description;
        const char* shown;
    } cases[] = {
        {"Form 1065-B1 Partnership Return", "Form 1065-B1\tPartnership Return"},
        {"Form 1065-B1 ", "Form 1065-B1 "},
        {"Form 1065-B12 Return", "Form 1065-B12 Return"},
        {"Short", "Short"},
        {"Form 1065-B1  Two", "Form 1065-B1\t Two"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(CFormsListView::TabAfterFormNumber(c.description).GetString(), c.shown);
}

// A module whose copy test 0x80 answers from a set (copies fed by
// transfers).
struct ListModule : FakeModule {
    // Pairs of form number and copy number that the view must not offer for deletion.
    std::set<std::pair<int, int>> kept;
    BOOL QueryFormCopy(BYTE kind, WORD form, BYTE copy) override {
        if (kind == CFormsListView::kCopyKeptTest)
            return kept.count({form, copy}) ? TRUE : FALSE;
        return FakeModule::QueryFormCopy(kind, form, copy);
    }
};

// The navigator's host, writing down what it is asked to show.
struct ListHost : wtest::RecordingNavigatorHost {
    BOOL ShowPreviewPage(LPCTSTR) override { return TRUE; }
    // The script, form and copy become one line, such as "interview I0QOUSPL.IVW 2 2", so a test
    // compares the whole request at once.
    BOOL ShowInterview(const InterviewRequest& r) override {
        return Show("interview " + r.script.str() + " " + std::to_string(r.form) + " " +
                    std::to_string(r.copy));
    }
    // The five list positions are written in the order in which they are handed over.
    BOOL ShowFormsList(const int* v) override {
        return Show("formslist " + std::to_string(v[0]) + " " + std::to_string(v[1]) + " " +
                    std::to_string(v[2]) + " " + std::to_string(v[3]) + " " + std::to_string(v[4]));
    }
    BOOL ShowToDoList(int, int) override { return TRUE; }
    BOOL ShowInterviewEnd(LPCTSTR, LPCTSTR, WORD, BYTE) override { return TRUE; }
    BOOL ChooseCopy(WORD, BYTE& copy, CopyChoice) override {
        copy = 1;
        return TRUE;
    }
};

// The view with the copies dialog answered by the test.
struct ProbedListView : CFormsListView {
    std::vector<std::string> asked;
    // The copy to choose in the dialog; 0 stands for a dialog closed without a choice.
    BYTE answer = 2;
    // The question is noted before answering, for example "open 2 new", where "new" means that the
    // dialog may offer a new copy. The answer goes out both as the copy and as the result, so 0
    // reports a cancelled dialog.
    BYTE ChooseFormCopy(CopyMode mode, WORD form, BYTE& copy, BOOL allowNew) override {
        asked.push_back(std::string(mode == kOpenCopy ? "open " : "delete ") +
                        std::to_string(form) + (allowNew ? " new" : ""));
        copy = answer;
        return answer;
    }
};

class FormsList : public HolderFixture {
protected:
    void SetUp() override {
        HolderFixture::SetUp();
        // The fake module must be in place before Bind() below connects the business to it.
        CurrentFakeModule() = &list;
        platform::RegisterProgramResources(QorProgramResources());
        Desktop::Reset(800, 600);
        MessageBoxScript::Reset();
        // The order matters: a form's number is its place in this table counted from 1, so the
        // partnership return is form 2 and the Texas permit form 4. The tests rely on these
        // numbers.
        struct {
            const char* name;
            const char* description;
            BYTE slots;
        } forms[] = {
            {"I0QOUSEI", "Employer Identification Application", 1},
            {"I0QOUSPL", "Form 1065-B1 Partnership Return", 4},
            {"I0QOCARG", "California Business Registration", 1},
            {"I0QOTXSA", "Texas Sales Tax Permit", 1},
            {"I0QONYRG", "New York Registration", 2},
            {"I0QOUSXX", "Form 1099-MI ", 1},
        };
        // Descriptions are strings ended by a zero byte, one after another in form order. Each
        // added form needs its own, even an empty one, or the later descriptions would move to the
        // wrong forms.
        std::string descriptions;
        for (const auto& f : forms) {
            list.AddForm(f.name, {}, f.slots);
            descriptions += std::string(f.description) + '\0';
        }
        // Fillers bring the count to 108 so that the interview form becomes 109 and the income
        // summary 110. Their bare name I0QO keeps them out of both lists.
        while (list.forms.size() < 108) {
            list.AddForm("I0QO", {}, 0);
            descriptions += '\0';
        }
        interviewForm = list.AddForm("I0QOTXIN", {}, 1);
        descriptions += std::string("Startup Interview") + '\0';
        // The order of adding gives the field numbers: ST1 is field 1, which SetState() fills, and
        // A6 is field 2, whose text appears in the title.
        st1 = list.AddField(interviewForm, "ST1", 1);
        a6 = list.AddField(interviewForm, "A6", 1);
        fedForm = list.AddForm("I0QOUS10", {}, 1);
        descriptions += std::string("Owner's Income Summary") + '\0';
        // The resource file has to be written before Bind(); a test that changes it later must
        // unload and bind again.
        WriteOvl("QOR.OVL", {{"ABOUT.TXT", "x"}, {"LDSHFMDS", descriptions}});
        Bind();
        // Copies 1 and 2 of the income statement, one of the income
        // summary, fed by transfers.
        list.SetText(2, 1, 1, 1, "a");
        list.SetText(2, 2, 1, 1, "b");
        list.SetText(6, 1, 1, 1, "d");
        list.SetText(fedForm, 1, 1, 1, "c");
        // The summary's copy exists but counts as kept, which turns Delete off for it.
        list.kept.insert({fedForm, 1});
        nav.SetHost(&host);
        frame = CreateWindowEx(0, "STATIC", "frame", WS_POPUP | WS_VISIBLE, 0, 0, 760, 560, nullptr,
                               nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        // The view is a child of frame, so it goes first; the check covers tests that never opened
        // it or in which its window is already gone.
        if (view && ::IsWindow(view->m_hWnd))
            view->DestroyWindow();
        DestroyWindow(frame);
        Desktop::Reset();
        platform::RegisterProgramResources(nullptr);
        HolderFixture::TearDown();
    }
    void SetState(const std::string& state) { list.SetText(interviewForm, 1, 1, 1, state); }
    // The navigator goes to the list first, so that the view has a current entry in which to
    // record its positions. A state must be stored before this call, because the lists are filled
    // while the view opens.
    void Open() {
        nav.Navigate(nullptr, "/FORMSLIST", TRUE);
        view = new ProbedListView;
        view->SetNavigator(&nav);
        view->SetValues(&values);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 740, 540),
                                 CWnd::FromHandle(frame), AFX_IDW_PANE_FIRST, nullptr));
        view->OnInitialUpdate();
        Desktop::PumpUntilIdle();
        // Opening the list itself calls the host; clearing leaves a test with just the calls it
        // causes.
        host.shown.clear();
    }
    // One string per line, the text followed by the item data, which is the form number: "Texas
    // Sales Tax Permit\t0 #4". This shows that a line's text and its number still belong together.
    static std::vector<std::string> Lines(CListBox& box) {
        std::vector<std::string> out;
        for (int i = 0; i < box.GetCount(); ++i) {
            CString text;
            box.GetText(i, text);
            out.push_back(text.GetString() + std::string(" #") +
                          std::to_string(box.GetItemData(i)));
        }
        return out;
    }
    // Sends what a control sends to its parent: the id in the low word, the notification code in
    // the high word and the control's handle. The message arrives even if the button is disabled,
    // which the delete test makes use of.
    void Command(int id, WORD code = BN_CLICKED) {
        HWND control = ::GetDlgItem(view->m_hWnd, id);
        view->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
        Desktop::PumpUntilIdle();
    }
    // Focus comes first, since a list that gains it changes the selections. SetCurSel does not
    // notify the parent, so the selection message is sent by hand.
    void Select(CListBox& box, int index) {
        box.SetFocus();
        box.SetCurSel(index);
        Command(box.GetDlgCtrlID(), LBN_SELCHANGE);
    }
    std::string Title() {
        CString text;
        view->GetDlgItem(CFormsListView::IDC_TITLE)->GetWindowText(text);
        return text.GetString();
    }
    bool Enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(view->m_hWnd, id)) != FALSE; }
    DWORD StoredFlag(const char* name) {
        // A start value of 99 differs from both 0 and 1, so a flag that was not stored cannot pass
        // for one that was.
        DWORD v = 99;
        values.GetValue(name, v);
        return v;
    }

    ListModule list;
    ListHost host;
    CQORNavigator nav;
    HWND frame = nullptr;
    ProbedListView* view = nullptr;
    WORD interviewForm = 0, fedForm = 0, st1 = 0, a6 = 0;
};

TEST_F(FormsList, ListsShowFederalAndStateFormsWithTheirCopyCounts) {
    SetState("TX");
    list.SetText(interviewForm, 1, 1, 2, "Acme Tools");
    Open();
    // The last number in the text is the count of copies: form 2 has two, form 6 and the summary
    // one each. Form 6 keeps its space before the tab because its description is just 13
    // characters long.
    EXPECT_EQ(
        Lines(view->FederalList()),
        (std::vector<std::string>{"Employer Identification Application\t0 #1",
                                  "Form 1065-B1\tPartnership Return\t2 #2", "Form 1099-MI \t1 #6",
                                  "Startup Interview\t1 #109", "Owner's Income Summary\t1 #110"}));
    // TXIN is never a state form, also for Texas.
    EXPECT_EQ(Lines(view->StateList()), (std::vector<std::string>{"Texas Sales Tax Permit\t0 #4"}));
    // On opening, the first federal line has both selection and focus, and the state list has no
    // selection.
    EXPECT_EQ(view->FederalList().GetCurSel(), 0);
    EXPECT_EQ(view->StateList().GetCurSel(), LB_ERR);
    EXPECT_EQ(::GetFocus(), view->FederalList().m_hWnd);
    EXPECT_EQ(Title(), "Forms List for Acme Tools");
    // A known state leaves the all-states flag off when none is stored.
    EXPECT_EQ(view->GetAllStatesFlag(), 0u);
    EXPECT_EQ(view->GetInterviewFlag(), 1u) << "no stored flag: by interview";
}

TEST_F(FormsList, WithoutAStateEveryStatesFormsShowAndTheBoxIsTicked) {
    // No state is stored here, so the view turns all states on by itself and the title falls back
    // to "My Business".
    Open();
    EXPECT_EQ(
        Lines(view->StateList()),
        (std::vector<std::string>{"California Business Registration\t0 #3",
                                  "Texas Sales Tax Permit\t0 #4", "New York Registration\t0 #5"}));
    EXPECT_EQ(view->IsDlgButtonChecked(CFormsListView::IDC_ALL_STATES), 1u);
    EXPECT_EQ(Title(), "Forms List for My Business");
}

TEST_F(FormsList, CheckBoxesAreKeptInTheBusinessFile) {
    SetState("CA");
    // Both flags are given the opposite of their defaults, so the view can have them only from the
    // stored values.
    DWORD one = 1, zero = 0;
    values.SetValue("MODUFL ALLSTATES", &one, sizeof one);
    values.SetValue("MODUFL IVIEW", &zero, sizeof zero);
    Open();
    EXPECT_EQ(view->StateList().GetCount(), 3) << "the stored flag wins over the state";
    EXPECT_EQ(view->IsDlgButtonChecked(CFormsListView::IDC_INTERVIEW), 0u);

    // CheckDlgButton changes the box without telling the view; the command after it plays the
    // user's click and causes the flag to be stored and the list rebuilt.
    view->CheckDlgButton(CFormsListView::IDC_ALL_STATES, 0);
    Command(CFormsListView::IDC_ALL_STATES);
    EXPECT_EQ(StoredFlag("MODUFL ALLSTATES"), 0u);
    EXPECT_EQ(Lines(view->StateList()),
              (std::vector<std::string>{"California Business Registration\t0 #3"}));
    // The rebuilt list has no chosen line, so there is nothing for Open and Help to act on.
    EXPECT_FALSE(Enabled(CFormsListView::IDC_OPEN_FORM));
    EXPECT_FALSE(Enabled(CFormsListView::IDC_HELP_BUTTON));
    // They come back when a list gets the focus.
    view->StateList().SetFocus();
    EXPECT_TRUE(Enabled(CFormsListView::IDC_OPEN_FORM));

    view->CheckDlgButton(CFormsListView::IDC_INTERVIEW, 1);
    Command(CFormsListView::IDC_INTERVIEW);
    EXPECT_EQ(StoredFlag("MODUFL IVIEW"), 1u);
}

TEST_F(FormsList, OpenGoesToTheFormPageOrItsInterview) {
    SetState("TX");
    Open();
    Select(view->FederalList(), 1);
    Command(CFormsListView::IDC_OPEN_FORM);
    EXPECT_EQ(view->asked, (std::vector<std::string>{"open 2 new"}));
    EXPECT_EQ(host.shown, (std::vector<std::string>{"interview I0QOUSPL.IVW 2 2"}));

    // The Startup Interview form opens the about script, always copy 1.
    host.shown.clear();
    Select(view->FederalList(), 3);
    Command(CFormsListView::IDC_OPEN_FORM);
    EXPECT_EQ(host.shown, (std::vector<std::string>{"interview ABOUT.IVW 109 1"}));

    // Without the interview flag, and for state forms, the form page.
    host.shown.clear();
    // No command follows the change, so opening has to look at the box as it stands at that
    // moment.
    view->CheckDlgButton(CFormsListView::IDC_INTERVIEW, 0);
    Select(view->FederalList(), 1);
    Command(CFormsListView::IDC_OPEN_FORM);
    view->CheckDlgButton(CFormsListView::IDC_INTERVIEW, 1);
    // The interview box is ticked again here, and the state form must still go to its page.
    Select(view->StateList(), 0);
    Command(CFormsListView::IDC_OPEN_FORM);
    EXPECT_EQ(host.shown, (std::vector<std::string>{"form 2 2", "form 4 2"}));
}

TEST_F(FormsList, ClosedCopiesDialogRebuildsTheLineAndOpensNothing) {
    SetState("TX");
    Open();
    Select(view->FederalList(), 0);
    view->answer = 0;
    // Data stored before the command stands for a copy made inside the dialog. Although the dialog
    // then reports 0, the count in the line must rise from 0 to 1.
    list.SetText(1, 1, 1, 1, "made in the dialog");
    Command(CFormsListView::IDC_OPEN_FORM);
    EXPECT_TRUE(host.shown.empty());
    EXPECT_EQ(Lines(view->FederalList())[0], "Employer Identification Application\t1 #1");
    EXPECT_EQ(view->FederalList().GetCurSel(), 0);
}

TEST_F(FormsList, FederalSelectionWinsWhenBothListsHaveOne) {
    SetState("TX");
    Open();
    Select(view->FederalList(), 1);
    // Setting the selection directly skips the focus and selection messages that would clear the
    // other list, and so leaves both lists with a chosen line.
    view->StateList().SetCurSel(0);
    EXPECT_EQ(view->GetSelectedForm(), &view->FederalList());
    EXPECT_EQ(view->GetSelectedFormNumber(), 2);
    view->answer = 1;
    Command(CFormsListView::IDC_DELETE);
    EXPECT_EQ(view->asked, (std::vector<std::string>{"delete 2 new"}));
}

TEST_F(FormsList, EnterSpaceDoubleClickAndOpenAllOpenTheSelectedForm) {
    SetState("TX");
    Open();
    view->CheckDlgButton(CFormsListView::IDC_INTERVIEW, 0);
    Select(view->FederalList(), 1);
    // A key could reach the view both as a key press and as a default button command, so exactly
    // one opened form is expected.
    Desktop::Key(VK_RETURN);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(host.shown.size(), 1u) << "one Enter, one form";
    Desktop::Key(VK_SPACE);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(host.shown.size(), 2u) << "one Space, one form";
    Command(CFormsListView::IDC_FEDERAL_LIST, LBN_DBLCLK);
    view->SendMessage(WM_COMMAND, IDOK, 0);
    // Four entries in all: Enter, Space, the double click and the IDOK command.
    EXPECT_EQ(host.shown, (std::vector<std::string>(4, "form 2 2")));
    // With nothing selected none of them does anything.
    host.shown.clear();
    view->asked.clear();
    // An index of -1 clears the selection; the copies dialog must then not even be asked.
    view->FederalList().SetCurSel(-1);
    Desktop::Key(VK_RETURN);
    Desktop::PumpUntilIdle();
    Command(CFormsListView::IDC_FEDERAL_LIST, LBN_DBLCLK);
    Command(CFormsListView::IDC_OPEN_FORM);
    EXPECT_TRUE(host.shown.empty());
    EXPECT_TRUE(view->asked.empty());
}

TEST_F(FormsList, DeleteIsOffForCopiesFedByTransfersAndBeeps) {
    SetState("TX");
    Open();
    Select(view->FederalList(), 4);
    EXPECT_FALSE(Enabled(CFormsListView::IDC_DELETE));
    // Sent although the button is disabled, as a shortcut might do: the view has to check for
    // itself, and it answers with one beep instead of the dialog.
    Command(CFormsListView::IDC_DELETE);
    EXPECT_EQ(MessageBoxScript::Beeps(), (std::vector<UINT>{1}));
    EXPECT_TRUE(view->asked.empty());
    Select(view->FederalList(), 1);
    EXPECT_TRUE(Enabled(CFormsListView::IDC_DELETE));
    // Form 1 has no copies at all, the second reason for Delete to be off.
    Select(view->FederalList(), 0);
    EXPECT_FALSE(Enabled(CFormsListView::IDC_DELETE)) << "no copy to delete";
}

TEST_F(FormsList, DeleteAsksThenDeletesAndRebuildsTheLine) {
    SetState("TX");
    Open();
    Select(view->FederalList(), 1);
    view->answer = 2;
    // The answer must be queued before the command, because the question comes up while the
    // command is being handled.
    MessageBoxScript::Answer(IDNO);
    Command(CFormsListView::IDC_DELETE);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_NE(MessageBoxScript::Shown()[0].text.find("\n\nDo you want to delete this form?"),
              std::string::npos);
    // MB_DEFBUTTON2 makes No the default, so a hasty Enter deletes nothing.
    EXPECT_EQ(MessageBoxScript::Shown()[0].type,
              static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_TRUE(list.At(2, 2).exists);

    // With Yes, copy 2 goes and the count falls from 2 to 1; the line keeps its place and
    // selection, and Delete stays on for copy 1.
    MessageBoxScript::Answer(IDYES);
    Command(CFormsListView::IDC_DELETE);
    EXPECT_FALSE(list.At(2, 2).exists);
    EXPECT_EQ(Lines(view->FederalList())[1], "Form 1065-B1\tPartnership Return\t1 #2");
    EXPECT_EQ(view->FederalList().GetCurSel(), 1);
    EXPECT_TRUE(Enabled(CFormsListView::IDC_DELETE)) << "copy 1 is left";

    // Deleting the last copy leaves the line in the list with a count of 0 and turns Delete off.
    view->answer = 1;
    MessageBoxScript::Answer(IDYES);
    Command(CFormsListView::IDC_DELETE);
    EXPECT_EQ(Lines(view->FederalList())[1], "Form 1065-B1\tPartnership Return\t0 #2");
    EXPECT_FALSE(Enabled(CFormsListView::IDC_DELETE));
}

TEST_F(FormsList, RefusedDeleteSaysSoAndKeepsTheCount) {
    SetState("TX");
    Open();
    // Every commit gives the worksheet data again: it is kept.
    list.kept.clear();
    list.feeds = {fedForm, 1};
    Select(view->FederalList(), 4);
    view->answer = 1;
    MessageBoxScript::Answer(IDYES);
    Command(CFormsListView::IDC_DELETE);
    // The first box is the question, the second the notice that the copy is still there.
    ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
    EXPECT_EQ(MessageBoxScript::Shown()[1].text,
              "Owner's Income Summary, Copy 1  Taxpayer was not deleted because forms exist that "
              "are transferring data to this form.");
    EXPECT_EQ(MessageBoxScript::Shown()[1].type, static_cast<UINT>(MB_ICONINFORMATION));
}

TEST_F(FormsList, TheTwoListsKeepOneSelectionBetweenThem) {
    SetState("TX");
    Open();
    Select(view->FederalList(), 2);
    // The state list takes the focus: the federal selection is remembered
    // and cleared.
    view->StateList().SetFocus();
    EXPECT_EQ(view->FederalList().GetCurSel(), LB_ERR);
    EXPECT_EQ(view->GetRememberedFederal(), 2);
    // Chosen by keyboard or mouse, the line would bring its own message; here it is sent
    // separately so that the view records the new position.
    view->StateList().SetCurSel(0);
    Command(CFormsListView::IDC_STATE_LIST, LBN_SELCHANGE);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(nav.GetCurrentUrl(), "/FORMSLIST/0/2/0/0/0");
    // Tab back into the federal list selects its remembered line again.
    Desktop::Key(VK_TAB, Desktop::Shift);
    Desktop::PumpUntilIdle();
    ASSERT_EQ(::GetFocus(), view->FederalList().m_hWnd);
    EXPECT_EQ(view->FederalList().GetCurSel(), 2);
    EXPECT_EQ(view->StateList().GetCurSel(), LB_ERR);
    EXPECT_EQ(view->GetRememberedState(), 0);
    // Only the last number differs from before: both lines are still recorded, and the federal
    // list is active again.
    EXPECT_EQ(nav.GetCurrentUrl(), "/FORMSLIST/0/2/0/0/1");
}

TEST_F(FormsList, AnEmptyStateListOffersNoOpenOrHelp) {
    // The set-up has no form for this state, so the list is empty and its focus gives the buttons
    // nothing to act on.
    SetState("WY");
    Open();
    EXPECT_EQ(view->StateList().GetCount(), 0);
    view->StateList().SetFocus();
    EXPECT_FALSE(Enabled(CFormsListView::IDC_OPEN_FORM));
    EXPECT_FALSE(Enabled(CFormsListView::IDC_HELP_BUTTON));
    view->FederalList().SetFocus();
    EXPECT_TRUE(Enabled(CFormsListView::IDC_OPEN_FORM));
}

TEST_F(FormsList, RestoredPositionsGiveFocusAndSelectionToOneList) {
    SetState("");
    Open();
    view->RestoreListPositions(0, 3, 0, 2, FALSE);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(::GetFocus(), view->StateList().m_hWnd);
    EXPECT_EQ(view->StateList().GetCurSel(), 2);
    EXPECT_EQ(view->FederalList().GetCurSel(), LB_ERR);
    EXPECT_EQ(view->GetSelectedFormNumber(), 5);
    EXPECT_EQ(nav.GetCurrentUrl(), "/FORMSLIST/0/3/0/2/0");
    // Open acts on the list the user sees chosen.
    view->CheckDlgButton(CFormsListView::IDC_INTERVIEW, 0);
    Command(CFormsListView::IDC_OPEN_FORM);
    EXPECT_EQ(host.shown, (std::vector<std::string>{"form 5 2"}));

    view->RestoreListPositions(1, 3, 0, 2, TRUE);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(::GetFocus(), view->FederalList().m_hWnd);
    EXPECT_EQ(view->FederalList().GetCurSel(), 3);
    EXPECT_EQ(view->StateList().GetCurSel(), LB_ERR);
    EXPECT_EQ(view->GetRememberedState(), 2);
}

TEST_F(FormsList, HelpGoesToTheFormsHelpTopicAndCloseClosesALevel) {
    SetState("TX");
    // The lengths are given because the strings contain zero bytes, at which a plain conversion
    // would stop. FHELP2 and FHELP4 carry the numbers of the two forms asked about, and their
    // entries name the topics expected below.
    WriteOvl("QOR.OVL", {{"ABOUT.TXT", "x"},
                         {"LDSHFMDS", std::string("A\0B\0", 4)},
                         {"FHELP2", std::string("I0QOUSPL\0", 9)},
                         {"FHELP4", std::string("EXPHELP/F203/@\0", 15)}});
    // The business was bound to the earlier resource file in SetUp, so it is unloaded and bound
    // again to work with the new one.
    holder.Unload();
    Bind();
    SetState("TX");
    Open();
    Select(view->FederalList(), 1);
    Command(CFormsListView::IDC_HELP_BUTTON);
    Select(view->StateList(), 0);
    Command(CFormsListView::IDC_HELP_BUTTON);
    ASSERT_EQ(host.shown.size(), 2u);
    EXPECT_NE(host.shown[0].find("I0QOUSPL"), std::string::npos) << host.shown[0];
    EXPECT_NE(host.shown[1].find("F203"), std::string::npos) << host.shown[1];
    // The depth is taken after the help calls, and it must exceed 1 so that Close has a level to
    // return to.
    const int depth = nav.GetDepth();
    ASSERT_GT(depth, 1);
    Command(CFormsListView::IDC_CLOSE);
    EXPECT_EQ(nav.GetDepth(), depth - 1);
}

} // namespace forms_list_view_test

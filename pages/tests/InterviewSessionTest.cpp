// A question of an interview on screen in a stand-in for the interview
// window: its controls made, filled, typed into and clicked, their answers
// saved, checked and carried through a saved and reopened business file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/CQORNavigator.h"
#include "app/core/IShellHost.h"
#include "controls/CAnimTimer.h"
#include "controls/util/DaySerial.h"
#include "pages/CInterviewButton.h"
#include "pages/CInterviewCalcCtrl.h"
#include "pages/CInterviewComboBox.h"
#include "pages/CInterviewEdit.h"
#include "pages/CInterviewScript.h"
#include "pages/InterviewEnter.h"
#include "pages/tests/InterviewDialogFixture.h"
#include "pages/tests/PagesFixture.h"
#include "pages/tests/SampleBitmaps.h"
#include "platform/core/CArchive.h"
#include "platform/core/CMemFile.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/testing/WindowTestUtil.h"
#include "platform/window/Desktop.h"
#include "platform/window/MessageBoxScript.h"
#include "platform/window/VirtualKeys.h"

using platform::Desktop;
using platform::MessageBoxScript;

namespace interview_session_test {

// Stands in for the interview window: a dialog-like view whose combo boxes
// take Enter, with an anchor the controls follow in the tab order.
class CInterviewWin : public CWnd {
    // Gives the view a runtime class that carries the name CInterviewWin, which code can read or
    // test through GetRuntimeClass and IsKindOf.
    DECLARE_DYNAMIC(CInterviewWin)
};
IMPLEMENT_DYNAMIC(CInterviewWin, CWnd)

constexpr int kDx = 20;
// Both offsets are added to the script's coordinates for controls and labels: an input at 30, 10
// in the script has to appear at 50, 160 in the view.
constexpr int kDy = 150;

// Each test works on one parsed script, the business data bound to it and a visible view. The
// usual path is Load to read and parse, Show to make and fill the controls of one question, the
// typing and clicking helpers to change them, and SaveAnswers to write the changes back.
class InterviewSession : public PagesFixture {
protected:
    void SetUp() override {
        PagesFixture::SetUp();
        Desktop::Reset(800, 600);
        MessageBoxScript::Reset();
        wtest::Log().clear();
        wtest::RegisterLogClass("Log");
        BindTo(SampleBinDir());
        // Needed before a question with radio buttons is shown, since those cannot be made without
        // their pictures.
        shell.bitmaps = &pictures;
        ASSERT_TRUE(view.CreateEx(0, "#32770", "", WS_POPUP | WS_VISIBLE, 0, 0, 700, 560, nullptr,
                                  nullptr));
        shell.timer.SetMainWindow(view.GetSafeHwnd());
        // The anchor is made before Next. Question controls are inserted right after the anchor,
        // so they end up between the two in the tab order.
        ASSERT_TRUE(anchor.CreateEx(0, "BUTTON", "Back", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                    CRect(10, 10, 80, 30), &view, 1072));
        next = wtest::Make("Next", "Log", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 600, 520, 60, 20,
                           view.GetSafeHwnd(), kInterviewNextId);
        Load("ABOUT", 109);
    }
    void TearDown() override {
        // The script lets go of its controls while the view that holds them still exists.
        script.Clear();
        view.DestroyWindow();
        MessageBoxScript::Reset();
        Desktop::Reset();
        PagesFixture::TearDown();
    }
    // Read and Parse return 1 on success. The callback given to the script counts each change it
    // reports, which lets a test tell a save that wrote something from one that had nothing to
    // write.
    void Load(const char* name, WORD form) {
        ASSERT_EQ(script.Read((Dir() + name + ".IVW").c_str()), 1);
        script.SetFormCopy(form, 1);
        ASSERT_EQ(script.Parse(), 1) << script.GetLastErrorText().GetString();
        script.SetDocumentValues(&values, [this] { ++modified; });
        script.SetNavigator(&navigator);
    }
    // Shows a question and fills its controls.
    void Show(const char* name) {
        // May be called while another question is showing: the new controls take the place of the
        // old ones and use the same ids again, starting at kInterviewFirstControlId. Control
        // pointers from an earlier Show must therefore not be kept.
        ASSERT_EQ(script.CreateControls(&view, &anchor, kDx, kDy, name), 1) << name;
        script.LoadAnswers();
        Desktop::PumpUntilIdle();
    }
    // Gives null when the question has no input of that number, which the tests use to see that
    // controls are gone.
    CWnd* Control(int n) const { return view.GetDlgItem(kInterviewFirstControlId + n); }
    // `text` in control `n`, the focus elsewhere: validating names the fault
    // with `message` in one box and gives the focus back to the control.
    void ExpectRefused(int n, const char* text, const char* message, int elsewhere) {
        // Put in directly rather than typed, and validation still has to refuse it.
        Control(n)->SetWindowText(text);
        Control(elsewhere)->SetFocus();
        Desktop::PumpUntilIdle();
        // Clears earlier boxes and answers, then lines up an OK, so that the box Validate opens is
        // closed without a user and is the only one counted.
        MessageBoxScript::Reset();
        MessageBoxScript::Answer(IDOK);
        // A null control means that the whole question is checked, not one input.
        EXPECT_EQ(script.Validate(nullptr, TRUE), 0);
        Desktop::PumpUntilIdle();
        ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
        EXPECT_EQ(MessageBoxScript::Shown()[0].text, message);
        EXPECT_EQ(::GetFocus(), Control(n)->GetSafeHwnd());
    }
    // Keys go to whichever window has the focus, so the focus change is pumped through before
    // typing. Typing also marks a control as changed, and SaveAnswers depends on that mark.
    void TypeInto(int n, const std::string& text) {
        CWnd* control = Control(n);
        ASSERT_NE(control, nullptr) << n;
        control->SetFocus();
        Desktop::PumpUntilIdle();
        Desktop::Type(text);
        Desktop::PumpUntilIdle();
    }
    void ClickOn(int n) {
        CWnd* control = Control(n);
        ASSERT_NE(control, nullptr) << n;
        // A point 8 pixels right of and below the control's corner, turned into screen coordinates
        // because the simulated mouse works in those.
        const POINT p = Desktop::ScreenPoint(control->GetSafeHwnd(), 8, 8);
        Desktop::Click(p.x, p.y);
        Desktop::PumpUntilIdle();
    }
    void Key(UINT vk, int modifiers = Desktop::None) {
        Desktop::Key(vk, modifiers);
        Desktop::PumpUntilIdle();
    }
    CString Text(int n) const {
        CString text;
        Control(n)->GetWindowText(text);
        return text;
    }
    // The Next or Done button is the only window of the logging class here, so every key-down
    // listed was meant for it.
    std::vector<std::string> NextKeys() { return wtest::Only({"WM_KEYDOWN"}); }

    DialogShell shell;
    SampleBitmaps pictures;
    CInterviewWin view;
    CButton anchor;
    HWND next = nullptr;
    CInterviewScript script;
    CQORNavigator navigator;
    // Changes reported by the script since a test last set this to zero.
    int modified = 0;
};

TEST_F(InterviewSession, ControlsComeInInputOrderAfterTheGivenWindowInTheirPlaces) {
    struct Case {
        const char* question;
        std::vector<const char*> classes;
        // Whether each input carries WS_GROUP, in step with the classes above. A group runs from
        // one true to the next: in "Employees" the edit stands alone, and the three radio buttons
        // share a group that the first of them opens.
        std::vector<bool> groups;
    };
    const Case cases[] = {
        {"State", {"CInterviewComboBox"}, {true}},
        {"Owner",
         {"CInterviewEdit", "CInterviewEdit", "CInterviewEdit", "CInterviewButton"},
         {true, false, false, true}},
        {"Employees",
         {"CInterviewEdit", "CInterviewButton", "CInterviewButton", "CInterviewButton"},
         {true, true, false, false}},
        {"Operations", {"CInterviewButton", "CInterviewButton"}, {true, false}},
        {"Goals", {"CInterviewEdit"}, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        Show(c.question);
        const WORD number = script.FindQuestion(c.question);
        EXPECT_EQ(script.GetCurrentQuestion(), number);
        // Follows the sibling order, which is also the tab order, starting right behind the
        // anchor. A control inserted anywhere else breaks the chain at its place.
        HWND h = ::GetWindow(anchor.GetSafeHwnd(), GW_HWNDNEXT);
        size_t n = 0;
        for (WORD i = 0; i < script.GetInputCount(); ++i) {
            const InterviewInput& input = script.GetInput(i);
            // The script lists the inputs of all its questions together. Only those of the shown
            // question have controls, and n counts just these, so it also gives the control's id.
            if (input.question != number)
                continue;
            // Stops before an input too many would index past the end of the expected lists.
            ASSERT_LT(n, c.classes.size());
            ASSERT_EQ(h, input.window->GetSafeHwnd()) << "tab order, input " << n;
            EXPECT_EQ(::GetDlgCtrlID(h), static_cast<int>(kInterviewFirstControlId + n));
            EXPECT_STREQ(input.window->GetRuntimeClass()->m_lpszClassName, c.classes[n]);
            const bool group = (::GetWindowLong(h, GWL_STYLE) & WS_GROUP) != 0;
            EXPECT_EQ(group, c.groups[n]) << "input " << n;
            CRect placed;
            input.window->GetWindowRect(&placed);
            view.ScreenToClient(&placed);
            EXPECT_EQ(placed.TopLeft(), CPoint(input.control.left + kDx, input.control.top + kDy));
            h = ::GetWindow(h, GW_HWNDNEXT);
            ++n;
        }
        // Catches missing inputs, which the loop alone would pass over.
        EXPECT_EQ(n, c.classes.size());
    }
    // The multi-line answer keeps Enter; the one-line ones scroll sideways.
    EXPECT_NE(::GetWindowLong(Control(0)->GetSafeHwnd(), GWL_STYLE) & ES_WANTRETURN, 0);
    EXPECT_NE(::GetWindowLong(Control(0)->GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    // The low word of the result is the left margin.
    EXPECT_EQ(LOWORD(Control(0)->SendMessage(EM_GETMARGINS)), 0);

    script.DestroyControls();
    EXPECT_EQ(Control(0), nullptr);
    // Questions are numbered from 1, and 0 stands for no question on screen.
    EXPECT_EQ(script.GetCurrentQuestion(), 0);
    EXPECT_EQ(script.CreateControls(&view, &anchor, 0, 0, "NoSuchQuestion"), 0);
    // An empty name asks for the first question, while an unknown one is refused with 0.
    EXPECT_EQ(script.CreateControls(&view, &anchor, 0, 0, ""), 1);
    EXPECT_EQ(script.GetCurrentQuestion(), 1); // the welcome, with no inputs
    EXPECT_EQ(Control(0), nullptr);
}

TEST_F(InterviewSession, AControlThatCannotBeMadeTakesTheWholeQuestionWithIt) {
    shell.bitmaps = nullptr; // radio buttons have no pictures
    // The first input of this question is an edit, which needs no picture. The failure comes
    // later, at a radio button, so a control already made has to be taken back.
    EXPECT_EQ(script.CreateControls(&view, &anchor, 0, 0, "Employees"), 0);
    EXPECT_EQ(Control(0), nullptr);
    // Next follows the anchor directly again, so no window is left between them, not even one that
    // lost its id.
    EXPECT_EQ(::GetWindow(anchor.GetSafeHwnd(), GW_HWNDNEXT), next);
    for (WORD i = 0; i < script.GetInputCount(); ++i)
        EXPECT_EQ(script.GetInput(i).window, nullptr);
}

TEST_F(InterviewSession, EnterMovesToTheNextInputThenPressesNextOrDone) {
    Show("Employees");
    TypeInto(0, "7");
    Key(VK_RETURN);
    EXPECT_EQ(::GetFocus(), Control(1)->GetSafeHwnd());
    EXPECT_TRUE(NextKeys().empty());
    // Control 3 is the question's last input, so Enter has no further input to move to.
    Control(3)->SetFocus();
    Desktop::PumpUntilIdle();
    wtest::Log().clear();
    Key(VK_RETURN);
    // 32 is VK_SPACE, the key that presses the focused button.
    EXPECT_EQ(NextKeys(), std::vector<std::string>{"Next:WM_KEYDOWN(32)"});

    // The list's edit moves on as well; without Next it is Done.
    ::DestroyWindow(next);
    next = wtest::Make("Done", "Log", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 600, 520, 60, 20,
                       view.GetSafeHwnd(), kInterviewDoneId);
    Show("State");
    auto* combo = dynamic_cast<CInterviewComboBox*>(Control(0));
    ASSERT_NE(combo, nullptr);
    combo->SetFocus();
    Desktop::PumpUntilIdle();
    wtest::Log().clear();
    Key(VK_RETURN);
    EXPECT_EQ(NextKeys(), std::vector<std::string>{"Done:WM_KEYDOWN(32)"});

    // Ctrl+Enter breaks the line of the multi-line goal.
    Show("Goals");
    TypeInto(0, "Grow");
    wtest::Log().clear();
    Key(VK_RETURN, Desktop::Ctrl);
    Desktop::Type("Hire");
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(NextKeys().empty());
    EXPECT_NE(Text(0).Find('\n'), -1) << Text(0).GetString();
}

TEST_F(InterviewSession, ListsCompleteWhatIsTypedAndDrawTheirCodesInAColumn) {
    Show("State");
    auto* combo = dynamic_cast<CInterviewComboBox*>(Control(0));
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->IsWindowVisible()); // shown once filled
    CString first;
    combo->GetLBText(0, first);
    EXPECT_EQ(first, "Alabama");
    // Width 0 means that there is no code column; lists of "Code: name" items get a positive width
    // further down.
    EXPECT_EQ(combo->GetDropWidth(), 0); // a state list shows names alone
    // Index -1 asks for the height of the box's own field instead of a list row.
    EXPECT_EQ(combo->GetItemHeight(0), combo->GetItemHeight(-1));
    TypeInto(0, "cal");
    CString shown;
    combo->GetLBText(combo->GetCurSel(), shown);
    EXPECT_EQ(shown, "California");
    // Start and end are both 3: the caret stays behind the three typed letters and nothing is
    // selected.
    EXPECT_EQ(combo->GetEdit().GetSel(), MAKELONG(3, 3));
    EXPECT_TRUE(combo->IsChanged());

    combo->GetEdit().SetWindowText("x");
    Desktop::PumpUntilIdle();
    // No state begins with this letter, so the choice is dropped, but the typed text must stay as
    // it is.
    EXPECT_EQ(combo->GetCurSel(), -1);
    CString typed;
    combo->GetEdit().GetWindowText(typed);
    EXPECT_EQ(typed, "x");
    // Saved with nothing chosen, the state stays empty rather than the
    // first state, whose name holds the empty text.
    AnswerState("NY");
    // NY was stored after the control was filled. Finding the field empty proves that the save
    // wrote an empty answer, and not merely that nothing was stored before.
    script.SaveAnswers();
    EXPECT_EQ(FieldText("ST1"), "");

    // "Code: name" items: the code at 1, the name past the widest code.
    Show("BusinessType");
    combo = dynamic_cast<CInterviewComboBox*>(Control(0));
    ASSERT_NE(combo, nullptr);
    const int column = combo->GetDropWidth();
    EXPECT_GT(column, 0);
    int food = -1;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString item;
        combo->GetLBText(i, item);
        if (item.Left(5) == "Food:")
            food = i;
    }
    ASSERT_GE(food, 0);
    CRecordingDC dc;
    // Filled in by hand, so that one row is drawn into a recording instead of onto the screen. The
    // row starts at y 40, which is why both texts are expected at that height.
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    dis.itemID = static_cast<UINT>(food);
    dis.itemState = ODS_SELECTED | ODS_FOCUS;
    dis.hDC = dc.GetSafeHdc();
    dis.rcItem = RECT{0, 40, 200, 56};
    combo->DrawItem(&dis);
    const std::string log = dc.Text();
    EXPECT_NE(log.find("TextOut 1,40 \"Food:\""), std::string::npos) << log;
    // The name starts one column width to the right of the code, which itself stands at x 1.
    EXPECT_NE(log.find("TextOut " + std::to_string(1 + column) + ",40 \"Restaurant or catering\""),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("DrawFocusRect 0,40,200,56"), std::string::npos) << log;

    // Dropped, the list is wide enough for the widest name past the column
    // and the list's bar, though the box is narrower.
    int widest = 0;
    {
        CClientDC measure(combo);
        // The combo box's own font has to be selected, or the widths would be those of the default
        // font. The old font goes back in before the device context is released.
        CFont* old = measure.SelectObject(combo->GetFont());
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString item;
            combo->GetLBText(i, item);
            // Only the name is measured: in "Food: Restaurant or catering" the colon is at 4, so
            // the name starts at 6. The column width is added because the name is drawn behind it.
            widest = std::max(
                widest,
                column + static_cast<int>(measure.GetTextExtent(item.Mid(item.Find(": ") + 2)).cx));
        }
        measure.SelectObject(old);
    }
    // The sample's box is wide enough for its names; a box narrower than
    // them (a longer name, a smaller layout) must not narrow the list.
    CRect box;
    combo->GetWindowRect(&box);
    // Half the widest text forces the case where box and list need different widths. Position and
    // order are left alone by the two flags.
    combo->SetWindowPos(nullptr, 0, 0, widest / 2, box.Height(), SWP_NOMOVE | SWP_NOZORDER);
    combo->ShowDropDown(TRUE);
    CRect dropped;
    combo->GetDroppedControlRect(&dropped);
    combo->ShowDropDown(FALSE);
    combo->GetWindowRect(&box);
    EXPECT_LT(box.Width(), widest);
    // One pixel of left margin, the widest row and the scroll bar have to fit side by side.
    EXPECT_GE(dropped.Width(), 1 + widest + ::GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(InterviewSession, AKeyUpWithoutItsKeyDownLeavesARadioAlone) {
    Show("Entity");
    auto* button = dynamic_cast<CInterviewButton*>(Control(1));
    ASSERT_NE(button, nullptr);
    button->SetFocus();
    Desktop::PumpUntilIdle();
    // The Space that moved the focus here is released on this button.
    button->SendMessage(WM_KEYUP, VK_SPACE, 0);
    Desktop::PumpUntilIdle();
    // A button that reacted to the release alone would be checked here by a key press that began
    // in another control.
    EXPECT_FALSE(button->GetCheck());
    EXPECT_FALSE(button->IsChanged());
    // A full press, down and up on this button, does check it.
    Key(VK_SPACE);
    EXPECT_TRUE(button->GetCheck());
    EXPECT_TRUE(button->IsChanged());
}

TEST_F(InterviewSession, OnlyChangedControlsAreSaved) {
    AnswerCompany("Old Name");
    Show("Owner");
    // The company name belongs to another question and must not appear among the owner's inputs.
    EXPECT_EQ(Text(0), ""); // nothing stored for the first name yet
    modified = 0;
    TypeInto(1, "Lee");
    script.SaveAnswers();
    EXPECT_EQ(FieldText("LN1"), "Lee");
    EXPECT_EQ(modified, 1); // one store: the untouched inputs kept theirs
    const WORD owner = script.FindQuestion("Owner");
    // Progress 3 means shown and answered. One of the four inputs is enough for that.
    EXPECT_EQ(script.GetProgress(owner), 3);
}

TEST_F(InterviewSession, StoredAnswersFillEachKindOfControl) {
    // Sample answers straight into the module, as a reopened file has them.
    struct Field {
        const char* name;
        const char* value;
    };
    for (const Field& f : {Field{"FN1", "Maria"}, Field{"ID1", "123456789"}, Field{"MAR", "1"},
                           Field{"A130", "7185550142"}, Field{"A131", "4/1/2026"},
                           Field{"A132", "1250"}, Field{"A118", "8"}, Field{"A123", "1"}}) {
        // A field has an id found by name and a mapped number derived from it. The type is asked
        // for by id, while the setters take the mapped number.
        const WORD id = holder.FindFieldId(109, f.name);
        const BYTE type = holder.GetFieldIdType(109, id);
        const WORD mapped = holder.MapFieldNumber(109, id);
        // The setters take one pointer-sized value. For text, social security and phone fields it
        // is the address of the string; the other kinds get a number instead.
        const auto text = reinterpret_cast<DWORD_PTR>(f.value);
        // The field's type picks the setter, and a date is first turned into its day serial. A
        // field of any other kind goes in as a plain number.
        if (type == FIELD_TEXT)
            holder.SetTextValue(109, 1, mapped, text);
        else if (type == FIELD_SSN)
            holder.SetSSNValue(109, 1, mapped, text);
        else if (type == FIELD_PHONE)
            holder.SetPhoneValue(109, 1, mapped, text);
        else if (type == FIELD_DATE)
            holder.SetDateValue(109, 1, mapped, static_cast<DWORD_PTR>(ParseDate(f.value)));
        else if (type == FIELD_CHECK)
            holder.SetCheckValue(109, 1, mapped, std::stoul(f.value));
        else if (type == FIELD_CHECK2)
            holder.SetCheck2Value(109, 1, mapped, std::stoul(f.value));
        else if (type == FIELD_PERCENT)
            holder.SetPercentValue(109, 1, mapped, std::stoul(f.value));
        else
            holder.SetNumberValue(109, 1, mapped, std::stoul(f.value));
    }
    // 11 bytes: four letters, the two characters of the line break, four letters and the closing
    // zero.
    values.SetValue("TFD_GOAL", "Grow\r\nHire", 11);

    Show("Owner");
    EXPECT_EQ(Text(0), "Maria");
    // Start 0 in the low word and end 5 in the high word, the length of "Maria".
    EXPECT_EQ(Control(0)->SendMessage(EM_GETSEL), MAKELONG(0, 5)); // all selected
    // The nine stored digits get their dashes from the input's mask, as the phone number below
    // gets its brackets.
    EXPECT_EQ(Text(2), "123-45-6789");
    EXPECT_TRUE(dynamic_cast<CInterviewButton*>(Control(3))->GetCheck());
    Show("Contact");
    EXPECT_EQ(Text(0), "(718)555-0142");
    EXPECT_EQ(Text(1), "4/1/2026");
    // 1250 is stored with two implied decimal places, hence 12.50 on screen.
    EXPECT_EQ(Text(2), "12.50");
    Show("Employees");
    EXPECT_EQ(Text(0), "8");
    EXPECT_FALSE(dynamic_cast<CInterviewButton*>(Control(1))->GetCheck());
    // Each radio button has a field of its own. A123 was set above and A122 was not, so the second
    // button is on and the first is off.
    EXPECT_TRUE(dynamic_cast<CInterviewButton*>(Control(2))->GetCheck());
    Show("Goals");
    EXPECT_EQ(Text(0), "Grow\r\nHire");
    // Loading is no change of the user's.
    script.SaveAnswers();
    // Had filling the controls marked any of them as changed, the save would have written it back
    // and raised the counter.
    EXPECT_EQ(modified, 0);

    // A list shows the item whose value is the answer; an answer it does
    // not hold selects nothing.
    AnswerState("NY");
    Show("State");
    auto* combo = dynamic_cast<CInterviewComboBox*>(Control(0));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(Text(0), "New York");
    EXPECT_FALSE(combo->IsChanged());
    script.SaveAnswers();
    EXPECT_EQ(modified, 0);
    AnswerState("ZZ");
    // Refills the controls already on screen. They are not made again, so the combo pointer stays
    // good.
    script.LoadAnswers();
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_EQ(Text(0), "");
}

TEST_F(InterviewSession, ZeroDatesShowEmptyAndRealOnesShow) {
    const WORD id = holder.FindFieldId(109, "A131");
    const WORD mapped = holder.MapFieldNumber(109, id);
    Show("Contact");
    EXPECT_EQ(Text(1), ""); // the module's zero date
    holder.SetDateValue(109, 1, mapped, static_cast<DWORD_PTR>(ParseDate("1/15/2026")));
    // The same controls are filled a second time, so the date replaces the empty text without a
    // new Show.
    script.LoadAnswers();
    EXPECT_EQ(Text(1), "1/15/2026");
}

TEST_F(InterviewSession, ValidationNamesTheFaultAndGoesBackToTheControl) {
    Show("Contact");
    struct Case {
        int control;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {2, "99999999", // the margin with 2 decimals: 99,999,999.00 is too much
         "Number out of range.\nThe valid range is from -9,999,999 to 9,999,999."},
        {1, "2/30/2026", "Invalid date.\nThe valid format for a date is: mm/dd/yyyy."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // An ASSERT inside the helper ends the helper only. This wrapper ends the test as well, so
        // that the next line does not read a box that was never shown.
        ASSERT_NO_FATAL_FAILURE(ExpectRefused(c.control, c.text, c.message, 0));
        EXPECT_NE(MessageBoxScript::Shown()[0].type & MB_ICONEXCLAMATION, 0u);
        // Without the message flag, nothing is shown.
        EXPECT_EQ(script.Validate(Control(c.control), FALSE), 0);
        // Still the one box from the helper, since the silent check added none.
        EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
        // Emptied, because an empty input passes: the next round then meets its own fault and not
        // this one.
        Control(c.control)->SetWindowText("");
    }
    // Spaces around a date are accepted.
    Control(1)->SetWindowText(" 7/4/2026 ");
    Control(2)->SetWindowText("15.5");
    EXPECT_EQ(script.Validate(nullptr, TRUE), 1);
}

// A free-text answer over an amount or a percentage is held to what the
// field itself takes: a word, or a rate the form would refuse, is named
// instead of being stored as some other number.
TEST_F(InterviewSession, FreeTextOverANumberFieldIsCheckedLikeTheForm) {
    // The form number is looked up by name; 0 would mean that the module has no such form.
    const WORD form = holder.FindForm("I0QOUSPY");
    ASSERT_NE(form, 0);
    script.Clear();
    Load("I0QOUSPY", form);
    Show("Wages");
    const char* range = "Number out of range.\nThe valid range is from -9,999,999 to 9,999,999.";
    const char* percent = "Number out of range.\nThe valid range is from 0 to 100.";
    struct Case {
        int control; // 0 wages paid, 1 withholding rate
        const char* text;
        const char* message;
    };
    // Text that is no number gets the general range message even for the rate, as "lots" shows. A
    // real number outside 0 to 100 gets the percentage message, down to 100.01 just above the
    // limit.
    const Case cases[] = {
        {0, "abc", range},
        {0, "12x", range},
        // Two implied places: 100,000.00 is too much.
        {0, "100000", range},
        {1, "150%", percent},
        {1, "-5%", percent},
        {1, "100.01", percent},
        {1, "lots", range},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_NO_FATAL_FAILURE(ExpectRefused(c.control, c.text, c.message, 2));
        Control(c.control)->SetWindowText("");
    }
    // What the form takes is taken, written as people write amounts and rates.
    TypeInto(0, "$1,200.50");
    TypeInto(1, "15%");
    TypeInto(2, "(20)");
    EXPECT_EQ(script.Validate(nullptr, TRUE), 1);
    script.SaveAnswers();
    std::vector<LONG> stored;
    for (WORD i = 0; i < script.GetInputCount(); ++i) {
        // Keeps the answers of the question on screen, in input order, so that they line up with
        // the three texts typed above.
        if (script.GetInput(i).question == script.GetCurrentQuestion())
            stored.push_back(script.GetAnswerNumber(script.GetInput(i)));
    }
    // Amounts and rates are stored in hundredths: 1,200.50 gives 120050 and 15% gives 1500. The
    // brackets around 20 make it negative, which gives -2000.
    EXPECT_EQ(stored, (std::vector<LONG>{120050, 1500, -2000}));
}

TEST_F(InterviewSession, EveryStartupQuestionAnsweredByHandSurvivesASaveAndReopen) {
    // Every question, each answered by typing and clicking, then saved and
    // left by the rules, as the Next button does.
    CString name = "";
    std::vector<std::string> shown;
    // The empty name at the start brings up the first question, and each round ends with the name
    // of the next. An empty name ends the loop; the guard stops it after 20 rounds, should the
    // rules ever lead in a circle.
    for (int guard = 0; guard < 20; ++guard) {
        Show(name);
        CString current;
        script.GetQuestionName(script.GetCurrentQuestion(), current);
        shown.push_back(current.GetString());
        if (current == "State") {
            // Enough to complete to California, which is stored as the item's value, CA.
            TypeInto(0, "cal");
        } else if (current == "Company") {
            TypeInto(0, "Corner Bakery");
        } else if (current == "Owner") {
            TypeInto(0, "Ann");
            TypeInto(1, "Lee");
            TypeInto(2, "123456789");
            ClickOn(3); // a second owner
        } else if (current == "SecondOwner") {
            TypeInto(0, "Bob");
            TypeInto(1, "Lee");
            TypeInto(2, "987654321");
        } else if (current == "BusinessType") {
            // Completes to the item whose code is Food, and that code is what gets stored.
            TypeInto(0, "fo");
        } else if (current == "Entity") {
            ClickOn(1); // partnership
        } else if (current == "Employees") {
            TypeInto(0, "12");
            ClickOn(2); // over 5 and under 10 million
        } else if (current == "Operations") {
            // Two check boxes: setting the second must leave the first one set, unlike the radio
            // buttons of the questions before.
            ClickOn(0);
            ClickOn(1);
        } else if (current == "Contact") {
            // Digits only. The input's mask adds the brackets and the dash on screen.
            TypeInto(0, "2125550199");
            TypeInto(1, "7/4/2026");
            TypeInto(2, "15.5");
        } else if (current == "Goals") {
            TypeInto(0, "Grow");
            Key(VK_RETURN, Desktop::Ctrl);
            Desktop::Type("Hire");
            Desktop::PumpUntilIdle();
        }
        ASSERT_EQ(script.Validate(nullptr, TRUE), 1) << current.GetString();
        // Saved before the rules are asked, so that the answers just given are already stored when
        // the next question is picked.
        script.SaveAnswers();
        script.NextByRules(name);
        if (name.IsEmpty())
            break;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Welcome", "State", "Company", "Owner",
                                               "SecondOwner", "BusinessType", "Entity", "Employees",
                                               "Operations", "Contact", "Goals"}));
    // The controls go before the module is moved over to another data object below.
    script.DestroyControls();

    // Saved as the document saves, and opened again.
    ASSERT_TRUE(holder.SaveState());
    // SaveState has just put the module's fields into the document values, so writing the values
    // out carries the form's answers with them.
    CMemFile file;
    {
        // The archive buffers what it writes. Its own block closes it before the file is read, or
        // the end of the data could be missing.
        CArchive ar(&file, CArchive::store);
        values.Serialize(ar);
    }
    // Writing left the position at the end, where loading would find nothing.
    file.SeekToBegin();
    CQORDataObject reopened;
    {
        CArchive ar(&file, CArchive::load);
        reopened.Serialize(ar);
    }
    // Moves the module to the reopened object: reset, bound, then loaded. From here on the field
    // checks see what came out of the file and not what was typed.
    CFormModule::ResetContentModule(&reopened);
    holder.BindDocument(&reopened);
    ASSERT_TRUE(holder.LoadState());

    EXPECT_EQ(FieldText("ST1"), "CA");
    EXPECT_EQ(FieldText("A6"), "Corner Bakery");
    EXPECT_EQ(FieldText("FN1"), "Ann");
    EXPECT_EQ(FieldText("LN1"), "Lee");
    EXPECT_EQ(FieldText("FN2"), "Bob");
    EXPECT_EQ(FieldNumber("MAR"), 1);
    EXPECT_EQ(FieldText("A82"), "Food");
    // The three entity fields: the click on the second button set A111 and must leave the other
    // two at 0.
    EXPECT_EQ(FieldNumber("A110"), 0);
    EXPECT_EQ(FieldNumber("A111"), 1);
    EXPECT_EQ(FieldNumber("A112"), 0);
    EXPECT_EQ(FieldNumber("A118"), 12);
    EXPECT_EQ(FieldNumber("A122"), 0);
    EXPECT_EQ(FieldNumber("A123"), 1);
    EXPECT_EQ(FieldNumber("A125"), 1);
    EXPECT_EQ(FieldNumber("A127"), 1);
    // 15.5 was typed, and two implied decimal places make it 1550.
    EXPECT_EQ(FieldNumber("A132"), 1550);
    EXPECT_EQ(FieldText("A131"), "7/4/2026");
    // The masks' literals are left out of what is stored.
    EXPECT_EQ(FieldText("A130"), "2125550199");
    EXPECT_EQ(FieldText("ID1"), "123456789");
    EXPECT_EQ(FieldText("ID2"), "987654321");
    const CString goal = reopened.GetValueText("TFD_GOAL");
    // The two words and a total above 8 characters are checked, which leaves open whether the
    // break is stored as one character or two.
    EXPECT_EQ(goal.Left(4), "Grow");
    EXPECT_EQ(goal.Right(4), "Hire");
    EXPECT_GT(goal.GetLength(), 8); // a line break between

    // Progress: the welcome shown, every other question shown and answered,
    // the goals shown last.
    CInterviewScript again;
    ASSERT_EQ(again.Read((Dir() + "ABOUT.IVW").c_str()), 1);
    again.SetFormCopy(109, 1);
    ASSERT_EQ(again.Parse(), 1);
    again.SetDocumentValues(&reopened);
    EXPECT_EQ(again.GetProgress(1), 1);
    // Starts at 2, as question 1 is the welcome, which has no inputs and stays at progress 1.
    for (WORD q = 2; q <= again.GetQuestionCount(); ++q)
        EXPECT_EQ(again.GetProgress(q), 3) << q;
    EXPECT_EQ(again.ReadLast(), again.FindQuestion("Goals"));
    // Inventories is an undecided input: checked, it leaves its question
    // open, and it is the only one.
    CString unanswered;
    EXPECT_TRUE(again.NextUnanswered(unanswered, FALSE));
    EXPECT_EQ(unanswered, "Operations");
    // Given a question to start from, the search goes on behind it and finds nothing more.
    EXPECT_FALSE(again.NextUnanswered(unanswered, FALSE, "Operations"));
}

TEST_F(InterviewSession, EachQuestionShownIsRecordedOnceAndOnlyTheFirstEverOpensALevel) {
    // An earlier interview, which becomes level 1 and entry 0 of the history.
    navigator.Navigate(nullptr, "CInterviewWin/I0QOUSBP.IVW/116/1/Intro/0", TRUE, TRUE);
    for (const char* q : {"", "State", "Company"})
        Show(q);
    // A reference to the navigator's own list, so the entry added at the end of the test can be
    // read through it as well.
    const CStringArray& history = navigator.GetHistory();
    ASSERT_EQ(history.GetSize(), 4);
    EXPECT_EQ(history[1], "CInterviewWin/ABOUT.IVW/109/1/Welcome/0");
    EXPECT_EQ(history[3], "CInterviewWin/ABOUT.IVW/109/1/Company/0");
    EXPECT_EQ(navigator.GetDepth(), 2);
    // The first question shown opened level 2, and the next two joined it.
    EXPECT_EQ(navigator.GetLevelCount(2), 3);
    // A later load into the same object joins that level.
    Load("ABOUT", 109);
    script.SetStartMode(1);
    Show("Goals");
    EXPECT_EQ(navigator.GetDepth(), 2);
    EXPECT_EQ(navigator.GetLevelCount(2), 4);
    // The last part of the path is the start mode, 0 in the earlier entries and 1 since
    // SetStartMode.
    EXPECT_EQ(history[4], "CInterviewWin/ABOUT.IVW/109/1/Goals/1");
}

TEST_F(InterviewSession, PlanInterviewsShowEveryQuestion) {
    for (const auto& [file, form] : {std::pair{"I0QOUSBP", 116}, std::pair{"I0QOUSMP", 117}}) {
        SCOPED_TRACE(file);
        Load(file, static_cast<WORD>(form));
        // Goes by number instead of by the rules, so that questions which the rules could pass
        // over are shown too.
        for (WORD q = 1; q <= script.GetQuestionCount(); ++q) {
            CString name;
            ASSERT_TRUE(script.GetQuestionName(q, name));
            Show(name);
            EXPECT_EQ(script.GetCurrentQuestion(), q);
            int inputs = 0;
            // The comparison counts as 1 or 0, so this adds up the inputs of question q.
            for (WORD i = 0; i < script.GetInputCount(); ++i)
                inputs += script.GetInput(i).question == q;
            for (int n = 0; n < inputs; ++n)
                EXPECT_NE(Control(n), nullptr) << name.GetString() << " input " << n;
            // The first id past the last input has to be free. A control left over from a longer
            // question before this one would be found here.
            EXPECT_EQ(Control(inputs), nullptr);
        }
    }
}

TEST_F(InterviewSession, PlanAnswersOfEveryKindReachTheirFieldsAndNamedValues) {
    Load("I0QOUSBP", 116);
    // Reads a field of form 116 as text, going from its name to its id and from there to its type
    // and mapped number.
    const auto field = [&](const char* name) {
        const WORD id = holder.FindFieldId(116, name);
        CString text;
        holder.GetFieldValueText(116, 1, holder.GetFieldIdType(116, id),
                                 holder.MapFieldNumber(116, id), text);
        return text;
    };
    Show("Identity");
    TypeInto(0, "Harbor Light");
    TypeInto(1, "123456789");
    EXPECT_EQ(Text(1), "12-3456789"); // the EIN's mask puts in its dash
    TypeInto(2, "111223333");
    script.SaveAnswers();
    EXPECT_EQ(field("BP1"), "Harbor Light");
    EXPECT_EQ(field("BP2"), "12-3456789"); // an EIN is kept as typed
    EXPECT_EQ(field("BP5"), "111223333");

    Show("Capital");
    auto* calc = dynamic_cast<CInterviewCalcCtrl*>(Control(0));
    ASSERT_NE(calc, nullptr);
    // The keypad may reach what a 32-bit answer holds, and no further.
    EXPECT_EQ(calc->GetEdit().GetMin(), -2147483648.0);
    EXPECT_EQ(calc->GetEdit().GetMax(), 2147483647.0);
    // The keys have to go to the edit inside the control, so the focus is set on that edit
    // directly.
    calc->GetEdit().SetFocus();
    Desktop::PumpUntilIdle();
    Desktop::Type("85000");
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(calc->IsChanged());
    TypeInto(1, "1/2/2027");
    script.SaveAnswers();
    // This field takes whole numbers: 85000 is stored as typed, without implied decimal places.
    EXPECT_EQ(holder.GetNumberValue(116, 1, 1), 85000);
    EXPECT_EQ(field("BP4"), "1/2/2027");

    Show("Summary");
    TypeInto(0, "Bread");
    script.SaveAnswers();
    EXPECT_EQ(values.GetValueText("TFD_PRODUCTS"), "Bread");
    // Emptied, the free-text answer goes.
    Control(0)->SetWindowText("");
    // Setting a window's text clears the edit's modified mark. It is set by hand, as otherwise the
    // save would take the input for untouched and keep "Bread".
    static_cast<CEdit*>(Control(0))->SetModify(TRUE);
    script.SaveAnswers();
    // Size 0 shows that the value itself is empty or gone, not just blank on screen.
    EXPECT_EQ(values.GetValueSize("TFD_PRODUCTS"), 0);
}

// A negative amount typed into the capital is stored as typed, and shown
// again with its sign when the question comes back.
TEST_F(InterviewSession, NegativeCapitalKeepsItsSign) {
    Load("I0QOUSBP", 116);
    // The amounts come with and without a thousands comma, and the comma must neither cut the
    // number short nor cost it its sign.
    for (const auto& [typed, stored] :
         {std::pair{"-5,000", -5000}, std::pair{"-5000", -5000}, std::pair{"12,345", 12345}}) {
        SCOPED_TRACE(typed);
        Show("Capital");
        auto* calc = dynamic_cast<CInterviewCalcCtrl*>(Control(0));
        ASSERT_NE(calc, nullptr);
        calc->GetEdit().SetFocus();
        Desktop::PumpUntilIdle();
        Desktop::Type(typed);
        Desktop::PumpUntilIdle();
        Control(1)->SetFocus(); // leaving the amount reformats it
        Desktop::PumpUntilIdle();
        script.SaveAnswers();
        EXPECT_EQ(holder.GetNumberValue(116, 1, 1), stored);
        // Destroyed and shown again, so that the value checked below comes from the stored answer
        // and not from what the old control still held.
        script.DestroyControls();
        Show("Capital");
        calc = dynamic_cast<CInterviewCalcCtrl*>(Control(0));
        ASSERT_NE(calc, nullptr);
        // Exact comparison is fine here, because a double holds whole numbers of this size without
        // rounding.
        EXPECT_EQ(calc->GetValue(), static_cast<double>(stored));
    }
}

TEST_F(InterviewSession, LabelsOfEditsAreDrawnEndingAtTheirRightEdge) {
    Show("Owner");
    CRecordingDC dc;
    script.DrawLabels(&dc);
    const std::string log = dc.Text();
    const WORD owner = script.FindQuestion("Owner");
    int edits = 0;
    for (WORD i = 0; i < script.GetInputCount(); ++i) {
        const InterviewInput& input = script.GetInput(i);
        if (input.question != owner)
            continue;
        const std::string label = std::string("\"") + input.label.GetString() + "\"";
        if (input.type == INPUT_CHECK) {
            EXPECT_EQ(log.find(label), std::string::npos) << log; // the button's own caption
            continue;
        }
        ++edits;
        // The width has to be measured in the font the labels are drawn in, or the computed start
        // would be off.
        CFont* previous = dc.SelectObject(script.GetInputFont());
        const int width = dc.GetTextExtent(input.label).cx;
        dc.SelectObject(previous);
        // The text starts its own width before the label's right edge: with a right edge of 120
        // and a text 45 wide, that is 120 + 20 - 45 = 95.
        const std::string at = "TextOut " + std::to_string(input.labelRect.right + kDx - width) +
                               "," + std::to_string(input.labelRect.top + kDy) + " " + label;
        EXPECT_NE(log.find(at), std::string::npos) << at << "\n" << log;
    }
    // Without this count the test would also pass if the loop had found no edit at all.
    EXPECT_EQ(edits, 3);
}

} // namespace interview_session_test

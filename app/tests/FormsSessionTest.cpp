// A session on the sample business in the real frame, on the stand-in
// content module and the program folder's resource files and pictures:
// from the start page to the forms list, a new copy of the Business Income
// Statement chosen in the copies dialog, a value typed, a note written, the
// copies stepped through, the form closed back to the list with its
// positions, and the file saved; the reopened file shows the copy counts
// and the note.  The frame is 640 pixels wide, so the form bar must fit it.
#include <filesystem>

#include "app/testing/QORProgramFixture.h"
#include "forms/CEVFormView.h"
#include "forms/CFormBar.h"
#include "forms/CFormCopiesDlg.h"
#include "forms/CFormWnd.h"
#include "forms/CFormsListView.h"
#include "forms/CNoteDlg.h"
#include "pages/CHTMLView.h"
#include "pages/CHTMLWnd.h"
#include "pages/CInterviewWin.h"
#include "pages/InterviewEnter.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CListBox.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/VirtualKeys.h"
#include "printing/CPreview.h"

namespace forms_session_test {

using platform::Desktop;
using platform::DialogDriver;
using platform::MessageBoxScript;

constexpr WORD kIncome = 2, kEquipment = 5, kSurvey = 115;

class FormsSession : public QORProgram {
protected:
    void SetUp() override {
        QORProgram::SetUp();
        UseSampleProgram(QOR_APP_BIN_DIR, "Session.qor");
    }

    CFormsListView* List() const { return dynamic_cast<CFormsListView*>(View()); }
    CEVFormView* Form() const { return dynamic_cast<CEVFormView*>(View()); }
    // The federal list's line of a form, -1 when it has none.
    int LineOf(WORD form) {
        CListBox& list = List()->FederalList();
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetItemData(i) == form)
                return i;
        return -1;
    }
    std::string LineText(WORD form) {
        const int line = LineOf(form);
        if (line < 0)
            return "(none)";
        CString text;
        List()->FederalList().GetText(line, text);
        return std::string(text);
    }
    // The copy count at the end of a form's line.
    std::string Count(WORD form) {
        const std::string line = LineText(form);
        return line.substr(line.rfind('\t') + 1);
    }
    // A click at the middle of a field.
    static void ClickField(CFormWnd* wnd, WORD id) {
        const WORD record = wnd->FindFieldRecord(1, id, 0, 0);
        const FormLayout& l = wnd->GetFormHeader()->layout;
        const POINT p = Desktop::ScreenPoint(
            wnd->m_hWnd,
            (l.Short(record + layout::OFF_LEFT) + l.Short(record + layout::OFF_RIGHT)) / 2,
            (l.Short(record + layout::OFF_TOP) + l.Short(record + layout::OFF_BOTTOM)) / 2 -
                wnd->GetFormHeader()->scrollY);
        Desktop::Click(p.x, p.y);
        Desktop::PumpUntilIdle();
    }
    // A click at the middle of a button of the form bar.
    void ClickBar(UINT id) {
        CWnd* button = Form()->GetBar().GetButton(id);
        ASSERT_NE(button, nullptr) << id;
        ClickMiddle(button);
    }
    void Button(CWnd* parent, int id) {
        parent->PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                            reinterpret_cast<LPARAM>(parent->GetDlgItem(id)->m_hWnd));
        Desktop::PumpUntilIdle();
    }
};

TEST_F(FormsSession, ANewCopyWithANoteIsSavedAndReopened) {
    ASSERT_TRUE(Start({std::string(WinFile("Session.qor"))}));
    ASSERT_EQ(ViewClass(), "CPuzzleView");
    Frame()->SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
    Desktop::PumpUntilIdle();

    // The forms list counts the sample's copies.
    Command(ID_GO_FORMS_LIST);
    ASSERT_EQ(ViewClass(), "CFormsListView");
    EXPECT_EQ(Count(kIncome), "2");
    EXPECT_EQ(Count(kEquipment), "3");
    CListBox& federal = List()->FederalList();
    const int incomeLine = LineOf(kIncome);
    ASSERT_GE(incomeLine, 0);
    federal.SetCurSel(incomeLine);
    List()->SendMessage(WM_COMMAND, MAKEWPARAM(CFormsListView::IDC_FEDERAL_LIST, LBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(federal.m_hWnd));
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(List()->GetDlgItem(CFormsListView::IDC_DELETE)->IsWindowEnabled());
    const int top = federal.GetTopIndex();

    // Open: the copies dialog lists both copies; New takes the first free
    // slot, copy 3.
    int lines = -1;
    std::string first;
    DialogDriver::Script({[&] {
        HWND list = DialogDriver::Control(CFormCopiesDlg::IDC_COPIES);
        lines = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
        char text[64] = {};
        ::SendMessage(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
        first = text;
        DialogDriver::Click(CFormCopiesDlg::IDC_NEW);
    }});
    Button(List(), CFormsListView::IDC_OPEN_FORM);
    EXPECT_EQ(DialogDriver::StepsLeft(), 0);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(first, "Copy1\tTaxpayer");
    ASSERT_EQ(ViewClass(), "CEVFormView");
    EXPECT_EQ(Form()->GetForm(), kIncome);
    EXPECT_EQ(Form()->GetCopy(), 3);
    // The keys go straight to the editor over the first field.
    EXPECT_EQ(::GetFocus(), Form()->GetFormWnd()->GetEditor().m_hWnd);

    // Every button of the bar and its indicators lie within the 640-pixel
    // frame, the indicators clear of the buttons and of Close.
    CFormBar& bar = Form()->GetBar();
    CRect viewRect, closeRect, helpRect, noteMark, description;
    Form()->GetWindowRect(&viewRect);
    bar.GetButton(1232)->GetWindowRect(&closeRect);
    bar.GetButton(32778)->GetWindowRect(&helpRect);
    bar.GetIndicator(2)->GetWindowRect(&noteMark);
    bar.GetIndicator(1)->GetWindowRect(&description);
    EXPECT_LE(closeRect.right, viewRect.right);
    EXPECT_GE(noteMark.left, helpRect.right);
    EXPECT_LE(noteMark.right, closeRect.left);
    EXPECT_LE(description.right, closeRect.left);

    // A value typed into the first field, then a note on it.
    ClickField(Form()->GetFormWnd(), 1);
    ASSERT_EQ(Form()->GetFormWnd()->SendMessage(WM_FORM_GETFIELDID), 1);
    Desktop::Type("Harbor Light Wholesale");
    Desktop::PumpUntilIdle();
    EXPECT_TRUE(Form()->GetFormWnd()->IsEditing());
    DialogDriver::Script(
        {[] { DialogDriver::Type(CNoteDlg::IDC_NOTE_EDIT, "Sells to two cafes in Queens."); },
         [] { DialogDriver::Click(CNoteDlg::IDC_NOTE_OK); }});
    ClickBar(284);
    EXPECT_EQ(DialogDriver::StepsLeft(), 0);
    EXPECT_EQ(holder.GetFieldStatus(kIncome, 3, FIELD_TEXT, 1) & FIELD_HAS_NOTE, FIELD_HAS_NOTE);
    EXPECT_EQ(Text("MOD_ND 002 003 001 001"), "Sells to two cafes in Queens.");
    EXPECT_TRUE(bar.GetIndicator(2)->IsWindowVisible()) << "the note mark";

    // Copy 3 is the last: Next Copy stays on it.  Previous Copy commits the
    // value on the way to copy 2, and Next Copy comes back.
    ClickBar(32777);
    EXPECT_EQ(Form()->GetCopy(), 3);
    ClickBar(32776);
    EXPECT_EQ(Form()->GetCopy(), 2);
    char text[64] = {};
    holder.GetTextValue(kIncome, 3, 1, text, sizeof text);
    EXPECT_STREQ(text, "Harbor Light Wholesale");
    holder.GetTextValue(kIncome, 2, 1, text, sizeof text);
    EXPECT_STREQ(text, "Harbor Light Catering");
    // The marks follow the field shown, and the keys go to the form again:
    // to its editor, over the text field that copy 2 starts on.
    EXPECT_FALSE(bar.GetIndicator(2)->IsWindowVisible()) << "copy 2's first field has no note";
    EXPECT_EQ(::GetFocus(), Form()->GetFormWnd()->GetEditor().m_hWnd);
    ClickBar(32777);
    EXPECT_EQ(Form()->GetCopy(), 3);
    EXPECT_TRUE(bar.GetIndicator(2)->IsWindowVisible());

    // Close goes back to the list on the line it left, the count updated.
    ClickBar(1232);
    ASSERT_EQ(ViewClass(), "CFormsListView");
    EXPECT_EQ(List()->FederalList().GetCurSel(), incomeLine);
    EXPECT_EQ(List()->FederalList().GetTopIndex(), top);
    EXPECT_EQ(Count(kIncome), "3");

    Command(ID_FILE_SAVE);
    EXPECT_TRUE(Boxes().empty());
    Command(ID_FILE_NEW);
    ASSERT_NE(app->OpenDocumentFile(WinFile("Session.qor")), nullptr);
    Desktop::PumpUntilIdle();
    Command(ID_GO_FORMS_LIST);
    ASSERT_EQ(ViewClass(), "CFormsListView");
    EXPECT_EQ(Count(kIncome), "3");
    EXPECT_EQ(Count(kEquipment), "3");
    holder.GetTextValue(kIncome, 3, 1, text, sizeof text);
    EXPECT_STREQ(text, "Harbor Light Wholesale");
    EXPECT_EQ(holder.GetFieldStatus(kIncome, 3, FIELD_TEXT, 1) & FIELD_HAS_NOTE, FIELD_HAS_NOTE);
    EXPECT_EQ(Text("MOD_ND 002 003 001 001"), "Sells to two cafes in Queens.");
    // The first copy keeps its register total and the note on line 6.
    EXPECT_EQ(holder.GetNumberValue(kIncome, 1, 4), 165000);
    EXPECT_NE(holder.GetFieldStatus(kIncome, 1, FIELD_NUMBER, 4) & FIELD_BOOKKEEPER, 0);
    EXPECT_FALSE(Text("MOD_ND 002 001 002 006").empty());
}

TEST_F(FormsSession, FieldHelpOpensTheFormsPageAtTheField) {
    ASSERT_TRUE(Start({std::string(WinFile("Session.qor"))}));
    Frame()->SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
    Desktop::PumpUntilIdle();
    CQORNavigator* nav = Doc()->GetNavigator();
    auto pageAfterHelp = [&](WORD fieldId) {
        EXPECT_TRUE(nav->Navigate(nullptr, "/FORM/2/1"));
        Desktop::PumpUntilIdle();
        EXPECT_EQ(ViewClass(), "CEVFormView");
        if (!Form())
            return -1;
        ClickField(Form()->GetFormWnd(), fieldId);
        ClickBar(32778);
        EXPECT_EQ(ViewClass(), "CHTMLView");
        auto* page =
            View() ? dynamic_cast<CHTMLWnd*>(View()->GetDlgItem(CHTMLView::IDC_PAGE)) : nullptr;
        EXPECT_NE(page, nullptr);
        return page ? page->GetScrollPos() : -1;
    };
    // Each field's help starts at its own place on the statement's page:
    // the name of the business just below the page's introduction, line 9
    // far further down.
    const int name = pageAfterHelp(1);
    const int line9 = pageAfterHelp(11);
    EXPECT_GT(name, 0);
    EXPECT_GT(line9, name);
}

// The preview turns the program's shortcuts off, but F1 over it shows the
// preview's own help topic; Escape takes the form back.
TEST_F(FormsSession, F1OverAFormsPreviewShowsThePreviewsTopic) {
    ASSERT_TRUE(Start({std::string(WinFile("Session.qor"))}));
    ASSERT_TRUE(Doc()->GetNavigator()->Navigate(nullptr, "/FORM/2/1"));
    Desktop::PumpUntilIdle();
    ASSERT_EQ(ViewClass(), "CEVFormView");
    Command(ID_FILE_PRINT_PREVIEW);
    Desktop::PumpUntilIdle();
    ASSERT_EQ(ViewClass(), "CFormPreviewView");
    app->m_dwLastHelpData = 0;
    Desktop::Key(VK_F1);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(app->m_dwLastHelpData, 20u);
    EXPECT_EQ(app->m_nLastHelpCommand, UINT{HELP_CONTEXT});
    Frame()->WinHelp(0, HELP_QUIT);
    Frame()->SetFocus();
    View()->SetFocus();
    Desktop::Key(VK_ESCAPE);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(ViewClass(), "CEVFormView");
}

// A command that changes the view while a form's preview is up closes the
// preview first: its bar goes with it, the form gives up its place as any
// view does, and the views that follow work as ever.
TEST_F(FormsSession, ChangingTheViewDuringAPreviewClosesThePreviewFirst) {
    ASSERT_TRUE(Start({std::string(WinFile("Session.qor"))}));
    const auto PreviewForm2 = [this] {
        ASSERT_TRUE(Doc()->GetNavigator()->Navigate(nullptr, "/FORM/2/1"));
        Desktop::PumpUntilIdle();
        Command(ID_FILE_PRINT_PREVIEW);
        Desktop::PumpUntilIdle();
        ASSERT_EQ(ViewClass(), "CFormPreviewView");
    };
    for (UINT command : {UINT{32783}, UINT{32798}}) {
        SCOPED_TRACE(command);
        ASSERT_NO_FATAL_FAILURE(PreviewForm2());
        Command(command);
        Desktop::PumpUntilIdle();
        EXPECT_EQ(ViewClass(), command == 32783 ? "CFormsListView" : "CToDoListView");
        EXPECT_FALSE(Frame()->IsPreviewMode());
        EXPECT_EQ(Frame()->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
    }
    // Closing the business drops the view on screen the same way.
    ASSERT_NO_FATAL_FAILURE(PreviewForm2());
    Frame()->DropToPlaceholder();
    Desktop::PumpUntilIdle();
    EXPECT_FALSE(Frame()->IsPreviewMode());
    EXPECT_EQ(Frame()->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);

    // Closing the program closes the preview first; a close then refused
    // at the save prompt leaves the form on screen.
    ASSERT_NO_FATAL_FAILURE(PreviewForm2());
    Doc()->SetModifiedFlag(TRUE);
    MessageBoxScript::Reset();
    MessageBoxScript::Answer(IDCANCEL);
    Frame()->SendMessage(WM_CLOSE);
    Desktop::PumpUntilIdle();
    ASSERT_NE(Frame(), nullptr);
    EXPECT_FALSE(Frame()->IsPreviewMode());
    EXPECT_EQ(ViewClass(), "CEVFormView");
    Doc()->SetModifiedFlag(FALSE);
}

// The start page's self-survey, answered and previewed: the preview shows
// the survey's own form with the answers just typed, and no message
// about a missing layout comes up.
TEST_F(FormsSession, TheSelfSurveysPreviewShowsItsFormWithTheAnswers) {
    ASSERT_TRUE(Start({std::string(WinFile("Session.qor"))}));
    Frame()->SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
    Desktop::PumpUntilIdle();
    // The path the start page's survey piece opens.
    ASSERT_TRUE(Doc()->GetNavigator()->Navigate(nullptr, "/CInterviewWin/I0QOUSSV.IVW/115/1"));
    Desktop::PumpUntilIdle();
    auto* interview = dynamic_cast<CInterviewWin*>(View());
    ASSERT_NE(interview, nullptr);
    ASSERT_TRUE(interview->GetDlgItem(CInterviewWin::IDC_PREVIEW)->IsWindowEnabled());
    // Next, then each answer typed into the question's inputs in turn;
    // false when the question has fewer inputs.
    auto answer = [&](std::vector<const char*> texts) {
        Button(interview, CInterviewWin::IDC_NEXT);
        for (size_t i = 0; i < texts.size(); ++i) {
            HWND input =
                ::GetDlgItem(interview->m_hWnd, static_cast<int>(kInterviewFirstControlId + i));
            if (!input)
                return false;
            ::SetFocus(input);
            Desktop::Type(texts[i]);
            Desktop::PumpUntilIdle();
        }
        return true;
    };
    ASSERT_TRUE(answer({"To work for myself", "To bake what I like", "To stay near my family"}));
    ASSERT_TRUE(answer({"45", "My sister Ana"}));
    ASSERT_TRUE(answer({"9"}));

    MessageBoxScript::Reset();
    WORD shownForm = 0;
    LRESULT currentField = 0;
    CString edited;
    std::string drawn;
    // What the preview shows, read while it is up.
    auto look = [&](CWnd* dialog) {
        auto* view = dynamic_cast<CEVFormView*>(dialog->GetDlgItem(CPreview::kViewId));
        ASSERT_NE(view, nullptr);
        CFormWnd* form = view->GetFormWnd();
        ASSERT_NE(form, nullptr);
        shownForm = form->GetForm();
        ASSERT_NE(form->GetFormHeader(), nullptr) << form->GetLayoutError().GetString();
        CRect client;
        form->GetClientRect(&client);
        CRecordingDC dc;
        form->DrawForm(&dc, client);
        drawn = dc.Text();
        // The question's own field is the current one, its value in the
        // editor over it.
        currentField = form->SendMessage(WM_FORM_GETFIELDID);
        form->GetEditor().GetWindowText(edited);
    };
    DialogDriver::Script({[&] {
        CWnd* dialog = CWnd::FromHandle(DialogDriver::Active());
        look(dialog);
        // Closed as the form bar's Close does, whatever it showed.
        dialog->PostMessage(WM_CLOSE);
    }});
    Button(interview, CInterviewWin::IDC_PREVIEW);
    EXPECT_EQ(DialogDriver::StepsLeft(), 0);
    EXPECT_TRUE(Boxes().empty()) << Boxes().front();
    EXPECT_EQ(shownForm, kSurvey);
    for (const char* shown : {"\"To work for myself \"", "\"To bake what I like \"",
                              "\"To stay near my family \"", "\"45 \"", "\"My sister Ana \""})
        EXPECT_NE(drawn.find(shown), std::string::npos) << shown << "\n" << drawn;
    EXPECT_EQ(currentField, holder.FindFieldId(kSurvey, "SV6"));
    edited.Trim();
    EXPECT_EQ(edited, "9");
    // Back in the interview, which shows the answer the preview kept.
    EXPECT_EQ(View(), interview);
    EXPECT_EQ(holder.GetNumberValue(kSurvey, 1, holder.MapFieldNumber(kSurvey, currentField)), 9);
    char text[64] = {};
    ::GetWindowText(::GetDlgItem(interview->m_hWnd, kInterviewFirstControlId), text, sizeof text);
    EXPECT_STREQ(text, "9");
}

} // namespace forms_session_test

namespace forms_session_test {

// A note dialog cancelled, by its button, Esc or its close box, hands the
// keys back to the field the user was on: what is typed next goes into it.
TEST_F(FormsSession, TheFieldHasTheKeysAgainOnceTheNoteIsCancelled) {
    constexpr WORD kWorksheet = 3;
    ASSERT_TRUE(Start({std::string(WinFile("Session.qor"))}));
    Command(ID_GO_FORMS_LIST);
    ASSERT_EQ(ViewClass(), "CFormsListView");
    List()->FederalList().SetCurSel(LineOf(kWorksheet));
    Button(List(), CFormsListView::IDC_OPEN_FORM);
    ASSERT_EQ(ViewClass(), "CEVFormView");
    CFormWnd* wnd = Form()->GetFormWnd();
    ASSERT_EQ(::GetFocus(), wnd->GetEditor().m_hWnd);
    const struct {
        const char* how;
        std::function<void()> close;
    } cases[] = {
        {"Cancel", [] { DialogDriver::Click(CNoteDlg::IDC_NOTE_CANCEL); }},
        {"Esc", [] { DialogDriver::Key(VK_ESCAPE); }},
        {"close box", [] { ::SendMessage(DialogDriver::Active(), WM_CLOSE, 0, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        DialogDriver::Script({c.close});
        ClickBar(284);
        EXPECT_EQ(DialogDriver::StepsLeft(), 0);
        EXPECT_FALSE(Form()->GetBar().GetIndicator(2)->IsWindowVisible()) << "no note";
        EXPECT_EQ(::GetFocus(), wnd->GetEditor().m_hWnd);
        Desktop::Type("5000");
        Desktop::PumpUntilIdle();
        CString typed;
        wnd->GetEditor().GetWindowText(typed);
        EXPECT_NE(std::string(typed).find("5000"), std::string::npos) << typed;
        for (int i = 0; i < 4; ++i)
            Desktop::Key(VK_BACK);
        Desktop::PumpUntilIdle();
    }
}

} // namespace forms_session_test

// The window side of an interview script: the controls of the question on
// screen, the answers moved between them and the store, their checks, and
// the record of each question shown.
#include <algorithm>

#include "app/core/CQORDoc.h"
#include "app/core/CQORNavigator.h"
#include "app/core/FieldReference.h"
#include "app/core/IShellHost.h"
#include "controls/util/DaySerial.h"
#include "pages/CInterviewButton.h"
#include "pages/CInterviewCalcCtrl.h"
#include "pages/CInterviewComboBox.h"
#include "pages/CInterviewEdit.h"
#include "pages/CInterviewScript.h"
#include "pages/InterviewAnswerText.h"
#include "pages/InterviewEnter.h"
#include "pages/InterviewPickList.h"
#include "platform/core/CreateObjectAs.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CClientDC.h"
#include "platform/gdi/CDC.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/EditDefs.h"
#include "platform/window/ListBoxDefs.h"
#include "platform/window/MessageBoxDefs.h"
#include "platform/window/WinMessages.h"

namespace {

constexpr char kInterviewViewClass[] = "CInterviewWin";

template <typename T> T* MakeByName(const char* name) {
    // Naming T's record here also links its registration into the program: a
    // control whose source holds nothing else would otherwise be left out, and
    // its question could not be shown.
    CRuntimeClass* rc = CRuntimeClass::FromName(name);
    // Null means that no class is registered under the name or that it is not a T. Callers test
    // for it and own the object they get.
    if (!rc || !rc->IsDerivedFrom(RUNTIME_CLASS(T)))
        return nullptr;
    return CreateObjectAs<T>(rc);
}

// These types share the one edit control class and differ in its mask or length limit; the other
// input types get controls of their own.
bool IsEditType(WORD type) {
    switch (type) {
    case INPUT_TEXT:
    case INPUT_NUMBER:
    case INPUT_DATE:
    case INPUT_SSN:
    case INPUT_PHONE:
    case INPUT_EIN:
        return true;
    default:
        return false;
    }
}

// The edit a NUMBER or DATE control's text is typed into.
CEdit* EditOf(CWnd* window) {
    return dynamic_cast<CEdit*>(window);
}

CString WindowText(CWnd* window) {
    CString text;
    if (window)
        window->GetWindowText(text);
    return text;
}

// A multi-line edit may hold soft line breaks of its own wrapping.
CString WithoutSoftBreaks(CString text) {
    // A typed line break is "\r\n" and is kept. Only the wrapping marks go, so "ab\r\r\ncd" is
    // stored as "abcd".
    text.Replace("\r\r\n", "");
    return text;
}

// The change flag is asked of each control class in turn. A window of another class counts as
// unchanged, so SaveAnswers passes over it.
BOOL IsChanged(CWnd* window) {
    if (auto* edit = dynamic_cast<CInterviewEdit*>(window))
        return edit->IsChanged();
    if (auto* calc = dynamic_cast<CInterviewCalcCtrl*>(window))
        return calc->IsChanged();
    if (auto* button = dynamic_cast<CInterviewButton*>(window))
        return button->IsChanged();
    if (auto* combo = dynamic_cast<CInterviewComboBox*>(window))
        return combo->IsChanged();
    return FALSE;
}

} // namespace

// Tells how far the control now stands from its place in the script: a left edge at 110 for a
// scripted 10 gives 100. Labels are shifted by the same amount, so they follow a control that has
// been moved. Without live windows the shift is zero.
CPoint CInterviewScript::ControlOffset(const InterviewInput& input) const {
    if (!input.window || !input.window->GetSafeHwnd() || !m_pParent || !m_pParent->GetSafeHwnd())
        return CPoint(0, 0);
    CRect placed;
    input.window->GetWindowRect(&placed);
    m_pParent->ScreenToClient(&placed);
    return CPoint(placed.left - input.control.left, placed.top - input.control.top);
}

// Returns a finished control, or null after deleting whatever was begun. The caller keeps the
// pointer in the input, and DestroyControls deletes it later.
CWnd* CInterviewScript::CreateInputControl(InterviewInput& input, CWnd* parent, const CRect& r,
                                           UINT id, BOOL group) {
    CFont* font = GetInputFont();
    const DWORD groupStyle = group ? WS_GROUP : 0;
    if (IsEditType(input.type)) {
        auto* edit = MakeByName<CInterviewEdit>("CInterviewEdit");
        if (!edit)
            return nullptr;
        edit->SetInput(&input);
        // An input one line high scrolls sideways. A taller one wraps, scrolls up and down, and
        // takes Enter as a line break instead of leaving it to the dialog's default button.
        const DWORD style =
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | groupStyle |
            (input.height < 2 ? ES_AUTOHSCROLL : ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN);
        if (!edit->CreateEx(WS_EX_CLIENTEDGE, "EDIT", nullptr, style, r, parent, id)) {
            // No input points to the control yet, so DestroyControls could not find it; it has to
            // be deleted here.
            delete edit;
            return nullptr;
        }
        switch (input.type) {
        case INPUT_SSN:
            edit->SetMask("999/-99/-9999", FALSE);
            break;
        case INPUT_PHONE:
            edit->SetMask("/(999/)999/-9999", TRUE);
            break;
        case INPUT_EIN:
            edit->SetMask("99/-9999999", FALSE);
            break;
        case INPUT_NUMBER:
            // The mask carries the length here in place of LimitText: a maxLength of 4 gives
            // "0000".
            edit->SetMask(CString('0', input.maxLength), TRUE);
            break;
        default:
            edit->LimitText(input.maxLength);
            break;
        }
        edit->SetMargins(0, 0);
        edit->SetFont(font);
        return edit;
    }
    switch (input.type) {
    case INPUT_CURRENCY: {
        auto* calc = MakeByName<CInterviewCalcCtrl>("CInterviewCalcCtrl");
        if (!calc)
            return nullptr;
        calc->SetInput(&input);
        if (!calc->Create(r, parent, id)) {
            delete calc;
            return nullptr;
        }
        // Create is given no style for this control, so the group mark is added once the window
        // exists.
        if (group)
            calc->ModifyStyle(0, WS_GROUP);
        calc->GetEdit().LimitText(input.maxLength);
        // The answer is kept as a 32-bit whole number: the keypad warns as
        // soon as a result leaves that range.
        calc->SetRange(-2147483648.0, 2147483647.0);
        calc->GetEdit().SetFont(font);
        calc->GetButton().SetFont(font);
        calc->ShowWindow(SW_SHOW);
        return calc;
    }
    case INPUT_RADIO:
    case INPUT_CHECK: {
        auto* button = MakeByName<CInterviewButton>("CInterviewButton");
        if (!button)
            return nullptr;
        button->SetInput(&input);
        const bool radio = input.type == INPUT_RADIO;
        // The button receives its label and the label's width itself, which is why DrawLabels
        // leaves out radio buttons and check boxes.
        if (!button->Create(radio ? 3 : 5, input.label, r.left, r.top, parent, id,
                            radio ? "RADIO" : "CHECK", group, input.labelRect.Width())) {
            delete button;
            return nullptr;
        }
        return button;
    }
    case INPUT_LIST: {
        auto* combo = MakeByName<CInterviewComboBox>("CInterviewComboBox");
        if (!combo)
            return nullptr;
        combo->SetInput(&input);
        // The box is as tall as one line; the height given is the list's.
        CRect list = r;
        // The bottom is set to the top plus six box heights: a box from 100 to 120 gives 720 - 500
        // = 220, a height of 120.
        list.bottom = 6 * r.bottom - 5 * r.top;
        // WS_VISIBLE is left out on purpose of order: the box stays hidden until FillList has
        // filled it, so LoadAnswers must follow CreateControls for a list to appear.
        const DWORD style = WS_CHILD | WS_TABSTOP | WS_VSCROLL | groupStyle | CBS_DROPDOWN |
                            CBS_OWNERDRAWFIXED | CBS_AUTOHSCROLL | CBS_HASSTRINGS;
        if (!combo->CreateEx(WS_EX_CLIENTEDGE, "COMBOBOX", nullptr, style, list, parent, id)) {
            delete combo;
            return nullptr;
        }
        combo->SetFont(font);
        if (combo->GetEdit().GetSafeHwnd())
            combo->GetEdit().SetMargins(0, 0);
        return combo;
    }
    default:
        return nullptr;
    }
}

// Replaces the controls on screen with those of the named question, or of the first one if the
// name is empty, and returns 1 on success. The old controls go first and their contents are not
// stored, so SaveAnswers has to run before this. The new ones are filled by LoadAnswers
// afterwards.
int CInterviewScript::CreateControls(CWnd* parent, CWnd* after, int dx, int dy, LPCTSTR name) {
    DestroyControls();
    const WORD number = name && *name ? QuestionNumberByName(name) : (m_questions.empty() ? 0 : 1);
    if (number == 0 || !parent || !parent->GetSafeHwnd())
        return 0;
    m_pParent = parent;
    // Each control is put behind the previous one in the window order, which Tab follows. The
    // inputs are thus visited in m_inputs order, starting after the given window.
    HWND insertAfter = after && after->GetSafeHwnd() ? after->GetSafeHwnd() : HWND_TOP;
    UINT id = kInterviewFirstControlId;
    WORD previous = 0;
    bool first = true;
    for (InterviewInput& input : m_inputs) {
        if (input.question != number)
            continue;
        CRect r = input.control;
        r.OffsetRect(dx, dy);
        // A group starts at the first control and wherever a run of radio buttons or check boxes
        // begins. Text, radio, radio, check gives TRUE, TRUE, FALSE, TRUE, so the arrow keys stay
        // within the two radio buttons.
        const BOOL group = first || (input.type == INPUT_RADIO && previous != INPUT_RADIO) ||
                           (input.type == INPUT_CHECK && previous != INPUT_CHECK);
        CWnd* control = CreateInputControl(input, parent, r, id, group);
        if (!control) {
            // One failure gives up the whole question. The controls made so far are already
            // recorded in their inputs, so DestroyControls finds and removes them.
            DestroyControls();
            return 0;
        }
        input.window = control;
        if (!input.labelRect.IsRectEmpty()) {
            CRect label = input.labelRect;
            label.OffsetRect(dx, dy);
            // The label is not a window but is painted by DrawLabels, so its area has to be marked
            // for redrawing.
            parent->InvalidateRect(&label);
        }
        ::SetWindowPos(control->GetSafeHwnd(), insertAfter, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        insertAfter = control->GetSafeHwnd();
        ++id;
        previous = input.type;
        first = false;
    }
    // The number is set only when all the controls exist, and before MarkShown, which reads it to
    // record the progress and the last question.
    m_currentQuestion = number;
    MarkShown();
    ReportLocation(parent, m_questions[number - 1u].name);
    return 1;
}

// The script's own navigator comes before that of the current document. With neither, nothing is
// reported and m_firstDisplay stays set for the next question.
void CInterviewScript::ReportLocation(CWnd* parent, const CString& name) {
    CQORNavigator* navigator = m_pNavigator;
    if (!navigator) {
        CQORDoc* doc = IShellHost::CurrentDocument();
        navigator = doc ? doc->GetNavigator() : nullptr;
    }
    if (!navigator)
        return;
    CString path;
    // Form 12, copy 1, question Car and start mode 0 give a path that ends in "/12/1/Car/0", after
    // the view class and the file name.
    path.Format("%s/%s/%i/%i/%s/%i", kInterviewViewClass, m_fileName.GetString(), m_form, m_copy,
                name.GetString(), m_startMode);
    // The first question after a load opens a level of its own unless told
    // otherwise; the rest join it, so Back steps through the questions.
    navigator->Navigate(parent, path, TRUE, m_firstDisplay && m_newLevel);
    m_firstDisplay = FALSE;
}

// Removes the controls without storing their contents. It can be called when there are none, as
// CreateControls does at its start.
void CInterviewScript::DestroyControls() {
    const bool parentLives = m_pParent && m_pParent->GetSafeHwnd();
    for (InterviewInput& input : m_inputs) {
        if (!input.window)
            continue;
        if (parentLives && input.window->GetSafeHwnd()) {
            // The shift and the area are measured from the live window, so both must be taken
            // before it is destroyed.
            const CPoint offset = ControlOffset(input);
            CRect area;
            input.window->GetWindowRect(&area);
            m_pParent->ScreenToClient(&area);
            m_pParent->InvalidateRect(&area);
            if (!input.labelRect.IsRectEmpty()) {
                CRect label = input.labelRect;
                label.OffsetRect(offset.x, offset.y);
                m_pParent->InvalidateRect(&label);
            }
        }
        // If the parent has gone, its child windows went with it; the C++ object still remains and
        // is deleted in either case.
        if (input.window->GetSafeHwnd())
            input.window->DestroyWindow();
        delete input.window;
        input.window = nullptr;
    }
    // From here on the methods that look for inputs of the current question have none to work on,
    // and MarkAnswered does nothing.
    m_currentQuestion = 0;
}

void CInterviewScript::FocusFirstInput() {
    for (InterviewInput& input : m_inputs) {
        if (input.question == m_currentQuestion && input.window && input.window->GetSafeHwnd()) {
            input.window->SetFocus();
            return;
        }
    }
}

// --- Answers in the controls ---

void CInterviewScript::FillList(InterviewInput& input) {
    auto* combo = dynamic_cast<CInterviewComboBox*>(input.window);
    if (!combo)
        return;
    combo->ResetContent();
    std::string bytes;
    InterviewPickList list;
    // For a list input, decimals selects the pick list to load. SaveList uses the same value, so
    // both work on the same entries; if loading fails the list stays empty.
    if (LoadPickList(bytes, input.field.decimals))
        list.Parse(bytes);
    const CString answer = GetAnswerText(input);
    CFont* font = GetInputFont();
    // Widths are measured in the font given to the box, since those of the default font would not
    // fit the drawn text.
    CClientDC dc(combo);
    CFont* previous = font ? dc.SelectObject(font) : nullptr;
    int longest = 0;
    int codeWidth = 0;
    int nameWidth = 0;
    int shownWidth = 0;
    int selected = -1;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CString shown = list.GetShownText(i);
        combo->AddString(shown);
        longest = std::max(longest, shown.GetLength());
        shownWidth = std::max(shownWidth, static_cast<int>(dc.GetTextExtent(shown).cx));
        const CString& item = list.GetItem(i);
        // The separator stays with the code: "01: Car" splits at 2 into "01: " and "Car". State
        // lists get no code column, so only their whole text is measured.
        const int split = item.Find(": ");
        if (!list.IsStateList() && split > 0) {
            codeWidth =
                std::max(codeWidth, static_cast<int>(dc.GetTextExtent(item.Left(split + 2)).cx));
            nameWidth =
                std::max(nameWidth, static_cast<int>(dc.GetTextExtent(item.Mid(split + 2)).cx));
        }
        // The stored answer is compared with the entry's value, not with the text shown. The first
        // match wins; without one the index stays -1 and SetCurSel selects nothing.
        if (selected < 0 && InterviewPickList::ValueOf(item) == answer)
            selected = i;
    }
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    if (previous)
        dc.SelectObject(previous);
    combo->SetCurSel(selected);
    combo->LimitText(longest);
    combo->SetDropWidth(codeWidth);
    // The dropped list shows every name whole, past the code column, beside
    // its bar; it is never narrower than the box.
    const int drawn = std::max(shownWidth, codeWidth > 0 ? codeWidth + nameWidth : 0);
    // The widest code and the widest name may belong to different entries, so their sum can exceed
    // any whole text: a code of 30 and a name of 100 need 130 even if the widest text is 110.
    combo->SetDroppedWidth(static_cast<UINT>(drawn + 4 + ::GetSystemMetrics(SM_CXVSCROLL)));
    if (tm.tmHeight > 0) {
        // Index -1 sets the height of the box's own field and index 0 that of the list rows, which
        // share one height in this fixed style.
        combo->SetItemHeight(-1, static_cast<UINT>(tm.tmHeight));
        combo->SetItemHeight(0, static_cast<UINT>(tm.tmHeight));
    }
    combo->ShowWindow(SW_SHOW);
}

void CInterviewScript::SaveList(InterviewInput& input) {
    auto* combo = dynamic_cast<CInterviewComboBox*>(input.window);
    if (!combo)
        return;
    // The answer is taken from the selected entry and not from the typed text, so AutoComplete has
    // to run before the selection is read.
    combo->AutoComplete();
    std::string bytes;
    InterviewPickList list;
    if (LoadPickList(bytes, input.field.decimals))
        list.Parse(bytes);
    CString shown;
    const int selected = combo->GetCurSel();
    if (selected >= 0)
        combo->GetLBText(selected, shown);
    StoreTextAnswer(input, list.AnswerFromShown(shown));
}

// Fills each control of the current question from the store; it needs the controls from
// CreateControls and passes over inputs without a live window.
void CInterviewScript::LoadAnswers() {
    for (InterviewInput& input : m_inputs) {
        if (input.question != m_currentQuestion || !input.window || !input.window->GetSafeHwnd())
            continue;
        CWnd* window = input.window;
        switch (input.type) {
        case INPUT_TEXT:
        case INPUT_NUMBER:
        case INPUT_DATE: {
            CString text = GetAnswerText(input);
            // A date the module never set reads as a zero date; a real one
            // with a leading zero still shows.
            if (input.type == INPUT_DATE && text.Left(1) == "0" && ParseDate(text) < 0)
                text.Empty();
            window->SetWindowText(text);
            if (CEdit* edit = EditOf(window)) {
                // SaveAnswers stores only controls that report a change, so the flag is cleared
                // after filling to keep a loaded answer from counting as typed.
                edit->SetModify(FALSE);
                edit->SetSel(0, -1);
            }
            break;
        }
        case INPUT_SSN:
        case INPUT_PHONE:
        case INPUT_EIN:
            if (auto* edit = dynamic_cast<CInterviewEdit*>(window)) {
                edit->SetText(GetAnswerText(input));
                edit->SetModify(FALSE);
                edit->SetSel(0, -1);
            }
            break;
        case INPUT_CURRENCY:
            if (auto* calc = dynamic_cast<CInterviewCalcCtrl*>(window)) {
                // A double holds every 32-bit whole number exactly, so the answer passes through
                // the calculator control without rounding.
                calc->SetValue(static_cast<double>(GetAnswerNumber(input)));
                calc->GetEdit().SetModify(FALSE);
            }
            break;
        case INPUT_RADIO:
        case INPUT_CHECK:
            if (auto* button = dynamic_cast<CInterviewButton*>(window))
                button->SetCheck(GetAnswerNumber(input) != 0);
            break;
        case INPUT_LIST:
            FillList(input);
            break;
        default:
            break;
        }
    }
}

// Stores the changed controls only, so a question that was merely looked at is not marked
// answered. The results of the store methods are not passed on: a text that cannot be converted
// leaves the old value without a message, so Validate should run first.
void CInterviewScript::SaveAnswers() {
    for (InterviewInput& input : m_inputs) {
        if (input.question != m_currentQuestion || !input.window || !input.window->GetSafeHwnd() ||
            !IsChanged(input.window))
            continue;
        CWnd* window = input.window;
        switch (input.type) {
        case INPUT_TEXT:
        case INPUT_NUMBER:
        case INPUT_DATE:
        case INPUT_EIN:
            StoreTextAnswer(input, WithoutSoftBreaks(WindowText(window)));
            break;
        case INPUT_SSN:
        case INPUT_PHONE:
            // These two masked inputs are read through the control's own GetText, the counterpart
            // of the SetText used when loading.
            if (auto* edit = dynamic_cast<CInterviewEdit*>(window)) {
                CString text;
                edit->GetText(text);
                StoreTextAnswer(input, text);
            }
            break;
        case INPUT_CURRENCY:
            if (auto* calc = dynamic_cast<CInterviewCalcCtrl*>(window)) {
                // The limits lie one beyond the LONG range because the cast cuts off the fraction:
                // 2147483647.9 passes and becomes 2147483647. Casting a value outside them would
                // be undefined.
                const double value = calc->GetValue();
                // Beyond 32 bits there is no whole number to keep.
                if (value > -2147483649.0 && value < 2147483648.0)
                    StoreNumberAnswer(input, static_cast<LONG>(value));
            }
            break;
        // An unticked button stores 0 for its own field. A ticked one whose field belongs to an
        // exclusive group also clears the others through AfterStore.
        case INPUT_RADIO:
        case INPUT_CHECK:
            if (auto* button = dynamic_cast<CInterviewButton*>(window))
                StoreNumberAnswer(input, button->GetCheck() ? 1 : 0);
            break;
        case INPUT_LIST:
            SaveList(input);
            break;
        default:
            break;
        }
    }
}

// Returns 0 at the first problem and 1 if there is none. A null control checks the whole question,
// otherwise only that one is checked; input types other than number, date and text pass untested.
int CInterviewScript::Validate(CWnd* control, BOOL showMessage) {
    for (InterviewInput& input : m_inputs) {
        if (input.question != m_currentQuestion || !input.window || !input.window->GetSafeHwnd())
            continue;
        if (control && input.window != control)
            continue;
        if (input.type != INPUT_NUMBER && input.type != INPUT_DATE && input.type != INPUT_TEXT)
            continue;
        // A free-text answer stored under a named value keeps whatever it says.
        const int fieldType = input.textField.IsEmpty() ? input.field.type : 0;
        const CString problem = InterviewAnswerProblem(
            input.type, fieldType, WindowText(input.window), input.field.decimals);
        if (problem.IsEmpty())
            continue;
        if (showMessage) {
            AfxMessageBox(problem, MB_ICONEXCLAMATION);
            if (CEdit* edit = EditOf(input.window))
                edit->SetSel(0, -1);
            // TRUE says that the first parameter is a window handle. Sending this message instead
            // of calling SetFocus lets a dialog keep its default button in step with the focus.
            if (m_pParent && m_pParent->GetSafeHwnd())
                m_pParent->SendMessage(WM_NEXTDLGCTL,
                                       reinterpret_cast<WPARAM>(input.window->GetSafeHwnd()), TRUE);
        }
        return 0;
    }
    return 1;
}

void CInterviewScript::DrawLabels(CDC* pDC) {
    if (!pDC)
        return;
    CFont* font = GetInputFont();
    CFont* previous = font ? pDC->SelectObject(font) : nullptr;
    pDC->SetTextColor(RGB(0, 0, 0));
    const int mode = pDC->SetBkMode(TRANSPARENT);
    for (const InterviewInput& input : m_inputs) {
        // An input without a control is left out, because the label's place is worked out from
        // where the control now stands.
        if (input.question != m_currentQuestion || !input.window || input.label.IsEmpty() ||
            input.type == INPUT_RADIO || input.type == INPUT_CHECK)
            continue;
        const CPoint offset = ControlOffset(input);
        CRect label = input.labelRect;
        label.OffsetRect(offset.x, offset.y);
        const CSize size = pDC->GetTextExtent(input.label);
        // Labels end at the right edge of their rectangle: with that edge at 100, a text 30 wide
        // starts at 70, and a longer one runs out to the left.
        pDC->TextOut(label.right - size.cx, label.top, input.label);
    }
    pDC->SetBkMode(mode);
    if (previous)
        pDC->SelectObject(previous);
}

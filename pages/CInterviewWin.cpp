/*
 * Runs an interview inside a scrolling form view: the script object holds the questions, answers
 * and rules, and the view supplies the window, pictures, page windows and button handling. A
 * script can be loaded before the window is initialised; the first display then scales the
 * controls, records the frame positions, loads the pictures and shows the opening question. From
 * there ShowQuestion is the one way to change question: it has the script build the inputs, fills
 * the question and tip pages and refreshes the buttons. Handlers that leave a question validate
 * before they save, so a refused answer stops the move. While inputs are rebuilt, m_bBusy holds
 * off background painting and focus checks.
 */
#include "pages/CInterviewWin.h"

#include <algorithm>

#include "app/core/AppMessages.h"
#include "app/core/CFormModule.h"
#include "app/core/CQORDoc.h"
#include "app/core/CQORNavigator.h"
#include "app/core/IShellHost.h"
#include "controls/CBMPButton.h"
#include "controls/CPopupMenu.h"
#include "controls/SeeThroughBrush.h"
#include "controls/util/DialogScaling.h"
#include "controls/util/PathHelpers.h"
#include "pages/CHTMLPreview.h"
#include "pages/CHTMLWnd.h"
#include "pages/CInterviewButton.h"
#include "pages/CNavigatorDlg.h"
#include "pages/DialogBackground.h"
#include "pages/InterviewEnter.h"
#include "pages/InterviewRecords.h"
#include "pages/PictureButtons.h"
#include "pages/SearchRules.h"
#include "platform/core/PathResolver.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CFileDialog.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CWaitCursor.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/MessageBoxDefs.h"
#include "platform/window/VirtualKeys.h"
#include "printing/CPreview.h"

// The framework creates the view through its runtime class, so the constructor takes no arguments
// and everything else arrives through setters and LoadInterview.
IMPLEMENT_DYNCREATE(CInterviewWin, CFormView)

BEGIN_MESSAGE_MAP(CInterviewWin, CFormView)
ON_COMMAND_RANGE(CHTMLPreview::ID_EXPORT_BUSINESS, CHTMLPreview::ID_EXPORT_BOTH, OnPlanCommand)
ON_COMMAND_RANGE(CHTMLPreview::ID_PRINT_BUSINESS, CHTMLPreview::ID_PRINT_BOTH, OnPlanCommand)
END_MESSAGE_MAP()

namespace {

// Frame positions are stored at id minus kFirstFrame, so m_frames needs room for each id from here
// through kLastFrame.
constexpr UINT kFirstFrame = CInterviewWin::IDC_QUESTION_FRAME;
constexpr UINT kLastFrame = CInterviewWin::IDC_COUNT;
// The last id is included, so OnCommand treats 101 ids as answer inputs.
constexpr UINT kLastInputId = kInterviewFirstControlId + 100;
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// A bit tested in a question's flags. When set, the question page stretches down over the answer
// area and OnDraw swaps the symbols.
constexpr WORD kQuestionInstruction = 4;
constexpr UINT kNavigatorCancelled = CNavigatorDlg::IDC_NAV_CANCEL;

// Tiles `picture` over `area`, its first tile at the area's top left.
void TileInto(CDC* dc, CBMPImage& picture, const CRect& area, BOOL transparent) {
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    // A zero width or height would keep the loops below from advancing, so they would not end.
    if (picture.IsEmpty() || w <= 0 || h <= 0 || area.IsRectEmpty())
        return;
    for (int y = area.top; y < area.bottom; y += h) {
        for (int x = area.left; x < area.right; x += w) {
            // The last tile of a row or column is cut to the area: 250 pixels with a 100 pixel
            // tile gives widths of 100, 100 and 50.
            const int cw = std::min(w, static_cast<int>(area.right) - x);
            const int ch = std::min(h, static_cast<int>(area.bottom) - y);
            if (transparent)
                picture.DrawTransparent(dc, x, y, cw, ch, 0, 0, kMagenta);
            else
                picture.Draw(dc, x, y, cw, ch, 0, 0);
        }
    }
}

// A picture in its own size at the frame's top left, cut to the frame.
void DrawInto(CDC* dc, CBMPImage& picture, const CRect& frame) {
    if (picture.IsEmpty() || frame.IsRectEmpty())
        return;
    // The smaller size wins on each axis: a 60 by 40 picture in a 50 by 50 frame is drawn 50 by
    // 40.
    const int w = std::min(picture.GetWidth(), frame.Width());
    const int h = std::min(picture.GetHeight(), frame.Height());
    picture.DrawTransparent(dc, frame.left, frame.top, w, h, 0, 0, kMagenta);
}

// Brings any value into 0 to size - 1. The % operator keeps the sign of its left side, so -3 with
// size 10 gives -3, then 7 after adding 10; the second % brings positive results back into range.
// A size of zero or less gives 0 instead of a division by zero.
int Modulo(int value, int size) {
    return size > 0 ? ((value % size) + size) % size : 0;
}

} // namespace

CInterviewWin::CInterviewWin() : CFormView(IDD) {}

CInterviewWin::~CInterviewWin() {
    // The controls go before the window that holds them.
    m_script.DestroyControls();
    // A button whose window still exists is detached first, so that window does not go on calling
    // an object that is being destroyed.
    for (auto& b : m_buttons)
        if (b->m_hWnd)
            b->UnsubclassWindow();
    // The page windows were given pointers to m_questionBack and m_tipBack, so they are released
    // while those pictures still exist.
    m_questionPage.reset();
    m_tipPage.reset();
}

// --- the document, the navigator and the program folder ---

void CInterviewWin::SetDocumentValues(CQORDataObject* values, std::function<void()> modified) {
    // Values given here before loading take precedence: LoadInterview turns to the current
    // document only when the script has none.
    m_script.SetDocumentValues(values, std::move(modified));
}

// Passes the navigator to the page windows that exist already; CreatePageWindows hands it to those
// made later, so this may be called before or after the first display.
void CInterviewWin::SetNavigator(CQORNavigator* navigator) {
    m_navigator = navigator;
    m_script.SetNavigator(navigator);
    if (m_questionPage)
        m_questionPage->SetNavigator(navigator);
    if (m_tipPage)
        m_tipPage->SetNavigator(navigator);
}

// A navigator set explicitly wins over the current document's. The result is null when there is
// neither, so callers must check it.
CQORNavigator* CInterviewWin::Navigator() const {
    if (m_navigator)
        return m_navigator;
    CQORDoc* doc = IShellHost::CurrentDocument();
    return doc ? doc->GetNavigator() : nullptr;
}

// Looks first at the folder set on this view, then at the form module's, then at the general
// lookup. LoadInterview joins the file name straight onto the result, so a folder set here must
// end with a separator.
CString CInterviewWin::ProgramDirectory() const {
    if (!m_programDir.IsEmpty())
        return m_programDir;
    if (CFormModule* holder = CFormModule::GetFormModule();
        holder && !holder->GetProgramDir().IsEmpty())
        return holder->GetProgramDir();
    CString dir;
    GetProgramDir(dir);
    return dir;
}

BOOL CInterviewWin::IsFrameClosing() const {
    IShellHost* shell = IShellHost::Get();
    return shell && shell->IsFrameClosing();
}

// --- loading ---

BOOL CInterviewWin::LoadInterview(LPCTSTR fileName, WORD form, BYTE copy, LPCTSTR question) {
    // The callback keeps a plain pointer to the document, so the document must live as long as the
    // script may report changes.
    if (CQORDoc* doc = IShellHost::CurrentDocument(); doc && !m_script.HasDocumentValues())
        m_script.SetDocumentValues(doc->GetDataObject(), [doc] { doc->SetModifiedFlag(TRUE); });
    const CString path = ProgramDirectory() + (fileName ? fileName : "");
    if (!m_script.Read(path)) {
        AfxMessageBox(CString(kMissingScript) + PathResolver::ToDisplay(path), MB_OK);
        return FALSE;
    }
    // Set before Parse, so that the form and copy are in place while the script is parsed.
    m_script.SetFormCopy(form, copy);
    if (!m_script.Parse()) {
        // A broken script must not show as loaded: say why, and hold nothing.
        CString text = m_script.GetLastErrorText();
        if (text.IsEmpty())
            text = "The interview file " + PathResolver::ToDisplay(path) + " cannot be read.";
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        m_script.Clear();
        return FALSE;
    }
    // Used by OnInitialUpdate only, and there only when neither resuming nor start mode picks the
    // question.
    m_firstQuestion = question ? question : "";
    return TRUE;
}

BOOL CInterviewWin::OpenFromPath(LPCTSTR fileName, WORD form, BYTE copy, LPCTSTR question) {
    const CString name(fileName ? fileName : "");
    const BOOL sameName = !name.IsEmpty() && m_script.GetFileName().CompareNoCase(name) == 0;
    // Saved before anything is loaded, because a load replaces the script these answers belong to.
    m_script.SaveAnswers();
    // The loaded script is kept when the name matches regardless of case, the copy is the same and
    // its form is not 0. Otherwise the file is read again, and a matching name keeps the script's
    // own form number rather than the caller's. An empty name does not count as a match.
    if (!(sameName && m_script.GetForm() != 0 && m_script.GetCopy() == copy)) {
        const WORD loadForm = sameName ? m_script.GetForm() : form;
        if (!LoadInterview(name, loadForm, copy, question))
            return FALSE;
    }
    // Before the first display there are no page windows or recorded frames to fill;
    // OnInitialUpdate shows the opening question then.
    if (m_bInitialised)
        ShowQuestion(question);
    return TRUE;
}

BOOL CInterviewWin::HasUnansweredQuestions() const {
    CString name;
    return m_script.NextUnanswered(name, TRUE, nullptr);
}

BOOL CInterviewWin::HasLastQuestion() const {
    // Question numbers start at 1, so 0 means that no last question is recorded.
    return m_script.ReadLast() > 0;
}

// The two plan scripts are told apart by file name alone. The answer decides the pictures, the
// symbols drawn and how the preview opens, and keeps the preview button enabled without a form.
BOOL CInterviewWin::IsPlanInterview() const {
    const CString& name = m_script.GetFileName();
    return name == "I0QOUSBP.IVW" || name == "I0QOUSMP.IVW";
}

void CInterviewWin::SetStartMode(BOOL on) {
    // The mode is held both here and in the script, so it should be changed through this method to
    // keep the two in step. Here it makes NextQuestion look for unanswered questions instead of
    // following the rules.
    m_bStartMode = on;
    m_script.SetStartMode(on ? 1 : 0);
}

// --- first display ---

void CInterviewWin::OnInitialUpdate() {
    // The steps below scale the controls and subclass the buttons, which must happen once per
    // window.
    if (m_bInitialised)
        return;
    CFormView::OnInitialUpdate();
    m_bInitialised = TRUE;
    if (CWnd* reference = GetDlgItem(IDC_SCALE_REFERENCE)) {
        CRect r;
        reference->GetWindowRect(&r);
        ScreenToClient(&r);
        // The design size divided by the reference control's position gives the two scale factors,
        // so a position of zero must be kept out. Scaling comes before the frames are measured, as
        // the recorded positions must be the scaled ones.
        if (r.left > 0 && r.top > 0)
            ScaleDialogControls(this, kDesignWidth / r.left, kDesignHeight / r.top);
    }
    // Hidden before the scroll extent is worked out, so this control does not add to it.
    if (CWnd* count = GetDlgItem(IDC_COUNT))
        count->ShowWindow(SW_HIDE);
    for (UINT id = kFirstFrame; id <= kLastFrame; ++id) {
        CRect r;
        if (CWnd* frame = GetDlgItem(static_cast<int>(id))) {
            frame->GetWindowRect(&r);
            ScreenToClient(&r);
        }
        m_frames[id - kFirstFrame] = r;
    }
    m_questionArea = FrameRect(IDC_ANSWER_AREA);
    // The view scrolls over whatever its shown controls cover (the frames
    // lie inside them).
    CSize extent(0, 0);
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetNextWindow(GW_HWNDNEXT)) {
        // Done is counted even while hidden, because it can take Next's place later and must then
        // be within reach of scrolling.
        if (!(child->GetStyle() & WS_VISIBLE) && child->GetDlgCtrlID() != IDC_DONE)
            continue;
        CRect r;
        child->GetWindowRect(&r);
        ScreenToClient(&r);
        // Width and height are tracked separately: controls ending at (500, 300) and (420, 380)
        // give an extent of 500 by 380.
        extent.cx = std::max(extent.cx, static_cast<LONG>(r.right));
        extent.cy = std::max(extent.cy, static_cast<LONG>(r.bottom));
    }
    SetScrollSizes(MM_TEXT, extent);
    // Pictures come before the page windows, which use the background sizes to line up their
    // tiles.
    LoadPictures();
    BindButtons();
    CreatePageWindows();

    // Resuming at the last question takes precedence over start mode, and start mode over the
    // question passed to LoadInterview.
    CString first;
    if (m_bResumeAtLast)
        m_script.GetQuestionName(m_script.ReadLast(), first);
    else if (m_bStartMode)
        m_script.NextUnanswered(first, FALSE, nullptr);
    else
        first = m_firstQuestion;
    // A name the script does not know starts at the beginning.
    if (!first.IsEmpty() && m_script.FindQuestion(first) == 0)
        first.Empty();
    ShowQuestion(first);

    // Without a form and copy there is nothing for the form preview to open. The plan interviews
    // preview by file name, so their button stays enabled.
    if ((m_script.GetForm() == 0 || m_script.GetCopy() == 0) && !IsPlanInterview()) {
        if (CWnd* preview = GetDlgItem(IDC_PREVIEW))
            preview->EnableWindow(FALSE);
    }
}

CRect CInterviewWin::FrameRect(UINT id) const {
    // An id outside the range gives an empty rectangle, which TileInto and DrawInto skip.
    if (id < kFirstFrame || id > kLastFrame)
        return CRect();
    return m_frames[id - kFirstFrame];
}

void CInterviewWin::LoadPictures() {
    CBMPLibrary& library = PictureButtons::Library(m_noBitmaps);
    const BOOL plan = IsPlanInterview();
    library.LoadBitmap("INTV_TIP_SYMBOL", m_tipSymbol);
    library.LoadBitmap("INTV_TIP_BCKG", m_tipBack);
    library.LoadBitmap("INTV_TURN", m_turn);
    m_pictureName = plan ? "BUSPLAN_PICTURE" : "INTV_PUZZLE";
    library.LoadBitmap(m_pictureName, m_picture);
    library.LoadBitmap("INTV_QUEST_SYMBOL", m_questionSymbol);
    library.LoadBitmap("INTV_ANSW_SYMBOL", m_answerSymbol);
    library.LoadBitmap("INTV_BCKG", m_background);
    library.LoadBitmap("BUSPLAN_INSTR", m_planInstruction);
    library.LoadBitmap(plan ? "BUSPLAN_ENTRY" : "INTV_QUEST_BCKG", m_questionBack);
}

void CInterviewWin::BindButtons() {
    m_navigatorPictureName = IsPlanInterview() ? "BUSPLAN_NAVIG" : "INTV_NAVIGATOR";
    // The pictures carry the buttons' words: no caption goes beside them.
    PictureButtons::Subclass(this,
                             {{IDC_CLOSE, "INTV_CLOSE"},
                              {IDC_PREVIEW, "INTV_PREVIEW"},
                              {IDC_NAVIGATOR, m_navigatorPictureName},
                              {IDC_BACK, "INTV_BACK"},
                              {IDC_NEXT, "INTV_NEXT"},
                              {IDC_DONE, "INTV_DONE"}},
                             PictureButtons::Library(m_noBitmaps), PictureButtons::Timer(m_noTimer),
                             m_buttons);
}

void CInterviewWin::CreatePageWindows() {
    // The table holds references, so the loop below fills the members themselves and not copies of
    // them.
    const struct {
        std::unique_ptr<CHTMLWnd>& window;
        UINT frame;
        UINT backFrame;
        CBMPImage& back;
    } pages[] = {{m_questionPage, IDC_QUESTION_FRAME, IDC_QUESTION_BACK_FRAME, m_questionBack},
                 {m_tipPage, IDC_TIP_FRAME, IDC_TIP_BACK_FRAME, m_tipBack}};
    for (const auto& p : pages) {
        const CRect place = FrameRect(p.frame);
        p.window = std::make_unique<CHTMLWnd>();
        if (!p.window->Create(place, this, p.frame)) {
            // A page that could not be created is left null; the other methods test for that and
            // the interview runs without it.
            p.window.reset();
            continue;
        }
        if (m_navigator)
            p.window->SetNavigator(m_navigator);
        // The page's tiles line up with the ones the view paints in the
        // frame around it.
        const CRect back = FrameRect(p.backFrame);
        // The offset says how far into a tile the page begins: a page at left 130 in a back frame
        // at left 100, with 20 pixel tiles, gives Modulo(30, 20) = 10.
        p.window->SetBackground(&p.back, Modulo(place.left - back.left, p.back.GetWidth()),
                                Modulo(place.top - back.top, p.back.GetHeight()));
    }
}

// --- questions ---

void CInterviewWin::ShowPage(CHTMLWnd* window, const CString& text) {
    if (!window || !window->m_hWnd)
        return;
    CHTMLPage& page = window->GetPage();
    // Cleared even when the new text is empty, so the previous question's text does not stay on
    // show.
    page.Clear();
    page.GetProfile().Load(0, 0);
    if (!text.IsEmpty())
        page.AppendLine(text);
    window->SetPage();
    window->ScrollToPosition(0);
    window->Invalidate();
}

void CInterviewWin::ShowQuestion(LPCTSTR name) {
    // A name may come with the path it was recorded in.
    CString wanted;
    if (name && *name) {
        // Going from name to number and back gives the script's own form of the name. An unknown
        // name returns here and leaves the present question on display.
        const WORD number = m_script.FindQuestion(name);
        if (number == 0 || !m_script.GetQuestionName(number, wanted))
            return;
    }
    // Replacing the inputs can take the focus from one of them; the flag keeps OnInputKillFocus
    // from checking an input that is going away. Painting skipped meanwhile is made up by the
    // Invalidate below.
    m_bBusy = TRUE;
    if (m_script.CreateControls(this, GetDlgItem(IDC_NAVIGATOR), m_questionArea.left,
                                m_questionArea.top, wanted))
        m_script.LoadAnswers();
    m_bBusy = FALSE;
    Invalidate();

    const WORD current = m_script.GetCurrentQuestion();
    // Questions are numbered from 1 but stored from 0, so question 3 is entry 2. The test for 0
    // must come first, since 0 - 1u would wrap to a huge index.
    const BOOL instruction =
        current > 0 && (m_script.GetQuestion(current - 1u).flags & kQuestionInstruction) != 0;
    if (m_questionPage && m_questionPage->m_hWnd) {
        // Starts from the recorded frame each time, so the stretch made for an instruction does
        // not carry over to the next question.
        CRect place = FrameRect(IDC_QUESTION_FRAME);
        if (instruction)
            place.bottom = m_questionArea.bottom;
        m_questionPage->MoveWindow(&place);
    }
    CString page;
    m_script.GetQuestionPage(page);
    ShowPage(m_questionPage.get(), page);
    m_script.GetTipPage(page);
    ShowPage(m_tipPage.get(), page);

    SetDlgItemText(IDC_TITLE, m_script.GetTitle());
    if (CWnd* back = GetDlgItem(IDC_BACK)) {
        CQORNavigator* nav = Navigator();
        back->EnableWindow(nav && nav->CanGoBackInLevel());
    }
    // Comes after the answers are loaded, because which question follows may depend on them.
    UpdateNextDone();
    m_script.FocusFirstInput();
}

// An empty result means that no question follows; UpdateNextDone then offers Done instead of Next.
CString CInterviewWin::NextQuestion() const {
    CString next;
    if (m_bStartMode)
        m_script.NextUnanswered(next, FALSE, nullptr);
    else
        m_script.NextByRules(next, -1);
    return next;
}

void CInterviewWin::UpdateNextDone() {
    const BOOL more = !NextQuestion().IsEmpty();
    CWnd* next = GetDlgItem(IDC_NEXT);
    CWnd* done = GetDlgItem(IDC_DONE);
    // A button that stops being shown while it holds the focus passes it on.
    if (next && done) {
        CWnd* losing = more ? done : next;
        CWnd* gaining = more ? next : done;
        // Read before either button changes, because hiding the focused button would disturb the
        // answer. The gaining button is shown first so that it can take the focus.
        const BOOL hadFocus = GetFocus() == losing;
        gaining->ShowWindow(SW_SHOW);
        losing->ShowWindow(SW_HIDE);
        if (hadFocus)
            gaining->SetFocus();
    }
}

// --- commands ---

BOOL CInterviewWin::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // For a control's notification, lParam is the control's window and the high word its code.
    // Menu and accelerator commands have a zero lParam and go on to the base class.
    if (lParam != 0 && code == BN_CLICKED) {
        switch (id) {
        case IDC_NEXT:
            OnNext();
            return TRUE;
        case IDC_BACK:
            OnBack();
            return TRUE;
        case IDC_CLOSE:
            OnCloseButton();
            return TRUE;
        case IDC_DONE:
            OnDone();
            return TRUE;
        case IDC_NAVIGATOR:
            OnNavigatorButton();
            return TRUE;
        case IDC_PREVIEW:
            OnPreview();
            return TRUE;
        case IDC_PRINT:
            TrackMenu(kPrintMenu, 120, 290, IDC_PRINT);
            return TRUE;
        case IDC_EXPORT:
            TrackMenu(kExportMenu, 200, 290, IDC_EXPORT);
            return TRUE;
        default:
            break;
        }
        if (id >= kInterviewFirstControlId && id <= kLastInputId) {
            CWnd* input = CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam));
            // Other kinds of input in this id range fall through to the base class; edit fields
            // are dealt with when they lose the focus.
            if (input && input->IsKindOf(RUNTIME_CLASS(CInterviewButton))) {
                // The button notes its change first; the next question may
                // depend on the answer it gives.
                const BOOL handled = CFormView::OnCommand(wParam, lParam);
                m_script.SaveAnswers();
                UpdateNextDone();
                return handled || TRUE;
            }
        }
    }
    if (lParam != 0 && code == EN_KILLFOCUS && id >= kInterviewFirstControlId &&
        id <= kLastInputId) {
        // The base class goes first, so the input finishes its own handling before the view checks
        // it.
        const BOOL handled = CFormView::OnCommand(wParam, lParam);
        OnInputKillFocus(reinterpret_cast<HWND>(lParam));
        return handled;
    }
    return CFormView::OnCommand(wParam, lParam);
}

void CInterviewWin::OnNext() {
    if (!m_script.Validate(nullptr, FALSE))
        return;
    // Saved before NextQuestion runs, since the next question may depend on the answer just given.
    m_script.SaveAnswers();
    const CString next = NextQuestion();
    if (!next.IsEmpty())
        ShowQuestion(next);
}

void CInterviewWin::OnBack() {
    if (!m_script.Validate(nullptr, FALSE))
        return;
    CQORNavigator* nav = Navigator();
    if (!nav)
        return;
    // Kept in a local because going back may destroy this object. The test below reads no member:
    // it checks that the window exists, then that it still belongs to this view, in case the
    // handle has been reused.
    const HWND self = m_hWnd;
    nav->GoBack(this);
    // Back may have left the interview altogether.
    if (!::IsWindow(self) || CWnd::FromHandlePermanent(self) != this)
        return;
    if (CWnd* back = GetDlgItem(IDC_BACK))
        back->EnableWindow(nav->CanGoBackInLevel());
}

void CInterviewWin::OnCloseButton() {
    if (!m_script.Validate(nullptr, FALSE))
        return;
    CWaitCursor wait;
    m_script.SaveAnswers();
    if (CQORNavigator* nav = Navigator())
        nav->CloseLevels(1);
}

void CInterviewWin::OnDone() {
    // An answer out of range must not be stored by leaving the interview.
    if (!m_script.Validate(nullptr, FALSE))
        return;
    m_script.SaveAnswers();
    CQORNavigator* nav = Navigator();
    if (!nav)
        return;
    // The title may hold separators; escaped, it stays one part of the path.
    CString path;
    // For the file X.IVW with form 12 and copy 1 the path is /INTERVIEWEND/, the escaped title,
    // then /X.IVW/12/1. The temporary strings live until Format returns, so their pointers stay
    // valid.
    path.Format("/INTERVIEWEND/%s/%s/%i/%i",
                SearchRules::EscapeWord(m_script.GetTitle()).GetString(),
                m_script.GetFileName().GetString(), static_cast<int>(m_script.GetForm()),
                static_cast<int>(m_script.GetCopy()));
    nav->Navigate(this, path, FALSE, FALSE);
}

void CInterviewWin::OnNavigatorButton() {
    if (!m_script.Validate(nullptr, FALSE))
        return;
    m_script.SaveAnswers();
    CNavigatorDlg dialog(&m_script, this);
    const INT_PTR chosen = dialog.DoModal();
    // The dialog's result doubles as a question number from 1 up to the count, so the cancel
    // button's id has to be ruled out separately. Choosing the current question changes nothing.
    if (chosen > 0 && chosen != kNavigatorCancelled && chosen <= m_script.GetQuestionCount() &&
        chosen != m_script.GetCurrentQuestion()) {
        CString name;
        if (m_script.GetQuestionName(static_cast<WORD>(chosen), name))
            ShowQuestion(name);
    }
    // Runs after a cancel too, as the dialog took the focus away from the inputs.
    m_script.FocusFirstInput();
}

void CInterviewWin::OnPreview() {
    if (!m_script.Validate(nullptr, FALSE))
        return;
    m_script.SaveAnswers();
    if (IsPlanInterview()) {
        // The extension is dropped, so I0QOUSBP.IVW opens /PREVIEW/I0QOUSBP.
        CString name = m_script.GetFileName();
        const int dot = name.Find('.');
        if (dot >= 0)
            name = name.Left(dot);
        if (CQORNavigator* nav = Navigator())
            nav->Navigate(this, "/PREVIEW/" + name, FALSE, TRUE);
        return;
    }
    // A negative field means that the question has none. It is turned into 0 here, because a cast
    // to WORD would make -1 into 65535.
    const int field = m_script.GetFirstInputField();
    CPreview preview;
    preview.SetForm(m_script.GetForm(), m_script.GetCopy(),
                    static_cast<WORD>(field < 0 ? 0 : field));
    preview.DoModal();
    // The preview may have changed the values the inputs show.
    m_script.LoadAnswers();
}

void CInterviewWin::TrackMenu(UINT menuId, int x, int y, UINT anchorId) {
    // Only one popup menu may be open at a time, so a click while one is showing does nothing.
    if (CPopupMenu::GetOpen())
        return;
    CMenu loaded;
    if (!loaded.LoadMenu(menuId))
        return;
    // The popup belongs to the loaded menu, which therefore has to stay in scope until Track
    // returns.
    CMenu* popup = loaded.GetSubMenu(0);
    if (!popup)
        return;
    // The choice reaches the view through the main window's command routing.
    CPopupMenu menu(PictureButtons::Library(m_noBitmaps));
    menu.Track(menuId, x, y, this, GetDlgItem(static_cast<int>(anchorId)), popup->GetSafeHmenu());
}

void CInterviewWin::OnPlanCommand(UINT id) {
    switch (id) {
    case CHTMLPreview::ID_PRINT_BUSINESS:
        CHTMLPreview::PrintPlanPage(CHTMLPreview::PlanPath(CHTMLPreview::kBusinessPlan));
        break;
    case CHTMLPreview::ID_PRINT_MARKETING:
        CHTMLPreview::PrintPlanPage(CHTMLPreview::PlanPath(CHTMLPreview::kMarketingPlan));
        break;
    case CHTMLPreview::ID_PRINT_BOTH:
        CHTMLPreview::PrintPlanPage(CHTMLPreview::PlanPath(CHTMLPreview::kBothPlans));
        break;
    default:
        // The export commands share this handler's id ranges; ExportPlan sorts them out and
        // ignores an id it does not know.
        ExportPlan(id);
        break;
    }
}

void CInterviewWin::ExportPlan(UINT id) {
    const char* plan = CHTMLPreview::kBothPlans;
    const char* title = "Export Business and Marketing Plans";
    if (id == CHTMLPreview::ID_EXPORT_BUSINESS) {
        plan = CHTMLPreview::kBusinessPlan;
        title = "Export Business Plan";
    } else if (id == CHTMLPreview::ID_EXPORT_MARKETING) {
        plan = CHTMLPreview::kMarketingPlan;
        title = "Export Marketing Plan";
    } else if (id != CHTMLPreview::ID_EXPORT_BOTH) {
        return;
    }
    // FALSE makes this a save dialog. RTF is added when the user types a name without an
    // extension, and an existing file is replaced only after a prompt.
    CFileDialog dialog(FALSE, "RTF", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "Rich Text Format (*.rtf)|*.rtf|Text Format (*.txt)|*.txt||");
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return;
    // A failure is told in the same box as the plan preview's export.
    CHTMLPreview::ExportPlan(plan, dialog.GetPathName());
}

// --- focus, the frame's requests and links ---

void CInterviewWin::OnSetFocus(CWnd* pOldWnd) {
    // Given the focus anew (the view was just made the frame's), the user
    // starts at the question's first answer rather than at Close.
    const BOOL remembered =
        m_hWndFocus && ::IsWindow(m_hWndFocus) && ::IsChild(m_hWnd, m_hWndFocus);
    if (!remembered && m_script.GetCurrentQuestion() != 0) {
        m_script.FocusFirstInput();
        // If the focus has left the view, an input has taken it and the work is done. A question
        // without inputs leaves it here, and the base class then places it.
        if (::GetFocus() != m_hWnd)
            return;
    }
    CFormView::OnSetFocus(pOldWnd);
}

void CInterviewWin::OnInputKillFocus(HWND input) {
    // The answer is not checked while inputs are rebuilt, while the frame closes or when the user
    // switches to another program; none of these is a move to another field.
    if (m_bBusy || !input || IsFrameClosing())
        return;
    if (IShellHost* shell = IShellHost::Get(); shell && !shell->IsAppActive())
        return;
    // The window taking the focus, as the child of this view it lies in.
    HWND focus = ::GetFocus();
    // The focus may lie deeper, as in a window inside a page, so this climbs to the direct child
    // of the view. It ends at null when the focus went outside the view, and nothing is checked
    // then.
    while (focus && ::GetParent(focus) != m_hWnd)
        focus = ::GetParent(focus);
    if (!focus)
        return;
    // Only a move forward in the tab order checks the answer left behind.
    for (HWND h = input; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // Siblings follow the tab order. With A, B and C, going from A to C meets C on the way and
        // checks A; going from C back to A runs off the end without a check.
        if (h == focus) {
            m_script.Validate(CWnd::FromHandle(input), TRUE);
            return;
        }
    }
}

LRESULT CInterviewWin::OnGiveUp() {
    // A result of 1 tells the sender that the answer was refused, and nothing is saved in that
    // case.
    if (!m_script.Validate(nullptr, TRUE))
        return 1;
    m_script.SaveAnswers();
    return 0;
}

LRESULT CInterviewWin::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_FORM_COMMITFIELD:
        return OnGiveUp();
    case WM_HTML_LINKQUERY:
        // The page window follows the link itself, with the answers kept.
        m_script.SaveAnswers();
        return 0;
    case WM_BUTTON_HINT:
        return 0;
    case WM_DRAWITEM:
        // Picture buttons draw over the background, so not before it is there.
        if (!m_bOwnerDrawGate) {
            // Remembered so that OnEraseBkgnd can have these buttons drawn once the first
            // background is down.
            if (const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))
                m_blockedDraws.push_back(item->hwndItem);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CFormView::WindowProc(message, wParam, lParam);
}

BOOL CInterviewWin::PreTranslateMessage(MSG* pMsg) {
    // Enter after the last input pressed Next (or Done); letting go of the
    // key lets go of the button, which then clicks.
    if (pMsg->message == WM_KEYUP && pMsg->wParam == VK_RETURN && m_hWnd &&
        ::IsChild(m_hWnd, pMsg->hwnd)) {
        // Only a visible button that is held down counts, and not one that received the key
        // itself. A standard button clicks when the space bar is released, so that is the key sent
        // on.
        for (UINT id : {IDC_NEXT, IDC_DONE}) {
            HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(id));
            if (button && button != pMsg->hwnd && ::IsWindowVisible(button) &&
                (::SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0) {
                ::SendMessage(button, WM_KEYUP, VK_SPACE, 0);
                return TRUE;
            }
        }
    }
    return CFormView::PreTranslateMessage(pMsg);
}

// --- painting ---

BOOL CInterviewWin::OnEraseBkgnd(CDC* pDC) {
    // Reports the background as done without painting; ShowQuestion invalidates the view when the
    // inputs are ready.
    if (m_bBusy)
        return TRUE;
    // The view does not clip its children: the page windows and their bars
    // paint their own places.
    KeepPaintOffPageWindow(this, pDC, m_questionPage.get());
    KeepPaintOffPageWindow(this, pDC, m_tipPage.get());
    if (!m_background.IsEmpty()) {
        CRect client;
        GetClientRect(&client);
        const CPoint scroll = GetDeviceScrollPosition();
        // The tiles move with the scrolled controls.
        const CRect area(-Modulo(scroll.x, m_background.GetWidth()),
                         -Modulo(scroll.y, m_background.GetHeight()), client.right, client.bottom);
        TileInto(pDC, m_background, area, FALSE);
    } else {
        CFormView::OnEraseBkgnd(pDC);
    }
    if (!m_bOwnerDrawGate) {
        // The gate opens once and stays open. Held buttons may have been destroyed since, so each
        // handle is checked before it is invalidated.
        m_bOwnerDrawGate = TRUE;
        for (HWND h : m_blockedDraws)
            if (::IsWindow(h))
                ::InvalidateRect(h, nullptr, FALSE);
        m_blockedDraws.clear();
    }
    return TRUE;
}

void CInterviewWin::OnDraw(CDC* pDC) {
    // Frames are kept in client coordinates.
    const int saved = pDC->SaveDC();
    // The scroll view shifts the origin by the scroll position; RestoreDC at the end puts that
    // shift back for the caller.
    pDC->SetViewportOrg(0, 0);
    KeepPaintOffPageWindow(this, pDC, m_questionPage.get());
    KeepPaintOffPageWindow(this, pDC, m_tipPage.get());
    // The order matters: tiled backgrounds first, then the pictures and symbols over them, and the
    // script's labels last.
    TileInto(pDC, m_tipBack, FrameRect(IDC_TIP_BACK_FRAME), TRUE);
    TileInto(pDC, m_questionBack, FrameRect(IDC_QUESTION_BACK_FRAME), TRUE);
    DrawInto(pDC, m_picture, FrameRect(IDC_PICTURE_FRAME));
    DrawInto(pDC, m_tipSymbol, FrameRect(IDC_TIP_SYMBOL_FRAME));
    const WORD current = m_script.GetCurrentQuestion();
    const BOOL instruction =
        current > 0 && (m_script.GetQuestion(current - 1u).flags & kQuestionInstruction) != 0;
    // An ordinary question gets both the question and the answer symbol. An instruction, or any
    // page of a plan interview, gets one picture in the question symbol's place and no answer
    // symbol.
    if (!instruction && !IsPlanInterview()) {
        DrawInto(pDC, m_questionSymbol, FrameRect(IDC_QUESTION_SYMBOL_FRAME));
        DrawInto(pDC, m_answerSymbol, FrameRect(IDC_ANSWER_SYMBOL_FRAME));
    } else {
        DrawInto(pDC, m_planInstruction, FrameRect(IDC_QUESTION_SYMBOL_FRAME));
    }
    m_script.DrawLabels(pDC);
    pDC->RestoreDC(saved);
}

HBRUSH CInterviewWin::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    // A null brush means that this kind of control is not drawn see-through, and the base class
    // chooses its colours.
    if (HBRUSH brush = SeeThroughBrush(pDC, nCtlColor))
        return brush;
    return CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
}

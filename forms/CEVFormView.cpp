/*
 * Hosts a form window under a button bar and turns the bar's commands into moves between copies,
 * printing and closing. SetForm has to run before the window is created, since OnCreate builds the
 * bar and the form window from the stored numbers. Moving to another copy or closing first asks
 * the form window to commit the field being typed, and a nonzero result cancels the action.
 * Questions about which copies exist go to the shared CFormModule, while m_form and m_copy record
 * what is on show.
 */
#include "forms/CEVFormView.h"

#include "app/core/AppMessages.h"
#include "app/core/CFormModule.h"
#include "app/core/CQORDoc.h"
#include "app/core/CQORNavigator.h"
#include "forms/CFormDrawRes.h"
#include "forms/CFormWnd.h"
#include "platform/core/CRect.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CControlBar.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/window/MessageBoxDefs.h"
#include "platform/window/WinStyles.h"
#include "printing/CPreview.h"

IMPLEMENT_DYNCREATE(CEVFormView, CView)

BEGIN_MESSAGE_MAP(CEVFormView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_FORM_COMMITFIELD, OnCommitField)
ON_COMMAND(32778, OnHelp)
ON_COMMAND(32777, OnNextCopy)
ON_COMMAND(32776, OnPrevCopy)
ON_UPDATE_COMMAND_UI(32777, OnUpdateCopyStep)
ON_UPDATE_COMMAND_UI(32776, OnUpdateCopyStep)
ON_COMMAND(32779, OnNewCopy)
ON_UPDATE_COMMAND_UI(32779, OnUpdateNewCopy)
ON_COMMAND(1232, OnCloseForm)
ON_COMMAND(32780, OnPrintForm)
ON_COMMAND(ID_FILE_PRINT, OnPrintForm)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnPrintPreview)
ON_UPDATE_COMMAND_UI(32780, OnUpdatePrint)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdatePrint)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, OnUpdatePrint)
ON_UPDATE_COMMAND_UI(286, OnUpdateBookkeeper)
ON_UPDATE_COMMAND_UI(1234, OnUpdateSupportingForm)
END_MESSAGE_MAP()

namespace {

constexpr UINT kBarId = 0xE800; // the framework's toolbar id
constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;

} // namespace

CEVFormView::CEVFormView() = default;
CEVFormView::~CEVFormView() = default;

// Stores the numbers and passes them to the bar, but does not touch a form window that already
// exists; ChangeForm is the call that moves a live view.
void CEVFormView::SetForm(WORD form, BYTE copy, WORD fieldId) {
    m_form = form;
    m_copy = copy;
    m_fieldId = fieldId;
    m_bar.SetForm(form, copy);
}

// Created without WS_VISIBLE, so the caller has to show it.
BOOL CEVFormView::CreateChild(CWnd* parent, const RECT& rect, CCreateContext* context) {
    return Create(nullptr, "", WS_CHILD | WS_BORDER | WS_TABSTOP, rect, parent, kChildId, context);
}

// The bar and the form window paint themselves, which leaves nothing for the view to draw.
void CEVFormView::OnDraw(CDC*) {}
// Left empty on purpose of effect: the base version would invalidate the whole view on each
// document update.
void CEVFormView::OnUpdate(CView*, LPARAM, CObject*) {}

BOOL CEVFormView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // CWnd's version is called instead of CView's, because CView's goes on to the document itself
    // and the form window would lose its turn before it.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (m_pFormWnd && m_pFormWnd->m_hWnd && m_pFormWnd->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CEVFormView::PreCreateWindow(CREATESTRUCT& cs) {
    // The view's own background lies only around the bar and the form: an
    // erase of it (the area a closed dialog leaves, say) must not wipe a
    // form that has already painted itself.
    cs.style |= WS_CLIPCHILDREN;
    return CView::PreCreateWindow(cs);
}

int CEVFormView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    CWnd* parent = GetParent();
    // Any parent but the main window counts as embedded. The bar must hear of it before its
    // Create, where it picks its buttons.
    const BOOL embedded = parent != AfxGetMainWnd();
    m_bar.SetEmbedded(embedded);
    // CView's version also attaches the view to the document in the create context. An embedded
    // view skips that, so m_pDocument can be null, which OnCmdMsg allows for.
    if ((embedded ? CWnd::OnCreate(lpCreateStruct) : CView::OnCreate(lpCreateStruct)) == -1)
        return -1;

    if (!m_bar.Create(this, kBarStyle, kBarId))
        return -1;
    m_bar.SetSizes(CSize(31, 30), CSize(24, 23));
    m_bar.SetBarStyle(m_bar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    // The bar sends its button commands to its owner, so this is what brings them to the message
    // map above.
    m_bar.SetOwner(this);
    m_bar.ShowWindow(SW_SHOW);
    // The width is provisional; OnSize fits the bar to the view.
    m_bar.SetWindowPos(nullptr, 0, 0, 2000, CFormBar::kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    m_bar.SetForm(m_form, m_copy);

    // The window deletes itself when it is destroyed with the view.
    m_pFormWnd = new CFormWnd(CFormModule::GetFormModule(), m_form, m_copy, m_fieldId, 0, 0,
                              nullptr, CFormDrawRes::Get());
    m_pFormWnd->SetEmbedded(embedded);
    CRect client;
    GetClientRect(&client);
    client.top += kFormTop;
    // Keeps the rectangle from turning upside down in a very low view: a bottom of 30 is raised to
    // the top of 49, giving a height of zero.
    if (client.bottom < client.top)
        client.bottom = client.top;
    if (!m_pFormWnd->Create(AfxRegisterWndClass(CS_DBLCLKS), "",
                            WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, client, this,
                            kFormWndId, nullptr, nullptr)) {
        delete m_pFormWnd;
        m_pFormWnd = nullptr;
        return -1;
    }
    return 0;
}

void CEVFormView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    // A size message can arrive while the view is still being created, before the bar or the form
    // window exists, hence the handle tests.
    if (m_bar.m_hWnd)
        m_bar.MoveWindow(0, 0, cx, CFormBar::kHeight);
    if (m_pFormWnd && m_pFormWnd->m_hWnd) {
        const int top = CFormBar::kHeight + 1;
        m_pFormWnd->MoveWindow(0, top, cx, cy > top ? cy - top : 0);
    }
}

void CEVFormView::OnSetFocus(CWnd* pOldWnd) {
    // The view takes no typing itself, so focus is handed straight to the form window.
    if (m_pFormWnd && m_pFormWnd->m_hWnd)
        m_pFormWnd->SetFocus();
    else
        CView::OnSetFocus(pOldWnd);
}

void CEVFormView::SetFormIndicator(int indicator, int state, LPCTSTR text) {
    m_bar.SetIndicator(indicator, state, text);
}

void CEVFormView::ChangeForm(CFormModule* module, WORD form, BYTE copy, WORD fieldId) {
    // The commit has to come first, while the form window still shows the old copy that the typed
    // value belongs to. If it fails, m_form, m_copy and the bar keep their old numbers.
    if (!m_pFormWnd || m_pFormWnd->CommitField() != 0)
        return;
    m_pFormWnd->ChangeForm(module, form, copy, fieldId);
    m_form = form;
    m_copy = copy;
    m_bar.SetForm(form, copy);
}

LRESULT CEVFormView::OnCommitField(WPARAM, LPARAM) {
    // The result is handed back so that the sender can tell whether the field was accepted; zero
    // means it was, or that there is no form window.
    return m_pFormWnd ? m_pFormWnd->CommitField() : 0;
}

void CEVFormView::OnHelp() {
    if (CFormModule* module = CFormModule::GetFormModule())
        module->ShowFormHelp();
}

BOOL CEVFormView::CopiesNavigable(CFormModule* module, WORD form) {
    // With a limit of 100, form 50 passes and form 101 does not, while form 113 passes whatever
    // the limit. Without a module the answer is FALSE.
    return module && (form == kAlwaysCopiesForm || form <= module->GetCode14());
}

// --- copies ---

void CEVFormView::StepCopy(BOOL forward) {
    CFormModule* module = CFormModule::GetFormModule();
    if (!CopiesNavigable(module, m_form))
        return;
    // The search changes the numbers it is given, so it works on local ones and the view's own
    // stay intact if nothing is found.
    WORD form = m_form;
    BYTE copy = m_copy;
    const BOOL found = forward ? module->NextFormCopy(COPY_EXISTS, form, copy)
                               : module->PrevFormCopy(COPY_EXISTS, form, copy);
    // A hit in another form does not count, so stepping stops at the first and last copy of this
    // form.
    if (found && form == m_form)
        ChangeForm(module, form, copy, 0);
}

void CEVFormView::OnNextCopy() {
    StepCopy(TRUE);
}

void CEVFormView::OnPrevCopy() {
    StepCopy(FALSE);
}

void CEVFormView::OnUpdateCopyStep(CCmdUI* pCmdUI) {
    // Both step commands share this flag, so the first request from either one uses it up for
    // both.
    if (!m_copyStepSeen) {
        m_copyStepSeen = TRUE;
        return;
    }
    CFormModule* module = CFormModule::GetFormModule();
    BOOL enable = FALSE;
    if (CopiesNavigable(module, m_form)) {
        WORD form = m_form;
        BYTE copy = m_copy;
        const BOOL found = pCmdUI->m_nID == 32777 ? module->NextFormCopy(COPY_EXISTS, form, copy)
                                                  : module->PrevFormCopy(COPY_EXISTS, form, copy);
        // The same test as in StepCopy, so the button is enabled just when there is a copy to step
        // to.
        enable = found && form == m_form;
    }
    pCmdUI->Enable(enable);
}

void CEVFormView::OnUpdateNewCopy(CCmdUI* pCmdUI) {
    if (!m_newCopySeen) {
        m_newCopySeen = TRUE;
        return;
    }
    CFormModule* module = CFormModule::GetFormModule();
    BOOL enable = FALSE;
    if (CopiesNavigable(module, m_form)) {
        const int slots = module->QueryForm(COPIES_ALL, m_form);
        // A copy whose first value is still being typed counts as one: the
        // click stores the value before it makes the next copy.
        const BOOL pending = m_pFormWnd && m_pFormWnd->HasPendingEntry();
        const int existing = module->CountCopies(COPY_EXISTS, m_form, 4);
        const BOOL current = module->QueryFormCopy(COPY_EXISTS, m_form, m_copy);
        // With 5 slots, 4 existing copies and a pending value in a fifth, this gives 5 and the
        // command is disabled; with 3 existing it gives 4 and stays enabled.
        const int afterCommit = existing + (!current && pending ? 1 : 0);
        // A blank current copy with nothing typed cannot lead to a further one, and a form with a
        // single slot has no others to offer.
        enable = slots > 1 && afterCommit < slots && (current || pending);
    }
    pCmdUI->Enable(enable);
}

void CEVFormView::OnNewCopy() {
    CFormModule* module = CFormModule::GetFormModule();
    if (!CopiesNavigable(module, m_form))
        return;
    // The value being typed is what makes a new copy exist: it is stored
    // first, so that one click both keeps it and makes the next copy.
    if (m_pFormWnd && m_pFormWnd->CommitField() != 0)
        return;
    // Still not existing after the commit means that the copy is blank, so no second blank one is
    // opened.
    if (!module->QueryFormCopy(COPY_EXISTS, m_form, m_copy))
        return;
    const int slots = module->QueryForm(COPIES_ALL, m_form);
    const int before = module->CountCopies(COPY_EXISTS, m_form, 4);
    // Copy numbers start at 1 and are held in a BYTE, so the loop ends at 255; 256 would wrap to
    // 0.
    for (int n = 1; n <= slots && n <= 255; ++n) {
        const BYTE copy = static_cast<BYTE>(n);
        // Takes the lowest free number, so a gap is filled first: with copies 1 and 3 in use, the
        // new one is 2.
        if (module->QueryFormCopy(COPY_EXISTS, m_form, copy) ||
            module->QueryFormCopy(COPY_LISTABLE, m_form, copy))
            continue;
        // The count was taken without the new copy. With 5 slots and 4 copies before, the new one
        // is the last, and the message appears before the view moves to it.
        if (before + 1 >= slots) {
            CString description;
            module->GetFormDescription(m_form, description);
            AfxMessageBox("You have reached the last copy of " + description + ".", MB_OK);
        }
        ChangeForm(module, m_form, copy, 0);
        return;
    }
}

// --- closing ---

void CEVFormView::OnCloseForm() {
    // A field that cannot be committed keeps the form open.
    if (m_pFormWnd && m_pFormWnd->CommitField() != 0)
        return;
    if (m_bar.IsEmbedded()) {
        // Posted instead of sent, so this handler returns before the parent, and this view with
        // it, is destroyed.
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_CLOSE);
        return;
    }
    if (auto* doc = dynamic_cast<CQORDoc*>(GetDocument()))
        doc->GetNavigator()->GoBack(this);
}

// --- printing ---

BOOL CEVFormView::MayPrint() const {
    // A TRUE result also means that m_pFormWnd and its module are set, which both print handlers
    // rely on when they use them without a test.
    CFormModule* module = m_pFormWnd ? m_pFormWnd->GetModule() : nullptr;
    return module && module->IsLoaded() &&
           (module->FormQuery(FORM_PRINTABLE_A, m_form) ||
            module->FormQuery(FORM_PRINTABLE_B, m_form));
}

void CEVFormView::OnUpdatePrint(CCmdUI* pCmdUI) {
    if (MayPrint())
        pCmdUI->Enable(TRUE);
}

void CEVFormView::OnPrintForm() {
    if (!MayPrint())
        return;
    CWnd* parent = GetParent();
    // Printing from inside the preview window is flagged, and PrintForms receives it as
    // hidePreview.
    const int inPreview = parent && parent->IsKindOf(RUNTIME_CLASS(CPreview)) ? 1 : 0;
    PrintForms(m_pFormWnd->GetModule(), m_form, m_copy, 1, 0, inPreview, 0);
}

void CEVFormView::OnPrintPreview() {
    if (!MayPrint())
        return;
    PrintForms(m_pFormWnd->GetModule(), m_form, m_copy, 1, 0, 0, 1);
}

void CEVFormView::PrintForms(CFormModule* module, WORD form, BYTE copy, int task, int noDialog,
                             int hidePreview, int previewOnly) {
    CPreview::PrintForms(module, form, copy, static_cast<WORD>(task), noDialog, hidePreview,
                         previewOnly);
}

// --- forwarded updates ---

void CEVFormView::ForwardUpdate(CCmdUI* pCmdUI) {
    // Replays the request in the form the framework uses, with the CCmdUI as the extra argument,
    // so the form window's own handler sets the state of the item.
    if (m_pFormWnd && m_pFormWnd->m_hWnd)
        m_pFormWnd->OnCmdMsg(pCmdUI->m_nID, CN_UPDATE_COMMAND_UI, pCmdUI, nullptr);
}

void CEVFormView::OnUpdateBookkeeper(CCmdUI* pCmdUI) {
    if (!m_bookkeeperSeen) {
        m_bookkeeperSeen = TRUE;
        return;
    }
    ForwardUpdate(pCmdUI);
}

void CEVFormView::OnUpdateSupportingForm(CCmdUI* pCmdUI) {
    if (!m_supportingSeen) {
        m_supportingSeen = TRUE;
        return;
    }
    ForwardUpdate(pCmdUI);
}

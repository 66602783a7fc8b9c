#include "app/CMainFrame.h"

#include "app/AppMessages.h"
#include "app/CDefaultView.h"
#include "app/CEVFormView.h"
#include "app/CFormModule.h"
#include "app/CFormsListView.h"
#include "app/CHTMLPreview.h"
#include "app/CHTMLView.h"
#include "app/CInterviewEnd.h"
#include "app/CInterviewWin.h"
#include "app/CPuzzleView.h"
#include "app/CQORApp.h"
#include "app/CQORDoc.h"
#include "app/CToDoListView.h"
#include "app/FieldReference.h"
#include "controls/PathHelpers.h"
#include "platform/AfxRes.h"
#include "platform/CCreateContext.h"
#include "platform/CDocTemplate.h"
#include "platform/CDocument.h"
#include "platform/CView.h"
#include "platform/CWinApp.h"
#include "platform/MessageBoxDefs.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

CMainFrame* CMainFrame::GetMain() {
    CWnd* main = AfxGetMainWnd();
    return main && main->IsKindOf(RUNTIME_CLASS(CMainFrame)) ? static_cast<CMainFrame*>(main)
                                                             : nullptr;
}

CRect CMainFrame::FrameRect(const RECT& work) {
    const int workWidth = work.right - work.left;
    const int workHeight = work.bottom - work.top;
    if (workWidth < kMaxWidth + 1 || workHeight < kMaxHeight + 1) {
        return CRect(work.left, work.top, work.left + std::min(workWidth, kMaxWidth),
                     work.top + std::min(workHeight, kMaxHeight));
    }
    const int x = (workWidth - kMaxWidth) / 2;
    const int y = (workHeight - kMaxHeight) / 2;
    return CRect(x, y, x + kMaxWidth, y + kMaxHeight);
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    RECT work{};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    const CRect r = FrameRect(work);
    cs.x = r.left;
    cs.y = r.top;
    cs.cx = r.Width();
    cs.cy = r.Height();
    cs.style &= ~(WS_MAXIMIZEBOX | WS_THICKFRAME);
    cs.style |= WS_MAXIMIZE;
    return CFrameWnd::PreCreateWindow(cs);
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    RECT work{};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    const POINT size{std::min<LONG>(work.right - work.left, kMaxWidth),
                     std::min<LONG>(work.bottom - work.top, kMaxHeight)};
    lpMMI->ptMaxSize = size;
    lpMMI->ptMinTrackSize = size;
    lpMMI->ptMaxTrackSize = size;
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
    if (CQORApp* app = QORGetApp())
        app->GetAnimTimer().SetMainWindow(m_hWnd);
    if (pContext && pContext->m_pCurrentDoc &&
        pContext->m_pCurrentDoc->IsKindOf(RUNTIME_CLASS(CQORDoc)))
        static_cast<CQORDoc*>(pContext->m_pCurrentDoc)->GetNavigator()->SetHost(this);
    return CFrameWnd::OnCreateClient(lpcs, pContext);
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent) {
    CQORApp* app = QORGetApp();
    if (nIDEvent == CAnimTimer::kTimerId && app) {
        app->GetAnimTimer().OnTimer();
        return;
    }
    CFrameWnd::OnTimer(nIDEvent);
}

void CMainFrame::OnDestroy() {
    if (CQORApp* app = QORGetApp()) {
        app->GetAnimTimer().RemoveAll();
        app->GetAnimTimer().SetMainWindow(nullptr);
    }
    if (CQORNavigator* nav = Navigator(); nav && nav->GetHost() == this)
        nav->SetHost(nullptr);
    CFrameWnd::OnDestroy();
}

void CMainFrame::OnActivateApp(BOOL bActive, DWORD dwThreadID) {
    m_bAppActive = bActive;
    CFrameWnd::OnActivateApp(bActive, dwThreadID);
    if (bActive) {
        if (CQORDoc* doc = Document())
            doc->GetDataObject()->GetToDoList()->ReadUseReminders();
    }
}

BOOL CMainFrame::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CMainFrame::OnSysColorChange() {
    CFrameWnd::OnSysColorChange();
    if (CQORNavigator* nav = Navigator()) {
        nav->Reset();
        nav->Navigate(nullptr, "/CPuzzleView");
    }
}

CQORDoc* CMainFrame::Document() {
    CQORApp* app = QORGetApp();
    return app ? app->GetDocument() : nullptr;
}

CQORNavigator* CMainFrame::Navigator() {
    CQORDoc* doc = Document();
    return doc ? doc->GetNavigator() : nullptr;
}

// --- views ---

BOOL CMainFrame::ActiveViewLetsGo() {
    CView* view = GetActiveView();
    return !view || view->SendMessage(WM_FORM_COMMITFIELD, 0, 0) == 0;
}

BOOL CMainFrame::SwitchView(CView* pNewView) {
    if (!pNewView)
        return FALSE;
    CDocument* doc = GetActiveDocument();
    if (!doc) {
        if (CQORApp* app = QORGetApp())
            doc = app->GetDocument();
    }
    CView* old = GetActiveView();
    CWinApp* app = AfxGetApp();
    if (app)
        app->DoWaitCursor(1);
    const BOOL autoDelete = doc ? doc->m_bAutoDelete : FALSE;
    if (doc)
        doc->m_bAutoDelete = FALSE;
    if (old) {
        if (old->SendMessage(WM_FORM_COMMITFIELD, 0, 0) != 0) {
            if (doc)
                doc->m_bAutoDelete = autoDelete;
            if (app)
                app->DoWaitCursor(-1);
            delete pNewView;
            return FALSE;
        }
        SetActiveView(nullptr, TRUE);
        old->DestroyWindow();
    }
    CCreateContext context;
    context.m_pNewViewClass = pNewView->GetRuntimeClass();
    context.m_pCurrentDoc = doc;
    context.m_pNewDocTemplate = doc ? doc->GetDocTemplate() : nullptr;
    context.m_pCurrentFrame = this;
    // A view that fails to be created deletes itself.
    const BOOL created = pNewView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER,
                                          CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST, &context);
    if (doc)
        doc->m_bAutoDelete = autoDelete;
    if (!created) {
        if (app)
            app->DoWaitCursor(-1);
        return FALSE;
    }
    pNewView->SetRedraw(FALSE);
    RecalcLayout(TRUE);
    if (CDocTemplate* tmpl = doc ? doc->GetDocTemplate() : nullptr)
        tmpl->InitialUpdateFrame(this, doc, TRUE);
    else
        InitialUpdateFrame(doc, TRUE);
    pNewView->SetRedraw(TRUE);
    pNewView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    if (app)
        app->DoWaitCursor(-1);
    return TRUE;
}

void CMainFrame::DropToPlaceholder() {
    CView* old = GetActiveView();
    if (!old || old->IsKindOf(RUNTIME_CLASS(CDefaultView)))
        return;
    CDocument* doc = old->GetDocument();
    const BOOL autoDelete = doc ? doc->m_bAutoDelete : FALSE;
    if (doc)
        doc->m_bAutoDelete = FALSE;
    SetActiveView(nullptr, TRUE);
    old->DestroyWindow();
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CDefaultView);
    context.m_pCurrentDoc = doc;
    context.m_pNewDocTemplate = doc ? doc->GetDocTemplate() : nullptr;
    context.m_pCurrentFrame = this;
    if (CWnd* view = CreateView(&context, AFX_IDW_PANE_FIRST))
        SetActiveView(static_cast<CView*>(view), FALSE);
    if (doc)
        doc->m_bAutoDelete = autoDelete;
    RecalcLayout(TRUE);
}

// --- closing ---

BOOL CMainFrame::CanCloseActiveView() {
    return ActiveViewLetsGo();
}

BOOL CMainFrame::OnQueryEndSession() {
    CWinApp* app = AfxGetApp();
    if (!CanCloseActiveView() || (app && !app->SaveAllModified()))
        return FALSE;
    m_bShutdownApproved = TRUE;
    return TRUE;
}

void CMainFrame::OnEndSession(BOOL bEnding) {
    // Another program refused the end of the session: the approval given for
    // it must not let a later close skip the view's check.
    if (!bEnding)
        m_bShutdownApproved = FALSE;
    CFrameWnd::OnEndSession(bEnding);
}

void CMainFrame::OnClose() {
    if (!m_bShutdownApproved && !CanCloseActiveView())
        return;
    CFrameWnd::OnClose();
}

// --- messages ---

LRESULT CMainFrame::OnStartup() {
    SetProgramDirCurrent();
    if (CQORApp* app = QORGetApp(); app && app->IsSplashShown()) {
        app->CloseSplashAfterMinimum();
        UpdateWindow();
    }
    SetForegroundWindow();
    return 1;
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CQORApp* app = QORGetApp();
    if (app && app->GetShowAppMessage() && message == app->GetShowAppMessage()) {
        SetForegroundWindow();
        return 1;
    }
    if (app && app->GetStartToDoMessage() && message == app->GetStartToDoMessage()) {
        SendMessage(app->GetShowAppMessage(), 0, 0);
        if (CQORNavigator* nav = Navigator())
            nav->Navigate(this, "/TODOLIST");
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    if (message == WM_APP_STARTUP)
        return OnStartup();
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

// --- navigator host ---

INavigatorHost::ViewKind CMainFrame::GetViewKind(CWnd* window) {
    if (!window)
        return VIEW_NONE;
    if (window->IsKindOf(RUNTIME_CLASS(CHTMLView)))
        return VIEW_PAGE;
    if (window->IsKindOf(RUNTIME_CLASS(CHTMLPreview)))
        return VIEW_PREVIEW;
    if (window->IsKindOf(RUNTIME_CLASS(CInterviewWin)))
        return VIEW_INTERVIEW;
    return VIEW_OTHER;
}

CString CMainFrame::GetProgramDirectory() {
    if (CQORApp* app = QORGetApp())
        return app->GetProgramDirectory();
    CString dir;
    GetProgramDir(dir);
    return dir;
}

void CMainFrame::ShowMessage(LPCTSTR text) {
    AfxMessageBox(text, MB_OK);
}

void CMainFrame::PostPageShown() {
    if (CView* view = GetActiveView())
        view->PostMessage(WM_PAGE_SHOWN, 0, 0);
}

BOOL CMainFrame::ShowHelpPage(const HelpPageRequest&) {
    CView* view = GetActiveView();
    if (view && view->IsKindOf(RUNTIME_CLASS(CHTMLView)))
        return TRUE;
    return SwitchView(new CHTMLView);
}

BOOL CMainFrame::ShowPreviewPage(LPCTSTR) {
    CView* view = GetActiveView();
    if (view && view->IsKindOf(RUNTIME_CLASS(CHTMLPreview)))
        return TRUE;
    return SwitchView(new CHTMLPreview);
}

BOOL CMainFrame::ShowInterview(const InterviewRequest& request) {
    if (!SwitchView(new CInterviewWin))
        return FALSE;
    // The interview keeps its own place in the history.
    if (CQORNavigator* nav = Navigator()) {
        CString path;
        path.Format("/CInterviewWin/%s/%u/%u", static_cast<LPCTSTR>(request.script),
                    static_cast<unsigned>(request.form), static_cast<unsigned>(request.copy));
        nav->Navigate(nullptr, path, TRUE, request.newLevel);
    }
    return TRUE;
}

BOOL CMainFrame::ShowStartPage() {
    return SwitchView(new CPuzzleView);
}

BOOL CMainFrame::ShowForm(WORD form, BYTE copy, WORD field) {
    if (!SwitchView(new CEVFormView))
        return FALSE;
    if (CQORNavigator* nav = Navigator())
        nav->RecordForm(form, copy, field);
    return TRUE;
}

BOOL CMainFrame::ShowFormsList(const int[5]) {
    return SwitchView(new CFormsListView);
}

BOOL CMainFrame::ShowToDoList(int topRow, int currentRow) {
    if (!SwitchView(new CToDoListView))
        return FALSE;
    if (CQORNavigator* nav = Navigator())
        nav->BuildToDoUrl(topRow, currentRow);
    return TRUE;
}

BOOL CMainFrame::ShowInterviewEnd(LPCTSTR, LPCTSTR, WORD, BYTE) {
    return SwitchView(new CInterviewEnd);
}

void CMainFrame::OpenInBrowser(LPCTSTR) {}

void CMainFrame::OpenCompanionDocument(LPCTSTR) {}

BOOL CMainFrame::OpenLetter(LPCTSTR) {
    return FALSE;
}

BOOL CMainFrame::ResolveFormName(LPCTSTR name, WORD& form, BYTE& copy) {
    if (!name || !CFormModule::GetFormModule())
        return FALSE;
    FieldReference ref;
    ParseFieldReference(ref, name, 1, 0);
    form = ref.form;
    copy = ref.copy;
    return form != 0;
}

WORD CMainFrame::GetInterviewForm() {
    CFormModule* holder = CFormModule::GetFormModule();
    return holder ? holder->GetInterviewForm() : 0;
}

int CMainFrame::GetCopySlots(WORD form) {
    CFormModule* holder = CFormModule::GetFormModule();
    return holder ? holder->QueryForm(COPIES_ALL, form) : 0;
}

BOOL CMainFrame::CopyExists(WORD form, BYTE copy) {
    CFormModule* holder = CFormModule::GetFormModule();
    return holder && holder->QueryFormCopy(COPY_EXISTS, form, copy);
}

BOOL CMainFrame::ChooseCopy(WORD form, BYTE& copy, CopyChoice) {
    // Until the form-copies dialog exists: the first copy that exists, else
    // the first one.
    for (int c = 1; c <= std::max(1, GetCopySlots(form)) && c <= 255; ++c) {
        if (CopyExists(form, static_cast<BYTE>(c))) {
            copy = static_cast<BYTE>(c);
            return TRUE;
        }
    }
    copy = 1;
    return TRUE;
}

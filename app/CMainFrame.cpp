/*
 * Runs the main window: it swaps the single view in the client area, guards closing, times the
 * splash at startup and sends help and menu commands where they belong. A view is asked to let go
 * with WM_FORM_COMMITFIELD, and 0 means yes; SwitchView, OnClose and OnQueryEndSession depend on
 * that answer, while DropToPlaceholder does not ask. m_bClosing and m_bShutdownApproved carry the
 * state of a close from one message to the next. The document and navigator are reached through
 * the application object and can be null, so callers test them.
 */
#include "app/CMainFrame.h"

#include "app/CDefaultView.h"
#include "app/CPuzzleView.h"
#include "app/CQORApp.h"
#include "app/core/AppMessages.h"
#include "app/core/CFormModule.h"
#include "app/core/CQORDoc.h"
#include "app/core/FieldReference.h"
#include "controls/util/PathHelpers.h"
#include "forms/CEVFormView.h"
#include "forms/CFormWnd.h"
#include "forms/CFormsListView.h"
#include "pages/CHTMLPreview.h"
#include "pages/CHTMLView.h"
#include "pages/CInterviewEnd.h"
#include "pages/CInterviewWin.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CCmdUI.h"
#include "printing/CPrintFormView.h"
#include "todo/CRemindersDlg.h"
#include "todo/CToDoListView.h"

#include "platform/core/Clock.h"
#include "platform/core/Cp1252.h"
#include "platform/framework/CCreateContext.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/CDC.h"
#include "platform/window/Clipboard.h"
#include "platform/window/EditDefs.h"
#include "platform/window/MessageBoxDefs.h"
#include "platform/window/WinMessages.h"
#include <cstring>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
ON_COMMAND(ID_EDIT_CUT, OnEditCut)
ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopyCut)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCopyCut)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
ON_UPDATE_COMMAND_UI(283, OnUpdateFormCommand)
ON_UPDATE_COMMAND_UI(284, OnUpdateFormCommand)
ON_UPDATE_COMMAND_UI(286, OnUpdateFormCommand)
ON_COMMAND(284, OnWriteNote)
ON_COMMAND(286, OnAttachBookkeeper)
ON_COMMAND(kTechSupportCommand, OnTechSupport)
ON_COMMAND(ID_HELP_USING, OnHelpUsing)
END_MESSAGE_MAP()

namespace {

// Pairs a command or dialog number with its help topic; several numbers may share one topic, as
// the four recent-file commands share 1010.
struct Topic {
    UINT id;
    UINT topic;
};

// Commands of the menus and their help topics.
constexpr Topic kCommandTopics[] = {
    {282, 1022},
    {283, 1023},
    {284, 1024},
    {286, 1025},
    {1216, 1030},
    {1234, 1020},
    {1239, 1021},
    {32783, 1018},
    {32796, 1028},
    {32797, 1029},
    {32798, 1033},
    {32809, 1007},
    {32812, 1031},
    {32814, 1053},
    {32817, 1037},
    {32819, 1042},
    {32820, 1048},
    {32821, 1043},
    {32822, 1044},
    {32823, 1045},
    {32824, 1046},
    {32825, 1047},
    {32830, 1038},
    {32831, 1039},
    {32832, 1040},
    {32833, 1057},
    {32835, 1049},
    {32836, 1055},
    {ID_FILE_NEW, 1002},
    {ID_FILE_OPEN, 1003},
    {ID_FILE_SAVE, 1004},
    {ID_FILE_SAVE_AS, 1005},
    {ID_FILE_PRINT_SETUP, 1009},
    {ID_FILE_PRINT, 1006},
    {ID_FILE_PRINT_PREVIEW, 1008},
    {ID_FILE_MRU_FILE1, 1010},
    {ID_FILE_MRU_FILE1 + 1, 1010},
    {ID_FILE_MRU_FILE1 + 2, 1010},
    {ID_FILE_MRU_FILE1 + 3, 1010},
    {ID_EDIT_COPY, 1015},
    {ID_EDIT_CUT, 1014},
    {ID_EDIT_PASTE, 1016},
    {ID_EDIT_UNDO, 1013},
    {ID_APP_ABOUT, 1054},
    {ID_APP_EXIT, 1011},
    {ID_HELP_INDEX, 1051},
    {ID_HELP_USING, 1052},
};

// Dialogs whose topic does not depend on the view on screen.
constexpr Topic kDialogTopics[] = {
    {102, 101}, {120, 7},  {126, 56}, {129, 51}, {131, 55}, {143, 100},
    {147, 61},  {148, 61}, {149, 61}, {150, 61}, {158, 20}, {160, 87},
    {164, 99},  {165, 21}, {203, 13}, {207, 96}, {481, 55},
};

// Returns the topic of the first entry with this number, or 0 when there is none. WinHelp turns 0
// into the contents page, so 0 cannot serve as a topic in these tables.
UINT Find(const Topic* begin, const Topic* end, UINT id) {
    for (const Topic* t = begin; t != end; ++t)
        if (t->id == id)
            return t->topic;
    return 0;
}

} // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

CMainFrame* CMainFrame::GetMain() {
    CWnd* main = AfxGetMainWnd();
    // The kind is checked before the cast, so callers get null when there is no main window or it
    // is of another class.
    return main && main->IsKindOf(RUNTIME_CLASS(CMainFrame)) ? static_cast<CMainFrame*>(main)
                                                             : nullptr;
}

CRect CMainFrame::FrameRect(const RECT& work) {
    const int workWidth = work.right - work.left;
    const int workHeight = work.bottom - work.top;
    // A work area exactly kMaxWidth wide already counts as small. The frame then starts at the
    // area's corner, and width and height are each cut down on their own, so a low but wide area
    // loses only height.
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
    // Position and size are settled before the window exists, from the work area, which leaves out
    // the taskbar.
    const CRect r = FrameRect(work);
    cs.x = r.left;
    cs.y = r.top;
    cs.cx = r.Width();
    cs.cy = r.Height();
    // Without a maximize box and a sizing border the user has no handle for changing the size.
    cs.style &= ~(WS_MAXIMIZEBOX | WS_THICKFRAME);
    // The frame opens maximized, yet OnGetMinMaxInfo limits what maximized means to the same
    // bounds as FrameRect.
    cs.style |= WS_MAXIMIZE;
    return CFrameWnd::PreCreateWindow(cs);
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    RECT work{};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // Equal smallest and largest tracking sizes fix the frame at one size. The limits are worked
    // out from the work area at each request, so they follow a change of it.
    const POINT size{std::min<LONG>(work.right - work.left, kMaxWidth),
                     std::min<LONG>(work.bottom - work.top, kMaxHeight)};
    lpMMI->ptMaxSize = size;
    lpMMI->ptMinTrackSize = size;
    lpMMI->ptMaxTrackSize = size;
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
    // The animation timer and the navigator are tied to this frame before the base class creates
    // the first view, so a view can already use them while it is being made.
    if (CQORApp* app = QORGetApp())
        app->GetAnimTimer().SetMainWindow(m_hWnd);
    if (pContext && pContext->m_pCurrentDoc &&
        pContext->m_pCurrentDoc->IsKindOf(RUNTIME_CLASS(CQORDoc)))
        static_cast<CQORDoc*>(pContext->m_pCurrentDoc)->GetNavigator()->SetHost(&m_host);
    return CFrameWnd::OnCreateClient(lpcs, pContext);
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent) {
    CQORApp* app = QORGetApp();
    // The animation timer sees each tick first, and one that it claims goes no further.
    if (CAnimTimer::TickFor(app ? &app->GetAnimTimer() : nullptr, nIDEvent))
        return;
    if (nIDEvent == kSplashTimerId) {
        OnSplashTime();
        return;
    }
    if (nIDEvent == kSplashCloseTimerId) {
        // A Windows timer keeps firing until it is killed. It is stopped first and set again only
        // if the application reports time left: an answer of 300 sets one more wait of 300
        // milliseconds.
        KillTimer(kSplashCloseTimerId);
        if (const DWORD left = app ? app->CloseSplashIfDue() : 0)
            SetTimer(kSplashCloseTimerId, left, nullptr);
        return;
    }
    CFrameWnd::OnTimer(nIDEvent);
}

void CMainFrame::OnDestroy() {
    // The help window goes with the program's window.
    WinHelp(0, HELP_QUIT);
    if (CQORApp* app = QORGetApp()) {
        // The animations are removed and the timer loses its window while the handle is still
        // valid, before the base class finishes the destruction.
        app->GetAnimTimer().RemoveAll();
        app->GetAnimTimer().SetMainWindow(nullptr);
    }
    // The navigator is released only if it still points to this frame's host, so a host set by
    // someone else in the meantime stays.
    if (CQORNavigator* nav = Navigator(); nav && nav->GetHost() == &m_host)
        nav->SetHost(nullptr);
    CFrameWnd::OnDestroy();
}

void CMainFrame::OnActivateApp(BOOL bActive, DWORD dwThreadID) {
    m_bAppActive = bActive;
    CFrameWnd::OnActivateApp(bActive, dwThreadID);
    // Reminders are read again on coming to the front, not on leaving it.
    if (bActive) {
        if (CQORDoc* doc = Document())
            doc->GetDataObject()->GetToDoList()->ReadUseReminders();
    }
}

BOOL CMainFrame::OnEraseBkgnd(CDC*) {
    // TRUE tells Windows that the background is dealt with, so the frame does not paint under its
    // view and cause flicker.
    return TRUE;
}

void CMainFrame::OnSysColorChange() {
    CFrameWnd::OnSysColorChange();
    // The navigator is reset before it is sent to the start page, so it does not go there with its
    // earlier state.
    if (CQORNavigator* nav = Navigator()) {
        nav->Reset();
        nav->Navigate(nullptr, "/CPuzzleView");
    }
}

void CMainFrame::OnParentNotify(UINT message, LPARAM lParam) {
    CFrameWnd::OnParentNotify(message, lParam);
    // A window that went away may have left its prompt on the status line.
    if (LOWORD(message) == WM_DESTROY)
        PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
}

void CMainFrame::OnPaletteChanged(CWnd* pFocusWnd) {
    CFrameWnd::OnPaletteChanged(pFocusWnd);
    // The frame's own palette change must be ignored: answering it by realizing again would send
    // the same message round without end.
    if (pFocusWnd && pFocusWnd != this && ::IsWindow(pFocusWnd->m_hWnd))
        RealizeBackgroundPalette(TRUE);
}

BOOL CMainFrame::OnQueryNewPalette() {
    // Not forced: the windows are redrawn only when realizing the palette really changed some
    // colours.
    return RealizeBackgroundPalette(FALSE);
}

// Puts the palette of the background picture into the system palette and redraws when colours
// moved or `force` is set. The result tells whether colours moved, whatever `force` says. Without
// the application, the picture, its palette or a device context it returns FALSE and changes
// nothing.
BOOL CMainFrame::RealizeBackgroundPalette(BOOL force) {
    CQORApp* app = QORGetApp();
    CBMPImage background;
    if (!app || !app->GetBitmapLibrary().LoadBitmap("PUZ_BCKG", background) ||
        !background.GetPalette())
        return FALSE;
    HDC dc = ::GetDC(m_hWnd);
    if (!dc)
        return FALSE;
    HPALETTE old = ::SelectPalette(dc, background.GetPalette(), FALSE);
    // The count of system palette entries that were remapped; 0 means the screen already shows the
    // right colours.
    const UINT changed = ::RealizePalette(dc);
    if (force || changed) {
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        // A popup is a top-level window, which redrawing this frame's children does not reach.
        // With no popup open the call returns the frame itself, hence the comparison.
        CWnd* popup = GetLastActivePopup();
        if (popup && popup != this)
            popup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    // The old palette goes back before the device context is released and before `background`,
    // which supplied the other one, goes out of scope.
    if (old)
        ::SelectPalette(dc, old, FALSE);
    ::ReleaseDC(m_hWnd, dc);
    return changed != 0;
}

CQORDoc* CMainFrame::Document() {
    CQORApp* app = QORGetApp();
    return app ? app->GetDocument() : nullptr;
}

CQORNavigator* CMainFrame::Navigator() {
    CQORDoc* doc = Document();
    // Null from either step is passed on, so callers need a single test for "no document, no
    // navigator".
    return doc ? doc->GetNavigator() : nullptr;
}

// --- views ---

BOOL CMainFrame::ActiveViewLetsGo() {
    CView* view = GetActiveView();
    // With no view there is nobody to object. The message is sent, not posted, because the reply
    // is the answer; CEVFormView returns the result of CommitField here.
    return !view || view->SendMessage(WM_FORM_COMMITFIELD, 0, 0) == 0;
}

void CMainFrame::EndPreview() {
    if (!IsPreviewMode())
        return;
    // Sent, so the preview has handled its close command by the time this returns, and callers can
    // then ask for the active view anew.
    if (CView* preview = GetActiveView())
        preview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
}

// Replaces the active view by `pNewView`, which must be a heap object not yet created. The frame
// takes it over from the call on: a refusal by the old view deletes it and a failed creation
// deletes it too, so the caller must not touch the pointer after FALSE. A preview is closed even
// when the old view then refuses to go.
BOOL CMainFrame::SwitchView(CView* pNewView) {
    if (!pNewView)
        return FALSE;
    // A print preview keeps the view it was started from, a print view of
    // its own and its bar hidden behind it: closed first, it brings that
    // view back to be asked and destroyed like any other, instead of
    // leaving all of it for good.
    EndPreview();
    CDocument* doc = GetActiveDocument();
    if (!doc) {
        // With no view active the frame may know no document, so the application's own is taken.
        if (CQORApp* app = QORGetApp())
            doc = app->GetDocument();
    }
    CView* old = GetActiveView();
    CWinApp* app = AfxGetApp();
    // Every way out below has to undo this with DoWaitCursor(-1), or the hourglass stays.
    if (app)
        app->DoWaitCursor(1);
    const BOOL autoDelete = doc ? doc->m_bAutoDelete : FALSE;
    // A document with m_bAutoDelete set deletes itself when its last view goes. The flag is off
    // while the document has no view and gets its old value back on every path.
    if (doc)
        doc->m_bAutoDelete = FALSE;
    if (old) {
        // The old view is asked before anything is taken down, so after a refusal it is still in
        // place and active.
        if (old->SendMessage(WM_FORM_COMMITFIELD, 0, 0) != 0) {
            if (doc)
                doc->m_bAutoDelete = autoDelete;
            if (app)
                app->DoWaitCursor(-1);
            delete pNewView;
            return FALSE;
        }
        // The frame lets go of the view first, so it never holds a pointer to a destroyed one.
        SetActiveView(nullptr, TRUE);
        old->DestroyWindow();
    }
    // The context carries the document to the new view, which is attached to it during creation.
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
    // Drawing is held back while the view grows from its empty rectangle to its final size and
    // gets its first update; otherwise the steps in between would show.
    pNewView->SetRedraw(FALSE);
    // The pane number AFX_IDW_PANE_FIRST is what makes the layout give the view the room left by
    // the bars.
    RecalcLayout(TRUE);
    // This brings the first update to the new view and makes it active, since no view is active
    // now.
    if (CDocTemplate* tmpl = doc ? doc->GetDocTemplate() : nullptr)
        tmpl->InitialUpdateFrame(this, doc, TRUE);
    else
        InitialUpdateFrame(doc, TRUE);
    pNewView->SetRedraw(TRUE);
    // Whatever was drawn while redrawing was off is lost, so the view and its children are painted
    // in full.
    pNewView->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    if (app)
        app->DoWaitCursor(-1);
    return TRUE;
}

// Swaps the active view for the invisible CDefaultView without asking it to commit its field.
// Anything still being typed has to be settled by the caller beforehand.
void CMainFrame::DropToPlaceholder() {
    EndPreview();
    CView* old = GetActiveView();
    // Calling it twice is harmless: with the placeholder already active, or no view at all,
    // nothing happens.
    if (!old || old->IsKindOf(RUNTIME_CLASS(CDefaultView)))
        return;
    CDocument* doc = old->GetDocument();
    const BOOL autoDelete = doc ? doc->m_bAutoDelete : FALSE;
    // As in SwitchView, the document must survive the moment in which it has no view.
    if (doc)
        doc->m_bAutoDelete = FALSE;
    SetActiveView(nullptr, TRUE);
    old->DestroyWindow();
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CDefaultView);
    context.m_pCurrentDoc = doc;
    context.m_pNewDocTemplate = doc ? doc->GetDocTemplate() : nullptr;
    context.m_pCurrentFrame = this;
    // CreateView makes the object from the runtime class in the context, so unlike SwitchView no
    // ready instance is passed in. If it fails, the frame is left without an active view.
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
    m_bClosing = TRUE;
    // The view is asked first, so that a value still in an edit field reaches the document before
    // SaveAllModified looks at it. If the view refuses, saving is not attempted.
    if (!CanCloseActiveView() || (app && !app->SaveAllModified())) {
        m_bClosing = FALSE;
        return FALSE;
    }
    // Both flags stay set after approval; OnEndSession clears them if the session goes on after
    // all.
    m_bShutdownApproved = TRUE;
    return TRUE;
}

void CMainFrame::OnEndSession(BOOL bEnding) {
    // Another program refused the end of the session: the approval given for
    // it must not let a later close skip the view's check.
    if (!bEnding) {
        m_bShutdownApproved = FALSE;
        m_bClosing = FALSE;
        // Saving for the session's end left the placeholder on screen: the
        // user carries on from the start page.
        CView* view = GetActiveView();
        CQORNavigator* nav = Navigator();
        if (nav && view && view->IsKindOf(RUNTIME_CLASS(CDefaultView))) {
            nav->Reset();
            nav->Navigate(nullptr, "/CPuzzleView");
        }
    }
    CFrameWnd::OnEndSession(bEnding);
}

void CMainFrame::OnClose() {
    // The view a preview was shown from is the one asked to let go, and
    // the preview's state is given back before the frame goes.
    EndPreview();
    m_bClosing = TRUE;
    // After an approved end of session the view has already been asked, so it is not asked a
    // second time.
    if (!m_bShutdownApproved && !CanCloseActiveView()) {
        m_bClosing = FALSE;
        return;
    }
    // The handle is copied because the base class may destroy this frame, and members cannot be
    // read after that.
    const HWND self = m_hWnd;
    CFrameWnd::OnClose();
    // Still here: the save prompt was cancelled (a closed frame is gone).
    if (::IsWindow(self) && CWnd::FromHandlePermanent(self) == this)
        m_bClosing = FALSE;
}

// --- messages ---

LRESULT CMainFrame::OnStartup() {
    // Startup takes one of two paths to FinishStartup: straight on when no splash is shown or its
    // time is up, or through kSplashTimerId and OnSplashTime while time is left.
    SetProgramDirCurrent();
    if (CQORApp* app = QORGetApp(); app && app->IsSplashShown()) {
        // The frame paints and takes input while the splash has its time;
        // on a frozen clock (scripted runs) the clock just moves on, so
        // they repeat exactly.
        if (const DWORD left = app->SplashTimeLeft(); left > 0 && !platform::Clock::IsFrozen()) {
            SetTimer(kSplashTimerId, left, nullptr);
            return 1;
        }
        app->CloseSplashAfterMinimum();
        // Paints what the splash covered before the modal reminders dialog can open on top.
        UpdateWindow();
    }
    FinishStartup();
    return 1;
}

void CMainFrame::OnSplashTime() {
    // Killed at once, since the timer repeats: FinishStartup runs a modal dialog whose message
    // loop would deliver further ticks and start it again.
    KillTimer(kSplashTimerId);
    if (CQORApp* app = QORGetApp(); app && app->IsSplashShown()) {
        app->CloseSplashAfterMinimum();
        UpdateWindow();
    }
    FinishStartup();
}

void CMainFrame::FinishStartup() {
    SetForegroundWindow();
    // Shows itself only when a to-do item is due.
    CRemindersDlg reminders(this);
    // The call returns only when the dialog is done, so whatever calls FinishStartup waits for it.
    reminders.DoModal();
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CQORApp* app = QORGetApp();
    // These message numbers are known only at run time, so they are compared here and not listed
    // in the message map. The test for nonzero keeps a number not yet assigned from matching
    // message 0, WM_NULL.
    if (app && app->GetShowAppMessage() && message == app->GetShowAppMessage()) {
        SetForegroundWindow();
        return 1;
    }
    if (app && app->GetStartToDoMessage() && message == app->GetStartToDoMessage()) {
        // The frame brings itself to the front through its own message before it moves to the
        // to-do list.
        SendMessage(app->GetShowAppMessage(), 0, 0);
        if (CQORNavigator* nav = Navigator())
            nav->Navigate(this, "/TODOLIST");
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    if (message == WM_APP_STARTUP)
        return OnStartup();
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

// --- help ---

UINT CMainFrame::HelpTopic(DWORD_PTR data) {
    CView* view = GetActiveView();
    // False for every class when there is no active view, so the tests below need no null check.
    const auto is = [view](CRuntimeClass* c) { return view && view->IsKindOf(c); };
    // The higher range is tested first, because numbers in it are also above HID_BASE_COMMAND.
    // Taking the base off leaves the dialog number: HID_BASE_RESOURCE + 120 becomes 120 and finds
    // topic 7.
    if (data >= HID_BASE_RESOURCE) {
        const UINT id = static_cast<UINT>(data - HID_BASE_RESOURCE);
        switch (id) {
        // Help on the frame itself is help on the view it shows.
        case IDR_MAINFRAME: {
            if (is(RUNTIME_CLASS(CPuzzleView)))
                return 4;
            if (is(RUNTIME_CLASS(CInterviewWin))) {
                // One class serves several interviews, told apart by the start of the text in
                // control 1087. "Business Plan" is 13 characters long and "Marketing Plan" 14, so
                // text following those words does not matter; any other text gives 6.
                CString text;
                if (CWnd* title = view->GetDlgItem(1087))
                    title->GetWindowText(text);
                if (text.Left(13) == "Business Plan")
                    return 37;
                if (text.Left(14) == "Marketing Plan")
                    return 38;
                return 6;
            }
            if (is(RUNTIME_CLASS(CInterviewEnd)))
                return 9;
            if (is(RUNTIME_CLASS(CFormsListView)))
                return 12;
            if (is(RUNTIME_CLASS(CToDoListView)))
                return 57;
            if (is(RUNTIME_CLASS(CFormPreviewView)))
                return 20;
            if (is(RUNTIME_CLASS(CEVFormView)))
                return 10;
            if (is(RUNTIME_CLASS(CHTMLView)))
                return 5;
            if (is(RUNTIME_CLASS(CHTMLPreview)))
                return 20;
            return 0;
        }
        case 115:
            return is(RUNTIME_CLASS(CToDoListView)) ? 62 : 14;
        case 187:
            if (is(RUNTIME_CLASS(CEVFormView)))
                return 105;
            if (is(RUNTIME_CLASS(CInterviewWin)) || is(RUNTIME_CLASS(CInterviewEnd)))
                return 104;
            return 18;
        case AFX_IDD_FILEOPEN:
            return 16;
        case AFX_IDD_FILESAVE: {
            // The same dialog saves under a new name and saves a copy.
            CString title;
            if (CWnd* popup = GetLastActivePopup())
                popup->GetWindowText(title);
            return title == "File Save As" ? 15 : 91;
        }
        case AFX_IDD_PRINT:
            return is(RUNTIME_CLASS(CHTMLView)) ? 103 : 18;
        case AFX_IDD_PRINTSETUP:
            return 19;
        default:
            // Dialogs whose topic is the same over every view are looked up in the table; a number
            // not in it gives 0.
            return Find(std::begin(kDialogTopics), std::end(kDialogTopics), id);
        }
    }
    // HID_BASE_COMMAND + 284 becomes 284 and finds topic 1024.
    if (data >= HID_BASE_COMMAND)
        return Find(std::begin(kCommandTopics), std::end(kCommandTopics),
                    static_cast<UINT>(data - HID_BASE_COMMAND));
    return 0;
}

void CMainFrame::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    // Only framework numbers are translated. A smaller number is a topic already and passes
    // unchanged, as do commands such as HELP_QUIT.
    if (nCmd == HELP_CONTEXT && dwData >= HID_BASE_COMMAND) {
        const UINT topic = HelpTopic(dwData);
        dwData = topic;
        // No topic was found, so the contents page is opened instead.
        nCmd = topic == 0 ? HELP_CONTENTS : HELP_CONTEXT;
    }
    // The framework keeps the call; the program's help window shows it.
    CFrameWnd::WinHelp(dwData, nCmd);
    if (CQORApp* app = QORGetApp())
        app->ShowHelp(dwData, nCmd);
}

void CMainFrame::OnTechSupport() {
    WinHelp(kTechSupportTopic, HELP_CONTEXT);
}

void CMainFrame::OnHelpUsing() {
    WinHelp(CQORApp::kHelpOnHelpTopic, HELP_CONTEXT);
}

// --- form commands ---

void CMainFrame::OnUpdateFormCommand(CCmdUI* pCmdUI) {
    // Over a form's print preview the preview decides.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        // Null for a child that has no permanent framework object, so it is tested before its
        // class is read.
        CWnd* wnd = CWnd::FromHandlePermanent(child);
        if (wnd && strcmp(wnd->GetRuntimeClass()->m_lpszClassName, "CFormPreviewView") == 0)
            return;
    }
    CQORApp* app = QORGetApp();
    CFormWnd* form = app ? app->GetActiveFormWnd() : nullptr;
    // Without a live form window the item is greyed and loses its check mark, so none is left over
    // from the last form.
    if (!form || !form->m_hWnd) {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(0);
        return;
    }
    // The form's own update handler sets the item's state, so the rules for it stay with the form.
    form->OnCmdMsg(pCmdUI->m_nID, CN_UPDATE_COMMAND_UI, pCmdUI, nullptr);
}

void CMainFrame::ForwardFormCommand(UINT id) {
    CQORApp* app = QORGetApp();
    CFormWnd* form = app ? app->GetActiveFormWnd() : nullptr;
    // The number alone, with nothing in the high word, looks to the form like a menu choice.
    if (form && form->m_hWnd)
        form->SendMessage(WM_COMMAND, id);
}

void CMainFrame::OnWriteNote() {
    ForwardFormCommand(284);
}

void CMainFrame::OnAttachBookkeeper() {
    ForwardFormCommand(286);
}

// --- edit commands ---

HWND CMainFrame::FocusEdit() {
    // GetFocus reports only windows of this thread, so an edit field in another program is never
    // found.
    HWND focus = ::GetFocus();
    char name[16] = {};
    if (!focus || !::GetClassName(focus, name, sizeof name))
        return nullptr;
    // The class name is compared without regard to case. A name too long for the buffer arrives
    // shortened to 15 characters and still cannot equal "Edit".
    return cp1252::CompareNoCase(name, "Edit") == 0 ? focus : nullptr;
}

void CMainFrame::OnUpdateEditCopyCut(CCmdUI* pCmdUI) {
    HWND edit = FocusEdit();
    DWORD start = 0, end = 0;
    if (edit)
        ::SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                      reinterpret_cast<LPARAM>(&end));
    // Equal ends mean a bare caret: 3 and 3 leave Copy and Cut grey, 3 and 7 enable them.
    pCmdUI->Enable(edit && start != end);
}

void CMainFrame::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    BOOL text = FALSE;
    // Opening fails while another program holds the clipboard; Paste is then grey until a later
    // update. Each successful opening is paired with the close below.
    if (FocusEdit() && ::OpenClipboard(m_hWnd)) {
        text = ::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_OEMTEXT);
        ::CloseClipboard();
    }
    pCmdUI->Enable(text);
}

void CMainFrame::OnUpdateEditUndo(CCmdUI* pCmdUI) {
    HWND edit = FocusEdit();
    // The edit control itself knows whether it has a step to take back.
    pCmdUI->Enable(edit && ::SendMessage(edit, EM_CANUNDO, 0, 0));
}

void CMainFrame::OnEditCopy() {
    // The focus is looked up again at the time of the command, as it may have moved since the menu
    // was updated; without an edit field nothing happens.
    if (HWND edit = FocusEdit())
        ::SendMessage(edit, WM_COPY, 0, 0);
}

void CMainFrame::OnEditCut() {
    if (HWND edit = FocusEdit())
        ::SendMessage(edit, WM_CUT, 0, 0);
}

void CMainFrame::OnEditPaste() {
    if (HWND edit = FocusEdit())
        ::SendMessage(edit, WM_PASTE, 0, 0);
}

void CMainFrame::OnEditUndo() {
    if (HWND edit = FocusEdit())
        ::SendMessage(edit, EM_UNDO, 0, 0);
}

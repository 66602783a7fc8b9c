/*
 * Runs a top-level frame window: its menu, accelerators, bars, title, active view and help.
 * LoadFrame gathers the resources of one id and calls Create; while the window is being made,
 * OnCreate adds the view and RecalcLayout places it. Commands come in through OnCommand, which
 * drops disabled ones, and OnCmdMsg offers them to the active view, the frame and the application
 * in turn. m_pViewActive decides where commands and focus go and which document the title names.
 * On closing, the frame deletes itself, and the application's main frame also ends the message
 * loop.
 */
#include "platform/framework/CFrameWnd.h"

#include "platform/core/CreateObjectAs.h"
#include "platform/core/Resource.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/AfxStrings.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CCreateContext.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWinApp.h"
#include "platform/window/AcceleratorTable.h"
#include "platform/window/MenuTable.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

namespace {

// A menu item's state while its update handler decides.
class MenuItemCmdUI : public CCmdUI {
public:
    // Items are addressed by position. m_bEnableChanged records that a handler has made the
    // choice, so it is set even when there is no menu to change.
    void Enable(BOOL bOn) override {
        if (m_pMenu)
            m_pMenu->EnableMenuItem(m_nIndex,
                                    MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override {
        if (m_pMenu)
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    }
    void SetText(LPCTSTR lpszText) override {
        if (!m_pMenu)
            return;
        // ModifyMenu replaces the item's state along with its text, so grey, disabled and checked
        // marks are read first and put back.
        UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        m_pMenu->ModifyMenu(
            m_nIndex, MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)),
            m_nID, lpszText);
    }
};

// Only records what the handler decided.
class TestCmdUI : public CCmdUI {
public:
    // Starts as enabled, so a command counts as enabled unless something calls Enable with FALSE.
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetText(LPCTSTR) override {}
};

// A frame loaded from a resource id shows the icon of that id, when the
// program has one.
LPCTSTR FrameClass(UINT nIDResource) {
    HICON icon = nullptr;
    LPCSTR name = MAKEINTRESOURCE(nIDResource);
    if (nIDResource && platform::FindResourceEntry(AfxGetResourceHandle(), name, RT_ICON))
        icon = ::LoadIcon(AfxGetResourceHandle(), name);
    // A system colour used as a class brush is passed as its number plus 1. Without an icon of its
    // own the class is registered with a null icon.
    return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                               reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), icon);
}

// Key releases are left out, since accelerators act on the press. The character messages are there
// because an accelerator may name a character instead of a virtual key.
bool IsKeyMessage(UINT m) {
    return m == WM_KEYDOWN || m == WM_SYSKEYDOWN || m == WM_CHAR || m == WM_SYSCHAR;
}

} // namespace

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    // LoadFrame passes no class name, so its frames get theirs here, from the id in m_nIDHelp.
    if (!cs.lpszClass)
        cs.lpszClass = FrameClass(m_nIDHelp);
    // The document's name comes first in the title.
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    return TRUE;
}

// The menu is loaded before there is a window, so a menu name that cannot be found fails with
// nothing to undo.
BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle,
                       CCreateContext* pContext) {
    HMENU menu = nullptr;
    if (lpszMenuName) {
        menu = ::LoadMenu(AfxGetResourceHandle(), lpszMenuName);
        if (!menu)
            return FALSE;
    }
    if (lpszWindowName)
        m_strTitle = lpszWindowName;
    m_pCreateContext = pContext;
    int cx = CW_USEDEFAULT, cy = CW_USEDEFAULT;
    // With a default position the size stays at its default too. Subtracting CW_USEDEFAULT, the
    // lowest int, from the 0 in rectDefault would overflow.
    if (rect.left != CW_USEDEFAULT) {
        cx = rect.right - rect.left;
        cy = rect.bottom - rect.top;
    }
    BOOL ok = CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, cx,
                       cy, pParentWnd ? pParentWnd->m_hWnd : nullptr, menu, pContext);
    m_pCreateContext = nullptr;
    if (!ok && menu)
        ::DestroyMenu(menu);
    return ok;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
    // Must be set before Create, because PreCreateWindow picks the icon by it while the window is
    // being made.
    m_nIDHelp = nIDResource;
    char buffer[1024];
    if (::LoadString(AfxGetResourceHandle(), nIDResource, buffer, sizeof buffer) > 0) {
        CString all(buffer);
        // The title is the first line of the frame's string: "Notes\nNote" gives "Notes". If the
        // string is missing, m_strTitle stays as it was.
        int nl = all.Find('\n');
        m_strTitle = nl < 0 ? all : all.Left(nl);
    }
    LPCSTR name = MAKEINTRESOURCE(nIDResource);
    // Create refuses a menu name it cannot load, so a program without a menu under this id must
    // pass null.
    BOOL hasMenu = platform::FindResourceEntry(AfxGetResourceHandle(), name, RT_MENU) != nullptr;
    if (!Create(nullptr, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd,
                hasMenu ? name : nullptr, 0, pContext))
        return FALSE;
    m_hMenuDefault = ::GetMenu(m_hWnd);
    m_hAccelTable = ::LoadAccelerators(AfxGetResourceHandle(), name);
    // When a context is given, the views are not updated here; InitialUpdateFrame sends them the
    // same message once the caller is ready.
    if (!pContext)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // This is the context that Create handed to CreateEx. Returning -1 from here makes the
    // window's creation fail.
    auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (!OnCreateClient(lpcs, context))
        return -1;
    // Comes after the client is made, because the layout looks the view up by its id.
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

// The view starts with an empty rectangle and gets its size from RecalcLayout. Null means there
// was no view class, the object could not be made or its window failed.
CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    if (!pContext || !pContext->m_pNewViewClass)
        return nullptr;
    auto* view = CreateObjectAs<CWnd>(pContext->m_pNewViewClass);
    if (!view)
        return nullptr;
    // A view that fails deletes itself on the way out.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this,
                      nID, pContext))
        return nullptr;
    return view;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // No view is active while the old one is told it is going, so a command routed during that
    // call passes both views by.
    m_pViewActive = nullptr;
    if (pViewOld && bNotify)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (pViewNew) {
        if (bNotify)
            pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
        // A hidden frame leaves the focus alone; once shown and focused, its OnSetFocus passes the
        // focus to the view.
        if (pViewNew->m_hWnd && ::IsWindowVisible(m_hWnd))
            pViewNew->SetFocus();
    }
}

CDocument* CFrameWnd::GetActiveDocument() {
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    CView* pView = m_pViewActive;
    // With no active view yet, the pane with the first id is taken, provided it is a CView. Both
    // may be missing, and pView stays null.
    if (!pView) {
        CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST);
        if (pane && pane->IsKindOf(RUNTIME_CLASS(CView)))
            pView = static_cast<CView*>(pane);
    }
    if (bMakeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
        // Set without notice, because OnActivateView follows below, when the frame has been shown.
        // Telling the view here as well would activate it twice.
        if (pView && !m_pViewActive)
            SetActiveView(pView, FALSE);
        int nCmdShow = -1;
        // The program's start-up show state applies to its main window, and to that only while it
        // is still hidden. Otherwise -1 lets ActivateFrame choose.
        if (!::IsWindowVisible(m_hWnd) && AfxGetApp() && AfxGetApp()->m_pMainWnd == this)
            nCmdShow = AfxGetApp()->m_nCmdShow;
        ActivateFrame(nCmdShow);
        if (pView)
            pView->OnActivateView(TRUE, pView, pView);
    }
    (void)pDoc;
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    // -1 means no preference: a minimized frame is restored, others are shown as they are.
    if (nCmdShow == -1)
        nCmdShow = ::IsIconic(m_hWnd) ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
    if (nCmdShow != SW_HIDE) {
        BringWindowToTop();
        UpdateWindow();
    }
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    if (!m_hWnd)
        return;
    CString text = m_strTitle;
    CDocument* doc = GetActiveDocument();
    // With the frame titled "Notes" and the document "Letter", the caption becomes "Letter -
    // Notes". An untitled document or a frame without FWS_ADDTOTITLE leaves "Notes".
    if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) && doc && !doc->GetTitle().IsEmpty())
        text = doc->GetTitle() + " - " + m_strTitle;
    CString now;
    GetWindowText(now);
    // Setting an equal text would only make the caption repaint.
    if (now != text)
        SetWindowText(text);
}

// --- layout ---

void CFrameWnd::RecalcLayout(BOOL) {
    if (!m_hWnd)
        return;
    // Starts as the whole client area and shrinks with each bar. With a height of 400, a toolbar
    // of 28 and a status bar of 20, the view gets the rows from 28 to 380.
    CRect rest;
    GetClientRect(&rest);
    // Bars in z-order: top bars stack downwards, the status bar sits at
    // the bottom; the view takes what is left.
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        int id = ::GetDlgCtrlID(h);
        // Other children, the view among them, are passed over, and a bar that is not visible
        // takes no room.
        if (id < AFX_IDW_TOOLBAR || id > AFX_IDW_TOOLBAR + 0xFF || !::IsWindowVisible(h))
            continue;
        RECT r;
        ::GetWindowRect(h, &r);
        int height = r.bottom - r.top;
        if (id == AFX_IDW_STATUS_BAR) {
            ::MoveWindow(h, rest.left, rest.bottom - height, rest.Width(), height, TRUE);
            rest.bottom -= height;
        } else {
            ::MoveWindow(h, rest.left, rest.top, rest.Width(), height, TRUE);
            rest.top += height;
        }
    }
    // Bars can be taller than the window: with a height of 30, bars of 28 and 20 leave top 28 and
    // bottom 10, which would be a negative height for the view.
    if (rest.bottom < rest.top)
        rest.bottom = rest.top;
    if (HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        ::MoveWindow(pane, rest.left, rest.top, rest.Width(), rest.Height(), TRUE);
}

CRect CFrameWnd::GetPaneRect() const {
    CRect r;
    // GetWindowRect answers in screen coordinates, so both corners are converted to the frame's. A
    // RECT holds left, top and right, bottom as two neighbouring pairs, which lets each be passed
    // as a POINT.
    if (HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)) {
        ::GetWindowRect(pane, &r);
        ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&r.left));
        ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&r.right));
    }
    return r;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // A minimized window has no client area worth dividing, and restoring it brings another size
    // message.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    // The frame does not keep the keyboard for itself; the view, or a control in it, should have
    // it.
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    // The view hears first, so that a form view can note its focused control as the frame goes
    // inactive.
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->OnActivateFrame(nState, this);
    CWnd::OnActivate(nState, pWndOther, bMinimized);
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC) {
    // The view covers the client area; erasing under it would only flicker.
    if (HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST); pane && ::IsWindowVisible(pane))
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText) {
    // The text is kept even when there is no status bar to show it.
    m_strMessage = lpszText ? lpszText : "";
    if (HWND bar = ::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR))
        ::SetWindowText(bar, m_strMessage);
}

// While this is on, dropped files arrive as WM_DROPFILES, which WindowProc unpacks for
// OnDropFiles.
void CFrameWnd::DragAcceptFiles(BOOL bAccept) {
    ::DragAcceptFiles(m_hWnd, bAccept);
}

void CFrameWnd::OnDropFiles(const std::vector<CString>& files) {
    // Like Open from the File menu, for the first file: the others are
    // ignored by a single-document program.
    if (!files.empty() && AfxGetApp()) {
        SetActiveWindow();
        AfxGetApp()->OpenDocumentFile(files.front());
    }
}

// --- commands ---

BOOL CFrameWnd::IsCommandEnabled(UINT nID) {
    // Asks the command's update handler through a probe that touches no menu, so the answer is
    // current even if the menu has never been opened.
    TestCmdUI state;
    state.m_nID = nID;
    state.DoUpdate(this, TRUE);
    return state.m_bEnabled;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    // A menu item or accelerator whose command is disabled does nothing.
    if (lParam == 0 && nID != 0 && !IsCommandEnabled(nID))
        return TRUE;
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The order is the priority: the view can take a command before the frame, and the frame
    // before the application. The first to handle it ends the search.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnInitMenuPopup(HMENU hPopup, UINT, BOOL bSysMenu) {
    // The window's system menu is left to the system.
    if (bSysMenu)
        return;
    CMenu menu;
    // The handle is borrowed. Detach at the end must give it back, or the wrapper would destroy
    // the menu as it goes out of scope.
    menu.Attach(hPopup);
    MenuItemCmdUI state;
    state.m_pMenu = &menu;
    state.m_nIndexMax = menu.GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = menu.GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
            continue; // separators and pop-ups
        // Ids from 0xF000 up are kept out of automatic disabling, whatever m_bAutoMenuEnable says.
        state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        // A handler may have added or taken items (the recent-file list).
        UINT count = menu.GetMenuItemCount();
        // If items went, the index steps back by as many, then on past items still carrying the id
        // just handled. At index 5 of 8 entries with 2 gone, it goes back to 3. Added items are
        // reached because the limit is refreshed below.
        if (count < state.m_nIndexMax) {
            UINT gone = state.m_nIndexMax - count;
            state.m_nIndex = state.m_nIndex >= gone ? state.m_nIndex - gone : 0;
            while (state.m_nIndex < count &&
                   menu.GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                ++state.m_nIndex;
        }
        state.m_nIndexMax = count;
    }
    menu.Detach();
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    // Accelerators work while the frame takes input, not under a modal box.
    if (m_hAccelTable && IsKeyMessage(pMsg->message) && ::IsWindowEnabled(m_hWnd) &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        // The high bit of GetKeyState means the key is down, as of the message now being handled.
        bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
        bool alt = (::GetKeyState(VK_MENU) & 0x8000) != 0;
        WORD id = platform::AcceleratorTable::Match(m_hAccelTable, pMsg->message, pMsg->wParam,
                                                    shift, ctrl, alt);
        if (id) {
            // A zero lParam marks this as no control's notice, so OnCommand tests whether the
            // command is enabled. The key counts as used either way and does not reach the focused
            // control.
            SendMessage(WM_COMMAND, MAKEWPARAM(id, 1), 0);
            return TRUE;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_SETMESSAGESTRING:
        // A text in lParam wins; without one, wParam is the id of a string to load. "Opens a
        // file\nOpen" shows as "Opens a file".
        if (lParam)
            SetMessageText(reinterpret_cast<LPCTSTR>(lParam));
        else {
            // A command's string is its prompt, then its tip after a newline.
            CString text = AfxLoadFrameworkString(static_cast<UINT>(wParam));
            int nl = text.Find('\n');
            SetMessageText(nl < 0 ? text : text.Left(nl));
        }
        return 0;
    case WM_IDLEUPDATECMDUI:
        return 0;
    case WM_MENUSELECT:
        // A closed menu (flags 0xFFFF, no menu) forgets the item; a pop-up
        // or a separator has no command of its own.
        m_nIDTracking = (HIWORD(wParam) == 0xFFFF && lParam == 0) ||
                                (HIWORD(wParam) & (MF_POPUP | MF_SEPARATOR))
                            ? 0
                            : LOWORD(wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_EXITMENULOOP:
        m_nIDTracking = 0;
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_COMMANDHELP: {
        // A context given by the sender comes first, then the menu item being pointed at, then the
        // frame's own id. FALSE tells the sender that there was nothing to show.
        DWORD_PTR context = static_cast<DWORD_PTR>(lParam);
        if (context == 0)
            context = m_nIDTracking ? HID_BASE_COMMAND + m_nIDTracking
                                    : (m_nIDHelp ? HID_BASE_RESOURCE + m_nIDHelp : 0);
        if (context == 0)
            return FALSE;
        WinHelp(context, HELP_CONTEXT);
        return TRUE;
    }
    case WM_DROPFILES: {
        auto drop = reinterpret_cast<HDROP>(wParam);
        std::vector<CString> files;
        // The index 0xFFFFFFFF asks for the number of files. The names are copied out in the loop
        // because DragFinish frees the drop data.
        UINT n = ::DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < n; ++i) {
            char name[1024];
            ::DragQueryFile(drop, i, name, sizeof name);
            files.emplace_back(name);
        }
        ::DragFinish(drop);
        OnDropFiles(files);
        return 0;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

// --- closing ---

void CFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    // Closing the main frame closes the program, so all documents have their say first and one
    // refusal keeps everything open. Another frame asks its active document alone.
    if (app && app->m_pMainWnd == this) {
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments(FALSE);
        // Closing the documents may already have destroyed this frame.
        if (app->m_pMainWnd == nullptr)
            return;
    } else if (CDocument* doc = GetActiveDocument()) {
        if (!doc->CanCloseFrame(this))
            return;
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy() {
    // The menu bar goes with the window.
    CWnd::OnDestroy();
}

void CFrameWnd::OnNcDestroy() {
    CWinApp* app = AfxGetApp();
    // The end of the main frame ends the program's message loop. Other frames go without that
    // effect.
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // Cleared before the base class finishes, so nothing reaches a view that went with the window.
    m_pViewActive = nullptr;
    CWnd::OnNcDestroy();
}

// Frames must be made with new, and no pointer to one may be used after its window is destroyed.
void CFrameWnd::PostNcDestroy() {
    delete this;
}

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState*) {
    m_bPreviewMode = bPreview;
}

void CFrameWnd::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    // Without an application object the request is dropped.
    if (CWinApp* app = AfxGetApp())
        app->CallHelp(dwData, nCmd);
}

// The same choice WM_COMMANDHELP makes without a context: the tracked menu item, then the frame's
// id, then 0 for none.
DWORD_PTR CFrameWnd::GetHelpContext() {
    if (m_nIDTracking)
        return HID_BASE_COMMAND + m_nIDTracking;
    return m_nIDHelp ? HID_BASE_RESOURCE + m_nIDHelp : 0;
}

void CFrameWnd::OnHelp() {
    // A highlighted menu item is what the user is asking about, so it goes before any dialog or
    // the frame.
    if (m_nIDTracking) {
        WinHelp(HID_BASE_COMMAND + m_nIDTracking, HELP_CONTEXT);
        return;
    }
    // A modal dialog over the frame names its own context.
    HWND popup = ::GetLastActivePopup(m_hWnd);
    if (popup && popup != m_hWnd && ::SendMessage(popup, WM_COMMANDHELP, 0, 0))
        return;
    // Reached when no popup answered. The zero context lets WindowProc work out the frame's own.
    SendMessage(WM_COMMANDHELP, 0, 0);
}

/*
 * Loads a page and shows one section of it in a popup window, either as a modal note with a shadow
 * or as a tip drawn on a picture. ShowModal and ShowAt set m_mode before Open, because creating
 * the window runs OnCreate, which chooses by mode, lays the page out and shows the window.
 * ShowModal then pumps messages until a key or mouse button destroys the note, while ShowAt
 * returns at once. OnDestroy takes the hook off the active window and frees the pictures and the
 * page.
 */
#include "pages/CHTMLPopupWnd.h"

#include <algorithm>

#include "app/core/CQORNavigator.h"
#include "app/core/INavigatorHost.h"
#include "app/core/IShellHost.h"
#include "controls/CBMPLibrary.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/window/ReplacedWindowProc.h"
#include "platform/window/WinMessages.h"
#include "platform/window/WinStyles.h"
#include "platform/window/WinUser.h"

IMPLEMENT_DYNAMIC(CHTMLPopupWnd, CWnd)

BEGIN_MESSAGE_MAP(CHTMLPopupWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kPopupTransparent = RGB(255, 0, 255);

// The note open now: the hook on the active window must find its way back
// to the procedure it replaced, and a window procedure carries no context.
constexpr char kActiveOldProcProp[] = "QorNoteOldProc";

struct NoteHook {
    platform::ReplacedWindowProc active{kActiveOldProcProp};
    HWND note = nullptr;
};

NoteHook& Hook() {
    static NoteHook hook;
    return hook;
}

CString ProgramDirectory() {
    IShellHost* shell = IShellHost::Get();
    INavigatorHost* host = shell ? shell->GetNavigatorHost() : nullptr;
    return host ? host->GetProgramDirectory() : CString();
}

} // namespace

// The window has to go here, while the object is still a CHTMLPopupWnd, so that its own OnDestroy
// runs and the hook is undone.
CHTMLPopupWnd::~CHTMLPopupWnd() {
    if (m_hWnd)
        DestroyWindow();
}

// Only a modal note is recorded in the hook, so an open tip gives null.
CWnd* CHTMLPopupWnd::GetOpenNote() {
    return Hook().note ? CWnd::FromHandle(Hook().note) : nullptr;
}

// Page and section are set before CreateEx, since OnCreate measures the section during that call.
// The size of 100 by 100 is provisional and is replaced there.
BOOL CHTMLPopupWnd::Open(LPCTSTR target, int x, int y, CWnd* parent) {
    const CString page = CQORNavigator::SplitUrl(target, 2);
    m_section = CQORNavigator::SplitUrl(target, 3);
    // A page that does not load shows an empty note.
    m_page.Load(ProgramDirectory() + page + ".QRH");
    LPCTSTR cls = AfxRegisterWndClass(CS_SAVEBITS | CS_BYTEALIGNWINDOW,
                                      LoadCursor(nullptr, IDC_ARROW), nullptr);
    return CreateEx(0, cls, "", WS_POPUP, x, y, 100, 100, parent ? parent->m_hWnd : nullptr,
                    nullptr);
}

void CHTMLPopupWnd::ShowModal(LPCTSTR target, int x, int y, CWnd* parent) {
    m_mode = 0;
    // Read before Open, because CreateNote takes the focus. The window may be gone by the time the
    // loop ends, hence the check below.
    const HWND focus = ::GetFocus();
    if (!Open(target, x, y, parent))
        return;
    RunLoop();
    // The keys go back where they went before the note took them.
    if (focus && ::IsWindow(focus))
        ::SetFocus(focus);
}

BOOL CHTMLPopupWnd::ShowAt(LPCTSTR target, int x, int y, CWnd* parent) {
    m_mode = 1;
    return Open(target, x, y, parent);
}

int CHTMLPopupWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // A result of -1 makes the creation fail, so Open returns FALSE and ShowModal never enters its
    // loop.
    return (m_mode == 0 ? CreateNote() : CreateTip()) ? 0 : -1;
}

BOOL CHTMLPopupWnd::CreateNote() {
    if (!m_shadow.Create())
        return FALSE;
    {
        CClientDC dc(this);
        if (!m_page.Layout(&dc, 0, 0, kNoteWidth, 0, FALSE, FALSE))
            m_page.FreeLayout();
    }
    m_sectionHeight = m_page.GetPopupHeight(m_section);
    // The section is painted at (8, 8), so of the 24 extra pixels 16 remain at the right and
    // bottom. A section 120 high gives a window 144 high.
    SetWindowPos(nullptr, 0, 0, kNoteWidth + 24, m_sectionHeight + 24,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    KeepInsideMainWindow();
    // The hook must be in place before the note is shown and focused: until then the active window
    // is still the one to hook, and its WM_NCACTIVATE message comes with the change.
    HookActiveWindow();
    ShowWindow(SW_SHOW);
    SetFocus();
    // With the capture, clicks beside the note but within the program's windows reach it too and
    // close it.
    SetCapture();
    return TRUE;
}

BOOL CHTMLPopupWnd::CreateTip() {
    // The bubble comes from the same pictures as the page it shows.
    const CBMPLibrary* library = m_page.GetBitmapLibrary();
    if (!library || !library->LoadBitmap("POPUP_TIP", m_tip))
        return FALSE;
    {
        CClientDC dc(this);
        if (!m_page.Layout(&dc, 0, 0, kTipWidth, 0, FALSE, FALSE))
            m_page.FreeLayout();
    }
    m_sectionHeight = m_page.GetPopupHeight(m_section);
    // The tip takes the size of its picture, whatever the height of the section.
    SetWindowPos(nullptr, 0, 0, m_tip.GetWidth(), m_tip.GetHeight(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    KeepInsideMainWindow();
    // Shown without activation, and with no hook, focus or capture, so the user's typing is not
    // disturbed.
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

void CHTMLPopupWnd::KeepInsideMainWindow() {
    CWnd* main = AfxGetMainWnd();
    if (!main && GetOwner())
        main = GetOwner()->GetTopLevelParent();
    if (!main)
        return;
    CRect area;
    main->GetClientRect(&area);
    main->ClientToScreen(&area);
    CRect r;
    GetWindowRect(&r);
    const CRect before = r;
    // Bottom and right are corrected before top and left, so a window too large for the area keeps
    // its top left corner in view. In an area from 0 to 600, a window from 100 to 800 first moves
    // to -100 and then to 0.
    if (r.bottom > area.bottom)
        r.OffsetRect(0, area.bottom - r.bottom);
    if (r.right > area.right)
        r.OffsetRect(area.right - r.right, 0);
    if (r.top < area.top)
        r.OffsetRect(0, area.top - r.top);
    if (r.left < area.left)
        r.OffsetRect(area.left - r.left, 0);
    if (r != before)
        SetWindowPos(nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CHTMLPopupWnd::ActiveWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The frame's caption stays active while the note is up.
    if (message == WM_NCACTIVATE)
        return TRUE;
    WNDPROC previous = platform::ReplacedWindowProc::Previous(kActiveOldProcProp, hwnd);
    return previous ? CallWindowProc(previous, hwnd, message, wParam, lParam)
                    : ::DefWindowProc(hwnd, message, wParam, lParam);
}

void CHTMLPopupWnd::HookActiveWindow() {
    NoteHook& hook = Hook();
    hook.note = m_hWnd;
    HWND active = ::GetActiveWindow();
    if (active != m_hWnd)
        hook.active.Replace(active, &CHTMLPopupWnd::ActiveWindowProc);
}

void CHTMLPopupWnd::UnhookActiveWindow() {
    NoteHook& hook = Hook();
    // Restore comes first, because the assignment after it forgets which window was hooked.
    hook.active.Restore();
    hook = NoteHook();
}

void CHTMLPopupWnd::RunLoop() {
    // The handle is kept in a local because m_hWnd no longer names the window once it is
    // destroyed, and the loop tests for just that.
    const HWND note = m_hWnd;
    CWinApp* app = AfxGetApp();
    while (::IsWindow(note)) {
        MSG msg;
        // Messages are looked at without being removed, so that WM_QUIT is seen here before the
        // pump takes it. It is then posted again for the outer loop, which would otherwise never
        // learn of it.
        while (::IsWindow(note) && ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (msg.message == WM_QUIT) {
                ::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
                if (m_hWnd)
                    DestroyWindow();
                // The application's quit request goes on unchanged.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            if (app)
                app->PumpMessage();
            else
                AfxPumpMessage();
        }
        if (!::IsWindow(note))
            break;
        for (LONG count = 0; app && app->OnIdle(count); ++count) {
        }
        // Idle work may have closed the note. Waiting then would hold the caller until some
        // unrelated message arrived.
        if (::IsWindow(note))
            WaitMessage();
    }
}

BOOL CHTMLPopupWnd::PreTranslateMessage(MSG* pMsg) {
    if (m_mode == 0 && pMsg->hwnd == m_hWnd) {
        switch (pMsg->message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (GetCapture() == this)
                ReleaseCapture();
            DestroyWindow();
            // TRUE stops the message from being dispatched to the window that has just been
            // destroyed.
            return TRUE;
        default:
            break;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CHTMLPopupWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_mode == 1) {
        m_tip.DrawTransparent(&dc, 0, 0, m_tip.GetWidth(), m_tip.GetHeight(), 0, 0,
                              kPopupTransparent);
        // Centred on the picture by the section's own width, so the page's
        // margin does not push it off centre.
        const CRect section = m_page.GetPopupRect(nullptr, 0, 0, m_section);
        m_page.GetPopupRect(&dc, (m_tip.GetWidth() - section.Width()) / 2,
                            (m_tip.GetHeight() - section.Height()) / 2, m_section);
        return;
    }
    m_shadow.Draw(&dc, client.Width(), client.Height(), RGB(255, 255, 255));
    m_page.PaintSection(&dc, 8, 8, m_section);
}

BOOL CHTMLPopupWnd::OnEraseBkgnd(CDC*) {
    // OnPaint covers the window itself, so reporting the background as erased avoids a flicker.
    return TRUE;
}

void CHTMLPopupWnd::OnDestroy() {
    // Only the note that set the hook removes it; closing a tip leaves another note's hook in
    // place.
    if (m_mode == 0 && Hook().note == m_hWnd)
        UnhookActiveWindow();
    CWnd::OnDestroy();
    if (GetCapture() == this)
        ReleaseCapture();
    m_tip.Free();
    Cleanup();
}

void CHTMLPopupWnd::Cleanup() {
    m_shadow.Free();
    m_page.Clear();
    m_section.Empty();
}

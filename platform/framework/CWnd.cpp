/*
 * Binds CWnd objects to window handles and turns the messages of those windows into member calls.
 * CreateEx arms a creation hook; the hook attaches the object and installs AfxWndProc, so that
 * even the window's first messages reach it. From there a message runs through AfxCallWndProc,
 * WindowProc and OnWndMsg to a message map entry or an On... handler, and what nobody takes goes
 * to the procedure the window had before. The message in progress is kept in g_lastMsg, from which
 * Default() replays it. At the end OnNcDestroy unties object and handle and calls PostNcDestroy,
 * after which the object may be gone.
 */
#include "platform/framework/CWnd.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CRgn.h"
#include "platform/stdcontrols/StandardControls.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/WindowSystem.h"

// The map is left empty because CWnd's own handling sits in the switch of OnWndMsg. An entry in a
// derived class's map is looked up before that switch and so takes the place of the matching
// virtual handler.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {

// Framework state of the interface thread.
CWnd* g_wndInit = nullptr;
// Used as a stack: AfxUnhookWindowCreate removes the last hook, so hook and unhook calls must nest
// when a window creates others while it is being created.
std::vector<HHOOK> g_createHooks; // one per creation in progress
// The message being dispatched right now. AfxCallWndProc saves and restores it around nested
// messages, so Default() in an outer handler still finds its own message after a SendMessage.
MSG g_lastMsg{};
// Null means that AfxPumpMessage fetches and dispatches messages itself.
BOOL (*g_pump)() = nullptr;

// Null for a handle without a record, which callers take to mean that there is no such window.
platform::WindowRecord* Rec(HWND h) {
    return platform::WindowSystem::Get().Find(h);
}

// A window record that goes takes its objects' handles with it.
void ReleaseOwners(void* permanent, void* temporary, HWND hwnd) {
    // The permanent object belongs to its creator, so it only loses its handle. The temporary one
    // was made by FromHandle and is deleted here.
    auto* wnd = static_cast<CWnd*>(permanent);
    auto* tempWnd = static_cast<CWnd*>(temporary);
    // An object that has meanwhile been given another window keeps that handle.
    if (wnd && wnd->m_hWnd == hwnd)
        wnd->m_hWnd = nullptr;
    if (tempWnd) {
        // Without a handle the destructor skips its window teardown, which must not run for a
        // window that is already going.
        tempWnd->m_hWnd = nullptr;
        delete tempWnd;
    }
}

int PumpThroughFramework() {
    return AfxPumpMessage();
}

} // namespace

// Attaches the object being created to its window before the window's
// first message.
LRESULT CWnd::CreateHookProc(int code, WPARAM wParam, LPARAM lParam) {
    // Runs inside CreateWindowEx. It does something only while an object waits in g_wndInit, so
    // other windows created on the way pass untouched.
    if (code == 3 /* HCBT_CREATEWND */ && g_wndInit) {
        HWND hwnd = reinterpret_cast<HWND>(wParam);
        CWnd* pWnd = g_wndInit;
        // Cleared before anything else runs: a window created from PreSubclassWindow or from the
        // new window's own messages would otherwise be attached to the same object.
        g_wndInit = nullptr;
        pWnd->Attach(hwnd);
        // The handle is already usable here, but the window still has its old procedure, so
        // messages sent from this call do not yet reach the object.
        pWnd->PreSubclassWindow();
        WNDPROC old = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
        // Only a foreign procedure is kept as the one to fall back on. With AfxWndProc stored
        // here, DefWindowProc would send each unhandled message round in an endless circle.
        if (old != &AfxWndProc)
            pWnd->m_pfnSuper = old;
    }
    return g_createHooks.empty() ? 0
                                 : ::CallNextHookEx(g_createHooks.front(), code, wParam, lParam);
}

// Arms the hook for one window, the next to be created. The creating call must follow directly,
// and AfxUnhookWindowCreate after it whether or not the creation succeeded.
void AfxHookWindowCreate(CWnd* pWnd) {
    g_createHooks.push_back(::SetWindowsHookEx(WH_CBT, CWnd::CreateHookProc, nullptr, 0));
    g_wndInit = pWnd;
}

BOOL AfxUnhookWindowCreate() {
    // The hook empties g_wndInit when it attaches the object, so null means that a window was
    // really created for it.
    BOOL consumed = g_wndInit == nullptr;
    // After a creation that never reached the hook, the object must not stay behind to be tied to
    // the next unrelated window.
    g_wndInit = nullptr;
    if (!g_createHooks.empty()) {
        ::UnhookWindowsHookEx(g_createHooks.back());
        g_createHooks.pop_back();
    }
    return consumed;
}

LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // Only a permanent object receives messages. A window whose object has been detached lives on
    // with the system's processing, as happens in the CWnd destructor.
    if (!pWnd)
        return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    // Messages nest whenever a handler sends another one. The copy on the stack brings the outer
    // message back when the inner one is done.
    MSG saved = g_lastMsg;
    g_lastMsg = MSG{hWnd, nMsg, wParam, lParam, 0, {}};
    LRESULT r = pWnd->WindowProc(nMsg, wParam, lParam);
    // Only locals and the global are touched after WindowProc, because on WM_NCDESTROY the object
    // may have deleted itself.
    g_lastMsg = saved;
    return r;
}

BOOL AfxRegisterClass(WNDCLASS* lpWndClass) {
    WNDCLASS existing;
    // A name that is already registered counts as success, so callers may register the same class
    // repeatedly. The existing class is kept as it is, even if the attributes passed now differ.
    if (::GetClassInfo(nullptr, lpWndClass->lpszClassName, &existing))
        return TRUE;
    return ::RegisterClass(lpWndClass) != 0;
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    // Allocated once and not freed, because the returned pointer and the registered class refer to
    // these strings. Map nodes do not move when further names are added.
    static std::map<std::string, std::string>* names = new std::map<std::string, std::string>;
    char buf[128];
    // The name is built from the arguments, so equal arguments share one class. Style 8 with no
    // cursor, brush or icon gives "Afx:8:0:0:0".
    std::snprintf(buf, sizeof buf, "Afx:%x:%lx:%lx:%lx", nClassStyle,
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(hCursor)),
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(hbrBackground)),
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(hIcon)));
    std::string& name = (*names)[buf];
    name = buf;
    WNDCLASS wc{};
    wc.style = nClassStyle;
    // The class itself knows nothing of the framework. AfxWndProc is put in per window, by
    // CreateHookProc or SubclassWindow, and this procedure then becomes m_pfnSuper.
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = name.c_str();
    AfxRegisterClass(&wc);
    return name.c_str();
}

// Handles one message, waiting for it if need be, and returns FALSE on WM_QUIT. A pump set with
// AfxSetPumpMessage replaces the whole procedure, pre-translation included.
BOOL AfxPumpMessage() {
    if (g_pump)
        return g_pump();
    MSG msg;
    if (!::GetMessage(&msg, nullptr, 0, 0))
        return FALSE;
    // A message taken during pre-translation is finished: it is neither turned into a character
    // message nor dispatched.
    if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return TRUE;
}

// Called from Attach and FromHandle before an object is entered in a window record, so that
// ReleaseOwners is in place by the time the record goes. Repeated calls set the same three
// functions again.
void AfxInstallWindowHooks() {
    platform::WindowSystem::SetClassRegistrar(&platform::StandardControls::Register);
    platform::WindowSystem::SetOwnerRelease(&ReleaseOwners);
    platform::WindowSystem::SetMessagePump(&PumpThroughFramework);
}

// Passing null brings back the built-in pump.
void AfxSetPumpMessage(BOOL (*pump)()) {
    g_pump = pump;
}

// ---------------------------------------------------------------------------

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // The last test keeps a temporary object, or one whose window now belongs to another object,
    // from destroying a window it does not own.
    if (m_hWnd && ::IsWindow(m_hWnd) && FromHandlePermanent(m_hWnd) == this) {
        // The object goes before its window: the window is destroyed with
        // only the default processing left.
        if (m_pfnSuper)
            ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        // Detached first, so the messages of the destruction cannot reach an object whose derived
        // parts are already destroyed.
        HWND h = Detach();
        ::DestroyWindow(h);
    }
}

// The reference is to the shared global, which changes with each nested message and is put back
// afterwards. Copy what is needed beyond that.
const MSG& CWnd::CurrentMessage() {
    return g_lastMsg;
}

// Gives the permanent object if there is one, otherwise a plain CWnd kept in the window record and
// handed out again on later calls. That temporary object belongs to the record and dies with the
// window, so callers must neither delete it nor keep it longer.
CWnd* CWnd::FromHandle(HWND hWnd) {
    platform::WindowRecord* w = Rec(hWnd);
    if (!w)
        return nullptr;
    if (w->wnd)
        return static_cast<CWnd*>(w->wnd);
    if (!w->tempWnd) {
        AfxInstallWindowHooks();
        auto* temp = new CWnd;
        // Set directly instead of through Attach, which would enter the object as the permanent
        // one and route the window's messages to it.
        temp->m_hWnd = hWnd;
        w->tempWnd = temp;
    }
    return static_cast<CWnd*>(w->tempWnd);
}

// Never makes an object. Dispatch and ownership tests use this one, because a temporary object
// from FromHandle says nothing about who owns the window.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    platform::WindowRecord* w = Rec(hWnd);
    return w ? static_cast<CWnd*>(w->wnd) : nullptr;
}

BOOL CWnd::Attach(HWND hWndNew) {
    platform::WindowRecord* w = Rec(hWndNew);
    // Fails for an unknown handle and for an object that already has a window; Detach must come
    // first to move an object to another window.
    if (!w || m_hWnd)
        return FALSE;
    AfxInstallWindowHooks();
    w->wnd = this;
    m_hWnd = hWndNew;
    return TRUE;
}

// Separates the object from the window without destroying it. m_pfnSuper and the window's
// procedure stay as they are; UnsubclassWindow restores those as well.
HWND CWnd::Detach() {
    HWND h = m_hWnd;
    // The record is cleared only if it names this object, so detaching a temporary object does not
    // cut the permanent one off.
    if (platform::WindowRecord* w = Rec(h))
        if (w->wnd == this)
            w->wnd = nullptr;
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    // Attached before the procedure is exchanged, so that the first message arriving at AfxWndProc
    // already finds its object.
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    WNDPROC old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // The control's former procedure becomes the fallback in DefWindowProc, which is how a
    // subclassed control keeps its own behaviour for what the object does not handle.
    if (old != &AfxWndProc)
        m_pfnSuper = old;
    return TRUE;
}

// FALSE without a parent or without a control of that id, otherwise the result of SubclassWindow.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    HWND h = pParent ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : nullptr;
    return h ? SubclassWindow(h) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    // The old procedure goes back before the object lets go, so the window never runs on
    // AfxWndProc without an object. The returned handle stays valid and the window carries on as
    // before.
    if (m_pfnSuper)
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// Overrides may change the fields of cs, since CreateEx creates the window from cs and not from
// its own arguments. FALSE stops the creation.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    // A class chosen by the caller or an override is left alone. The fallback class has no
    // background brush, so its windows must paint their own background.
    if (!cs.lpszClass) {
        WNDCLASS wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = "AfxWnd";
        AfxRegisterClass(&wc);
        cs.lpszClass = "AfxWnd";
    }
    return TRUE;
}

// WS_CHILD is always added, so nID is read as the child's id and not as a menu handle.
BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, void* pContext) {
    // The creation context reaches OnCreate through lpCreateParams.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID,
                    pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    // Turns the rectangle into position and size: left 10, top 20, right 110, bottom 70 becomes x
    // 10, y 20, width 100, height 50. The id travels in the parameter that holds the menu handle
    // for top-level windows.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, HwndOf(pParentWnd),
                    reinterpret_cast<HMENU>(static_cast<uintptr_t>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
    // One object serves one window at a time. A refusal here leaves the object and its present
    // window as they were.
    if (m_hWnd)
        return FALSE;
    // CREATESTRUCT lists height before width and y before x, so the values follow that order and
    // not the order of the parameters.
    CREATESTRUCT cs{lpParam,
                    nullptr,
                    nIDorHMenu,
                    hWndParent,
                    nHeight,
                    nWidth,
                    y,
                    x,
                    static_cast<LONG>(dwStyle),
                    lpszWindowName,
                    lpszClassName,
                    dwExStyle};
    if (!PreCreateWindow(cs)) {
        // Gives an object that deletes itself in PostNcDestroy the chance to do so, although no
        // window ever existed. The caller must not use such an object after FALSE.
        PostNcDestroy();
        return FALSE;
    }
    AfxHookWindowCreate(this);
    HWND h = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style),
                              cs.x, cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, nullptr,
                              cs.lpCreateParams);
    // Needed after a failed creation too, or the hook and the waiting object would stay armed.
    // From here on no member is touched, as the object may have ended together with its window.
    AfxUnhookWindowCreate();
    return h != nullptr;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    HWND h = m_hWnd;
    // Asked beforehand, because an attached object may delete itself while the window is
    // destroyed. The test of this local below then keeps m_hWnd from being read in an object that
    // is gone.
    bool attached = FromHandlePermanent(h) == this;
    BOOL r = ::DestroyWindow(h);
    // A window that was not ours to follow leaves the object behind unattached.
    if (!attached && m_hWnd == h)
        m_hWnd = nullptr;
    return r;
}

// Enlarges a client rectangle to the window rectangle for the current styles. No room is added for
// a menu, and the second argument has no effect.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT) {
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, GetExStyle());
}

// --- dispatch ---

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The result counts only if OnWndMsg returns TRUE. On FALSE it is replaced by what the default
    // processing answers.
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // With a former procedure, say that of a subclassed control, that one decides. The system's
    // general processing is used only when there is none.
    if (m_pfnSuper)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    // Replays the message with the parameters it arrived with. Values a handler has changed in its
    // own arguments are therefore not seen by the default processing.
    const MSG& m = g_lastMsg;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

namespace {

// Notifications a control sends its parent about itself: the control sees
// them first (OnChildNotify), so controls can draw and answer for themselves.
HWND ChildOf(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
        return lParam ? reinterpret_cast<NMHDR*>(lParam)->hwndFrom : nullptr;
    case WM_DRAWITEM:
        return lParam ? reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM:
        return reinterpret_cast<HWND>(lParam);
    case WM_PARENTNOTIFY:
        // Only these two events carry a child's handle in lParam. For mouse events it holds
        // coordinates, which must not be taken for a handle.
        return (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY)
                   ? reinterpret_cast<HWND>(lParam)
                   : nullptr;
    default:
        return platform::IsCtlColorMessage(message) ? reinterpret_cast<HWND>(lParam) : nullptr;
    }
}

// The handlers that take the flags (or hit-test code) and the point.
using PointHandlerFn = void (CWnd::*)(UINT, CPoint);
// Null when the message has no handler of this shape. Calls through these member pointers are
// virtual, so an override in the window class runs. The wheel and hit-test messages are missing
// here because they return a result and have cases of their own in OnWndMsg.
PointHandlerFn PointHandler(UINT message) {
    static constexpr struct {
        UINT message;
        PointHandlerFn handler;
    } kHandlers[] = {
        {WM_MOUSEMOVE, &CWnd::OnMouseMove},
        {WM_LBUTTONDOWN, &CWnd::OnLButtonDown},
        {WM_LBUTTONUP, &CWnd::OnLButtonUp},
        {WM_LBUTTONDBLCLK, &CWnd::OnLButtonDblClk},
        {WM_RBUTTONDOWN, &CWnd::OnRButtonDown},
        {WM_RBUTTONUP, &CWnd::OnRButtonUp},
        {WM_RBUTTONDBLCLK, &CWnd::OnRButtonDblClk},
        {WM_MBUTTONDOWN, &CWnd::OnMButtonDown},
        {WM_MBUTTONUP, &CWnd::OnMButtonUp},
        {WM_NCMOUSEMOVE, &CWnd::OnNcMouseMove},
        {WM_NCLBUTTONDOWN, &CWnd::OnNcLButtonDown},
        {WM_NCLBUTTONUP, &CWnd::OnNcLButtonUp},
        {WM_NCLBUTTONDBLCLK, &CWnd::OnNcLButtonDblClk},
        {WM_NCRBUTTONDOWN, &CWnd::OnNcRButtonDown},
    };
    for (const auto& e : kHandlers)
        if (e.message == message)
            return e.handler;
    return nullptr;
}

// The handlers that take the key, its repeat count and its flags.
using KeyHandlerFn = void (CWnd::*)(UINT, UINT, UINT);
KeyHandlerFn KeyHandler(UINT message) {
    static constexpr struct {
        UINT message;
        KeyHandlerFn handler;
    } kHandlers[] = {
        {WM_KEYDOWN, &CWnd::OnKeyDown},   {WM_KEYUP, &CWnd::OnKeyUp},
        {WM_CHAR, &CWnd::OnChar},         {WM_SYSKEYDOWN, &CWnd::OnSysKeyDown},
        {WM_SYSKEYUP, &CWnd::OnSysKeyUp}, {WM_SYSCHAR, &CWnd::OnSysChar},
    };
    // Null tells OnWndMsg that this is no key message and that the default processing should have
    // it.
    for (const auto& e : kHandlers)
        if (e.message == message)
            return e.handler;
    return nullptr;
}

} // namespace

// Tries in turn the control that sent the message, then OnCommand or OnNotify, then the message
// map, and last the handlers of the switch. TRUE means that pResult holds the answer; FALSE makes
// WindowProc call the default processing.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT r = 0;
    // Controls first see what they sent (owner-draw, colours, scrolling).
    if (message != WM_COMMAND && message != WM_NOTIFY) {
        HWND child = ChildOf(message, wParam, lParam);
        // A message that names this window itself is not offered to it as a child's notification;
        // it goes straight on to its normal handling.
        if (child == m_hWnd)
            child = nullptr;
        // A combo box's items are measured before anything names the box
        // but its id; list boxes are measured by their parents.
        if (message == WM_MEASUREITEM) {
            const auto* mis = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
            child = mis && mis->CtlType == ODT_COMBOBOX
                        ? ::GetDlgItem(m_hWnd, static_cast<int>(mis->CtlID))
                        : nullptr;
        }
        // Only a control with a permanent object can answer. If it declines, the parent handles
        // the message as if the control had not been asked.
        if (CWnd* c = child ? FromHandlePermanent(child) : nullptr)
            if (c->OnChildNotify(message, wParam, lParam, pResult))
                return TRUE;
    }
    switch (message) {
    case WM_COMMAND:
        // Commands and notifications leave the function here. They are routed by id and code
        // through OnCmdMsg, not by the message number.
        if (OnCommand(wParam, lParam)) {
            *pResult = 1;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY: {
        if (OnNotify(wParam, lParam, &r)) {
            *pResult = r;
            return TRUE;
        }
        return FALSE;
    }
    default:
        break;
    }
    // A map entry wins: the virtual handler in the switch below is then not called, unless the
    // mapped function does so itself.
    if (const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message)) {
        r = 0;
        CallMessageEntry(e, message, wParam, lParam, &r);
        *pResult = r;
        return TRUE;
    }
    // These macros keep the sign, which points left of or above the origin need. A low word of
    // 0xFFF6 gives x = -10, where LOWORD would give 65526.
    CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    UINT rep = LOWORD(static_cast<uintptr_t>(lParam));
    // Meaningful only for the key messages. An lParam of 0x001E0001 gives a repeat count of 1 and
    // flags of 0x1E.
    UINT keyFlags = HIWORD(static_cast<uintptr_t>(lParam));
    // Handlers without a result leave r at 0, and the sender receives that 0 even where Default()
    // got another answer from the system.
    switch (message) {
    case WM_CREATE:
        r = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case WM_NCCREATE:
        r = OnNcCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_NCDESTROY:
        // Returns directly after this. Writing the result is still possible because pResult points
        // to the caller's variable and not into the object.
        OnNcDestroy();
        *pResult = 0;
        return TRUE; // `this` may be gone
    case WM_PAINT:
        OnPaint();
        break;
    case WM_NCPAINT:
        OnNcPaint();
        break;
    case WM_ERASEBKGND:
        r = OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        break;
    case WM_SIZE:
        // Sizes are taken as unsigned words, unlike the positions of WM_MOVE below.
        OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<uintptr_t>(lParam)),
               HIWORD(static_cast<uintptr_t>(lParam)));
        break;
    case WM_MOVE:
        // The casts to SHORT keep the sign, since a window may lie left of or above the origin:
        // 0xFFF6 arrives as -10.
        OnMove(static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(lParam))),
               static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(lParam))));
        break;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        break;
    case WM_WINDOWPOSCHANGING:
        OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case WM_WINDOWPOSCHANGED:
        OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case WM_NCCALCSIZE:
        OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
        break;
    case WM_NCHITTEST:
        r = static_cast<LRESULT>(static_cast<int>(OnNcHitTest(pt)));
        break;
    case WM_CLOSE:
        OnClose();
        break;
    case WM_SHOWWINDOW:
        OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        break;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam));
        break;
    case WM_ACTIVATEAPP:
        OnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam));
        break;
    case WM_NCACTIVATE:
        r = OnNcActivate(static_cast<BOOL>(wParam));
        break;
    case WM_ENABLE:
        OnEnable(static_cast<BOOL>(wParam));
        break;
    case WM_SETFOCUS:
        OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        break;
    case WM_KILLFOCUS:
        OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        break;
    case WM_MOUSEACTIVATE:
        r = OnMouseActivate(FromHandle(reinterpret_cast<HWND>(wParam)),
                            static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(lParam))),
                            HIWORD(static_cast<uintptr_t>(lParam)));
        break;
    case WM_SETCURSOR:
        // The hit-test code is sign-extended before it becomes a UINT, so a negative code such as
        // 0xFFFE arrives as 0xFFFFFFFE and equals the constant -2 cast to UINT.
        r = OnSetCursor(
            FromHandle(reinterpret_cast<HWND>(wParam)),
            static_cast<UINT>(static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(lParam)))),
            HIWORD(static_cast<uintptr_t>(lParam)));
        break;
    case WM_MOUSEWHEEL:
        // The wheel's travel is signed: 120 is one notch forward, and a high word of 0xFF88 gives
        // -120, one notch back. The point is in screen coordinates.
        r = OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), pt);
        break;
    case WM_SYSCOMMAND:
        OnSysCommand(static_cast<UINT>(wParam), lParam);
        break;
    case WM_TIMER:
        OnTimer(wParam);
        break;
    // A scroll bar control is named by its window. For the window's own bars lParam is null and
    // the handler receives a null pointer.
    case WM_VSCROLL:
    case WM_HSCROLL:
        (this->*(message == WM_VSCROLL ? &CWnd::OnVScroll : &CWnd::OnHScroll))(
            LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)),
            reinterpret_cast<CScrollBar*>(lParam ? FromHandle(reinterpret_cast<HWND>(lParam))
                                                 : nullptr));
        break;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(FromHandle(reinterpret_cast<HWND>(lParam)));
        break;
    case WM_CANCELMODE:
        OnCancelMode();
        break;
    case WM_GETDLGCODE:
        r = OnGetDlgCode();
        break;
    case WM_DRAWITEM:
        // Reached only when the control itself has not drawn the item through OnChildNotify.
        OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        r = TRUE;
        break;
    case WM_MEASUREITEM:
        OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        r = TRUE;
        break;
    case WM_CHARTOITEM:
    case WM_VKEYTOITEM:
        // The low word is the key and the high word the caret's position in the list. The
        // handler's answer goes back to the list box, so it must not be lost.
        r = (this->*(message == WM_CHARTOITEM ? &CWnd::OnCharToItem : &CWnd::OnVKeyToItem))(
            LOWORD(wParam), reinterpret_cast<CListBox*>(FromHandle(reinterpret_cast<HWND>(lParam))),
            HIWORD(wParam));
        break;
    case WM_PARENTNOTIFY:
        OnParentNotify(LOWORD(wParam), lParam);
        break;
    case WM_CONTEXTMENU:
        OnContextMenu(FromHandle(reinterpret_cast<HWND>(wParam)), pt);
        break;
    case WM_SYSCOLORCHANGE:
        OnSysColorChange();
        break;
    case WM_FONTCHANGE:
        OnFontChange();
        break;
    case WM_PALETTECHANGED:
        OnPaletteChanged(FromHandle(reinterpret_cast<HWND>(wParam)));
        break;
    case WM_QUERYNEWPALETTE:
        r = OnQueryNewPalette();
        break;
    case WM_QUERYENDSESSION:
        r = OnQueryEndSession();
        break;
    case WM_ENDSESSION:
        OnEndSession(static_cast<BOOL>(wParam));
        break;
    case WM_ENTERIDLE:
        OnEnterIdle(static_cast<UINT>(wParam), FromHandle(reinterpret_cast<HWND>(lParam)));
        break;
    default:
        if (platform::IsCtlColorMessage(message)) {
            // The third argument is the kind of control, counted from WM_CTLCOLORMSGBOX:
            // WM_CTLCOLORSTATIC, 0x138 less 0x132, arrives as 6.
            r = reinterpret_cast<LRESULT>(OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                                                     FromHandle(reinterpret_cast<HWND>(lParam)),
                                                     message - WM_CTLCOLORMSGBOX));
            break;
        }
        // For the messages of the frame area the point is in screen coordinates, for those of the
        // client area in client coordinates. It is passed on unconverted.
        if (auto point = PointHandler(message)) {
            (this->*point)(static_cast<UINT>(wParam), pt);
            break;
        }
        if (auto key = KeyHandler(message)) {
            (this->*key)(static_cast<UINT>(wParam), rep, keyFlags);
            break;
        }
        // Neither a map entry nor a handler exists for this message, so WindowProc hands it to the
        // default processing.
        return FALSE;
    }
    *pResult = r;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    if (hWndCtrl) {
        // The control may use up its own notification. Only when it declines does the command go
        // on to this window's command routing.
        if (CWnd* c = FromHandlePermanent(hWndCtrl)) {
            LRESULT r = 0;
            if (c->OnChildNotify(WM_COMMAND, wParam, lParam, &r))
                return TRUE;
        }
    } else {
        // Menus send 0 and accelerators 1 in the high word. Both become CN_COMMAND, so one map
        // entry serves the menu item and its shortcut.
        nCode = CN_COMMAND; // menus and accelerators
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    NMHDR* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (!hdr)
        return FALSE;
    // As with commands, the control that sent the notification has the first say and may set the
    // result.
    if (CWnd* c = FromHandlePermanent(hdr->hwndFrom))
        if (c->OnChildNotify(WM_NOTIFY, 0, lParam, pResult))
            return TRUE;
    AFX_NOTIFY notify{pResult, hdr};
    // The code is packed with WM_NOTIFY in the high word to keep it apart from command codes. A
    // code of -2 becomes 0xFFFE and, with WM_NOTIFY being 0x4E, the whole is 0x004EFFFE.
    return OnCmdMsg(static_cast<UINT>(hdr->idFrom),
                    static_cast<int>(MAKELONG(static_cast<WORD>(hdr->code), WM_NOTIFY)), &notify,
                    nullptr);
}

// By default a control claims nothing, so its parent handles the notification.
BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) {
    return FALSE;
}
BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

// Offers the message to its target window and then to each parent in turn until one takes it.
// GetParent yields the owner of an owned popup, so the walk can lead from a dialog on to its
// owner. A message without a window is offered to nobody.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
        // Windows without a permanent object are stepped over, but the walk goes on to their
        // parents.
        CWnd* w = FromHandlePermanent(h);
        if (w && w->PreTranslateMessage(pMsg))
            return TRUE;
        // Tested after the call, so the stop window still has its turn. A null stop window lets
        // the walk run to the top.
        if (h == hWndStop)
            break;
    }
    return FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) {
    // The children are listed first, because a handler may destroy or reorder windows, and
    // following the live chain would then go astray.
    std::vector<HWND> kids;
    for (HWND c = ::GetTopWindow(m_hWnd); c; c = ::GetNextWindow(c, GW_HWNDNEXT))
        kids.push_back(c);
    for (HWND c : kids) {
        if (!::IsWindow(c))
            continue;
        ::SendMessage(c, message, wParam, lParam);
        // The message itself may have destroyed the child, hence the second test. FromHandle,
        // unlike FromHandlePermanent, also lets the walk pass through windows that have no object
        // of their own.
        if (bDeep && ::IsWindow(c))
            if (CWnd* w = FromHandle(c))
                w->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

// Runs messages until EndModalLoop is called or the window is gone, then returns the result left
// in m_nModalResult. On WM_QUIT it returns -1 and posts the message again, so that the outer loops
// end too. The object must outlive the loop, since its members are still used after the window has
// gone.
int CWnd::RunModalLoop(DWORD dwFlags) {
    m_bContinueModal = TRUE;
    bool idle = true;
    LONG idleCount = 0;
    // Delays showing the window until the queue is first empty, so that it appears after its
    // pending set-up messages. It does not apply to a window that is already visible.
    bool showIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(m_hWnd);
    // Kept apart from m_hWnd, which is cleared when the window is destroyed; the tests below need
    // the original handle.
    HWND self = m_hWnd;
    MSG msg;
    for (;;) {
        // Idle phase: runs while nothing is queued and the window still asks for more. The peek
        // leaves the message in the queue for the loop below.
        while (idle && !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (showIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                showIdle = false;
            }
            // The parent is told once per idle phase, when the count is still 0.
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent && idleCount == 0)
                ::SendMessage(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX,
                              reinterpret_cast<LPARAM>(self));
            // WM_KICKIDLE is repeated with a rising count until the window answers 0. With answers
            // 1, 1, 0 it is sent with counts 0, 1 and 2, and then the loop waits for input.
            if ((dwFlags & MLF_NOKICKIDLE) ||
                !::SendMessage(self, WM_KICKIDLE, MSGF_DIALOGBOX, idleCount++))
                idle = false;
            // Idle work may itself end the dialog. The window is tested first, then the flag.
            if (!::IsWindow(self) || !ContinueModal())
                goto done;
        }
        do {
            // The loop waits here, not in the pump, so that what arrives
            // passes the filter below too.
            if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
                ::WaitMessage();
                // What woke the wait may already have ended the loop, so both conditions are
                // checked before the queue is looked at again.
                if (!::IsWindow(self) || !ContinueModal())
                    goto done;
                // Jumps to the peek in the loop's closing condition. If the queue is still empty,
                // control returns to the idle phase.
                continue;
            }
            // The application's message filter sees the loop's messages first,
            // as in the system's own dialog loops.  The message leaves the
            // queue before (a key is addressed to the focus as it is taken):
            // a filter that opens a dialog of its own on it, a shortcut key
            // over a form in a preview, must not meet it again in that
            // dialog's loop.
            if (msg.message != WM_QUIT) {
                // Between the two peeks the queue can change, so this one may find nothing, or
                // another message than the first, which is why WM_QUIT is tested once more below.
                if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                    continue;
                if (msg.message == WM_QUIT) {
                    ::PostQuitMessage(static_cast<int>(msg.wParam));
                    return -1;
                }
                if (!::CallMsgFilter(&msg, MSGF_DIALOGBOX)) {
                    CWinApp* app = AfxGetApp();
                    // The application object's pre-translation is used where there is one.
                    // Otherwise the message is only offered along the chain of parents.
                    if (!(app ? app->PreTranslateMessage(&msg)
                              : CWnd::WalkPreTranslateTree(nullptr, &msg))) {
                        ::TranslateMessage(&msg);
                        ::DispatchMessage(&msg);
                    }
                }
            } else if (!AfxPumpMessage()) {
                ::PostQuitMessage(0);
                return -1;
            }
            if (!::IsWindow(self) || !ContinueModal())
                goto done;
            // Painting, timers and mouse moves do not start a new idle phase; otherwise a running
            // timer would set off idle work at each tick.
            if (msg.message != WM_PAINT && msg.message != WM_TIMER && msg.message != WM_MOUSEMOVE) {
                idle = true;
                idleCount = 0;
            }
        } while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
done:
    m_bContinueModal = FALSE;
    return m_nModalResult;
}

BOOL CWnd::ContinueModal() {
    return m_bContinueModal;
}

// Only stores the result and lowers the flag. The loop ends at its next test, after the handler
// that called this has returned.
void CWnd::EndModalLoop(int nResult) {
    m_nModalResult = nResult;
    m_bContinueModal = FALSE;
    // Wakes a loop that is waiting for input.
    ::PostMessage(nullptr, WM_NULL, 0, 0);
}

// --- attributes ---

DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE));
}
DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE));
}

// Returns FALSE if the style already was as wanted, in which case nothing is set or redrawn.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    DWORD old = GetStyle();
    // Bits are removed first and added afterwards, so a bit in both masks ends up set. A style of
    // 0x30 with 0x10 removed and 0x01 added becomes 0x21.
    DWORD style = (old & ~dwRemove) | dwAdd;
    if (style == old)
        return FALSE;
    ::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>(style));
    // With flags such as SWP_FRAMECHANGED the window also recalculates its frame. Position, size
    // and order stay as they are.
    if (nFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

// Follows the rules of ModifyStyle, applied to the extended style.
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    DWORD old = GetExStyle();
    DWORD style = (old & ~dwRemove) | dwAdd;
    if (style == old)
        return FALSE;
    ::SetWindowLong(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(style));
    if (nFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
    ::SetWindowText(m_hWnd, lpszString);
}
int CWnd::GetWindowText(LPTSTR buf, int n) const {
    return ::GetWindowText(m_hWnd, buf, n);
}
void CWnd::GetWindowText(CString& rString) const {
    int n = ::GetWindowTextLength(m_hWnd);
    // One character more than the text length, for the terminating NUL that the call writes.
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    ::GetWindowText(m_hWnd, buf.data(), n + 1);
    // Copied up to the first NUL, so unused space at the end of the buffer does not become part of
    // the string.
    rString = buf.c_str();
}
int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLength(m_hWnd);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    // Null asks for the system font. The window only refers to the font, so the font must exist
    // for as long as the window uses it.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? static_cast<HFONT>(*pFont) : nullptr),
                bRedraw);
}

// Null when no font has been set and the window draws with the system font.
CFont* CWnd::GetFont() const {
    HFONT h = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    return h ? CFont::FromHandle(h) : nullptr;
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}
int CWnd::SetDlgCtrlID(int nID) {
    return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWLP_ID, nID));
}
CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}
// Gives the bare handle and creates no temporary object, unlike the overload above.
void CWnd::GetDlgItem(int nID, HWND* phWnd) const {
    *phWnd = ::GetDlgItem(m_hWnd, nID);
}

void CWnd::SetDlgItemText(int nID, LPCTSTR s) {
    ::SetWindowText(::GetDlgItem(m_hWnd, nID), s);
}
int CWnd::GetDlgItemText(int nID, LPTSTR s, int n) const {
    return ::GetWindowText(::GetDlgItem(m_hWnd, nID), s, n);
}
int CWnd::GetDlgItemText(int nID, CString& rString) const {
    // Emptied first, so a missing control yields an empty string and length 0 and not the caller's
    // old text.
    rString.Empty();
    if (CWnd* w = GetDlgItem(nID))
        w->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
    char buf[32];
    // The same bits print differently: 0xFFFFFFFF becomes "-1" when signed and "4294967295" when
    // not.
    if (bSigned)
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(nValue));
    else
        std::snprintf(buf, sizeof buf, "%u", nValue);
    SetDlgItemText(nID, buf);
}

// Reads a decimal number that may have spaces around it. On failure it returns 0, so a caller that
// must tell a real 0 from bad input has to pass lpTrans.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
    CString s;
    GetDlgItemText(nID, s);
    const char* p = s;
    while (*p == ' ')
        ++p;
    char* end = nullptr;
    long long v =
        bSigned ? std::strtoll(p, &end, 10) : static_cast<long long>(std::strtoull(p, &end, 10));
    // If no digit was read, end stays at p; this rejects empty text.
    bool ok = end && end != p;
    while (ok && *end == ' ')
        ++end;
    // The whole text must be used up and the value must fit 32 bits: " 42 " is accepted, "12a" and
    // "4294967296" are not. The minus sign is refused separately for unsigned reading, since
    // strtoull accepts it and wraps the value round. Numbers beyond 64 bits are clamped by the
    // conversion and then fail the range test.
    ok = ok && *end == 0 &&
         (bSigned ? (v >= INT32_MIN && v <= INT32_MAX) : (v >= 0 && v <= UINT32_MAX)) &&
         (bSigned || *p != '-');
    if (lpTrans)
        *lpTrans = ok;
    return ok ? static_cast<UINT>(v) : 0;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
    ::SendMessage(::GetDlgItem(m_hWnd, nIDButton), BM_SETCHECK, nCheck, 0);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
    return static_cast<UINT>(::SendMessage(::GetDlgItem(m_hWnd, nIDButton), BM_GETCHECK, 0, 0));
}

// The ids of the group must be consecutive. An nCheck outside the range leaves all buttons of the
// group unchecked.
void CWnd::CheckRadioButton(int nFirst, int nLast, int nCheck) {
    for (int id = nFirst; id <= nLast; ++id)
        CheckDlgButton(id, id == nCheck ? 1 : 0);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessage(::GetDlgItem(m_hWnd, nID), message, wParam, lParam);
}

// --- family ---

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}
CWnd* CWnd::SetParent(CWnd* p) {
    return FromHandle(::SetParent(m_hWnd, HwndOf(p)));
}
CWnd* CWnd::GetOwner() const {
    // A window with an owner returns that owner; any other, a child for instance, returns its
    // parent.
    return FromHandle(::GetWindow(m_hWnd, GW_OWNER) ? ::GetWindow(m_hWnd, GW_OWNER)
                                                    : ::GetParent(m_hWnd));
}
void CWnd::SetOwner(CWnd* pOwnerWnd) {
    ::SetWindowLongPtr(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(HwndOf(pOwnerWnd)));
}

CWnd* CWnd::GetTopLevelParent() const {
    HWND h = m_hWnd;
    // Climbs only while the window is a child, so a top-level window returns itself and its owner
    // is not followed.
    while (h && (::GetWindowLong(h, GWL_STYLE) & WS_CHILD))
        h = ::GetParent(h);
    return FromHandle(h);
}

CWnd* CWnd::GetTopLevelOwner() const {
    HWND h = HwndOf(GetTopLevelParent());
    // Continues from the top-level parent along the chain of owners: a control in a dialog owned
    // by the main frame leads to the frame.
    while (HWND o = ::GetWindow(h, GW_OWNER))
        h = o;
    return FromHandle(h);
}

CWnd* CWnd::GetWindow(UINT nCmd) const {
    return FromHandle(::GetWindow(m_hWnd, nCmd));
}
CWnd* CWnd::GetTopWindow() const {
    return FromHandle(::GetTopWindow(m_hWnd));
}
CWnd* CWnd::GetNextWindow(UINT nFlag) const {
    return FromHandle(::GetNextWindow(m_hWnd, nFlag));
}
CWnd* CWnd::GetLastActivePopup() const {
    return FromHandle(::GetLastActivePopup(m_hWnd));
}
BOOL CWnd::IsChild(const CWnd* pWnd) const {
    return ::IsChild(m_hWnd, HwndOf(pWnd));
}
CWnd* CWnd::GetDesktopWindow() {
    return FromHandle(::GetDesktopWindow());
}
CWnd* CWnd::WindowFromPoint(POINT point) {
    return FromHandle(::WindowFromPoint(point));
}
CWnd* CWnd::FindWindow(LPCTSTR c, LPCTSTR n) {
    return FromHandle(::FindWindow(c, n));
}
CWnd* CWnd::ChildWindowFromPoint(POINT point) const {
    return FromHandle(::ChildWindowFromPoint(m_hWnd, point));
}

// --- state and position ---

BOOL CWnd::ShowWindow(int nCmdShow) {
    return ::ShowWindow(m_hWnd, nCmdShow);
}
BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}
BOOL CWnd::EnableWindow(BOOL bEnable) {
    return ::EnableWindow(m_hWnd, bEnable);
}
BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}
BOOL CWnd::IsIconic() const {
    return ::IsIconic(m_hWnd);
}
BOOL CWnd::IsZoomed() const {
    return ::IsZoomed(m_hWnd);
}
void CWnd::MoveWindow(int x, int y, int w, int h, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, w, h, bRepaint);
}
void CWnd::MoveWindow(LPCRECT r, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, r->left, r->top, r->right - r->left, r->bottom - r->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    HWND after = nullptr;
    // Looks at the address before reading through it, because 0, 1, -1 and -2 stand for HWND_TOP,
    // HWND_BOTTOM, HWND_TOPMOST and HWND_NOTOPMOST and point to no object. A null argument
    // therefore means the top.
    uintptr_t v = reinterpret_cast<uintptr_t>(pWndInsertAfter);
    // The framework's wndTop/wndBottom/wndTopMost/wndNoTopMost are the
    // HWND_* markers in disguise.
    if (v == 0 || v == 1 || v == static_cast<uintptr_t>(-1) || v == static_cast<uintptr_t>(-2))
        after = reinterpret_cast<HWND>(v);
    else
        after = pWndInsertAfter->m_hWnd;
    return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, nFlags);
}

void CWnd::BringWindowToTop() {
    ::BringWindowToTop(m_hWnd);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    RECT area;
    HWND center = pAlternateOwner ? pAlternateOwner->m_hWnd : nullptr;
    // Without an alternate owner a child is centred on its parent and a top-level window on its
    // owner.
    if (!center)
        center = (GetStyle() & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    RECT wa;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &wa, 0);
    // A hidden or minimized window is no useful centre, so the work area takes its place.
    if (center && ::IsWindowVisible(center) && !::IsIconic(center))
        ::GetWindowRect(center, &area);
    else
        area = wa;
    RECT me;
    ::GetWindowRect(m_hWnd, &me);
    int w = me.right - me.left, h = me.bottom - me.top;
    // Everything up to here is in screen coordinates. In an area from 0 to 800 a window 300 wide
    // starts at 400 - 150 = 250.
    int x = (area.left + area.right) / 2 - w / 2;
    int y = (area.top + area.bottom) / 2 - h / 2;
    if (!(GetStyle() & WS_CHILD)) {
        // Kept on the work area.
        if (x + w > wa.right)
            x = wa.right - w;
        // The left and top edges are checked last, so they win when the window is too large. At
        // width 900 on a work area from 0 to 800, x goes from -50 to -100 and then to 0.
        if (x < wa.left)
            x = wa.left;
        if (y + h > wa.bottom)
            y = wa.bottom - h;
        if (y < wa.top)
            y = wa.top;
    } else {
        // A child is positioned relative to its parent's client area, so the screen position has
        // to be converted first.
        POINT p{x, y};
        ::ScreenToClient(::GetParent(m_hWnd), &p);
        x = p.x;
        y = p.y;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::GetWindowRect(LPRECT r) const {
    ::GetWindowRect(m_hWnd, r);
}
void CWnd::GetClientRect(LPRECT r) const {
    ::GetClientRect(m_hWnd, r);
}
void CWnd::ClientToScreen(LPPOINT p) const {
    ::ClientToScreen(m_hWnd, p);
}
// A RECT is laid out as two POINTs, left/top and right/bottom, so each corner can be converted in
// place.
void CWnd::ClientToScreen(LPRECT r) const {
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&r->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&r->right));
}
void CWnd::ScreenToClient(LPPOINT p) const {
    ::ScreenToClient(m_hWnd, p);
}
void CWnd::ScreenToClient(LPRECT r) const {
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&r->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&r->right));
}
void CWnd::MapWindowPoints(CWnd* to, LPPOINT p, UINT n) const {
    ::MapWindowPoints(m_hWnd, HwndOf(to), p, n);
}
void CWnd::MapWindowPoints(CWnd* to, LPRECT r) const {
    ::MapWindowPoints(m_hWnd, HwndOf(to), reinterpret_cast<LPPOINT>(r), 2);
}

// --- focus, activation, capture, timers ---

CWnd* CWnd::SetFocus() {
    return FromHandle(::SetFocus(m_hWnd));
}
CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}
CWnd* CWnd::SetActiveWindow() {
    return FromHandle(::SetActiveWindow(m_hWnd));
}
CWnd* CWnd::GetActiveWindow() {
    return FromHandle(::GetActiveWindow());
}
BOOL CWnd::SetForegroundWindow() {
    return ::SetForegroundWindow(m_hWnd);
}
CWnd* CWnd::GetForegroundWindow() {
    return FromHandle(::GetForegroundWindow());
}
CWnd* CWnd::SetCapture() {
    return FromHandle(::SetCapture(m_hWnd));
}
CWnd* CWnd::GetCapture() {
    return FromHandle(::GetCapture());
}
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT ms, TIMERPROC proc) {
    return ::SetTimer(m_hWnd, id, ms, proc);
}
BOOL CWnd::KillTimer(UINT_PTR id) {
    return ::KillTimer(m_hWnd, id);
}
BOOL CWnd::FlashWindow(BOOL) {
    return TRUE;
}

// --- painting ---

CDC* CWnd::GetDC() {
    return CDC::FromHandle(::GetDC(m_hWnd));
}
CDC* CWnd::GetWindowDC() {
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}
int CWnd::ReleaseDC(CDC* pDC) {
    return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
}
// Must be paired with EndPaint on the same structure. It also marks the update region as painted;
// without it WM_PAINT would keep coming.
CDC* CWnd::BeginPaint(LPPAINTSTRUCT ps) {
    return CDC::FromHandle(::BeginPaint(m_hWnd, ps));
}
void CWnd::EndPaint(LPPAINTSTRUCT ps) {
    ::EndPaint(m_hWnd, ps);
}
void CWnd::Invalidate(BOOL bErase) {
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}
void CWnd::InvalidateRect(LPCRECT r, BOOL bErase) {
    ::InvalidateRect(m_hWnd, r, bErase);
}
// A null region stands for the whole client area.
void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase) {
    ::InvalidateRgn(m_hWnd, pRgn ? static_cast<HRGN>(*pRgn) : nullptr, bErase);
}
void CWnd::ValidateRect(LPCRECT r) {
    ::ValidateRect(m_hWnd, r);
}
void CWnd::ValidateRgn(CRgn* pRgn) {
    ::ValidateRgn(m_hWnd, pRgn ? static_cast<HRGN>(*pRgn) : nullptr);
}
BOOL CWnd::GetUpdateRect(LPRECT r, BOOL bErase) {
    return ::GetUpdateRect(m_hWnd, r, bErase);
}
int CWnd::GetUpdateRgn(CRgn* pRgn, BOOL bErase) {
    // Unlike the neighbouring calls, this one needs an existing region object, which receives the
    // result.
    return ::GetUpdateRgn(m_hWnd, static_cast<HRGN>(*pRgn), bErase);
}
void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}
BOOL CWnd::RedrawWindow(LPCRECT r, CRgn* rgn, UINT flags) {
    return ::RedrawWindow(m_hWnd, r, rgn ? static_cast<HRGN>(*rgn) : nullptr, flags);
}
void CWnd::SetRedraw(BOOL bRedraw) {
    // While redrawing is off, changes do not appear. After switching it on again the caller should
    // invalidate the window to show them.
    SendMessage(WM_SETREDRAW, bRedraw, 0);
}
void CWnd::ScrollWindow(int dx, int dy, LPCRECT r, LPCRECT clip) {
    ::ScrollWindow(m_hWnd, dx, dy, r, clip);
}
int CWnd::ScrollWindowEx(int dx, int dy, LPCRECT r, LPCRECT clip, CRgn* upd, LPRECT updRect,
                         UINT flags) {
    return ::ScrollWindowEx(m_hWnd, dx, dy, r, clip, upd ? static_cast<HRGN>(*upd) : nullptr,
                            updRect, flags);
}
// The menu is part of the frame, so a frame change without move, resize or activation is enough to
// draw it again.
void CWnd::DrawMenuBar() {
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// --- scroll bars ---

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}
int CWnd::GetScrollPos(int nBar) const {
    return ::GetScrollPos(m_hWnd, nBar);
}
void CWnd::SetScrollRange(int nBar, int a, int b, BOOL bRedraw) {
    ::SetScrollRange(m_hWnd, nBar, a, b, bRedraw);
}
void CWnd::GetScrollRange(int nBar, LPINT a, LPINT b) const {
    ::GetScrollRange(m_hWnd, nBar, a, b);
}
BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO si, BOOL bRedraw) {
    return ::SetScrollInfo(m_hWnd, nBar, si, bRedraw) >= 0;
}
BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO si, UINT nMask) {
    // Overwrites any mask the caller has set in the structure; what is fetched is decided by nMask
    // alone.
    si->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, si);
}
int CWnd::GetScrollLimit(int nBar) {
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    if (!::GetScrollInfo(m_hWnd, nBar, &si))
        return 0;
    // The highest position at which the last page is still full: a maximum of 99 with a page of 10
    // gives 90. Without a page size it is the maximum itself, since the cast to int lets 0 - 1
    // become -1, which is then raised to 0.
    return si.nMax - std::max(static_cast<int>(si.nPage) - 1, 0);
}
void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) {
    ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow);
}
BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags) {
    return ::EnableScrollBar(m_hWnd, static_cast<UINT>(nSBFlags), nArrowFlags);
}

// --- caret ---

void CWnd::CreateSolidCaret(int w, int h) {
    ::CreateCaret(m_hWnd, nullptr, w, h);
}
void CWnd::ShowCaret() {
    ::ShowCaret(m_hWnd);
}
void CWnd::HideCaret() {
    ::HideCaret(m_hWnd);
}
void CWnd::SetCaretPos(POINT p) {
    ::SetCaretPos(p.x, p.y);
}
CPoint CWnd::GetCaretPos() {
    // Preset, so the result is defined even if the call leaves the point untouched.
    POINT p{0, 0};
    ::GetCaretPos(&p);
    return CPoint(p.x, p.y);
}

// --- default handlers: the system's processing ---

namespace {
// The system's answer as the handler's own result.
template <class R> R DefaultHandlerResult([[maybe_unused]] LRESULT result) {
    // The choice is made at compile time because no single cast serves all result types: void
    // drops the value, a brush handle needs reinterpret_cast, and numbers are narrowed.
    if constexpr (std::is_void_v<R>)
        return;
    else if constexpr (std::is_pointer_v<R>)
        return reinterpret_cast<R>(result);
    else
        return static_cast<R>(result);
}
} // namespace

// A handler a window class does not override hands its message on to the
// system's processing, whatever the message.
#define QOR_DEFAULT_HANDLER(Ret, Name, Params)                                                     \
    Ret CWnd::Name Params {                                                                        \
        return DefaultHandlerResult<Ret>(Default());                                               \
    }

// The parameters have no names because Default() takes the message from g_lastMsg. An override
// that calls its base version with other arguments still gets the processing of the original
// message.
QOR_DEFAULT_HANDLER(int, OnCreate, (LPCREATESTRUCT))
QOR_DEFAULT_HANDLER(BOOL, OnNcCreate, (LPCREATESTRUCT))
QOR_DEFAULT_HANDLER(void, OnDestroy, ())

void CWnd::OnNcDestroy() {
    // Comes first, while the handle and the former procedure are still set; DefWindowProc needs
    // both.
    Default();
    // The object outlives its window; PostNcDestroy may delete it.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        Detach();
    // Also covers an object that the window record no longer names as its owner.
    m_hWnd = nullptr;
    // Forgotten so that the object can be given a new window without calling the old one's
    // procedure.
    m_pfnSuper = nullptr;
    // Must stay the last statement, because the object may no longer exist when it returns.
    PostNcDestroy();
}

QOR_DEFAULT_HANDLER(void, OnPaint, ())
QOR_DEFAULT_HANDLER(void, OnNcPaint, ())
QOR_DEFAULT_HANDLER(BOOL, OnEraseBkgnd, (CDC*))
QOR_DEFAULT_HANDLER(void, OnSize, (UINT, int, int))
QOR_DEFAULT_HANDLER(void, OnMove, (int, int))
QOR_DEFAULT_HANDLER(void, OnGetMinMaxInfo, (MINMAXINFO*))
QOR_DEFAULT_HANDLER(void, OnWindowPosChanging, (WINDOWPOS*))
QOR_DEFAULT_HANDLER(void, OnWindowPosChanged, (WINDOWPOS*))
QOR_DEFAULT_HANDLER(void, OnNcCalcSize, (BOOL, NCCALCSIZE_PARAMS*))
QOR_DEFAULT_HANDLER(UINT, OnNcHitTest, (CPoint))
QOR_DEFAULT_HANDLER(void, OnClose, ())
QOR_DEFAULT_HANDLER(void, OnShowWindow, (BOOL, UINT))
QOR_DEFAULT_HANDLER(void, OnActivate, (UINT, CWnd*, BOOL))
QOR_DEFAULT_HANDLER(void, OnActivateApp, (BOOL, DWORD))
QOR_DEFAULT_HANDLER(BOOL, OnNcActivate, (BOOL))
QOR_DEFAULT_HANDLER(void, OnEnable, (BOOL))
QOR_DEFAULT_HANDLER(void, OnSetFocus, (CWnd*))
QOR_DEFAULT_HANDLER(void, OnKillFocus, (CWnd*))
QOR_DEFAULT_HANDLER(int, OnMouseActivate, (CWnd*, UINT, UINT))
QOR_DEFAULT_HANDLER(BOOL, OnSetCursor, (CWnd*, UINT, UINT))
QOR_DEFAULT_HANDLER(void, OnMouseMove, (UINT, CPoint))
QOR_DEFAULT_HANDLER(void, OnLButtonDown, (UINT, CPoint))
QOR_DEFAULT_HANDLER(void, OnLButtonUp, (UINT, CPoint))
QOR_DEFAULT_HANDLER(void, OnLButtonDblClk, (UINT, CPoint))
QOR_DEFAULT_HANDLER(void, OnRButtonDown, (UINT, CPoint))
QOR_DEFAULT_HANDLER(void, OnRButtonUp, (UINT, CPoint))
QOR_DEFAULT_HANDLER(void, OnRButtonDblClk, (UINT, CPoint))
QOR_DEFAULT_HANDLER(void, OnMButtonDown, (UINT, CPoint))
QOR_DEFAULT_HANDLER(void, OnMButtonUp, (UINT, CPoint))
QOR_DEFAULT_HANDLER(BOOL, OnMouseWheel, (UINT, short, CPoint))
QOR_DEFAULT_HANDLER(void, OnNcMouseMove, (UINT, CPoint))
QOR_DEFAULT_HANDLER(void, OnNcLButtonDown, (UINT, CPoint))
QOR_DEFAULT_HANDLER(void, OnNcLButtonUp, (UINT, CPoint))
QOR_DEFAULT_HANDLER(void, OnNcLButtonDblClk, (UINT, CPoint))
QOR_DEFAULT_HANDLER(void, OnNcRButtonDown, (UINT, CPoint))
QOR_DEFAULT_HANDLER(void, OnKeyDown, (UINT, UINT, UINT))
QOR_DEFAULT_HANDLER(void, OnKeyUp, (UINT, UINT, UINT))
QOR_DEFAULT_HANDLER(void, OnChar, (UINT, UINT, UINT))
QOR_DEFAULT_HANDLER(void, OnSysKeyDown, (UINT, UINT, UINT))
QOR_DEFAULT_HANDLER(void, OnSysKeyUp, (UINT, UINT, UINT))
QOR_DEFAULT_HANDLER(void, OnSysChar, (UINT, UINT, UINT))
QOR_DEFAULT_HANDLER(void, OnSysCommand, (UINT, LPARAM))
QOR_DEFAULT_HANDLER(void, OnTimer, (UINT_PTR))
QOR_DEFAULT_HANDLER(void, OnVScroll, (UINT, UINT, CScrollBar*))
QOR_DEFAULT_HANDLER(void, OnHScroll, (UINT, UINT, CScrollBar*))
QOR_DEFAULT_HANDLER(void, OnCaptureChanged, (CWnd*))
QOR_DEFAULT_HANDLER(void, OnCancelMode, ())
QOR_DEFAULT_HANDLER(UINT, OnGetDlgCode, ())
QOR_DEFAULT_HANDLER(HBRUSH, OnCtlColor, (CDC*, CWnd*, UINT))
QOR_DEFAULT_HANDLER(void, OnDrawItem, (int, LPDRAWITEMSTRUCT))
QOR_DEFAULT_HANDLER(void, OnMeasureItem, (int, LPMEASUREITEMSTRUCT))
QOR_DEFAULT_HANDLER(int, OnCharToItem, (UINT, CListBox*, UINT))
QOR_DEFAULT_HANDLER(int, OnVKeyToItem, (UINT, CListBox*, UINT))
QOR_DEFAULT_HANDLER(void, OnParentNotify, (UINT, LPARAM))
QOR_DEFAULT_HANDLER(void, OnContextMenu, (CWnd*, CPoint))
QOR_DEFAULT_HANDLER(void, OnSysColorChange, ())
QOR_DEFAULT_HANDLER(void, OnFontChange, ())
QOR_DEFAULT_HANDLER(void, OnPaletteChanged, (CWnd*))
QOR_DEFAULT_HANDLER(BOOL, OnQueryNewPalette, ())
QOR_DEFAULT_HANDLER(BOOL, OnQueryEndSession, ())
QOR_DEFAULT_HANDLER(void, OnEndSession, (BOOL))
QOR_DEFAULT_HANDLER(void, OnEnterIdle, (UINT, CWnd*))
#undef QOR_DEFAULT_HANDLER

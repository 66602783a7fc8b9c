/*
 * Follows the mouse over toolbars and drives the one bubble they share. Moves arrive two ways:
 * OnMouseMove serves the bar, which holds the capture while it tracks, and PreTranslateMessage
 * sees those meant for its child controls. Both settle on a button or a child and call ShowBubble.
 * The tracking bar and its current target live in one Shared record, with either a hit or a child
 * id set, not both; EndTracking clears it, gives back the capture and resets the bubble.
 */
#include "controls/CToolBarEx.h"

#include "platform/gdi/SystemMetrics.h"
#include "platform/window/WinMessages.h"

IMPLEMENT_DYNAMIC(CToolBarEx, CToolBar)

BEGIN_MESSAGE_MAP(CToolBarEx, CToolBar)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_CANCELMODE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// What all toolbars of the process share: one bubble, one keyboard hook, and
// the bar that tracks the mouse for it.
struct Shared {
    CBubble bubble;
    int live = 0;
    HHOOK hook = nullptr;
    CToolBarEx* tracking = nullptr;
    // For both the hit and the child id -1 means none.
    int lastHit = -1;
    int childId = -1;
};

Shared& TheShared() {
    // Built on first use, so even a toolbar constructed before main finds it ready.
    static Shared shared;
    return shared;
}

} // namespace

CToolBarEx::CToolBarEx() {
    Shared& s = TheShared();
    // Covers the keys of this thread only. The test is on the hook and not on the count, so if
    // setting it fails the next bar tries again.
    if (!s.hook)
        s.hook = ::SetWindowsHookEx(WH_KEYBOARD, &CToolBarEx::KeyboardHook, nullptr,
                                    ::GetCurrentThreadId());
    ++s.live;
}

CToolBarEx::~CToolBarEx() {
    Shared& s = TheShared();
    // Done first, or the shared record would go on pointing at a bar that is gone.
    if (s.tracking == this)
        EndTracking();
    // The last bar takes the hook and the bubble's window with it; a later bar sets up both again.
    if (--s.live == 0) {
        if (s.hook)
            ::UnhookWindowsHookEx(s.hook);
        s.hook = nullptr;
        if (s.bubble.m_hWnd)
            s.bubble.DestroyWindow();
    }
}

CBubble* CToolBarEx::GetBubble() {
    return &TheShared().bubble;
}
BOOL CToolBarEx::IsTracking() {
    return TheShared().tracking != nullptr;
}
int CToolBarEx::GetLastHit() {
    return TheShared().lastHit;
}
int CToolBarEx::GetChildId() {
    return TheShared().childId;
}
int CToolBarEx::GetLiveCount() {
    return TheShared().live;
}
BOOL CToolBarEx::HasKeyboardHook() {
    return TheShared().hook != nullptr;
}

CString CToolBarEx::TipOf(const CString& commandString) {
    const int newline = commandString.Find('\n');
    // "Open a file\nOpen" has its newline at 11, so Mid(12) gives "Open".
    return newline < 0 ? commandString : commandString.Mid(newline + 1);
}

BOOL CToolBarEx::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    if (!CToolBar::Create(pParentWnd, dwStyle, nID))
        return FALSE;
    Shared& s = TheShared();
    // The first bar creates the bubble and later ones reuse it. If that fails the bar's own window
    // goes too, so FALSE leaves no half-made bar behind.
    if (!s.bubble.m_hWnd && !s.bubble.Create(pParentWnd)) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

LRESULT CToolBarEx::KeyboardHook(int code, WPARAM wParam, LPARAM lParam) {
    Shared& s = TheShared();
    // A negative code must be passed on untouched. Otherwise a key press or release ends the
    // tracking, and the key itself still goes its way.
    if (code >= 0 && s.tracking)
        EndTracking();
    return ::CallNextHookEx(s.hook, code, wParam, lParam);
}

void CToolBarEx::EndTracking() {
    Shared& s = TheShared();
    CToolBarEx* bar = s.tracking;
    // The record is cleared before the capture is released, as ReleaseCapture sends
    // WM_CAPTURECHANGED at once and its handlers should find the tracking over.
    s.tracking = nullptr;
    s.lastHit = -1;
    s.childId = -1;
    // Only the bar's own capture is released; one held by a child button stays.
    if (bar && bar->m_hWnd && ::GetCapture() == bar->m_hWnd)
        ::ReleaseCapture();
    s.bubble.Reset();
}

BOOL CToolBarEx::MayTrack() const {
    HWND active = ::GetActiveWindow();
    // The bar must be the active window or lie inside it. With no active window in this thread
    // there is no tracking.
    if (!active || (active != m_hWnd && !::IsChild(active, m_hWnd)))
        return FALSE;
    HWND focus = ::GetFocus();
    // Focus on the bar itself does not count against it, only focus in a child, such as a field
    // being typed in.
    return !(focus && focus != m_hWnd && ::IsChild(m_hWnd, focus));
}

BOOL CToolBarEx::IsPartOfBar(HWND hwnd) const {
    return hwnd == m_hWnd || ::IsChild(m_hWnd, hwnd);
}

void CToolBarEx::StartTracking() {
    Shared& s = TheShared();
    // The other bar is ended first, so that its capture and bubble are cleared before this one
    // takes over.
    if (s.tracking && s.tracking != this)
        EndTracking();
    // With the capture the bar also hears of moves outside it, which is how it notices that the
    // mouse has left.
    if (::GetCapture() != m_hWnd)
        SetCapture();
    s.tracking = this;
}

void CToolBarEx::ShowBubble(BOOL atCursor) {
    Shared& s = TheShared();
    if (!s.bubble.m_hWnd)
        return;
    int x = 0, y = 0;
    UINT id = 0;
    if (atCursor) {
        if (s.lastHit < 0)
            return;
        CPoint cursor;
        ::GetCursorPos(&cursor);
        x = cursor.x;
        // Half a cursor height below the hot spot: a cursor 32 high puts the bubble 16 pixels
        // down.
        y = cursor.y + ::GetSystemMetrics(SM_CYCURSOR) / 2;
        id = GetItemID(s.lastHit);
    } else {
        CWnd* child = GetDlgItem(s.childId);
        if (!child)
            return;
        CRect r;
        child->GetWindowRect(&r);
        // The child's centre goes in negated, unlike the plain x of the cursor case: left 100 and
        // width 40 give -120.
        x = -(r.left + r.Width() / 2);
        y = r.bottom;
        id = static_cast<UINT>(s.childId);
    }
    CString text;
    // The command's id is also the id of its string.
    text.LoadString(id);
    s.bubble.Show(x, y, TipOf(text), id);
}

void CToolBarEx::TrackChild(HWND child) {
    Shared& s = TheShared();
    const int id = ::GetDlgCtrlID(child);
    // Moves within the same child do not start its bubble again.
    if (id == s.childId)
        return;
    StartTracking();
    // Set after StartTracking, which may end another bar's tracking and so put both values back to
    // -1.
    s.childId = id;
    s.lastHit = -1;
    s.bubble.SetOwner(GetOwner());
    ShowBubble(FALSE);
}

BOOL CToolBarEx::PreTranslateMessage(MSG* pMsg) {
    // The bar's children see the mouse first, and a picture button keeps the
    // capture while the mouse rests on it: the bar follows every move and
    // click they are given, or its bubble would outstay the mouse.
    if (pMsg->hwnd && pMsg->hwnd != m_hWnd && ::IsChild(m_hWnd, pMsg->hwnd)) {
        switch (pMsg->message) {
        case WM_MOUSEMOVE:
            TrackChildMove(pMsg->hwnd, static_cast<UINT>(pMsg->wParam), CPoint(pMsg->lParam));
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
            if (TheShared().tracking)
                EndTracking();
            break;
        default:
            break;
        }
    }
    return CToolBar::PreTranslateMessage(pMsg);
}

void CToolBarEx::TrackChildMove(HWND target, UINT nFlags, CPoint point) {
    Shared& s = TheShared();
    CPoint screen = point;
    ::ClientToScreen(target, &screen);
    // While a child holds the capture, the window under the mouse need not be the one the move was
    // sent to.
    const HWND under = ::WindowFromPoint(screen);
    if (!under || !IsPartOfBar(under)) {
        // Only a child that holds the capture is told of a move off the bar.
        if (s.tracking == this) {
            // Over the bubble itself only the bubble is reset and the tracking goes on; over a
            // foreign window the tracking ends.
            if (under == s.bubble.m_hWnd)
                s.bubble.Reset();
            else
                EndTracking();
        }
        return;
    }
    if (!MayTrack()) {
        if (s.tracking == this)
            EndTracking();
        return;
    }
    if (under == m_hWnd) {
        // Off the child, onto the bar's own buttons or its empty part.
        CPoint client = screen;
        ScreenToClient(&client);
        // Handled as the bar's own move; StartTracking then takes the capture over from the child.
        OnMouseMove(nFlags, client);
        return;
    }
    // The control itself, not a part of it, names the bubble.
    HWND child = under;
    // Climbs to the bar's direct child, for instance from the edit inside a combo box to the combo
    // box. It comes to an end because the window is known to lie inside the bar.
    while (::GetParent(child) != m_hWnd)
        child = ::GetParent(child);
    TrackChild(child);
}

void CToolBarEx::OnMouseMove(UINT nFlags, CPoint point) {
    Shared& s = TheShared();
    // While a button is held down the base class has the mouse to itself and no bubble is started.
    if (m_pressed >= 0) {
        CToolBar::OnMouseMove(nFlags, point);
        return;
    }
    if (!MayTrack()) {
        if (s.tracking == this)
            EndTracking();
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    const HWND under = ::WindowFromPoint(screen);
    // Such moves come in only through the capture, so this is where leaving the bar is noticed.
    if (s.tracking == this && under && !IsPartOfBar(under)) {
        if (under == s.bubble.m_hWnd) {
            s.bubble.Reset();
        } else {
            EndTracking();
        }
        return;
    }
    StartTracking();
    // Over one of the bar's own controls?
    HWND child = under && under != m_hWnd && IsPartOfBar(under) ? under : nullptr;
    while (child && ::GetParent(child) != m_hWnd)
        child = ::GetParent(child);
    if (child) {
        TrackChild(child);
        // The bar's capture keeps the move from the control under the mouse:
        // it is handed on, so that a button shows the mouse over it.
        CPoint local = screen;
        ::ScreenToClient(under, &local);
        ::SendMessage(under, WM_MOUSEMOVE, nFlags, MAKELPARAM(local.x, local.y));
        return;
    }
    // Coming from a child control, its bubble goes before the bar's own buttons are tested.
    if (s.childId != -1) {
        s.childId = -1;
        s.bubble.Hide();
    }
    const int hit = HitTest(point);
    // Moving about within one button, or across the empty part, changes nothing.
    if (hit == s.lastHit)
        return;
    s.lastHit = hit;
    if (hit >= 0) {
        s.bubble.SetOwner(GetOwner());
        ShowBubble(TRUE);
    } else {
        s.bubble.Reset();
    }
}

void CToolBarEx::OnLButtonDown(UINT nFlags, CPoint point) {
    // The tracking ends before the base class handles the press, as EndTracking would otherwise
    // release a capture taken for that press.
    if (TheShared().tracking)
        EndTracking();
    CToolBar::OnLButtonDown(nFlags, point);
}

void CToolBarEx::OnRButtonDown(UINT nFlags, CPoint point) {
    if (TheShared().tracking)
        EndTracking();
    CToolBar::OnRButtonDown(nFlags, point);
}

void CToolBarEx::OnCancelMode() {
    if (TheShared().tracking)
        EndTracking();
    CToolBar::OnCancelMode();
}

void CToolBarEx::OnDestroy() {
    // Another bar's tracking is left alone. This bar's own ends while its window still exists, so
    // the capture can be given back.
    if (TheShared().tracking == this)
        EndTracking();
    CToolBar::OnDestroy();
}

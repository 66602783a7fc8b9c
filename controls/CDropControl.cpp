/*
 * Runs the shell around an edit, a drop button and a pop-down that the derived class supplies.
 * Creation lays out the edit, has the pop-down created and then links it to the button. From then
 * on m_bButtonShown decides the layout: ShowDropButton changes it and sends WM_SIZE, and OnSize
 * calls Layout. Child commands arrive in OnCommand, which toggles the pop-down or passes edit
 * notifications through OnEditNotify to NotifyParent.
 */
#include "controls/CDropControl.h"

#include "controls/PopdownFilter.h"
#include "controls/TwoToneFrame.h"
#include "platform/framework/CPaintDC.h"

IMPLEMENT_DYNAMIC(CDropControl, CBkgndWnd)

BEGIN_MESSAGE_MAP(CDropControl, CBkgndWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_SETFOCUS()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

int CDropControl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CBkgndWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Layout comes first because CreatePopdown is handed the edit. Returning -1 makes the creation
    // of the whole control fail.
    if (!Layout() || !CreatePopdown())
        return -1;
    m_button.SetPopdown(&Popdown());
    return 0;
}

BOOL CDropControl::Layout() {
    CRect r;
    GetWindowRect(&r);
    ScreenToClient(&r);
    // A shown button takes a near-square piece off the right end. With a rectangle of 0,0 to
    // 100,20, right is 83: the edit spans 2 to 81, and the button, with side 16, spans 83 to 98
    // across and 2 to 18 down.
    const int right = m_bButtonShown ? r.right - r.Height() + 3 : r.right;
    CEdit& edit = DropEdit();
    if (!edit.m_hWnd) {
        if (!edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOHSCROLL,
                         CRect(r.left + 2, r.top + 2, right - 2, r.bottom - 2), this, kEditId))
            return FALSE;
        edit.SetFont(GetParent() ? GetParent()->GetFont() : nullptr, FALSE);
    } else {
        edit.SetWindowPos(nullptr, r.left + 2, r.top + 2, right - r.left - 4, r.Height() - 4,
                          SWP_NOZORDER);
    }
    if (!m_bButtonShown) {
        if (m_button.m_hWnd)
            m_button.ShowWindow(SW_HIDE);
        return TRUE;
    }
    const int side = (r.bottom - 2) - (r.top + 2);
    // The button's window is made the first time it has to show; after that it is only hidden,
    // moved and shown again.
    if (!m_button.m_hWnd) {
        if (!m_button.Create("?", CRect(right, 2, right + side - 1, 2 + side), this, kButtonId))
            return FALSE;
        m_button.SetTip(ButtonTip());
        m_button.ShowWindow(SW_SHOW);
    } else {
        m_button.SetWindowPos(nullptr, right, 2, side - 1, side, SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    return TRUE;
}

void CDropControl::OnSize(UINT nType, int cx, int cy) {
    CBkgndWnd::OnSize(nType, cx, cy);
    Layout();
}

BOOL CDropControl::MayHideButton() {
    C3DPopdownChild& pop = Popdown();
    // Without a pop-down window this is false, so the button may not hide.
    const BOOL closed = pop.m_hWnd && !pop.IsWindowVisible();
    const HWND focus = ::GetFocus();
    // The drop button is part of the control: a click on it keeps it.
    return closed && focus != DropEdit().m_hWnd && (!focus || focus != m_button.m_hWnd);
}

void CDropControl::ShowDropButton(BOOL bShow) {
    if (!bShow && !MayHideButton())
        return;
    // Mouse moves call this again and again, so an unchanged state must not lead to a new layout
    // and repaint.
    if (m_bButtonShown == bShow)
        return;
    m_bButtonShown = bShow;
    CRect client;
    GetClientRect(&client);
    // The size is the present one; the message is sent only so that OnSize lays the children out
    // again with the new flag.
    SendMessage(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
    Invalidate();
}

void CDropControl::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawFrame(&dc, client);
    // The inner frame: dark on the top and left, light on the right and
    // bottom.
    DrawInnerFrame(dc, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
}

void CDropControl::DrawInnerFrame(CDC& dc, COLORREF topLeft, COLORREF bottomRight) {
    CRect client;
    GetClientRect(&client);
    const CRect r(client.left + 1, client.top + 1, client.right - 2, client.bottom - 2);
    DrawTwoToneFrame(&dc, r, topLeft, bottomRight);
}

bool CDropControl::FocusStaysInside() {
    const HWND focus = ::GetFocus();
    C3DPopdownChild& pop = Popdown();
    // IsChild covers the pop-down's own child windows, which can hold the focus in its place.
    return focus && (focus == m_button.m_hWnd || focus == DropEdit().m_hWnd ||
                     (pop.m_hWnd && (focus == pop.m_hWnd || ::IsChild(pop.m_hWnd, focus))));
}

bool CDropControl::IsPassedOn(UINT nCode) {
    switch (nCode) {
    case EN_CHANGE:
    case EN_UPDATE:
    case EN_ERRSPACE:
    case EN_MAXTEXT:
    case EN_HSCROLL:
    case EN_VSCROLL:
        return true;
    default:
        return false;
    }
}

void CDropControl::OnSetFocus(CWnd* pOldWnd) {
    CBkgndWnd::OnSetFocus(pOldWnd);
    // The frame does not keep the focus itself; typing has to land in the edit.
    if (DropEdit().m_hWnd)
        DropEdit().SetFocus();
}

void CDropControl::OnDestroy() {
    // A pop-down open as its control goes gives the active window its own
    // procedure back at once.
    PopdownFilter::Remove(&Popdown());
    if (Popdown().m_hWnd)
        Popdown().DestroyWindow();
    CBkgndWnd::OnDestroy();
}

void CDropControl::PostTab(UINT nRepCnt, UINT nFlags) {
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_KEYDOWN, VK_TAB,
                            MAKELPARAM(static_cast<WORD>(nRepCnt), static_cast<WORD>(nFlags)));
}

void CDropControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_TAB)
        PostTab(nRepCnt, nFlags);
}

void CDropControl::TogglePopdown() {
    C3DPopdownChild& pop = Popdown();
    if (!pop.m_hWnd)
        return;
    if (pop.IsWindowVisible())
        pop.HidePopup();
    else
        pop.ShowPopup();
}

BOOL CDropControl::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // The edit's Alt+Down posts this command with no window handle, so a zero lParam is accepted
    // beside the button's own handle.
    if (id == kButtonId && (!lParam || reinterpret_cast<HWND>(lParam) == m_button.m_hWnd)) {
        TogglePopdown();
        return TRUE;
    }
    if (id == kEditId && DropEdit().m_hWnd && reinterpret_cast<HWND>(lParam) == DropEdit().m_hWnd) {
        // The edit sees its own notification first (completion, the
        // modified flag), as the framework's reflection would give it.
        LRESULT result = 0;
        static_cast<CWnd&>(DropEdit()).OnChildNotify(WM_COMMAND, wParam, lParam, &result);
        OnEditNotify(HIWORD(wParam));
        return TRUE;
    }
    return CBkgndWnd::OnCommand(wParam, lParam);
}

void CDropControl::OnEditNotify(UINT nCode) {
    if (nCode == EN_SETFOCUS) {
        // The text at entry becomes the last saved one.
        DropEdit().GetWindowText(m_strLastText);
        NotifyParent(nCode);
    } else if (nCode == EN_KILLFOCUS) {
        NotifyParent(nCode);
        // A move to the button or into the pop-down does not count as leaving the control, so the
        // text is saved only when the focus goes elsewhere.
        if (!FocusStaysInside())
            NotifyParent(0);
    } else if (IsPassedOn(nCode)) {
        NotifyParent(nCode);
    }
}

void CDropControl::NotifyParent(UINT nCode) {
    if (nCode == EN_SETFOCUS || nCode == EN_KILLFOCUS || IsPassedOn(nCode)) {
        // Posted, not sent, so the parent acts after the current message is done. It gets the
        // control's id and handle, not the edit's.
        if (CWnd* parent = GetParent())
            parent->PostMessage(
                WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(nCode)),
                reinterpret_cast<LPARAM>(m_hWnd));
        return;
    }
    CString text;
    if (DropEdit().m_hWnd)
        DropEdit().GetWindowText(text);
    if (text != m_strLastText)
        m_strLastText = text;
}

BOOL CDropControl::EnableControl(BOOL bEnable) {
    if (!bEnable)
        ShowDropButton(FALSE);
    EnableWindow(bEnable);
    if (DropEdit().m_hWnd)
        DropEdit().EnableWindow(bEnable);
    return TRUE;
}

void CDropControl::GetEditText(CString& text) const {
    // DropEdit is not const, hence the cast. With no edit window the caller's string keeps what it
    // held.
    if (const_cast<CDropControl*>(this)->DropEdit().m_hWnd)
        const_cast<CDropControl*>(this)->DropEdit().GetWindowText(text);
}

int CDropControl::GetEditText(LPTSTR buffer, int max) const {
    CEdit& edit = const_cast<CDropControl*>(this)->DropEdit();
    if (!edit.m_hWnd)
        return 0;
    return edit.GetWindowText(buffer, max);
}

void CDropControl::SetButtonCaption(const CString& caption) {
    m_button.SetIcon("", 1);
    m_button.SetCaption(caption);
}

void CDropControl::SetButtonIcon(LPCTSTR name, int placement) {
    m_button.SetIcon(name, placement);
    m_button.SetCaption("");
}

void CDropControl::EditMouseMove(CEdit& edit, UINT nFlags, CPoint point) {
    // With the left button down the user may be selecting text, so the capture and the drop button
    // are left as they are.
    if (nFlags & MK_LBUTTON)
        return;
    CPoint inControl = point;
    edit.MapWindowPoints(this, &inControl, 1);
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(inControl)) {
        // The capture keeps mouse moves coming to the edit after the pointer has left it. Without
        // it the move that should hide the button could go to another window, and the button would
        // stay.
        if (GetCapture() != &edit)
            edit.SetCapture();
        ShowDropButton(TRUE);
    } else {
        if (GetCapture() == &edit)
            ReleaseCapture();
        ShowDropButton(FALSE);
    }
    if (m_button.m_hWnd) {
        CPoint screen = point;
        edit.ClientToScreen(&screen);
        CRect buttonRect;
        m_button.GetWindowRect(&buttonRect);
        // Over the drop button the capture has to go, or the edit would go on receiving the mouse
        // input meant for the button. Windows sends no WM_SETCURSOR during a capture, so one is
        // sent by hand.
        if (buttonRect.PtInRect(screen)) {
            if (GetCapture() == &edit)
                ReleaseCapture();
            m_button.SendMessage(WM_SETCURSOR, 0, 0);
        }
    }
}

LRESULT CDropControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A nonzero wParam shows the button and zero asks to hide it, which MayHideButton can still
    // refuse; the answer is 1 either way.
    if (message == WM_USER) {
        ShowDropButton(static_cast<BOOL>(wParam));
        return 1;
    }
    return CBkgndWnd::WindowProc(message, wParam, lParam);
}

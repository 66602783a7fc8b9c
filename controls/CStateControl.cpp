/*
 * Joins an edit, a drop button and a pop-down of states into one control that answers its parent
 * as a single edit. The code and the name are not stored here: each is looked up from the edit's
 * text when asked for. Edit notifications enter through OnEditNotify, which picks those that go on
 * through NotifyParent; the text saved when the edit gets the focus is what a later code 0 is
 * compared with.
 */
#include "controls/CStateControl.h"

#include "platform/framework/CPaintDC.h"

IMPLEMENT_DYNAMIC(CStateControl, CDropControl)

CStateControl::~CStateControl() {
    // The pop-down's window is taken down here, while the control and its members are still whole.
    if (m_popdown.m_hWnd)
        m_popdown.DestroyWindow();
}

BOOL CStateControl::CreatePopdown() {
    return m_popdown.Create(GetParent(), &m_edit, &m_button);
}

CString CStateControl::GetStateCode() const {
    CString text;
    GetEditText(text);
    return C3DPopdownState::GetStateCode(text);
}

CString CStateControl::GetStateName() const {
    CString text;
    GetEditText(text);
    return C3DPopdownState::GetStateName(text);
}

BOOL CStateControl::EnableControl(BOOL bEnable) {
    // The list is hidden before the base class disables the control, or it would stay open over a
    // field that is switched off.
    if (!bEnable && m_popdown.m_hWnd && m_popdown.IsWindowVisible())
        m_popdown.HidePopup();
    return CDropControl::EnableControl(bEnable);
}

void CStateControl::OnEditNotify(UINT nCode) {
    switch (nCode) {
    case EN_KILLFOCUS:
        // A focus that only moves between the control's own parts is kept from the parent, which
        // sees one field.
        if (!FocusStaysInside())
            NotifyParent(nCode);
        break;
    case EN_SETFOCUS:
        m_edit.GetWindowText(m_strLastText);
        NotifyParent(nCode);
        break;
    case EN_CHANGE:
    case EN_ERRSPACE:
    case EN_MAXTEXT:
    case EN_HSCROLL:
    case EN_VSCROLL:
        NotifyParent(nCode);
        break;
    default:
        break;
    }
}

void CStateControl::NotifyParent(UINT nCode) {
    CWnd* parent = GetParent();
    if (!parent)
        return;
    if (nCode == 0) {
        CString text;
        m_edit.GetWindowText(text);
        if (text == m_strLastText)
            return;
    }
    parent->SendMessage(WM_COMMAND,
                        MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(nCode)),
                        reinterpret_cast<LPARAM>(m_hWnd));
}

void CStateControl::OnPaint() {
    CPaintDC dc(this);
    DrawInnerFrame(dc, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
}

void CStateControl::OnSetFocus(CWnd* pOldWnd) {
    CDropControl::OnSetFocus(pOldWnd);
    if (m_edit.m_hWnd)
        m_edit.SetSel(0, -1);
}

#include "forms/CFieldEdit.h"

#include "forms/CFormWnd.h"
#include "platform/core/CResourceException.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CMenu.h"
#include "platform/framework/CWinApp.h"
#include "platform/window/MenuDefs.h"
#include "platform/window/VirtualKeys.h"

BEGIN_MESSAGE_MAP(CFieldEdit, CPicEdit)
ON_WM_SETFOCUS()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_WM_GETDLGCODE()
ON_WM_RBUTTONDOWN()
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {
constexpr UINT kEditorChar = WM_USER + 0x200;
constexpr UINT kMainMenu = 128;
} // namespace

CFieldEdit::~CFieldEdit() {
    // Whoever holds the focus hears of it again, as the editor's going may
    // have taken it from them in the window system's eyes.
    if (CWnd* focus = CWnd::GetFocus()) {
        if (focus != this) {
            focus->SetFocus();
            focus->PostMessage(WM_SETFOCUS, 0, 0);
        }
    }
}

void CFieldEdit::OnSetFocus(CWnd* pOldWnd) {
    CPicEdit::OnSetFocus(pOldWnd);
    // The whole value selected keeps the caret at its start: after the
    // blanks that pad it to the field's width it would scroll the value out
    // of sight.
    int start = 0, end = 0;
    GetSel(start, end);
    if (start == 0 && end > 0 && end == GetDisplayText().GetLength())
        SetSel(end, 0);
    ShowCaret();
}

void CFieldEdit::OnKillFocus(CWnd* pNewWnd) {
    CPicEdit::OnKillFocus(pNewWnd);
}

void CFieldEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (m_pOwner && m_pOwner->FilterKeyDown(nChar))
        return;
    CPicEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CFieldEdit::OnKeyUp(UINT, UINT, UINT) {
    Default();
}

void CFieldEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (m_pOwner && m_pOwner->FilterChar(nChar, nRepCnt, nFlags))
        return;
    if (CWnd* parent = GetParent())
        if (parent->SendMessage(kEditorChar, nChar, MAKELONG(nRepCnt, nFlags)))
            return;
    if (::GetKeyState(VK_CONTROL) & 0x8000)
        return;
    CPicEdit::OnChar(nChar, nRepCnt, nFlags);
}

UINT CFieldEdit::OnGetDlgCode() {
    return static_cast<UINT>(Default()) | DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS;
}

void CFieldEdit::OnRButtonDown(UINT, CPoint point) {
    Default();
    for (CWnd* w = GetParent(); w; w = w->GetParent()) {
        if (w->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
            static_cast<CFrameWnd*>(w)->ActivateFrame(-1);
            break;
        }
    }
    CMenu menu;
    if (!menu.LoadMenu(kMainMenu))
        AfxThrowResourceException();
    if (CMenu* popup = menu.GetSubMenu(1)) {
        ClientToScreen(&point);
        CWnd* main = AfxGetMainWnd();
        popup->TrackPopupMenu(TPM_CENTERALIGN | TPM_RIGHTBUTTON, point.x, point.y,
                              main ? main : this);
    }
    menu.DestroyMenu();
}

void CFieldEdit::OnTimer(UINT_PTR) {}

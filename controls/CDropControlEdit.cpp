/*
 * Turns an edit's key, focus and mouse events into calls on the drop control around it. No pointer
 * to that control is kept: DropOwner asks for the parent each time. A modified flag of its own is
 * set by EN_UPDATE and overwritten by EM_SETMODIFY.
 */
#include "controls/CDropControlEdit.h"

#include "controls/CDropControl.h"
#include "platform/window/VirtualKeys.h"

IMPLEMENT_DYNAMIC(CDropControlEdit, CEdit)

BEGIN_MESSAGE_MAP(CDropControlEdit, CEdit)
ON_WM_KEYDOWN()
ON_WM_SYSKEYDOWN()
ON_WM_SETFOCUS()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {

// The context bit of a key's flags: Alt is down.
constexpr UINT kAltDown = 0x2000;

} // namespace

CDropControl* CDropControlEdit::DropOwner() const {
    return dynamic_cast<CDropControl*>(GetParent());
}

void CDropControlEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_TAB) {
        if (CDropControl* owner = DropOwner())
            owner->PostTab(nRepCnt, nFlags);
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CDropControlEdit::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const bool alt = (nFlags & kAltDown) || ::GetKeyState(VK_MENU) < 0;
    if (nChar == VK_DOWN && alt)
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_COMMAND, CDropControl::kButtonId, 0);
    CEdit::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CDropControlEdit::OnSetFocus(CWnd* pOldWnd) {
    if (CDropControl* owner = DropOwner())
        owner->ShowDropButton(TRUE);
    CEdit::OnSetFocus(pOldWnd);
}

void CDropControlEdit::OnMouseMove(UINT nFlags, CPoint point) {
    if (CDropControl* owner = DropOwner(); owner && !(nFlags & MK_LBUTTON)) {
        // Inside a drop control, plain moves stop here; only those with the left button down reach
        // the base class.
        owner->EditMouseMove(*this, nFlags, point);
        return;
    }
    CEdit::OnMouseMove(nFlags, point);
}

BOOL CDropControlEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND && HIWORD(wParam) == EN_UPDATE)
        m_bModified = TRUE;
    return CEdit::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CDropControlEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Copied on the way through, so IsModified follows SetModify calls too.
    if (message == EM_SETMODIFY)
        m_bModified = wParam != 0;
    return CEdit::WindowProc(message, wParam, lParam);
}

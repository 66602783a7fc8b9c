#include "controls/CStateEdit.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "controls/CStateControl.h"
#include "platform/window/VirtualKeys.h"

IMPLEMENT_DYNAMIC(CStateEdit, CEdit)

BEGIN_MESSAGE_MAP(CStateEdit, CEdit)
ON_WM_KEYDOWN()
ON_WM_SYSKEYDOWN()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {

constexpr UINT kStateAltDown = 0x2000;

CStateControl* StateOwner(const CWnd* edit) {
    return dynamic_cast<CStateControl*>(edit->GetParent());
}

} // namespace

BOOL CStateEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND && HIWORD(wParam) == EN_UPDATE)
        Complete();
    return CEdit::OnChildNotify(message, wParam, lParam, pResult);
}

void CStateEdit::Complete() {
    CStateControl* owner = StateOwner(this);
    if (m_bCompleting || !owner || !m_hWnd)
        return;
    m_bCompleting = TRUE;
    C3DPopdownState& pop = owner->GetPopdownList();
    CString typed;
    GetWindowText(typed);
    if (pop.GetMode() != C3DPopdownState::kModeFreeList) {
        const CString found = pop.FindPrefix(typed);
        if (!found.IsEmpty()) {
            SetWindowText(found);
            SetSel(typed.GetLength(), found.GetLength());
        }
    } else {
        std::string t(typed.GetString());
        std::transform(t.begin(), t.end(), t.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        const size_t first = t.find_first_not_of(" \t");
        t = first == std::string::npos ? ""
                                       : t.substr(first, t.find_last_not_of(" \t") - first + 1);
        if (!t.empty()) {
            int start = 0, end = 0;
            GetSel(start, end);
            const int at = pop.FindLongestStart(t.c_str());
            if (at < 0) {
                pop.GetList().SetCurSel(-1);
                SetWindowText("");
            } else {
                CString item;
                pop.GetList().GetText(at, item);
                pop.GetList().SetCurSel(at);
                SetWindowText(item);
                const int length = item.GetLength();
                SetSel(std::min(start, length), length);
            }
        }
    }
    m_bCompleting = FALSE;
}

void CStateEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CStateControl* owner = StateOwner(this);
    if (owner && nChar == VK_TAB) {
        owner->PostTab(nRepCnt, nFlags);
        return;
    }
    if (owner && (nChar == VK_UP || nChar == VK_DOWN)) {
        owner->GetPopdownList().GetList().SendMessage(WM_KEYDOWN, nChar, CurrentMessage().lParam);
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CStateEdit::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const bool alt = (nFlags & kStateAltDown) || ::GetKeyState(VK_MENU) < 0;
    if (nChar == VK_DOWN && alt)
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_COMMAND, CDropControl::kButtonId, 0);
    CEdit::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CStateEdit::OnSetFocus(CWnd* pOldWnd) {
    if (CStateControl* owner = StateOwner(this))
        owner->ShowDropButton(TRUE);
    CEdit::OnSetFocus(pOldWnd);
}

void CStateEdit::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    SetSel(0, 0);
    if (CStateControl* owner = StateOwner(this))
        owner->ShowDropButton(FALSE);
}

void CStateEdit::OnMouseMove(UINT nFlags, CPoint point) {
    if (CStateControl* owner = StateOwner(this); owner && !(nFlags & MK_LBUTTON)) {
        owner->EditMouseMove(*this, nFlags, point);
        return;
    }
    CEdit::OnMouseMove(nFlags, point);
}

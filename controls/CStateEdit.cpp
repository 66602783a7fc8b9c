/*
 * Completes a state while it is typed and lets the arrow keys step the owner's list. An EN_UPDATE
 * reflected to the edit runs Complete, which asks the owner's pop-down for a match and writes it
 * into the field before the base class sees the notification. Up and Down are sent on to the list,
 * after its selection has been brought into line with the text.
 */
#include "controls/CStateEdit.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "controls/CStateControl.h"
#include "platform/window/VirtualKeys.h"

IMPLEMENT_DYNAMIC(CStateEdit, CDropControlEdit)

BEGIN_MESSAGE_MAP(CStateEdit, CDropControlEdit)
ON_WM_KEYDOWN()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

CStateControl* StateOwner(const CWnd* edit) {
    // Gives null when the parent is of another class; the callers then leave out completion and
    // list stepping.
    return dynamic_cast<CStateControl*>(edit->GetParent());
}

} // namespace

BOOL CStateEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND && HIWORD(wParam) == EN_UPDATE)
        Complete();
    return CDropControlEdit::OnChildNotify(message, wParam, lParam, pResult);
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
            // The added part is left selected, so that the next key replaces it: if "Tex" finds
            // "Texas", SetSel(3, 5) selects "as".
            SetSel(typed.GetLength(), found.GetLength());
        }
    } else {
        std::string t(typed.GetString());
        std::transform(t.begin(), t.end(), t.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // Blanks around the text do not count: " tex " has become " TEX ", first is 1 and the last
        // letter is at 3, which leaves "TEX". A text of blanks alone becomes empty and changes
        // neither field nor list.
        const size_t first = t.find_first_not_of(" \t");
        t = first == std::string::npos ? ""
                                       : t.substr(first, t.find_last_not_of(" \t") - first + 1);
        if (!t.empty()) {
            int start = 0, end = 0;
            // The caret is read before SetWindowText, which moves it to the start.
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
                // Selects from the old caret to the end. The start is held to the item's length: a
                // caret at 5 in an item of 3 letters gives SetSel(3, 3).
                SetSel(std::min(start, length), length);
            }
        }
    }
    m_bCompleting = FALSE;
}

void CStateEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CStateControl* owner = StateOwner(this);
    if (owner && (nChar == VK_UP || nChar == VK_DOWN)) {
        // The step starts from the entry the field shows, which typing may
        // have changed since the list last chose.
        C3DPopdownState& pop = owner->GetPopdownList();
        CString text;
        GetWindowText(text);
        const int at = pop.EntryFor(text);
        if (at >= 0 && pop.GetList().GetCurSel() != at)
            pop.GetList().SetCurSel(at);
        // The list gets the lParam of the message being handled, so repeat count and key flags
        // arrive unchanged.
        pop.GetList().SendMessage(WM_KEYDOWN, nChar, CurrentMessage().lParam);
        return;
    }
    CDropControlEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CStateEdit::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    // Drops the selection and puts the caret at the start.
    SetSel(0, 0);
    if (CDropControl* owner = DropOwner())
        owner->ShowDropButton(FALSE);
}

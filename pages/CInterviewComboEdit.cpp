/*
 * Turns Enter in a combo box's edit into a HandleEnter call that names the combo as the input and
 * the combo's parent as the interview; other characters take the usual CEdit path.
 */
#include "pages/CInterviewComboEdit.h"

#include <cstring>

#include "pages/InterviewEnter.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WinMessages.h"
#include "platform/window/WinUser.h"

IMPLEMENT_DYNCREATE(CInterviewComboEdit, CEdit)

namespace {

// Compares names up the run-time class chain, so derived classes match too; null gives false.
bool IsInterviewWindow(CWnd* wnd) {
    for (const CRuntimeClass* c = wnd ? wnd->GetRuntimeClass() : nullptr; c; c = c->m_pBaseClass) {
        if (std::strcmp(c->m_lpszClassName, "CInterviewWin") == 0)
            return true;
    }
    return false;
}

} // namespace

UINT CInterviewComboEdit::OnGetDlgCode() {
    return WithEnterWhileDown(CEdit::OnGetDlgCode());
}

void CInterviewComboEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CWnd* combo = GetParent();
    CWnd* view = combo ? combo->GetParent() : nullptr;
    if (nChar == VK_RETURN && IsInterviewWindow(view)) {
        HandleEnter(view, combo);
        return;
    }
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

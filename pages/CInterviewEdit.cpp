/*
 * Sends a plain Enter to HandleEnter and leaves other characters to the mask edit.
 */
#include "pages/CInterviewEdit.h"

#include "pages/InterviewEnter.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WinMessages.h"
#include "platform/window/WinUser.h"

IMPLEMENT_DYNCREATE(CInterviewEdit, CMaskEdit)

UINT CInterviewEdit::OnGetDlgCode() {
    return WithEnterWhileDown(CMaskEdit::OnGetDlgCode());
}

void CInterviewEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Ctrl+Enter stays a line break in a multi-line answer.
    if (nChar == VK_RETURN && ::GetKeyState(VK_CONTROL) >= 0) {
        HandleEnter(GetParent(), this);
        return;
    }
    CMaskEdit::OnChar(nChar, nRepCnt, nFlags);
}

#include "pages/CInterviewButton.h"

#include "app/core/IShellHost.h"
#include "pages/InterviewEnter.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WinMessages.h"

IMPLEMENT_DYNCREATE(CInterviewButton, CBMPButton)

CInterviewButton::CInterviewButton()
    : CBMPButton(IShellHost::SharedBitmapsOr(m_noBitmaps),
                 IShellHost::SharedAnimTimerOr(m_noTimer)) {}

BOOL CInterviewButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
        m_bChanged = TRUE;
    return CBMPButton::OnChildNotify(message, wParam, lParam, pResult);
}

void CInterviewButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    m_bKeyDownSeen = TRUE;
    if (nChar == VK_RETURN) {
        HandleEnter(GetParent(), this);
        return;
    }
    CBMPButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CInterviewButton::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // The focus may have arrived by this very key (a Space on the previous
    // input): its release must not press this button.
    if (!m_bKeyDownSeen)
        return;
    CBMPButton::OnKeyUp(nChar, nRepCnt, nFlags);
}

#include "pages/InterviewEnter.h"

#include <cstring>

#include "platform/framework/CWnd.h"
#include "platform/stdcontrols/DialogManager.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WinMessages.h"
#include "platform/window/WinUser.h"

namespace {

// The interview's own input classes, known by name: the combo box and the
// buttons live beside the edit, and a next item of any other kind means the
// control was the question's last input.
bool IsInterviewInput(HWND hwnd) {
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd)
        return false;
    for (const CRuntimeClass* c = wnd->GetRuntimeClass(); c; c = c->m_pBaseClass) {
        for (const char* name : {"CInterviewEdit", "CInterviewButton", "CInterviewComboBox"}) {
            if (std::strcmp(c->m_lpszClassName, name) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

BOOL HandleEnter(CWnd* view, CWnd* control) {
    if (!view || !control || !view->GetSafeHwnd() || !control->GetSafeHwnd())
        return FALSE;
    HWND next = ::GetNextDlgTabItem(view->GetSafeHwnd(), control->GetSafeHwnd(), FALSE);
    if (next && next != control->GetSafeHwnd() && IsInterviewInput(next)) {
        view->SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
        return TRUE;
    }
    // The interview window hides Next where there is no next question and
    // shows Done instead: a hidden button is never pressed.
    HWND button = ::GetDlgItem(view->GetSafeHwnd(), kInterviewNextId);
    if (!button || !::IsWindow(button) || !::IsWindowVisible(button))
        button = ::GetDlgItem(view->GetSafeHwnd(), kInterviewDoneId);
    if (button)
        ::SendMessage(button, WM_KEYDOWN, VK_SPACE, 0);
    return TRUE;
}

UINT WithEnterWhileDown(UINT code) {
    if (::GetKeyState(VK_RETURN) < 0)
        code |= DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    return code;
}

/*
 * Sends the commit message synchronously, so the active view has handled it and given its answer
 * before the caller continues.
 */
#include "app/core/NotifyActiveView.h"

#include "app/core/AppMessages.h"
#include "app/core/IShellHost.h"
#include "platform/framework/CView.h"

LRESULT NotifyActiveView() {
    IShellHost* shell = IShellHost::Get();
    if (!shell || !shell->IsAppActive())
        return 0;
    CView* view = shell->GetActiveView();
    if (!view || !view->m_hWnd)
        return 0;
    return view->SendMessage(WM_FORM_COMMITFIELD, 0, 0);
}

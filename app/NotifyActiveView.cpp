/*
 * Sends WM_FORM_COMMITFIELD to the active view and returns its answer, or 0 when the application
 * is not active or a window is absent.
 */
#include "app/NotifyActiveView.h"

#include "app/AppMessages.h"
#include "app/CMainFrame.h"
#include "platform/CView.h"

LRESULT NotifyActiveView() {
    CMainFrame* frame = CMainFrame::GetMain();
    if (!frame || !frame->m_hWnd || !frame->IsAppActive())
        return 0;
    CView* view = frame->GetActiveView();
    if (!view || !view->m_hWnd)
        return 0;
    return view->SendMessage(WM_FORM_COMMITFIELD, 0, 0);
}

/*
 * Makes a scrolling view whose contents are the controls of a dialog template. Create loads the
 * template, makes the window and its controls, and sets the scroll range from the template's size;
 * OnInitialUpdate then fills the controls through DoDataExchange. PreTranslateMessage shares out
 * the keys between the base class, the frame and the dialog manager. The activation handlers
 * remember the focused control in m_hWndFocus, and OnSetFocus returns to it.
 */
#include "platform/framework/CFormView.h"

#include "platform/core/CUserException.h"
#include "platform/core/MulDiv.h"
#include "platform/core/Resource.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/stdcontrols/DialogManager.h"

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

CFormView::CFormView(UINT nIDTemplate) : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)) {
    m_nIDHelp = nIDTemplate;
}

// The name is copied, so the caller's string need not live until Create. The pointer is set in the
// body because m_strTemplateName is initialized after it.
CFormView::CFormView(LPCTSTR lpszTemplateName)
    : m_lpszTemplateName(nullptr), m_strTemplateName(lpszTemplateName ? lpszTemplateName : "") {
    m_lpszTemplateName = m_strTemplateName.c_str();
}

// The class name passed in is ignored. Popup, caption and modal-frame styles are taken off, since
// the view is a child inside the frame.
BOOL CFormView::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID, void* pContext) {
    platform::DialogTemplate t;
    std::string error;
    // The resource module is tried first, then the null module handle.
    if (!platform::DialogTemplate::Load(AfxGetResourceHandle(), m_lpszTemplateName, t, error) &&
        !platform::DialogTemplate::Load(nullptr, m_lpszTemplateName, t, error)) {
        // Like a window that failed to come: the view goes away.
        PostNcDestroy();
        return FALSE;
    }
    // A dialog-class window, so the dialog manager's defaults apply.
    if (!CreateEx(t.exStyle & ~static_cast<DWORD>(WS_EX_DLGMODALFRAME), "#32770", lpszWindowName,
                  (dwStyle | WS_CHILD) & ~static_cast<DWORD>(WS_POPUP | WS_CAPTION), rect,
                  pParentWnd, nID, pContext))
        return FALSE;
    if (!platform::DialogManager::CreateControls(m_hWnd, t, error)) {
        DestroyWindow();
        return FALSE;
    }
    SIZE base = platform::DialogManager::BaseUnitsFor(t);
    // A dialog unit is a quarter of the base width across and an eighth of the base height down:
    // with a base of 8 by 16, a template of 200 by 100 becomes 400 by 200 pixels.
    m_sizeTemplate = CSize(MulDiv(t.cx, base.cx, 4), MulDiv(t.cy, base.cy, 8));
    SetScrollSizes(MM_TEXT, m_sizeTemplate);
    return TRUE;
}

// TRUE moves values from controls to members, FALSE the other way. DoDataExchange breaks off by
// throwing CUserException, so members it had not reached keep their old values; other exceptions
// pass through.
BOOL CFormView::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        // The exception is thrown by pointer, so the catcher has to free it.
        e->Delete();
        if (dx.m_hWndLastControl && ::IsWindow(dx.m_hWndLastControl))
            platform::DialogManager::MoveFocus(m_hWnd, dx.m_hWndLastControl, dx.m_bEditLastControl);
        return FALSE;
    }
    return TRUE;
}

void CFormView::OnInitialUpdate() {
    // The controls get their values before the base class does its part of the first update.
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg) {
    if (CScrollView::PreTranslateMessage(pMsg))
        return TRUE;
    // The dialog manager would take keys that are the frame's accelerators.
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->PreTranslateMessage(pMsg))
        return TRUE;
    // Other messages, mouse input among them, go on to normal dispatch.
    bool input = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST);
    if (input && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return ::IsDialogMessage(m_hWnd, pMsg);
    return FALSE;
}

void CFormView::OnSetFocus(CWnd* pOldWnd) {
    (void)pOldWnd;
    // The control may have been destroyed since, and its handle given to another window, so it
    // must both exist and still be inside this view.
    if (m_hWndFocus && ::IsWindow(m_hWndFocus) && ::IsChild(m_hWnd, m_hWndFocus))
        ::SetFocus(m_hWndFocus);
    else
        platform::DialogManager::SetInitialFocus(m_hWnd);
}

void CFormView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    // Done before the base class runs, while the focus is still where the user left it.
    if (!bActivate)
        SaveFocusControl();
    CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CFormView::OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd) {
    // A dialog over the frame: when it ends the focus comes back here.
    if (nState == WA_INACTIVE)
        SaveFocusControl();
    CScrollView::OnActivateFrame(nState, pFrameWnd);
}

void CFormView::SaveFocusControl() {
    // Coming back, the user finds the control they left.
    HWND focus = ::GetFocus();
    // Focus outside the view does not overwrite the remembered control.
    if (focus && ::IsChild(m_hWnd, focus))
        m_hWndFocus = focus;
}

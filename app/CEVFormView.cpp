/*
 * Keeps a form window stretched over the view and passes size, focus and commands on to it.
 * SetForm has to run before the view is created, because OnCreate builds the form window from the
 * stored numbers. After that ChangeForm moves the same window to another form. Both it and
 * OnCommitField go through CommitField, where 0 means the field on edit was accepted.
 */
#include "app/CEVFormView.h"

#include "app/core/AppMessages.h"
#include "app/core/CFormModule.h"
#include "forms/CFormDrawRes.h"
#include "forms/CFormWnd.h"
#include "platform/core/CRect.h"
#include "platform/gdi/CDC.h"
#include "platform/window/WinStyles.h"

IMPLEMENT_DYNCREATE(CEVFormView, CView)

BEGIN_MESSAGE_MAP(CEVFormView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_MESSAGE(WM_FORM_COMMITFIELD, OnCommitField)
END_MESSAGE_MAP()

void CEVFormView::SetForm(WORD form, BYTE copy, WORD fieldId) {
    m_form = form;
    m_copy = copy;
    m_fieldId = fieldId;
}

void CEVFormView::OnDraw(CDC*) {}

BOOL CEVFormView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The form window has the first try at each command; what it leaves goes the view's usual way.
    if (m_pFormWnd && m_pFormWnd->m_hWnd && m_pFormWnd->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int CEVFormView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The window deletes itself when it is destroyed with the view.
    m_pFormWnd = new CFormWnd(CFormModule::GetFormModule(), m_form, m_copy, m_fieldId, 0, 0,
                              nullptr, CFormDrawRes::Get());
    CRect client;
    GetClientRect(&client);
    if (!m_pFormWnd->Create(AfxRegisterWndClass(CS_DBLCLKS), "",
                            WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, client, this,
                            kFormWndId, nullptr, nullptr)) {
        delete m_pFormWnd;
        m_pFormWnd = nullptr;
        return -1;
    }
    return 0;
}

void CEVFormView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    // Size messages can arrive while the view is still being created, before there is a form
    // window to move.
    if (m_pFormWnd && m_pFormWnd->m_hWnd)
        m_pFormWnd->MoveWindow(0, 0, cx, cy);
}

void CEVFormView::OnSetFocus(CWnd* pOldWnd) {
    if (m_pFormWnd && m_pFormWnd->m_hWnd)
        m_pFormWnd->SetFocus();
    else
        CView::OnSetFocus(pOldWnd);
}

void CEVFormView::ChangeForm(CFormModule* module, WORD form, BYTE copy, WORD fieldId) {
    // A field that will not commit holds the form where it is, and the caller is not told.
    if (!m_pFormWnd || m_pFormWnd->CommitField() != 0)
        return;
    m_pFormWnd->ChangeForm(module, form, copy, fieldId);
    m_form = form;
    m_copy = copy;
}

LRESULT CEVFormView::OnCommitField(WPARAM, LPARAM) {
    // Without a form window nothing can be pending, so the answer is 0, which lets the view go.
    return m_pFormWnd ? m_pFormWnd->CommitField() : 0;
}

// The preview dialog: one form copy in a form view that fills the client
// area, created by the view's run-time class name.
#include "platform/core/CResourceException.h"
#include "platform/core/CreateObjectAs.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CCreateContext.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWinApp.h"
#include "platform/window/WinStyles.h"
#include "printing/CPreview.h"
#include "printing/IPreviewFormView.h"

IMPLEMENT_DYNCREATE(CPreview, CDialog)

BEGIN_MESSAGE_MAP(CPreview, CDialog)
ON_UPDATE_COMMAND_UI(286, OnUpdateAttachBookkeeper)
END_MESSAGE_MAP()

CPreview::CPreview() : CDialog(IDD) {}

CPreview::~CPreview() = default;

void CPreview::SetForm(WORD form, BYTE copy, WORD extra) {
    m_form = form;
    m_copy = copy;
    m_extra = extra;
    if (auto* view = dynamic_cast<IPreviewFormView*>(m_pView))
        view->SetPreviewForm(form, copy, extra);
}

INT_PTR CPreview::DoModal() {
    // The form view in here finds the main frame above the dialog and, when
    // clicked, becomes its active view; going, it leaves the frame with none,
    // and the document's commands (Save among them) would reach nobody.
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CView* own = frame ? frame->GetActiveView() : nullptr;
    const HWND ownWnd = own ? own->GetSafeHwnd() : nullptr;
    const INT_PTR result = CDialog::DoModal();
    if (frame && ownWnd && ::IsWindow(frame->GetSafeHwnd()) && ::IsWindow(ownWnd) &&
        CWnd::FromHandlePermanent(ownWnd) == own && frame->GetActiveView() != own)
        frame->SetActiveView(own, FALSE);
    return result;
}

int CPreview::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CDialog::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRuntimeClass* cls = CRuntimeClass::FromName(kFormViewClass);
    CWnd* view = CreateObjectAs<CWnd>(cls);
    if (!view)
        return -1;
    if (auto* setup = dynamic_cast<IPreviewFormView*>(view))
        setup->SetPreviewForm(m_form, m_copy, m_extra);
    CCreateContext context;
    context.m_pNewViewClass = cls;
    CWnd* main = AfxGetMainWnd();
    if (main && main->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        context.m_pCurrentDoc = static_cast<CFrameWnd*>(main)->GetActiveDocument();
    CRect client;
    GetClientRect(&client);
    // A window that fails to come up deletes its object.  As the dialog's
    // one tab stop the view, and through it the form, has the keys from the
    // start.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, client, this, kViewId,
                      &context))
        return -1;
    m_pView = view;
    return 0;
}

BOOL CPreview::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!m_pView || !m_pView->m_hWnd)
        AfxThrowResourceException();
    CRect client;
    GetClientRect(&client);
    m_pView->MoveWindow(&client);
    m_pView->ShowWindow(SW_SHOW);
    m_pView->UpdateWindow();
    return TRUE;
}

void CPreview::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    if (m_pView && m_pView->m_hWnd)
        m_pView->MoveWindow(0, 0, cx, cy);
}

void CPreview::OnUpdateAttachBookkeeper(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
}

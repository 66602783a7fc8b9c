// The form view: the document view that shows one form copy.  A button bar
// runs along its top and the form window (child 101) fills the rest.  It
// takes the form, copy and field to show before it is created, moves
// between the copies of the form, makes new copies, starts printing and
// previewing, and closes the form.  Inside another window than the main
// one (the print preview) it is "embedded": its bar is smaller and Close
// closes that window.
#pragma once

#include "forms/CFormBar.h"
#include "forms/IFormViewHost.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CView.h"
#include "printing/IPreviewFormView.h"

class CCmdUI;
class CFormWnd;
struct CCreateContext;

class CEVFormView : public CView, public IFormViewHost, public IPreviewFormView {
    DECLARE_DYNCREATE(CEVFormView)
public:
    static constexpr UINT kFormWndId = 101;
    static constexpr UINT kChildId = 1000;
    static constexpr int kFormTop = 49;
    // The one form that moves between copies whatever the module's limit.
    static constexpr WORD kAlwaysCopiesForm = 113;

    CEVFormView();
    ~CEVFormView() override;

    // Stored before the view is made (the navigator names what it shows).
    void SetForm(WORD form, BYTE copy, WORD fieldId);
    WORD GetForm() const { return m_form; }
    BYTE GetCopy() const { return m_copy; }
    WORD GetFieldId() const { return m_fieldId; }
    CFormWnd* GetFormWnd() const { return m_pFormWnd; }
    CFormBar& GetBar() { return m_bar; }

    // Makes the view a child window (id 1000) of another window.
    BOOL CreateChild(CWnd* parent, const RECT& rect, CCreateContext* context);

    // IPreviewFormView: the preview dialog names the copy it shows.
    void SetPreviewForm(WORD form, BYTE copy, WORD extra) override { SetForm(form, copy, extra); }

    // IFormViewHost
    void SetFormIndicator(int indicator, int state, LPCTSTR text) override;
    void ChangeForm(CFormModule* module, WORD form, BYTE copy, WORD fieldId) override;

    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // The view's own commands first, then the form window's (clipboard,
    // Forms menu), then the document's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Whether the copy commands apply to `form` by the module's limit.
    static BOOL CopiesNavigable(CFormModule* module, WORD form);

protected:
    // The form printing entry (the print preview's PrintForms).
    virtual void PrintForms(CFormModule* module, WORD form, BYTE copy, int task, int noDialog,
                            int hidePreview, int previewOnly);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    afx_msg LRESULT OnCommitField(WPARAM, LPARAM);
    afx_msg void OnHelp();
    afx_msg void OnNextCopy();
    afx_msg void OnPrevCopy();
    afx_msg void OnUpdateCopyStep(CCmdUI* pCmdUI);
    afx_msg void OnNewCopy();
    afx_msg void OnUpdateNewCopy(CCmdUI* pCmdUI);
    afx_msg void OnCloseForm();
    afx_msg void OnPrintForm();
    afx_msg void OnPrintPreview();
    afx_msg void OnUpdatePrint(CCmdUI* pCmdUI);
    afx_msg void OnUpdateBookkeeper(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSupportingForm(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    BOOL MayPrint() const;
    void StepCopy(BOOL forward);
    // Passes an update request on to the form window's handler.
    void ForwardUpdate(CCmdUI* pCmdUI);

    WORD m_form = 1;
    BYTE m_copy = 1;
    WORD m_fieldId = 0;
    CFormBar m_bar;
    CFormWnd* m_pFormWnd = nullptr;
    // The first update request of these commands leaves the item alone.
    BOOL m_newCopySeen = FALSE;
    BOOL m_copyStepSeen = FALSE;
    BOOL m_bookkeeperSeen = FALSE;
    BOOL m_supportingSeen = FALSE;
};

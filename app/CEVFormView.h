// The form view: the document view that shows one form copy.  It holds the
// form window (child 101) over its whole client area, takes the form, copy
// and field to show before it is created, and switches the window to
// another form or copy when asked.  The button bar comes later.
#pragma once

#include "forms/IFormViewHost.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CView.h"

class CFormWnd;

class CEVFormView : public CView, public IFormViewHost {
    DECLARE_DYNCREATE(CEVFormView)
public:
    static constexpr UINT kFormWndId = 101;

    // Stored before the view is made (the navigator names what it shows).
    void SetForm(WORD form, BYTE copy, WORD fieldId);
    WORD GetForm() const { return m_form; }
    BYTE GetCopy() const { return m_copy; }
    CFormWnd* GetFormWnd() const { return m_pFormWnd; }

    // IFormViewHost: the view has no bar yet, so indicators show nowhere.
    void SetFormIndicator(int, int, LPCTSTR) override {}
    void ChangeForm(CFormModule* module, WORD form, BYTE copy, WORD fieldId) override;

    void OnDraw(CDC* pDC) override;
    // The form window's commands (clipboard, Forms menu) reach it through
    // the view.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    afx_msg LRESULT OnCommitField(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    WORD m_form = 1;
    BYTE m_copy = 1;
    WORD m_fieldId = 0;
    CFormWnd* m_pFormWnd = nullptr;
};

// A view laid out by a dialog template: its controls are made from the
// template (in the template's font and dialog units) when the view is
// created, and it behaves like a dialog inside the frame: Tab, arrows and
// mnemonics move between its controls, data exchange moves values between
// members and controls (UpdateData, first with FALSE at the initial
// update).  The frame's accelerators still come first.  A view smaller
// than its template scrolls.
#pragma once

#include "platform/framework/CScrollView.h"
#include "platform/framework/Forward.h"
#include "platform/stdcontrols/DialogTemplate.h"

class CFormView : public CScrollView {
    DECLARE_DYNAMIC(CFormView)
public:
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, void* pContext = nullptr) override;

    virtual void DoDataExchange(CDataExchange* pDX) { (void)pDX; }
    // FALSE when a value was refused (the user was told; the control has
    // the focus).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override { (void)pDC; }
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The template's size in pixels.
    CSize GetTemplateSize() const { return m_sizeTemplate; }

    UINT m_nIDHelp = 0;

protected:
    explicit CFormView(UINT nIDTemplate);
    explicit CFormView(LPCTSTR lpszTemplateName);
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd) override;

    void SaveFocusControl();

    LPCTSTR m_lpszTemplateName;
    std::string m_strTemplateName;
    CSize m_sizeTemplate;
    HWND m_hWndFocus = nullptr; // the control that had the focus last
};

// One page of a property sheet: a child dialog from its template, shown
// while it is the sheet's active page.  The sheet asks it before leaving
// (OnKillActive) and tells it when it comes (OnSetActive); in wizard mode
// Back, Next and Finish go through OnWizardBack, OnWizardNext (0: the next
// page, -1: stay, or the template id of the page to go to) and
// OnWizardFinish.
#pragma once

#include "platform/framework/CDialog.h"

class CPropertySheet;

struct PROPSHEETPAGE {
    DWORD dwSize = sizeof(PROPSHEETPAGE);
    DWORD dwFlags = 0;
    UINT nIDTemplate = 0;
    CString caption;
};

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    CPropertyPage();

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    virtual BOOL OnWizardFinish();
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    void OnOK() override;
    void OnCancel() override;
    void SetModified(BOOL bChanged = TRUE);
    // Enter and Esc on a page press the sheet's default button and Cancel.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Keys go to the sheet: Tab moves on to its buttons, Ctrl+Tab turns
    // the page.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CPropertySheet* GetSheet() const { return m_pSheet; }

    PROPSHEETPAGE m_psp;
    CPropertySheet* m_pSheet = nullptr;
    bool m_modified = false;
};

// The framework's dialog: a window of the dialog class built from a DIALOG
// template of the resource handle (then of the program), modal (DoModal
// runs a nested loop until EndDialog and gives its result, -1 when the
// dialog cannot be made) or modeless (Create).  IDOK runs OnOK, which
// takes the controls' values through DoDataExchange (UpdateData) and ends
// the dialog; IDCANCEL and Esc run OnCancel.  Keys go through the dialog
// manager (IsDialogMessage) before anything else.
#pragma once

#include "platform/framework/CWnd.h"
#include "platform/framework/Forward.h"
#include "platform/stdcontrols/DialogTemplate.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    // From a template already read (message boxes and common dialogs).
    BOOL CreateIndirect(const platform::DialogTemplate& t, CWnd* pParentWnd = nullptr);
    void SetTemplate(const platform::DialogTemplate& t);
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);
    // FALSE when a value was refused (the user has been told, and the
    // refused control has the focus).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;

    // Dialog and control colours for dialogs that do not answer
    // WM_CTLCOLOR themselves (the application's SetDialogBkColor).
    static void SetDialogBkColor(COLORREF clrCtlBk = RGB(192, 192, 192),
                                 COLORREF clrCtlText = RGB(0, 0, 0));

    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;

    UINT m_nIDHelp = 0;
    LPCTSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;

protected:
    BOOL CreateFromTemplate(const platform::DialogTemplate& t, CWnd* pParentWnd, bool modal);
    BOOL LoadTemplate(platform::DialogTemplate& t) const;

    int m_nModalResult = -1;
    bool m_modal = false;
    bool m_hasTemplate = false;
    platform::DialogTemplate m_template;
    std::string m_templateName;
};

// The form copies dialog: the existing copies of one form, one line each
// ("Copy<n>", a tab and the module's label), with Open, New, Delete and
// Close.  In open mode it picks the copy to open (New hands out the lowest
// free copy number, Delete deletes at once after asking); in delete mode it
// only picks the copy that the caller deletes.
#pragma once

#include "controls/CAnimTimer.h"
#include "controls/CBMPButton.h"
#include "controls/CBMPImage.h"
#include "controls/CBMPLibrary.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CListBox.h"
#include "platform/framework/CStatic.h"

class CFormCopiesDlg : public CDialog {
public:
    static constexpr UINT IDD = 160;
    enum : UINT {
        IDC_NEW = 1003,
        IDC_DELETE = 1102,
        IDC_COPIES = 1103,
        IDC_PICTURE = 1104,
    };
    enum Mode { kOpen = 0, kDelete = 1 };

    explicit CFormCopiesDlg(CWnd* pParent = nullptr);
    ~CFormCopiesDlg() override;

    void SetMode(int mode) { m_mode = mode; }
    void SetForm(WORD form) { m_form = form; }
    void SetNewAllowed(BOOL allowed) { m_newAllowed = allowed; }
    BYTE GetChosenCopy() const { return m_chosen; }
    BYTE GetNewCopy() const { return m_newCopy; }

    // The line of a copy in the list.
    static CString CopyLine(BYTE copy, LPCTSTR label);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnOpen();
    void OnCloseButton();
    void OnNew();
    void OnDelete();
    void OnSelChangeList();
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnCancel() override;

private:
    void FillCopiesList();
    void UpdateDeleteButton();
    void EnableControl(UINT id, BOOL enable);

    int m_mode = kOpen;
    WORD m_form = 0;
    BYTE m_chosen = 0;
    BYTE m_newCopy = 0;
    BOOL m_newAllowed = TRUE;
    CBMPLibrary m_noBitmaps;
    CAnimTimer m_noTimer;
    CBMPButton m_open, m_close, m_new, m_delete;
    CBMPImage m_background, m_picture;
    CStatic m_pictureSpot;
    CListBox m_list;
};

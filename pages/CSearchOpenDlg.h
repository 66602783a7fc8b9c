// "Previously Saved Results": picks a saved result set to open, or deletes
// one.  The last unsaved search is never listed.
#pragma once

#include <memory>
#include <vector>

#include "controls/CAnimTimer.h"
#include "controls/CBMPImage.h"
#include "controls/CBMPLibrary.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CListBox.h"

class CBMPButton;
class CSearchList;

class CSearchOpenDlg : public CDialog {
public:
    static constexpr UINT IDD = 481;
    enum : UINT { IDC_NAMES = 1153, IDC_OPEN = 1154, IDC_DELETE = 1155, IDC_CANCEL = 1152 };

    explicit CSearchOpenDlg(CSearchList* list, CWnd* pParent = nullptr);
    ~CSearchOpenDlg() override;

    // After IDOK: the chosen set's name and its index in the list.
    const CString& GetChosenName() const { return m_chosenName; }
    int GetChosenIndex() const { return m_chosenIndex; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    DECLARE_MESSAGE_MAP()

private:
    void Fill();
    void Open();
    void Delete();

    CSearchList* m_list;
    CString m_chosenName;
    int m_chosenIndex = -1;
    CListBox m_names;
    CBMPLibrary m_noBitmaps;
    CAnimTimer m_noTimer;
    std::vector<std::unique_ptr<CBMPButton>> m_buttons;
    CBMPImage m_background;
};

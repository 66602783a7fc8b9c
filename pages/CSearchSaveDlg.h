// "Name of Results": the name a search's results are saved under.  A name
// that a saved set has already (ignoring case) is refused.
#pragma once

#include <memory>
#include <vector>

#include "controls/CAnimTimer.h"
#include "controls/CBMPImage.h"
#include "controls/CBMPLibrary.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CDialog.h"

class CBMPButton;
class CSearchList;

class CSearchSaveDlg : public CDialog {
public:
    static constexpr UINT IDD = 131;
    enum : UINT { IDC_NAME = 1150, IDC_OK = 1151, IDC_CANCEL = 1152 };
    static constexpr int kMaxName = 30;

    explicit CSearchSaveDlg(const CSearchList* list, CWnd* pParent = nullptr);
    ~CSearchSaveDlg() override;

    const CString& GetName() const { return m_name; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    const CSearchList* m_list;
    CString m_name;
    CBMPLibrary m_noBitmaps;
    CAnimTimer m_noTimer;
    std::vector<std::unique_ptr<CBMPButton>> m_buttons;
    CBMPImage m_background;
};

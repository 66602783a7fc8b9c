// The "Jump To..." list of an interview's topics: every TOPIC question the
// rules reach from the first question, ticked once it has been shown.  The
// modal result is the chosen question's number, 0 when nothing is chosen,
// and 1091 when the user backs out (Cancel, Esc or the close box alike, so
// a way out never reads as a question number).
#pragma once

#include <memory>

#include "app/core/CBusinessProfile.h"
#include "controls/CBMPButton.h"
#include "controls/CBMPImage.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CListBox.h"

class CInterviewScript;

class CNavigatorDlg : public CDialog {
public:
    static constexpr UINT IDD = 120;
    static constexpr int IDC_JUMP_TO = 1090;
    static constexpr int IDC_NAV_CANCEL = 1091;
    static constexpr int IDC_TITLE = 1089;
    static constexpr int IDC_TITLE_PICTURE = 1092;
    static constexpr int IDC_TOPICS = 1095;
    // Where the mark sits in each row, and where the text starts.
    static constexpr int kTextIndent = 20;

    CNavigatorDlg(CInterviewScript* script, CWnd* pParent = nullptr);
    ~CNavigatorDlg() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    void LoadPictures();
    void BindButtons();
    void FillList();
    void EndWithSelection();

    CInterviewScript* m_pScript;
    CBusinessProfile m_profile;
    CListBox m_list;
    std::unique_ptr<CBMPButton> m_jumpTo;
    std::unique_ptr<CBMPButton> m_cancel;
    CBMPImage m_title;
    CBMPImage m_banner;
    CBMPImage m_background;
    CBMPImage m_check;
    CBMPImage m_arrow;
};

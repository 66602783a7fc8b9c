// How to enter an interview that already has progress: from the start, at
// the questions left unanswered or marked not sure, or where the user left
// off.  The modal result is the button's id (1047, 1048 or 1049), or 2 when
// the user clicks anywhere outside the dialog instead.
#pragma once

#include <memory>

#include "controls/CBMPButton.h"
#include "controls/CBMPImage.h"
#include "platform/framework/CDialog.h"

class CInterviewStartDlg : public CDialog {
public:
    static constexpr UINT IDD = 122;
    static constexpr int IDC_START = 1047;
    static constexpr int IDC_UNDECIDED = 1048;
    static constexpr int IDC_RESUME = 1049;
    // The animation entry that watches for a press outside.
    static constexpr WORD kTickId = 100;

    explicit CInterviewStartDlg(CWnd* pParent = nullptr);
    ~CInterviewStartDlg() override;

    // Raises the resource exception, before any window opens, when one of
    // the dialog's pictures is missing.
    INT_PTR DoModal() override;

    // Set before the dialog runs.
    BOOL m_bUndecidedEnabled = FALSE;
    BOOL m_bResumeEnabled = FALSE;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnDestroy() override;

private:
    BOOL IsOutside(POINT screenPoint) const;

    std::unique_ptr<CBMPButton> m_buttons[3];
    CBMPImage m_background;
    BOOL m_bTicking = FALSE;
};

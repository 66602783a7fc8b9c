// The credits: the page "CREDITS" scrolling slowly upward in a window on a
// background picture, three pixels a tick of the animation timer, starting
// again from its top once its end is in view.
#pragma once

#include <memory>

#include "controls/CAnimTimer.h"
#include "controls/CBMPImage.h"
#include "controls/CBMPLibrary.h"
#include "pages/CHTMLPage.h"
#include "platform/core/CRect.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CDialog.h"

class CBMPButton;

class CCreditsDlg : public CDialog {
public:
    static constexpr UINT IDD = 484;
    static constexpr int kViewWidth = 280;
    static constexpr int kViewHeight = 140;
    static constexpr int kStep = 3;
    static const CRect kView; // (66, 100) to (346, 240)

    explicit CCreditsDlg(CWnd* pParent = nullptr);
    ~CCreditsDlg() override;

    int GetOffset() const { return m_offset; }
    int GetPageHeight() const { return m_height; }
    // One tick: the offset moves on by three pixels, back to 0 when the
    // page's end has been in view.  Returns whether the view scrolls (else
    // it is drawn again from the top).
    static bool Advance(int& offset, int height);

protected:
    BOOL OnInitDialog() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnDestroy() override;
    afx_msg LRESULT OnTick(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CBMPLibrary m_noBitmaps;
    CAnimTimer m_noTimer;
    CAnimTimer* m_timer = nullptr;
    CBMPImage m_background;
    CHTMLPage m_page;
    std::unique_ptr<CBMPButton> m_ok;
    int m_height = 0;
    int m_offset = 0;
};

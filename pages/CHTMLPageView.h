// What the page view and the plan preview share: a page window over a tiled
// background, picture buttons from the shell's library (or a fallback where
// there is no shell), and printing the page shown.
#pragma once

#include <memory>
#include <vector>

#include "controls/CAnimTimer.h"
#include "controls/CBMPImage.h"
#include "controls/CBMPLibrary.h"
#include "platform/framework/CFormView.h"

class CBMPButton;
class CHTMLWnd;

class CHTMLPageView : public CFormView {
    DECLARE_DYNAMIC(CHTMLPageView)
public:
    ~CHTMLPageView() override;

    void OnDraw(CDC* pDC) override;
    CHTMLWnd* GetPageWnd() const { return m_page.get(); }

protected:
    explicit CHTMLPageView(UINT idd);

    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    CBMPLibrary& Library();
    CAnimTimer& Timer();
    // Gives the page window the view's background, offset so that its tiles
    // meet the view's at `frame`, the page window's place.
    void ShareBackground(const CRect& frame);
    // The picture buttons and the page window go before the view's window
    // does.
    void DestroyPageWindows();

    CBMPLibrary m_noBitmaps;
    CAnimTimer m_noTimer;
    std::unique_ptr<CHTMLWnd> m_page;
    std::vector<std::unique_ptr<CBMPButton>> m_buttons;
    CBMPImage m_background;
};

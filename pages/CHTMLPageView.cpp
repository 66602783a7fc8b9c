/*
 * Hosts a page window in a form view and passes the framework's printing calls on to
 * HTMLPagePrinting. The calls that begin, print and end a job do nothing while there is no page
 * window. Buttons and page window are owned here and released together by DestroyPageWindows.
 */
#include "pages/CHTMLPageView.h"

#include "controls/CBMPButton.h"
#include "pages/CHTMLWnd.h"
#include "pages/HTMLPagePrinting.h"
#include "pages/PictureButtons.h"

IMPLEMENT_DYNAMIC(CHTMLPageView, CFormView)

CHTMLPageView::CHTMLPageView(UINT idd) : CFormView(idd) {}

CHTMLPageView::~CHTMLPageView() = default;

void CHTMLPageView::DestroyPageWindows() {
    for (auto& b : m_buttons)
        if (b->m_hWnd)
            b->DestroyWindow();
    m_buttons.clear();
    m_page.reset();
}

CBMPLibrary& CHTMLPageView::Library() {
    return PictureButtons::Library(m_noBitmaps);
}

CAnimTimer& CHTMLPageView::Timer() {
    return PictureButtons::Timer(m_noTimer);
}

// The page window must exist already. A frame at 130 over tiles 48 wide gives an offset of 34, and
// a background without size gives 0 instead of a division by zero.
void CHTMLPageView::ShareBackground(const CRect& frame) {
    const int w = m_background.GetWidth();
    const int h = m_background.GetHeight();
    m_page->SetBackground(&m_background, w ? frame.left % w : 0, h ? frame.top % h : 0);
}

void CHTMLPageView::OnDraw(CDC*) {}

BOOL CHTMLPageView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

void CHTMLPageView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    if (m_page)
        HTMLPagePrinting::BeginPrinting(m_page->GetPage(), pDC, pInfo);
}

void CHTMLPageView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    if (m_page)
        HTMLPagePrinting::PrintCurrentPage(m_page->GetPage(), pDC, pInfo);
}

void CHTMLPageView::OnEndPrinting(CDC*, CPrintInfo*) {
    if (m_page)
        HTMLPagePrinting::EndPrinting(m_page->GetPage());
}

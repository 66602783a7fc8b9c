/*
 * Sets up the page data of a print run and works out its range, which stays at the full minimum to
 * maximum until PD_PAGENUMS is set.
 */
#include "platform/framework/CPrintInfo.h"

CPrintInfo::CPrintInfo() {
    m_pd.lStructSize = sizeof(PRINTDLG);
    m_pd.Flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION;
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
    m_pd.nFromPage = 1;
    m_pd.nToPage = 0xFFFF;
    m_pd.nCopies = 1;
}

UINT CPrintInfo::GetFromPage() const {
    if (m_pd.Flags & PD_PAGENUMS)
        return m_pd.nFromPage < m_pd.nMinPage ? m_pd.nMinPage : m_pd.nFromPage;
    return m_pd.nMinPage;
}

UINT CPrintInfo::GetToPage() const {
    if (m_pd.Flags & PD_PAGENUMS)
        return m_pd.nToPage > m_pd.nMaxPage ? m_pd.nMaxPage : m_pd.nToPage;
    return m_pd.nMaxPage;
}

UINT CPrintInfo::GetPageCount() const {
    UINT from = GetFromPage(), to = GetToPage();
    // Pages 3 to 5 give 5 - 3 + 1 = 3; without the test a reversed range would wrap round.
    return to >= from ? to - from + 1 : 0;
}

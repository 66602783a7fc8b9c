// What a view is told while it prints or previews: the page range chosen,
// the page being drawn, the area to draw it in and whether the run goes on.
// OnPreparePrinting sets the page count (SetMaxPage); the print loop then
// calls OnPrepareDC/OnPrint for each page from GetFromPage to GetToPage
// while m_bContinuePrinting holds.  A maximum of 0xFFFF means "unknown":
// the view stops the run itself by clearing m_bContinuePrinting.
#pragma once

#include "platform/core/CRect.h"
#include "platform/core/CString.h"
#include "platform/gdi/PrintDlgDefs.h"

struct CPrintInfo {
    CPrintInfo();

    // The print dialog's data: page range, copies, the chosen printer.
    PRINTDLG m_pd{};
    BOOL m_bDirect = FALSE;  // no print dialog (the shell's print command)
    BOOL m_bPreview = FALSE; // drawing for print preview
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1; // 1 or 2 pages side by side
    CString m_strPageDesc = "Page %u\nPages %u-%u\n";
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw;

    void SetMinPage(UINT nMinPage) { m_pd.nMinPage = static_cast<WORD>(nMinPage); }
    void SetMaxPage(UINT nMaxPage) { m_pd.nMaxPage = static_cast<WORD>(nMaxPage); }
    UINT GetMinPage() const { return m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pd.nMaxPage; }
    // The chosen range when the user asked for pages, else the whole range.
    UINT GetFromPage() const;
    UINT GetToPage() const;
    // The number of pages the run prints (0 when the range is empty).
    UINT GetPageCount() const;
};

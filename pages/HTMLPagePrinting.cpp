/*
 * Drives a page through layout, page count, printing and release of the print layout. The first
 * three functions split these steps for a caller that runs the print job itself; PrintWhole does
 * them all on its own device context. The layout must come before the count and the pages, and be
 * freed after the last one.
 */
#include "pages/HTMLPagePrinting.h"

#include "pages/CHTMLPage.h"
#include "platform/core/CMemoryException.h"
#include "platform/framework/CPrintInfo.h"
#include "platform/gdi/CDC.h"

namespace HTMLPagePrinting {

void BeginPrinting(CHTMLPage& page, CDC* dc, CPrintInfo* info) {
    if (!page.LayoutForPrint(dc))
        AfxThrowMemoryException();
    if (info) {
        info->SetMinPage(1);
        info->SetMaxPage(static_cast<UINT>(page.CountPrintPages(dc)));
    }
}

void PrintCurrentPage(CHTMLPage& page, CDC* dc, CPrintInfo* info) {
    if (info)
        page.PrintPage(dc, static_cast<int>(info->m_nCurPage));
}

void EndPrinting(CHTMLPage& page) {
    page.FreePrintLayout();
}

int PrintWhole(CHTMLPage& page, LPCTSTR printer, LPCTSTR output, LPCTSTR docName) {
    CDC dc;
    if (!dc.CreateDC(nullptr, printer, nullptr, nullptr))
        return 0;
    int pages = 0;
    if (page.LayoutForPrint(&dc)) {
        pages = page.CountPrintPages(&dc);
        DOCINFO info{};
        info.cbSize = sizeof info;
        info.lpszDocName = docName;
        info.lpszOutput = output;
        // StartDoc gives a job number above 0 on success.
        if (dc.StartDoc(&info) > 0) {
            for (int n = 1; n <= pages; ++n) {
                if (dc.StartPage() <= 0) {
                    // Zero both reports the failure and selects AbortDoc below.
                    pages = 0;
                    break;
                }
                page.PrintPage(&dc, n);
                if (dc.EndPage() <= 0) {
                    pages = 0;
                    break;
                }
            }
            // A layout of no pages also ends here with AbortDoc, so no empty document is finished.
            if (pages > 0)
                dc.EndDoc();
            else
                dc.AbortDoc();
        } else {
            pages = 0;
        }
        // Freed after success and failure alike, once the layout has been made.
        page.FreePrintLayout();
    }
    dc.DeleteDC();
    return pages;
}

} // namespace HTMLPagePrinting

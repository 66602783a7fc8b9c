// The print steps every view that prints a page shares: lay the page out
// for the printer before the run, print one page at a time, and free the
// print layout afterwards.  PrintWhole runs the same steps on a printer of
// the program's settings without the framework's dialog.
#pragma once

#include "platform/core/CString.h"

class CDC;
class CHTMLPage;
class CPrintInfo;

namespace HTMLPagePrinting {

// Lays the page out for `dc` and sets the page range 1 to the page count;
// a failed layout raises the framework's out-of-memory exception.
void BeginPrinting(CHTMLPage& page, CDC* dc, CPrintInfo* info);
void PrintCurrentPage(CHTMLPage& page, CDC* dc, CPrintInfo* info);
void EndPrinting(CHTMLPage& page);

// Prints every page to `printer` (null: the default printer); `output`
// names the PDF file to write (null: the printer's own folder).  Returns
// the number of pages printed, 0 on failure.
int PrintWhole(CHTMLPage& page, LPCTSTR printer, LPCTSTR output, LPCTSTR docName);

} // namespace HTMLPagePrinting

// What a grid's print job needs from its owner: the abort procedure that
// keeps the program answering while pages print and tells of a cancel, and
// the progress window shown meanwhile.  The grid knows nothing of the print
// engine; its owner hands these in.
#pragma once

#include "platform/gdi/CDC.h"

class CWnd;

class CGridPrintHost {
public:
    virtual ~CGridPrintHost() = default;
    // Installed on the printer's device context and asked after each page;
    // FALSE reports a cancel.  Null: no abort procedure.
    virtual ABORTPROC AbortProc() = 0;
    // Shows the progress window over `owner` with `text` in its item 1055;
    // null when there is none.
    virtual CWnd* OpenProgress(CWnd* owner, LPCTSTR text) = 0;
    virtual void CloseProgress(CWnd* progress) = 0;
    // The printed document's name: a printer that writes files names its
    // file after it.
    virtual CString DocumentName() { return "PrtWnd"; }
};

// A dialog that shows the grid's print layout one page at a time: Prev and
// Next page through it, the page number shows which page is on view.
#pragma once

#include "platform/framework/CDialog.h"

class CGridPrint;

class CGridPrintPreviewDlg : public CDialog {
public:
    enum { kPrev = 101, kNext = 102, kPageNumber = 103 };

    CGridPrintPreviewDlg(CGridPrint* print, int flags, int firstCol, int firstRow, int lastCol,
                         int lastRow, CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;

    int Page() const { return m_page; }
    int PageCount() const { return m_pageCount; }
    // Where the page is drawn, in client coordinates.
    RECT PageArea() const;

private:
    void ShowPage(int page);

    CGridPrint* m_print;
    int m_flags, m_firstCol, m_firstRow, m_lastCol, m_lastRow;
    int m_pageCount = 0;
    int m_page = 1;
};

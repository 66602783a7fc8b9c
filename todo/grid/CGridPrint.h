// Prints a block of grid cells: scales the grid's screen sizes to the paper
// inside four margins, breaks the block into pages across and down
// (numbered band by band), and runs the print job with the owner's abort
// procedure and progress window.
#pragma once

#include <vector>

#include "platform/framework/CPrintDialog.h"
#include "platform/gdi/CDC.h"

class CGridCtrl;
class CGridPrintHost;
class CGridPrintPreviewDlg;
class CWnd;
struct GridState;

class CGridPrint {
public:
    // Flag bits of the print operations.
    enum { kRepeatColHeadings = 1, kRepeatRowHeadings = 2 };
    struct Page {
        int number, firstCol, lastCol, firstRow, lastRow;
    };
    // A device's size in pixels and millimetres.
    struct DeviceSize {
        int horzRes, vertRes, horzSize, vertSize;
    };

    CGridPrint(GridState* state, CGridCtrl* grid);
    virtual ~CGridPrint();
    CGridPrint(const CGridPrint&) = delete;
    CGridPrint& operator=(const CGridPrint&) = delete;

    void SetHost(CGridPrintHost* host) { m_host = host; }
    // 3 to 6: left, top, right and bottom margins in millimetres; 7 frame
    // lines (any non-zero value is on); others ignored.  0.
    int SetOption(int code, long value);
    int SetPrintDialog(CPrintDialog* dialog);
    int PrintSetup();
    CPrintDialog& Dialog() { return m_dialog ? *m_dialog : m_ownDialog; }

    // The page count (pages across x pages down); 0 when the paper leaves
    // no room or no printer answers.
    int PageLayout(int flags, int firstCol, int firstRow, int lastCol, int lastRow);
    // The same for given devices, without asking any.
    int LayoutFor(const DeviceSize& printer, const DeviceSize& screen, int flags, int firstCol,
                  int firstRow, int lastCol, int lastRow);
    // 0 printed, 1 failed or cancelled.
    int PrintPages(int flags, int firstCol, int firstRow, int lastCol, int lastRow);
    // 1 printed, 0 when the page is not in the list.
    virtual int PrintPage(CDC* dc, int page, int flags);
    void PrintCell(CDC* dc, const RECT& rect, int col, int row);
    int PrintPreview(int flags, int firstCol, int firstRow, int lastCol, int lastRow);

    void SetPage(const Page& page);
    const Page* GetPage(int number) const;
    void ClearPages() { m_pages.clear(); }
    int PagesAcross() const { return m_pagesAcross; }
    int PagesDown() const { return m_pagesDown; }
    const RECT& Block() const { return m_block; }
    int PageWidth() const { return m_pageWidth; }
    int PageHeight() const { return m_pageHeight; }

protected:
    // The printer's device context from the print dialog; tests replace it.
    virtual BOOL CreatePrinterDC(CDC& dc);
    static DeviceSize SizeOf(CDC& dc);
    // The window a print job disables: the last active pop-up of the
    // grid's top-level window.
    CWnd* OwnerWindow() const;

private:
    int m_pagesAcross = 0;
    int m_pagesDown = 0;
    std::vector<Page> m_pages;
    CPrintDialog m_ownDialog;
    CPrintDialog* m_dialog = nullptr;
    float m_vScale = 1;
    float m_hScale = 1;
    RECT m_block = {0, 0, 0, 0};
    int m_pageWidth = 0, m_pageHeight = 0;
    int m_leftMargin = 25, m_topMargin = 25, m_rightMargin = 25, m_bottomMargin = 25;
    int m_frameLines = 1;
    GridState* m_state;
    CGridCtrl* m_grid;
    CGridPrintHost* m_host = nullptr;
};

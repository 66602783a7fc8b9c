/*
 * Lays out a block of cells on paper and prints it. LayoutFor turns device sizes and margins into
 * scales, a printing block and a list of numbered pages, and PrintPage reads these back, so a
 * layout has to come before a page is drawn. PrintPages does both for a real print job, and the
 * preview dialog calls the same two steps to draw on the screen. Printer choice, copies and page
 * range come from whichever print dialog Dialog() returns.
 */
#include "todo/grid/CGridPrint.h"

#include <algorithm>

#include "platform/framework/CWnd.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/PrintoutNotice.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/window/MessageBoxDefs.h"
#include "platform/window/WinUser.h"
#include "todo/grid/CGridCellType.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/CGridPrintHost.h"
#include "todo/grid/CGridPrintPreviewDlg.h"
#include "todo/grid/GridState.h"

namespace {

constexpr const char* kUnable = "Unable to complete printing.";

// Splits sizes [first, last] into runs that fit `room`: a size that
// overflows starts the next run when it is smaller than the room, else it
// ends this run and is cut there.
std::vector<std::pair<int, int>> Runs(int first, int last, int room,
                                      int (*size)(const GridState&, int), const GridState& s) {
    std::vector<std::pair<int, int>> runs;
    int start = first;
    int sum = 0;
    for (int i = first; i <= last; ++i) {
        int w = size(s, i);
        sum += w;
        if (sum <= room)
            continue;
        // With room 100 and sizes 40, 50 and 30, the sum reaches 120 at the third, so the first
        // two form a run and the third starts the next with sum 30.
        if (w < room && i > start) {
            runs.emplace_back(start, i - 1);
            start = i;
            sum = w;
        } else {
            runs.emplace_back(start, i);
            start = i + 1;
            sum = 0;
        }
    }
    // If the last size closed its own run, start is already past last and there is no tail to add.
    if (start <= last)
        runs.emplace_back(start, last);
    return runs;
}

int ColSize(const GridState& s, int c) {
    return s.ColWidth(c);
}

int RowSize(const GridState& s, int r) {
    return s.RowHeight(r);
}

} // namespace

// GetDefaults fills in the default printer without showing the dialog, so printing works before
// PrintSetup has been called.
CGridPrint::CGridPrint(GridState* state, CGridCtrl* grid)
    : m_ownDialog(TRUE), m_state(state), m_grid(grid) {
    m_ownDialog.GetDefaults();
    m_ownDialog.m_pd.nCopies = 1;
}

CGridPrint::~CGridPrint() = default;

// Margins are stored unchecked; LayoutFor returns 0 if they leave no paper. A new margin takes
// effect at the next layout, whereas frame lines are read as each page is drawn.
int CGridPrint::SetOption(int code, long value) {
    switch (code) {
    case 3:
        m_leftMargin = static_cast<int>(value);
        break;
    case 4:
        m_topMargin = static_cast<int>(value);
        break;
    case 5:
        m_rightMargin = static_cast<int>(value);
        break;
    case 6:
        m_bottomMargin = static_cast<int>(value);
        break;
    case 7:
        m_frameLines = value != 0 ? 1 : 0;
        break;
    default:
        break;
    }
    return 0;
}

// The dialog is borrowed, so it must outlive its use here. Passing null goes back to the built-in
// one.
int CGridPrint::SetPrintDialog(CPrintDialog* dialog) {
    m_dialog = dialog;
    return 0;
}

// The choices stay in the dialog object, where CreatePrinterDC and PrintPages read them later.
int CGridPrint::PrintSetup() {
    Dialog().DoModal();
    return 0;
}

BOOL CGridPrint::CreatePrinterDC(CDC& dc) {
    CPrintDialog& d = Dialog();
    CString device = d.GetDeviceName();
    return dc.CreateDC(nullptr, device.IsEmpty() ? nullptr : static_cast<LPCTSTR>(device), nullptr,
                       d.GetDevMode());
}

CGridPrint::DeviceSize CGridPrint::SizeOf(CDC& dc) {
    return {dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES), dc.GetDeviceCaps(HORZSIZE),
            dc.GetDeviceCaps(VERTSIZE)};
}

// Both device contexts serve only to be measured and are closed again; PrintPages opens another
// one for the job itself.
int CGridPrint::PageLayout(int flags, int firstCol, int firstRow, int lastCol, int lastRow) {
    CDC printer;
    if (!CreatePrinterDC(printer))
        return 0;
    CDC screen;
    screen.CreateScreenIC();
    int pages =
        LayoutFor(SizeOf(printer), SizeOf(screen), flags, firstCol, firstRow, lastCol, lastRow);
    screen.DeleteDC();
    printer.DeleteDC();
    return pages;
}

int CGridPrint::LayoutFor(const DeviceSize& p, const DeviceSize& sc, int flags, int firstCol,
                          int firstRow, int lastCol, int lastRow) {
    // The old pages go before the checks below, so a layout that fails leaves none behind.
    ClearPages();
    m_pagesAcross = m_pagesDown = 0;
    const GridState& s = *m_state;
    if (p.horzSize <= 0 || p.vertSize <= 0 || sc.horzSize <= 0 || sc.vertSize <= 0)
        return 0;
    int paperWidth = p.horzSize - m_leftMargin - m_rightMargin;
    int paperHeight = p.vertSize - m_topMargin - m_bottomMargin;
    if (paperWidth <= 0 || paperHeight <= 0)
        return 0;
    // Cells are measured in screen pixels, so the paper width is converted to what the screen
    // shows over the same millimetres. A screen of 1600 pixels over 400 mm gives 4 per mm, so 150
    // mm of paper holds 600 pixels of columns.
    int availWidth = static_cast<int>(double(sc.horzRes) / sc.horzSize * paperWidth);
    int availHeight = static_cast<int>(double(sc.vertRes) / sc.vertSize * paperHeight);
    if (flags & kRepeatRowHeadings)
        availWidth -= s.sideHeadingWidth;
    if (flags & kRepeatColHeadings)
        availHeight -= s.topHeadingHeight;
    // Headings that take the whole page leave no room for cells.
    if (availWidth <= 0 || availHeight <= 0)
        return 0;
    // Scale from screen to printer pixels. Without repeated headings, a printer with 2000 pixels
    // over 200 mm has 10 per mm, so 150 mm is 1500 printer pixels for 600 screen pixels, a scale
    // of 2.5.
    m_hScale = static_cast<float>(double(p.horzRes) / p.horzSize * paperWidth / availWidth);
    m_vScale = static_cast<float>(double(p.vertRes) / p.vertSize * paperHeight / availHeight);
    m_block.left = static_cast<int>(double(p.horzRes) / p.horzSize * m_leftMargin);
    m_block.top = static_cast<int>(double(p.vertRes) / p.vertSize * m_topMargin);
    m_block.right = p.horzRes - static_cast<int>(double(p.horzRes) / p.horzSize * m_rightMargin);
    m_block.bottom = p.vertRes - static_cast<int>(double(p.vertRes) / p.vertSize * m_bottomMargin);
    m_pageWidth = p.horzRes;
    m_pageHeight = p.vertRes;

    // Headings at index -1 are not part of the block; they are printed through the flags instead.
    // A range left empty by the clamping gives 0 pages.
    firstCol = std::max(firstCol, 0);
    firstRow = std::max(firstRow, 0);
    lastCol = std::min(lastCol, s.numCols - 1);
    lastRow = std::min(lastRow, s.numRows - 1);
    if (firstCol > lastCol || firstRow > lastRow)
        return 0;
    auto across = Runs(firstCol, lastCol, availWidth, ColSize, s);
    auto down = Runs(firstRow, lastRow, availHeight, RowSize, s);
    m_pagesAcross = static_cast<int>(across.size());
    m_pagesDown = static_cast<int>(down.size());
    // Pages are numbered from 1, across first and then down: with 3 across, the first page of the
    // second band is 4.
    for (int b = 0; b < m_pagesDown; ++b)
        for (int a = 0; a < m_pagesAcross; ++a)
            SetPage({b * m_pagesAcross + a + 1, across[size_t(a)].first, across[size_t(a)].second,
                     down[size_t(b)].first, down[size_t(b)].second});
    return m_pagesAcross * m_pagesDown;
}

// Replacing a page that has the same number keeps the numbers unique, which GetPage relies on when
// it stops at the first match.
void CGridPrint::SetPage(const Page& page) {
    for (Page& p : m_pages) {
        if (p.number == page.number) {
            p = page;
            return;
        }
    }
    m_pages.push_back(page);
}

// The pointer leads into m_pages, so it holds only until the next SetPage or ClearPages.
const CGridPrint::Page* CGridPrint::GetPage(int number) const {
    for (const Page& p : m_pages)
        if (p.number == number)
            return &p;
    return nullptr;
}

void CGridPrint::PrintCell(CDC* dc, const RECT& rect, int col, int row) {
    CGridCell cell;
    m_grid->GetCellWithDefaults(col, row, cell);
    int border = cell.GetBorder();
    // Sunken and raised edges are replaced by the 0x0F border bits for paper. Negative values are
    // passed on untouched, since their high bits would confuse the mask test.
    if (border > 0 && (border & (CGridCell::BorderSunken | CGridCell::BorderRaised)))
        border = (border & ~(CGridCell::BorderSunken | CGridCell::BorderRaised)) | 0x0F;
    RECT inner;
    m_grid->DrawBorder(dc, rect, inner, border);
    int width = col < 0 ? m_state->sideHeadingWidth : m_state->ColWidth(col);
    int height = row < 0 ? m_state->topHeadingHeight : m_state->RowHeight(row);
    // The type gets the rectangle in printer pixels together with the cell's unscaled screen size.
    m_grid->GetCellType(cell.GetCellType())->Print(dc, inner, cell, width, height);
}

int CGridPrint::PrintPage(CDC* dc, int number, int flags) {
    const Page* page = GetPage(number);
    if (!page)
        return 0;
    const GridState& s = *m_state;
    auto rowHeight = [&](int r) {
        // Each size is cut to a whole pixel on its own: 17 at scale 2.5 gives 42. Joined blocks
        // add up these same cut sizes, so their edges meet the neighbouring cells.
        return static_cast<int>((r < 0 ? s.topHeadingHeight : s.RowHeight(r)) * m_vScale);
    };
    auto colWidth = [&](int c) {
        return static_cast<int>((c < 0 ? s.sideHeadingWidth : s.ColWidth(c)) * m_hScale);
    };
    CGdiObject* oldPen = dc->SelectStockObject(BLACK_PEN);
    int y = m_block.top;
    bool headingRow = (flags & kRepeatColHeadings) != 0;
    // Index -1 is the heading row. After it the loop jumps to the page's first row, so a page of
    // rows 20 to 39 runs -1, 20, 21 and on. The column loop works the same way.
    for (int r = headingRow ? -1 : page->firstRow; r <= page->lastRow;
         r = (r == -1 ? page->firstRow : r + 1)) {
        int h = rowHeight(r);
        if (h == 0)
            continue;
        int x = m_block.left;
        bool headingCol = (flags & kRepeatRowHeadings) != 0;
        for (int c = headingCol ? -1 : page->firstCol; c <= page->lastCol;
             c = (c == -1 ? page->firstCol : c + 1)) {
            int w = colWidth(c);
            if (w == 0)
                continue;
            RECT rect = {x, y, std::min<int>(x + w, m_block.right), y + h};
            CGridCell raw;
            int start = 0, jc = 0, jr = 0;
            // GetJoin returning 0 marks a cell in a joined block, with start set at its origin.
            // The other cells print nothing, or they would paint over what the origin has drawn.
            if (c >= 0 && r >= 0 && m_grid->GetCell(c, r, raw) == 0 &&
                raw.GetJoin(start, jc, jr) == 0) {
                if (start) {
                    // The origin prints over the whole joined block.
                    int ec = std::min(jc, page->lastCol), er = std::min(jr, page->lastRow);
                    for (int k = c + 1; k <= ec; ++k)
                        rect.right += colWidth(k);
                    for (int k = r + 1; k <= er; ++k)
                        rect.bottom += rowHeight(k);
                    rect.right = std::min<int>(rect.right, m_block.right);
                    PrintCell(dc, rect, c, r);
                }
            } else {
                PrintCell(dc, rect, c, r);
            }
            if (m_frameLines) {
                // Lines keep to the cell as printed, cut at the block.
                int right = std::min<int>(x + w, m_block.right);
                // With headings repeated, the heading row and column are the outer edge, so the
                // frame starts there.
                bool firstRow = r == (headingRow ? -1 : page->firstRow);
                bool lastRow = r == page->lastRow;
                bool firstCol = c == (headingCol ? -1 : page->firstCol);
                bool lastCol = c == page->lastCol;
                if (firstRow) {
                    dc->MoveTo(x, y);
                    // LineTo leaves out its end point, so the extra pixel closes the corner.
                    dc->LineTo(right + 1, y);
                } else if (lastRow) {
                    dc->MoveTo(x, y + h);
                    dc->LineTo(right + 1, y + h);
                }
                if (firstCol) {
                    dc->MoveTo(x, y);
                    dc->LineTo(x, y + h + 1);
                } else if (lastCol) {
                    dc->MoveTo(right, y);
                    dc->LineTo(right, y + h + 1);
                }
            }
            x += w;
        }
        y += h;
    }
    if (oldPen)
        dc->SelectObject(oldPen);
    return 1;
}

int CGridPrint::PrintPages(int flags, int firstCol, int firstRow, int lastCol, int lastRow) {
    CWnd* owner = OwnerWindow();
    HWND ownerHwnd = owner ? owner->GetSafeHwnd() : nullptr;
    int count = PageLayout(flags, firstCol, firstRow, lastCol, lastRow);
    CDC dc;
    // Nothing has been disabled or opened for the user yet, so this way out needs no clean-up
    // through finish.
    if (count <= 0 || !CreatePrinterDC(dc)) {
        ::MessageBox(ownerHwnd, kUnable, nullptr, MB_OK | MB_ICONSTOP);
        return 1;
    }
    CPrintDialog& d = Dialog();
    int from = 1, to = count;
    if (d.m_pd.Flags & PD_PAGENUMS) {
        // The chosen range is held to the pages that exist: 3 to 9 of 5 pages prints 3 to 5.
        from = std::max<int>(d.m_pd.nFromPage, 1);
        to = std::min<int>(d.m_pd.nToPage, count);
    }
    int copies = std::max(d.GetCopies(), 1);
    bool collate = (d.m_pd.Flags & PD_COLLATE) != 0;

    // Disabling the owner keeps the user from changing the grid while the abort procedure lets
    // messages through.
    if (ownerHwnd)
        ::EnableWindow(ownerHwnd, FALSE);
    CWnd* progress = m_host ? m_host->OpenProgress(owner, "\nPrinting To Do List") : nullptr;
    ABORTPROC abort = m_host ? m_host->AbortProc() : nullptr;
    if (abort)
        dc.SetAbortProc(abort);
    bool started = false;
    // Every way out: no partial document, the window usable again, no
    // progress window left behind.
    auto finish = [&](int result) {
        if (started && result != 0)
            dc.AbortDoc();
        // The owner is enabled before the progress window closes, so that Windows can hand the
        // activation back to it.
        if (ownerHwnd)
            ::EnableWindow(ownerHwnd, TRUE);
        if (m_host && progress)
            m_host->CloseProgress(progress);
        // The notice needs the device context's handle, so it comes before DeleteDC.
        if (result == 0)
            platform::PrintoutNotice::Report(dc.GetSafeHdc());
        dc.DeleteDC();
        return result;
    };
    // Asks the abort procedure directly; without one, nothing counts as a cancel.
    auto cancelled = [&] { return abort && !abort(dc.GetSafeHdc(), 0); };

    // Kept in a local because the DOCINFO holds just a pointer to its characters.
    const CString docName = m_host ? m_host->DocumentName() : CString("PrtWnd");
    DOCINFO di{};
    di.cbSize = 20;
    di.lpszDocName = docName;
    if (dc.StartDoc(&di) <= 0) {
        // A cancel made while the document was starting is the user's own doing and gets no error
        // message. As started is still false, finish does not call AbortDoc.
        if (!cancelled())
            ::MessageBox(ownerHwnd, kUnable, nullptr, MB_OK | MB_ICONSTOP);
        return finish(1);
    }
    started = true;
    auto printOne = [&](int page) {
        if (dc.StartPage() <= 0)
            return false;
        PrintPage(&dc, page, flags);
        if (dc.EndPage() <= 0)
            return false;
        return !cancelled();
    };
    bool ok = true;
    // Two copies of three pages come out as 1 2 3 1 2 3 when collated, else as 1 1 2 2 3 3.
    if (collate) {
        for (int c = 0; ok && c < copies; ++c)
            for (int p = from; ok && p <= to; ++p)
                ok = printOne(p);
    } else {
        for (int p = from; ok && p <= to; ++p)
            for (int c = 0; ok && c < copies; ++c)
                ok = printOne(p);
    }
    if (!ok) {
        ::MessageBox(ownerHwnd, kUnable, nullptr, MB_OK | MB_ICONSTOP);
        return finish(1);
    }
    // Last chance to cancel: when it is taken, EndDoc is skipped and finish aborts the document
    // instead.
    bool cancel = cancelled();
    if (cancel || dc.EndDoc() <= 0) {
        if (cancel)
            ::MessageBox(ownerHwnd, "Print Error2", "Error", MB_OK);
        else
            ::MessageBox(ownerHwnd, kUnable, nullptr, MB_OK | MB_ICONSTOP);
        return finish(1);
    }
    started = false;
    return finish(0);
}

// Taking the last active pop-up means that a dialog open over the main window is the one disabled
// and used as the owner of messages. Null without a grid window, and PrintPages then disables
// nothing.
CWnd* CGridPrint::OwnerWindow() const {
    if (!m_grid || !m_grid->GetSafeHwnd())
        return nullptr;
    CWnd* topLevel = m_grid->GetTopLevelParent();
    HWND top = topLevel ? topLevel->GetSafeHwnd() : m_grid->GetSafeHwnd();
    HWND popup = top ? ::GetLastActivePopup(top) : nullptr;
    return popup ? CWnd::FromHandle(popup) : nullptr;
}

// The dialog is modal and borrows this object, running its own layout on it, which replaces the
// current page list.
int CGridPrint::PrintPreview(int flags, int firstCol, int firstRow, int lastCol, int lastRow) {
    CGridPrintPreviewDlg dialog(this, flags, firstCol, firstRow, lastCol, lastRow, OwnerWindow());
    return static_cast<int>(dialog.DoModal());
}

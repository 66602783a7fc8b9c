/*
 * Shows the printed pages one at a time in a dialog built in memory. Opening it runs the print
 * object's layout once; ShowPage then picks a page and invalidates the window, and OnPaint has the
 * print object draw that page, scaled from printer pixels to the paper shown on screen.
 */
#include "todo/grid/CGridPrintPreviewDlg.h"

#include <algorithm>

#include "platform/framework/CPaintDC.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/stdcontrols/DialogTemplate.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/WinUser.h"
#include "todo/grid/CGridPrint.h"

namespace {
constexpr auto Item = platform::DialogItemTemplate::Make;
} // namespace

CGridPrintPreviewDlg::CGridPrintPreviewDlg(CGridPrint* print, int flags, int firstCol, int firstRow,
                                           int lastCol, int lastRow, CWnd* parent)
    : m_print(print), m_flags(flags), m_firstCol(firstCol), m_firstRow(firstRow),
      m_lastCol(lastCol), m_lastRow(lastRow) {
    platform::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
    t.caption = "Print Preview";
    t.pointSize = 8;
    t.faceName = "MS Sans Serif";
    t.cx = 240;
    t.cy = 200;
    t.items.push_back(Item("Button", "&Prev", kPrev, BS_PUSHBUTTON | WS_TABSTOP, 6, 4, 40, 14));
    t.items.push_back(Item("Button", "&Next", kNext, BS_PUSHBUTTON | WS_TABSTOP, 50, 4, 40, 14));
    t.items.push_back(Item("Static", "", kPageNumber, SS_LEFT, 96, 7, 100, 8));
    // As IDCANCEL, the button takes the base dialog's normal cancel path, the same as the Escape
    // key.
    t.items.push_back(
        Item("Button", "Close", IDCANCEL, BS_DEFPUSHBUTTON | WS_TABSTOP, 194, 4, 40, 14));
    SetTemplate(t);
    m_pParentWnd = parent;
}

BOOL CGridPrintPreviewDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    // Runs after the base call because ShowPage needs the page number and buttons to exist.
    m_pageCount = m_print->PageLayout(m_flags, m_firstCol, m_firstRow, m_lastCol, m_lastRow);
    ShowPage(1);
    return TRUE;
}

void CGridPrintPreviewDlg::ShowPage(int page) {
    // The inner max keeps the page at 1 when there are no pages; both buttons are then disabled.
    m_page = std::max(1, std::min(page, std::max(m_pageCount, 1)));
    CString text;
    if (m_pageCount > 0)
        text.Format("Page %d of %d", m_page, m_pageCount);
    else
        text = "Nothing to print";
    SetDlgItemText(kPageNumber, text);
    if (CWnd* prev = GetDlgItem(kPrev))
        prev->EnableWindow(m_page > 1);
    if (CWnd* next = GetDlgItem(kNext))
        next->EnableWindow(m_page < m_pageCount);
    Invalidate();
}

BOOL CGridPrintPreviewDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case kPrev:
        ShowPage(m_page - 1);
        return TRUE;
    case kNext:
        ShowPage(m_page + 1);
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

RECT CGridPrintPreviewDlg::PageArea() const {
    RECT client;
    GetClientRect(&client);
    // These are pixels, unlike the template's dialog units; the top 32 are left for the row of
    // buttons.
    RECT area = {8, 32, client.right - 8, client.bottom - 8};
    return area;
}

void CGridPrintPreviewDlg::OnPaint() {
    // Constructed before the early returns, since it validates the window; without it Windows
    // would keep sending paint messages.
    CPaintDC dc(this);
    RECT area = PageArea();
    if (m_pageCount <= 0 || area.right <= area.left || area.bottom <= area.top)
        return;
    // The paper keeps its shape inside the area.
    int paperW = m_print->PageWidth(), paperH = m_print->PageHeight();
    if (paperW <= 0 || paperH <= 0)
        return;
    int w = area.right - area.left, h = area.bottom - area.top;
    // Compares the two shapes without division. An area of 400 by 300 and paper of 2000 by 3000
    // gives 1200000 against 600000, so the height limits and the paper becomes 200 by 300.
    if (static_cast<long long>(w) * paperH > static_cast<long long>(h) * paperW)
        w = static_cast<int>(static_cast<long long>(h) * paperW / paperH);
    else
        h = static_cast<int>(static_cast<long long>(w) * paperH / paperW);
    RECT paper = {area.left, area.top, area.left + w, area.top + h};
    dc.FillSolidRect(&paper, RGB(255, 255, 255));
    int saved = dc.SaveDC();
    // The mode has to be set first, as the extents are ignored in the fixed modes. PrintPage can
    // then draw in printer pixels: at 2000 to 200, a margin of 250 shows as 25.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(paperW, paperH);
    dc.SetViewportExt(w, h);
    dc.SetViewportOrg(paper.left, paper.top);
    m_print->PrintPage(&dc, m_page, m_flags);
    dc.RestoreDC(saved);
}

/*
 * Prints the filled rows of a bookkeeper table as a paged text statement that closes with a total.
 * Print gets the printer, disables the window the user was in and opens the document;
 * DrawStatement walks the rows and places them through StatementPage, which holds the vertical
 * position and breaks pages. The caller of DrawStatement must have started the first page and must
 * end the last one, because only the breaks in between happen inside. A cancel or a failed page
 * break among the rows comes back as FALSE, and Print then aborts the document.
 */
#include "forms/CBookkeeperTable.h"

#include <cstring>
#include <string>

#include "app/core/CFormModule.h"
#include "controls/util/CDate.h"
#include "forms/CSpreadSheetWindow.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/MessageBox.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/PrinterDefs.h"
#include "printing/CPreview.h"
#include "printing/CPrintProgressDlg.h"

namespace {

// Columns of the printed statement, in character widths.
constexpr int kDateColumn = 6;
constexpr int kDescriptionColumn = 20;
constexpr int kAmountRight = 70;
constexpr int kRuleLength = 80;

// Places text on a grid of character columns and lines. The grid is measured from the font
// selected in dc at construction, so that font has to be selected first and stay selected while
// the page is in use.
class StatementPage {
public:
    StatementPage(CDC* dc, CString title, CString line)
        : m_dc(dc), m_title(std::move(title)), m_line(std::move(line)) {
        TEXTMETRIC tm{};
        dc->GetTextMetrics(&tm);
        // The floor of 1 keeps m_y moving even if the metrics could not be read and tm is still
        // zero.
        m_lineHeight = std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
        m_charWidth = std::max<int>(1, tm.tmAveCharWidth);
        m_pageLength = dc->GetDeviceCaps(VERTRES);
    }

    void Head() {
        const CString label = "Bookkeeper: ";
        m_dc->TextOut(0, m_y, label + m_title);
        m_y += m_lineHeight;
        // Indented by the width of the label, so that this text starts exactly under the title.
        m_dc->TextOut(m_dc->GetTextExtent(label).cx, m_y, m_line);
        m_y += m_lineHeight;
        m_dc->TextOut(0, m_y, CString('-', kRuleLength));
        m_y += m_lineHeight;
        m_dc->TextOut(kDateColumn * m_charWidth, m_y, "Date");
        m_dc->TextOut(kDescriptionColumn * m_charWidth, m_y, "Description");
        Right(kAmountRight, "Amount");
        m_y += m_lineHeight;
    }
    // A line that would end below the page less one line goes on the next
    // page, under a new head.
    BOOL Room() {
        // With a line height of 50 and a page of 3000, a line may start at 2900 (2950 <= 2950) but
        // not at 2901.
        if (m_y + m_lineHeight <= m_pageLength - m_lineHeight)
            return TRUE;
        if (m_dc->EndPage() <= 0 || m_dc->StartPage() <= 0)
            return FALSE;
        m_y = 0;
        Head();
        return TRUE;
    }
    void At(int column, const CString& text) { m_dc->TextOut(column * m_charWidth, m_y, text); }
    void Right(int column, const CString& text) {
        // The column is the right edge of the text, so amounts of different lengths line up at
        // their last character.
        m_dc->TextOut(column * m_charWidth - m_dc->GetTextExtent(text).cx, m_y, text);
    }
    void NextLine() { m_y += m_lineHeight; }

private:
    CDC* m_dc;
    CString m_title;
    CString m_line;
    int m_lineHeight = 1;
    int m_charWidth = 1;
    int m_pageLength = 0;
    int m_y = 0;
};

} // namespace

// Rows are numbered in print order, not by slot: filled slots 0 and 3 come out as 1 and 2. An
// empty keepGoing means that the run cannot be stopped from outside.
BOOL CBookkeeperTable::DrawStatement(CDC* dc, const std::function<BOOL()>& keepGoing) {
    if (!m_rows || !dc)
        return FALSE;
    CString title, line;
    if (m_pHolder) {
        m_pHolder->GetFormCopyTitle(m_form, m_copy, title, -1);
        m_pHolder->GetFormLineText(m_form, m_fieldType, m_field, line);
    }
    // Must come before the StatementPage is built, as its constructor measures the selected font.
    CGdiObject* oldFont = dc->SelectStockObject(DEVICE_DEFAULT_FONT);
    StatementPage page(dc, title, line);
    page.Head();
    const int count = CountRows();
    int printed = 0;
    LONGLONG cents = 0;
    BOOL done = TRUE;
    for (int i = 0; i < kMaxRows && printed < count; ++i) {
        const BookkeeperRow& r = m_rows[i];
        if (r.IsEmpty())
            continue;
        // Asked before a row is drawn, so a cancel takes effect between rows.
        if (keepGoing && !keepGoing()) {
            done = FALSE;
            break;
        }
        if (!page.Room()) {
            done = FALSE;
            break;
        }
        ++printed;
        CString number;
        number.Format("%d", printed);
        page.At(0, number);
        // A date of zero, or one with its top bit set, leaves the column blank.
        if (r.date != 0 && !(r.date & 0x80000000u)) {
            char date[64] = {};
            CDate::Format(CDate(r.date), date, sizeof date, CDate::STYLE_SHORT_YYYY);
            page.At(kDateColumn, date);
        }
        // The length is bounded by the array, so a description that fills it without a terminating
        // null is still read within its limits.
        page.At(
            kDescriptionColumn,
            CString(r.description, static_cast<int>(strnlen(r.description, sizeof r.description))));
        if (r.amount != 0)
            page.Right(kAmountRight, FormatAmount(r.amount / 100.0));
        // Summed as whole hundredths in 64 bits, so no rounding builds up: 1050 and 295 give 1345,
        // which is divided only for display as 13.45.
        cents += r.amount;
        page.NextLine();
    }
    if (done && page.Room()) {
        page.At(0, CString('=', kRuleLength));
        page.NextLine();
        if (page.Room()) {
            page.At(kDateColumn, "Total");
            page.Right(kAmountRight, FormatAmount(static_cast<double>(cents) / 100.0));
            page.NextLine();
        }
    }
    if (oldFont)
        dc->SelectObject(oldFont);
    return done;
}

BOOL CBookkeeperTable::Print() {
    if (!m_rows)
        return FALSE;
    CWnd* main = AfxGetMainWnd();
    CPrintProgressDlg progress(main);
    HDC printer = CPreview::GetPrinterDC(FALSE, nullptr, FALSE, nullptr);
    if (!printer) {
        CPreview::ReportPrintError();
        return FALSE;
    }
    CDC* dc = CDC::FromHandle(printer);
    // The register's dialog waits while the statement prints; the progress
    // dialog's Cancel is what the user can reach.
    CWnd* popup = main ? main->GetLastActivePopup() : nullptr;
    if (!popup && m_pWindow)
        popup = m_pWindow->GetParent();
    // The handle is kept because IsWindow can still test it after printing, when the window may be
    // gone.
    const HWND popupWnd = HwndOf(popup);
    if (popupWnd)
        ::EnableWindow(popupWnd, FALSE);
    if (progress.Create(CPrintProgressDlg::IDD, main))
        progress.SetDlgItemText(CPrintProgressDlg::IDC_TEXT, "\nPrinting Bookkeeper");
    ::SetAbortProc(printer, CPreview::AbortProc);
    BOOL done = FALSE;
    DOCINFO info{};
    info.cbSize = sizeof info;
    info.lpszDocName = AfxGetAppName();
    // AbortDoc is called only for a document that did start; if StartDoc fails there is nothing to
    // abort.
    if (dc->StartDoc(&info) > 0) {
        if (dc->StartPage() > 0 &&
            DrawStatement(dc, [printer] { return CPreview::AbortProc(printer, 0); }) &&
            dc->EndPage() > 0)
            done = dc->EndDoc() > 0;
        else
            dc->AbortDoc();
    }
    // Enabled again before the progress dialog is destroyed, because Windows would otherwise pass
    // activation to some other window while this one is disabled.
    if (popupWnd && ::IsWindow(popupWnd))
        ::EnableWindow(popupWnd, TRUE);
    if (progress.m_hWnd)
        progress.DestroyWindow();
    CPreview::EndPrinting(printer, nullptr);
    if (!done)
        ::MessageBox(popupWnd, "Unable to complete printing.", AfxGetAppName(), MB_ICONHAND);
    return done;
}

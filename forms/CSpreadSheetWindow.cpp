/*
 * Runs a grid of three panes with one edit laid over the active cell. Keys, scroll bars and left
 * clicks that move the cursor end in SetActiveCell, which stores the edit's text in the data
 * source, scrolls the new cell into view and puts the edit over it; painting pulls the visible
 * texts from the same source. These steps share the active cell, the top row, the left column and
 * the visible counts. The column count depends on the left column and must be renewed after it
 * changes, before the edit is placed.
 */
#include "forms/CSpreadSheetWindow.h"

#include <algorithm>

#include "forms/CSpreadSheetData.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CMenu.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/ControlStyles.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/EditDefs.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WinUser.h"

IMPLEMENT_DYNCREATE(CSpreadSheetWindow, CWnd)

namespace {

constexpr int kDefaultRowHeight = 20;
constexpr int kDefaultColWidth = 96;
// Longer edit texts are cut to this length before they are checked and stored.
constexpr int kMaxEditText = 199;
// The output precision that asks for TrueType faces only.
constexpr BYTE kTrueTypeOnly = 7;
// Cut and paste leave the cursor in this column, whatever the grid's width.
constexpr int kRowCommandCol = 3;

int Sign(int v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

} // namespace

CSpreadSheetWindow::CSpreadSheetWindow() {
    m_keptTexts.InitHashTable(10);
}

CSpreadSheetWindow::CSpreadSheetWindow(int rows, int cols, DWORD style, BOOL selfDelete)
    : m_rows(std::max(0, rows)), m_cols(std::max(0, cols)), m_style(style),
      m_selfDelete(selfDelete) {
    m_keptTexts.InitHashTable(10);
}

CSpreadSheetWindow::~CSpreadSheetWindow() {
    // The data source is not deleted here; it just loses its pointer to this window.
    EmptyKeptTexts();
    if (m_pData && m_pData->GetWindow() == this)
        m_pData->SetWindow(nullptr);
}

BOOL CSpreadSheetWindow::CreateGrid(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW));
    // The stored style adds nothing but its scroll bars here. Clipping the children keeps the
    // background fill off the panes.
    return CreateEx(0, cls, "", style | WS_CLIPCHILDREN | (m_style & (WS_HSCROLL | WS_VSCROLL)),
                    rect, parent, id);
}

void CSpreadSheetWindow::PostNcDestroy() {
    // A self-deleting window must come from new, and nothing may touch it after this call.
    if (m_selfDelete)
        delete this;
}

int CSpreadSheetWindow::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    LPCTSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW));
    // The panes start with no size and get their places from RecalcLayout.
    const CRect none(0, 0, 0, 0);
    m_header.SetSheet(this);
    m_footer.SetSheet(this);
    m_table.SetSheet(this);
    m_edit.SetSheet(this);
    // The edit is a child of the grid, a sibling of the table pane, so its place has to be mapped
    // out of the table's coordinates and it has to be kept above the table. A pane that can't be
    // made stops the creation of the window.
    if (!m_header.Create(cls, "", WS_CHILD | WS_VISIBLE, none, this, kHeaderId) ||
        !m_footer.Create(cls, "", WS_CHILD | WS_VISIBLE, none, this, kFooterId) ||
        !m_table.Create(cls, "", WS_CHILD | WS_VISIBLE | WS_BORDER, none, this, kTableId) ||
        !m_edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, none, this, CSCellEdit::kId))
        return -1;
    LOGFONT lf{};
    // A negative height asks for the height of the characters, without the leading a positive one
    // would include.
    lf.lfHeight = -12;
    lf.lfWeight = FW_THIN;
    lf.lfOutPrecision = kTrueTypeOnly;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Arial");
    m_font.CreateFontIndirect(&lf);
    m_edit.SetFont(&m_font, FALSE);
    // The scroll range is the row index itself, 0 to 99 for 100 rows, so a thumb position can be
    // used as a row.
    if (m_style & WS_VSCROLL)
        SetScrollRange(SB_VERT, 0, std::max(0, m_rows - 1), FALSE);
    if (m_style & WS_HSCROLL)
        SetScrollRange(SB_HORZ, 0, std::max(0, m_cols - 1), FALSE);
    return 0;
}

void CSpreadSheetWindow::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

// At least 1, because the layout and CellAt divide by it.
int CSpreadSheetWindow::RowHeight() {
    const int h = m_pData ? m_pData->GetRowHeight() : kDefaultRowHeight;
    return std::max(1, h);
}

int CSpreadSheetWindow::ColWidth(int col) {
    const int w = m_pData ? m_pData->GetColWidth(col) : kDefaultColWidth;
    return std::max(1, w);
}

BOOL CSpreadSheetWindow::ReadOnly(int row, int col) {
    // Cells outside the grid count as read-only, which lets the cursor walk ask about them without
    // a check of its own.
    if (!CellExists(row, col))
        return TRUE;
    return m_pData ? m_pData->IsCellReadOnly(row, col) : FALSE;
}

// Counts the columns that fit whole, from the left column on: 300 pixels hold three columns of 96,
// as the fourth would need 384. The count is at least 1, even where the left column alone is too
// wide.
void CSpreadSheetWindow::RecalcVisibleCols() {
    int width = 0;
    if (m_hWnd) {
        CRect client;
        GetClientRect(&client);
        width = client.Width();
    }
    int count = 0;
    int used = 0;
    for (int c = m_leftCol; c < m_cols; ++c) {
        used += ColWidth(c);
        if (used > width)
            break;
        ++count;
    }
    m_visibleCols = std::max(1, count);
}

void CSpreadSheetWindow::RecalcLayout() {
    // Heights and counts can be set before the panes exist; the layout then waits for them.
    if (!m_hWnd || !m_table.m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    RecalcVisibleCols();
    // Whole rows that fit, with room for a horizontal scroll bar taken off: 300 pixels less bands
    // of 40 and 30 and a bar of 17 leave 213, which holds 10 rows of 20.
    const int rows =
        (client.Height() - m_headerHeight - m_footerHeight - GetSystemMetrics(SM_CYHSCROLL)) /
        RowHeight();
    m_visibleRows = std::max(1, rows);
    m_header.MoveWindow(0, 0, client.Width(), m_headerHeight);
    m_footer.MoveWindow(0, client.Height() - m_footerHeight, client.Width(), m_footerHeight);
    // Leaves one pixel free above and below the table: with a height of 300 and bands of 40 and 30
    // it runs from 41 to 269, and the footer starts at 270.
    m_table.MoveWindow(0, m_headerHeight + 1, client.Width(),
                       std::max(0, client.Height() - m_headerHeight - m_footerHeight - 2));
    // The active cell is placed again; the focus stays where it is unless
    // the grid holds it.
    CWnd* focus = CWnd::GetFocus();
    const BOOL holdsFocus = focus && (focus->m_hWnd == m_edit.m_hWnd || IsChild(focus));
    if (holdsFocus) {
        SetActiveCell(m_activeRow, m_activeCol, FALSE);
    } else {
        // The top row is corrected by hand here, since SetActiveCell would also take the focus.
        if (m_activeRow >= m_topRow + m_visibleRows)
            m_topRow = std::max(0, m_activeRow - m_visibleRows + 1);
        PlaceEdit();
    }
}

BOOL CSpreadSheetWindow::SetDataSource(CSpreadSheetData* source) {
    if (source == m_pData)
        return TRUE;
    if (m_pData && m_pData->GetModified()) {
        // A failed save refuses the change and leaves the old source attached with its edits.
        if (!m_pData->SaveData(m_pData->GetTitle()))
            return FALSE;
        m_pData->SetModified(FALSE);
        if (source && !source->LoadData(source->GetTitle()))
            return FALSE;
    }
    if (m_pData)
        m_pData->SetWindow(nullptr);
    m_pData = source;
    if (m_pData)
        m_pData->SetWindow(this);
    // The cursor and the scroll position belonged to the old source, so both start again at the
    // first cell.
    m_activeRow = 0;
    m_activeCol = 0;
    m_topRow = 0;
    m_leftCol = 0;
    if (m_hWnd && m_pData) {
        if (const int total = m_pData->GetTotalWidth()) {
            CRect window, client;
            GetWindowRect(&window);
            GetClientRect(&client);
            // The client area (scroll bar aside) is the columns and one more
            // pixel for the last grid line.
            const int width = window.Width() - client.Width() + total + 1;
            // A window 420 wide with a client area of 400 and columns of 500 in total becomes 521
            // wide.
            SetWindowPos(nullptr, 0, 0, width, window.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // A changed width has already caused a layout through OnSize; with the same width or no
        // total none came, so it is done here in any case.
        RecalcLayout();
        Invalidate();
        RedrawHeader();
        RedrawFooter();
    }
    return TRUE;
}

void CSpreadSheetWindow::SetRowCount(int n) {
    m_rows = std::max(0, n);
    if (!m_hWnd)
        return;
    if (m_style & WS_VSCROLL)
        SetScrollRange(SB_VERT, 0, std::max(0, m_rows - 1));
    RecalcLayout();
    // The cursor may not stay on a row that is gone: when 10 rows become 4, a cursor on row 9 goes
    // to row 3.
    if (m_activeRow >= m_rows)
        SetActiveCell(std::max(0, m_rows - 1), m_activeCol, TRUE);
    else
        Invalidate();
}

void CSpreadSheetWindow::SetColCount(int n) {
    m_cols = std::max(0, n);
    // Pulled back even before the window exists, as column counting and painting start from here.
    if (m_leftCol >= m_cols)
        m_leftCol = std::max(0, m_cols - 1);
    if (!m_hWnd)
        return;
    if (m_style & WS_HSCROLL)
        SetScrollRange(SB_HORZ, 0, std::max(0, m_cols - 1));
    RecalcLayout();
    if (m_activeCol >= m_cols)
        SetActiveCell(m_activeRow, std::max(0, m_cols - 1), TRUE);
    else
        Invalidate();
}

void CSpreadSheetWindow::SetTopRow(int row) {
    if (row < 0 || row >= m_rows)
        return;
    m_topRow = row;
    // A cursor outside the new view is sent to the top row: with top row 5 and 10 visible rows,
    // rows 5 to 14 keep it.
    if (m_activeRow < row || m_activeRow >= row + m_visibleRows) {
        SetActiveCell(row, m_activeCol, TRUE);
    } else {
        PlaceEdit();
        Invalidate();
    }
}

void CSpreadSheetWindow::SetLeftCol(int col) {
    if (col < 0 || col >= m_cols)
        return;
    m_leftCol = col;
    // Columns differ in width, so the count is renewed before the cursor is tested against it.
    RecalcVisibleCols();
    if (m_activeCol < col || m_activeCol >= col + m_visibleCols) {
        SetActiveCell(m_activeRow, col, TRUE);
    } else {
        PlaceEdit();
        Invalidate();
        RedrawHeader();
        RedrawFooter();
    }
}

void CSpreadSheetWindow::SetHeaderHeight(int height) {
    if (height <= 0)
        return;
    m_headerHeight = height;
    RecalcLayout();
}

void CSpreadSheetWindow::SetFooterHeight(int height) {
    if (height <= 0)
        return;
    m_footerHeight = height;
    RecalcLayout();
}

// Brings the user back to a refused text: the edit is shown, focused and selected whole, so that
// the next character typed replaces it.
void CSpreadSheetWindow::RefuseEdit() {
    if (!m_edit.m_hWnd)
        return;
    if (!(m_edit.GetStyle() & WS_VISIBLE))
        m_edit.ShowWindow(SW_SHOW);
    m_edit.SetFocus();
    m_edit.SetSel(0, -1);
}

// Checks the edit's text without storing it. TRUE also when there is nothing to check: no source,
// no edit window or no active cell.
BOOL CSpreadSheetWindow::CommitEdit() {
    if (!m_pData || !m_edit.m_hWnd || !CellExists(m_activeRow, m_activeCol))
        return TRUE;
    CString text;
    m_edit.GetWindowText(text);
    text = text.Left(kMaxEditText);
    if (m_pData->ValidateCell(m_activeRow, m_activeCol, text))
        return TRUE;
    RefuseEdit();
    return FALSE;
}

// Checks the edit's text as CommitEdit does and then stores it in the active cell. After FALSE the
// edit has the focus again, and the caller must give up its move.
BOOL CSpreadSheetWindow::StoreEdit() {
    if (!m_pData || !m_edit.m_hWnd || !CellExists(m_activeRow, m_activeCol))
        return TRUE;
    CString text;
    m_edit.GetWindowText(text);
    text = text.Left(kMaxEditText);
    if (!m_pData->ValidateCell(m_activeRow, m_activeCol, text)) {
        RefuseEdit();
        return FALSE;
    }
    // The mark is set when the source reports a change, so merely passing through cells does not
    // make a save necessary.
    if (m_pData->SetCellText(m_activeRow, m_activeCol, text))
        m_pData->SetModified(TRUE);
    return TRUE;
}

// Moves the cursor to a cell, brought into the grid if it lies outside. With `commit` the edit's
// text is stored in the old cell before anything changes, and a refusal leaves the cursor where it
// was; without it the text is not stored. The edit stays hidden until the scrolling is done.
BOOL CSpreadSheetWindow::SetActiveCell(int row, int col, BOOL commit) {
    if (commit && !StoreEdit())
        return FALSE;
    // An empty grid keeps its cursor on the first row and column.
    row = std::max(0, std::min(row, m_rows - 1));
    col = std::max(0, std::min(col, m_cols - 1));
    if (!m_hWnd) {
        m_activeRow = row;
        m_activeCol = col;
        return TRUE;
    }
    // The focus is parked on the table, not on the grid: the grid's OnSetFocus would show the edit
    // at its old place and set the mark that swallows the next move.
    m_table.SetFocus();
    m_edit.ShowWindow(SW_HIDE);
    const int oldRow = m_activeRow;
    const int oldCol = m_activeCol;
    m_activeRow = row;
    m_activeCol = col;
    const int oldTop = m_topRow;
    const int oldLeft = m_leftCol;
    // Rows scroll just as far as needed: with top row 0 and 10 visible rows, going to row 12 makes
    // row 3 the top one.
    if (row < m_topRow)
        m_topRow = row;
    else if (row >= m_topRow + m_visibleRows)
        m_topRow = row - m_visibleRows + 1;
    if (col < m_leftCol) {
        m_leftCol = col;
        RecalcVisibleCols();
    }
    // Widths differ, so the left column advances one at a time and the fit is counted anew. The
    // loop ends at the latest with the wanted column itself at the left.
    while (col >= m_leftCol + m_visibleCols && m_leftCol < col) {
        ++m_leftCol;
        RecalcVisibleCols();
    }
    // The header and footer follow sideways scrolling alone.
    if (m_leftCol != oldLeft) {
        RedrawHeader();
        RedrawFooter();
    }
    if (m_topRow != oldTop || m_leftCol != oldLeft)
        RedrawCell(-1, -1);
    if (m_style & WS_HSCROLL)
        SetScrollPos(SB_HORZ, col);
    if (m_style & WS_VSCROLL)
        SetScrollPos(SB_VERT, row);
    PlaceEdit();
    // The old cell is painted once the edit has left it.
    if (oldRow != row || oldCol != col)
        RedrawCell(oldRow, oldCol);
    // The dialog may not be on screen yet: the edit's own style tells.
    if (m_edit.GetStyle() & WS_VISIBLE) {
        // With everything selected, the next character typed replaces the cell's text.
        m_edit.SetFocus();
        m_edit.SetSel(0, -1);
    }
    return TRUE;
}

// Gives a cell in the table's client coordinates, counted from the top row and left column. With
// widths of 96, rows of 20 and left column 2, column 3 in the third visible row spans 96 to 192
// across and 40 to 60 down. A column before the left one gets a left edge of 0, not a negative
// one, which is why PlaceEdit tests for it.
CRect CSpreadSheetWindow::CellRect(int row, int col) {
    int left = 0;
    for (int c = m_leftCol; c < col; ++c)
        left += ColWidth(c);
    const int top = (row - m_topRow) * RowHeight();
    return CRect(left, top, left + ColWidth(col), top + RowHeight());
}

// Puts the edit over the active cell and loads the cell's text, limit and mode from the source.
// Whatever the edit held is replaced, so a typed text that should be kept must be stored before.
void CSpreadSheetWindow::PlaceEdit() {
    if (!m_edit.m_hWnd)
        return;
    if (!CellExists(m_activeRow, m_activeCol) || m_activeCol < m_leftCol ||
        m_activeRow < m_topRow) {
        m_edit.ShowWindow(SW_HIDE);
        return;
    }
    const CRect cell = CellRect(m_activeRow, m_activeCol);
    // The inset leaves the grid lines free, which run along the last pixel of the cell at the
    // right and the bottom.
    CRect r(cell.left + 2, cell.top + 2, cell.right - 1, cell.bottom - 1);
    m_table.MapWindowPoints(this, &r);
    m_edit.MoveWindow(&r, FALSE);
    CString text;
    int limit = 200;
    int mode = 0;
    if (m_pData) {
        limit = m_pData->GetTextLimit(m_activeRow, m_activeCol);
        m_pData->GetCellText(m_activeRow, m_activeCol, text);
        mode = m_pData->GetCellType(m_activeRow, m_activeCol);
    }
    // The limit bounds what the user types; a longer text from the source is still shown whole.
    m_edit.LimitText(limit);
    m_edit.SetWindowText(text);
    m_edit.SetMode(mode);
    PlainOkButton(FALSE);
    ::SetWindowPos(m_edit.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

// Takes the default frame off the parent's OK button, because Enter moves the cursor while the
// grid has the focus. With `resetState` its pressed look is cleared as well.
void CSpreadSheetWindow::PlainOkButton(BOOL resetState) {
    CWnd* parent = GetParent();
    if (!parent)
        return;
    if (CWnd* ok = parent->GetDlgItem(IDOK)) {
        if (resetState)
            ok->SendMessage(BM_SETSTATE, 0);
        ok->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
}

// Leaves the grid at its first or last cell for the owner's next or previous tab stop. Without an
// owner that is a dialog with a window nothing happens, and a refused text keeps the focus in its
// cell.
void CSpreadSheetWindow::HandOverToOwner(BOOL forward) {
    auto* dialog = dynamic_cast<CDialog*>(m_pOwner);
    if (!dialog || !dialog->m_hWnd)
        return;
    if (!StoreEdit())
        return;
    CWnd* next = dialog->GetNextDlgTabItem(this, !forward);
    // With no other tab stop in the dialog the search can come back to the grid itself, and the
    // focus is then not moved.
    if (next && next->m_hWnd != m_hWnd)
        dialog->GotoDlgCtrl(next);
    m_edit.ShowWindow(SW_HIDE);
}

// Finds the outermost editable columns of `row` and the outermost editable rows of `col`: five
// columns with the first and last read-only give 1 to 3. A line without an editable cell, or one
// outside the grid, gives the full range, so MoveActive can still walk along it.
void CSpreadSheetWindow::Bounds(int row, int col, int& firstCol, int& lastCol, int& firstRow,
                                int& lastRow) {
    firstCol = 0;
    for (int c = 0; c < m_cols; ++c)
        if (!ReadOnly(row, c)) {
            firstCol = c;
            break;
        }
    lastCol = m_cols - 1;
    for (int c = m_cols - 1; c >= 1; --c)
        if (!ReadOnly(row, c)) {
            lastCol = c;
            break;
        }
    firstRow = 0;
    for (int r = 0; r < m_rows; ++r)
        if (!ReadOnly(r, col)) {
            firstRow = r;
            break;
        }
    lastRow = m_rows - 1;
    for (int r = m_rows - 1; r >= 1; --r)
        if (!ReadOnly(r, col)) {
            lastRow = r;
            break;
        }
}

// Starts at the wanted cell and walks on by the given steps until it meets an editable one, which
// becomes the active cell. With `wrap`, running off a row's end continues in the next or previous
// row, and at the grid's own ends the focus goes to the owner.
void CSpreadSheetWindow::MoveActive(int row, int col, int rowStep, int colStep, BOOL wrap) {
    // The key that brought the focus here, such as Tab, is released over the edit, and its key up
    // would move the cursor on at once. The mark swallows that one move.
    if (m_justFocused) {
        m_justFocused = FALSE;
        return;
    }
    if (m_rows <= 0 || m_cols <= 0)
        return;
    // Every turn either settles or moves one step, so the grid's size bounds
    // the walk.
    const int turns = 2 * (m_rows + m_cols) + 8;
    for (int turn = 0; turn < turns; ++turn) {
        int firstCol, lastCol, firstRow, lastRow;
        Bounds(row, col, firstCol, lastCol, firstRow, lastRow);
        if (row >= firstRow && row <= lastRow && col >= firstCol && col <= lastCol &&
            !ReadOnly(row, col))
            break;
        int r = row;
        int c = col;
        // An index outside its bounds is pulled to the nearest one; an index inside goes one step
        // on, and in a sideways move that step is 0 for the row.
        if (r < firstRow)
            r = firstRow;
        else if (r > lastRow)
            r = lastRow;
        else
            r += rowStep;
        if (c > lastCol) {
            c = lastCol;
            // In a grid of three rows, going right past the last editable column of row 0 leads to
            // the first editable column of row 1. In row 2 there is no next row, so the focus is
            // handed on.
            if (wrap) {
                const int next = std::min(r + 1, m_rows - 1);
                if (next == r) {
                    HandOverToOwner(TRUE);
                    return;
                }
                r = next;
                int fc, lc, fr, lr;
                Bounds(r, c, fc, lc, fr, lr);
                c = fc;
            }
        } else if (c < firstCol) {
            c = firstCol;
            if (wrap) {
                const int prev = std::max(r - 1, 0);
                if (prev == r) {
                    HandOverToOwner(FALSE);
                    return;
                }
                r = prev;
                int fc, lc, fr, lr;
                Bounds(r, c, fc, lc, fr, lr);
                c = lc;
            }
        } else {
            c += colStep;
        }
        // Nothing moved, so further turns would give the same result.
        if (r == row && c == col)
            break;
        row = r;
        col = c;
    }
    // The walk can end on a read-only cell when it finds no editable one; the cursor then stays
    // where it was.
    if (ReadOnly(row, col))
        return;
    SetActiveCell(row, col, TRUE);
}

// From an editable cell in row 0 this asks for row -1, which MoveActive pulls back to row 0, so
// the cursor stays.
void CSpreadSheetWindow::MoveUp() {
    MoveActive(m_activeRow - 1, m_activeCol, -1, 0, FALSE);
}

void CSpreadSheetWindow::MoveDown() {
    MoveActive(m_activeRow + 1, m_activeCol, 1, 0, FALSE);
}

// Sideways moves wrap between rows and can leave the grid; up, down and the page moves stop at the
// edge.
void CSpreadSheetWindow::MoveLeft() {
    MoveActive(m_activeRow, m_activeCol - 1, 0, -1, TRUE);
}

void CSpreadSheetWindow::MoveRight() {
    MoveActive(m_activeRow, m_activeCol + 1, 0, 1, TRUE);
}

// From row 25 with 10 visible rows this aims at row 15; if the cell there is read-only, the search
// goes on upwards.
void CSpreadSheetWindow::PageUp() {
    if (m_activeRow != 0)
        MoveActive(std::max(0, m_activeRow - m_visibleRows), m_activeCol, -1, 0, FALSE);
}

void CSpreadSheetWindow::PageDown() {
    if (m_activeRow != m_rows - 1)
        MoveActive(std::min(m_rows - 1, m_activeRow + m_visibleRows), m_activeCol, 1, 0, FALSE);
}

void CSpreadSheetWindow::PageLeft() {
    if (m_activeCol != 0)
        MoveActive(m_activeRow, std::max(0, m_activeCol + 1 - m_visibleCols), 0, -1, FALSE);
}

void CSpreadSheetWindow::PageRight() {
    if (m_activeCol != m_cols - 1)
        MoveActive(m_activeRow, std::min(m_cols - 1, m_activeCol + m_visibleCols), 0, 1, FALSE);
}

void CSpreadSheetWindow::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    switch (nSBCode) {
    case SB_LINELEFT:
        // In the first column the button does nothing unless m_edgeWrap is set, in which case the
        // move wraps or leaves the grid.
        if (m_activeCol > 0 || m_edgeWrap)
            MoveLeft();
        break;
    case SB_LINERIGHT:
        if (m_activeCol < m_cols - 1 || m_edgeWrap)
            MoveRight();
        break;
    case SB_PAGELEFT:
        PageLeft();
        break;
    case SB_PAGERIGHT:
        PageRight();
        break;
    // The position is a column index, as the scroll range was set that way. The drag's direction
    // gives the step past read-only cells: from column 2 to 6 it is 1. The grid does not follow
    // the thumb while it is being dragged.
    case SB_THUMBPOSITION: {
        const int col = static_cast<int>(nPos);
        MoveActive(m_activeRow, col, 0, Sign(col - m_activeCol), FALSE);
        break;
    }
    default:
        break;
    }
}

void CSpreadSheetWindow::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    switch (nSBCode) {
    case SB_LINEUP:
        MoveUp();
        break;
    case SB_LINEDOWN:
        MoveDown();
        break;
    case SB_PAGEUP:
        PageUp();
        break;
    case SB_PAGEDOWN:
        PageDown();
        break;
    // As for columns: a drag from row 8 up to row 3 gives a step of -1, so a read-only cell there
    // sends the search further up.
    case SB_THUMBPOSITION: {
        const int row = static_cast<int>(nPos);
        MoveActive(row, m_activeCol, Sign(row - m_activeRow), 0, FALSE);
        break;
    }
    default:
        break;
    }
}

// These keys arrive while the grid itself has the focus; with the focus in the edit, its Navigate
// calls the same moves.
void CSpreadSheetWindow::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const BOOL shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    switch (nChar) {
    case VK_UP:
        MoveUp();
        break;
    case VK_DOWN:
        MoveDown();
        break;
    case VK_LEFT:
        MoveLeft();
        break;
    case VK_RIGHT:
    case VK_RETURN:
        MoveRight();
        break;
    case VK_TAB:
        if (shift)
            MoveLeft();
        else
            MoveRight();
        break;
    case VK_PRIOR:
        PageUp();
        break;
    case VK_NEXT:
        PageDown();
        break;
    default:
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        break;
    }
}

// The panes cover the window but for the line between the header and the
// table and the one above the footer, which take the grid lines' colour;
// the panes themselves are clipped out, and what the cell edit uncovers
// when it moves is the table's to paint again.
BOOL CSpreadSheetWindow::OnEraseBkgnd(CDC* pDC) {
    if (pDC && m_hWnd) {
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, GetSysColor(COLOR_BTNSHADOW));
    }
    return TRUE;
}

// The dialog leaves every key to the grid: it moves the active cell with
// Tab, Enter and the arrows, and hands the focus on at its own ends.
UINT CSpreadSheetWindow::OnGetDlgCode() {
    return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
}

// Passes the focus on to the edit, which still stands where PlaceEdit put it. Without an active
// cell the grid keeps the focus and handles the keys itself.
void CSpreadSheetWindow::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    m_justFocused = TRUE;
    PlainOkButton(TRUE);
    if (m_edit.m_hWnd && CellExists(m_activeRow, m_activeCol)) {
        m_edit.ShowWindow(SW_SHOW);
        m_edit.SetFocus();
    }
    if (CWnd* parent = GetParent())
        parent->Invalidate();
}

// Finds the cell under a point of the table: with top row 5 and rows of 20, a y of 45 lies in row
// 7. FALSE for points beyond the last row or column; `row` and `col` are then not to be used.
BOOL CSpreadSheetWindow::CellAt(CPoint point, int& row, int& col) {
    if (point.x < 0 || point.y < 0)
        return FALSE;
    int x = 0;
    col = -1;
    for (int c = m_leftCol; c < m_cols; ++c) {
        x += ColWidth(c);
        if (point.x < x) {
            col = c;
            break;
        }
    }
    row = m_topRow + point.y / RowHeight();
    return col >= 0 && row < m_rows;
}

// Read-only cells cannot be made active by a click, and a refused text keeps the cursor in its
// cell.
void CSpreadSheetWindow::ClickAt(CPoint point) {
    int row = 0, col = 0;
    if (!CellAt(point, row, col) || ReadOnly(row, col))
        return;
    SetActiveCell(row, col, TRUE);
}

// Opens the row menu over a read-only cell of column 0. The chosen command goes to the parent
// window, not to the grid, so without a parent there is no menu.
void CSpreadSheetWindow::RowMenuAt(CPoint point) {
    int row = 0, col = 0;
    if (!CellAt(point, row, col) || col != 0 || !ReadOnly(row, col))
        return;
    CWnd* holder = GetParent();
    if (!holder)
        return;
    // The row commands act on the active row: the clicked row becomes it.
    if (row != m_activeRow && !SetActiveCell(row, m_activeCol, TRUE))
        return;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    menu.AppendMenu(MF_STRING, kCutRow, "Cu&t Row");
    menu.AppendMenu(MF_STRING, kCopyRow, "&Copy Row");
    menu.AppendMenu(MF_STRING | (HasKeptRow() ? 0 : MF_GRAYED), kPasteRow, "&Paste Row");
    // The click is in the table's coordinates, while the menu wants screen coordinates.
    CPoint screen = point;
    m_table.ClientToScreen(&screen);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, holder);
}

// The map holds bare pointers to strings it owns, and RemoveAll would drop them without freeing
// the strings.
void CSpreadSheetWindow::EmptyKeptTexts() {
    POSITION pos = m_keptTexts.GetStartPosition();
    while (pos) {
        WORD key = 0;
        void* text = nullptr;
        m_keptTexts.GetNextAssoc(pos, key, text);
        delete static_cast<CString*>(text);
    }
    m_keptTexts.RemoveAll();
}

// Keeps a copy of a row's texts for PasteRow. The edit is stored first, so a text just typed is
// part of the copy.
void CSpreadSheetWindow::CopyRow(int row) {
    if (!StoreEdit())
        return;
    row = RowOf(row);
    if (!CellExists(row, 0))
        return;
    if (!SetActiveCell(row, m_activeCol, TRUE))
        return;
    // The earlier row is dropped once the cursor has moved, so a refused edit leaves it available
    // for pasting.
    EmptyKeptTexts();
    for (int c = 0; c < m_cols; ++c) {
        auto* text = new CString;
        if (m_pData)
            m_pData->GetCellText(row, c, *text);
        // Keys are the column plus 1, so column 0 is kept under 1; PasteRow looks them up the same
        // way. Empty texts are kept too and clear their cells when pasted.
        m_keptTexts.SetAt(static_cast<WORD>(c + 1), text);
    }
}

void CSpreadSheetWindow::CutRow(int row) {
    row = RowOf(row);
    if (!CellExists(row, 0))
        return;
    CopyRow(row);
    if (!HasKeptRow() || m_activeRow != row)
        return;
    // Read-only cells keep their texts here, whereas PasteRow writes to them as well.
    if (m_pData)
        for (int c = 0; c < m_cols; ++c)
            if (!ReadOnly(row, c))
                m_pData->SetCellText(row, c, "");
    AfterRowChange(row, TRUE, "");
}

void CSpreadSheetWindow::PasteRow(int row) {
    // The edit may stand on another row, so its text is stored before AfterRowChange loads a new
    // one.
    if (!HasKeptRow() || !StoreEdit())
        return;
    row = RowOf(row);
    if (!CellExists(row, 0))
        return;
    CString last;
    for (int c = 0; c < m_cols; ++c) {
        void* text = nullptr;
        // A column added since the copy has no kept text and is left as it is.
        if (!m_keptTexts.Lookup(static_cast<WORD>(c + 1), text))
            continue;
        last = *static_cast<CString*>(text);
        if (m_pData)
            m_pData->SetCellText(row, c, last);
    }
    AfterRowChange(row, FALSE, last);
}

void CSpreadSheetWindow::AfterRowChange(int row, BOOL cut, const CString& lastText) {
    // With three columns the cursor goes to column 2, the last one.
    const int col = std::min(kRowCommandCol, m_cols - 1);
    m_activeCol = col;
    RedrawCell(-1, -1);
    if (cut)
        RedrawFooter();
    if (m_pData) {
        m_pData->SetModified(TRUE);
        m_pData->ValidateCell(row, col, lastText);
    }
    // The edit still holds its text from before the change while m_activeCol is already the new
    // column; storing it here could overwrite a changed cell, so there is no commit.
    SetActiveCell(row, col, FALSE);
}

void CSpreadSheetWindow::RedrawHeader() {
    m_header.Redraw();
}

void CSpreadSheetWindow::RedrawFooter() {
    m_footer.Redraw();
}

void CSpreadSheetWindow::RedrawCell(int row, int col) {
    if (!m_table.m_hWnd)
        return;
    if (row < 0 && col < 0) {
        m_table.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    if (!CellExists(row, col))
        return;
    CRect r = CellRect(row, col);
    // One pixel more on each side takes in the neighbours' grid lines.
    r.InflateRect(1, 1);
    m_table.RedrawWindow(&r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CSpreadSheetWindow::PaintHeader(CDC* dc, const CRect& client) {
    PaintBand(dc, client, m_pData ? m_pData->GetHeaderFont() : nullptr, 2,
              &CSpreadSheetData::GetHeaderText, &CSpreadSheetData::GetHeaderFormat);
}

void CSpreadSheetWindow::PaintFooter(CDC* dc, const CRect& client) {
    PaintBand(dc, client, m_pData ? m_pData->GetFooterFont() : nullptr, 1,
              &CSpreadSheetData::GetFooterText, &CSpreadSheetData::GetFooterFormat);
}

// Draws the header and the footer alike; the member pointers say which texts and formats to ask
// for, and overrides in the source still apply through them.
void CSpreadSheetWindow::PaintBand(CDC* dc, const CRect& client, CFont* font, int topInset,
                                   void (CSpreadSheetData::*getText)(int, CString&),
                                   UINT (CSpreadSheetData::*getFormat)(int)) {
    dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    CFont* old = dc->SelectObject(font ? font : &m_font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    int x = 0;
    // Starting at the left column keeps the captions above and below their table columns when the
    // grid scrolls.
    for (int c = m_leftCol; c < m_cols && x < client.right; ++c) {
        const int w = ColWidth(c);
        CString text;
        UINT format = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
        if (m_pData) {
            (m_pData->*getText)(c, text);
            format = (m_pData->*getFormat)(c);
        }
        CRect r(x + 2, client.top + topInset, x + w - 2, client.bottom - 1);
        dc->DrawText(text, &r, format);
        x += w;
    }
    dc->SelectObject(old);
}

// Fills the pane, draws the texts of the visible cells and then the grid lines over them.
void CSpreadSheetWindow::PaintTable(CDC* dc, const CRect& client) {
    dc->FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    dc->SetBkMode(TRANSPARENT);
    CPen grid(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CPen* oldPen = dc->SelectObject(&grid);
    CFont* oldFont = dc->SelectObject(&m_font);
    const int rh = RowHeight();
    // One row more than fits whole, so a partly visible row at the bottom is painted too.
    const int lastRow = std::min(m_rows, m_topRow + m_visibleRows + 1);
    int right = 0;
    // The horizontal lines end at the right edge of the last column in view, not at the edge of
    // the pane.
    for (int c = m_leftCol; c < m_cols && right < client.right; ++c)
        right += ColWidth(c);
    for (int r = m_topRow; r < lastRow; ++r) {
        const int top = (r - m_topRow) * rh;
        if (top >= client.bottom)
            break;
        int x = 0;
        for (int c = m_leftCol; c < m_cols && x < client.right; ++c) {
            const int w = ColWidth(c);
            CString text;
            UINT format = 0;
            CFont* font = nullptr;
            COLORREF color = GetSysColor(COLOR_WINDOWTEXT);
            if (m_pData) {
                m_pData->GetCellText(r, c, text);
                format = m_pData->GetCellFormat(r, c);
                font = m_pData->GetCellFont(r, c);
                color = m_pData->GetTextColor(r, c);
            }
            // Selected anew for each cell, as the font of the cell before may differ.
            dc->SelectObject(font ? font : &m_font);
            dc->SetTextColor(color);
            CRect cell(x + 3, top + 3, x + w - 3, top + rh - 1);
            dc->DrawText(text, &cell, format | DT_NOPREFIX);
            x += w;
        }
    }
    // Grid lines between the cells.
    const int bottom = std::min<int>(client.bottom, (lastRow - m_topRow) * rh);
    // A line lies on the last pixel of its row: rows of 20 put the lines at 19, 39 and 59.
    for (int y = rh - 1; y < bottom; y += rh) {
        dc->MoveTo(0, y);
        dc->LineTo(right, y);
    }
    int x = 0;
    for (int c = m_leftCol; c < m_cols && x < client.right; ++c) {
        x += ColWidth(c);
        dc->MoveTo(x - 1, 0);
        dc->LineTo(x - 1, bottom);
    }
    // The old font and pen go back before `grid` is destroyed, as a pen still selected into a
    // device context cannot be deleted.
    dc->SelectObject(oldFont);
    dc->SelectObject(oldPen);
}

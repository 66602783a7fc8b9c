// The grid's clipboard and find commands: tab- and line-separated text in
// and out through the clipboard, and find and replace in the current column
// through the modeless find dialog.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/GlobalMemory.h"
#include "platform/framework/CFindReplaceDialog.h"
#include "platform/framework/MessageBox.h"
#include "platform/window/Clipboard.h"
#include "platform/window/WinUser.h"
#include "todo/grid/CGridArea.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/CGridDataSource.h"

namespace {

// Gathers the selected cells into text for copy and cut, with a tab between cells of a row and a
// newline between rows, and hands it over as CF_TEXT; paste splits such text again from the
// current cell on. The find and replace dialog is modeless, so its button presses arrive as a
// registered message, which WindowProc passes to OnFindReplace. Opening a dialog sets
// m_firstSearch, and the first search clears it.
bool IsSeparator(char c) {
    return c == '\t' || c == '\r' || c == '\n';
}

// The one rectangle a plain selection of cells is, else null: its cells
// are the selected ones, row by row, whatever the current cell.
const CGridMultiSelect::Range* PlainBlock(CGridCtrl& grid) {
    const CGridMultiSelect& select = grid.GetMultiSelect();
    if (select.GetMode() != CGridMultiSelect::Cells || select.Ranges().size() != 1 ||
        !select.Ranges().front().selected)
        return nullptr;
    return &select.Ranges().front();
}

// The selected cells one by one, in any shape of selection; a cut empties
// each cell once its text is taken.
void AppendSelected(CGridCtrl& grid, bool cut, std::string& text) {
    int col = 0, row = 0;
    CString cellText;
    int ok = grid.EnumFirstSelected(col, row);
    while (ok == 0) {
        grid.GetCellTextWithDefaults(col, row, cellText);
        text += cellText.str();
        if (cut) {
            CGridCell empty;
            grid.SetCell(col, row, empty);
        }
        // EnumNextSelected overwrites row, so the old one is kept to choose the separator: from
        // row 2 to row 2 gives a tab, from row 2 to row 3 a newline, and nothing follows the last
        // cell.
        int lastRow = row;
        ok = grid.EnumNextSelected(col, row);
        if (ok == 0)
            text += row != lastRow ? '\n' : '\t';
    }
}

int CopyOrCut(CGridCtrl& grid, bool cut) {
    // Built in a std::string so that a long selection appends in
    // amortised constant time.
    std::string text;
    // A cut goes cell by cell, since it is AppendSelected that empties the cells. When
    // AppendBlockText returns nonzero the cells are appended to the same string, so it must leave
    // text unchanged in that case.
    const CGridMultiSelect::Range* block = cut ? nullptr : PlainBlock(grid);
    if (!block ||
        grid.AppendBlockText(block->left, block->top, block->right, block->bottom, text) != 0)
        AppendSelected(grid, cut, text);
    HWND owner = grid.GetSafeHwnd();
    if (::OpenClipboard(owner)) {
        ::EmptyClipboard();
        // The extra zeroed byte is the terminator CF_TEXT needs: 5 bytes of text take a block of
        // 6. Once SetClipboardData accepts the block the system owns it, so it is freed here only
        // if it could not be locked.
        if (HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, text.size() + 1)) {
            if (char* p = static_cast<char*>(::GlobalLock(block))) {
                std::memcpy(p, text.data(), text.size());
                ::GlobalUnlock(block);
                ::SetClipboardData(CF_TEXT, block);
            } else {
                ::GlobalFree(block);
            }
        }
        ::CloseClipboard();
    }
    grid.ClearSelection();
    grid.RedrawAll();
    return 0;
}

} // namespace

int CGridCtrl::CopySelected() {
    return CopyOrCut(*this, false);
}

int CGridCtrl::CutSelected() {
    return CopyOrCut(*this, true);
}

int CGridCtrl::Paste() {
    if (!::OpenClipboard(GetSafeHwnd()))
        return 1;
    // The handle stays the clipboard's property: its text is copied out before CloseClipboard, and
    // it must not be freed here.
    HANDLE data = ::GetClipboardData(CF_TEXT);
    if (!data) {
        ::CloseClipboard();
        return 1;
    }
    std::string text;
    if (const char* p = static_cast<const char*>(::GlobalLock(data))) {
        text.assign(p, ::strnlen(p, ::GlobalSize(data)));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();

    const int c0 = m_gs.currentCol;
    const int r0 = m_gs.currentRow;
    // With no current cell there is nowhere to start; the headings (row or
    // column -1) are not pasted over.
    if (c0 < 0 || r0 < 0)
        return 0;
    int c = c0, r = r0;
    int maxCol = c0, maxRow = r0;
    CGridCell cell;
    size_t i = 0;
    const size_t n = text.size();
    // Starting at column 2, row 5, the text a, tab, b, CR LF, c fills (2,5), (3,5) and (2,6). Each
    // turn fills one cell and then consumes the separator behind it, so a line break at the very
    // end touches no further cell.
    while (i < n) {
        cell.Reset();
        // The cell is loaded first so that its other settings survive; only the text is replaced.
        GetCell(c, r, cell);
        if (IsSeparator(text[i])) {
            cell.SetText("");
            SetCell(c, r, cell);
        } else {
            size_t end = i;
            while (end < n && !IsSeparator(text[end]))
                ++end;
            cell.SetText(CString(text.substr(i, end - i).c_str()));
            SetCell(c, r, cell);
            // Blank fields are written but do not widen the range selected afterwards.
            maxCol = std::max(maxCol, c);
            maxRow = std::max(maxRow, r);
            i = end;
            if (i >= n)
                break;
        }
        char sep = text[i];
        if (sep == '\t') {
            ++c;
        } else {
            c = c0;
            ++r;
            // CR LF counts as one line break; otherwise the LF would start another row.
            if (sep == '\r' && i + 1 < n && text[i + 1] == '\n')
                ++i;
        }
        ++i;
    }
    ClearSelection();
    maxCol = std::min(maxCol, m_gs.numCols - 1);
    maxRow = std::min(maxRow, m_gs.numRows - 1);
    SelectRange(c0, r0, maxCol, maxRow);
    if (CGridDrawHints* hints = RedrawHints())
        hints->AddRange(c0, r0, maxCol, maxRow);
    RedrawAll();
    return 0;
}

UINT CGridCtrl::FindReplaceMessage() {
    // The number is known only at run time, so it cannot be a case label; the same string gives
    // the same number on each call.
    return ::RegisterWindowMessage(FINDMSGSTRING);
}

int CGridCtrl::FindDialog() {
    if (m_findDialog || m_newFindDialog || m_gs.findDialogOpen)
        return 1;
    m_firstSearch = 1;
    m_gs.findDialogOpen = 1;
    m_newFindDialog = new CFindReplaceDialog;
    m_newFindDialog->Create(TRUE, "", nullptr, FR_DOWN, this);
    return 0;
}

int CGridCtrl::ReplaceDialog() {
    if (m_newFindDialog && m_newFindDialog->GetSafeHwnd())
        m_newFindDialog->DestroyWindow();
    m_newFindDialog = nullptr;
    m_findDialog = nullptr;
    m_firstSearch = 1;
    m_gs.findDialogOpen = 1;
    m_newFindDialog = new CFindReplaceDialog;
    m_newFindDialog->Create(FALSE, "", "", FR_DOWN, this);
    return 0;
}

LRESULT CGridCtrl::OnFindReplace(WPARAM, LPARAM) {
    m_findDialog = m_newFindDialog;
    CFindReplaceDialog* dialog = m_findDialog;
    if (!dialog || !dialog->GetSafeHwnd())
        return 0;
    // Closing the dialog also arrives as this message. Both pointers and the open flag must be
    // cleared, or FindDialog would return 1 from then on.
    if (dialog->IsTerminating()) {
        dialog->DestroyWindow();
        m_findDialog = nullptr;
        m_newFindDialog = nullptr;
        m_firstSearch = 0;
        m_gs.findDialogOpen = 0;
        RedrawCell(m_gs.currentCol, m_gs.currentRow);
        return 0;
    }
    CString what = dialog->GetFindString();
    CString with = dialog->GetReplaceString();
    CGridDataSource* source = m_gs.Source();
    int col = m_gs.currentCol;
    int row = -1;
    int found;
    if (m_firstSearch) {
        m_firstSearch = 0;
        found = source->FindFirst(col, what, row);
    } else {
        found = source->FindNext(col, what, row);
    }
    if (found != 0) {
        ::MessageBox(dialog->GetSafeHwnd(), "Item not found", "Not Found", MB_OK);
        return 0;
    }
    GotoRow(row);
    if (dialog->ReplaceCurrent()) {
        QuickSetText(col, row, with);
    } else if (dialog->ReplaceAll()) {
        // Each search starts after the previous hit, so a replacement that
        // matches again can not loop.
        int hit = row;
        // The row must grow for the loop to go on: hits in rows 2, 5 and 9 followed by row 2 again
        // end it at 9.
        do {
            row = hit;
            QuickSetText(col, row, with);
        } while (source->FindNext(col, what, hit) == 0 && hit > row);
        RedrawAll();
    }
    GotoCell(col, row);
    return 0;
}

LRESULT CGridCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == FindReplaceMessage())
        return OnFindReplace(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

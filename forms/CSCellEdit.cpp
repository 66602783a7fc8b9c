/*
 * Filters the keys of the cell edit and turns some of them into moves of the active cell. A key
 * passes the mode's filter first and then goes to the sheet as a move or on to the base edit.
 * Enter moves on key down; the other keys move on key up, when the caret already stands where key
 * down left it. Without a sheet the keys just edit.
 */
#include "forms/CSCellEdit.h"

#include "forms/CSpreadSheetWindow.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WinUser.h"

IMPLEMENT_DYNAMIC(CSCellEdit, CEdit)

namespace {

// The extended-key bit of a key message's flags (bit 24 of lParam).
constexpr UINT kExtendedKey = 0x0100;

// Keys that edit or move: Backspace, Tab, Enter, Shift, the page keys, the
// arrows, Insert and Delete.
BOOL IsEditingCode(UINT code) {
    switch (code) {
    case 8:
    case 9:
    case 13:
    case 16:
    case 33:
    case 34:
    case 37:
    case 38:
    case 39:
    case 40:
    case 45:
    case 46:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL IsNumericMode(int mode) {
    return mode == CSCellEdit::kWhole || mode == CSCellEdit::kAmount;
}

} // namespace

void CSCellEdit::SetMode(int mode) {
    if (mode >= kText && mode <= kAmount)
        m_mode = mode;
}

CString CSCellEdit::TextWithoutSelection() const {
    CString text;
    if (m_hWnd)
        GetWindowText(text);
    int start = 0, end = 0;
    if (m_hWnd)
        GetSel(start, end);
    if (start > end)
        std::swap(start, end);
    // The selection and the text are fetched separately, so both ends are brought into the text
    // before it is cut.
    start = std::max(0, std::min(start, text.GetLength()));
    end = std::max(start, std::min(end, text.GetLength()));
    return text.Left(start) + text.Mid(end);
}

BOOL CSCellEdit::CharPasses(UINT ch) const {
    if (!IsNumericMode(m_mode))
        return TRUE;
    if (ch == '-') {
        int start = 0, end = 0;
        if (m_hWnd)
            GetSel(start, end);
        // A minus passes at the very start and if no other minus would remain: typed over a fully
        // selected "-5" it passes, typed in front of "-5" it is refused.
        return std::min(start, end) == 0 && TextWithoutSelection().Find('-') < 0;
    }
    if (ch == '.' && m_mode == kAmount)
        return TextWithoutSelection().Find('.') < 0;
    return (ch >= '0' && ch <= '9') || IsEditingCode(ch);
}

BOOL CSCellEdit::KeyPasses(UINT vk, BOOL extended) const {
    if (!IsNumericMode(m_mode))
        return TRUE;
    // Insert shares its code with "-" and Delete (off the keypad) with ".".
    if (vk == 45)
        return CharPasses('-');
    if (vk == 46 && !extended)
        return CharPasses('.');
    return (vk >= 48 && vk <= 57) || IsEditingCode(vk);
}

void CSCellEdit::OnSetFocus(CWnd* pOldWnd) {
    CEdit::OnSetFocus(pOldWnd);
    ShowCaret();
}

void CSCellEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_RETURN) {
        Navigate(nChar);
        return;
    }
    if (nChar == VK_TAB)
        return;
    // Refusing a key here does not hold back its character, which the message loop has already
    // posted; OnChar filters that on its own.
    if (!KeyPasses(nChar, (nFlags & kExtendedKey) != 0))
        return;
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CSCellEdit::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_RETURN)
        return;
    if (!KeyPasses(nChar, (nFlags & kExtendedKey) != 0))
        return;
    if (Navigate(nChar))
        return;
    CEdit::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CSCellEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // The close is posted, not sent, so this handler returns before the edit can be destroyed
    // along with its holder.
    if (nChar == VK_ESCAPE) {
        // The dialog that holds the grid closes as its close box would.
        if (m_pSheet)
            if (CWnd* holder = m_pSheet->GetParent())
                holder->PostMessage(WM_CLOSE);
        return;
    }
    // The key messages deal with these two; a single-line edit would just beep at their
    // characters.
    if (nChar == VK_TAB || nChar == VK_RETURN)
        return;
    if (!CharPasses(nChar))
        return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

UINT CSCellEdit::OnGetDlgCode() {
    return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
}

// Returns TRUE when the key became a move, FALSE when it is left to the edit.
BOOL CSCellEdit::Navigate(UINT vk) {
    if (!m_pSheet)
        return FALSE;
    const BOOL shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    int start = 0, end = 0;
    GetSel(start, end);
    const int length = GetWindowTextLength();
    switch (vk) {
    case VK_LEFT:
    case VK_BACK:
        // Left and Backspace leave the cell when the caret is at the very start with nothing
        // selected.
        if (m_arrowKeysStay || start != 0 || end != 0)
            return FALSE;
        m_pSheet->MoveLeft();
        return TRUE;
    case VK_RIGHT:
        // Right needs a selection that ends at the text's end and starts at either end: in "abc" a
        // caret at 3 or the selection 0 to 3 moves on, 1 to 3 stays.
        if (m_arrowKeysStay || end != length || (start != 0 && start != length))
            return FALSE;
        m_pSheet->MoveRight();
        return TRUE;
    case VK_TAB:
        if (shift)
            m_pSheet->MoveLeft();
        else
            m_pSheet->MoveRight();
        return TRUE;
    case VK_RETURN:
        m_pSheet->MoveRight();
        return TRUE;
    case VK_PRIOR:
        m_pSheet->PageUp();
        return TRUE;
    case VK_NEXT:
        m_pSheet->PageDown();
        return TRUE;
    case VK_UP:
        m_pSheet->MoveUp();
        return TRUE;
    case VK_DOWN:
        m_pSheet->MoveDown();
        return TRUE;
    default:
        return FALSE;
    }
}

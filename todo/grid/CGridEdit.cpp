/*
 * Edits one cell's text in place, passing each typed character through the mask and then the grid
 * before it is inserted. Gaining the focus sets m_storeOnEnd, and the first EndEdit clears it, so
 * a key that ends the edit and the loss of focus that follows store the text once. m_bypass is set
 * while the editor changes its own text, so that those changes skip the checks.
 */
#include "todo/grid/CGridEdit.h"

#include <cctype>

#include "platform/window/VirtualKeys.h"
#include "platform/window/WinMessages.h"
#include "platform/window/WinUser.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/GridState.h"

int CGridEdit::SetMask(LPCTSTR mask) {
    if (!mask || !*mask) {
        m_maskOn = 0;
        m_rawMask.Empty();
        return 0;
    }
    m_maskOn = 1;
    m_rawMask = mask;
    m_mask.Build(m_rawMask);
    LimitText(m_mask.Length());
    Reformat();
    return 0;
}

// Answers 0 when the mask was applied and 1 when there is none and the text is left alone.
int CGridEdit::ConformText(CString& text) {
    if (!m_maskOn)
        return 1;
    text = m_mask.Conform(text);
    return 0;
}

void CGridEdit::Reformat() {
    if (!m_maskOn || m_bypass || !m_hWnd)
        return;
    int start = 0, end = 0;
    GetSel(start, end);
    CString text;
    GetWindowText(text);
    CString conformed = text;
    ConformText(conformed);
    if (conformed == text)
        return;
    // A caret at the end stays at the end: conforming may have put a
    // literal in before it, and the next character goes after that.
    if (start == end && end == text.GetLength())
        start = end = conformed.GetLength();
    // Without this flag, setting the text could lead back into Reformat.
    m_bypass = 1;
    SetWindowText(conformed);
    SetSel(start, end, TRUE);
    m_bypass = 0;
}

// Goes to the edit control's own handling, past OnChar and its checks.
void CGridEdit::InsertRaw(UINT ch) {
    DefWindowProc(WM_CHAR, ch, 1);
}

int CGridEdit::CheckChar(UINT& ch) {
    if (!m_maskOn)
        return 1;
    // Control characters such as backspace pass, so the editing keys work under a mask.
    if (!std::isprint(static_cast<unsigned char>(ch)))
        return 1;
    // Typing replaces the selection, so it goes first and `start` is then the place where the
    // character will land.
    Clear();
    int start = 0, end = 0;
    GetSel(start, end);
    if (start >= m_mask.Length())
        return 0;
    // Types a fixed character for the user. With a literal at position 2 and the caret there, it
    // is inserted, the caret moves to 3, and the typed character is tested against position 3.
    if (char literal = m_mask.LiteralAt(start)) {
        m_bypass = 1;
        SendMessage(WM_CHAR, static_cast<unsigned char>(literal), 1);
        m_bypass = 0;
        GetSel(start, end);
    }
    if (start >= m_mask.Length())
        return 0;
    return CGridMask::Accepts(m_mask.Pattern()[start], static_cast<char>(ch)) ? 1 : 0;
}

void CGridEdit::OnChar(UINT nChar, UINT, UINT) {
    // OnKeyDown has already acted on these two keys.
    if (nChar == '\t' || nChar == '\r')
        return;
    if (m_bypass) {
        InsertRaw(nChar);
        return;
    }
    // A refused character leaves the text and the selection as they were,
    // although the check deleted the selection and may have typed a literal.
    CString before;
    GetWindowText(before);
    int start = 0, end = 0;
    GetSel(start, end);
    UINT ch = nChar;
    if (CheckChar(ch) && m_grid->OnVerifyEditChar(m_state->editCol, m_state->editRow, this, ch)) {
        InsertRaw(ch);
        return;
    }
    CString now;
    GetWindowText(now);
    if (now != before) {
        m_bypass = 1;
        SetWindowText(before);
        m_bypass = 0;
    }
    SetSel(start, end, TRUE);
}

// Answers 0 only when the grid refuses the text; 1 means it was stored or there was nothing to
// store.
int CGridEdit::EndEdit() {
    if (!m_storeOnEnd)
        return 1;
    // Cleared before the grid is asked, so that a loss of focus during that call does not end the
    // edit a second time.
    m_storeOnEnd = 0;
    // The edited cell, not the current one: a move may have ended the edit.
    int col = m_state->editCol;
    int row = m_state->editRow;
    if (!m_grid->OnEditFinished(col, row, this))
        return 0;
    CGridCell cell;
    // Read first, so that the cell is written back with its other values and only the text
    // replaced.
    m_grid->GetCell(col, row, cell);
    CString text;
    if (m_hWnd)
        GetWindowText(text);
    cell.SetText(text);
    m_grid->SetCell(col, row, cell);
    m_grid->RedrawCell(col, row);
    return 1;
}

// Ends the edit without storing. The flag must be cleared first, because moving the focus runs
// OnKillFocus, which calls EndEdit. That handler also destroys the window, hence the second test
// of m_hWnd.
void CGridEdit::Drop() {
    m_storeOnEnd = 0;
    // The cell area keeps the keys once the editor is gone.
    if (m_hWnd && ::GetFocus() == m_hWnd)
        ::SetFocus(::GetParent(m_hWnd));
    if (m_hWnd)
        DestroyWindow();
}

void CGridEdit::EndAndGoOn(int dc, int dr) {
    if (!EndEdit()) {
        // The grid refused, so the edit goes on and a later end must try to store again.
        m_storeOnEnd = 1;
        return;
    }
    m_grid->EditNextCell(dc, dr);
}

void CGridEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    switch (nChar) {
    case VK_TAB:
        EndAndGoOn(::GetKeyState(VK_SHIFT) < 0 ? -1 : 1, 0);
        return;
    case VK_RETURN:
        EndAndGoOn(1, 0);
        return;
    case VK_UP:
        EndAndGoOn(0, -1);
        return;
    case VK_DOWN:
        EndAndGoOn(0, 1);
        return;
    case VK_ESCAPE:
        Drop();
        return;
    default:
        DefWindowProc(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
    }
}

// A dialog asks this before it handles a key itself. Claiming Tab, Enter and Escape brings them to
// OnKeyDown instead of letting them move the focus or press a dialog button.
UINT CGridEdit::OnGetDlgCode() {
    if (::GetKeyState(VK_TAB) < 0)
        return DLGC_WANTTAB;
    if (::GetKeyState(VK_RETURN) < 0 || ::GetKeyState(VK_ESCAPE) < 0)
        return DLGC_WANTALLKEYS;
    return static_cast<UINT>(DefWindowProc(WM_GETDLGCODE, 0, 0));
}

void CGridEdit::OnSetFocus(CWnd* old) {
    CEdit::OnSetFocus(old);
    m_active = 1;
    m_storeOnEnd = 1;
}

void CGridEdit::OnKillFocus(CWnd* next) {
    CEdit::OnKillFocus(next);
    m_maskOn = 0;
    m_active = 0;
    // The answer is not used: the editor closes on losing the focus even if the grid refuses the
    // text.
    EndEdit();
    if (m_hWnd)
        DestroyWindow();
}

void CGridEdit::OnSize(UINT type, int cx, int cy) {
    CEdit::OnSize(type, cx, cy);
    // Leaves a margin of two pixels at the left and one at the top; SetRectNP sets it without a
    // repaint.
    RECT r = {2, 1, cx, cy};
    SetRectNP(&r);
}

int CGridEdit::OnMouseActivate(CWnd*, UINT, UINT) {
    // Activates the window and still lets the click through to the editor.
    return MA_ACTIVATE;
}

/*
 * Filters typing, deleting and pasting through a picture, position by position. FilterText splits
 * the picture into m_picture and the parallel flags m_editable, and BuildTemplate gives m_text the
 * same length, so one index fits all three. Edits change m_text only; ShowText then puts the whole
 * text into the window, and the caret is set after that. A key arrives in OnKeyDown first, which
 * raises m_keyHandled for the keys it deals with so that OnChar ignores the character that may
 * follow. Until a picture is set there is no editable position and typing only beeps.
 */
#include "controls/CPicEdit.h"

#include <cctype>
#include <cstring>
#include <string>

#include "platform/framework/CClientDC.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CFormView.h"
#include "platform/gdi/CFont.h"
#include "platform/window/Clipboard.h"
#include "platform/window/ClipboardText.h"
#include "platform/window/DialogDefs.h"
#include "platform/window/MessageBoxDefs.h"
#include "platform/window/VirtualKeys.h"

// The clipboard and undo messages are answered here because the edit control's own handling would
// change the window text and leave m_text behind.
BEGIN_MESSAGE_MAP(CPicEdit, CEdit)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_PAINT()
ON_MESSAGE(WM_COPY, OnCopyMessage)
ON_MESSAGE(WM_PASTE, OnPasteMessage)
ON_MESSAGE(WM_CUT, OnCutMessage)
ON_MESSAGE(WM_CLEAR, OnClearMessage)
ON_MESSAGE(EM_UNDO, OnUndoMessage)
ON_MESSAGE(EM_CANUNDO, OnCanUndoMessage)
ON_MESSAGE(EM_EMPTYUNDOBUFFER, OnEmptyUndoMessage)
END_MESSAGE_MAP()

namespace {

// Indexed by type - 1. Brackets, parentheses, dashes and blanks are no picture letters, so they
// become literals without an escape.
const char* const kPictureTypes[] = {
    "(999) 999-9999", "(999) 999-9999 [9999]", "(999) 999-9999 [99999]", "999-99-9999", "99999",
    "99999-9999",     "99999-999999"};

// The cast matters: isalpha is undefined for the negative values a signed char can hold.
bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// Refuses a parent that is neither a form view nor a dialog. The window's read-only style can only
// switch m_readOnly on; a flag set earlier through SetPicReadOnly stays.
BOOL CPicEdit::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (nID == 0 || !pParent ||
        !(pParent->IsKindOf(RUNTIME_CLASS(CFormView)) || pParent->IsKindOf(RUNTIME_CLASS(CDialog))))
        return FALSE;
    if (!CWnd::SubclassDlgItem(nID, pParent))
        return FALSE;
    m_subclassed = TRUE;
    if (GetStyle() & ES_READONLY)
        m_readOnly = TRUE;
    return TRUE;
}

BOOL CPicEdit::SubclassWindow(HWND hWnd) {
    if (!hWnd || !::IsWindow(hWnd) || !CWnd::SubclassWindow(hWnd))
        return FALSE;
    m_subclassed = TRUE;
    if (GetStyle() & ES_READONLY)
        m_readOnly = TRUE;
    return TRUE;
}

// Positions outside the picture count as literals, so a caret at the very end can be passed in. A
// FALSE result therefore also proves that pos is a valid index.
BOOL CPicEdit::IsLiteralAt(int pos) const {
    return pos < 0 || pos >= static_cast<int>(m_editable.size()) || !m_editable[pos];
}

// Searches strictly after pos, so -1 finds the first editable position. In "(999) 999-9999", -1
// gives 1, 3 gives 6 and 13 gives -1.
int CPicEdit::NextEditPos(int pos) const {
    for (int p = pos + 1; p < static_cast<int>(m_editable.size()); ++p)
        if (m_editable[p])
            return p;
    return -1;
}

// Searches strictly before pos and clamps it first, so PrevEditPos(Length()) finds the last
// editable position.
int CPicEdit::PrevEditPos(int pos) const {
    for (int p = std::min(pos, static_cast<int>(m_editable.size())) - 1; p >= 0; --p)
        if (m_editable[p])
            return p;
    return -1;
}

// A position that holds the prompt character counts as empty, even if that character was typed.
// With the default blank prompt, a blank typed at an X position is not filled.
bool CPicEdit::Filled(int pos) const {
    return !IsLiteralAt(pos) && pos < Length() && m_text[pos] != m_prompt;
}

void CPicEdit::PutAt(int pos, char ch) {
    if (pos >= 0 && pos < Length())
        m_text.SetAt(pos, ch);
}

void CPicEdit::Beep() const {
    ::MessageBeep(MB_ICONEXCLAMATION);
}

// An editable position is stored as its letter + 128, so '9' (57) becomes 185. The escape itself
// takes no position: "99/A" gives three positions, the last a literal 'A'. An escape at the very
// end adds nothing.
void CPicEdit::FilterText(LPCTSTR picture) {
    m_picture.Empty();
    m_editable.clear();
    bool escaped = false;
    for (const char* p = picture ? picture : ""; *p; ++p) {
        const char c = *p;
        // An escaped character falls through to the literal branch below, even when it is a
        // picture letter or the escape itself.
        if (escaped) {
            escaped = false;
        } else if (c == kEscape) {
            escaped = true;
            continue;
        } else if (std::strchr(kPictureLetters, c)) {
            m_picture += static_cast<char>(c + 128);
            m_editable.push_back(true);
            continue;
        }
        // Literals keep their own byte, whatever its value: the mask says
        // which positions are editable.
        m_picture += c;
        m_editable.push_back(false);
    }
}

// Discards whatever was entered: literals come from the picture and every editable position gets
// the prompt.
void CPicEdit::BuildTemplate() {
    m_text.Empty();
    for (int i = 0; i < m_picture.GetLength(); ++i)
        m_text += m_editable[i] ? m_prompt : m_picture[i];
}

// Replacing the window text loses the caret, so callers set the selection after this call, not
// before. It also marks the field as modified unless it is read-only.
void CPicEdit::ShowText() {
    if (!m_hWnd)
        return;
    SetWindowText(m_text);
    if (!m_readOnly)
        SetModify(TRUE);
}

int CPicEdit::SetPicture(LPCTSTR picture) {
    m_source = picture ? picture : "";
    FilterText(m_source);
    BuildTemplate();
    ShowText();
    if (m_hWnd) {
        // ShowText has just set the modified flag, but an empty template is no change by the user.
        SetModify(FALSE);
        const int first = NextEditPos(-1);
        SetSel(first < 0 ? 0 : first, first < 0 ? 0 : first);
    }
    return 1;
}

int CPicEdit::SetPictureType(int type) {
    if (type < 1 || type > 7)
        return 0;
    return SetPicture(kPictureTypes[type - 1]);
}

void CPicEdit::SetPromptChar(char prompt) {
    if (prompt == 0)
        return;
    // Must run while m_prompt still holds the old character, since that is how empty positions are
    // recognised. Entered characters stay.
    for (int i = 0; i < Length(); ++i)
        if (m_editable[i] && m_text[i] == m_prompt)
            m_text.SetAt(i, prompt);
    m_prompt = prompt;
    ShowText();
}

// Empties the editable positions and keeps the literals. The undo text is left as it was, and
// without a window nothing happens.
void CPicEdit::Clear() {
    if (!m_hWnd)
        return;
    for (int i = 0; i < Length(); ++i)
        if (m_editable[i])
            m_text.SetAt(i, m_prompt);
    ShowText();
}

// May change ch: L and U positions convert the case, so a caller must store the ch it gets back.
// Literals, positions outside the picture and a zero character are refused.
BOOL CPicEdit::PutChars(int pos, char& ch) const {
    if (ch == 0 || pos < 0 || pos >= m_picture.GetLength() || IsLiteralAt(pos))
        return FALSE;
    // Goes through BYTE because the stored value is above 127 and negative in a signed char: 185 -
    // 128 = 57, which is '9'.
    const char letter = static_cast<char>(static_cast<BYTE>(m_picture[pos]) - 128);
    switch (letter) {
    case '9':
        return IsDigit(ch);
    case 'A':
        return IsLetter(ch);
    // D differs from P only in the minus sign, which OnPaste relies on when it turns parentheses
    // into a sign.
    case 'D':
        return IsDigit(ch) || ch == '-' || ch == ',' || ch == '.';
    case 'L':
        if (!IsLetter(ch))
            return FALSE;
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return TRUE;
    case 'N':
        return IsLetter(ch) || IsDigit(ch);
    case 'P':
        return IsDigit(ch) || ch == ',' || ch == '.';
    case 'U':
        if (!IsLetter(ch))
            return FALSE;
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return TRUE;
    case 'X':
        return TRUE;
    default:
        return FALSE;
    }
}

// Expects an editable pos, because PutAt would overwrite a literal too. If the last editable
// position is filled it returns 0 and changes nothing, so no character is pushed out. In "99-99"
// holding "12-3 ", inserting '0' at 0 moves 3, 2 and 1 one editable position on, over the dash,
// and gives "01-23".
int CPicEdit::InsertCharAt(int pos, char ch, BOOL show) {
    if (pos < 0 || pos >= Length())
        return 0;
    const int last = PrevEditPos(Length());
    if (last < 0 || Filled(last))
        return 0;
    // Only the stretch up to the last filled position has to move. If nothing from pos on is
    // filled, lastFilled stays -1 and the loop below is skipped.
    int lastFilled = -1;
    for (int p = last; p >= pos; p = PrevEditPos(p))
        if (Filled(p)) {
            lastFilled = p;
            break;
        }
    // Shift every editable character from the last filled one back to pos.
    for (int p = lastFilled; p >= pos && p >= 0; p = PrevEditPos(p)) {
        const int to = NextEditPos(p);
        if (to >= 0)
            PutAt(to, m_text[p]);
        if (p == pos)
            break;
    }
    PutAt(pos, ch);
    if (show) {
        ShowText();
        const int next = NextEditPos(pos);
        const int caret = next >= 0 ? next : pos + 1;
        SetSel(caret, caret);
    }
    return 1;
}

// Note the order of the arguments: end comes first and is exclusive. The characters from end on
// move left into the editable positions from start on, and the rest gets the prompt. In "99-99"
// holding "12-34", deleting from 0 to 1 gives "23-4 ". The window is not updated; callers follow
// with ShowText.
void CPicEdit::DeleteCharsAt(int end, int start, BOOL saveUndo) {
    if (end < 0 || end > Length())
        return;
    if (IsLiteralAt(start)) {
        start = NextEditPos(start);
        if (start < 0 || start > end)
            return;
    }
    // The first character to pull left. With -1 nothing is left behind the deleted range, and
    // every position from start on is blanked.
    int source = end < Length() ? (IsLiteralAt(end) ? NextEditPos(end) : end) : -1;
    if (saveUndo)
        m_undo = m_text;
    int to = start;
    while (to >= 0) {
        if (source >= 0) {
            PutAt(to, m_text[source]);
            source = NextEditPos(source);
        } else {
            PutAt(to, m_prompt);
        }
        to = NextEditPos(to);
    }
}

// Insert mode closes the gap, overwrite mode blanks the range in place so later characters keep
// their positions. Returns start, or -1 for a bad range, and leaves the window to the caller.
int CPicEdit::ClearRange(int start, int end) {
    if (start < 0 || end > Length() || start > end)
        return -1;
    if (m_insertMode) {
        DeleteCharsAt(end, start, TRUE);
    } else {
        for (int p = start; p < end; ++p)
            if (!IsLiteralAt(p))
                PutAt(p, m_prompt);
    }
    return start;
}

// Returns the new caret position, or -1 if there is none. Going left from the first editable
// position moves to the previous control when auto-tab is on.
int CPicEdit::MoveCaret(int pos, int direction, int length) {
    int p;
    if (direction < 0) {
        p = PrevEditPos(pos);
        if (p < 0 && m_autoTab) {
            GotoPrevCtrl();
            return -1;
        }
        if (p < 0)
            return -1;
    } else {
        p = NextEditPos(pos);
        if (p < 0) {
            if (pos == -1) {
                SetSel(0, 0);
                return 0;
            }
            // pos is the last editable position. The caret may stand just behind it: in "99",
            // moving right from 1 gives 2, and from 2 it stays at 2.
            if (!IsLiteralAt(pos)) {
                SetSel(pos + 1, pos + 1);
                return pos + 1 > Length() ? -1 : pos + 1;
            }
            SetSel(pos, pos);
            return pos > Length() ? -1 : pos;
        }
    }
    if (p > Length())
        return -1;
    SetSel(p, p + length);
    return p;
}

// Keeps the caret out of the empty tail. A position is kept if it, or the next editable one after
// a literal, is filled; otherwise the caret goes just behind the last filled position before it.
// In "(999) 999-9999" with only "55" entered, a click at 10 gives 3. With nothing entered it goes
// to the first editable position.
int CPicEdit::SnapToEditPos(int pos) {
    if (pos >= Length()) {
        pos = Length();
        if (pos > 0 && !Filled(pos - 1))
            --pos;
    }
    if (Filled(pos))
        return pos;
    const int next = IsLiteralAt(pos) ? NextEditPos(pos) : pos;
    if (next >= 0 && Filled(next))
        return pos;
    for (int p = PrevEditPos(pos); p >= 0; p = PrevEditPos(p))
        if (Filled(p))
            return p + 1;
    const int first = NextEditPos(-1);
    return first < 0 ? 0 : first;
}

// WM_NEXTDLGCTL with a zero lParam moves relative to the focus: a wParam of 0 goes forward, 1 goes
// back as in GotoPrevCtrl.
void CPicEdit::GotoNextCtrl() {
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_NEXTDLGCTL, 0, 0);
}

void CPicEdit::GotoPrevCtrl() {
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_NEXTDLGCTL, 1, 0);
}

// Measures the text in the window, not m_text, so callers get the width as shown before their
// edit. n is clamped to the text length, and without a window or device context the result is -1.
int CPicEdit::TextWidthTo(int n) {
    if (!m_hWnd)
        return -1;
    CString text;
    GetWindowText(text);
    n = std::max(0, std::min(n, text.GetLength()));
    CClientDC dc(this);
    if (!dc.GetSafeHdc())
        return -1;
    CFont* font = GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    const int width = dc.GetTextExtent(text, n).cx;
    if (old)
        dc.SelectObject(old);
    return width;
}

int CPicEdit::GetTextWidth() {
    CString shown = m_text;
    shown.TrimRight();
    if (!m_hWnd)
        return 0;
    CClientDC dc(this);
    CFont* font = GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    const int width = dc.GetTextExtent(shown).cx;
    if (old)
        dc.SelectObject(old);
    return width;
}

BOOL CPicEdit::WouldOverflow(char ch) {
    if (!m_hWnd)
        return FALSE;
    CString text = m_text + ch;
    CClientDC dc(this);
    CFont* font = GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    const int width = dc.GetTextExtent(text).cx;
    if (old)
        dc.SelectObject(old);
    CRect client;
    GetClientRect(&client);
    // Four pixels of the client width are held back: in a client area 100 wide, text up to 96
    // fits.
    return width > client.Width() - 4;
}

// The base OnChar is not called, so the edit control never puts a character in by itself. The text
// changes only through m_text.
void CPicEdit::OnChar(UINT nChar, UINT, UINT) {
    if (m_keyHandled || m_readOnly) {
        m_keyHandled = FALSE;
        return;
    }
    char ch = static_cast<char>(nChar);
    m_lastKey = nChar;
    // Control characters are the clipboard and undo keys, never text.
    if (static_cast<BYTE>(ch) < 32) {
        // These are the codes that Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z send as characters.
        switch (nChar) {
        case 3:
            OnCopy();
            break;
        case 22:
            OnPaste();
            break;
        case 24:
            OnCut();
            break;
        case 26:
            OnUndo();
            break;
        default:
            break;
        }
        m_keyHandled = FALSE;
        return;
    }
    int start = 0, end = 0;
    GetSel(start, end);
    int target;
    if (start == end) {
        // A caret on a literal types into the next editable position: in "(999) 999-9999", typing
        // at 4 lands at 6.
        target = IsLiteralAt(start) ? NextEditPos(start) : start;
        if (target < 0 || target >= Length()) {
            Beep();
            m_keyHandled = FALSE;
            return;
        }
    } else {
        // The character must land inside the selection, so a selection of nothing but literals is
        // refused.
        target = IsLiteralAt(start) ? NextEditPos(start) : start;
        if (target < 0 || target >= end) {
            Beep();
            m_keyHandled = FALSE;
            return;
        }
    }
    // Checked before anything is deleted, so a refused character leaves the selected text in
    // place. ch may come back converted.
    if (!PutChars(target, ch)) {
        Beep();
        m_keyHandled = FALSE;
        return;
    }
    // Only the first edit since the last paint sets the offset, and it must be measured while the
    // window still shows the old text.
    if (m_paintOffset < 0)
        m_paintOffset = TextWidthTo(target);
    // If the caret stood on a literal, target lies past end. The call then copies each character
    // onto itself and merely saves the undo text.
    if (target != end)
        DeleteCharsAt(end, target, TRUE);
    if (!m_insertMode) {
        PutAt(target, ch);
        ShowText();
        const int next = NextEditPos(target);
        if (next >= 0) {
            SetSel(next, next);
        } else {
            SetSel(target + 1, target + 1);
            if (m_autoTab)
                GotoNextCtrl();
        }
    } else if (!InsertCharAt(target, ch, TRUE)) {
        // In insert mode a field whose last position is filled takes no more characters.
        Beep();
    } else if (m_autoTab && NextEditPos(target) < 0) {
        GotoNextCtrl();
    }
    m_keyHandled = FALSE;
}

void CPicEdit::DeleteSelection(int start, int end, BOOL saveUndo) {
    DeleteCharsAt(end, start, saveUndo);
    ShowText();
    const int p = IsLiteralAt(start) ? NextEditPos(start) : start;
    if (p >= 0)
        SetSel(p, p);
}

// Assumes the key is handled; only the default branch, and Insert where it is not allowed, take
// that back. The arrows send no character, so there the flag stays up until the next key.
void CPicEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    int start = 0, end = 0;
    GetSel(start, end);
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    m_keyHandled = TRUE;
    switch (nChar) {
    case VK_BACK:
        if (m_readOnly)
            break;
        if (start == end) {
            const int p = PrevEditPos(start);
            if (p >= 0) {
                if (m_paintOffset < 0)
                    m_paintOffset = TextWidthTo(p);
                // Undo text is saved only for the first of a run of Backspaces, so one undo brings
                // back the whole run. This works because OnChar returns on m_keyHandled before it
                // can change m_lastKey.
                DeleteCharsAt(start, p, m_lastKey != VK_BACK);
                ShowText();
                SetSel(p, p);
            }
        } else {
            DeleteCharsAt(end, start, m_lastKey != VK_BACK);
            ShowText();
            const int p = IsLiteralAt(start) ? NextEditPos(start) : start;
            if (p >= 0)
                SetSel(p, p);
        }
        break;
    case VK_DELETE:
        if (m_readOnly)
            break;
        if (m_paintOffset < 0)
            m_paintOffset = TextWidthTo(start);
        // With just a caret, the range runs to the next editable position, so one character goes.
        // On a literal nothing is removed: DeleteCharsAt moves start to that same position and
        // each character is copied onto itself.
        if (start == end) {
            const int n = NextEditPos(start);
            if (n < 0)
                DeleteCharsAt(start + 1, start, m_lastKey != VK_DELETE);
            else if (start < Length())
                DeleteCharsAt(n, start, m_lastKey != VK_DELETE);
            else
                m_paintOffset = -1;
            ShowText();
            SetSel(start, start);
        } else {
            DeleteCharsAt(end, start, m_lastKey != VK_DELETE);
            ShowText();
            const int p = IsLiteralAt(start) ? NextEditPos(start) : start;
            const int last = PrevEditPos(Length());
            // If no editable position follows the selection start, the caret goes just behind the
            // last one.
            const int caret = p >= 0 ? p : last + 1;
            SetSel(caret, caret);
        }
        break;
    case VK_HOME:
        if (shift) {
            SetSel(0, start);
        } else {
            const int first = NextEditPos(-1);
            SetSel(first < 0 ? 0 : first, first < 0 ? 0 : first);
        }
        break;
    case VK_END:
        if (shift) {
            SetSel(start, Length());
        } else {
            // End goes behind the last filled position, not to the end of the template.
            const int p = SnapToEditPos(Length());
            SetSel(p, p);
        }
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if (shift) {
            // Extending the selection is left to the edit control, so with Shift the caret may
            // stop on literals.
            Default();
        } else {
            const int from = start != end ? end : start;
            if (nChar == VK_LEFT)
                MoveCaret(from, -1, 0);
            else
                MoveCaret(from, 1, 0);
        }
        break;
    case VK_INSERT:
        if (m_insertAllowed && !m_readOnly)
            m_insertMode = !m_insertMode;
        else
            m_keyHandled = FALSE;
        break;
    default:
        m_keyHandled = FALSE;
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
        break;
    }
    m_lastKey = nChar;
}

// Each character is tried at the current position; a refused one is dropped and the position waits
// for the next. With a blank prompt, "12 45" put into "99999" gives "1245 " when keepPrompts is on
// and "12 45" when it is off.
int CPicEdit::InsertChars(LPCTSTR text, int start, BOOL insert, BOOL keepPrompts) {
    if (m_picture.IsEmpty() || start < 0 || start >= m_picture.GetLength() || !text)
        return 0;
    // In id mode the first character chooses the picture, and SetPicture clears the text.
    // "123456789" becomes "123 - 45 - 6789"; text that does not start with a digit gets eleven
    // free positions. A digit picture already in place is kept for digits.
    if (m_idMode && start == 0) {
        const bool digits = IsDigit(text[0]);
        const char* chosen = digits ? kIdDigitPicture : kIdFreePicture;
        const bool hasDigitPicture =
            !m_editable.empty() && m_editable[0] && static_cast<BYTE>(m_picture[0]) == '9' + 128;
        if (!(hasDigitPicture && digits))
            SetPicture(chosen);
    }
    // Text placed at 0 replaces the whole content, even when inserting; from any other start the
    // existing characters stay.
    if (start == 0)
        BuildTemplate();
    int pos = IsLiteralAt(start) ? NextEditPos(start) : start;
    for (const char* p = text; *p && pos >= 0 && pos < Length(); ++p) {
        char ch = *p;
        if (PutChars(pos, ch)) {
            if (insert)
                InsertCharAt(pos, ch, FALSE);
            else
                PutAt(pos, ch);
            pos = NextEditPos(pos);
        } else if (!keepPrompts && ch == m_prompt) {
            pos = NextEditPos(pos);
        }
    }
    ShowText();
    return 1;
}

// Differs from the LPCTSTR version in more than the type: id mode is off during the call, so the
// picture cannot change. Passing a CString or a plain pointer is therefore a real choice.
int CPicEdit::InsertChars(const CString& text, int start, BOOL insert, BOOL keepPrompts) {
    const BOOL idMode = m_idMode;
    m_idMode = FALSE;
    const int result = InsertChars(text.GetString(), start, insert, keepPrompts);
    m_idMode = idMode;
    return result;
}

// Untrimmed, the result has one character per editable position, so gaps keep their place: "(555)
// -0142" gives "555   0142".
void CPicEdit::GetText(CString& out, BOOL trim) const {
    out.Empty();
    for (int i = 0; i < Length(); ++i)
        if (!IsLiteralAt(i))
            out += m_text[i] == m_prompt ? ' ' : m_text[i];
    if (trim)
        out.TrimRight();
}

void CPicEdit::GetText(LPTSTR buffer, int size, BOOL trim) const {
    if (!buffer || size <= 0)
        return;
    CString text;
    GetText(text, trim);
    const int n = std::min(text.GetLength(), size - 1);
    std::memcpy(buffer, text.GetString(), static_cast<size_t>(n));
    buffer[n] = 0;
}

// Copies the picture, not the entered text, with editable positions still in their letter + 128
// form. Refuses a buffer without room for the terminator instead of cutting.
BOOL CPicEdit::CopyText(LPTSTR buffer, int size) const {
    if (!buffer || m_picture.GetLength() >= size)
        return FALSE;
    std::memcpy(buffer, m_picture.GetString(), static_cast<size_t>(m_picture.GetLength()) + 1);
    return TRUE;
}

void CPicEdit::OnSetFocus(CWnd* pOldWnd) {
    CEdit::OnSetFocus(pOldWnd);
    m_focus = TRUE;
    if (!m_selectOnFocus) {
        const int first = NextEditPos(-1);
        SetSel(first < 0 ? 0 : first, first < 0 ? 0 : first);
        return;
    }
    CString text;
    GetWindowText(text);
    // Selects at most the first 199 characters and leaves trailing blanks out. A prompt other than
    // a blank is selected like text.
    text = text.Left(199);
    int last = text.GetLength();
    while (last > 0 && text[last - 1] == ' ')
        --last;
    SetSel(0, last);
}

void CPicEdit::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    m_focus = FALSE;
}

void CPicEdit::OnLButtonDown(UINT nFlags, CPoint point) {
    // The edit control places the caret first; only then is there a position to snap.
    CEdit::OnLButtonDown(nFlags, point);
    int start = 0, end = 0;
    GetSel(start, end);
    if (start != end)
        return;
    const int p = SnapToEditPos(start);
    if (p != start) {
        SetSel(p, p);
        m_mouseSnap = TRUE;
        m_snapPoint = point;
    }
}

void CPicEdit::OnMouseMove(UINT nFlags, CPoint point) {
    // After a snap, moves to the right of the click are kept from the edit control, which would
    // otherwise stretch a selection over the empty tail.
    if (m_mouseSnap && point.x >= m_snapPoint.x)
        return;
    CEdit::OnMouseMove(nFlags, point);
}

void CPicEdit::OnLButtonUp(UINT nFlags, CPoint point) {
    m_mouseSnap = FALSE;
    CEdit::OnLButtonUp(nFlags, point);
}

// Literals are left out: copying all of "(555) 555-0142" gives "5555550142".
BOOL CPicEdit::OnCopy() {
    int start = 0, end = 0;
    GetSel(start, end);
    CString text;
    for (int i = std::max(0, start); i < end && i < Length(); ++i)
        if (!IsLiteralAt(i))
            text += m_text[i] == m_prompt ? ' ' : m_text[i];
    return platform::PutClipboardText(m_hWnd, text.str());
}

BOOL CPicEdit::OnCut() {
    if (!OnCopy())
        return FALSE;
    // In a read-only field a cut is just a copy and still succeeds.
    if (m_readOnly)
        return TRUE;
    int start = 0, end = 0;
    GetSel(start, end);
    if (start != end) {
        DeleteCharsAt(end, start, TRUE);
        ShowText();
    }
    SetSel(start, start);
    return TRUE;
}

BOOL CPicEdit::OnPaste() {
    int start = 0, end = 0;
    GetSel(start, end);
    if (m_readOnly || !::IsClipboardFormatAvailable(CF_TEXT) || start < 0 || start >= Length())
        return FALSE;
    std::string text;
    if (!platform::ReadClipboardText(m_hWnd, text))
        return FALSE;
    if (start != end)
        DeleteCharsAt(end, start, TRUE);
    // "(1,234)" is how statements print a negative amount: where the
    // position takes a minus sign but no parenthesis, it comes in as
    // "-1,234" instead of losing its parentheses and, with them, its sign.
    const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    // PutChars takes its character by reference, hence the variables. Of the picture letters only
    // D passes both tests: X takes the parenthesis as well, and the others refuse the minus.
    const int signPos = IsLiteralAt(start) ? NextEditPos(start) : start;
    char minus = '-', paren = '(';
    if (first != std::string::npos && last > first && text[first] == '(' && text[last] == ')' &&
        signPos >= 0 && PutChars(signPos, minus) && minus == '-' && !PutChars(signPos, paren))
        text = "-" + text.substr(first + 1, last - first - 1);
    m_undo = m_text;
    // A pasted blank that a position refuses is dropped like the dashes
    // and parentheses around it: taken as an empty position, the blank of
    // "(555) 555-0142" or "12 345" would push the last digits out.
    InsertChars(text.c_str(), start, TRUE, TRUE);
    ShowText();
    // The caret returns to where the paste began, not behind the pasted text.
    const int caret = IsLiteralAt(start) ? NextEditPos(start) : start;
    SetSel(caret < 0 ? start : caret, caret < 0 ? start : caret);
    return TRUE;
}

void CPicEdit::OnClear() {
    m_keyHandled = FALSE;
    OnKeyDown(VK_DELETE, 1, 0);
    // No character message follows this call, so a flag left on could swallow the next one.
    m_keyHandled = FALSE;
}

// Swaps the two texts, so a second undo restores what the first one took back. An empty m_undo
// means there is nothing to undo.
BOOL CPicEdit::OnUndo() {
    if (m_undo.IsEmpty() || m_readOnly)
        return FALSE;
    const CString shown = m_text;
    m_text = m_undo;
    m_undo = shown;
    ShowText();
    SetSel(0, -1);
    return TRUE;
}

BOOL CPicEdit::OnCanUndo() {
    return !m_undo.IsEmpty() && !m_readOnly;
}

void CPicEdit::OnEmptyUndoBuffer() {
    m_undo.Empty();
}

void CPicEdit::OnPaint() {
    // The next edit measures its offset afresh.
    m_paintOffset = -1;
    CEdit::OnPaint();
}

LRESULT CPicEdit::OnCopyMessage(WPARAM, LPARAM) {
    return OnCopy();
}
LRESULT CPicEdit::OnPasteMessage(WPARAM, LPARAM) {
    return OnPaste();
}
LRESULT CPicEdit::OnCutMessage(WPARAM, LPARAM) {
    return OnCut();
}
LRESULT CPicEdit::OnClearMessage(WPARAM, LPARAM) {
    OnClear();
    return 0;
}
LRESULT CPicEdit::OnUndoMessage(WPARAM, LPARAM) {
    return OnUndo();
}
LRESULT CPicEdit::OnCanUndoMessage(WPARAM, LPARAM) {
    return OnCanUndo();
}
LRESULT CPicEdit::OnEmptyUndoMessage(WPARAM, LPARAM) {
    OnEmptyUndoBuffer();
    return 0;
}

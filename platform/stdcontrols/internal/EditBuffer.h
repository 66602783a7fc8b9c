// The text engine behind the edit control: the buffer, its display lines
// (word-wrapped in a multi-line edit without ES_AUTOHSCROLL), the selection
// and caret, key handling, the one-step undo, the text limit and the
// modified flag, with Windows' rules for each.  It knows nothing of windows:
// text widths come from a measuring callback (the control measures with its
// DC and font, tests with a fixed width per character) and the edit control
// turns the Change results into EN_ notifications and the clipboard.
//
// Character positions count bytes of the buffer, where a hard line break is
// "\r\n".  A soft line break (a wrap) takes no room in the buffer; with
// EM_FMTLINES on, Text() shows each as "\r\r\n".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/window/EditDefs.h"

namespace platform {

class EditBuffer {
public:
    // Width in pixels of `length` characters starting a display line.
    using Measure = std::function<int(const char* text, int length)>;

    // What an operation did, for the control to notify and beep.
    struct Change {
        bool changed = false; // the text changed (EN_UPDATE, EN_CHANGE)
        bool maxText = false; // input was cut at the text limit (EN_MAXTEXT)
        bool refused = false; // nothing done that the user asked (beep)
    };

    // Hard and soft line ends as Text() shows them.
    static constexpr const char* kSoftBreak = "\r\r\n";

    explicit EditBuffer(DWORD style = 0);

    DWORD Style() const { return m_style; }
    void SetStyle(DWORD style);
    bool IsMultiLine() const { return (m_style & ES_MULTILINE) != 0; }
    bool IsReadOnly() const { return (m_style & ES_READONLY) != 0; }
    void SetReadOnly(bool readOnly);

    // Lines wrap at `width` pixels in a multi-line edit without
    // ES_AUTOHSCROLL; a single-line edit without ES_AUTOHSCROLL takes no
    // more text than fits.  `width` <= 0 wraps nothing and limits nothing.
    void SetFormat(const Measure& measure, int width);
    // Lines in view: the page for Page Up and Page Down, and the most lines
    // a multi-line edit without ES_AUTOVSCROLL takes (0: no such limit).
    void SetPageLines(int lines) { m_pageLines = lines; }

    // WM_SETTEXT: replaces everything, ignoring the text limit; clears the
    // undo buffer and the modified flag and puts the caret at the start.
    Change SetText(const std::string& text);
    // The text as WM_GETTEXT reads it (soft breaks shown under EM_FMTLINES).
    std::string Text() const;
    int TextLength() const { return static_cast<int>(Text().size()); }
    const std::string& Buffer() const { return m_text; }
    // What the edit shows: the password character in place of each
    // character of a password edit.
    std::string DisplayText(int start, int length) const;

    // EM_FMTLINES.
    void SetFormatLines(bool on) { m_fmtLines = on; }
    bool FormatLines() const { return m_fmtLines; }

    // Display lines.
    int LineCount() const { return static_cast<int>(m_lines.size()); }
    // EM_LINEINDEX: -1 for the caret's line, -1 back for a line that does
    // not exist.
    int LineIndex(int line) const;
    // EM_LINELENGTH: length of the line holding `index` without its break;
    // -1 counts the unselected characters on the lines of the selection.
    int LineLength(int index) const;
    // EM_LINEFROMCHAR: -1 for the line of the selection's start.
    int LineFromChar(int index) const;
    // EM_GETLINE: at most `size` characters of the line, no terminator.
    std::string GetLine(int line, int size) const;
    // The caret's line (after End on a wrapped line, the line it ended).
    int CaretLine() const;

    // Selection.  `anchor` stays, `caret` is where typing goes.
    int Anchor() const { return m_anchor; }
    int Caret() const { return m_caret; }
    int SelStart() const { return m_anchor < m_caret ? m_anchor : m_caret; }
    int SelEnd() const { return m_anchor < m_caret ? m_caret : m_anchor; }
    bool HasSelection() const { return m_anchor != m_caret; }
    std::string SelectedText() const;
    // EM_SETSEL: start -1 drops the selection; end -1 (or any negative
    // value) is the end of the text; the caret goes to `end`.
    void SetSel(int start, int end);

    // Keys the edit handles on WM_KEYDOWN: arrows, Home, End, Page Up and
    // Down (Shift extends, Ctrl moves by words or to the ends) and Delete.
    // Shift+Delete, Shift+Insert and Ctrl+Insert are the clipboard keys:
    // the control handles those with Cut, Paste and Copy.
    Change KeyDown(UINT vk, bool shift, bool ctrl);
    // WM_CHAR: typing, Backspace, Enter and Tab in a multi-line edit.
    // Control characters for the clipboard (Ctrl+C, X, V) are the
    // control's; Ctrl+Z undoes here.
    Change Char(unsigned char ch);
    // EM_REPLACESEL and typing: replaces the selection within the text
    // limit.  Without `canUndo` the undo buffer is emptied.
    Change ReplaceSel(const std::string& text, bool canUndo = true);
    // WM_CLEAR, WM_CUT's deletion, and a paste (text from the clipboard;
    // a single-line edit takes it up to its first line break).
    Change Clear();
    Change Paste(const std::string& text);
    // What WM_COPY and WM_CUT put on the clipboard; nothing for a password
    // edit, which never gives its text away.
    bool CanCopy() const;

    // Undo: one step, and undoing again restores what was undone.
    Change Undo();
    bool CanUndo() const { return m_undo.valid; }
    void EmptyUndoBuffer() { m_undo = UndoRecord{}; }

    // EM_LIMITTEXT: 0 lifts the limit; before any call the user may enter
    // 32767 characters.
    void SetLimitText(int limit);
    int LimitText() const { return m_limit; }

    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    // '*' for a new ES_PASSWORD edit; 0 shows the text.
    char PasswordChar() const { return m_passwordChar; }
    void SetPasswordChar(char ch);

    // Positions: x within a line (from the line's left), and back.
    int XFromChar(int index) const;
    int CharFromX(int line, int x) const;

private:
    struct Line {
        int start = 0;
        int length = 0;   // without its break
        int breakLen = 0; // 2 or 3 for a hard break, 0 for a soft one and the last line
        bool soft = false;
    };
    struct UndoRecord {
        bool valid = false;
        int pos = 0;         // where the change happened
        int inserted = 0;    // characters put in at pos
        std::string removed; // what was there before
        bool typing = false; // can still grow by further typing
    };

    void Relayout();
    void WrapParagraph(int start, int end);
    int Width(int start, int length) const;
    bool FitsWidth(const std::string& text) const;
    int Normalize(int index) const;
    int LineStartOf(int index) const;
    int LineEndOf(int index) const;
    int NextChar(int index) const;
    int PrevChar(int index) const;
    int WordRight(int index) const;
    int WordLeft(int index) const;
    void MoveCaret(int index, bool extend);
    Change Insert(std::string text, bool canUndo, bool typing);
    Change DeleteRange(int start, int end, bool backspace);
    std::string Filter(const std::string& text) const;
    bool Fits(const std::string& candidate) const;

    DWORD m_style;
    std::string m_text;
    std::vector<Line> m_lines;
    Measure m_measure;
    int m_width = 0;
    int m_pageLines = 0;
    int m_anchor = 0;
    int m_caret = 0;
    bool m_caretAtLineEnd = false;
    bool m_fmtLines = false;
    bool m_modified = false;
    int m_limit = 32767;
    char m_passwordChar = 0;
    UndoRecord m_undo;
};

} // namespace platform

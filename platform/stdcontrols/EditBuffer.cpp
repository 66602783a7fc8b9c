/*
 * Holds the text, selection, line layout and one-step undo of an edit control, without drawing
 * anything. Keys and characters come in through KeyDown and Char, and edits end in Insert,
 * DeleteRange, Undo or SetText, which change m_text and then call Relayout. The entries of m_lines
 * are offsets into m_text, so they are valid only until the text, style or width changes. Caret
 * and anchor are offsets too, and m_caretAtLineEnd settles which of two lines the caret is on at a
 * soft wrap. The returned Change tells the caller whether text changed, a limit was hit or the
 * input was refused.
 */
#include "platform/stdcontrols/internal/EditBuffer.h"

#include <algorithm>

#include "platform/core/Cp1252.h"
#include "platform/window/VirtualKeys.h"

namespace platform {

namespace {

constexpr int kNoLimit = 0x7FFFFFFE;

bool BufferBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsBreakChar(char c) {
    return c == '\r' || c == '\n';
}

// Length of the line break starting at `i` ("\r\n" or "\r\r\n"), else 0.
int BreakAt(const std::string& s, size_t i) {
    // A lone '\r' or '\n' is no break and stays an ordinary character of its line.
    if (i + 1 < s.size() && s[i] == '\r' && s[i + 1] == '\n')
        return 2;
    if (i + 2 < s.size() && s[i] == '\r' && s[i + 1] == '\r' && s[i + 2] == '\n')
        return 3;
    return 0;
}

} // namespace

// The Relayout is needed even for empty text: it puts one line into m_lines, and the line lookups
// index that list without checking that it has an entry.
EditBuffer::EditBuffer(DWORD style) : m_style(style) {
    if (m_style & ES_PASSWORD)
        m_passwordChar = '*';
    Relayout();
}

// The style decides whether lines wrap, so the old layout can't be kept.
void EditBuffer::SetStyle(DWORD style) {
    m_style = style;
    Relayout();
}

void EditBuffer::SetReadOnly(bool readOnly) {
    if (readOnly)
        m_style |= ES_READONLY;
    else
        m_style &= ~static_cast<DWORD>(ES_READONLY);
}

void EditBuffer::SetFormat(const Measure& measure, int width) {
    m_measure = measure;
    m_width = width;
    Relayout();
}

void EditBuffer::SetPasswordChar(char ch) {
    m_passwordChar = ch;
    if (ch)
        m_style |= ES_PASSWORD;
    else
        m_style &= ~static_cast<DWORD>(ES_PASSWORD);
}

void EditBuffer::SetLimitText(int limit) {
    m_limit = limit <= 0 ? kNoLimit : limit;
}

// Line wrapping and caret positions both measure through here. With a password character the mask
// is measured instead of the text, so positions agree with what DisplayText returns. Without a
// measure function each character counts as one unit.
int EditBuffer::Width(int start, int length) const {
    if (length <= 0)
        return 0;
    if (m_passwordChar) {
        std::string shown(static_cast<size_t>(length), m_passwordChar);
        return m_measure ? m_measure(shown.data(), length) : length;
    }
    return m_measure ? m_measure(m_text.data() + start, length) : length;
}

// ---------------------------------------------------------------- layout

void EditBuffer::Relayout() {
    m_lines.clear();
    if (!IsMultiLine()) {
        m_lines.push_back({0, static_cast<int>(m_text.size()), 0, false});
        return;
    }
    size_t start = 0;
    for (size_t i = 0; i <= m_text.size();) {
        int brk = i < m_text.size() ? BreakAt(m_text, i) : 0;
        if (i == m_text.size() || brk) {
            WrapParagraph(static_cast<int>(start), static_cast<int>(i));
            // WrapParagraph adds at least one line, even for an empty paragraph, so back() exists.
            // The hard break belongs to the last piece of the wrapped paragraph.
            m_lines.back().breakLen = brk;
            if (!brk)
                break;
            i += static_cast<size_t>(brk);
            start = i;
            // A break at the very end still opens an empty line for the caret: "ab\r\n" gives one
            // line at 0 with length 2 and another at 4 with length 0.
            if (i == m_text.size()) {
                m_lines.push_back({static_cast<int>(i), 0, 0, false});
                break;
            }
            continue;
        }
        ++i;
    }
}

// Windows' word wrap: a line takes as many characters as fit; it breaks
// after the last blank that fits, and blanks at the break hang past the
// edge on the line they end.  A word longer than a line is cut where it
// stops fitting, keeping at least one character per line.
void EditBuffer::WrapParagraph(int start, int end) {
    bool wrap = !(m_style & ES_AUTOHSCROLL) && m_width > 0;
    int pos = start;
    for (;;) {
        // The rest fits, or there is nothing left. For an empty paragraph this adds the one empty
        // line that Relayout counts on.
        if (!wrap || pos >= end || Width(pos, end - pos) <= m_width) {
            m_lines.push_back({pos, end - pos, 0, false});
            return;
        }
        int lo = 0, hi = end - pos; // Width(pos, lo) fits, Width(pos, hi) does not
        // The binary search relies on a longer run never being narrower than a shorter one. lo can
        // end at 0 when even the first character is too wide.
        while (hi - lo > 1) {
            int mid = (lo + hi) / 2;
            if (Width(pos, mid) <= m_width)
                lo = mid;
            else
                hi = mid;
        }
        int cut = pos + lo; // first character that does not fit
        int next;
        // The blanks at the cut stay on this line. With a width of 5 units and one unit per
        // character, "hello  world" is cut at 5, next becomes 7, and the second line starts at the
        // 'w'.
        if (BufferBlank(m_text[static_cast<size_t>(cut)])) {
            next = cut;
            while (next < end && BufferBlank(m_text[static_cast<size_t>(next)]))
                ++next;
        } else {
            // The cut falls inside a word, so go back to the blank before it: at width 5, "ab
            // cdef" breaks into "ab " and "cdef". If the word fills the whole line, it is split at
            // the cut; pos + 1 guarantees progress when nothing fits.
            int k = cut - 1;
            while (k >= pos && !BufferBlank(m_text[static_cast<size_t>(k)]))
                --k;
            next = k >= pos ? k + 1 : std::max(cut, pos + 1);
        }
        // The hanging blanks reached the end of the paragraph. A soft line here would be followed
        // by an empty one that nothing in the text calls for.
        if (next >= end) {
            m_lines.push_back({pos, end - pos, 0, false});
            return;
        }
        m_lines.push_back({pos, next - pos, 0, true});
        pos = next;
    }
}

std::string EditBuffer::Text() const {
    // Soft breaks are put into the returned copy and not into m_text, so offsets into that copy
    // don't match the caret, selection or line offsets.
    if (!m_fmtLines || !IsMultiLine())
        return m_text;
    std::string out;
    out.reserve(m_text.size() + 3 * m_lines.size());
    for (const Line& l : m_lines) {
        out.append(m_text, static_cast<size_t>(l.start),
                   static_cast<size_t>(l.length + l.breakLen));
        if (l.soft)
            out += kSoftBreak;
    }
    return out;
}

std::string EditBuffer::DisplayText(int start, int length) const {
    start = std::clamp(start, 0, static_cast<int>(m_text.size()));
    length = std::clamp(length, 0, static_cast<int>(m_text.size()) - start);
    if (m_passwordChar)
        return std::string(static_cast<size_t>(length), m_passwordChar);
    return m_text.substr(static_cast<size_t>(start), static_cast<size_t>(length));
}

// ---------------------------------------------------------------- lines

int EditBuffer::LineFromChar(int index) const {
    if (index < 0)
        index = SelStart();
    auto it = std::upper_bound(m_lines.begin(), m_lines.end(), index,
                               [](int i, const Line& l) { return i < l.start; });
    return std::max(0, static_cast<int>(it - m_lines.begin()) - 1);
}

// At a soft wrap the end of one line and the start of the next are the same offset. The flag says
// that the caret is shown at the end of the earlier one, so step back a line.
int EditBuffer::CaretLine() const {
    int line = LineFromChar(m_caret);
    if (m_caretAtLineEnd && line > 0 && m_lines[static_cast<size_t>(line)].start == m_caret &&
        m_lines[static_cast<size_t>(line - 1)].soft)
        --line;
    return line;
}

// A negative line means the caret's line, and a line past the last gives -1.
int EditBuffer::LineIndex(int line) const {
    if (line < 0)
        line = CaretLine();
    if (line >= LineCount())
        return -1;
    return m_lines[static_cast<size_t>(line)].start;
}

int EditBuffer::LineLength(int index) const {
    if (!IsMultiLine())
        return static_cast<int>(m_text.size());
    // A negative index asks for the unselected characters on the lines that the selection touches.
    // On a line of 10 with 3 to 6 selected, that is 3 before and 4 after, so 7.
    if (index < 0) {
        const Line& first = m_lines[static_cast<size_t>(LineFromChar(SelStart()))];
        const Line& last = m_lines[static_cast<size_t>(LineFromChar(SelEnd()))];
        return std::max(0, SelStart() - first.start) +
               std::max(0, last.start + last.length - SelEnd());
    }
    return m_lines[static_cast<size_t>(LineFromChar(index))].length;
}

// The line comes without its break and is cut to `size` characters. A single-line edit ignores the
// line number, and a line out of range gives an empty string.
std::string EditBuffer::GetLine(int line, int size) const {
    if (size <= 0)
        return {};
    if (!IsMultiLine())
        line = 0;
    if (line < 0 || line >= LineCount())
        return {};
    const Line& l = m_lines[static_cast<size_t>(line)];
    return m_text.substr(static_cast<size_t>(l.start),
                         static_cast<size_t>(std::min(l.length, size)));
}

int EditBuffer::XFromChar(int index) const {
    index = Normalize(index);
    // The end-of-line flag concerns the caret alone, so any other index at a soft wrap is measured
    // as the start of the later line.
    int line = index == m_caret ? CaretLine() : LineFromChar(index);
    const Line& l = m_lines[static_cast<size_t>(line)];
    return Width(l.start, index - l.start);
}

int EditBuffer::CharFromX(int line, int x) const {
    line = std::clamp(line, 0, LineCount() - 1);
    const Line& l = m_lines[static_cast<size_t>(line)];
    int prev = 0;
    // The nearer edge of a character wins, compared in doubled values to avoid halving. For a
    // first character 8 wide, x = 3 gives 6 < 8 and lands before it, while x = 4 lands after it.
    // The result stays within the line's text, before any break.
    for (int i = 1; i <= l.length; ++i) {
        int w = Width(l.start, i);
        if (2 * x < prev + w)
            return l.start + i - 1;
        prev = w;
    }
    return l.start + l.length;
}

// ---------------------------------------------------------------- caret

// A position inside a line break stands for the end of its line.
int EditBuffer::Normalize(int index) const {
    // In "ab\r\ncd", index 3 lies between '\r' and '\n' and becomes 2. The caret thus can't split
    // a break that the layout knows of.
    index = std::clamp(index, 0, static_cast<int>(m_text.size()));
    const Line& l = m_lines[static_cast<size_t>(LineFromChar(index))];
    if (l.breakLen && index > l.start + l.length)
        return l.start + l.length;
    return index;
}

// Normalize makes one step back cross a whole break: from 4 in "ab\r\ncd", index 3 turns into 2.
int EditBuffer::PrevChar(int index) const {
    return index <= 0 ? 0 : Normalize(index - 1);
}

int EditBuffer::NextChar(int index) const {
    const Line& l = m_lines[static_cast<size_t>(LineFromChar(index))];
    // At the end of a line's text, the step covers the whole break, whether it is 2 or 3
    // characters long.
    if (l.breakLen && index == l.start + l.length)
        return index + l.breakLen;
    return std::min(index + 1, static_cast<int>(m_text.size()));
}

// Ctrl+Right: to the start of the next word; from a line's end to the
// start of the next line.
int EditBuffer::WordRight(int index) const {
    int n = static_cast<int>(m_text.size());
    if (index >= n)
        return n;
    if (IsBreakChar(m_text[static_cast<size_t>(index)]))
        return NextChar(index);
    // Both loops stop at a break as well, so the caret rests at the line's end before another call
    // takes it to the next line.
    while (index < n && !BufferBlank(m_text[static_cast<size_t>(index)]) &&
           !IsBreakChar(m_text[static_cast<size_t>(index)]))
        ++index;
    while (index < n && BufferBlank(m_text[static_cast<size_t>(index)]))
        ++index;
    return index;
}

// Ctrl+Left: to the start of this word or the one before, across line ends.
int EditBuffer::WordLeft(int index) const {
    while (index > 0 && BufferBlank(m_text[static_cast<size_t>(index - 1)]))
        --index;
    // At most one break is crossed per call. From 4 in "ab\r\ncd", PrevChar gives 2 and the word
    // loop then goes on to 0.
    if (index > 0 && IsBreakChar(m_text[static_cast<size_t>(index - 1)])) {
        index = PrevChar(index);
        while (index > 0 && BufferBlank(m_text[static_cast<size_t>(index - 1)]))
            --index;
    }
    while (index > 0 && !BufferBlank(m_text[static_cast<size_t>(index - 1)]) &&
           !IsBreakChar(m_text[static_cast<size_t>(index - 1)]))
        --index;
    return index;
}

// With `extend` the anchor stays put and the selection grows or shrinks. The end-of-line flag is
// cleared here, so a caller that wants it must set it afterwards.
void EditBuffer::MoveCaret(int index, bool extend) {
    m_caret = Normalize(index);
    if (!extend)
        m_anchor = m_caret;
    m_caretAtLineEnd = false;
}

void EditBuffer::SetSel(int start, int end) {
    m_caretAtLineEnd = false;
    // A start of -1 drops the selection and leaves the caret where it is. Otherwise a negative end
    // means the end of the text, so 0 and -1 select everything, with the caret at the end.
    if (start == -1) {
        m_anchor = m_caret;
        return;
    }
    int n = static_cast<int>(m_text.size());
    if (end < 0)
        end = n;
    m_anchor = Normalize(start < 0 ? 0 : start);
    m_caret = Normalize(end);
}

std::string EditBuffer::SelectedText() const {
    return m_text.substr(static_cast<size_t>(SelStart()),
                         static_cast<size_t>(SelEnd() - SelStart()));
}

// Moves the caret or deletes forward. Plain movement returns an empty Change, because that reports
// edits and not caret or selection changes.
EditBuffer::Change EditBuffer::KeyDown(UINT vk, bool shift, bool ctrl) {
    bool multi = IsMultiLine();
    // A single-line edit has no line above or below, so Up and Down act as Left and Right,
    // modifiers included.
    if (!multi && (vk == VK_UP || vk == VK_DOWN))
        vk = vk == VK_UP ? VK_LEFT : VK_RIGHT;
    switch (vk) {
    case VK_LEFT:
        // Without Shift or Ctrl, an arrow over a selection just collapses it to the side the arrow
        // points to, without a further step.
        if (ctrl)
            MoveCaret(WordLeft(m_caret), shift);
        else if (!shift && HasSelection())
            MoveCaret(SelStart(), false);
        else
            MoveCaret(PrevChar(m_caret), shift);
        break;
    case VK_RIGHT:
        if (ctrl)
            MoveCaret(WordRight(m_caret), shift);
        else if (!shift && HasSelection())
            MoveCaret(SelEnd(), false);
        else
            MoveCaret(NextChar(m_caret), shift);
        break;
    case VK_HOME:
        MoveCaret(ctrl ? 0 : m_lines[static_cast<size_t>(CaretLine())].start, shift);
        break;
    case VK_END:
        if (ctrl) {
            MoveCaret(static_cast<int>(m_text.size()), shift);
        } else {
            const Line& l = m_lines[static_cast<size_t>(CaretLine())];
            MoveCaret(l.start + l.length, shift);
            // This has to follow MoveCaret, which clears the flag. Without it, End on a wrapped
            // line would show the caret at the start of the next line.
            m_caretAtLineEnd = l.soft;
        }
        break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
        if (ctrl && (vk == VK_UP || vk == VK_DOWN))
            break;
        // The page step is kept at 1 or more, so that the page keys still move when no page height
        // has been set.
        int step = vk == VK_UP || vk == VK_DOWN ? 1 : std::max(1, m_pageLines);
        int from = CaretLine();
        int x = Width(m_lines[static_cast<size_t>(from)].start,
                      m_caret - m_lines[static_cast<size_t>(from)].start);
        // Clamping keeps the move inside the text: going up from the first line stays on it, and a
        // page past the end stops at the last line.
        int to = std::clamp(vk == VK_UP || vk == VK_PRIOR ? from - step : from + step, 0,
                            LineCount() - 1);
        int index = CharFromX(to, x);
        MoveCaret(index, shift);
        const Line& l = m_lines[static_cast<size_t>(to)];
        // The end of a soft line is also the start of the next one, so without the flag the caret
        // would appear one line lower than the line it was sent to.
        m_caretAtLineEnd = l.soft && index == l.start + l.length;
        break;
    }
    case VK_DELETE:
        if (shift) // Shift+Delete is Cut: the control's
            break;
        if (IsReadOnly())
            return {false, false, true};
        if (HasSelection())
            return DeleteRange(SelStart(), SelEnd(), false);
        // NextChar makes Delete take a whole line break at once rather than leave half of it.
        if (m_caret < static_cast<int>(m_text.size()))
            return DeleteRange(m_caret, NextChar(m_caret), false);
        break;
    default:
        break;
    }
    return {};
}

// ---------------------------------------------------------------- editing

EditBuffer::Change EditBuffer::Char(unsigned char ch) {
    bool multi = IsMultiLine();
    if (ch == 0x1A) // Ctrl+Z
        return IsReadOnly() ? Change{false, false, true} : Undo();
    if (ch == '\b') {
        if (IsReadOnly())
            return {false, false, true};
        if (HasSelection())
            return DeleteRange(SelStart(), SelEnd(), true);
        if (m_caret > 0)
            return DeleteRange(PrevChar(m_caret), m_caret, true);
        return {};
    }
    std::string typed;
    // Either character is stored as "\r\n", because a lone one would not count as a break in the
    // layout.
    if (ch == '\r' || ch == '\n') {
        if (!multi)
            return {false, false, true};
        typed = "\r\n";
    } else if (ch == '\t') {
        if (!multi)
            return {};
        typed = "\t";
    } else if (ch < 0x20 || ch == 0x7F) {
        return {};
    } else {
        // The digit filter sits in the typing path alone; Paste and ReplaceSel go straight to
        // Insert and are not checked against ES_NUMBER.
        if ((m_style & ES_NUMBER) && (ch < '0' || ch > '9'))
            return {false, false, true};
        typed.assign(1, static_cast<char>(ch));
    }
    if (IsReadOnly())
        return {false, false, true};
    return Insert(typed, true, true);
}

// Unlike Char and Paste, this has no read-only test, so the program can still replace text in an
// edit that the user can't change.
EditBuffer::Change EditBuffer::ReplaceSel(const std::string& text, bool canUndo) {
    return Insert(text, canUndo, false);
}

EditBuffer::Change EditBuffer::Clear() {
    if (IsReadOnly())
        return {false, false, true};
    if (!HasSelection())
        return {};
    Change c = DeleteRange(SelStart(), SelEnd(), false);
    m_undo.typing = false;
    return c;
}

EditBuffer::Change EditBuffer::Paste(const std::string& text) {
    if (IsReadOnly())
        return {false, false, true};
    std::string t = text;
    // A single line takes the pasted text up to its first break: "one\r\ntwo" inserts "one".
    if (!IsMultiLine()) {
        size_t cut = t.find_first_of("\r\n");
        if (cut != std::string::npos)
            t.resize(cut);
    }
    // Passing false for typing gives the paste an undo record of its own, apart from characters
    // typed before or after it.
    return Insert(t, true, false);
}

bool EditBuffer::CanCopy() const {
    return HasSelection() && !m_passwordChar;
}

// Case is changed byte for byte, so the length stays the same and the limits worked out in Insert
// hold. Uppercase wins if both styles are set.
std::string EditBuffer::Filter(const std::string& text) const {
    std::string out = text;
    if (m_style & ES_UPPERCASE)
        for (char& c : out)
            c = static_cast<char>(cp1252::ToUpper(static_cast<unsigned char>(c)));
    else if (m_style & ES_LOWERCASE)
        for (char& c : out)
            c = static_cast<char>(cp1252::ToLower(static_cast<unsigned char>(c)));
    return out;
}

// Whether the text would fit an edit that does not scroll: a single line
// no wider than the edit, or no more lines than are in view.
bool EditBuffer::Fits(const std::string& candidate) const {
    if (IsMultiLine()) {
        if ((m_style & ES_AUTOVSCROLL) || m_pageLines <= 0)
            return true;
        // The candidate is laid out in a separate buffer with the same measure and width, so this
        // buffer's lines stay valid for the text it still holds.
        EditBuffer probe(m_style);
        probe.m_measure = m_measure;
        probe.m_width = m_width;
        probe.m_text = candidate;
        probe.Relayout();
        return probe.LineCount() <= m_pageLines;
    }
    if ((m_style & ES_AUTOHSCROLL) || m_width <= 0)
        return true;
    // The mask is applied here as in Width, which can't be used because it reads m_text and the
    // candidate isn't there yet.
    std::string shown = m_passwordChar ? std::string(candidate.size(), m_passwordChar) : candidate;
    int w = m_measure ? m_measure(shown.data(), static_cast<int>(shown.size()))
                      : static_cast<int>(shown.size());
    return w <= m_width;
}

// Replaces the selection with `text`, shortened first to the character limit and then to what fits
// the view. m_text is left alone until both checks are done, so a refusal changes nothing.
EditBuffer::Change EditBuffer::Insert(std::string text, bool canUndo, bool typing) {
    Change result;
    text = Filter(text);
    int start = SelStart();
    int removedLen = SelEnd() - start;
    std::string removed =
        m_text.substr(static_cast<size_t>(start), static_cast<size_t>(removedLen));
    // The selected characters count as free room because they are about to go: a limit of 10, a
    // text of 8 and 3 selected leave 5. The result is negative if the text is already over the
    // limit.
    long long available =
        static_cast<long long>(m_limit) - (static_cast<long long>(m_text.size()) - removedLen);
    auto trimBreak = [&](size_t keep) {
        // never keep half of a line break
        if (keep > 0 && keep < text.size() && text[keep - 1] == '\r')
            while (keep > 0 && text[keep - 1] == '\r')
                --keep;
        text.resize(keep);
    };
    if (static_cast<long long>(text.size()) > available) {
        trimBreak(available > 0 ? static_cast<size_t>(available) : 0);
        result.maxText = true;
    }
    auto candidate = [&](size_t keep) {
        std::string s = m_text;
        s.replace(static_cast<size_t>(start), static_cast<size_t>(removedLen), text, 0, keep);
        return s;
    };
    if (!Fits(candidate(text.size()))) {
        // That 0 fits is assumed here and not tested. The check after trimming covers the case
        // where even an empty insertion is too much, and then refuses the whole edit.
        size_t lo = 0, hi = text.size(); // lo fits, hi does not
        while (hi - lo > 1) {
            size_t mid = (lo + hi) / 2;
            if (Fits(candidate(mid)))
                lo = mid;
            else
                hi = mid;
        }
        trimBreak(lo);
        result.maxText = true;
        if (!Fits(candidate(text.size())))
            return {false, true, true};
    }
    // Nothing goes in and nothing comes out, so the undo record and the modified flag are left as
    // they were. It counts as refused if a limit took the text away.
    if (text.empty() && removed.empty()) {
        result.refused = result.maxText;
        return result;
    }
    m_text.replace(static_cast<size_t>(start), static_cast<size_t>(removedLen), text);
    int inserted = static_cast<int>(text.size());
    // An edit that can't be undone must drop the old record, whose offsets would no longer match
    // the text.
    if (!canUndo) {
        m_undo = UndoRecord{};
    } else if (typing && removed.empty() && m_undo.valid && m_undo.typing &&
               m_undo.pos + m_undo.inserted == start) {
        // Typing on from where the last typed run ended widens the same record: 'a', 'b', 'c'
        // typed at 4 give position 4 with 3 inserted, and one Undo removes all three.
        m_undo.inserted += inserted;
    } else {
        m_undo = UndoRecord{true, start, inserted, removed, typing};
    }
    m_anchor = m_caret = start + inserted;
    m_caretAtLineEnd = false;
    m_modified = true;
    Relayout();
    result.changed = true;
    return result;
}

// Deleting: a Backspace over what was just typed takes it out of the
// insertion to undo; runs of Backspace or Delete gather into one step.
EditBuffer::Change EditBuffer::DeleteRange(int start, int end, bool backspace) {
    if (end <= start)
        return {};
    std::string removed =
        m_text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    // This is read before the caret moves. Deleting a selection starts a new undo record, and only
    // single steps are joined to an earlier one.
    bool wasCollapsed = !HasSelection();
    if (wasCollapsed && backspace && m_undo.valid && m_undo.typing && m_undo.inserted > 0 &&
        end == m_undo.pos + m_undo.inserted && start >= m_undo.pos) {
        // The record needs no copy of the deleted text, since those characters weren't there
        // before the typing began.
        m_undo.inserted -= end - start;
    } else if (wasCollapsed && m_undo.valid && !m_undo.typing && m_undo.inserted == 0 &&
               backspace && end == m_undo.pos) {
        // Backspace moves left, so the new piece goes in front: on "abc" the removed text grows
        // from "c" to "bc", and the position falls from 2 to 1.
        m_undo.pos = start;
        m_undo.removed = removed + m_undo.removed;
    } else if (wasCollapsed && m_undo.valid && !m_undo.typing && m_undo.inserted == 0 &&
               !backspace && start == m_undo.pos) {
        // Delete keeps its position while the text moves up to it, so the new piece goes at the
        // end.
        m_undo.removed += removed;
    } else {
        m_undo = UndoRecord{true, start, 0, removed, false};
    }
    m_text.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
    m_anchor = m_caret = start;
    m_caretAtLineEnd = false;
    m_modified = true;
    Relayout();
    return {true, false, false};
}

EditBuffer::Change EditBuffer::Undo() {
    if (!m_undo.valid)
        return {};
    // The record is copied because it is overwritten below with its own inverse. Undoing "xy"
    // typed at 3 leaves a record at 3 with nothing inserted and "xy" removed, so the next Undo
    // puts it back. Its typing flag is false, so later typing starts a new record.
    UndoRecord u = m_undo;
    std::string current =
        m_text.substr(static_cast<size_t>(u.pos), static_cast<size_t>(u.inserted));
    m_text.replace(static_cast<size_t>(u.pos), static_cast<size_t>(u.inserted), u.removed);
    m_undo = UndoRecord{true, u.pos, static_cast<int>(u.removed.size()), current, false};
    // What came back is selected, so a second undo is seen to redo.
    m_anchor = u.pos;
    m_caret = u.pos + static_cast<int>(u.removed.size());
    m_caretAtLineEnd = false;
    m_modified = true;
    Relayout();
    return {true, false, false};
}

// Starts afresh with the caret at 0 and the text unmodified. The undo record is dropped because
// its offsets belong to the old text.
EditBuffer::Change EditBuffer::SetText(const std::string& text) {
    m_text = text;
    m_anchor = m_caret = 0;
    m_caretAtLineEnd = false;
    m_undo = UndoRecord{};
    m_modified = false;
    Relayout();
    return {true, false, false};
}

} // namespace platform

/*
 * Runs the "Edit" window class: Proc turns window messages into calls on an EditBuffer, which
 * holds the text, selection and line breaks, while EditState keeps what the screen needs, such as
 * font sizes, margins, tab stops and scroll position. Changes made by the user pass through
 * Report, which repaints, scrolls the caret into view and notifies the parent. The buffer measures
 * text through a callback into this code, so a new font, width, margin or tab stop has to be
 * followed by Reformat. The state is created at WM_NCCREATE and freed at WM_NCDESTROY; a
 * notification handler may destroy the window, and the state with it.
 */
#include "platform/stdcontrols/internal/EditControl.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/GlobalMemory.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/stdcontrols/ControlCommon.h"
#include "platform/window/Clipboard.h"
#include "platform/window/ClipboardText.h"
#include "platform/window/MenuLoop.h"
#include "platform/window/MenuTable.h"

namespace platform {

namespace {

// Pixels left blank at each side until EM_SETMARGINS sets others; EC_USEFONTINFO goes back to it.
constexpr int kMargin = 1;

// One per window, owned by it: allocated in Proc at WM_NCCREATE and deleted at WM_NCDESTROY. Pixel
// values are relative to the rectangle FormatRect gives.
struct EditState {
    HWND hwnd = nullptr;
    EditBuffer buf;
    // Kept for drawing and WM_GETFONT but not owned; it is not deleted with the state.
    HFONT font = nullptr;
    HDC measure = nullptr; // memory DC with the font, for widths
    // Divides heights in VisibleLines and CharFromPoint, so it must stay above zero.
    int lineHeight = 13;
    // The display line drawn at the top; lines count from 0.
    int firstLine = 0;
    // Pixels the text is scrolled to the left, the same for each line.
    int xOffset = 0;
    bool focused = false;
    // Set while a press in this edit holds the mouse; only then do mouse moves extend the
    // selection.
    bool tracking = false;
    std::vector<int> tabStops; // pixels; empty: every 8 average characters
    int aveChar = 6;
    int leftMargin = kMargin; // EM_SETMARGINS
    int rightMargin = kMargin;
};

EditState* EditOf(HWND hwnd) {
    return ControlCommon::State<EditState>(hwnd);
}

// The distance between default stops: 48 pixels for an average character of 6.
int TabWidth(const EditState* s) {
    return 8 * s->aveChar;
}

// x after the tab at `x` (pixels from the line's start).
int NextTab(const EditState* s, int x) {
    for (size_t i = 0; i < s->tabStops.size(); ++i)
        if (s->tabStops[i] > x)
            return s->tabStops[i];
    // Past the last stop a lone stop repeats as an interval, while several give way to the default
    // width. One stop at 40 and x = 85 give 85 / 40 + 1 = 3, so 120.
    int every = s->tabStops.size() == 1 ? s->tabStops[0] : TabWidth(s);
    // A small stop can scale down to 0 pixels, which would divide by zero below.
    if (every <= 0)
        every = TabWidth(s);
    // A tab that starts exactly on a stop still moves on: with an interval of 48, x = 48 gives 96.
    return (x / every + 1) * every;
}

// Measures the pieces between tabs and lets each tab jump to the next stop. The text must begin at
// the line's start, because stops count from there. With characters 6 wide and stops every 48,
// "ab", a tab and "c" go 12, 48, 54.
int MeasureRun(const EditState* s, const char* text, int length) {
    int x = 0, start = 0;
    for (int i = 0; i <= length; ++i) {
        // The extra turn at i == length adds the piece after the last tab; that test comes first
        // so that text[length] is not read.
        if (i == length || text[i] == '\t') {
            x += ControlCommon::TextWidth(s->measure, text + start, i - start);
            if (i < length)
                x = NextTab(s, x);
            start = i + 1;
        }
    }
    return x;
}

// The area text is laid out in: the client area less the side margins. Painting, hit testing and
// the caret all start from it, so they agree on positions.
RECT FormatRect(HWND hwnd) {
    RECT r{};
    ::GetClientRect(hwnd, &r);
    const EditState* s = EditOf(hwnd);
    r.left += s ? s->leftMargin : kMargin;
    r.right -= s ? s->rightMargin : kMargin;
    // Margins wider than the window give a width of zero, not a negative one.
    if (r.right < r.left)
        r.right = r.left;
    return r;
}

// Counts whole lines only: a height of 50 with lines of 13 gives 3. A window lower than one line
// still counts 1, so page and scroll arithmetic has something to move by.
int VisibleLines(const EditState* s) {
    RECT r = FormatRect(s->hwnd);
    return std::max(1, static_cast<int>(r.bottom - r.top) / s->lineHeight);
}

// Selects the font into the measuring DC, where it stays for each later width. The fallbacks keep
// line height and character width above zero. Text already laid out needs Reformat afterwards.
void SetupFont(EditState* s) {
    ::SelectObject(s->measure, ControlCommon::FontOr(s->font));
    TEXTMETRIC tm{};
    ::GetTextMetrics(s->measure, &tm);
    s->lineHeight = tm.tmHeight > 0 ? tm.tmHeight : 13;
    s->aveChar = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 6;
}

// Gives the buffer its measuring function, wrapping width and page size. The callback holds s
// itself, which works because the buffer is a member of s and goes with it.
void Reformat(EditState* s) {
    RECT r = FormatRect(s->hwnd);
    s->buf.SetFormat([s](const char* t, int n) { return MeasureRun(s, t, n); },
                     static_cast<int>(r.right - r.left));
    s->buf.SetPageLines(VisibleLines(s));
}

void UpdateScrollBars(EditState* s) {
    DWORD style = static_cast<DWORD>(::GetWindowLong(s->hwnd, GWL_STYLE));
    if (!(style & WS_VSCROLL))
        return;
    // The upper end is the last line's index, counted in. With 10 lines and a page of 4 the thumb
    // stops at 9 - 4 + 1 = 6, where the last page is full.
    SCROLLINFO si{sizeof(SCROLLINFO),
                  SIF_RANGE | SIF_PAGE | SIF_POS,
                  0,
                  std::max(0, s->buf.LineCount() - 1),
                  static_cast<UINT>(VisibleLines(s)),
                  s->firstLine,
                  0};
    ::SetScrollInfo(s->hwnd, SB_VERT, &si, TRUE);
}

// How far a centred or right-aligned line of a multi-line edit moves right.
// Blanks after a line's last character are room to type in, not text to
// align: a picture edit pads its value with them to the field's width. A
// line wider than the edit is not moved: it scrolls as a left-aligned one.
int AlignShift(const EditState* s, int line) {
    const DWORD style = static_cast<DWORD>(::GetWindowLong(s->hwnd, GWL_STYLE));
    if (!(style & (ES_CENTER | ES_RIGHT)) || !s->buf.IsMultiLine())
        return 0;
    const int start = s->buf.LineIndex(line);
    const std::string shown = s->buf.DisplayText(start, s->buf.LineLength(start));
    // A line of nothing but blanks has width 0 and is placed like an empty one.
    const size_t end = shown.find_last_not_of(' ');
    const int width =
        end == std::string::npos ? 0 : MeasureRun(s, shown.c_str(), static_cast<int>(end + 1));
    const RECT fr = FormatRect(s->hwnd);
    const int room = static_cast<int>(fr.right - fr.left) - width;
    if (room <= 0)
        return 0;
    // With 100 pixels for a text of 40 the room is 60: a centred line moves 30, a right-aligned
    // one 60. If both styles are set, centring wins.
    return (style & ES_CENTER) ? room / 2 : room;
}

// The caret belongs to the thread, not to this window: without the focus test an edit changed in
// the background would move the caret of another one.
void PlaceCaret(EditState* s) {
    if (!s->focused)
        return;
    int line = s->buf.CaretLine();
    int x = s->buf.XFromChar(s->buf.Caret());
    RECT r = FormatRect(s->hwnd);
    ::SetCaretPos(r.left + AlignShift(s, line) + x - s->xOffset,
                  r.top + (line - s->firstLine) * s->lineHeight);
}

// Scrolls so the caret is in view; tells the parent of scrolling.
void ScrollToCaret(EditState* s, bool notify) {
    RECT r = FormatRect(s->hwnd);
    int width = static_cast<int>(r.right - r.left);
    int line = s->buf.CaretLine();
    int visible = VisibleLines(s);
    // Kept to see at the end whether the view really moved; only then is there a repaint and a
    // notice.
    int first = s->firstLine, x0 = s->xOffset;
    if (s->buf.IsMultiLine()) {
        if (line < s->firstLine)
            s->firstLine = line;
        else if (line >= s->firstLine + visible)
            s->firstLine = line - visible + 1;
        s->firstLine = std::clamp(s->firstLine, 0, std::max(0, s->buf.LineCount() - 1));
    }
    int x = s->buf.XFromChar(s->buf.Caret());
    if (AlignShift(s, line) > 0) {
        // An aligned line that fits is never scrolled.
        x = 0;
        s->xOffset = 0;
    }
    // Sideways the view jumps a third of its width beyond the caret, so that it does not scroll at
    // each character. From offset 0, a width of 90 and a caret at 200 give 200 - 90 + 30 = 140,
    // which shows the caret at 60.
    if (x < s->xOffset)
        s->xOffset = std::max(0, x - width / 3);
    else if (x >= s->xOffset + width)
        s->xOffset = x - width + width / 3;
    // A line that fits is shown from its start, and a long one never leaves
    // blank room after its end: an offset kept from a narrower size would
    // hide text that has room now.
    const int lineStart = s->buf.LineIndex(line);
    const int lineEnd = s->buf.XFromChar(lineStart + s->buf.LineLength(lineStart));
    // The extra pixel leaves a column for the caret after the last character. A line ending at 200
    // in a width of 90 limits the offset to 111, so a caret at its end stands at 89, the last
    // column.
    s->xOffset = std::min(s->xOffset, std::max(0, lineEnd - width + 1));
    // A multi-line edit without ES_AUTOHSCROLL does not scroll sideways, whatever was worked out
    // above.
    if (!s->buf.IsMultiLine() || (s->buf.Style() & ES_AUTOHSCROLL)) {
        // nothing more
    } else {
        s->xOffset = 0;
    }
    // The repaint does not depend on notify, which only keeps the parent from hearing of scrolling
    // that a program's own message or a resize caused.
    if (first != s->firstLine || x0 != s->xOffset) {
        ::InvalidateRect(s->hwnd, nullptr, TRUE);
        if (notify && first != s->firstLine)
            ControlCommon::Notify(s->hwnd, EN_VSCROLL);
        if (notify && x0 != s->xOffset)
            ControlCommon::Notify(s->hwnd, EN_HSCROLL);
    }
    UpdateScrollBars(s);
    PlaceCaret(s);
}

// After a change by the user or EM_REPLACESEL: EN_UPDATE before the new
// text shows, EN_CHANGE after; EN_MAXTEXT when input was cut.
void Report(EditState* s, const EditBuffer::Change& c, bool changeNotices = true) {
    // Held apart from s, since a handler for the change notices may destroy the window, which
    // frees s. After those notices only h and c are used.
    HWND h = s->hwnd;
    // InvalidateRect only marks the window for painting, which is why EN_UPDATE still comes before
    // the new text is on the screen. The other branch serves moves of the caret or selection,
    // which bring no change notice.
    if (c.changed) {
        ::InvalidateRect(h, nullptr, TRUE);
        ScrollToCaret(s, true);
        if (changeNotices) {
            ControlCommon::Notify(h, EN_UPDATE);
            if (!::IsWindow(h))
                return;
            ControlCommon::Notify(h, EN_CHANGE);
            if (!::IsWindow(h))
                return;
        }
    } else {
        ::InvalidateRect(h, nullptr, FALSE);
        ScrollToCaret(s, true);
    }
    if (c.maxText)
        ControlCommon::Notify(h, EN_MAXTEXT);
    // A beep is for input refused for another reason than the length limit; EN_MAXTEXT already
    // tells the parent of that one.
    if (c.refused && !c.maxText)
        ::MessageBeep(0);
}

// When CanCopy says no, the clipboard keeps what it had.
void Copy(EditState* s) {
    if (s->buf.CanCopy())
        PutClipboardText(s->hwnd, s->buf.SelectedText());
}

// Copies before clearing, because Clear takes away the selection that Copy reads. Text that may
// not be copied is not deleted either.
void Cut(EditState* s) {
    if (!s->buf.CanCopy() || s->buf.IsReadOnly())
        return;
    Copy(s);
    Report(s, s->buf.Clear());
}

// The buffer decides how much of the clipboard text goes in, and Report passes on its answer, so a
// paste brings the same notices as typing.
void Paste(EditState* s) {
    Report(s, s->buf.Paste(ClipboardText(s->hwnd)));
}

// The box's own context menu, each item grayed when it could not act, run
// at the point (screen coordinates; -1 from the keyboard: the box's middle).
void ContextMenu(EditState* s, LPARAM at) {
    // Numbered from 1, because TrackPopupMenu returns 0 when the menu is closed without a choice.
    enum : UINT { kUndo = 1, kCut, kCopy, kPaste, kDelete, kSelectAll };
    HWND h = s->hwnd;
    // Taking the focus first makes Paint show the selection that the menu's commands will act on.
    if (::GetFocus() != h)
        ::SetFocus(h);
    const bool writable = !s->buf.IsReadOnly();
    const bool selected = s->buf.SelEnd() > s->buf.SelStart();
    const int length = s->buf.TextLength();
    auto grayed = [](bool can) { return MF_STRING | (can ? 0u : MF_GRAYED); };
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenu(menu, grayed(writable && s->buf.CanUndo()), kUndo, "&Undo");
    ::AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenu(menu, grayed(writable && s->buf.CanCopy()), kCut, "Cu&t");
    ::AppendMenu(menu, grayed(s->buf.CanCopy()), kCopy, "&Copy");
    ::AppendMenu(menu, grayed(writable && ::IsClipboardFormatAvailable(CF_TEXT)), kPaste, "&Paste");
    ::AppendMenu(menu, grayed(writable && selected), kDelete, "&Delete");
    ::AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenu(menu, grayed(length > 0 && (s->buf.SelStart() > 0 || s->buf.SelEnd() < length)),
                 kSelectAll, "Select &All");
    // These macros keep the sign, which matters for points on a screen left of or above the main
    // one.
    POINT pt{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (at == -1) {
        RECT r;
        ::GetClientRect(h, &r);
        pt = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(h, &pt);
    }
    // TPM_RETURNCMD hands back the chosen item instead of posting WM_COMMAND, so the parent does
    // not see these private numbers.
    const UINT cmd = static_cast<UINT>(
        ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, pt.x,
                         pt.y, 0, h, nullptr));
    ::DestroyMenu(menu);
    // Messages are handled while the menu is open, and one of them may have destroyed the window
    // and freed s.
    if (!::IsWindow(h))
        return;
    // Commands are sent as messages, not called directly, so a procedure that subclasses the edit
    // sees them as it would from any sender. From here on s is not used.
    switch (cmd) {
    case kUndo:
        ::SendMessage(h, WM_UNDO, 0, 0);
        break;
    case kCut:
        ::SendMessage(h, WM_CUT, 0, 0);
        break;
    case kCopy:
        ::SendMessage(h, WM_COPY, 0, 0);
        break;
    case kPaste:
        ::SendMessage(h, WM_PASTE, 0, 0);
        break;
    case kDelete:
        ::SendMessage(h, WM_CLEAR, 0, 0);
        break;
    case kSelectAll:
        ::SendMessage(h, EM_SETSEL, 0, -1);
        break;
    default:
        break;
    }
}

// Draws characters [from, to) of a display line whose first character is
// `start`, at x (pixels from the line's start, before scrolling).
void DrawRun(EditState* s, HDC dc, int start, int from, int to, int left, int top) {
    // Takes the text from the line's start even when only a part is drawn, since the width of a
    // tab depends on all that stands before it.
    std::string shown = s->buf.DisplayText(start, to - start);
    int x = 0, segStart = 0;
    int n = static_cast<int>(shown.size());
    for (int i = 0; i <= n; ++i) {
        if (i == n || shown[i] == '\t') {
            // Cuts the piece to the wanted range, in offsets from the line's start. For start 10,
            // from 12 and to 15, a piece from 0 to 5 without tabs is drawn from 2 to 5.
            int a = std::max(segStart, from - start), b = std::min(i, to - start);
            if (a < b) {
                int ax =
                    x + ControlCommon::TextWidth(s->measure, shown.data() + segStart, a - segStart);
                ::TextOut(dc, left + ax, top, shown.data() + a, b - a);
            }
            // The whole piece moves x on, also when none of it was drawn.
            x += ControlCommon::TextWidth(s->measure, shown.data() + segStart, i - segStart);
            if (i < n)
                x = NextTab(s, x);
            segStart = i + 1;
        }
    }
}

// Fills the background, draws each visible line in the normal colour, then draws the selected part
// again over a highlight bar. The parent may choose brush and colours through the colour message;
// a disabled edit takes the gray text colour after that, so it overrides the parent's.
void Paint(EditState* s) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(s->hwnd, &ps);
    DWORD style = static_cast<DWORD>(::GetWindowLong(s->hwnd, GWL_STYLE));
    bool disabled = (style & WS_DISABLED) != 0;
    // A disabled or read-only edit asks for the colours of a static control, as in Windows.
    UINT colorMsg = (disabled || s->buf.IsReadOnly()) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    ::SelectObject(dc, ControlCommon::FontOr(s->font));
    HBRUSH brush = ControlCommon::CtlColor(s->hwnd, dc, colorMsg);
    RECT client;
    ::GetClientRect(s->hwnd, &client);
    ::FillRect(dc, &client, brush ? brush : ::GetSysColorBrush(COLOR_WINDOW));
    if (disabled)
        ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
    ::SetBkMode(dc, TRANSPARENT);
    RECT fr = FormatRect(s->hwnd);
    // One line more than fits whole, for the one cut off at the bottom edge.
    int visible = VisibleLines(s) + 1;
    bool showSel = s->focused || (style & ES_NOHIDESEL);
    int selA = s->buf.SelStart(), selB = s->buf.SelEnd();
    for (int line = s->firstLine; line < s->buf.LineCount() && line < s->firstLine + visible;
         ++line) {
        int start = s->buf.LineIndex(line);
        // The limit is the largest int, so the length of the full line comes back.
        int length = s->buf.GetLine(line, 0x7FFFFFFF).size();
        int top = static_cast<int>(fr.top) + (line - s->firstLine) * s->lineHeight;
        int left = static_cast<int>(fr.left) - s->xOffset + AlignShift(s, line);
        DrawRun(s, dc, start, start, start + length, left, top);
        // The part of the selection on this line: a selection from 5 to 20 on a line holding 10 to
        // 16 gives 10 to 16. On a line outside it, a is not below b and nothing is drawn.
        int a = std::max(selA, start), b = std::min(selB, start + length);
        if (showSel && a < b && !disabled) {
            // Both ends are measured from the line's start, so that tabs before the selection have
            // the same width as in DrawRun.
            int xa = MeasureRun(s, s->buf.DisplayText(start, a - start).c_str(), a - start);
            int xb = MeasureRun(s, s->buf.DisplayText(start, b - start).c_str(), b - start);
            // The bar has to cover the text already drawn here: the background mode is
            // transparent, and the second drawing would otherwise lie over the first.
            RECT hr{left + xa, top, left + xb, top + s->lineHeight};
            ::FillRect(dc, &hr, ::GetSysColorBrush(COLOR_HIGHLIGHT));
            COLORREF text = ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
            DrawRun(s, dc, start, a, b, left, top);
            ::SetTextColor(dc, text);
        }
    }
    ::EndPaint(s->hwnd, &ps);
}

// The reverse of PlaceCaret: takes client coordinates and gives the nearest index the buffer finds
// on that line. Points outside the window are allowed, as a drag with the mouse captured sends
// them.
int CharFromPoint(EditState* s, int x, int y) {
    RECT fr = FormatRect(s->hwnd);
    int line = s->firstLine + (y - static_cast<int>(fr.top)) / s->lineHeight;
    // Division rounds toward zero, so -5 / 13 would still name the first line. Going one line up
    // instead lets a drag above the window scroll.
    if (y < fr.top)
        line = s->firstLine - 1;
    // std::clamp needs its upper bound not below the lower one, so the buffer must count at least
    // one line even when empty.
    line = std::clamp(line, 0, s->buf.LineCount() - 1);
    return s->buf.CharFromX(line, x - static_cast<int>(fr.left) - AlignShift(s, line) + s->xOffset);
}

// Only blanks, tabs and line breaks end a word, so punctuation belongs to it: in "one, two" a
// double-click on the first word selects "one,". An index with such characters on both sides gives
// an empty selection.
void SelectWordAt(EditState* s, int index) {
    const std::string& t = s->buf.Buffer();
    auto isWord = [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; };
    int a = index, b = index;
    while (a > 0 && isWord(t[static_cast<size_t>(a - 1)]))
        --a;
    while (b < static_cast<int>(t.size()) && isWord(t[static_cast<size_t>(b)]))
        ++b;
    s->buf.SetSel(a, b);
}

// Takes the clipboard keys Shift+Delete, Shift+Insert and Ctrl+Insert itself, since they need the
// window; other keys go to the buffer with the state of Shift and Ctrl.
LRESULT KeyDown(EditState* s, UINT vk) {
    bool shift = ::GetKeyState(VK_SHIFT) < 0, ctrl = ::GetKeyState(VK_CONTROL) < 0;
    if (vk == VK_DELETE && shift && !ctrl) {
        Cut(s);
        return 0;
    }
    // Insert alone, or with both Shift and Ctrl, does nothing and does not reach the buffer.
    if (vk == VK_INSERT) {
        if (shift && !ctrl)
            Paste(s);
        else if (ctrl && !shift)
            Copy(s);
        return 0;
    }
    Report(s, s->buf.KeyDown(vk, shift, ctrl));
    return 0;
}

// Ctrl with a letter arrives as the letter's place in the alphabet: C is 3, V is 22 (0x16), X is
// 24 (0x18). These must be caught before the buffer gets them as typed characters.
LRESULT Char(EditState* s, unsigned char ch) {
    switch (ch) {
    case 0x03: // Ctrl+C
        Copy(s);
        return 0;
    case 0x16: // Ctrl+V
        if (s->buf.IsReadOnly())
            ::MessageBeep(0);
        else
            Paste(s);
        return 0;
    case 0x18: // Ctrl+X
        Cut(s);
        return 0;
    default:
        Report(s, s->buf.Char(ch));
        return 0;
    }
}

// Serves both WM_GETTEXT and WM_GETTEXTLENGTH, so that a caller who allocates by the length gets
// the whole text.
std::string TextOf(const EditState* s) {
    return s->buf.Text();
}

} // namespace

void EditControl::Register() {
    ControlCommon::RegisterControlClass("Edit", Proc, IDC_IBEAM);
}

// Asks for the procedure of the class, not of the window, so a subclassed edit is still
// recognised. For a window of another class it returns null, and the state is not read as an
// EditState.
EditBuffer* EditControl::Buffer(HWND hwnd) {
    WNDPROC proc = reinterpret_cast<WNDPROC>(::GetClassLongPtr(hwnd, GCLP_WNDPROC));
    if (proc != Proc)
        return nullptr;
    EditState* s = EditOf(hwnd);
    return s ? &s->buf : nullptr;
}

// Does not test the class as Buffer does, so the handle must be an edit's; one without state gives
// 0.
int EditControl::FirstVisibleLine(HWND hwnd) {
    EditState* s = EditOf(hwnd);
    return s ? s->firstLine : 0;
}

LRESULT EditControl::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    EditState* s = EditOf(hwnd);
    if (!s) {
        // Messages that come before WM_NCCREATE or after WM_NCDESTROY find no state and get the
        // default handling.
        if (message != WM_NCCREATE)
            return ::DefWindowProc(hwnd, message, wParam, lParam);
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        s = new EditState;
        s->hwnd = hwnd;
        s->buf.SetStyle(static_cast<DWORD>(cs->style));
        if (cs->style & ES_PASSWORD)
            s->buf.SetPasswordChar('*');
        // The DC has to exist before SetupFont selects a font into it, and the state is attached
        // only once both are ready.
        s->measure = ::CreateCompatibleDC(nullptr);
        SetupFont(s);
        ControlCommon::SetState(hwnd, s);
        if (cs->lpszName)
            s->buf.SetText(cs->lpszName);
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
    switch (message) {
    case WM_NCDESTROY:
        // Detached before it is deleted, so that a message sent during the teardown finds no state
        // instead of a freed one.
        ControlCommon::SetState<EditState>(hwnd, nullptr);
        ::DeleteDC(s->measure);
        delete s;
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    // The first layout waits until now because the client area has no size yet at WM_NCCREATE.
    case WM_CREATE:
        Reformat(s);
        return 0;
    case WM_SIZE:
        // A new width can break lines elsewhere and move the caret to another one, so the layout
        // comes before the scrolling.
        Reformat(s);
        ScrollToCaret(s, false);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        // The new font must be in the measuring DC before Reformat, or lines would be broken by
        // the old widths.
        SetupFont(s);
        Reformat(s);
        if (LOWORD(static_cast<uintptr_t>(lParam)))
            ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT: {
        // A null pointer sets an empty text.
        std::string text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        ::DefWindowProc(hwnd, message, 0, lParam);
        EditBuffer::Change c = s->buf.SetText(text);
        s->firstLine = 0;
        s->xOffset = 0;
        // a multi-line edit says EN_UPDATE but not EN_CHANGE for text set by the program
        ::InvalidateRect(hwnd, nullptr, TRUE);
        ScrollToCaret(s, false);
        ControlCommon::Notify(hwnd, EN_UPDATE);
        // The handler of EN_UPDATE may have destroyed the window, so IsWindow is asked before s is
        // read; c is a local copy and stays valid for the return.
        if (::IsWindow(hwnd) && !s->buf.IsMultiLine())
            ControlCommon::Notify(hwnd, EN_CHANGE);
        return c.changed;
    }
    case WM_GETTEXT: {
        if (!wParam || !lParam)
            return 0;
        std::string text = TextOf(s);
        // wParam counts the terminator too: room for 5 and the text "abcdefg" give "abcd" and the
        // result 4.
        size_t n = std::min<size_t>(text.size(), wParam - 1);
        std::memcpy(reinterpret_cast<char*>(lParam), text.data(), n);
        reinterpret_cast<char*>(lParam)[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(TextOf(s).size());
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        const MSG* m = reinterpret_cast<const MSG*>(lParam);
        // The dialog sends the key in question along in lParam, or null for a general question.
        // Enter is claimed only with ES_WANTRETURN; otherwise it stays with the dialog's default
        // button.
        if (s->buf.IsMultiLine() && m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN &&
            (s->buf.Style() & ES_WANTRETURN))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_PAINT:
        Paint(s);
        return 0;
    // Paint fills the whole client area itself; erasing it first would only add flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFOCUS:
        // Set before PlaceCaret, which does nothing for an edit without the focus.
        s->focused = true;
        ::CreateCaret(hwnd, nullptr, 1, s->lineHeight);
        PlaceCaret(s);
        ::ShowCaret(hwnd);
        ::InvalidateRect(hwnd, nullptr, FALSE);
        ControlCommon::Notify(hwnd, EN_SETFOCUS);
        return 0;
    // The caret is given up because a thread has only one. The repaint hides the selection, unless
    // ES_NOHIDESEL keeps it.
    case WM_KILLFOCUS:
        s->focused = false;
        ::DestroyCaret();
        ::InvalidateRect(hwnd, nullptr, FALSE);
        ControlCommon::Notify(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_KEYDOWN:
        return KeyDown(s, static_cast<UINT>(wParam));
    case WM_CHAR:
        return Char(s, static_cast<unsigned char>(wParam));
    case WM_SYSCHAR:
        if (wParam == VK_BACK) { // Alt+Backspace is undo
            Report(s, s->buf.Undo());
            return 0;
        }
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN: {
        if (::GetFocus() != hwnd)
            ::SetFocus(hwnd);
        // The window losing the focus may have taken it back (a field that
        // refuses its text): no drag starts, or the edit would keep the
        // mouse once a message box has taken the release.
        if (::GetFocus() != hwnd)
            return 0;
        int index = CharFromPoint(s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        // With Shift the old anchor stays and the selection stretches to the click; without it
        // both ends go to the click.
        s->buf.SetSel(wParam & MK_SHIFT ? s->buf.Anchor() : index, index);
        s->tracking = true;
        ::SetCapture(hwnd);
        // An empty Change means no edit took place: the view follows the caret and no change
        // notice goes out.
        Report(s, {});
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s->tracking) {
            int index = CharFromPoint(s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            s->buf.SetSel(s->buf.Anchor(), index);
            Report(s, {});
        }
        return 0;
    case WM_LBUTTONUP:
        if (s->tracking) {
            // Cleared first, since ReleaseCapture sends WM_CAPTURECHANGED back to this procedure.
            s->tracking = false;
            ::ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the mouse mid-press: the release will not come
        // here, and a pointer passing with its button up selects nothing.
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            s->tracking = false;
        return 0;
    case WM_LBUTTONDBLCLK:
        // No tracking starts here, so moving the mouse before the release leaves the word
        // selected.
        SelectWordAt(s, CharFromPoint(s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        Report(s, {});
        return 0;
    case WM_VSCROLL: {
        int line =
            ControlCommon::ScrollRequest(wParam, s->firstLine, VisibleLines(s), s->buf.LineCount());
        line = std::clamp(line, 0, std::max(0, s->buf.LineCount() - VisibleLines(s)));
        if (line != s->firstLine) {
            s->firstLine = line;
            ::InvalidateRect(hwnd, nullptr, TRUE);
            UpdateScrollBars(s);
            PlaceCaret(s);
            ControlCommon::Notify(hwnd, EN_VSCROLL);
        }
        return 0;
    }
    case WM_CONTEXTMENU:
        ContextMenu(s, lParam);
        return 0;
    case WM_COPY:
        Copy(s);
        return 0;
    case WM_CUT:
        Cut(s);
        return 0;
    case WM_PASTE:
        if (!s->buf.IsReadOnly())
            Paste(s);
        return 0;
    case WM_CLEAR:
        Report(s, s->buf.Clear());
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        Report(s, s->buf.Undo());
        // TRUE comes back whether or not there was something to undo; EM_CANUNDO answers that
        // beforehand.
        return TRUE;
    case EM_CANUNDO:
        return s->buf.CanUndo();
    case EM_EMPTYUNDOBUFFER:
        s->buf.EmptyUndoBuffer();
        return 0;
    case EM_GETSEL:
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(s->buf.SelStart());
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(s->buf.SelEnd());
        // Each half holds 16 bits, so a position of 70000 comes back as 4464; the two pointers
        // above receive the full values.
        return MAKELRESULT(static_cast<WORD>(s->buf.SelStart()),
                           static_cast<WORD>(s->buf.SelEnd()));
    case EM_SETSEL:
        // The pair 0, -1 has to reach the buffer as it is: Select All in the context menu sends
        // it.
        s->buf.SetSel(static_cast<int>(wParam), static_cast<int>(lParam));
        ::InvalidateRect(hwnd, nullptr, FALSE);
        ScrollToCaret(s, false);
        return 0;
    case EM_SCROLLCARET:
        ScrollToCaret(s, true);
        return TRUE;
    case EM_REPLACESEL:
        // A null pointer counts as empty text, which just removes the selection. wParam tells
        // whether the change can be undone.
        Report(s, s->buf.ReplaceSel(lParam ? reinterpret_cast<LPCSTR>(lParam) : "", wParam != 0));
        return 0;
    case EM_GETMODIFY:
        return s->buf.Modified();
    case EM_SETMODIFY:
        s->buf.SetModified(wParam != 0);
        return 0;
    case EM_GETLINECOUNT:
        return s->buf.LineCount();
    case EM_LINEINDEX:
        // The cast turns a wParam of -1 back into the int -1, which the buffer then has to
        // interpret.
        return s->buf.LineIndex(static_cast<int>(wParam));
    case EM_LINELENGTH:
        return s->buf.LineLength(static_cast<int>(wParam));
    case EM_LINEFROMCHAR:
        return s->buf.LineFromChar(static_cast<int>(wParam));
    case EM_GETLINE: {
        // the buffer's first word holds its size; no terminator is written
        char* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer)
            return 0;
        WORD size = 0;
        // Read before the text overwrites it, and by memcpy, because a char buffer need not be
        // aligned for a WORD.
        std::memcpy(&size, buffer, sizeof size);
        std::string line = s->buf.GetLine(static_cast<int>(wParam), size);
        std::memcpy(buffer, line.data(), line.size());
        return static_cast<LRESULT>(line.size());
    }
    case EM_LIMITTEXT:
        s->buf.SetLimitText(static_cast<int>(wParam));
        return 0;
    case EM_GETLIMITTEXT:
        return s->buf.LimitText();
    case EM_FMTLINES:
        s->buf.SetFormatLines(wParam != 0);
        return wParam != 0;
    case EM_SETPASSWORDCHAR:
        // Afterwards the low sixteen bits of the window style, those a control defines for itself,
        // are taken from the buffer, and the upper ones stay the window's own.
        s->buf.SetPasswordChar(static_cast<char>(wParam));
        ::SetWindowLong(
            hwnd, GWL_STYLE,
            static_cast<LONG>(s->buf.Style() | (::GetWindowLong(hwnd, GWL_STYLE) & ~0xFFFF)));
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case EM_GETPASSWORDCHAR:
        return static_cast<unsigned char>(s->buf.PasswordChar());
    case EM_SETREADONLY: {
        // The buffer's flag governs editing and colours here; the window style is changed along
        // with it so that code reading the style sees the same answer.
        s->buf.SetReadOnly(wParam != 0);
        LONG style = ::GetWindowLong(hwnd, GWL_STYLE);
        style = wParam ? (style | ES_READONLY) : (style & ~ES_READONLY);
        ::SetWindowLong(hwnd, GWL_STYLE, style);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case EM_GETFIRSTVISIBLELINE:
        return s->buf.IsMultiLine() ? s->firstLine : 0;
    case EM_LINESCROLL: {
        // lParam is relative, negative for up. The limit is the last line itself, so unlike
        // WM_VSCROLL this can leave blank room below the text, and the parent is not notified.
        int line = std::clamp(s->firstLine + static_cast<int>(lParam), 0,
                              std::max(0, s->buf.LineCount() - 1));
        s->firstLine = line;
        ::InvalidateRect(hwnd, nullptr, TRUE);
        UpdateScrollBars(s);
        PlaceCaret(s);
        return TRUE;
    }
    case EM_SETTABSTOPS: {
        s->tabStops.clear();
        const int* stops = reinterpret_cast<const int*>(lParam);
        // Stops come in quarters of the average character width: 32 with a width of 6 is 48
        // pixels, the same as the default. They are converted with the present font, so send them
        // after WM_SETFONT. No stops or a null pointer bring the default back.
        for (WPARAM i = 0; stops && i < wParam; ++i)
            s->tabStops.push_back(stops[i] * s->aveChar / 4);
        Reformat(s);
        return TRUE;
    }
    case EM_POSFROMCHAR: {
        int index = static_cast<int>(wParam);
        // The index just after the last character is valid, being where the caret stands at the
        // end.
        if (index < 0 || index > static_cast<int>(s->buf.Buffer().size()))
            return -1;
        RECT fr = FormatRect(hwnd);
        int line = s->buf.LineFromChar(index);
        int x =
            static_cast<int>(fr.left) + AlignShift(s, line) + s->buf.XFromChar(index) - s->xOffset;
        int y = static_cast<int>(fr.top) + (line - s->firstLine) * s->lineHeight;
        // A character scrolled out above or to the left has negative coordinates, so the caller
        // must read both halves as signed.
        return MAKELRESULT(static_cast<WORD>(x), static_cast<WORD>(y));
    }
    case EM_CHARFROMPOS: {
        int index = CharFromPoint(s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return MAKELRESULT(static_cast<WORD>(index), static_cast<WORD>(s->buf.LineFromChar(index)));
    }
    case EM_GETRECT: {
        RECT fr = FormatRect(hwnd);
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = fr;
        return 0;
    }
    case EM_SETMARGINS: {
        // Asking for the font's margins gives the edit's own, as Windows
        // gives for a font without overhang.
        const bool font = wParam == EC_USEFONTINFO;
        // EC_USEFONTINFO has both margin bits set, so it is compared as a whole. A side that is
        // not asked for keeps its margin.
        if (font || (wParam & EC_LEFTMARGIN))
            s->leftMargin = font ? kMargin : LOWORD(lParam);
        if (font || (wParam & EC_RIGHTMARGIN))
            s->rightMargin = font ? kMargin : HIWORD(lParam);
        Reformat(s);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case EM_GETMARGINS:
        return MAKELONG(static_cast<WORD>(s->leftMargin), static_cast<WORD>(s->rightMargin));
    case EM_SETRECT:
    case EM_SETRECTNP:
        Reformat(s);
        return 0;
    default:
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace platform

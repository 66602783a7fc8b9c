/*
 * Checks the text model behind an edit control without a window: wrapping, caret movement,
 * selection, typing, undo, limits and positions. Tests feed an EditBuffer the keys and characters
 * a user would send, then read back its text, anchor and caret. Positions count characters in the
 * whole text, and a hard line break takes two of them. The user's input goes through Char, KeyDown
 * and Paste, which obey read-only and limit rules, while SetText and ReplaceSel act for the
 * program and bypass some of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/stdcontrols/internal/EditBuffer.h"
#include "platform/window/VirtualKeys.h"

using platform::EditBuffer;

namespace edit_buffer_test {

// Every character 10 pixels wide, so widths read as character counts.
int TenEach(const char*, int length) {
    return 10 * length;
}

// A width of 0 turns wrapping off. With TenEach, a width of 100 holds ten characters.
EditBuffer Multi(const std::string& text, int width, DWORD extra = 0) {
    EditBuffer e(ES_MULTILINE | extra);
    e.SetFormat(TenEach, width);
    e.SetText(text);
    return e;
}

// The lines come back without their break characters but with trailing blanks, so soft and hard
// breaks look alike here.
std::vector<std::string> Lines(const EditBuffer& e) {
    std::vector<std::string> out;
    for (int i = 0; i < e.LineCount(); ++i)
        out.push_back(e.GetLine(i, 1000));
    return out;
}

void Type(EditBuffer& e, const std::string& s) {
    for (char c : s)
        e.Char(static_cast<unsigned char>(c));
}

struct WrapCase {
    const char* text;
    int width;
    DWORD extra;
    std::vector<std::string> lines;
    const char* formatted; // Text() with soft breaks shown
};

TEST(EditBufferWrap, BreaksLinesAsWindowsDoes) {
    // In the first row "the quick " is exactly ten characters, or 100 pixels, so the line breaks
    // after its blank. At 60 pixels "three " just fits, but "one two" needs 70 and splits after
    // "one ".
    const WrapCase cases[] = {
        {"the quick brown fox", 100, 0, {"the quick ", "brown fox"}, "the quick \r\r\nbrown fox"},
        // a word longer than the line is cut where it stops fitting
        {"abcdefghijkl", 50, 0, {"abcde", "fghij", "kl"}, "abcde\r\r\nfghij\r\r\nkl"},
        // blanks at a break hang past the edge on the line they end
        {"abcde     fg", 50, 0, {"abcde     ", "fg"}, "abcde     \r\r\nfg"},
        {"one two\r\nthree four five",
         60,
         0,
         {"one ", "two", "three ", "four ", "five"},
         "one \r\r\ntwo\r\nthree \r\r\nfour \r\r\nfive"},
        {"ab\r\n", 100, 0, {"ab", ""}, "ab\r\n"},
        {"", 100, 0, {""}, ""},
        // no wrapping without a width, nor in an edit that scrolls sideways
        {"the quick brown fox", 0, 0, {"the quick brown fox"}, "the quick brown fox"},
        {"the quick brown fox", 50, ES_AUTOHSCROLL, {"the quick brown fox"}, "the quick brown fox"},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.text);
        EditBuffer e = Multi(c.text, c.width, c.extra);
        EXPECT_EQ(Lines(e), c.lines);
        EXPECT_EQ(e.Text(), c.text);
        // Format lines affect only what Text and TextLength report, with soft breaks written as
        // \r\r\n. The stored text is untouched, so switching it off gives the original back.
        e.SetFormatLines(true);
        EXPECT_EQ(e.Text(), c.formatted);
        EXPECT_EQ(e.TextLength(), static_cast<int>(std::string(c.formatted).size()));
        e.SetFormatLines(false);
        EXPECT_EQ(e.Text(), c.text);
    }
}

TEST(EditBufferWrap, RewrapsAfterEditsAndWidthChanges) {
    EditBuffer e = Multi("aaa bbb", 100);
    EXPECT_EQ(e.LineCount(), 1);
    e.SetSel(-1, -1);
    e.SetSel(7, 7);
    // The text grows from 7 to 11 characters, one more than fits, so "ccc" moves to a second line.
    // At width 40 each word and its blank fill a line.
    Type(e, " ccc");
    EXPECT_EQ(Lines(e), (std::vector<std::string>{"aaa bbb ", "ccc"}));
    e.SetFormat(TenEach, 40);
    EXPECT_EQ(Lines(e), (std::vector<std::string>{"aaa ", "bbb ", "ccc"}));
}

TEST(EditBufferLines, IndexLengthAndLineOfCharacter) {
    // lines: "one " 0, "two" 4 (hard break after), "three " 9, "four " 15, "five" 20
    EditBuffer e = Multi("one two\r\nthree four five", 60);
    const int starts[] = {0, 4, 9, 15, 20};
    for (int line = 0; line < 5; ++line)
        EXPECT_EQ(e.LineIndex(line), starts[line]) << line;
    EXPECT_EQ(e.LineIndex(5), -1);

    const std::pair<int, int> lineOf[] = {{0, 0}, {3, 0},  {4, 1},  {7, 1}, {8, 1},
                                          {9, 2}, {15, 3}, {24, 4}, {99, 4}};
    for (auto [index, line] : lineOf)
        EXPECT_EQ(e.LineFromChar(index), line) << index;
    // LineLength takes a character index, not a line number: 8 lies on "two" and 16 on "four ".
    // Breaks are not counted.
    EXPECT_EQ(e.LineLength(8), 3);
    EXPECT_EQ(e.LineLength(16), 5);
    EXPECT_EQ(e.GetLine(2, 100), "three ");
    // The second argument caps how many characters are returned, and a line that does not exist
    // gives an empty string.
    EXPECT_EQ(e.GetLine(2, 3), "thr");
    EXPECT_EQ(e.GetLine(9, 100), "");

    // -1: the caret's line, and the unselected part of the selection's lines
    e.SetSel(11, 1);
    EXPECT_EQ(e.LineFromChar(-1), 0);
    EXPECT_EQ(e.LineIndex(-1), 0);
    EXPECT_EQ(e.LineLength(-1), 1 + (15 - 11));
}

TEST(EditBufferLines, SingleLineIsOneLineWhateverItHolds) {
    EditBuffer e(ES_AUTOHSCROLL);
    e.SetText("a\r\nb");
    // Without ES_MULTILINE the break counts as two ordinary characters, making the length 4, and
    // the line number passed to GetLine is ignored.
    EXPECT_EQ(e.LineCount(), 1);
    EXPECT_EQ(e.LineLength(3), 4);
    EXPECT_EQ(e.GetLine(7, 100), "a\r\nb");
}

struct Key {
    UINT vk;
    bool shift = false;
    bool ctrl = false;
};

// The anchor is the fixed end of the selection and the caret the moving end, so the caret may come
// first. A width of 0 means no wrapping.
struct KeyCase {
    const char* name;
    const char* text;
    DWORD style;
    int width;
    int anchor, caret; // before
    std::vector<Key> keys;
    int wantAnchor, wantCaret;
};

TEST(EditBufferKeys, MoveAndExtendTheSelection) {
    const DWORD single = ES_AUTOHSCROLL, multi = ES_MULTILINE;
    // Plain Left or Right with a selection collapses it to that side without moving further: 3 to
    // 11 becomes 3, not 10. End on a wrapped line leaves the caret at 10, also the start of the
    // next line, so the buffer must remember which line it is on or the second End would run to
    // 19. Down takes its column from where the caret is now: after the short line it is 2, so the
    // second Down lands on 14, not 17.
    const KeyCase cases[] = {
        {"ctrl+right to word starts",
         "hello world",
         single,
         0,
         0,
         0,
         {{VK_RIGHT, false, true}},
         6,
         6},
        {"ctrl+right to the end",
         "hello world",
         single,
         0,
         6,
         6,
         {{VK_RIGHT, false, true}},
         11,
         11},
        {"ctrl+left to word start", "hello world", single, 0, 8, 8, {{VK_LEFT, false, true}}, 6, 6},
        {"ctrl+left twice",
         "hello world",
         single,
         0,
         8,
         8,
         {{VK_LEFT, false, true}, {VK_LEFT, false, true}},
         0,
         0},
        {"shift+end extends", "hello world", single, 0, 3, 3, {{VK_END, true}}, 3, 11},
        {"shift+ctrl+left extends by word",
         "hello world",
         single,
         0,
         11,
         11,
         {{VK_LEFT, true, true}},
         11,
         6},
        {"left drops a selection at its start", "hello world", single, 0, 3, 11, {{VK_LEFT}}, 3, 3},
        {"right drops a selection at its end", "hello world", single, 0, 8, 2, {{VK_RIGHT}}, 8, 8},
        {"shift+left then right",
         "hello",
         single,
         0,
         5,
         5,
         {{VK_LEFT, true}, {VK_LEFT, true}},
         5,
         3},
        {"up in a single line is left", "hello", single, 0, 3, 3, {{VK_UP}}, 2, 2},
        {"home", "hello", single, 0, 3, 3, {{VK_HOME}}, 0, 0},
        // across line breaks
        {"right over a break", "ab\r\ncd", multi, 0, 2, 2, {{VK_RIGHT}}, 4, 4},
        {"left over a break", "ab\r\ncd", multi, 0, 4, 4, {{VK_LEFT}}, 2, 2},
        {"ctrl+right from a line end", "ab\r\ncd", multi, 0, 2, 2, {{VK_RIGHT, false, true}}, 4, 4},
        {"ctrl+left from a line start",
         "ab cd\r\nef",
         multi,
         0,
         7,
         7,
         {{VK_LEFT, false, true}},
         3,
         3},
        {"ctrl+end and ctrl+home",
         "ab\r\ncd",
         multi,
         0,
         1,
         1,
         {{VK_END, false, true}, {VK_HOME, true, true}},
         6,
         0},
        // home and end act on display lines of wrapped text
        {"home on a wrapped line", "the quick brown fox", multi, 100, 12, 12, {{VK_HOME}}, 10, 10},
        {"end on a wrapped line", "the quick brown fox", multi, 100, 12, 12, {{VK_END}}, 19, 19},
        {"end stays on the line it ended",
         "the quick brown fox",
         multi,
         100,
         3,
         3,
         {{VK_END}, {VK_END}, {VK_HOME}},
         0,
         0},
        // up and down keep the caret's x where the line allows
        {"down to a shorter line", "abcdef\r\nab\r\nabcdef", multi, 0, 5, 5, {{VK_DOWN}}, 10, 10},
        {"down twice", "abcdef\r\nab\r\nabcdef", multi, 0, 5, 5, {{VK_DOWN}, {VK_DOWN}}, 14, 14},
        {"up at the top stays", "abc\r\nd", multi, 0, 2, 2, {{VK_UP}}, 2, 2},
        {"shift+down extends", "abc\r\ndef", multi, 0, 1, 1, {{VK_DOWN, true}}, 1, 6},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditBuffer e(c.style);
        e.SetFormat(TenEach, c.width);
        e.SetText(c.text);
        e.SetSel(c.anchor, c.caret);
        // Movement keys must not report a change, and the text is compared afterwards to prove it.
        for (const Key& k : c.keys)
            EXPECT_FALSE(e.KeyDown(k.vk, k.shift, k.ctrl).changed);
        EXPECT_EQ(e.Anchor(), c.wantAnchor);
        EXPECT_EQ(e.Caret(), c.wantCaret);
        EXPECT_EQ(e.Text(), c.text);
    }
}

TEST(EditBufferKeys, PageKeysMoveByTheLinesInView) {
    EditBuffer e = Multi("a\r\nb\r\nc\r\nd\r\ne", 0);
    e.SetPageLines(3);
    e.KeyDown(VK_NEXT, false, false);
    EXPECT_EQ(e.LineFromChar(e.Caret()), 3);
    e.KeyDown(VK_NEXT, false, false);
    EXPECT_EQ(e.LineFromChar(e.Caret()), 4);
    e.KeyDown(VK_PRIOR, true, false);
    EXPECT_EQ(e.LineFromChar(e.Caret()), 1);
    EXPECT_EQ(e.Anchor(), 12);
}

TEST(EditBufferKeys, DeleteAndBackspaceTakeWholeLineBreaks) {
    EditBuffer e = Multi("ab\r\ncd", 0);
    e.SetSel(2, 2);
    // A break is two characters in the text but one to the user. Removing just \r or \n would
    // leave half a break behind.
    EXPECT_TRUE(e.KeyDown(VK_DELETE, false, false).changed);
    EXPECT_EQ(e.Text(), "abcd");
    e.SetText("ab\r\ncd");
    e.SetSel(4, 4);
    EXPECT_TRUE(e.Char('\b').changed);
    EXPECT_EQ(e.Text(), "abcd");
    EXPECT_EQ(e.Caret(), 2);
    // nothing to delete at the ends
    e.SetSel(0, 0);
    EXPECT_FALSE(e.Char('\b').changed);
    e.SetSel(4, 4);
    EXPECT_FALSE(e.KeyDown(VK_DELETE, false, false).changed);
    EXPECT_TRUE(e.Modified());
}

TEST(EditBufferSelection, SetSelRules) {
    EditBuffer e = Multi("ab\r\ncd", 0);
    // An end of -1 means the end of the text, so this selects everything.
    e.SetSel(0, -1);
    EXPECT_EQ(e.SelectedText(), "ab\r\ncd");
    // The first argument is the anchor and the second the caret. SelStart and SelEnd give the same
    // range in ascending order.
    e.SetSel(5, 1);
    EXPECT_EQ(e.SelStart(), 1);
    EXPECT_EQ(e.SelEnd(), 5);
    EXPECT_EQ(e.Caret(), 1);
    e.SetSel(-1, 0); // drops the selection, the caret stays
    EXPECT_FALSE(e.HasSelection());
    EXPECT_EQ(e.Caret(), 1);
    e.SetSel(3, 3); // inside the line break: the end of the line
    EXPECT_EQ(e.Caret(), 2);
    // Positions past the end are clamped to the text length, here 6.
    e.SetSel(2, 100);
    EXPECT_EQ(e.Caret(), 6);
}

TEST(EditBufferTyping, EnterTabAndControlCharacters) {
    EditBuffer multi = Multi("", 0);
    // Enter arrives as a lone \r and is stored as \r\n. A tab is kept in a multi-line edit but
    // dropped in a single-line one.
    Type(multi, "a\rb\tc");
    EXPECT_EQ(multi.Text(), "a\r\nb\tc");
    EXPECT_EQ(multi.LineCount(), 2);

    EditBuffer single(ES_AUTOHSCROLL);
    EXPECT_TRUE(single.Char('\r').refused);
    single.Char('\t');
    single.Char(0x03); // Ctrl+C is the control's business
    EXPECT_EQ(single.Text(), "");
    EXPECT_FALSE(single.Modified());
}

TEST(EditBufferTyping, CaseAndDigitStyles) {
    EditBuffer upper(ES_AUTOHSCROLL | ES_UPPERCASE);
    // Case conversion covers accented letters and pasted text too. In the expected string the
    // literal is split after \xC9, since the C and D that follow would be read as more hex digits.
    Type(upper, "ab\xE9");
    upper.Paste("cd");
    EXPECT_EQ(upper.Text(), "AB\xC9"
                            "CD");

    EditBuffer lower(ES_AUTOHSCROLL | ES_LOWERCASE);
    Type(lower, "AbC");
    EXPECT_EQ(lower.Text(), "abc");

    EditBuffer number(ES_AUTOHSCROLL | ES_NUMBER);
    EXPECT_TRUE(number.Char('x').refused);
    // Only the minus is refused; the digits around it go in.
    Type(number, "4-2");
    EXPECT_EQ(number.Text(), "42");
}

TEST(EditBufferTyping, ReadOnlyRefusesTheUserButNotTheProgram) {
    EditBuffer e(ES_MULTILINE | ES_READONLY);
    e.SetText("fixed");
    e.SetSel(5, 5);
    // Typing, backspace, paste and Delete are refused, but the caret still moves. ReplaceSel works
    // despite the read-only style and leaves the caret after ">", which is where the later '!'
    // goes.
    EXPECT_TRUE(e.Char('x').refused);
    EXPECT_TRUE(e.Char('\b').refused);
    EXPECT_TRUE(e.Paste("y").refused);
    e.KeyDown(VK_HOME, false, false);
    EXPECT_TRUE(e.KeyDown(VK_DELETE, false, false).refused);
    EXPECT_EQ(e.Caret(), 0);
    EXPECT_TRUE(e.ReplaceSel(">").changed);
    EXPECT_EQ(e.Text(), ">fixed");
    e.SetReadOnly(false);
    EXPECT_TRUE(e.Char('!').changed);
    EXPECT_EQ(e.Text(), ">!fixed");
}

TEST(EditBufferTyping, PasteIntoASingleLineStopsAtTheFirstBreak) {
    EditBuffer e(ES_AUTOHSCROLL);
    e.SetText("[]");
    e.SetSel(1, 1);
    // Only "one" is inserted, so the caret moves from 1 to 4. A multi-line edit takes the same
    // text whole.
    e.Paste("one\r\ntwo");
    EXPECT_EQ(e.Text(), "[one]");
    EXPECT_EQ(e.Caret(), 4);
    EditBuffer m = Multi("", 0);
    m.Paste("one\r\ntwo");
    EXPECT_EQ(m.Text(), "one\r\ntwo");
}

TEST(EditBufferUndo, TypingIsOneStepAndUndoingAgainRedoes) {
    EditBuffer e(ES_AUTOHSCROLL);
    EXPECT_FALSE(e.CanUndo());
    Type(e, "abc");
    ASSERT_TRUE(e.CanUndo());
    // One undo removes the three typed characters together. It also swaps the step around, so the
    // next Undo restores them, and leaves the restored text selected.
    EXPECT_TRUE(e.Undo().changed);
    EXPECT_EQ(e.Text(), "");
    // Undo does not clear the modified flag, even when the text is back to its starting state.
    EXPECT_TRUE(e.Modified());
    e.Undo();
    EXPECT_EQ(e.Text(), "abc");
    EXPECT_EQ(e.SelStart(), 0);
    EXPECT_EQ(e.SelEnd(), 3);
    // Ctrl+Z is undo as well
    e.Char(0x1A);
    EXPECT_EQ(e.Text(), "");
}

TEST(EditBufferUndo, StepsFollowWhatTheUserDid) {
    struct Case {
        const char* name;
        const char* start;
        int anchor, caret;
        std::string input; // characters sent as WM_CHAR, '\x7f' standing for Delete
        const char* after;
        const char* undone;
        int selStart, selEnd; // after the undo
    };
    // Neighbouring deletions merge into one step, and undo selects what it restores: three
    // backspaces on "hello" come back as 2 to 5. Moving the caret ends a step, so in the last row
    // only the "d" is undone. That input is split after \x01 because d is a hex digit.
    const Case cases[] = {
        {"backspace eats into the typing", "", 0, 0, "abcd\b", "abc", "", 0, 0},
        {"typing over a selection", "hello world", 0, 5, "Jack", "Jack world", "hello world", 0, 5},
        {"backspaces gather", "hello", 5, 5, "\b\b\b", "he", "hello", 2, 5},
        {"deletes gather", "hello", 0, 0, "\x7f\x7f", "llo", "hello", 0, 2},
        {"typing after moving starts anew", "ab", 2, 2,
         "c\x01"
         "d",
         "abdc", "abc", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditBuffer e(ES_AUTOHSCROLL);
        e.SetText(c.start);
        e.SetSel(c.anchor, c.caret);
        // Besides \x7f for Delete, \x01 stands for the Left key. Both must go through KeyDown
        // because they are keys, not characters.
        for (char ch : c.input) {
            if (ch == '\x7f')
                e.KeyDown(VK_DELETE, false, false);
            else if (ch == '\x01')
                e.KeyDown(VK_LEFT, false, false);
            else
                e.Char(static_cast<unsigned char>(ch));
        }
        EXPECT_EQ(e.Text(), c.after);
        e.Undo();
        EXPECT_EQ(e.Text(), c.undone);
        EXPECT_EQ(e.SelStart(), c.selStart);
        EXPECT_EQ(e.SelEnd(), c.selEnd);
    }
}

TEST(EditBufferUndo, WhatEmptiesTheUndoBuffer) {
    EditBuffer e(ES_AUTOHSCROLL);
    Type(e, "ab");
    e.EmptyUndoBuffer();
    EXPECT_FALSE(e.CanUndo());
    EXPECT_FALSE(e.Undo().changed);
    Type(e, "c");
    // Passing false makes the replacement impossible to undo and also discards earlier steps,
    // whose positions would no longer match the text.
    e.ReplaceSel("d", false);
    EXPECT_FALSE(e.CanUndo());
    e.ReplaceSel("e");
    EXPECT_TRUE(e.CanUndo());
    // SetText starts afresh: no undo, not modified, caret at 0.
    e.SetText("new");
    EXPECT_FALSE(e.CanUndo());
    EXPECT_FALSE(e.Modified());
    EXPECT_EQ(e.Caret(), 0);
}

TEST(EditBufferLimit, InputStopsAtTheLimit) {
    EditBuffer e(ES_AUTOHSCROLL);
    EXPECT_EQ(e.LimitText(), 32767);
    e.SetLimitText(5);
    Type(e, "abcde");
    // At the limit a character is dropped and maxText is set, which is how the caller learns that
    // input was cut off.
    EditBuffer::Change c = e.Char('f');
    EXPECT_FALSE(c.changed);
    EXPECT_TRUE(c.maxText);
    EXPECT_EQ(e.Text(), "abcde");
    // typing over a selection still fits
    e.SetSel(0, 1);
    // The selected character is removed before counting, so 5 - 1 + 1 still fits the limit of 5.
    EXPECT_FALSE(e.Char('z').maxText);
    EXPECT_EQ(e.Text(), "zbcde");

    e.SetText("abc");
    e.SetSel(3, 3);
    // Two of the three characters fit, so the paste counts as both a change and a hit on the
    // limit.
    c = e.Paste("xyz");
    EXPECT_TRUE(c.changed);
    EXPECT_TRUE(c.maxText);
    EXPECT_EQ(e.Text(), "abcxy");

    // the program's own text is not limited
    e.SetText("longer than five");
    EXPECT_EQ(e.Text(), "longer than five");
    // A limit of 0 means the largest one, not an edit that accepts nothing.
    e.SetLimitText(0);
    EXPECT_EQ(e.LimitText(), 0x7FFFFFFE);
}

TEST(EditBufferLimit, NeverKeepsHalfALineBreak) {
    EditBuffer e = Multi("abcd", 0);
    e.SetLimitText(6);
    e.SetSel(4, 4);
    // There is room for two characters, but the second would be the \r of a break. The cut moves
    // back before it, so only "a" is added.
    EditBuffer::Change c = e.Paste("a\r\nb");
    EXPECT_TRUE(c.maxText);
    EXPECT_EQ(e.Text(), "abcda");
}

TEST(EditBufferLimit, EditsThatDoNotScrollTakeOnlyWhatFits) {
    // Without ES_AUTOHSCROLL the width is a limit of its own: 50 pixels hold five characters, and
    // further typing reports maxText just as the length limit does.
    EditBuffer single(0);
    single.SetFormat(TenEach, 50);
    Type(single, "abcdefg");
    EXPECT_EQ(single.Text(), "abcde");
    EXPECT_TRUE(single.Char('x').maxText);

    EditBuffer scrolls(ES_AUTOHSCROLL);
    scrolls.SetFormat(TenEach, 50);
    Type(scrolls, "abcdefg");
    EXPECT_EQ(scrolls.Text(), "abcdefg");

    EditBuffer lines = Multi("", 50);
    // This multi-line edit cannot scroll vertically, so two visible lines of five characters take
    // ten and the rest is dropped.
    lines.SetPageLines(2);
    Type(lines, "abcdefghijklm");
    EXPECT_EQ(lines.Text(), "abcdefghij");
    EXPECT_EQ(lines.LineCount(), 2);
}

TEST(EditBufferPassword, ShowsOnlyThePasswordCharacterAndNeverCopies) {
    EditBuffer e(ES_AUTOHSCROLL | ES_PASSWORD);
    e.SetFormat(TenEach, 0);
    EXPECT_EQ(e.PasswordChar(), '*');
    Type(e, "secret");
    e.SetSel(0, -1);
    EXPECT_EQ(e.DisplayText(0, 6), "******");
    // Copying is refused although text is selected, because the clipboard would reveal it.
    // Clearing the password character removes ES_PASSWORD and allows copying again.
    EXPECT_FALSE(e.CanCopy());
    e.SetPasswordChar(0);
    EXPECT_EQ(e.DisplayText(0, 6), "secret");
    EXPECT_TRUE(e.CanCopy());
    EXPECT_EQ(e.Style() & ES_PASSWORD, 0u);
}

TEST(EditBufferPositions, XAndCharacterFromX) {
    EditBuffer e = Multi("abcdef\r\nxy", 0);
    // X is measured from the start of the character's own line. Index 9 is the second character of
    // a line starting at 8, so it gives 10.
    EXPECT_EQ(e.XFromChar(3), 30);
    EXPECT_EQ(e.XFromChar(9), 10);
    // The nearest gap between characters wins: 14 is closer to 10 and gives 1, while 15 is halfway
    // and gives 2. Points outside the line go to its start or end.
    const std::pair<int, int> hits[] = {{-5, 0}, {14, 1}, {15, 2}, {1000, 6}};
    for (auto [x, index] : hits)
        EXPECT_EQ(e.CharFromX(0, x), index) << x;
    EXPECT_EQ(e.CharFromX(1, 1000), 10);
}

} // namespace edit_buffer_test

/*
 * Checks an edit whose picture gives each position a rule or a fixed literal, by sending it keys,
 * clipboard messages and edit messages. Typing fills the open positions and steps over the
 * literals, and a refused character shows up as a recorded beep. The tests compare three things:
 * the text on show with its literals, the value without them, and the caret. Setting a picture
 * starts an empty text, which lets one test run through many pictures with the same edit.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls/CPicEdit.h"
#include "platform/testing/ControlTestUtil.h"
#include "platform/window/ClipboardText.h"
#include "platform/window/MessageBoxScript.h"
#include "platform/window/VirtualKeys.h"

using platform::MessageBoxScript;

namespace c_pic_edit_test {

struct PicEdit : ctest::ControlTest {
    void SetUp() override {
        ControlTest::SetUp();
        MessageBoxScript::Reset();
        ASSERT_TRUE(
            edit.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 250, 25), CWnd::FromHandle(parent), 40));
    }
    void TearDown() override {
        edit.DestroyWindow();
        ControlTest::TearDown();
    }
    void Type(const std::string& text) {
        for (char c : text)
            edit.SendMessage(WM_CHAR, static_cast<BYTE>(c), 1);
    }
    // A key as the message loop delivers it: the key, then its character.
    void Key(UINT vk, char ch = 0) {
        // Backspace is passed with its character 8, so the edit sees both messages and must delete
        // once. Arrows, Home, End, Insert and Delete have no character and send the key alone.
        edit.SendMessage(WM_KEYDOWN, vk, 1);
        if (ch)
            edit.SendMessage(WM_CHAR, static_cast<BYTE>(ch), 1);
    }
    std::string Shown() {
        CString text;
        edit.GetWindowText(text);
        return text.GetString();
    }
    // Gives the contents without the literals. With trim off, unfilled positions stay in as
    // blanks.
    std::string Value(BOOL trim = TRUE) {
        CString v;
        edit.GetText(v, trim);
        return v.GetString();
    }
    int Caret() {
        int s = 0, e = 0;
        edit.GetSel(s, e);
        return e;
    }
    size_t Beeps() { return MessageBoxScript::Beeps().size(); }

    CPicEdit edit;
};

TEST_F(PicEdit, TypingFillsDigitPositionsAndSkipsLiterals) {
    edit.SetPictureType(1);
    EXPECT_EQ(Shown(), "(   )    -    ");
    // The caret starts after the opening parenthesis, on the first position that can be filled.
    EXPECT_EQ(Caret(), 1);
    Type("7185550142");
    EXPECT_EQ(Shown(), "(718) 555-0142");
    EXPECT_EQ(Value(), "7185550142");
    EXPECT_EQ(Beeps(), 0u);
    Type("1"); // no position left
    EXPECT_EQ(Beeps(), 1u);
    EXPECT_EQ(Shown(), "(718) 555-0142");
}

// What each picture letter takes and how it changes what it takes.
TEST_F(PicEdit, PictureLettersCheckAndConvert) {
    // A slash makes the next character a literal: in "9/9/X9" only the two outer nines are
    // positions, so "12" shows as "19X2". L and U convert the case, A keeps it, and P takes digits
    // and the point but no minus. A refused character beeps and leaves the caret, so "1a2" in
    // "999" gives "12 ".
    struct Case {
        const char* picture;
        const char* typed;
        const char* shown;
        size_t beeps;
    } cases[] = {
        {"999", "1a2", "12 ", 1},    {"AAA", "a1B", "aB ", 1}, {"DDDD", "-1,.", "-1,.", 0},
        {"LLL", "AbC", "abc", 0},    {"UUU", "aBc", "ABC", 0}, {"NNN", "a1-", "a1 ", 1},
        {"PPP", "1-.", "1. ", 1},    {"XXX", "-a~", "-a~", 0}, {"/9X", "a", "9a", 0},
        {"9/9/X9", "12", "19X2", 0},
    };
    for (const auto& c : cases) {
        MessageBoxScript::Reset();
        edit.SetPicture(c.picture);
        Type(c.typed);
        EXPECT_EQ(Shown(), c.shown) << c.picture;
        EXPECT_EQ(Beeps(), c.beeps) << c.picture;
    }
}

TEST_F(PicEdit, NonAsciiLiteralsStayLiterals) {
    // The literal is split because a hexadecimal escape takes every hex digit after it; "\xA799"
    // in one piece would be read as a single escape. The expected text below is split for the same
    // reason.
    CString picture("99\xA7"
                    "99"); // a section sign between digit pairs
    edit.SetPicture(picture);
    Type("1234");
    EXPECT_EQ(Shown(), std::string("12\xA7"
                                   "34"));
    EXPECT_TRUE(edit.IsLiteralAt(2));
    EXPECT_EQ(Value(), "1234");
}

TEST_F(PicEdit, InsertModeShiftsAndRefusesWhenFull) {
    edit.SetPicture("XXXX");
    Type("abc");
    edit.SetInsertMode(TRUE);
    edit.SetSel(0, 0);
    // Inserting at the start moves "abc" one place right into the last free position. With that
    // filled, the next insertion is refused whole instead of pushing a character off the end.
    Type("z");
    EXPECT_EQ(Shown(), "zabc");
    EXPECT_EQ(Caret(), 1);
    Type("y"); // the last position is filled
    EXPECT_EQ(Shown(), "zabc");
    EXPECT_EQ(Beeps(), 1u);
}

TEST_F(PicEdit, InsertKeyTogglesOnlyWhenAllowed) {
    edit.SetPicture("XXXX");
    // The permission governs the key alone: the key does nothing before it is given, while
    // SetInsertMode works without it.
    Key(VK_INSERT);
    EXPECT_FALSE(edit.GetInsertMode());
    edit.SetInsertAllowed(TRUE);
    Key(VK_INSERT);
    EXPECT_TRUE(edit.GetInsertMode());
}

TEST_F(PicEdit, AutoTabLeavesAfterTheLastPosition) {
    edit.SetPictureType(4);
    edit.SetAutoTab(TRUE);
    ctest::Notices().clear();
    Type("12345678");
    EXPECT_EQ(Beeps(), 0u);
    // The parent gets WM_NEXTDLGCTL; the notice log sees no command, so the
    // caret standing past the end is what shows it was the last position.
    Type("9");
    EXPECT_EQ(Shown(), "123-45-6789");
    // The text is eleven characters long, so the caret is past the end and the next digit beeps.
    EXPECT_EQ(Caret(), 11);
    Type("0");
    EXPECT_EQ(Beeps(), 1u);
}

TEST_F(PicEdit, BackspaceAndDeleteCloseUpAndUndoRestoresTheFirst) {
    edit.SetPicture("999-999");
    Type("123456");
    EXPECT_EQ(Shown(), "123-456");
    Key(VK_BACK, 8);
    Key(VK_BACK, 8);
    EXPECT_EQ(Shown(), "123-4  ");
    EXPECT_EQ(Caret(), 5);
    // One undo takes back the whole run of Backspaces, to the text before the first of them, not
    // just the last step.
    edit.SendMessage(EM_UNDO);
    EXPECT_EQ(Shown(), "123-456");
    edit.SendMessage(EM_EMPTYUNDOBUFFER);
    EXPECT_FALSE(edit.SendMessage(EM_CANUNDO));
    edit.SetSel(1, 1);
    // Deletes the 2 after the caret. The digits behind it close up across the dash, so 4 moves
    // from the second group to the first while the dash stays in place.
    Key(VK_DELETE);
    EXPECT_EQ(Shown(), "134-56 ");
    EXPECT_EQ(Caret(), 1);
}

TEST_F(PicEdit, ArrowsHomeAndEndKeepToEditablePositions) {
    edit.SetPictureType(1);
    Type("718");
    // The number's first three digits fill positions 1 to 3; 4 and 5 are the literals ")" and
    // blank, so the caret goes on to 6, and Left from there goes to 3.
    EXPECT_EQ(Caret(), 6);
    Key(VK_LEFT);
    EXPECT_EQ(Caret(), 3);
    Key(VK_HOME);
    EXPECT_EQ(Caret(), 1);
    Key(VK_LEFT); // nothing before the first position, no auto-tab
    EXPECT_EQ(Caret(), 1);
    Key(VK_END);
    // End goes just behind the last filled position, even though a literal stands there; Right
    // then skips on to position 6.
    EXPECT_EQ(Caret(), 4);
    Key(VK_RIGHT);
    EXPECT_EQ(Caret(), 6);
}

TEST_F(PicEdit, IdModeChoosesThePictureByTheFirstCharacter) {
    edit.SetPicture("XXXXXXXXXXX");
    edit.SetIdMode(TRUE);
    // A leading digit brings in the grouped number picture. A leading letter, as in the next call,
    // brings back the eleven-place picture set above, and the new text replaces the old value.
    edit.InsertChars("123456789", 0, FALSE, TRUE);
    EXPECT_EQ(Shown(), "123 - 45 - 6789");
    EXPECT_EQ(Value(), "123456789");
    edit.InsertChars("AB-12", 0, FALSE, TRUE);
    EXPECT_EQ(Shown(), "AB-12      ");
    EXPECT_EQ(Value(), "AB-12");
}

TEST_F(PicEdit, PasteTakesWhatThePositionsAllowAndCopySkipsLiterals) {
    edit.SetPictureType(4);
    Type("123456789");
    edit.SetSel(0, 11);
    // The selection covers the dashes, but only the nine digits are copied, so they fit a picture
    // with its literals in other places and leave the tenth position blank.
    edit.SendMessage(WM_COPY);
    edit.SetPicture("(999) 999-9999");
    edit.SetSel(1, 1);
    edit.SendMessage(WM_PASTE);
    EXPECT_EQ(Shown(), "(123) 456-789 ");
    EXPECT_EQ(edit.GetUndoText(), "(   )    -    ");
    edit.SendMessage(EM_UNDO);
    EXPECT_EQ(Shown(), "(   )    -    ");
}

// Numbers as other programs write them: the blanks, dashes, parentheses
// and signs the positions refuse are left out and every digit is kept; a
// negative amount in parentheses keeps its sign where a minus is taken.
TEST_F(PicEdit, PastedNumbersKeepEveryDigit) {
    // Parentheses turn into a minus only where the positions take one: "(1,234)" becomes "-1,234"
    // under D, while "(555)" gives plain 555 under 9 and "(note)" is kept whole under X.
    const struct {
        const char* picture;
        const char* pasted;
        const char* value;
    } cases[] = {
        {"999/ /// 999/ /-/ 9999", "(555) 555-0142", "5555550142"},
        {"999/ /// 999/ /-/ 9999", "555 555 0142", "5555550142"},
        {"999/ /-/ 99/ /-/ 9999", "123 45 6789", "123456789"},
        {"DDDDDDDDDDDD", "12 345", "12345"},
        {"DDDDDDDDDDDD", "$-1,234.56", "-1,234.56"},
        {"DDDDDDDDDDDD", "(1,234)", "-1,234"},
        {"DDDDDDDDDDDD", " (1,234.56) ", "-1,234.56"},
        {"DDDDDDDDDDDD", "1,234.56-", "1,234.56-"},
        {"999/ /// 999/ /-/ 9999", "(555)", "555"},
        {"XXXXXXXXXX", "(note)", "(note)"},
        {"PPPPPPP", "7.65 %", "7.65"},
        {"XXXXXXXXXX", "12/31/2027", "12/31/2027"},
        {"XXXXXXXXXXXXXX", "Main St  12", "Main St  12"},
    };
    for (const auto& c : cases) {
        edit.SetPicture(c.picture);
        ASSERT_TRUE(platform::PutClipboardText(edit.m_hWnd, c.pasted));
        edit.SetSel(0, 0);
        edit.SendMessage(WM_PASTE);
        EXPECT_EQ(Value(), c.value) << c.pasted;
    }
}

TEST_F(PicEdit, ReadOnlyIgnoresTyping) {
    edit.SetPicture("XXX");
    edit.SetPicReadOnly(TRUE);
    Type("abc");
    Key(VK_BACK, 8);
    EXPECT_EQ(Shown(), "   ");
    // The ignored keys must not leave anything to undo either.
    EXPECT_FALSE(edit.SendMessage(EM_UNDO));
}

TEST_F(PicEdit, PromptCharacterShowsInEmptyPositions) {
    edit.SetPicture("99-99");
    edit.SetPromptChar('_');
    EXPECT_EQ(Shown(), "__-__");
    Type("1");
    // The prompt character is for show only: the three unfilled positions read back as blanks.
    EXPECT_EQ(Value(FALSE), "1   ");
    edit.SetPromptChar(0);
    // Zero is refused as a prompt character and the old one stays. The unknown picture type below
    // is refused in the same way, keeping both picture and text.
    EXPECT_EQ(edit.GetPromptChar(), '_');
    EXPECT_EQ(edit.SetPictureType(8), 0);
    EXPECT_EQ(Shown(), "1_-__");
}

} // namespace c_pic_edit_test

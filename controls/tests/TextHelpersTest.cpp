/*
 * Checks the string helpers by running small tables of input and expected output, or a chain of
 * edits on one string where each step starts from the result of the last. The edge cases carry
 * most of the weight: empty and null text, positions outside the string, and replacement text that
 * contains the search text.
 */
#include <gtest/gtest.h>

#include "controls/TextHelpers.h"

TEST(TextHelpers, TrimsBlanksAndControlCharacters) {
    const struct {
        const char* in;
        const char* both;
        const char* trailing;
    } cases[] = {
        {"  a b \t\r\n", "a b", "  a b"},
        {"\x01x\x1f", "x", "\x01x"},
        {" ", "", ""},
        {"", "", ""},
        // Bytes from 128 up are letters in Windows-1252, not control characters.
        {"\xE9t\xE9 ", "\xE9t\xE9", "\xE9t\xE9"},
    };
    for (const auto& c : cases) {
        CString both(c.in), trailing(c.in);
        TrimBoth(both);
        TrimTrailingBlanks(trailing);
        EXPECT_EQ(both, c.both) << c.in;
        EXPECT_EQ(trailing, c.trailing) << c.in;
    }
}

TEST(TextHelpers, PadsInsertsAndTestsBlanks) {
    CString s("ab");
    PadWith(s, '*', 5);
    EXPECT_EQ(s, "ab***");
    // A width below the present length leaves the text whole.
    PadWith(s, '*', 3);
    EXPECT_EQ(s, "ab***");
    PadWithBlanks(s, 7);
    EXPECT_EQ(s, "ab***  ");

    CString t("ace");
    InsertChar('b', t, 1);
    EXPECT_EQ(t, "abce");
    InsertChar('!', t, 4);
    EXPECT_EQ(t, "abce!");
    // Position 4, the length, was accepted as an append; 9 and -1 lie outside the text and insert
    // nothing.
    InsertChar('?', t, 9);
    InsertChar('?', t, -1);
    EXPECT_EQ(t, "abce!");

    EXPECT_TRUE(IsAllBlanks(""));
    EXPECT_TRUE(IsAllBlanks("   "));
    EXPECT_TRUE(IsAllBlanks(nullptr));
    // A tab is no blank here, although the trimming helpers remove it.
    EXPECT_FALSE(IsAllBlanks(" \t "));
    EXPECT_FALSE(IsAllBlanks("  x"));
}

TEST(TextHelpers, ReplacesWithoutSearchingInsertedText) {
    CString s("a.b.c");
    // Searching the inserted text again would keep finding new dots.
    ReplaceAll(s, ".", "..");
    EXPECT_EQ(s, "a..b..c");
    ReplaceAll(s, "..", "");
    EXPECT_EQ(s, "abc");
    ReplaceAll(s, "", "x");
    EXPECT_EQ(s, "abc");
    // A null replacement deletes, just as an empty one does.
    ReplaceAll(s, "b", nullptr);
    EXPECT_EQ(s, "ac");
}

TEST(TextHelpers, ReadsTagAttributes) {
    // The name must match as a whole and without regard to case, so datasrc is not src, and
    // nothing after the closing > is searched.
    const struct {
        const char* tag;
        const char* name;
        const char* value;
    } cases[] = {
        {"IMG datasrc=x.bmp src=y.bmp>", "src", "y.bmp"},
        {"src=first.bmp alt=x", "src", "first.bmp"},
        {"A HREF=\"/FORM/1/1\" TARGET=x>", "href", "/FORM/1/1"},
        {"A title=\"two words\" x=1>", "title", "two words"},
        {"A title=\"unterminated>", "title", "unterminated"},
        {"A x=1> src=late", "src", ""},
        {"A src =x", "src", ""},
        {"A src=", "src", ""},
        {"A", "src", ""},
    };
    for (const auto& c : cases) {
        // Starts with junk so that a missing attribute is seen to clear the result.
        CString out("junk");
        GetTagAttribute(out, c.tag, c.name);
        EXPECT_EQ(out, c.value) << c.tag;
    }
}

TEST(TextHelpers, OnlineAddressLetterFollowsTheCommand) {
    const struct {
        UINT id;
        char letter;
    } cases[] = {{32819, 'e'}, {32820, 'a'}, {32821, 'd'}, {32822, 'f'},
                 {32823, 'b'}, {32824, 'a'}, {32825, 'c'}, {0, 'a'}};
    for (const auto& c : cases) {
        CString out;
        BuildOnlineAddress(out, c.id);
        const CString tail = CString("/net/online.asp?ln=4588151") + c.letter;
        EXPECT_EQ(out.Right(tail.GetLength()), tail) << c.id;
        // The first match is where the tail starts, so the path occurs only once.
        EXPECT_EQ(out.Find("/net/online.asp"), out.GetLength() - tail.GetLength());
    }
}

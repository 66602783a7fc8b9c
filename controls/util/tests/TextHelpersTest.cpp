/*
 * Checks the string helpers for trimming, padding, replacing and tag attributes, the address built
 * for a command, and the measuring and cutting of text to a width. The string tests need no setup,
 * while the width tests share a recording device context with a font selected. Expected widths are
 * measured in that same context, so they do not depend on the font's exact metrics.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "controls/util/TextHelpers.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CRecordingDC.h"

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
    // Each input is trimmed twice from separate copies, as both helpers change the string in
    // place.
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
    // The number is the length to reach, not the count to add, and a string already longer is not
    // cut.
    PadWith(s, '*', 3);
    EXPECT_EQ(s, "ab***");
    PadWithBlanks(s, 7);
    EXPECT_EQ(s, "ab***  ");

    CString t("ace");
    InsertChar('b', t, 1);
    EXPECT_EQ(t, "abce");
    // An index equal to the length appends. Indexes beyond it or below 0 leave the text alone.
    InsertChar('!', t, 4);
    EXPECT_EQ(t, "abce!");
    InsertChar('?', t, 9);
    InsertChar('?', t, -1);
    EXPECT_EQ(t, "abce!");

    EXPECT_TRUE(IsAllBlanks(""));
    EXPECT_TRUE(IsAllBlanks("   "));
    EXPECT_TRUE(IsAllBlanks(nullptr));
    // Just the space counts as blank here, although TrimBoth also removes tabs.
    EXPECT_FALSE(IsAllBlanks(" \t "));
    EXPECT_FALSE(IsAllBlanks("  x"));
}

TEST(TextHelpers, ReplacesWithoutSearchingInsertedText) {
    CString s("a.b.c");
    // Each dot becomes two. Searching the inserted text again would find a dot every time and
    // never finish.
    ReplaceAll(s, ".", "..");
    EXPECT_EQ(s, "a..b..c");
    ReplaceAll(s, "..", "");
    EXPECT_EQ(s, "abc");
    // An empty search text changes nothing, while a null replacement deletes the matches.
    ReplaceAll(s, "", "x");
    EXPECT_EQ(s, "abc");
    ReplaceAll(s, "b", nullptr);
    EXPECT_EQ(s, "ac");
}

TEST(TextHelpers, ReadsTagAttributes) {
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
    // The name must match as a whole, so "datasrc" is not taken for "src", but letter case is
    // ignored. The search stops at the closing >, and a blank before the = gives an empty value.
    for (const auto& c : cases) {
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
        // The first occurrence of the page path must be the start of the tail, so it appears
        // nowhere earlier in the address. An id outside the list, such as 0, gets the letter a.
        EXPECT_EQ(out.Find("/net/online.asp"), out.GetLength() - tail.GetLength());
    }
}

namespace text_helpers_test {

class TextWidth : public ::testing::Test {
protected:
    void SetUp() override {
        LOGFONT lf{};
        // A negative height asks for the height of the characters themselves, without internal
        // leading.
        lf.lfHeight = -16;
        std::strcpy(lf.lfFaceName, "Arial");
        font.CreateFontIndirect(&lf);
        dc.SelectObject(&font);
    }
    int Width(const char* s) { return GetTextWidth(&dc, s, static_cast<int>(std::strlen(s))); }
    CString Truncated(const char* s, int width) {
        CString text(s);
        TruncateToWidth(&dc, text, width);
        return text;
    }
    CRecordingDC dc;
    CFont font;
};

TEST_F(TextWidth, MeasuresThePrefixInTheSelectedFont) {
    EXPECT_GT(Width("W"), Width("i"));
    // Just the first five characters are measured, whatever follows them.
    EXPECT_EQ(GetTextWidth(&dc, "Hello world", 5), Width("Hello"));
    EXPECT_GT(Width("Hello world"), Width("Hello"));
    EXPECT_EQ(GetTextWidth(nullptr, "Hello", 5), 0);
    EXPECT_EQ(GetTextWidth(&dc, nullptr, 5), 0);
    EXPECT_EQ(GetTextWidth(&dc, "Hello", 0), 0);
}

TEST_F(TextWidth, TruncatesToTheWidthInDeviceUnits) {
    // One unit more than "Hello" still gives "Hello", since the blank after it does not fit.
    const int hello = Width("Hello");
    const struct {
        int width;
        const char* text;
    } cases[] = {
        {Width("Hello world"), "Hello world"},
        {10000, "Hello world"},
        {hello, "Hello"},
        {hello + 1, "Hello"},
        {Width("Hell"), "Hell"},
        // Narrower than one character: nothing is left.
        {1, ""},
        {0, ""},
        {-5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Truncated("Hello world", c.width), c.text) << c.width;
    EXPECT_EQ(Truncated("", 100), "");

    // Under a mapping that doubles every logical unit on the device the same
    // device width holds half as much text.
    dc.SetMapMode(MM_ANISOTROPIC);
    // The extents take effect just in a mapping mode that allows scaling, so the mode is set
    // first.
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(2, 2);
    const int logicalHel = Width("Hel");
    // Width returns logical units but the limit is in device units, hence the factor 2. One device
    // unit less no longer holds the "l".
    EXPECT_EQ(Truncated("Hello world", 2 * logicalHel), "Hel");
    EXPECT_EQ(Truncated("Hello world", 2 * logicalHel - 1), "He");
}

} // namespace text_helpers_test

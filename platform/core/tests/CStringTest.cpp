/*
 * Pins down the string class and the Windows-1252 conversions it relies on. The text is a run of
 * single bytes, so the tests use bytes above 0x7F to check case folding, ordering and the way to
 * UTF-8 and back. Out-of-range positions and lengths are expected to be clamped or answered with
 * -1, not to fail. Direct writes into the buffer go through GetBuffer and are closed by
 * ReleaseBuffer, which sets the length anew.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/CString.h"
#include "platform/core/Cp1252.h"

TEST(CString, SubstringsClampOutOfRangeArguments) {
    CString s("Quorvane");
    EXPECT_EQ(s.Mid(2, 3), "orv");
    EXPECT_EQ(s.Mid(5), "ane");
    EXPECT_EQ(s.Mid(20), "");
    // A negative start becomes 0 but the count stays 2, so the result is "Qu" and not an empty
    // string.
    EXPECT_EQ(s.Mid(-3, 2), "Qu");
    EXPECT_EQ(s.Left(100), "Quorvane");
    EXPECT_EQ(s.Right(3), "ane");
    EXPECT_EQ(s.Right(-1), "");
}

TEST(CString, FindFamily) {
    CString s("A/B/C");
    EXPECT_EQ(s.Find('/'), 1);
    EXPECT_EQ(s.Find('/', 2), 3);
    EXPECT_EQ(s.Find('/', 9), -1);
    EXPECT_EQ(s.Find("B/C"), 2);
    EXPECT_EQ(s.ReverseFind('/'), 3);
    // The answer is the earliest place in the text, whatever the order of the set: B at 2 comes
    // before C at 4.
    EXPECT_EQ(s.FindOneOf("CB"), 2);
    EXPECT_EQ(s.FindOneOf("xyz"), -1);
}

TEST(CString, CaseFoldingFollowsWindows1252) {
    // 0xFF pairs with 0x9F, so a fixed offset between the cases would be wrong. 0xF7 is the
    // division sign and has no case, so it must stay as it is.
    CString s("caf\xE9 \x9A\xFF \xF7");
    s.MakeUpper();
    EXPECT_EQ(s, "CAF\xC9 \x8A\x9F \xF7");
    s.MakeLower();
    EXPECT_EQ(s, "caf\xE9 \x9A\xFF \xF7");
    EXPECT_EQ(CString("\xC9t\xC9").CompareNoCase("\xE9T\xE9"), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
}

TEST(CString, TrimReplaceInsertDelete) {
    CString s("  \tpad me \r\n");
    s.Trim();
    EXPECT_EQ(s, "pad me");
    // The argument is a set of characters, not a suffix: "e", "m" and the space are taken off one
    // by one until "d" stops it.
    s.TrimRight("em ");
    EXPECT_EQ(s, "pad");
    // The inserted text is not searched again, otherwise replacing "a" by "aa" would never end.
    EXPECT_EQ(s.Replace("a", "aa"), 1);
    EXPECT_EQ(s, "paad");
    // A position past the end is clamped to the end, so the character is appended.
    s.Insert(99, '!');
    EXPECT_EQ(s, "paad!");
    s.Delete(1, 2);
    EXPECT_EQ(s, "pd!");
    EXPECT_EQ(s.Remove('!'), 1);
}

TEST(CString, FormatAndBuffers) {
    CString s;
    s.Format("%03d %s %5.2f", 7, "x", 3.14159);
    EXPECT_EQ(s, "007 x  3.14");
    // Far longer than a typical fixed format buffer, so the result must be sized to fit.
    std::string big(5000, 'z');
    s.Format("%s", big.c_str());
    EXPECT_EQ(s.GetLength(), 5000);

    char* p = s.GetBuffer(10);
    p[0] = 'a';
    p[1] = 0;
    // Without an argument the length is found again by looking for the NUL written above.
    s.ReleaseBuffer();
    EXPECT_EQ(s, "a");
}

TEST(CString, BytesSurviveUnchanged) {
    std::string bytes;
    // Starts at 1 because the string is built from a C string, which a zero byte would end.
    for (int c = 1; c < 256; ++c)
        bytes += static_cast<char>(c);
    CString s(bytes.c_str());
    EXPECT_EQ(s.GetLength(), 255);
    EXPECT_EQ(cp1252::FromUtf8(cp1252::ToUtf8(s.str())), s.str());
    EXPECT_EQ(cp1252::ToUtf8("\x80\x95\x97\xE9"), "\u20AC\u2022\u2014\u00E9");
    // A character cut off in the middle becomes one mark, not one for each of its bytes.
    EXPECT_EQ(cp1252::FromUtf8("\xE2\x82"), "?");
}

TEST(CString, MalformedUtf8LosesOnlyItsOwnBytes) {
    const struct {
        std::string utf8;
        std::string marked;  // FromUtf8
        std::string dropped; // FromUtf8Dropping
    } cases[] = {
        // Latin-1 bytes handed over as UTF-8: the letter after a lone lead
        // byte, also at the end, is kept.
        {"caf\xE9!", "caf?!", "caf!"},
        {"\xC3", "?", ""},
        {std::string("\xE2\x82") + "A", "?A", "A"},
        // Overlong forms hide a NUL or a letter; neither comes through.
        {std::string("a\xC0\x80") + "b", "a?b", "ab"},
        {"\xC1\xA9", "?", ""},
        {"\xE0\x81\xA9x", "?x", "x"},
        {"\xF4\x90\x80\x80", "?", ""},
        // Stray continuation bytes are one mark each.
        {"\x80\xBFz", "??z", "z"},
        // Well formed: kept, or one mark for a character outside the page.
        {"\xE2\x82\xAC\xC3\xA9", "\x80\xE9", "\x80\xE9"},
        {"\xF0\x9F\x98\x80!", "?!", "!"},
        {"\xE4\xB8\xAD\xE6\x96\x87", "??", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp1252::FromUtf8(c.utf8), c.marked) << c.utf8;
        EXPECT_EQ(cp1252::FromUtf8Dropping(c.utf8), c.dropped) << c.utf8;
    }
}

TEST(CString, ComparisonsOrderBytesAsUnsigned) {
    const struct {
        const char* a;
        const char* b;
        int compare; // sign of Compare
        int noCase;  // sign of CompareNoCase
    } cases[] = {
        {"abc", "abc", 0, 0},  {"abc", "abd", -1, -1}, {"abc", "ab", 1, 1},
        {"ABC", "abc", -1, 0}, {"\xE9", "z", 1, 1},  // bytes above 0x7F sort after ASCII
        {"", "", 0, 0},        {"x", nullptr, 1, 1}, // a NULL text is empty
    };
    // Only the sign of a comparison is promised, so the size of the result is dropped before
    // comparing.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + (c.b ? c.b : "NULL"));
        CString a(c.a);
        EXPECT_EQ(sign(a.Compare(c.b)), c.compare);
        EXPECT_EQ(sign(a.CompareNoCase(c.b)), c.noCase);
        // The operators are tried only with real texts; the NULL row is for Compare and
        // CompareNoCase.
        if (c.b) {
            EXPECT_EQ(a == c.b, c.compare == 0);
            EXPECT_EQ(a < CString(c.b), c.compare < 0);
        }
    }
}

TEST(CString, BuffersKeepTextAndTakeTheLengthGiven) {
    CString s("keep");
    char* p = s.GetBuffer(2); // asking for less neither cuts nor moves the text
    EXPECT_STREQ(p, "keep");
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, "ke");

    p = s.GetBuffer(260);
    // strcpy stops at the inner NUL, so "pt" lands behind the "ke" that was kept and "junk" is
    // never copied.
    std::strcpy(p + 2, "pt\0junk");
    s.ReleaseBuffer(); // up to the first NUL
    EXPECT_EQ(s, "kept");
    EXPECT_EQ(s.GetLength(), 4);

    // Cuts "kept" to "kep" and fixes the length at 3, so the string is valid even before
    // ReleaseBuffer.
    p = s.GetBufferSetLength(3);
    p[2] = '!';
    EXPECT_EQ(s, "ke!");
    s.ReleaseBuffer(99); // never longer than the buffer
    EXPECT_EQ(s.GetLength(), 3);

    // Both span calls take only the leading run and stop at the first character that breaks it.
    EXPECT_EQ(CString("2024-01-05").SpanIncluding("0123456789"), "2024");
    EXPECT_EQ(CString("name=value").SpanExcluding("=;"), "name");
}

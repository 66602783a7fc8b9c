// Text measuring and DrawText layout, checked through the recording DC.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/FontEngine.h"
#include "platform/testing/MemoryDC.h"
#include "platform/testing/TempDir.h"

namespace draw_text_test {

// Checks text metrics, line layout and font file lookup by comparing measured widths and recorded
// output with values computed from the same device context. A shared fixture holds one recording
// context and one font, and tests that need another face or height select it before measuring. For
// DrawText, the first recorded entry stands for the call and the entries after it give the
// position and text of the drawn lines, so the log is cleared between calls that are read by
// index. Underline and strike-out are checked on real pixels instead. The font file tests change a
// table that outlives the fixture, so they undo what they add.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

// Expected values come from Width and the line height rather than fixed pixel counts, so most
// layout checks hold whatever the installed face measures.
class Text : public ::testing::Test {
protected:
    void SetUp() override { Use("Arial", -16); }
    // A negative height asks for the character height, a positive one for the whole cell. Widths
    // measured before a call belong to the old font, so a test comparing two fonts must store the
    // first result. The face name must fit the fixed lfFaceName array with its terminator.
    void Use(const char* face, int height, int weight = FW_NORMAL) {
        LOGFONT lf{};
        lf.lfHeight = height;
        lf.lfWeight = weight;
        std::strcpy(lf.lfFaceName, face);
        font.DeleteObject();
        font.CreateFontIndirect(&lf);
        dc.SelectObject(&font);
    }
    int Width(const char* s) { return dc.GetTextExtent(s, static_cast<int>(std::strlen(s))).cx; }
    CRecordingDC dc;
    CFont font;
};

// The result is a path, so the test looks for the file name inside it. The two flags are bold and
// italic, and the lower-case "courier" shows that case does not matter.
TEST_F(Text, FaceNamesResolveToMetricCompatibleFaces) {
    struct Case {
        const char* face;
        const char* file;
    } cases[] = {
        {"Arial", "LiberationSans-Regular"},         {"Helvetica", "LiberationSans-Regular"},
        {"MS Sans Serif", "LiberationSans-Regular"}, {"Times New Roman", "LiberationSerif-Regular"},
        {"Times", "LiberationSerif-Regular"},        {"Courier New", "LiberationMono-Regular"},
        {"courier", "LiberationMono-Regular"}};
    for (const Case& c : cases)
        EXPECT_NE(platform::FontEngine::ResolveFile(c.face, false, false).find(c.file),
                  std::string::npos)
            << c.face;
    EXPECT_NE(
        platform::FontEngine::ResolveFile("Arial", true, true).find("LiberationSans-BoldItalic"),
        std::string::npos);
}

// GetCharWidth includes both end characters, so 'a' to 'c' fills exactly three entries. The plain
// sum, and the doubled text being exactly twice as wide, leave no room for kerning or for rounding
// that depends on the text's length.
TEST_F(Text, ExtentIsTheSumOfCharacterWidths) {
    int w[3];
    ASSERT_TRUE(dc.GetCharWidth('a', 'c', w));
    EXPECT_EQ(Width("abc"), w[0] + w[1] + w[2]);
    EXPECT_EQ(Width("abcabc"), 2 * Width("abc"));
    // Arial's advances: 'i' is narrower than 'W'; digits are all alike.
    EXPECT_LT(Width("i"), Width("W"));
    EXPECT_EQ(Width("0"), Width("8"));
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(dc.GetTextExtent("x", 1).cy, tm.tmHeight);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 16); // character height asked for
    EXPECT_EQ(tm.tmAveCharWidth, 7);
    // Positive heights ask for the cell height.
    Use("Arial", 20);
    dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight, 20);
    // Monospaced faces have one width for every character.
    Use("Courier New", -13);
    EXPECT_EQ(Width("iiii"), Width("WWWW"));
    // Bold is wider.
    Use("Arial", -16, FW_BOLD);
    int bold = Width("Hello");
    Use("Arial", -16);
    EXPECT_GT(bold, Width("Hello"));
}

// Pixels in the column through the middle of the space in "i i", drawn
// black on white with the given font.
std::string GapColumn(CFont& font, int* ascent) {
    // The text starts at 2,2, so the baseline lies at row 2 + ascent, which callers use to place
    // the lines they find.
    platform::MemoryDC picture(60, 30, RGB(255, 255, 255));
    CDC& mem = picture.dc;
    mem.SelectObject(&font);
    // An opaque background would fill the character cells; here just the glyphs and their lines
    // leave marks.
    mem.SetBkMode(TRANSPARENT);
    mem.TextOut(2, 2, "i i", 3);
    TEXTMETRIC tm;
    mem.GetTextMetrics(&tm);
    *ascent = tm.tmAscent;
    // Start, width of "i", then half the space: with widths 4 and 4 this is 2 + 4 + 2 = 8. No
    // glyph has ink there, so a dark pixel must come from an underline or strike-out.
    int x = 2 + mem.GetTextExtent("i", 1).cx + mem.GetTextExtent(" ", 1).cx / 2;
    std::string column;
    // One character is added per row, so an index in the string is a y coordinate and find('#')
    // gives the topmost dark row.
    for (int y = 0; y < 30; ++y)
        column += GetRValue(mem.GetPixel(x, y)) < 128 ? '#' : '.';
    return column;
}

TEST_F(Text, WidthUnderlineAndStrikeOutFollowTheLogFont) {
    LOGFONT lf{};
    lf.lfHeight = -16;
    std::strcpy(lf.lfFaceName, "Arial");
    lf.lfWidth = 14; // twice the face's own average
    CFont wide;
    wide.CreateFontIndirect(&lf);
    int narrow = Width("abcdefgh");
    dc.SelectObject(&wide);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    EXPECT_NEAR(tm.tmAveCharWidth, 14, 1);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 16); // the height is kept
    // The tolerance allows one unit of rounding for each of the eight characters.
    EXPECT_NEAR(Width("abcdefgh"), 2 * narrow, 8);

    // Zero width returns to the face's own proportions. The same LOGFONT is then reused, so the
    // underline flag has to be cleared before the struck font is made.
    lf.lfWidth = 0;
    CFont plain, underlined, struck;
    plain.CreateFontIndirect(&lf);
    lf.lfUnderline = TRUE;
    underlined.CreateFontIndirect(&lf);
    lf.lfUnderline = FALSE;
    lf.lfStrikeOut = TRUE;
    struck.CreateFontIndirect(&lf);
    dc.SelectObject(&underlined);
    dc.GetTextMetrics(&tm);
    EXPECT_TRUE(tm.tmUnderlined);
    EXPECT_FALSE(tm.tmStruckOut);
    dc.SelectObject(&struck);
    dc.GetTextMetrics(&tm);
    EXPECT_TRUE(tm.tmStruckOut);

    int ascent = 0;
    // The control case: without a line style the column is blank, so marks found below belong to
    // the lines.
    EXPECT_EQ(GapColumn(plain, &ascent).find('#'), std::string::npos);
    // The underline runs under the space, below the baseline; the
    // strike-out line through it, above the baseline.
    std::string under = GapColumn(underlined, &ascent);
    size_t at = under.find('#');
    ASSERT_NE(at, std::string::npos);
    EXPECT_GE(static_cast<int>(at), 2 + ascent);
    std::string strike = GapColumn(struck, &ascent);
    at = strike.find('#');
    ASSERT_NE(at, std::string::npos);
    EXPECT_LT(static_cast<int>(at), 2 + ascent);
    // With an ascent of 15 the strike-out must start after row 7 and before row 17, which keeps it
    // in the body of the letters and not along their tops.
    EXPECT_GT(static_cast<int>(at), 2 + ascent / 3);
    // The local fonts are destroyed when the test ends, before the fixture's context, so the
    // context must not keep one selected.
    dc.SelectObject(&font);
}

TEST_F(Text, Windows1252BytesMeasureAsTheirCharacters) {
    // 0x95 bullet, 0x96 en dash, 0x97 em dash, 0xE9 e acute.
    EXPECT_GT(Width("\x95"), 0);
    // A lone byte in this range is not valid UTF-8, so these comparisons hold only if single bytes
    // are mapped to their characters.
    EXPECT_GT(Width("\x97"), Width("\x96"));
    EXPECT_EQ(Width("\xE9"), Width("e"));
    EXPECT_EQ(Width("\xA0"), Width(" ")); // no-break space
}

TEST_F(Text, WordBreakWrapsAtSpacesAndCalcRectReportsTheSize) {
    const char* s = "The quick brown fox jumps over the lazy dog";
    int line = dc.GetTextExtent("x", 1).cy;
    int wide = Width("The quick brown");
    // The rectangle is exactly as wide as the first line, so a line that just fits must not be
    // broken. The text then splits after "brown" and "over".
    CRect r(0, 0, wide, 0);
    int h = dc.DrawText(s, -1, &r, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(h, 3 * line);
    EXPECT_EQ(r.Height(), 3 * line);
    EXPECT_LE(r.Width(), wide);
    dc.Clear();
    r = CRect(10, 20, 10 + wide, 200);
    dc.DrawText(s, -1, &r, DT_WORDBREAK);
    // One entry for the call and three for its lines. The space at each break is dropped from the
    // recorded text.
    ASSERT_EQ(dc.Lines().size(), 4u);
    EXPECT_EQ(dc.Lines()[1], "  line 10,20 \"The quick brown\"");
    EXPECT_EQ(dc.Lines()[2], "  line 10," + std::to_string(20 + line) + " \"fox jumps over\"");
    EXPECT_EQ(dc.Lines()[3], "  line 10," + std::to_string(20 + 2 * line) + " \"the lazy dog\"");
}

// The size comes back below the rectangle's top and right of its left
// whatever bottom the caller passed (a tip window passes one above the top);
// in modes where y grows upwards the rectangle grows down the page.
TEST_F(Text, CalcRectGrowsFromTheTopLeftCorner) {
    const char* s = "The quick brown fox";
    int line = dc.GetTextExtent("x", 1).cy;
    int wide = Width("The quick brown");
    // The bottom, 119, lies above the top, 124, so a height taken from the passed rectangle would
    // be negative.
    CRect r(110, 124, 110 + wide, 119);
    int h = dc.DrawText(s, -1, &r, DT_CALCRECT | DT_NOCLIP | DT_WORDBREAK | DT_CENTER);
    EXPECT_EQ(h, 2 * line);
    EXPECT_EQ(r.top, 124);
    EXPECT_EQ(r.bottom, 124 + 2 * line);
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.right, 110 + wide);

    CRecordingDC printer;
    CRecordingDC::MakePrinter(printer, 100, 850, 1100, 0);
    printer.SetMapMode(MM_LOENGLISH); // one unit, one dot
    printer.SelectObject(&font);
    int pline = printer.GetTextExtent("x", 1).cy;
    // Here y decreases down the page, so a line starting at -20 must end at -20 minus its height.
    // The width starts far too large and must shrink to the text.
    CRect p(10, -20, 10 + 4 * wide, -20);
    printer.DrawText(s, -1, &p, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(p.top, -20);
    EXPECT_EQ(p.bottom, -20 - pline);
    EXPECT_EQ(p.right - p.left, printer.GetTextExtent(s, static_cast<int>(std::strlen(s))).cx);
}

// Character widths given in logical units on a scaled page (a form laid
// out at 300 units an inch printed at 318 dots): the line ends where its
// total width says, not where eight rounded widths would put it.
TEST_F(Text, GivenWidthsDoNotDriftOnAScaledPage) {
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(16, 16);
    dc.SetViewportExt(17, 17);
    dc.SetTextAlign(TA_UPDATECP);
    // Ten units are 10.625 dots. Rounding each width to 11 would end at 88 dots, almost 83 units;
    // the total of 80 units is exactly 85 dots and maps back to 80.
    int widths[8] = {10, 10, 10, 10, 10, 10, 10, 10};
    dc.MoveTo(0, 0);
    ASSERT_TRUE(dc.ExtTextOut(0, 0, 0, nullptr, "ABCDEFGH", 8, widths));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(80, 0));
}

TEST_F(Text, AWordWiderThanTheLineStaysWhole) {
    CRect r(0, 0, Width("ab"), 100);
    dc.DrawText("abcdef gh", -1, &r, DT_WORDBREAK);
    ASSERT_EQ(dc.Lines().size(), 3u);
    EXPECT_EQ(dc.Lines()[1], "  line 0,0 \"abcdef\"");
    EXPECT_NE(dc.Lines()[2].find("\"gh\""), std::string::npos);
}

TEST_F(Text, LineBreaksAlignmentAndSingleLineCentring) {
    int line = dc.GetTextExtent("x", 1).cy;
    CRect r(0, 0, 100, 100);
    // "\r\n" counts as one break, just like "\n" alone, so three lines are drawn and "ef" sits two
    // line heights down.
    dc.DrawText("ab\r\ncd\nef", -1, &r, DT_RIGHT);
    ASSERT_EQ(dc.Lines().size(), 4u);
    EXPECT_EQ(dc.Lines()[1], "  line " + std::to_string(100 - Width("ab")) + ",0 \"ab\"");
    EXPECT_EQ(dc.Lines()[3], "  line " + std::to_string(100 - Width("ef")) + "," +
                                 std::to_string(2 * line) + " \"ef\"");
    dc.Clear();
    // The answer is how far below the top the text ends.
    EXPECT_EQ(dc.DrawText("ab", -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER),
              (100 - line) / 2 + line);
    // With a line height of 18 the text starts at (100 - 18) / 2 = 41 and the call above answers
    // 41 + 18 = 59.
    EXPECT_EQ(dc.Lines()[1], "  line " + std::to_string((100 - Width("ab")) / 2) + "," +
                                 std::to_string((100 - line) / 2) + " \"ab\"");
    dc.Clear();
    EXPECT_EQ(dc.DrawText("ab", -1, &r, DT_SINGLELINE | DT_BOTTOM), 100);
    EXPECT_EQ(dc.Lines()[1], "  line 0," + std::to_string(100 - line) + " \"ab\"");
    EXPECT_EQ(dc.DrawText("ab", -1, &r, DT_SINGLELINE), line);
}

TEST_F(Text, PrefixesTabsAndEllipsis) {
    CRect r(0, 0, 400, 100);
    dc.DrawText("&File && more", -1, &r, DT_SINGLELINE);
    EXPECT_EQ(dc.Lines()[1], "  line 0,0 \"File & more\"");
    dc.Clear();
    dc.DrawText("&File", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(dc.Lines()[1], "  line 0,0 \"&File\"");
    dc.Clear();
    CRect calc(0, 0, 0, 0);
    // Without given stops a tab advances to a multiple of eight average character widths, so "b"
    // starts no earlier than the first of them.
    dc.DrawText("a\tb", -1, &calc, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    EXPECT_GE(calc.Width(), 8 * tm.tmAveCharWidth + Width("b"));
    dc.Clear();
    // The rectangle fits the shortened text exactly; one more letter before the dots would
    // overflow it.
    CRect narrow(0, 0, Width("Hello w..."), 20);
    dc.DrawText("Hello world, how are you", -1, &narrow, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_EQ(dc.Lines()[1], "  line 0,0 \"Hello w...\"");
    dc.Clear();
    CRect path(0, 0, Width("C:\\...\\file.txt"), 20);
    dc.DrawText("C:\\long\\folder\\file.txt", -1, &path, DT_SINGLELINE | DT_PATH_ELLIPSIS);
    // The recorder doubles backslashes, so the drawn text is C:\...\file.txt: the middle folders
    // give way and the file name stays.
    EXPECT_EQ(dc.Lines()[1], "  line 0,0 \"C:\\\\...\\\\file.txt\"");
}

TEST_F(Text, TabbedTextOutPlacesPiecesAtTheStops) {
    int stops[2] = {50, 120};
    // "b" starts at 50 and ends before 120, so "c" starts at 120 and the extent is 120 plus its
    // width.
    CSize s = dc.TabbedTextOut(0, 0, "a\tb\tc", 2, stops, 0);
    EXPECT_EQ(s.cx, 120 + Width("c"));
    EXPECT_EQ(dc.GetTabbedTextExtent("a\tb\tc", 2, stops), s);
    int one[1] = {40};
    EXPECT_EQ(dc.GetTabbedTextExtent("a\tb", 1, one).cx, 40 + Width("b"));
}

TEST_F(Text, TextAlignmentAndCurrentPosition) {
    dc.SetTextAlign(TA_UPDATECP);
    dc.MoveTo(5, 7);
    // With TA_UPDATECP the 0,0 passed here is ignored: the text starts at the current position,
    // which then moves right by the text's width.
    dc.TextOut(0, 0, "ab", 2);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(5 + Width("ab"), 7));
    EXPECT_NE(dc.Lines()[0].find("TextOut 5,7 \"ab\""), std::string::npos);
}

TEST_F(Text, AddedFontFilesComeFirstAndGoAway) {
    // A private copy of an installed face: while added, its family resolves
    // to the copy; once removed, to the installed file again.
    std::string serif = platform::FontEngine::ResolveFile("Times New Roman", false, false);
    ASSERT_FALSE(serif.empty());
    TempDir scratch;
    std::string copy = scratch.file("private-serif.ttf");
    std::filesystem::copy_file(serif, copy, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(AddFontResource(copy.c_str()), 1);
    EXPECT_EQ(AddFontResource("/no/such/font.ttf"), 0);
    EXPECT_TRUE(
        SameFile(platform::FontEngine::ResolveFile("Liberation Serif", false, false), copy));
    // Adds are counted: after two adds the first remove leaves the copy in use, the second
    // restores the installed file, and a third fails.
    EXPECT_EQ(AddFontResource(copy.c_str()), 1); // a second add needs a second remove
    EXPECT_TRUE(RemoveFontResource(copy.c_str()));
    EXPECT_TRUE(
        SameFile(platform::FontEngine::ResolveFile("Liberation Serif", false, false), copy));
    EXPECT_TRUE(RemoveFontResource(copy.c_str()));
    EXPECT_FALSE(RemoveFontResource(copy.c_str()));
    EXPECT_EQ(platform::FontEngine::ResolveFile("Liberation Serif", false, false), serif);
    std::filesystem::remove(copy);
}

TEST_F(Text, FontResourceFileStandsForItsFontFile) {
    std::string serif = platform::FontEngine::ResolveFile("Times New Roman", false, false);
    TempDir scratch;
    std::string dir = scratch.file("fot");
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(serif, dir + "/FORM.TTF",
                               std::filesystem::copy_options::overwrite_existing);
    std::string fot = dir + "/FORM.FOT";
    // An existing .FOT makes creation fail, so a leftover must go first. The attempt with the
    // missing font must also leave no file behind, or the next call could not succeed.
    std::filesystem::remove(fot);
    EXPECT_FALSE(CreateScalableFontResource(0, fot.c_str(), "MISSING.TTF", dir.c_str()));
    ASSERT_TRUE(CreateScalableFontResource(0, fot.c_str(), "FORM.TTF", dir.c_str()));
    EXPECT_FALSE(CreateScalableFontResource(0, fot.c_str(), "FORM.TTF", dir.c_str())); // exists
    EXPECT_EQ(AddFontResource(fot.c_str()), 1);
    EXPECT_TRUE(SameFile(platform::FontEngine::ResolveFile("Liberation Serif", false, false),
                         dir + "/FORM.TTF"));
    EXPECT_TRUE(RemoveFontResource(fot.c_str()));
    EXPECT_EQ(platform::FontEngine::ResolveFile("Liberation Serif", false, false), serif);
    std::filesystem::remove_all(dir);
}

TEST_F(Text, AbcWidthsAddUpToTheAdvance) {
    ABC abc[3];
    int w[3];
    ASSERT_TRUE(dc.GetCharABCWidths('A', 'C', abc));
    dc.GetCharWidth('A', 'C', w);
    for (int i = 0; i < 3; ++i) {
        // abcA and abcC may be negative where a glyph overhangs its cell; abcB is unsigned and is
        // cast to keep the sum signed.
        EXPECT_EQ(abc[i].abcA + static_cast<int>(abc[i].abcB) + abc[i].abcC, w[i]);
        EXPECT_GT(abc[i].abcB, 0u);
    }
    // 300 lies beyond the single-byte characters, so the range is refused.
    EXPECT_FALSE(dc.GetCharABCWidths(10, 300, abc));
}

} // namespace draw_text_test

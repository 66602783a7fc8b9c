/*
 * Pins down how a page gets its text, how that text is searched and marked, and which GDI font a
 * font word yields. The page tests either write loose files and help modules and load from them,
 * or append text directly, then compare what the page holds. Macros are expanded on the way in, so
 * the startup answers must be set before the load. Searching and highlighting work on the held
 * text, and highlighting changes it in place. A load under the name the page already has keeps
 * that text, so tests that reuse a name call Clear first.
 */
#include <gtest/gtest.h>

#include <string>

#include "pages/CHTMLPage.h"
#include "pages/HTMLFontWord.h"
#include "pages/tests/PagesFixture.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/GdiDefs.h"

namespace chtml_page_test {

// Google Test builds a new fixture for each test, so page text, bound modules and answers do not
// carry over from one test to the next.
class Page : public PagesFixture {
protected:
    // Loads a page held by the help file under `entry`.
    std::string LoadEntry(const std::string& bytes, const char* entry = "PAGE") {
        // The entry is stored without an extension but asked for with one, so this also goes
        // through the step that turns a file name into an entry name.
        WriteOvl("QOREHELP.OVL", {{entry, bytes}});
        Bind();
        // EXPECT, not ASSERT: a fatal assertion returns without a value and does not compile in a
        // function that returns a string.
        EXPECT_TRUE(page.Load(Path(std::string(entry) + ".QRH").c_str()))
            << page.GetLastErrorText().GetString();
        return page.GetText();
    }
    // A page whose whole text is `text`, as the interview window builds one.
    void SetText(const char* text) {
        // AppendLine adds to what is already held, so without Clear a second SetText in the same
        // test would search both texts.
        page.Clear();
        ASSERT_TRUE(page.AppendLine(text));
    }

    CHTMLPage page;
};

TEST_F(Page, LooseFileComesBeforeHelpAndHelpBeforeFormHelp) {
    // Each source gives its own wording for a shared name, so the text alone tells which source
    // answered. SHARED is in both modules and must come from QOREHELP.OVL; FORMONLY is reached
    // only after the loose files and QOREHELP.OVL have both missed.
    WriteOvl("QOREHELP.OVL", {{"BOTH", "from help\r\n"},
                              {"HELPONLY", "help only\r\n"},
                              {"SHARED", "shared in help\r\n"}});
    WriteOvl("QORFHELP.OVL",
             {{"FORMONLY", "form help only\r\n"}, {"SHARED", "shared in form help\r\n"}});
    WriteFile("BOTH.QRH", "loose file\n");
    // Both spellings exist on disk, and a name without an extension must pick the file with .QRH
    // added, not the exact match.
    WriteFile("NODOT", "loose without extension\n");
    WriteFile("NODOT.QRH", "loose with extension added\n");
    std::filesystem::create_directory(Path("HELPONLY.QRH"));
    Bind();
    const struct {
        std::string name;
        const char* text;
    } cases[] = {
        {Path("BOTH.QRH"), "loose file "},
        {Path("both.qrh"), "loose file "},    // Windows paths ignore letter case
        {Path("HELPONLY.QRH"), "help only "}, // a folder of that name is no page
        {Path("helponly.QRH"), "help only "}, // the entry is looked up upper-cased
        {Path("FORMONLY.QRH"), "form help only "},
        {Path("SHARED"), "shared in help "},
        {Path("NODOT"), "loose with extension added "},
    };
    for (const auto& c : cases) {
        page.Clear();
        EXPECT_TRUE(page.Load(c.name.c_str())) << c.name;
        EXPECT_STREQ(page.GetText(), c.text) << c.name;
        // The page keeps the name as it was asked for, not as it was found: "both.qrh" stays lower
        // case and NODOT gains no extension.
        EXPECT_EQ(page.GetName(), c.name.c_str());
    }
}

TEST_F(Page, PageFoundNowhereFailsWithAnEmptyPage) {
    WriteOvl("QOREHELP.OVL", {{"OTHER", "other\r\n"}});
    Bind();
    // A good load comes first so that the failing one has text, length and name to wipe; on a
    // fresh page the checks below would prove nothing.
    ASSERT_TRUE(page.Load(Path("OTHER").c_str()));
    EXPECT_FALSE(page.Load(Path("MISSING.QRH").c_str()));
    EXPECT_STREQ(page.GetText(), "");
    EXPECT_EQ(page.GetLength(), 0u);
    EXPECT_TRUE(page.GetName().IsEmpty());
    EXPECT_NE(page.GetLastErrorText().Find("MISSING"), -1);
}

TEST_F(Page, WithoutAContentModuleOnlyLooseFilesLoad) {
    // Nothing is bound here. The line ends in a tag, so its text gets no joining blank.
    WriteFile("LOOSE.QRH", "<HTML>\n");
    EXPECT_TRUE(page.Load(Path("LOOSE.QRH").c_str()));
    EXPECT_STREQ(page.GetText(), "<HTML>");
    EXPECT_FALSE(page.Load(Path("ELSEWHERE.QRH").c_str()));
}

TEST_F(Page, EntryLinesAreCutAtCrLfAndJoined) {
    // Each line loses its trailing white space and, unless it ends in '>', gains one blank; a line
    // left empty adds nothing. Leading blanks stay, so "Trailing" plus one blank plus "  leading
    // kept" gives three blanks in a row. Only CR LF together cuts a line, and a NUL hides the rest
    // of its line but not the next one. That case passes its length because a plain C string would
    // stop at the NUL.
    const struct {
        std::string entry;
        std::string text;
    } cases[] = {
        {"<HTML>\r\n<BODY>\r\nHello\r\nworld\r\n", "<HTML><BODY>Hello world "},
        {"Trailing   \t\r\n  leading kept\r\n", "Trailing   leading kept "},
        {"\r\n\r\n   \r\nA\r\n", "A "},
        {"A\r\nlast line without CR LF", "A last line without CR LF "},
        {"no CR LF at all", "no CR LF at all "},
        {"ends in a tag<BR>\r\nnext", "ends in a tag<BR>next "},
        {"lone\nLF\r\n", "lone\nLF "},
        {"stray CR\r", "stray CR "},
        {std::string("cut at\0hidden\r\nnext\r\n", 22), "cut at next "},
    };
    for (const auto& c : cases) {
        // Every case loads the same name, so without Clear the second one would keep the first
        // one's text.
        page.Clear();
        // The module bound by the previous case is let go before LoadEntry writes the same file
        // again and binds it.
        holder.Unload();
        EXPECT_EQ(LoadEntry(c.entry), c.text) << c.entry;
    }
}

TEST_F(Page, LongLinesAreReadWhole) {
    // A line far over any read buffer, with tags and words across every
    // 254-character boundary: nothing may be split by an inserted blank.
    std::string line = "<HTML><BODY>";
    for (int i = 0; line.size() < 3000; ++i)
        line += "word" + std::to_string(i) + (i % 7 == 0 ? "<A HREF=\"/EXPHELP/X\">link</A>" : " ");
    // Ending in a tag means no blank is added at the join, so the expected text is simply the line
    // followed by "end ".
    line += "<BR>";
    WriteFile("LONG.QRH", line + "\r\nend\r\n");
    // The entry's last line lacks the CR LF that the loose file has; both must give the same text.
    WriteOvl("QOREHELP.OVL", {{"LONGENTRY", line + "\r\nend"}});
    Bind();
    ASSERT_TRUE(page.Load(Path("LONG.QRH").c_str()));
    EXPECT_EQ(page.GetText(), line + "end ");
    ASSERT_TRUE(page.Load(Path("LONGENTRY.QRH").c_str()));
    EXPECT_EQ(page.GetText(), line + "end ");
}

TEST_F(Page, TextGrowsPastSixtyFourKilobytes) {
    std::string bytes = "<HTML><BODY>\r\n";
    const std::string line(200, 'x');
    for (int i = 0; i < 400; ++i)
        bytes += line + "\r\n";
    WriteFile("BIG.QRH", bytes + "tax</BODY></HTML>\r\n");
    Bind();
    ASSERT_TRUE(page.Load(Path("BIG.QRH").c_str()));
    // The first line is 12 characters and ends in a tag; each of the 400 lines is 200 plus its
    // joining blank; the last line is 17. Together that is 80429, past 65536.
    EXPECT_EQ(page.GetLength(), 12 + 400 * 201 + 17u);
    page.HighlightWord("tax");
    const std::string text = page.GetText();
    EXPECT_NE(text.find("<FONT STYLE=HIGHLIGHT>tax</FONT>"), std::string::npos);
    // The opening tag takes 22 characters and the closing one 7, so exactly one match adds 29.
    EXPECT_EQ(text.size(), 12 + 400 * 201 + 17u + 29);
}

TEST_F(Page, MacrosAreExpandedWithTheStartupAnswers) {
    const std::string entry = "<HTML><BODY>\r\n"
                              "Welcome, {COMPANY}.\r\n"
                              "{IFSTATES STATES=NY,NJ}\r\n"
                              "File with {STATE}.\r\n"
                              "{ENDIF}\r\n"
                              "{IFNOTSTATES STATES=NY}\r\n"
                              "Not New York.\r\n"
                              "{ENDIF}\r\n"
                              "</BODY></HTML>\r\n";
    WriteOvl("QOREHELP.OVL", {{"MACROS", entry}});
    Bind();
    // The answers go in before the load because the macros are replaced while the text is read.
    // The stored "NY" comes out as the state's full name, and the company's "&" as "&amp" without
    // a semicolon.
    AnswerState("NY");
    AnswerCompany("Smith & Sons");
    ASSERT_TRUE(page.Load(Path("MACROS").c_str()));
    EXPECT_STREQ(page.GetText(),
                 "<HTML><BODY>Welcome, Smith &amp Sons. File with New York. </BODY></HTML>");

    // Every load reads the answers again.
    AnswerState("CA");
    // Needed because the name is unchanged; otherwise the load would keep the text made for New
    // York.
    page.Clear();
    ASSERT_TRUE(page.Load(Path("MACROS").c_str()));
    EXPECT_STREQ(page.GetText(),
                 "<HTML><BODY>Welcome, Smith &amp Sons. Not New York. </BODY></HTML>");
}

TEST_F(Page, SameNameKeepsThePageAndOtherCaseLoadsAgain) {
    WriteOvl("QOREHELP.OVL", {{"TAXES", "<HTML><BODY>tax</BODY></HTML>\r\n"}});
    Bind();
    const std::string name = Path("TAXES.QRH");
    ASSERT_TRUE(page.Load(name.c_str()));
    // The mark serves as a tracer: it survives only if the next load leaves the text untouched.
    page.HighlightWord("tax");
    const std::string highlighted = page.GetText();
    ASSERT_NE(highlighted.find("HIGHLIGHT"), std::string::npos);
    EXPECT_TRUE(page.Load(name.c_str()));
    EXPECT_EQ(page.GetText(), highlighted);
    // Names are compared with letter case here, although the lookup ignores it, so this finds the
    // same entry, reads it afresh and loses the mark.
    EXPECT_TRUE(page.Load(Path("taxes.QRH").c_str()));
    EXPECT_STREQ(page.GetText(), "<HTML><BODY>tax</BODY></HTML>");
}

TEST_F(Page, AppendLineAddsOnlyWhatTheMacrosLeave) {
    page.Clear();
    EXPECT_TRUE(page.AppendLine(""));
    // The condition holds across calls: the line appended next is dropped until the ENDIF arrives.
    // Dropped lines still return TRUE, so success does not mean that text was added.
    EXPECT_TRUE(page.AppendLine("{IFSTATES STATES=ZZ}"));
    EXPECT_TRUE(page.AppendLine("hidden "));
    EXPECT_TRUE(page.AppendLine("{ENDIF}"));
    EXPECT_TRUE(page.AppendLine("<HTML>"));
    EXPECT_TRUE(page.AppendLine("shown "));
    EXPECT_STREQ(page.GetText(), "<HTML>shown ");
}

TEST_F(Page, TitleComesFromTheLayoutElseFromTheText) {
    CString title;
    SetText("<HTML><HEAD><TITLE>Keeping Records</TITLE></HEAD><BODY></BODY></HTML>");
    page.GetTitle(title);
    EXPECT_EQ(title, "Keeping Records");
    // An unclosed title runs to the end of the text.
    SetText("<HTML><TITLE>Unclosed title");
    page.GetTitle(title);
    EXPECT_EQ(title, "Unclosed title");
    // The string still holds the previous title, so this also shows that a page without one
    // empties it.
    SetText("<HTML><BODY>no title</BODY>");
    page.GetTitle(title);
    EXPECT_EQ(title, "");
    page.SetTitle("Laid out");
    page.GetTitle(title);
    EXPECT_EQ(title, "Laid out");
}

TEST_F(Page, FindWordLooksOnlyAtBodyTextOutsideTags) {
    SetText("<HTML><TITLE>tax</TITLE><BODY><A HREF=/EXPHELP/TAX>Link</A> "
            "taxes syntax 4tax tax-free</BODY></HTML>");
    // A word must match whole, and a star lets letters go on at that side: "taxe" fails against
    // "taxes" but "taxe*" passes. A hyphen ends a word, which is why "free" is found. A word with
    // nothing but a star, or nothing at all, matches nothing.
    const struct {
        const char* word;
        bool found;
    } cases[] = {
        {"Link", true},  {"LINK", true},  {"HREF", false}, {"EXPHELP", false}, {"taxes", true},
        {"TAXES", true}, {"taxe", false}, {"taxe*", true}, {"*yntax", true},   {"free", true},
        {"*", false},    {"", false},     {"*ax*", true},  {"yntax", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(page.FindWord(c.word), c.found ? TRUE : FALSE) << c.word;

    // "tax" alone stands only before the hyphen of "tax-free".
    SetText("<BODY>taxes syntax 4tax</BODY>");
    // In "4tax" the digit counts as part of the word, so a match there needs the leading star.
    EXPECT_FALSE(page.FindWord("tax"));
    EXPECT_TRUE(page.FindWord("*tax"));
    EXPECT_TRUE(page.FindWord("tax*"));
    EXPECT_TRUE(page.FindWord("*tax*"));

    SetText("<HTML>tax without a body");
    EXPECT_FALSE(page.FindWord("tax"));
    // The unclosed tag swallows the rest of the text, so only what stands before it can be found.
    SetText("<BODY>before <B tax after an unclosed tag");
    EXPECT_TRUE(page.FindWord("before"));
    EXPECT_FALSE(page.FindWord("after"));
}

TEST_F(Page, AccentedLettersAreLettersOfWordsInEitherCase) {
    // Windows-1252 text: "Café RÉSUMÉ naïve Straße Œuvre".
    SetText("<BODY>Caf\xE9 R\xC9SUM\xC9 na\xEFve Stra\xDF"
            "e \x8Cuvre</BODY>");
    // If accented bytes ended a word, "caf", "na", "ve" and "uvre" would be found. The sharp s is
    // split from the "e" after it because a hex escape takes in every hex digit that follows.
    const struct {
        const char* word;
        bool found;
    } cases[] = {
        {"caf\xE9", true},
        {"CAF\xC9", true},
        {"caf", false},
        {"caf*", true},
        {"r\xE9sum\xE9", true},
        {"R\xC9SUM", false},
        {"na", false},
        {"*ve", true},
        {"ve", false},
        {"stra\xDF"
         "e",
         true},
        {"stra", false},
        {"\x8C"
         "UVRE",
         true},
        {"uvre", false},
        {"*uvre", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(page.FindWord(c.word), c.found ? TRUE : FALSE) << c.word;

    SetText("<BODY>un caf\xE9.</BODY>");
    // The star widens the mark over the accented letter and stops at the full stop; the text keeps
    // its own letter case.
    page.HighlightWord("CAF*");
    EXPECT_STREQ(page.GetText(), "<BODY>un <FONT STYLE=HIGHLIGHT>caf\xE9</FONT>.</BODY>");
}

TEST_F(Page, HighlightWrapsEveryMatchWidenedByItsStars) {
    // Stars decide both whether a word matches and how far the mark reaches: "*tax*" marks all of
    // "syntaxes", while plain "tax" leaves "taxes" alone. Tag contents and text outside the body
    // stay unmarked.
    const struct {
        const char* text;
        const char* word;
        const char* result;
    } cases[] = {
        {"<BODY>Tax and tax.</BODY>", "tax",
         "<BODY><FONT STYLE=HIGHLIGHT>Tax</FONT> and <FONT STYLE=HIGHLIGHT>tax</FONT>.</BODY>"},
        {"<BODY>syntaxes</BODY>", "*tax*", "<BODY><FONT STYLE=HIGHLIGHT>syntaxes</FONT></BODY>"},
        {"<BODY>taxes</BODY>", "tax*", "<BODY><FONT STYLE=HIGHLIGHT>taxes</FONT></BODY>"},
        {"<BODY>syntax</BODY>", "*tax", "<BODY><FONT STYLE=HIGHLIGHT>syntax</FONT></BODY>"},
        // Only the second "tax" ends the word; widening takes in the first.
        {"<BODY>taxtax</BODY>", "*tax", "<BODY><FONT STYLE=HIGHLIGHT>taxtax</FONT></BODY>"},
        {"<BODY><A HREF=tax>link</A></BODY>", "tax", "<BODY><A HREF=tax>link</A></BODY>"},
        {"<TITLE>tax</TITLE>no body", "tax", "<TITLE>tax</TITLE>no body"},
        {"<BODY>taxes</BODY>", "tax", "<BODY>taxes</BODY>"},
    };
    for (const auto& c : cases) {
        SetText(c.text);
        page.HighlightWord(c.word);
        EXPECT_STREQ(page.GetText(), c.result) << c.text << " / " << c.word;
    }
}

TEST(PageFont, FontWordGivesFaceSizeStyleAndColours) {
    // Heights are points times dpi over 72, rounded, and negative because GDI then takes them as
    // character height without internal leading. Size 3 is 12 points, giving 16 at 96 dpi and 50
    // at 300; size 1 is 8 points, 10.67 rounded to 11; size 5 is 16 points, 133 at 600 dpi.
    const struct {
        DWORD word;
        BOOL printing;
        int dpi;
        const char* face;
        int height;
        int weight;
        bool italic, underline;
        BYTE pitchAndFamily;
        COLORREF text;
        int bkMode;
    } cases[] = {
        {kHTMLDefaultFontWord, FALSE, 96, "Arial", -16, FW_NORMAL, false, false,
         VARIABLE_PITCH | FF_SWISS, RGB(0, 0, 0), TRANSPARENT},
        {MakeHTMLFontWord(HTML_FACE_TIMES, 7, 2, HTML_STYLE_BOLD | HTML_STYLE_ITALIC), FALSE, 96,
         "Times New Roman", -32, FW_BOLD, true, false, VARIABLE_PITCH | FF_ROMAN, RGB(255, 0, 0),
         TRANSPARENT},
        {MakeHTMLFontWord(9, 1, 3, HTML_STYLE_UNDERLINE), FALSE, 96, "Courier New", -11, FW_NORMAL,
         false, true, FIXED_PITCH | FF_MODERN, RGB(0, 128, 0), TRANSPARENT},
        // Highlighting is grey behind white on screen only.
        {MakeHTMLFontWord(HTML_FACE_ARIAL, 3, 4, HTML_STYLE_HIGHLIGHT), FALSE, 96, "Arial", -16,
         FW_NORMAL, false, false, VARIABLE_PITCH | FF_SWISS, RGB(255, 255, 255), OPAQUE},
        {MakeHTMLFontWord(HTML_FACE_ARIAL, 3, 4, HTML_STYLE_HIGHLIGHT), TRUE, 300, "Arial", -50,
         FW_NORMAL, false, false, VARIABLE_PITCH | FF_SWISS, RGB(0, 0, 255), TRANSPARENT},
        {MakeHTMLFontWord(HTML_FACE_ARIAL, 5, 0, 0), TRUE, 600, "Arial", -133, FW_NORMAL, false,
         false, VARIABLE_PITCH | FF_SWISS, RGB(0, 0, 0), TRANSPARENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        CRecordingDC dc;
        if (c.printing)
            CRecordingDC::MakePrinter(dc, c.dpi, 8 * c.dpi, 10 * c.dpi, 0);
        // Kept so that it can be selected back at the end; it belongs to the DC and must not be
        // deleted here.
        CFont* original = dc.GetCurrentFont();
        // The new font is left selected in the DC and the one it replaced is returned, so the
        // caller has to keep track of both.
        CFont* previous = CHTMLPage::CreatePageFont(&dc, c.word, c.printing);
        EXPECT_EQ(previous, original);
        LOGFONT lf = {};
        CFont* font = dc.GetCurrentFont();
        ASSERT_NE(font, nullptr);
        font->GetLogFont(&lf);
        EXPECT_STREQ(lf.lfFaceName, c.face);
        EXPECT_EQ(lf.lfHeight, c.height);
        EXPECT_EQ(lf.lfWeight, c.weight);
        EXPECT_EQ(lf.lfItalic != 0, c.italic);
        EXPECT_EQ(lf.lfUnderline != 0, c.underline);
        EXPECT_EQ(lf.lfPitchAndFamily, c.pitchAndFamily);
        EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);
        EXPECT_EQ(dc.GetTextColor(), c.text);
        EXPECT_EQ(dc.GetBkMode(), c.bkMode);
        // The background colour matters only in opaque mode, so the other cases leave it
        // unchecked.
        if (c.bkMode == OPAQUE) {
            EXPECT_EQ(dc.GetBkColor(), RGB(128, 128, 128));
        }
        // The next font hands back this one, which the caller deletes.
        CFont* created = CHTMLPage::CreatePageFont(&dc, kHTMLDefaultFontWord, c.printing);
        EXPECT_EQ(created, font);
        // Safe to delete only now, since the second call has taken it out of the DC.
        delete created;
        // Selecting the original back returns the second font, which is then deleted while no
        // longer in use.
        delete dc.SelectObject(original);
    }
}

} // namespace chtml_page_test

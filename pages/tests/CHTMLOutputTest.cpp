// Page output on the recording DC: painting draws pictures before text and
// marks focused links; pagination breaks at overflowing items and page
// breaks, ends on pictures taller than a page, and prints footers; the
// exports write their fixed forms.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "pages/HTMLFontWord.h"
#include "pages/tests/PageLayoutFixture.h"
#include "platform/core/MulDiv.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/TempDir.h"

namespace chtml_output_test {

class PageOutput : public PageLayoutFixture {
protected:
    void SetUp() override {
        PageLayoutFixture::SetUp();
        MakePrinter(printer, 300);
    }
    int Pages() {
        EXPECT_TRUE(page.LayoutForPrint(&printer));
        return page.CountPrintPages(&printer);
    }
    std::string PrintLog(int n) {
        printer.Clear();
        page.PrintPage(&printer, n);
        return printer.Text();
    }
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
    // Lines of "y" text of the given height in 300 dpi pixels (each <P>
    // adds one line of the base font).
    static std::string Paragraphs(int count) {
        std::string body;
        for (int i = 1; i <= count; ++i)
            body += "<P>line" + std::to_string(i);
        return body;
    }
    std::string ReadFile(const std::string& path) { return ctest::ReadAll(path); }

    CRecordingDC printer;
};

TEST_F(PageOutput, PaintDrawsPicturesFirstThenTextOnTheBaselineWithFocusMarks) {
    SetBody("<IMG SRC=T_BLOCK ALIGN=LEFT STYLE=TRANSPARENT>text <A HREF=/X>link</A>");
    ASSERT_TRUE(LayoutScreen());
    page.SetLinkFocus(1, TRUE);
    screen.Clear();
    page.Paint(&screen, CRect(0, 0, 400, 600), 0, 0);
    const std::string log = screen.Text();
    const size_t blt = log.find("BitBlt");
    const size_t text = log.find("TextOut");
    ASSERT_NE(blt, std::string::npos);
    ASSERT_NE(text, std::string::npos);
    EXPECT_LT(blt, text);
    EXPECT_NE(log.find("rop=008800C6"), std::string::npos) << "transparent: mask first";
    EXPECT_NE(log.find("DrawFocusRect"), std::string::npos);
    EXPECT_NE(log.find("\"link\""), std::string::npos);
    // A clip below the content draws nothing; a moved clip moves the text.
    screen.Clear();
    page.Paint(&screen, CRect(0, 500, 400, 600), 0, 0);
    EXPECT_EQ(screen.Text().find("TextOut"), std::string::npos);
    const HTMLTextItem& first = page.GetTextItems(FALSE).front();
    screen.Clear();
    page.Paint(&screen, CRect(first.rect.left, first.rect.top, 400, 600), 100, 200);
    EXPECT_NE(screen.Text().find("TextOut 100," + std::to_string(200 + first.ascent) + " \"text"),
              std::string::npos)
        << screen.Text();
}

TEST_F(PageOutput, PaintSectionDrawsOnlyTheSectionAtThePoint) {
    SetBody("before<BR><POPUP NAME=S>inside</POPUP><BR>after");
    ASSERT_TRUE(LayoutScreen());
    screen.Clear();
    page.PaintSection(&screen, 8, 8, "S");
    const std::string log = screen.Text();
    EXPECT_NE(log.find("\"inside\""), std::string::npos);
    EXPECT_EQ(log.find("\"before\""), std::string::npos);
    screen.Clear();
    page.PaintSection(&screen, 8, 8, "NONE");
    EXPECT_TRUE(screen.Lines().empty());
}

// Sections that share their lines (no break between them, as in a page of
// hints) each draw alone; the popup rectangle puts the section's own top
// left corner at the point, and without a DC only measures.
TEST_F(PageOutput, APopupSectionDrawsOnlyItsOwnItemsAtThePoint) {
    SetBody("<POPUP NAME=A>alpha end.</POPUP> <POPUP NAME=B><FONT STYLE=BOLD>Beta</FONT><BR>"
            "beta text</POPUP> <POPUP NAME=C>gamma</POPUP>");
    ASSERT_TRUE(LayoutScreen());
    const CRect section = page.GetSectionRect("B");
    ASSERT_FALSE(section.IsRectEmpty());
    for (int pass = 0; pass < 2; ++pass) {
        screen.Clear();
        if (pass == 0)
            page.PaintSection(&screen, 8, 8, "B");
        else
            EXPECT_EQ(page.GetPopupRect(&screen, 30, 40, "B"),
                      CRect(30, 40, 30 + section.Width(), 40 + section.Height()));
        const std::string log = screen.Text();
        EXPECT_NE(log.find("\"Beta\""), std::string::npos) << pass;
        EXPECT_NE(log.find("beta"), std::string::npos) << pass;
        EXPECT_EQ(log.find("alpha"), std::string::npos) << pass << ": " << log;
        EXPECT_EQ(log.find("gamma"), std::string::npos) << pass << ": " << log;
    }
    // The text at the section's left edge lands at the point's x.
    const std::string log = screen.Text();
    EXPECT_NE(log.find("TextOut 30,"), std::string::npos) << log;
    screen.Clear();
    EXPECT_EQ(page.GetPopupRect(nullptr, 0, 0, "B").Size(), section.Size());
    EXPECT_TRUE(page.GetPopupRect(&screen, 5, 5, "NONE").IsRectEmpty());
    EXPECT_TRUE(screen.Lines().empty());
}

TEST_F(PageOutput, AnEmptyLayoutCountsOnePageAndPrintsNothing) {
    SetBody("");
    EXPECT_EQ(Pages(), 1);
    EXPECT_TRUE(PrintLog(1).empty());
    page.Clear();
    EXPECT_EQ(Pages(), 1);
}

TEST_F(PageOutput, PagesBreakAtOverflowAndCarryFooters) {
    SetBody(Paragraphs(60));
    const int pages = Pages();
    ASSERT_GE(pages, 2);
    std::string all;
    for (int n = 1; n <= pages; ++n) {
        const std::string log = PrintLog(n);
        EXPECT_NE(log.find("\"Page " + std::to_string(n) + "\""), std::string::npos) << n;
        all += log;
    }
    // Every line printed once, none lost between pages.
    for (int i = 1; i <= 60; ++i)
        EXPECT_EQ(Count(all, "\"line" + std::to_string(i) + "\""), 1) << i;
    EXPECT_TRUE(PrintLog(pages + 1).empty()) << "a page past the end draws nothing";
    EXPECT_TRUE(PrintLog(0).empty());
}

TEST_F(PageOutput, APageBreakStartsAPageUnlessItStandsAtTheTop) {
    SetBody("<PGBR>first<PGBR>second");
    EXPECT_EQ(Pages(), 2);
    EXPECT_NE(PrintLog(1).find("\"first\""), std::string::npos);
    EXPECT_EQ(PrintLog(1).find("\"second\""), std::string::npos);
    EXPECT_NE(PrintLog(2).find("\"second\""), std::string::npos);
}

TEST_F(PageOutput, APictureTallerThanThePageEndsAfterTheTallPart) {
    // 1100 pixels at 96 dpi is 3437 at 300 dpi; a page holds 2550 less
    // the margins' 375.
    SetBody("<IMG SRC=T_TALL ALIGN=LEFT>beside<P>" + Paragraphs(3));
    const int pages = Pages();
    EXPECT_GE(pages, 2);
    EXPECT_LE(pages, 3);
    for (int n = 1; n <= pages; ++n)
        EXPECT_NE(PrintLog(n).find("\"Page " + std::to_string(n) + "\""), std::string::npos);
}

TEST_F(PageOutput, TextExportWritesLinesPagesAndMappedCharacters) {
    TempDir dir;
    std::string body = "<UL><LI>bullet</UL><HR>";
    for (int i = 1; i <= 70; ++i)
        body += "row" + std::to_string(i) + "<BR>";
    body += "<PGBR>after";
    SetBody(body);
    const std::string path = dir.file("out.txt");
    ASSERT_TRUE(page.ExportText(path.c_str()));
    const std::string text = ReadFile(path);
    // Items stand at their columns: the bullet at the margin's blank.
    EXPECT_EQ(text.substr(0, 9), " * bullet");
    EXPECT_NE(text.find(" ------"), std::string::npos);
    // 58 lines to a page: the rows run onto a second page, and the page
    // break makes a third.
    EXPECT_EQ(Count(text, "\f"), 2);
    const size_t feed = text.find("\f");
    EXPECT_EQ(Count(text.substr(0, feed), "\r\n"), 58);
    EXPECT_NE(text.find("\r\n\f\r\n row"), std::string::npos) << "a new page starts its item";
    EXPECT_NE(text.find("\r\n\f\r\n after"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    // A file that cannot be made fails the export.
    EXPECT_FALSE(page.ExportText((dir.file("no/such/dir") + "/out.txt").c_str()));
}

TEST_F(PageOutput, RtfExportWritesHeaderListsAndEscapes) {
    TempDir dir;
    SetBody("<FONT SIZE=5 STYLE=BOLD COLOR=RED>Big</FONT><UL><LI>one<LI>two<OL TYPE=A><LI>in"
            "</OL></UL><P ALIGN=CENTER>a\\b{c}\xE9 &amp;; &lt;<BR><PGBR><HR>"
            "<IMG SRC=T_DOT><A HREF=/X>link</A>");
    const std::string path = dir.file("out.rtf");
    ASSERT_TRUE(page.ExportRTF(path.c_str()));
    const std::string rtf = ReadFile(path);
    ASSERT_GE(rtf.size(), 205u);
    EXPECT_EQ(rtf.substr(0, 205),
              "{\\rtf1\\ansi\\deff0\\deftab360\r\n{\\fonttbl\r\n{\\f0\\fswiss\\fprq2 Arial;}\r\n"
              "{\\f1\\froman\\fprq2 Times New Roman;}\r\n{\\f2\\fmodern\\fprq1 Courier New;}}\r\n"
              "{\\colortbl\\red0\\green0\\blue0;}\r\n\\deflang1033\\pard\\plain\\f0\\fs24 \r\n");
    const std::string body = rtf.substr(205);
    EXPECT_EQ(body,
              "\\plain\\f0\\fs32\\b\\i0\\ul0 \r\nBig\r\n\\plain\\f0\\fs24\\b0\\i0\\ul0 \r\n"
              "\\par \\pard\\li360\\fi-360\\plain\\f0\\fs24\\b0\\i0\\ul0 \\bullet \\tab \r\none\r\n"
              "\\par \\bullet \\tab \r\ntwo\r\n"
              "\\par \\pard\\li720\\fi-360\\plain\\f0\\fs24\\b0\\i0\\ul0 A.\\tab \r\nin\r\n"
              "\\par \\pard\\li360\\fi-360\\plain\\f0\\fs24\\b0\\i0\\ul0 \r\n"
              "\\par \\pard\\plain\\f0\\fs24\\b0\\i0\\ul0 \r\n"
              "\\par \\par \\qc \r\na\\\\b\\{c\\}\\'e9 \r\n&;; "
              "\r\n<;\r\n\\line\r\n\\page\r\nlink\r\n}\r\n");
    // A page without a body writes the header and the closing brace.
    page.Clear();
    page.AppendLine("<HTML>nothing</HTML>");
    ASSERT_TRUE(page.ExportRTF(path.c_str()));
    EXPECT_EQ(ReadFile(path).substr(205), "}\r\n");
}

TEST_F(PageOutput, RtfLabelsAndFontTexts) {
    CString out;
    const struct {
        int type, counter;
        const char* expected;
    } labels[] = {
        {1, 1, "\\bullet \\tab "},  {2, 2, "\\par 2.\\tab "}, {3, 3, "\\par c.\\tab "},
        {4, 26, "\\par Z.\\tab "},  {4, 27, "\\par \\tab "},  {5, 2, "\\par \\tab "},
        {2, 40, "\\par 40.\\tab "},
    };
    for (const auto& l : labels) {
        CHTMLPage::GetRTFListLabel(out, l.type, l.counter);
        EXPECT_EQ(out, l.expected) << l.type << " " << l.counter;
    }
    CHTMLPage::GetRTFFontText(
        out, MakeHTMLFontWord(HTML_FACE_TIMES, 7, 2, HTML_STYLE_ITALIC | HTML_STYLE_UNDERLINE));
    EXPECT_EQ(out, "\\plain\\f1\\fs48\\b0\\i\\ul");
    CHTMLPage::GetRTFFontText(out, MakeHTMLFontWord(HTML_FACE_COURIER, 1, 0, HTML_STYLE_BOLD));
    EXPECT_EQ(out, "\\plain\\f2\\fs16\\b\\i0\\ul0");
}

} // namespace chtml_output_test

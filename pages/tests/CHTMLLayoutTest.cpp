// The page layout on the recording DC: line breaking, fonts on one line,
// alignment, lists, floating and inline pictures, links and anchors, on the
// screen and on 300 and 600 dpi printers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "pages/HTMLFontWord.h"
#include "pages/tests/PageLayoutFixture.h"
#include "platform/core/MulDiv.h"
#include "platform/gdi/GdiDefs.h"

namespace chtml_layout_test {

// Each test gives the page its mark-up, lays it out at a chosen width and compares the records
// this leaves: text items, pictures and link parts. The widths passed to LayoutScreen include a
// margin of 10 pixels on both sides, so a width of 200 puts text between 10 and 190. Item and Find
// hand out records that belong to the page, so a test fetches them anew after each layout. Many
// checks compare records with each other instead of fixed pixels, since text sizes depend on the
// font.
class PageLayout : public PageLayoutFixture {
protected:
    const HTMLTextItem& Item(size_t i) const { return page.GetTextItems(FALSE).at(i); }
    // Returns the first record that contains the text, in the page's order, or nullptr. The text
    // may stand anywhere in the record, so "n1" also fits "n10", and the one placed first wins.
    // Each record carries a length, which bounds the string built here.
    const HTMLTextItem* Find(const std::string& text) const {
        for (const HTMLTextItem& item : page.GetTextItems(FALSE)) {
            if (std::string(item.text, static_cast<size_t>(item.length)).find(text) !=
                std::string::npos)
                return &item;
        }
        return nullptr;
    }
};

TEST_F(PageLayout, WordsBreakAtTheRightLimitAndWrappedLinesDropTheirBlanks) {
    SetBody("alpha beta   gamma delta epsilon zeta eta theta iota kappa lambda mu");
    ASSERT_TRUE(LayoutScreen(200));
    const int margin = 10, right = 200 - margin;
    const auto& items = page.GetTextItems(FALSE);
    ASSERT_GE(items.size(), 2u);
    // Starts below 0 so that a first line at the very top passes. From then on each record must
    // lie lower than the one before, which means one record per line.
    int lastTop = -1;
    for (const HTMLTextItem& item : items) {
        SCOPED_TRACE(std::string(item.text, static_cast<size_t>(item.length)));
        EXPECT_LE(item.rect.right, right);
        EXPECT_EQ(item.rect.left, margin);
        EXPECT_GT(item.rect.top, lastTop);
        lastTop = item.rect.top;
        if (&item != &items.front()) {
            EXPECT_NE(item.text[0], ' ') << "a wrapped line keeps no leading blank";
        }
    }
    // Blanks inside a line are all kept.
    EXPECT_NE(std::string(items[0].text, static_cast<size_t>(items[0].length)).find("beta   gamma"),
              std::string::npos);
}

TEST_F(PageLayout, AWordWiderThanTheLineIsCutBetweenCharacters) {
    SetBody(std::string(120, 'W') + " tail");
    ASSERT_TRUE(LayoutScreen(200));
    const auto texts = Texts();
    ASSERT_GE(texts.size(), 3u);
    std::string joined;
    for (const std::string& t : texts)
        joined += t;
    EXPECT_EQ(joined.substr(0, 120), std::string(120, 'W'));
    for (const HTMLTextItem& item : page.GetTextItems(FALSE))
        EXPECT_LE(item.rect.right, 190);
}

TEST_F(PageLayout, ALineThatCannotTakeOneCharacterFailsWithTheFontRestored) {
    SetBody("text");
    CFont* before = screen.GetCurrentFont();
    // The margins take 20 of the 22 pixels, leaving 2, which is too narrow for a character.
    EXPECT_FALSE(page.Layout(&screen, 0, 0, 22, 600, FALSE, FALSE));
    EXPECT_TRUE(page.GetTextItems(FALSE).empty());
    // The layout selects fonts into the DC as it works, so the failing path has to put the
    // caller's font back.
    EXPECT_EQ(screen.GetCurrentFont(), before);
}

TEST_F(PageLayout, TwoSizesOnOneLineShareOneBaselineAndHeight) {
    SetBody("small <FONT SIZE=7>LARGE</FONT> small<BR>next");
    ASSERT_TRUE(LayoutScreen());
    const HTMLTextItem* small = Find("small");
    const HTMLTextItem* large = Find("LARGE");
    const HTMLTextItem* next = Find("next");
    ASSERT_TRUE(small && large && next);
    // The larger font sets ascent and height for the whole line, and the small text's record takes
    // the line's full rectangle instead of its own font's height.
    EXPECT_EQ(small->ascent, large->ascent);
    EXPECT_EQ(small->rect.top, large->rect.top);
    EXPECT_EQ(small->rect.bottom, large->rect.bottom);
    EXPECT_EQ(next->rect.top, large->rect.bottom);
    EXPECT_GT(large->rect.Height(), next->rect.Height());
}

TEST_F(PageLayout, ParagraphsAlignTheirLines) {
    // expectedRightGap picks the check: below 0 the left gap must be 0, at 0 the right gap must be
    // 0, and at 1 the two gaps must match.
    const struct {
        const char* tag;
        int expectedRightGap; // -1: left aligned
    } cases[] = {{"<P>", -1}, {"<P ALIGN=CENTER>", 1}, {"<P ALIGN=RIGHT>", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        SetBody(std::string(c.tag) + "word");
        ASSERT_TRUE(LayoutScreen(400));
        const HTMLTextItem& item = Item(0);
        // Gaps are measured from the margins at 10 and 390. Centring an odd remainder leaves one
        // pixel over: 301 free pixels split into 150 and 151, which is why the centred case allows
        // a difference of 1.
        const int gapLeft = item.rect.left - 10, gapRight = 390 - item.rect.right;
        if (c.expectedRightGap < 0)
            EXPECT_EQ(gapLeft, 0);
        else if (c.expectedRightGap == 0)
            EXPECT_EQ(gapRight, 0);
        else
            EXPECT_LE(std::abs(gapLeft - gapRight), 1);
        // A paragraph adds one empty line above.
        EXPECT_GT(item.rect.top, 0);
    }
    // A centred line wider than the limit is not shifted.
    SetBody("<P ALIGN=CENTER>" + std::string(200, 'i'));
    ASSERT_TRUE(LayoutScreen(400));
    EXPECT_EQ(Item(0).rect.left, 10);
}

TEST_F(PageLayout, BreaksAddNoEmptyLinesAndParagraphsAddOne) {
    SetBody("one<BR><BR><BR>two<P>three");
    ASSERT_TRUE(LayoutScreen());
    const HTMLTextItem* one = Find("one");
    const HTMLTextItem* two = Find("two");
    const HTMLTextItem* three = Find("three");
    ASSERT_TRUE(one && two && three);
    EXPECT_EQ(two->rect.top, one->rect.bottom);
    EXPECT_EQ(three->rect.top, two->rect.bottom + two->rect.Height());
}

TEST_F(PageLayout, ListLabelsStopPastTheirTables) {
    std::string numbers = "<OL>", letters = "<OL TYPE=A>";
    // Two items more than there are number labels, and below two more than the 26 letters: items
    // 33 and 34 and the last two lettered ones appear without a label.
    for (int i = 1; i <= 34; ++i)
        numbers += "<LI>n" + std::to_string(i);
    for (int i = 1; i <= 28; ++i)
        letters += "<LI>l" + std::to_string(i);
    SetBody(numbers + "</OL>" + letters + "</OL><UL><LI>b</UL>");
    ASSERT_TRUE(LayoutScreen());
    const auto texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "1. "), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "32."), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Z."), 1);
    // Labels stand at the margin and item texts 19 pixels further in, so counting records at 10
    // counts labels: 32 numbers, 26 letters and one bullet.
    int labels = 0;
    for (const HTMLTextItem& item : page.GetTextItems(FALSE))
        labels += item.rect.left == 10 ? 1 : 0;
    EXPECT_EQ(labels, 32 + 26 + 1);
    const HTMLTextItem* first = Find("n1");
    const HTMLTextItem* label = Find("1. ");
    ASSERT_TRUE(first && label);
    EXPECT_EQ(first->rect.left, 10 + 19);
    EXPECT_EQ(label->rect.left, 10);
    EXPECT_EQ(label->rect.top, first->rect.top);
}

TEST_F(PageLayout, ALeftPictureMakesLinesStartToItsRightUntilPastItsBottom) {
    SetBody("<IMG SRC=T_BLOCK ALIGN=LEFT>" + std::string(60, 'x') + " " +
            std::string("a b c d e f g h i j k l m n o p q r s t u v w x y z a b c d e f g"));
    ASSERT_TRUE(LayoutScreen(200));
    const HTMLImageItem& pic = page.GetImageItems(FALSE).at(0);
    // Gaps of 1/20 inch above and 1/10 inch beside: 5 and 10 pixels.
    EXPECT_EQ(pic.rect, CRect(10, 5, 50, 35));
    // The wrapped area ends 5 pixels below the picture, at 40. A line whose top is above that
    // starts at 60, and later ones return to the margin.
    const int wrapBottom = pic.rect.bottom + 5;
    bool sawBeside = false, sawBelow = false;
    for (const HTMLTextItem& item : page.GetTextItems(FALSE)) {
        if (item.rect.top < wrapBottom) {
            EXPECT_EQ(item.rect.left, 50 + 10);
            sawBeside = true;
        } else {
            EXPECT_EQ(item.rect.left, 10);
            sawBelow = true;
        }
    }
    // Without both flags the loop would pass even if no line fell in one of the two areas.
    EXPECT_TRUE(sawBeside && sawBelow);
}

TEST_F(PageLayout, RightAndSecondFloatsAndAWideFloat) {
    SetBody("<IMG SRC=T_BLOCK ALIGN=RIGHT>words beside<IMG SRC=T_WIDE ALIGN=LEFT>more");
    ASSERT_TRUE(LayoutScreen(300));
    const auto& images = page.GetImageItems(FALSE);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].rect.right, 290);
    const HTMLTextItem* beside = Find("words");
    ASSERT_TRUE(beside);
    EXPECT_LE(beside->rect.right, images[0].rect.left - 10);
    // The second float starts below the first one's wrap bottom.
    EXPECT_GE(images[1].rect.top, images[0].rect.bottom + 5 + 5);

    // A float as wide as the line leaves no room beside it: the text goes
    // below it rather than failing the page.
    SetBody("<IMG SRC=T_HUGE ALIGN=RIGHT>after the wide picture");
    ASSERT_TRUE(LayoutScreen(300));
    const HTMLTextItem* after = Find("after");
    ASSERT_TRUE(after);
    EXPECT_GE(after->rect.top, page.GetImageItems(FALSE).at(0).rect.bottom);
}

TEST_F(PageLayout, BackgroundAndNoTextAlignPictures) {
    SetBody("<IMG SRC=T_WIDE ALIGN=LEFT STYLE=BACKGROUND>over<BR>second");
    ASSERT_TRUE(LayoutScreen(300));
    const HTMLImageItem& bg = page.GetImageItems(FALSE).at(0);
    const HTMLTextItem* over = Find("over");
    ASSERT_TRUE(over);
    EXPECT_EQ(over->rect.top, bg.rect.top) << "text starts at the background's top";
    EXPECT_EQ(over->rect.left, 10);
    EXPECT_LT(Find("second")->rect.top, bg.rect.bottom);

    SetBody("<IMG SRC=T_WIDE ALIGN=LEFT STYLE=NOTEXTALIGN>below");
    ASSERT_TRUE(LayoutScreen(300));
    // With this style no line stands beside the picture, so the text goes below it and keeps the
    // margin.
    EXPECT_GE(Find("below")->rect.top, page.GetImageItems(FALSE).at(0).rect.bottom);
    EXPECT_EQ(Find("below")->rect.left, 10);
}

TEST_F(PageLayout, InlinePicturesStandOnTheLineBySize) {
    SetBody("text <IMG SRC=T_WIDE> after");
    ASSERT_TRUE(LayoutScreen(400));
    const HTMLImageItem& pic = page.GetImageItems(FALSE).at(0);
    const HTMLTextItem* text = Find("text");
    ASSERT_TRUE(text);
    // Bottom-aligned and taller than the text: the text moves down to the
    // picture's bottom line.
    EXPECT_EQ(text->rect.bottom, pic.rect.bottom);
    EXPECT_EQ(pic.rect.top, 0);

    SetBody("<FONT SIZE=7>TEXT</FONT> <IMG SRC=T_DOT ALIGN=TOP><IMG SRC=T_DOT ALIGN=MIDDLE>");
    ASSERT_TRUE(LayoutScreen(400));
    // The last alignment seen rules the line: both dots stand mid-line.
    const HTMLTextItem* big = Find("TEXT");
    const auto& dots = page.GetImageItems(FALSE);
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[0].rect.top, dots[1].rect.top);
    EXPECT_EQ(dots[0].rect.top, (big->rect.Height() - 10) / 2);
}

TEST_F(PageLayout, ALinkOverTwoLinesIsOneLinkWithOneRectangle) {
    SetBody("start <A HREF=\"/EXPHELP/F203/@\">a link long enough to wrap over two lines of "
            "text</A> end <A NAME=HERE>x<POPUP HREF=/EXPHELP/TIPS/SHORT>tip</POPUP>");
    ASSERT_TRUE(LayoutScreen(200));
    // The A with HREF and the POPUP count; the A with NAME is an anchor and takes no link number.
    EXPECT_EQ(page.CountLinks(), 2);
    int parts = 0;
    for (const HTMLLinkPart& part : page.GetLinkParts())
        parts += part.kind == HTML_LINK_ANCHOR;
    EXPECT_GE(parts, 2);
    CString target;
    ASSERT_TRUE(page.GetLinkTarget(1, target));
    EXPECT_EQ(target, "/EXPHELP/F203/@");
    EXPECT_FALSE(page.IsPopupLink(1));
    EXPECT_TRUE(page.IsPopupLink(2));
    CRect r;
    ASSERT_TRUE(page.GetLinkRect(1, r));
    CRect uni;
    for (const HTMLLinkPart& part : page.GetLinkParts()) {
        if (part.kind == HTML_LINK_ANCHOR) {
            const CRect item = page.GetTextItems(FALSE).at(part.textItem - 1).rect;
            // The first rectangle replaces the empty one, whose corners would otherwise enter the
            // minima and maxima. Text item numbers in link parts start at 1, hence the
            // subtraction.
            uni = uni.IsRectEmpty()
                      ? item
                      : CRect(std::min(uni.left, item.left), std::min(uni.top, item.top),
                              std::max(uni.right, item.right), std::max(uni.bottom, item.bottom));
            EXPECT_EQ(HTMLFontColor(page.GetTextItems(FALSE).at(part.textItem - 1).fontWord),
                      HTML_COLOR_GREEN);
        }
    }
    uni.InflateRect(2, 2);
    EXPECT_EQ(r, uni);
    // Hit tests and anchors.
    const CPoint inFirst =
        page.GetTextItems(FALSE).at(page.GetLinkParts().front().textItem - 1).rect.CenterPoint();
    // A hit returns the link's number, counted from 1, and 0 means no link.
    EXPECT_EQ(page.HitTestLink(inFirst.x, inFirst.y), 1);
    EXPECT_EQ(page.HitTestLink(0, 0), 0);
    CPoint at;
    EXPECT_TRUE(page.FindAnchor("HERE", at));
    EXPECT_EQ(at.x, 10);
    EXPECT_FALSE(page.FindAnchor("HER", at));
    // Focus bits.
    page.SetLinkFocus(1, TRUE);
    const HTMLLinkPart& first = page.GetLinkParts().front();
    EXPECT_TRUE(page.IsTextItemFocused(first.textItem));
    // Focus on link 2 takes it from link 1, and number 0 with FALSE leaves no part flagged.
    page.SetLinkFocus(2, TRUE);
    EXPECT_FALSE(page.IsTextItemFocused(first.textItem));
    page.SetLinkFocus(0, FALSE);
    for (const HTMLLinkPart& part : page.GetLinkParts())
        EXPECT_EQ(part.flags, 0);
}

TEST_F(PageLayout, VisitedLinksMatchWholeTargetsAndKeepFifty) {
    // The list starts with /OLD/0 to /OLD/49. One target is added at the tail and the head is
    // dropped, which leaves 50 entries beginning with /OLD/1, so the list is exactly full before a
    // link is marked.
    for (int i = 0; i < 50; ++i)
        visited.AddTail(CString("/OLD/") + CString(std::to_string(i).c_str()));
    visited.AddTail("/EXPHELP/F203/@");
    visited.RemoveHead();
    SetBody("<A HREF=/EXPHELP/F203/@>seen</A> <A HREF=/EXPHELP/F203>prefix</A> "
            "<A HREF=/EXPHELP/NEW>new</A>");
    ASSERT_TRUE(LayoutScreen());
    EXPECT_EQ(HTMLFontColor(Find("seen")->fontWord), HTML_COLOR_PURPLE);
    EXPECT_EQ(HTMLFontColor(Find("prefix")->fontWord), HTML_COLOR_GREEN);
    page.MarkLinkVisited(3);
    EXPECT_EQ(HTMLFontColor(Find("new")->fontWord), HTML_COLOR_PURPLE);
    // Adding the new target would make 51, so the oldest, /OLD/1, goes and /OLD/2 becomes the
    // head.
    ASSERT_EQ(visited.GetCount(), 50);
    EXPECT_EQ(visited.GetTail(), "/EXPHELP/NEW");
    EXPECT_EQ(visited.GetHead(), "/OLD/2");
    // Already purple: not added again.
    page.MarkLinkVisited(1);
    page.MarkLinkVisited(3);
    EXPECT_EQ(visited.GetTail(), "/EXPHELP/NEW");
    EXPECT_EQ(visited.GetHead(), "/OLD/2");
}

TEST_F(PageLayout, ContentAndPopupHeights) {
    SetBody(
        "top<P><POPUP NAME=S1>one<BR>two<UL><LI>three</UL><HR></POPUP><POPUP NAME=S2>x</POPUP>");
    ASSERT_TRUE(LayoutScreen());
    const HTMLTextItem* one = Find("one");
    const HTMLTextItem* three = Find("three");
    ASSERT_TRUE(one && three);
    EXPECT_EQ(page.GetPopupHeight("S1"), page.GetSectionRect("S1").Height());
    // The section holds three lines of text and a rule below them, so it is higher than three
    // lines.
    EXPECT_GT(page.GetPopupHeight("S1"), 3 * one->rect.Height());
    EXPECT_EQ(page.GetSectionRect("S1").top, one->rect.top);
    EXPECT_EQ(page.GetPopupHeight("S"), 0);
    EXPECT_EQ(page.GetPopupHeight("NONE"), 0);
    EXPECT_EQ(page.GetContentHeight(), Find("x")->rect.bottom);
    SetBody("");
    ASSERT_TRUE(LayoutScreen());
    EXPECT_EQ(page.GetContentHeight(), 0);
}

TEST_F(PageLayout, APictureThatDoesNotLoadFailsTheLayout) {
    SetBody("before <IMG SRC=NO_SUCH_PICTURE> after");
    CFont* before = screen.GetCurrentFont();
    EXPECT_FALSE(LayoutScreen());
    // A failed layout keeps no partial records, not even the word that stands before the picture.
    EXPECT_TRUE(page.GetTextItems(FALSE).empty());
    EXPECT_EQ(screen.GetCurrentFont(), before);
    // An IMG without SRC is ignored.
    SetBody("before <IMG ALIGN=LEFT> after");
    EXPECT_TRUE(LayoutScreen());
}

TEST_F(PageLayout, OnlyTheHtmlPartIsLaidOutAndTheTitleIsStored) {
    page.Clear();
    page.SetBitmapLibrary(nullptr);
    page.AppendLine("outside <HTML><HEAD><TITLE>The Title</TITLE></HEAD>");
    page.AppendLine("<BODY>inside</BODY>between<BODY>again</BODY></HTML>after");
    ASSERT_TRUE(LayoutScreen());
    // Both bodies inside HTML contribute, while text outside HTML, in the head or between the
    // bodies does not.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"inside", "again"}));
    CString title;
    page.GetTitle(title);
    EXPECT_EQ(title, "The Title");
    page.Clear();
    page.AppendLine("no html here");
    ASSERT_TRUE(LayoutScreen());
    EXPECT_TRUE(Texts().empty());
}

TEST_F(PageLayout, PrinterLayoutsScaleByTheDeviceResolution) {
    SetBody("<IMG SRC=T_BLOCK ALIGN=LEFT>text<UL><LI>item</UL><HR>");
    ASSERT_TRUE(LayoutScreen());
    // Picture sizes are taken at 96 dpi and scaled with MulDiv, which rounds to the nearest: at
    // 300 dpi 40 becomes 125, 30 becomes 94 from 93.75, and the left margin of a quarter inch is
    // 75. At 600 dpi they are 250, 188 and 150.
    for (int dpi : {300, 600}) {
        SCOPED_TRACE(dpi);
        CRecordingDC printer;
        MakePrinter(printer, dpi);
        ASSERT_TRUE(page.LayoutForPrint(&printer));
        const HTMLImageItem& pic = page.GetImageItems(TRUE).at(0);
        EXPECT_EQ(pic.rect.Width(), MulDiv(40, dpi, 96));
        EXPECT_EQ(pic.rect.Height(), MulDiv(30, dpi, 96));
        EXPECT_EQ(pic.rect.left, MulDiv(250, dpi, 1000));
        // The print layout leaves the screen records alone.
        EXPECT_FALSE(page.GetTextItems(FALSE).empty());
        EXPECT_FALSE(page.GetTextItems(TRUE).empty());
        page.FreePrintLayout();
        EXPECT_TRUE(page.GetTextItems(TRUE).empty());
        EXPECT_FALSE(page.GetTextItems(FALSE).empty());
    }
}

} // namespace chtml_layout_test

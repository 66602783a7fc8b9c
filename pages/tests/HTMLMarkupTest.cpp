/*
 * Checks how page text turns into tags, characters, attribute values, colours, font words and list
 * labels. The table tests give one text per row to a reading function and print that text on
 * failure, so a new case needs just a new row. The two nesting tests push 40 entries, more than
 * either stack takes, then pop them to show that ignored pushes and their pops cancel out. No test
 * leaves state for the next one.
 */
#include <gtest/gtest.h>

#include <string>

#include "pages/CHTMLPage.h"
#include "pages/HTMLFontStack.h"
#include "pages/HTMLFontWord.h"
#include "pages/HTMLListStack.h"
#include "pages/HTMLMarkup.h"

namespace html_markup_test {

// Tags without attributes match up to their closing bracket, so "<BR >" and "</BODY" are Unknown,
// while "<FONT SIZE=2>" matches on its beginning alone. Matching is case-sensitive, as "<p>"
// shows.
TEST(HTMLMarkup, BodyTagsAreKnownByPrefixInTheirOrder) {
    const struct {
        const char* text;
        HTMLTag tag;
    } cases[] = {
        {"</BODY>", HTMLTag::EndBody},
        {"<!-- note -->", HTMLTag::Comment},
        {"<BR>", HTMLTag::LineBreak},
        {"<BR >", HTMLTag::Unknown},
        {"<FONT SIZE=2>", HTMLTag::Font},
        {"<BASEFONT SIZE=2>", HTMLTag::BaseFont},
        {"</FONT>", HTMLTag::EndFont},
        {"<UL>", HTMLTag::BulletList},
        {"<OL TYPE=a>", HTMLTag::NumberedList},
        {"<DL>", HTMLTag::DefinitionList},
        {"</UL>", HTMLTag::EndList},
        {"</OL>", HTMLTag::EndList},
        {"</DL>", HTMLTag::EndList},
        {"<LI>", HTMLTag::ListItem},
        {"<DD>", HTMLTag::ListItem},
        {"<A HREF=x>", HTMLTag::Anchor},
        {"<ADDRESS>", HTMLTag::Anchor}, // by prefix, as the program reads it
        {"</A>", HTMLTag::EndAnchor},
        {"<POPUP NAME=n>", HTMLTag::Popup},
        {"</POPUP>", HTMLTag::EndPopup},
        {"<IMG SRC=x>", HTMLTag::Image},
        {"<HR>", HTMLTag::Rule},
        {"<PGBR>", HTMLTag::PageBreak},
        {"<P ALIGN=CENTER>", HTMLTag::Paragraph},
        {"<P>", HTMLTag::Paragraph},
        {"<p>", HTMLTag::Unknown},
        {"<B>", HTMLTag::Unknown},
        {"</BODY", HTMLTag::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyBodyTag(c.text), c.tag) << c.text;
}

// The count includes the ampersand but not a semicolon: "&gt;" takes 3 characters, which leaves
// the ';' to the caller. An entity that is not known gives 0 for both the count and the character.
TEST(HTMLMarkup, EntitiesNeedNoSemicolonAndOthersAreDropped) {
    const struct {
        const char* text;
        size_t taken;
        char character;
    } cases[] = {
        {"&gt;", 3, '>'}, {"&lt", 3, '<'}, {"&amp;x", 4, '&'},
        {"&nbsp;", 0, 0}, {"&", 0, 0},     {"&AMP", 0, 0},
    };
    for (const auto& c : cases) {
        // Starts as 'x' so that the rows expecting 0 prove the character is written even when
        // nothing is taken.
        char ch = 'x';
        EXPECT_EQ(ReadHTMLEntity(c.text, ch), c.taken) << c.text;
        EXPECT_EQ(ch, c.character) << c.text;
    }
}

TEST(HTMLMarkup, AttributeValuesAreCutAt255Characters) {
    // 45 characters over the limit. ALIGN comes after the long value, so finding it shows that the
    // cut shortens the result and not the search.
    const std::string value(300, 'v');
    const std::string tag = "<IMG SRC=\"" + value + "\" ALIGN=LEFT>";
    EXPECT_EQ(GetHTMLAttribute(tag.c_str(), "SRC"), CString(value.substr(0, 255)));
    EXPECT_EQ(GetHTMLAttribute(tag.c_str(), "ALIGN"), "LEFT");
    EXPECT_EQ(GetHTMLAttribute("<A HREF=\"/EXPHELP/F203/@\">", "HREF"), "/EXPHELP/F203/@");
    EXPECT_EQ(GetHTMLAttribute("<A NAME=x>", "HREF"), "");
}

// The value must begin with a whole colour name: "REDDISH" gives RED's 2, but "GR" is too short
// for GREEN or GRAY. Index 0 is both BLACK and the answer for a value that matches no name.
TEST(HTMLMarkup, ColourNamesMatchTheBeginningOfTheValue) {
    const struct {
        const char* value;
        BYTE index;
    } cases[] = {
        {"BLACK", 0},   {"WHITE", 1},   {"RED", 2},     {"GREEN", 3},   {"BLUE", 4},
        {"AQUA", 5},    {"FUCHSIA", 6}, {"GRAY", 7},    {"LIME", 8},    {"MAROON", 9},
        {"NAVY", 10},   {"OLIVE", 11},  {"PURPLE", 12}, {"SILVER", 13}, {"TEAL", 14},
        {"YELLOW", 15}, {"REDDISH", 2}, {"red", 0},     {"GR", 0},      {"", 0},
        {"ORANGE", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CHTMLPage::ColorIndexFromName(c.value), c.index) << c.value;
    EXPECT_EQ(HTMLColorValue(3), RGB(0, 128, 0));
    EXPECT_EQ(HTMLColorValue(13), RGB(192, 192, 192));
    // An index past the 16 names gives black.
    EXPECT_EQ(HTMLColorValue(200), RGB(0, 0, 0));
}

TEST(HTMLMarkup, FontTagsBuildTheNextFontWord) {
    // The word in force before each tag. What a tag leaves out or gets wrong should keep its value
    // from here, apart from the colour: SIZE=9 and SIZE=0 both keep 3.
    const DWORD redBold = MakeHTMLFontWord(HTML_FACE_ARIAL, 3, 2, HTML_STYLE_BOLD);
    const struct {
        const char* tag;
        // When TRUE, the face becomes Courier whatever FACE says and SIZE is passed over: SIZE=7
        // FACE=ROMAN gives Courier at size 3.
        BOOL plain;
        DWORD word;
    } cases[] = {
        // COLOR is always applied: missing or unknown turns the text black.
        {"<FONT SIZE=5>", FALSE, MakeHTMLFontWord(HTML_FACE_ARIAL, 5, 0, HTML_STYLE_BOLD)},
        {"<FONT SIZE=9>", FALSE, MakeHTMLFontWord(HTML_FACE_ARIAL, 3, 0, HTML_STYLE_BOLD)},
        {"<FONT SIZE=0 COLOR=BLUE>", FALSE,
         MakeHTMLFontWord(HTML_FACE_ARIAL, 3, 4, HTML_STYLE_BOLD)},
        {"<FONT COLOR=PINK>", FALSE, MakeHTMLFontWord(HTML_FACE_ARIAL, 3, 0, HTML_STYLE_BOLD)},
        {"<FONT FACE=\"COURIER NEW\" COLOR=RED>", FALSE,
         MakeHTMLFontWord(HTML_FACE_COURIER, 3, 2, HTML_STYLE_BOLD)},
        {"<FONT FACE=ROMAN COLOR=RED>", FALSE,
         MakeHTMLFontWord(HTML_FACE_TIMES, 3, 2, HTML_STYLE_BOLD)},
        {"<FONT FACE=HELVETICA COLOR=RED>", FALSE, redBold},
        {"<FONT STYLE=ITALICUNDERLINE COLOR=RED>", FALSE,
         MakeHTMLFontWord(HTML_FACE_ARIAL, 3, 2,
                          HTML_STYLE_BOLD | HTML_STYLE_ITALIC | HTML_STYLE_UNDERLINE)},
        {"<FONT STYLE=HIGHLIGHT COLOR=RED>", FALSE,
         MakeHTMLFontWord(HTML_FACE_ARIAL, 3, 2, HTML_STYLE_BOLD | HTML_STYLE_HIGHLIGHT)},
        {"<FONT STYLE=bold COLOR=RED>", FALSE, redBold},
        {"<FONT SIZE=7 FACE=ROMAN COLOR=RED>", TRUE,
         MakeHTMLFontWord(HTML_FACE_COURIER, 3, 2, HTML_STYLE_BOLD)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplyFontTag(redBold, c.tag, c.plain), c.word) << c.tag;
}

TEST(HTMLMarkup, FontStackIgnoresNestingBeyondItsDepth) {
    HTMLFontStack stack(kHTMLDefaultFontWord);
    // One less than the depth, because the base word stays at the bottom and can't be popped. The
    // nine ignored pushes below are 40 - 31, so a change of kDepth means changing the 40 or the 9
    // too.
    const int accepted = HTMLFontStack::kDepth - 1;
    for (DWORD i = 1; i <= 40; ++i)
        EXPECT_EQ(stack.Push(i), i <= static_cast<DWORD>(accepted) ? TRUE : FALSE) << i;
    EXPECT_EQ(stack.GetPushed(), accepted);
    EXPECT_EQ(stack.GetTop(), static_cast<DWORD>(accepted));
    // The pops of the nine ignored pushes change nothing.
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(stack.Pop());
    EXPECT_EQ(stack.GetTop(), static_cast<DWORD>(accepted));
    // The tenth pop is the first to remove a word, since the stack has matched the nine before it
    // to ignored pushes.
    EXPECT_TRUE(stack.Pop());
    EXPECT_EQ(stack.GetTop(), static_cast<DWORD>(accepted - 1));
    while (stack.Pop()) {
    }
    EXPECT_EQ(stack.GetTop(), kHTMLDefaultFontWord);
    EXPECT_FALSE(stack.Pop());
    EXPECT_EQ(stack.GetTop(), kHTMLDefaultFontWord);
    // With nothing pushed, the top is the base, so a new base shows at once.
    stack.SetBase(kHTMLPlainTextFontWord);
    EXPECT_EQ(stack.GetTop(), kHTMLPlainTextFontWord);
}

TEST(HTMLMarkup, ListLabelsFollowTheTablesAndStopAtTheirEnd) {
    HTMLListStack lists;
    lists.Reset();
    EXPECT_EQ(lists.NextItem(), "");
    EXPECT_FALSE(lists.HasLabels());

    ASSERT_TRUE(lists.Push(HTML_LIST_NUMBERS));
    // Labels are padded to three characters, "1. " beside "10.", and the table ends at 32, so
    // items 33 and 70 get no label.
    const char* numbers[] = {"1. ", "2. ", "9. ", "10.", "32.", "", ""};
    const int counts[] = {1, 2, 9, 10, 32, 33, 70};
    // Runs on across the rows, because the list can't go back: the row for 9 asks for seven more
    // items after the second.
    int count = 0;
    for (size_t i = 0; i < std::size(counts); ++i) {
        CString label;
        while (count < counts[i]) {
            label = lists.NextItem();
            ++count;
        }
        EXPECT_EQ(label, numbers[i]) << counts[i];
    }

    ASSERT_TRUE(lists.Push(HTMLListStack::OrderedType("a")));
    EXPECT_EQ(lists.NextItem(), "a.");
    // The first letter of TYPE decides the kind, so "ABC" counts in capitals. The loop below uses
    // up 25 labels, the next is "Z." and the one after it is empty.
    ASSERT_TRUE(lists.Push(HTMLListStack::OrderedType("ABC")));
    for (int i = 1; i < 26; ++i)
        lists.NextItem();
    EXPECT_EQ(lists.NextItem(), "Z.");
    EXPECT_EQ(lists.NextItem(), "");
    // Still true after the table has run out: it tells the kind of list, not whether a label is
    // left.
    EXPECT_TRUE(lists.HasLabels());
    ASSERT_TRUE(lists.Push(HTML_LIST_BULLET));
    EXPECT_EQ(lists.NextItem(), CString('\x95'));
    ASSERT_TRUE(lists.Push(HTML_LIST_DEFINITION));
    EXPECT_EQ(lists.NextItem(), "");
    EXPECT_FALSE(lists.HasLabels());
    EXPECT_EQ(HTMLListStack::OrderedType(""), HTML_LIST_NUMBERS);
}

TEST(HTMLMarkup, ListNestingBeyondTheLevelsIsIgnored) {
    HTMLListStack lists;
    lists.Reset();
    // Odd pushes are bullets and even ones numbers. With 31 levels the innermost accepted list is
    // a bullet list, which the label check below relies on.
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(lists.Push(i % 2 ? HTML_LIST_BULLET : HTML_LIST_NUMBERS),
                  i <= HTMLListStack::kLevels ? TRUE : FALSE)
            << i;
    EXPECT_EQ(lists.GetLevel(), HTMLListStack::kLevels);
    // Items of ignored lists count in the innermost real one.
    EXPECT_EQ(lists.NextItem(), CString('\x95'));
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(lists.Pop());
    EXPECT_EQ(lists.GetLevel(), HTMLListStack::kLevels);
    for (int i = 0; i < HTMLListStack::kLevels; ++i)
        EXPECT_TRUE(lists.Pop());
    EXPECT_FALSE(lists.Pop());
    EXPECT_EQ(lists.GetType(), HTML_LIST_NONE);
}

} // namespace html_markup_test

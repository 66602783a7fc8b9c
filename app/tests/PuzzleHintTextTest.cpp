// The plain text of a page's pop-up section, as the start page draws it.
#include <gtest/gtest.h>

#include <string>

#include "app/PuzzleHintText.h"

namespace {

// Checks PopupSectionText on markup held in memory, with no window or program. This helper passes
// the text with its length and copies the result into a string, and the tests go from well-formed
// pages through nested links to cut-off input.
std::string Section(const std::string& markup, const char* section) {
    return std::string(PopupSectionText(markup.data(), markup.size(), section));
}

TEST(PuzzleHintText, TakesTheNamedSectionAsPlainLines) {
    const std::string page = "<HTML><BODY>Intro <POPUP HREF=\"/EXPHELP/P/A\">link</POPUP>\r\n"
                             "<POPUP NAME=A>\r\n<FONT STYLE=BOLD>Title</FONT><BR>\r\n"
                             "Line   one\r\ngoes on &amp; on&lt;3&gt; &quot;x&quot;<P>Next"
                             "</POPUP>\r\n<popup name=\"AB\">Other</popup></BODY></HTML>";
    // Runs of spaces and line ends become one space, BR one line end and P an empty line; white
    // space at the start of a line is dropped.
    EXPECT_EQ(Section(page, "A"), "Title\nLine one goes on & on<3> \"x\"\n\nNext");
    EXPECT_EQ(Section(page, "AB"), "Other");
    // Names compare exactly; a link is no section.
    EXPECT_EQ(Section(page, "a"), "");
    EXPECT_EQ(Section(page, "/EXPHELP/P/A"), "");
    EXPECT_EQ(Section(page, ""), "");
}

TEST(PuzzleHintText, APopUpLinkInsideTheSectionDoesNotEndIt) {
    // The first closing tag belongs to the link. Ending the section there would lose " too".
    EXPECT_EQ(Section("<POPUP NAME=S>see <POPUP HREF=/X/Y/Z>this</POPUP> too</POPUP>", "S"),
              "see this too");
}

TEST(PuzzleHintText, DamagedMarkupEndsAtTheText) {
    struct Case {
        const char* markup;
        const char* text;
    };
    // A cut tag is dropped along with the space before it. A known entity needs no semicolon at
    // the end, while an unknown one stays as written.
    const Case cases[] = {
        {"<POPUP NAME=S>open to the end", "open to the end"},
        {"<POPUP NAME=S>cut <FONT STYLE=", "cut"},
        {"<POPUP NAME=\"S", ""},
        {"<POPUP NAME=S>&amp", "&"},
        {"<POPUP NAME=S>&unknown; &", "&unknown; &"},
        {"<", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Section(c.markup, "S"), c.text) << c.markup;
    // A length short of the text stops there.
    const std::string page = "<POPUP NAME=S>abcdef</POPUP>";
    // The opening tag takes 14 characters, so a length of 17 leaves three of the text.
    EXPECT_EQ(std::string(PopupSectionText(page.data(), 17, "S")), "abc");
    EXPECT_EQ(std::string(PopupSectionText(nullptr, 5, "S")), "");
}

} // namespace

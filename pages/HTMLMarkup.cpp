/*
 * Recognises tags and entities by comparing prefixes at a text pointer, and builds new font words
 * from tag attributes. ClassifyBodyTag and the entity readers share BeginsWith, while ApplyFontTag
 * fetches its values through GetHTMLAttribute. No state is kept between calls, so the caller holds
 * the reading position and the current font.
 */
#include "pages/HTMLMarkup.h"

#include <cstdlib>
#include <cstring>

#include "controls/util/TextHelpers.h"
#include "pages/HTMLFontWord.h"

namespace {

// An entry ending in '>' matches only the bare tag, and one without it also takes attributes: "<OL
// TYPE=A>" is a numbered list, but "<UL TYPE=A>" is Unknown.
struct TagText {
    const char* text;
    HTMLTag tag;
};

// The first match wins, so "<PGBR>" and "<POPUP" must stay before "<P".
const TagText kBodyTags[] = {
    {"</BODY>", HTMLTag::EndBody},     {"<!", HTMLTag::Comment},
    {"<BR>", HTMLTag::LineBreak},      {"<FONT", HTMLTag::Font},
    {"<BASEFONT", HTMLTag::BaseFont},  {"</FONT>", HTMLTag::EndFont},
    {"<UL>", HTMLTag::BulletList},     {"<OL", HTMLTag::NumberedList},
    {"<DL>", HTMLTag::DefinitionList}, {"</UL>", HTMLTag::EndList},
    {"</OL>", HTMLTag::EndList},       {"</DL>", HTMLTag::EndList},
    {"<LI>", HTMLTag::ListItem},       {"<DD>", HTMLTag::ListItem},
    {"<A", HTMLTag::Anchor},           {"</A>", HTMLTag::EndAnchor},
    {"<POPUP", HTMLTag::Popup},        {"</POPUP>", HTMLTag::EndPopup},
    {"<IMG", HTMLTag::Image},          {"<HR>", HTMLTag::Rule},
    {"<PGBR>", HTMLTag::PageBreak},    {"<P", HTMLTag::Paragraph},
};

} // namespace

bool BeginsWith(const char* p, const char* tag) {
    return p && std::strncmp(p, tag, std::strlen(tag)) == 0;
}

HTMLTag ClassifyBodyTag(const char* p) {
    for (const auto& t : kBodyTags) {
        if (BeginsWith(p, t.text))
            return t.tag;
    }
    return HTMLTag::Unknown;
}

CString GetHTMLAttribute(const char* tag, LPCTSTR name) {
    CString value;
    GetTagAttribute(value, tag, name);
    if (value.GetLength() > kHTMLMaxAttribute)
        value = value.Left(kHTMLMaxAttribute);
    return value;
}

// The names match without a semicolon, so for "&gt;" the result is 3 and the ';' is not counted.
size_t ReadHTMLEntity(const char* p, char& character) {
    if (BeginsWith(p, "&gt")) {
        character = '>';
        return 3;
    }
    if (BeginsWith(p, "&lt")) {
        character = '<';
        return 3;
    }
    if (BeginsWith(p, "&amp")) {
        character = '&';
        return 4;
    }
    character = 0;
    return 0;
}

bool TakeHTMLEntity(const char*& p, char& character) {
    const size_t n = ReadHTMLEntity(p, character);
    // At least one byte is always passed, so a loop over the text cannot stall on a lone '&'.
    p += n ? n : 1;
    return n != 0;
}

DWORD ApplyFontTag(DWORD from, const char* tag, BOOL plainText) {
    BYTE face = HTMLFontFace(from);
    BYTE size = HTMLFontSize(from);
    BYTE style = HTMLFontStyle(from);

    const CString sizeText = GetHTMLAttribute(tag, "SIZE");
    if (!sizeText.IsEmpty()) {
        // Text that is not a number reads as 0, so it fails the range check and keeps the old
        // size, as "9" does.
        const long n = std::strtol(sizeText, nullptr, 10);
        if (n >= 1 && n <= 7)
            size = static_cast<BYTE>(n);
    }
    // The old colour is not carried over: a tag that sets only SIZE turns purple text black.
    const BYTE color = HTMLColorIndexFromName(GetHTMLAttribute(tag, "COLOR"));
    const CString faceText = GetHTMLAttribute(tag, "FACE");
    if (BeginsWith(faceText, "ARIAL"))
        face = HTML_FACE_ARIAL;
    else if (BeginsWith(faceText, "COURIER"))
        face = HTML_FACE_COURIER;
    else if (BeginsWith(faceText, "ROMAN"))
        face = HTML_FACE_TIMES;
    // Each style is searched for anywhere in the value, so "BOLD,ITALIC" sets both bits, giving 3
    // on a plain font.
    const CString styleText = GetHTMLAttribute(tag, "STYLE");
    if (styleText.Find("BOLD") >= 0)
        style |= HTML_STYLE_BOLD;
    if (styleText.Find("ITALIC") >= 0)
        style |= HTML_STYLE_ITALIC;
    if (styleText.Find("UNDERLINE") >= 0)
        style |= HTML_STYLE_UNDERLINE;
    if (styleText.Find("HIGHLIGHT") >= 0)
        style |= HTML_STYLE_HIGHLIGHT;
    // This comes last to override any FACE and SIZE read above; colour and style still take
    // effect.
    if (plainText) {
        face = HTML_FACE_COURIER;
        size = 3;
    }
    return MakeHTMLFontWord(face, size, color, style);
}

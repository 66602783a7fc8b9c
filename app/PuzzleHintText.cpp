/*
 * Turns one named pop-up section of some mark-up into plain text in a single pass.
 * PopupSectionText walks the text and hands tags to ReadTag and entities to ReadEntity, both of
 * which move the shared position past what they read. What belongs to the section goes to
 * PlainText, which settles spaces and line ends as the characters arrive.
 */
#include "app/PuzzleHintText.h"

#include <cctype>
#include <string>

namespace {

bool SameNoCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    // Both texts must end together, so "NAM" does not match "NAME".
    return i == a.size() && !b[i];
}

struct Tag {
    std::string name; // upper case, "/POPUP" for an end tag
    std::string nameAttr;
    bool hasHref = false;
};

// Reads the tag whose '<' is at `pos`; `pos` ends after its '>' (or at the
// end of the text when the tag is not closed).
Tag ReadTag(const char* text, size_t length, size_t& pos) {
    // For "<POPUP NAME=PRELIM1>" this gives the name "POPUP" and nameAttr "PRELIM1". Attribute
    // names match in any case, but values keep theirs.
    Tag tag;
    size_t i = pos + 1;
    while (i < length && text[i] != '>' && !std::isspace(static_cast<unsigned char>(text[i])))
        tag.name += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i++])));
    while (i < length && text[i] != '>') {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::string attr;
        while (i < length && text[i] != '>' && text[i] != '=' &&
               !std::isspace(static_cast<unsigned char>(text[i])))
            attr += text[i++];
        std::string value;
        if (i < length && text[i] == '=') {
            ++i;
            if (i < length && (text[i] == '"' || text[i] == '\'')) {
                const char quote = text[i++];
                // Inside quotes a '>' or a blank belongs to the value and does not end the tag.
                while (i < length && text[i] != quote)
                    value += text[i++];
                if (i < length)
                    ++i;
            } else {
                while (i < length && text[i] != '>' &&
                       !std::isspace(static_cast<unsigned char>(text[i])))
                    value += text[i++];
            }
        }
        if (SameNoCase(attr, "NAME"))
            tag.nameAttr = value;
        else if (SameNoCase(attr, "HREF") && !value.empty())
            tag.hasHref = true;
    }
    pos = i < length ? i + 1 : length;
    return tag;
}

// The entity at `pos` ('&'); `pos` ends after it.  An unknown one stays as
// it stands.
char ReadEntity(const char* text, size_t length, size_t& pos) {
    static const struct {
        const char* name;
        char value;
    } kEntities[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"nbsp", ' '}};
    // Names match in lower case only and the ';' is optional. "&lt;" gives '<' and moves on 4
    // characters; "&copy;" gives '&' and moves on 1, so "copy;" follows as ordinary text.
    for (const auto& e : kEntities) {
        const size_t n = std::char_traits<char>::length(e.name);
        if (pos + 1 + n <= length &&
            std::char_traits<char>::compare(text + pos + 1, e.name, n) == 0) {
            pos += 1 + n;
            if (pos < length && text[pos] == ';')
                ++pos;
            return e.value;
        }
    }
    ++pos;
    return '&';
}

class PlainText {
public:
    // Only notes that a space is due; Char writes it before the next character. A run of blanks
    // thus becomes one space, and none appears at the start of the text or of a line.
    void Blank() { m_blank = !m_out.empty() && m_out.back() != '\n'; }
    void Char(char c) {
        if (m_blank)
            m_out += ' ';
        m_blank = false;
        m_out += c;
    }
    // Drops spaces before the break and ignores breaks ahead of any text. A paragraph leaves an
    // empty line: "A<P>B" and "A<BR><P>B" both give "A", an empty line, then "B".
    void LineEnd(bool paragraph) {
        m_blank = false;
        while (!m_out.empty() && m_out.back() == ' ')
            m_out.pop_back();
        if (m_out.empty())
            return;
        if (paragraph && m_out.back() != '\n')
            m_out += '\n';
        m_out += '\n';
    }
    std::string Take() {
        while (!m_out.empty() && (m_out.back() == '\n' || m_out.back() == ' '))
            m_out.pop_back();
        return m_out;
    }

private:
    std::string m_out;
    bool m_blank = false;
};

} // namespace

CString PopupSectionText(const char* markup, size_t length, const char* section) {
    if (!markup || !section || !*section)
        return CString();
    size_t pos = 0;
    bool inside = false;
    int links = 0; // pop-up links open inside the section
    PlainText out;
    while (pos < length) {
        const char c = markup[pos];
        if (c == '<') {
            const Tag tag = ReadTag(markup, length, pos);
            if (!inside) {
                // A POPUP tag with an HREF is a link to a section, not the start of one, so it is
                // passed over here.
                inside = tag.name == "POPUP" && !tag.hasHref && tag.nameAttr == section;
                continue;
            }
            if (tag.name == "POPUP" && tag.hasHref)
                ++links;
            // An end tag closes the innermost open link first and ends the section only when none
            // is open. In "<POPUP NAME=A>x<POPUP HREF=b>y</POPUP>z</POPUP>" the result is "xyz". A
            // section without its end tag runs to the end of the text.
            if (tag.name == "/POPUP") {
                if (links == 0)
                    break;
                --links;
            }
            if (tag.name == "BR" || tag.name == "LI")
                out.LineEnd(false);
            else if (tag.name == "P")
                out.LineEnd(true);
            continue;
        }
        if (!inside) {
            ++pos;
            continue;
        }
        if (c == '&') {
            // The character goes straight to the output, so a '<' from "&lt;" never starts a tag
            // and the space from "&nbsp;" is not merged with its neighbours.
            out.Char(ReadEntity(markup, length, pos));
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c)))
            out.Blank();
        else
            out.Char(c);
        ++pos;
    }
    const std::string text = out.Take();
    return CString(text.c_str(), static_cast<int>(text.size()));
}

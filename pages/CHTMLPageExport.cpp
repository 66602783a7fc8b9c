// The plan exports: plain text laid out in Courier New at 10 columns and 6
// lines an inch, 58 lines a page, and RTF written straight from the
// mark-up.
#include <cstdio>
#include <cstring>

#include "controls/util/FileCopy.h"
#include "pages/CHTMLPage.h"
#include "pages/HTMLFontStack.h"
#include "pages/HTMLFontWord.h"
#include "pages/HTMLListStack.h"
#include "pages/HTMLMarkup.h"
#include "platform/core/MulDiv.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiDefs.h"

namespace {

constexpr int kLinesPerPage = 58;

// The outer brace opened here is closed by the last line of BuildRTFExport. The font numbers f0 to
// f2 must match those GetRTFFontText writes, and the closing \plain\f0\fs24 serves as the starting
// font, since none is written before the first tag.
constexpr char kRTFHeader[] = "{\\rtf1\\ansi\\deff0\\deftab360\r\n"
                              "{\\fonttbl\r\n"
                              "{\\f0\\fswiss\\fprq2 Arial;}\r\n"
                              "{\\f1\\froman\\fprq2 Times New Roman;}\r\n"
                              "{\\f2\\fmodern\\fprq1 Courier New;}}\r\n"
                              "{\\colortbl\\red0\\green0\\blue0;}\r\n"
                              "\\deflang1033\\pard\\plain\\f0\\fs24 \r\n";

// RTF's own characters are escaped and bytes above 0x7F written as \'hh,
// so readers keep them.
void AppendRTFText(std::string& out, const char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        // The byte has to be unsigned: as a signed char, 0x95 would be negative, miss the test
        // against 0x80 and be copied raw instead of becoming \'95.
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x80) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
}

} // namespace

BOOL CHTMLPage::BuildTextExport(CDC* dc, std::string& out) {
    out.clear();
    if (!dc)
        return FALSE;
    if (!Layout(dc, 0, 0, MulDiv(78, 96, 10), MulDiv(58, 96, 6), FALSE, TRUE))
        return FALSE;
    const int lineHeight = MetricsOf(dc, kHTMLPlainTextFontWord, FALSE).height;
    // A font without height would never move on to the next item's line.
    if (lineHeight <= 0)
        return FALSE;
    int lines = 0, lastY = 0, lastRight = 0;
    bool atPageStart = false;
    for (const HTMLTextItem& item : m_screenItems) {
        // The drop to the item is converted to lines before anything is written: with 57 lines out
        // and an item 16 pixels lower, 57 + 1 reaches 58 and the item moves to a new page.
        if (item.IsPageBreak() || lines + MulDiv(item.rect.top - lastY, 6, 96) >= kLinesPerPage) {
            out += "\r\n\f";
            lines = 0;
            lastY = item.rect.top;
            lastRight = 0;
            atPageStart = true;
            if (item.IsPageBreak())
                continue;
            // After a page break item the loop below supplies this line end, because the next item
            // stands lower; here lastY already equals the item's top, so it is written by hand.
            out += "\r\n";
        }
        // Part lines round up: with a line height of 16, an item 20 pixels lower gets two line
        // ends.
        while (lastY < item.rect.top) {
            out += "\r\n";
            ++lines;
            lastY += lineHeight;
            lastRight = 0;
        }
        // Takes back the overshoot of the loop above, so rounding does not add up down the page.
        lastY = item.rect.top;
        if (lastRight < item.rect.left) {
            out.append(static_cast<size_t>(MulDiv(item.rect.left - lastRight, 10, 96)), ' ');
            lastRight = item.rect.left;
        }
        for (int i = 0; i < item.length; ++i) {
            const unsigned char c = static_cast<unsigned char>(item.text[i]);
            out += c == 0x95 ? '*' : c == 0x97 ? '-' : static_cast<char>(c);
        }
        lastRight = item.rect.right;
        atPageStart = false;
    }
    // A page break as the last item leaves the file ending in the form feed; a page without items
    // still yields one line end.
    if (!atPageStart)
        out += "\r\n";
    return TRUE;
}

BOOL CHTMLPage::ExportText(LPCTSTR path, CString* error) {
    CDC screen;
    if (!screen.CreateScreenIC())
        return FALSE;
    std::string bytes;
    const BOOL built = BuildTextExport(&screen, bytes);
    screen.DeleteDC();
    // The file is touched only after a successful build, so a failed layout leaves an existing
    // file as it was.
    return built && WriteWholeFile(path, bytes, error);
}

void CHTMLPage::GetRTFFontText(CString& out, DWORD fontWord) {
    const BYTE face = HTMLFontFace(fontWord);
    const BYTE style = HTMLFontStyle(fontWord);
    // RTF counts font sizes in half points, hence tenths divided by 5: 120 tenths give \fs24. The
    // styles are switched off explicitly as well as on.
    out.Format("\\plain\\f%d\\fs%d%s%s%s",
               face == HTML_FACE_ARIAL   ? 0
               : face == HTML_FACE_TIMES ? 1
                                         : 2,
               HTMLFontTenths(HTMLFontSize(fontWord)) / 5,
               (style & HTML_STYLE_BOLD) ? "\\b" : "\\b0",
               (style & HTML_STYLE_ITALIC) ? "\\i" : "\\i0",
               (style & HTML_STYLE_UNDERLINE) ? "\\ul" : "\\ul0");
}

// The first item needs no \par because opening the list has just started a paragraph; later items
// end the one before. The tab then carries the text from the hanging label to the indent.
void CHTMLPage::GetRTFListLabel(CString& out, int type, int counter) {
    out = counter >= 2 ? "\\par " : "";
    CString label;
    switch (type) {
    case HTML_LIST_BULLET:
        label = "\\bullet ";
        break;
    case HTML_LIST_NUMBERS:
        label.Format("%d.", counter);
        break;
    // Past z the letters run out, as on the screen: no label (a letter
    // beyond would be one of RTF's own characters).
    case HTML_LIST_SMALL_LETTERS:
        if (counter >= 1 && counter <= HTMLListStack::kLetterLabels)
            label.Format("%c.", 'a' + counter - 1);
        break;
    case HTML_LIST_CAPITAL_LETTERS:
        if (counter >= 1 && counter <= HTMLListStack::kLetterLabels)
            label.Format("%c.", 'A' + counter - 1);
        break;
    default:
        break;
    }
    out += label;
    out += "\\tab ";
}

void CHTMLPage::BuildRTFExport(std::string& out) const {
    out = kRTFHeader;
    HTMLFontStack fonts(MakeHTMLFontWord(HTML_FACE_ARIAL, 3, HTML_COLOR_BLACK, 0));
    HTMLListStack lists;
    lists.Reset();
    CString text;
    auto fontText = [&](bool lineEnd) {
        GetRTFFontText(text, fonts.GetTop());
        out += text.GetString();
        out += lineEnd ? " \r\n" : " ";
    };
    const char* p = std::strstr(m_text.c_str(), "<BODY");
    while (p && *p) {
        if (*p == '<') {
            const HTMLTag tag = ClassifyBodyTag(p);
            if (tag == HTMLTag::EndBody)
                break;
            switch (tag) {
            case HTMLTag::LineBreak:
                out += "\\line\r\n";
                break;
            case HTMLTag::Font:
            case HTMLTag::BaseFont: {
                const bool base = tag == HTMLTag::BaseFont;
                const DWORD word = WithHTMLFontColor(
                    ApplyFontTag(base ? fonts.GetBase() : fonts.GetTop(), p, FALSE), 0);
                if (base) {
                    fonts.SetBase(word);
                    // While a FONT tag is still open its word stays on top, so the new base shows
                    // only once the pushed fonts are popped.
                    if (fonts.GetPushed() > 0)
                        break;
                } else {
                    fonts.Push(word);
                }
                fontText(true);
                break;
            }
            case HTMLTag::EndFont:
                if (fonts.Pop())
                    fontText(true);
                break;
            case HTMLTag::BulletList:
            case HTMLTag::NumberedList:
            case HTMLTag::DefinitionList: {
                WORD type = HTMLListStack::OrderedType(GetHTMLAttribute(p, "TYPE"));
                if (tag == HTMLTag::BulletList)
                    type = HTML_LIST_BULLET;
                else if (tag == HTMLTag::DefinitionList)
                    type = HTML_LIST_DEFINITION;
                lists.Push(type);
                char indent[48];
                // Each level adds 360 twips with the first line hung back by the same amount, so
                // level 2 gives \li720\fi-360.
                std::snprintf(indent, sizeof indent, "\\par \\pard\\li%d\\fi-360",
                              lists.GetLevel() * 360);
                out += indent;
                fontText(false);
                break;
            }
            case HTMLTag::EndList:
                lists.Pop();
                out += "\\par \\pard";
                // \pard has just cleared the indents, so an enclosing list must have its own
                // written again.
                if (lists.GetLevel() > 0) {
                    char indent[32];
                    std::snprintf(indent, sizeof indent, "\\li%d\\fi-360", lists.GetLevel() * 360);
                    out += indent;
                }
                fontText(true);
                break;
            case HTMLTag::ListItem:
                if (lists.GetLevel() > 0) {
                    lists.NextItem();
                    GetRTFListLabel(text, lists.GetType(), lists.GetCounter());
                    out += text.GetString();
                    out += "\r\n";
                }
                break;
            case HTMLTag::PageBreak:
                out += "\\page\r\n";
                break;
            case HTMLTag::Paragraph:
                if (lists.GetLevel() == 0) {
                    const CString align = GetHTMLAttribute(p, "ALIGN");
                    out += "\\par \\par ";
                    out += align == "RIGHT" ? "\\qr" : align == "CENTER" ? "\\qc" : "\\ql";
                    out += " \r\n";
                } else {
                    // A paragraph inside a list is written as a later item without a label:
                    // counter 2 brings the \par, and the tab lines the text up with the item.
                    GetRTFListLabel(text, HTML_LIST_DEFINITION, 2);
                    out += text.GetString();
                    out += "\r\n";
                }
                break;
            default:
                break;
            }
            p = std::strchr(p, '>');
            if (p)
                ++p;
            continue;
        }
        if (*p == '&') {
            char c = 0;
            // The loop goes round again without moving p itself, so TakeHTMLEntity has to advance
            // it even when it yields no character.
            if (TakeHTMLEntity(p, c))
                AppendRTFText(out, &c, 1);
            continue;
        }
        const char* start = p;
        while (*p && *p != '<' && *p != '&')
            ++p;
        AppendRTFText(out, start, static_cast<size_t>(p - start));
        // RTF readers skip bare line ends, so this only keeps the file's lines short and adds no
        // break to the text.
        out += "\r\n";
    }
    out += "}\r\n";
}

BOOL CHTMLPage::ExportRTF(LPCTSTR path, CString* error) {
    std::string bytes;
    try {
        BuildRTFExport(bytes);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return WriteWholeFile(path, bytes, error);
}

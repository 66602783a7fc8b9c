// The page layout: turns the mark-up into positioned text runs, pictures,
// link parts and anchors for the screen or a printer.  Runs are measured
// from per-font character-width tables, taken once per font and device, so
// that a growing run costs one addition per character rather than one
// measurement per word.
#include <algorithm>
#include <cstring>
#include <new>

#include "controls/CBMPLibrary.h"
#include "controls/util/TextHelpers.h"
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

constexpr char kFormFeed[] = "\f";
constexpr char kBullet[] = "\x95";
// Unsigned because Run uses it as an index into the width table, where a negative char would read
// outside it.
constexpr unsigned char kRuleDash = 0x97;

// Labels and entities need text that outlives the layout.
const char* EntityText(char c) {
    switch (c) {
    case '>':
        return ">";
    case '<':
        return "<";
    default:
        return "&";
    }
}

// The place of an attribute's value inside a tag of the page text, so that
// link targets and anchor names can point into the text.  Quotes are left
// out; the value ends at the closing quote, a blank or the '>'.
bool FindAttributeValue(const char* tag, const char* name, const char*& value, int& length) {
    const char* end = nullptr;
    const char* v = FindTagAttributeValue(tag, name, true, end);
    if (!v) {
        value = nullptr;
        length = 0;
        return false;
    }
    // For a quoted value the start moves past the quote before the end is sought, so "abc" gives a
    // pointer to a and length 3. An empty pair of quotes returns true with length 0, which is why
    // the callers test the length too.
    const char* e = v;
    if (v < end && *v == '"') {
        ++v;
        e = v;
        while (e < end && *e != '"')
            ++e;
    } else {
        while (e < end && *e != ' ')
            ++e;
    }
    value = v;
    length = static_cast<int>(std::min<ptrdiff_t>(e - v, kHTMLMaxAttribute));
    return true;
}

} // namespace

// One layout run over a page: the state of Part of the algorithm that does
// not belong in the page object.
struct HTMLLayoutRun {
    CHTMLPage& page;
    CDC* dc;
    BOOL printing;
    BOOL plainText;
    // The pen and the current line: x and y are where the next item goes, indent and right bound
    // the line, and the wrap fields hold what a floating picture has taken from those bounds.
    HTMLLayoutState s;
    // Bound once to either the print or the screen vectors, so the layout steps below need not ask
    // which one they fill.
    std::vector<HTMLTextItem>& texts;
    std::vector<HTMLImageItem>& images;
    HTMLFontStack fonts;
    HTMLListStack lists;
    DWORD measuring = 0; // the font word whose font measures now
    // Points into the page's m_metrics, so that container has to keep its elements in place when
    // further fonts are added during the run.
    const CHTMLPage::FontMetrics* metrics = nullptr;
    const CHTMLPage::FontMetrics* baseMetrics = nullptr;
    int dpiX = 96;
    int dpiY = 96;
    int listIndent = 0;
    int hGap = 0;
    int vGap = 0;
    int baseHeight = 0;
    int baseAscent = 0;
    // Points to a string owned by the page, because rule items keep a pointer into it after this
    // run is gone.
    const std::string* rule = nullptr;
    int dashWidth = 1;
    bool inLink = false;
    BYTE linkKind = 0;
    const char* target = nullptr;
    int targetLength = 0;
    bool failed = false;

    HTMLLayoutRun(CHTMLPage& p, CDC* d, BOOL print, BOOL plain)
        : page(p), dc(d), printing(print), plainText(plain),
          texts(print ? p.m_printItems : p.m_screenItems),
          images(print ? p.m_printImages : p.m_screenImages) {}

    DWORD DefaultWord() const { return plainText ? kHTMLPlainTextFontWord : kHTMLDefaultFontWord; }

    // Has to follow a change of the top font that alters letter widths, or later words are
    // measured with the old table.
    void Select(DWORD word) {
        measuring = word;
        metrics = &page.MetricsOf(dc, word, printing);
    }

    int Width(const char* p, int n, const CHTMLPage::FontMetrics& m) const {
        int w = 0;
        for (int i = 0; i < n; ++i)
            w += m.widths[static_cast<unsigned char>(p[i])];
        return w;
    }
    int Width(const char* p, int n) const { return Width(p, n, *metrics); }

    // Must be called directly before the matching AddText: the part stores the one-based number of
    // the item about to be added. With sectionOnly set, as for list labels and rules, only a
    // section link gets a part. Print layouts record none.
    void AddLinkPartForText(bool sectionOnly) {
        if (printing || !inLink || (sectionOnly && linkKind != HTML_LINK_SECTION))
            return;
        HTMLLinkPart part;
        part.textItem = static_cast<int>(texts.size()) + 1;
        part.kind = linkKind;
        part.target = target;
        part.targetLength = targetLength;
        page.m_links.push_back(part);
    }

    void AddText(int left, int width, const char* text, int length, DWORD word, int height,
                 int ascent) {
        HTMLTextItem item;
        // The top must be exactly s.y, since FinishLine recognises the items of the open line by
        // that value.
        item.rect = CRect(left, s.y, left + width, s.y + height);
        item.ascent = ascent;
        item.fontWord = word;
        item.text = text;
        item.length = length;
        texts.push_back(item);
    }

    // Gives back the width a floating picture took, once the pen is below it. wrapBottom of 0
    // means no wrap is active. The pen's x is left alone, so a caller that goes on writing has to
    // set it to the restored indent.
    void EndWrapIfPassed() {
        if (s.wrapBottom != 0 && s.y >= s.wrapBottom) {
            s.indent -= s.leftWrap;
            s.right += s.rightWrap;
            s.leftWrap = s.rightWrap = s.wrapBottom = 0;
        }
    }

    // Closes the open line in two passes: it walks back over the items whose top is still s.y to
    // find the extents, then shifts them for alignment and moves y down. An empty line has height
    // 0, so calling this with nothing on it leaves y unchanged.
    void FinishLine() {
        int maxRight = 0, maxAscent = 0, textHeight = 0;
        size_t firstText = texts.size();
        while (firstText > 0 && texts[firstText - 1].rect.top == s.y) {
            const HTMLTextItem& t = texts[firstText - 1];
            maxRight = std::max(maxRight, static_cast<int>(t.rect.right));
            maxAscent = std::max(maxAscent, t.ascent);
            textHeight = std::max(textHeight, static_cast<int>(t.rect.Height()));
            --firstText;
        }
        int picHeight = 0;
        std::vector<size_t> pictures;
        for (size_t i = images.size(); i > 0 && images[i - 1].rect.top == s.y; --i) {
            // Floating pictures fall out here too: their wrap has already moved indent or right
            // past them, so they lie outside the line's bounds.
            const HTMLImageItem& im = images[i - 1];
            // A background picture lies under the text and never sets the
            // line's height.
            if (im.rect.left < s.indent || im.rect.right > s.right ||
                (im.style & HTML_IMAGE_BACKGROUND))
                continue;
            maxRight = std::max(maxRight, static_cast<int>(im.rect.right));
            picHeight = std::max(picHeight, static_cast<int>(im.rect.Height()));
            pictures.push_back(i - 1);
        }
        int shift = 0;
        // Content that sticks out past the right edge is left where it is, as centring or right
        // alignment would give a negative shift.
        if (maxRight <= s.right) {
            if (s.align == 2)
                shift = (s.right - maxRight) / 2;
            else if (s.align == 3)
                shift = s.right - maxRight;
        }
        int textShift = 0, picShift = 0;
        // The lower of text and pictures is moved within the taller. With text 16 high beside a
        // picture 40 high, the text goes down 0 for top, 12 for middle and 24 for the default,
        // bottom.
        const int step = s.valign == 4 ? 0 : s.valign == 5 ? 1 : 2; // thirds: 0, half, whole
        if (picHeight <= textHeight)
            picShift = step == 0   ? 0
                       : step == 1 ? (textHeight - picHeight) / 2
                                   : textHeight - picHeight;
        else
            textShift = step == 0   ? 0
                        : step == 1 ? (picHeight - textHeight) / 2
                                    : picHeight - textHeight;
        for (size_t i = firstText; i < texts.size(); ++i) {
            HTMLTextItem& t = texts[i];
            // Runs of different fonts end up with one common height and ascent, so they share a
            // baseline and an even bottom edge.
            t.rect.OffsetRect(shift, textShift);
            t.rect.bottom = t.rect.top + textHeight;
            t.ascent = maxAscent;
        }
        for (size_t i : pictures) {
            HTMLImageItem& im = images[i];
            // Pictures of unequal height are first lined up at their bottoms, then moved together
            // by picShift.
            im.rect.OffsetRect(shift, picHeight - im.rect.Height() + picShift);
        }
        s.y += std::max(textHeight, picHeight);
        EndWrapIfPassed();
    }

    // Ends the line if anything stands on it; the pen goes to the indent.
    void BreakLine() {
        // Since an empty line is not finished, a second break in a row adds no height.
        if (s.x != s.indent)
            FinishLine();
        s.x = s.indent;
    }

    // A line that cannot take even one character: below a floating picture
    // the text moves down past it; a full-width line fails the layout.
    bool MoveBelowWrap() {
        if (s.wrapBottom == 0)
            return false;
        if (s.y < s.wrapBottom)
            s.y = s.wrapBottom;
        // With y now at wrapBottom or below, this clears the wrap, so a second call in the same
        // spot returns false. That keeps the retry in TextRun from looping for ever.
        EndWrapIfPassed();
        s.x = s.indent;
        return true;
    }

    // Lays out the run of text starting at p; returns where it ended.
    const char* TextRun(const char* p) {
        // Each pass yields at most one item. The inner loop takes one word at a time, with the
        // blanks before it; start to q is the part known to fit and width its length in pixels.
        for (;;) {
            const char* start = p;
            const char* q = p;
            int width = 0;
            const DWORD word = fonts.GetTop();
            for (;;) {
                const char* w = q;
                while (*w == ' ')
                    ++w;
                while (*w && *w != ' ' && *w != '<' && *w != '&')
                    ++w;
                const int wordWidth = Width(q, static_cast<int>(w - q));
                const bool ended = *w == '<' || *w == '&' || *w == '\0';
                const bool fits = s.x + width + wordWidth <= s.right;
                const bool hasWord = q > start;
                // A run is stored when the text ends and fits, or when the next word does not fit.
                // With 10 pixels a character and 80 free, "aaa bbb ccc" is stored as "aaa bbb", 70
                // wide; the next pass finds " ccc" too wide, finishes the line and starts again
                // with "ccc".
                if ((ended && fits) || (!fits && hasWord)) {
                    const char* end = fits ? w : q;
                    const int itemWidth = fits ? width + wordWidth : width;
                    AddLinkPartForText(false);
                    AddText(s.x, itemWidth, start, static_cast<int>(end - start), word,
                            metrics->height, metrics->ascent);
                    s.x += itemWidth;
                    p = end;
                    break;
                }
                if (!fits) {
                    // Nothing stands on the line, so breaking it would gain no room and the word
                    // has to be split.
                    if (s.x == s.indent) {
                        // The word alone is wider than the line: as many of
                        // its characters as fit.
                        int n = 0, cw = 0;
                        while (q + n < w) {
                            const int c = metrics->widths[static_cast<unsigned char>(q[n])];
                            if (s.x + cw + c > s.right)
                                break;
                            cw += c;
                            ++n;
                        }
                        if (n == 0) {
                            if (MoveBelowWrap())
                                break; // start again on the freed line
                            failed = true;
                            return p;
                        }
                        AddLinkPartForText(false);
                        AddText(s.x, cw, q, n, word, metrics->height, metrics->ascent);
                        s.x += cw;
                        p = q + n;
                        break;
                    }
                    FinishLine();
                    s.x = s.indent;
                    // Blanks at the point of a wrap are dropped so that the new line starts flush
                    // with the indent.
                    while (*q == ' ')
                        ++q;
                    p = q;
                    break;
                }
                width += wordWidth;
                q = w;
            }
            if (failed || *p == '<' || *p == '&' || *p == '\0')
                return p;
        }
    }

    void Entity(char c) {
        const char* text = EntityText(c);
        int w = Width(text, 1);
        // Tries a new line first, then the space below a floating picture. If neither helps, the
        // character is placed past the edge; unlike TextRun, this does not fail the layout.
        if (s.x + w > s.right) {
            BreakLine();
            if (s.x + w > s.right)
                MoveBelowWrap();
        }
        AddText(s.x, w, text, 1, fonts.GetTop(), metrics->height, metrics->ascent);
        s.x += w;
    }

    void FontTag(const char* tag, bool base) {
        const DWORD from = base ? fonts.GetBase() : fonts.GetTop();
        const DWORD word = ApplyFontTag(from, tag, plainText);
        if (base) {
            fonts.SetBase(word);
            // With a font still pushed, the top word has not changed and the current metrics
            // remain right.
            if (fonts.GetPushed() > 0)
                return;
        } else if (!fonts.Push(word)) {
            return;
        }
        Select(fonts.GetTop());
    }

    void StartList(WORD type) {
        // The indent grows only if the stack took the list, and EndList shrinks it only if the
        // stack gave one back, so the two stay in step. The pen is not moved here; ListItem brings
        // it to the new indent.
        if (lists.Push(type))
            s.indent += listIndent;
    }

    void EndList() {
        if (!lists.Pop())
            return;
        // The line must be finished before the indent shrinks, because FinishLine compares its
        // pictures with the indent.
        if (s.x != s.indent)
            FinishLine();
        s.indent -= listIndent;
        s.x = s.indent;
    }

    void ListItem() {
        BreakLine();
        if (lists.GetLevel() == 0)
            return;
        const WORD type = lists.GetType();
        // NextItem has to run before GetCounter is read below, as it moves the list on to this
        // item. An empty label means the item shows none.
        const CString label = lists.NextItem();
        if (label.IsEmpty())
            return;
        const DWORD top = fonts.GetTop();
        // A bullet is drawn in the default face whatever font is current; other labels follow the
        // current face. Both drop bold, italic and underline.
        const BYTE face =
            type == HTML_LIST_BULLET ? HTMLFontFace(DefaultWord()) : HTMLFontFace(top);
        const DWORD word = MakeHTMLFontWord(face, HTMLFontSize(top), HTMLFontColor(top), 0);
        const char* text = kBullet;
        int length = 1;
        if (type == HTML_LIST_NUMBERS) {
            // Items keep only a pointer, so labels are cut from static tables rather than taken
            // from the local CString. Each number takes 3 characters: counter 10 starts at 27,
            // "10.". The table stops at 32, so NextItem must give an empty label beyond that.
            static const char kNumbers[] = "1. 2. 3. 4. 5. 6. 7. 8. 9. 10.11.12.13.14.15.16."
                                           "17.18.19.20.21.22.23.24.25.26.27.28.29.30.31.32.";
            text = kNumbers + 3 * (lists.GetCounter() - 1);
            length = 3;
        } else if (type != HTML_LIST_BULLET) {
            static const char kSmall[] = "a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r.s.t.u.v.w.x.y.z.";
            static const char kCapital[] = "A.B.C.D.E.F.G.H.I.J.K.L.M.N.O.P.Q.R.S.T.U.V.W.X.Y.Z.";
            // Two characters a letter: counter 3 starts at offset 4 and gives "c.".
            text = (type == HTML_LIST_SMALL_LETTERS ? kSmall : kCapital) +
                   2 * (lists.GetCounter() - 1);
            length = 2;
        }
        // The label lines up with the default font's line; its width is
        // that of its own font, as it is drawn.
        const int width = Width(text, length, page.MetricsOf(dc, word, printing));
        AddLinkPartForText(true);
        // The label hangs one list step left of the indent and the pen stays put, so the item's
        // text starts at the indent however wide the label is.
        AddText(s.indent - listIndent, width, text, length, word, baseHeight, baseAscent);
    }

    void Anchor(const char* tag) {
        const char* value = nullptr;
        int length = 0;
        if (!printing && FindAttributeValue(tag, "NAME", value, length) && length > 0) {
            HTMLAnchor anchor;
            anchor.x = s.indent;
            anchor.y = s.y;
            // Names and targets point into m_text, so the text must not change while a layout is
            // held.
            anchor.name = value;
            anchor.nameLength = length;
            page.m_anchors.push_back(anchor);
        }
        if (!FindAttributeValue(tag, "HREF", value, length) || length == 0)
            return;
        const CString color = GetHTMLAttribute(tag, "COLOR");
        BYTE index = HTML_COLOR_GREEN;
        // A visited link is purple even when the tag names a colour; without a COLOR attribute an
        // unvisited one is green.
        if (page.IsVisitedLink(value, length))
            index = HTML_COLOR_PURPLE;
        else if (!color.IsEmpty())
            index = CHTMLPage::ColorIndexFromName(color);
        // No Select follows, since colour and underline leave the character widths as they were.
        fonts.Push(
            WithHTMLFontStyle(WithHTMLFontColor(fonts.GetTop(), index), HTML_STYLE_UNDERLINE));
        inLink = true;
        linkKind = HTML_LINK_ANCHOR;
        target = value;
        targetLength = length;
    }

    void Popup(const char* tag) {
        const char* value = nullptr;
        int length = 0;
        if (FindAttributeValue(tag, "HREF", value, length) && length > 0) {
            const BYTE index =
                page.IsVisitedLink(value, length) ? HTML_COLOR_PURPLE : HTML_COLOR_GREEN;
            fonts.Push(WithHTMLFontColor(fonts.GetTop(), index));
            inLink = true;
            linkKind = HTML_LINK_POPUP;
            target = value;
            targetLength = length;
        } else if (FindAttributeValue(tag, "NAME", value, length) && length > 0) {
            // A section marks text without recolouring it and pushes no font, so EndPopup must pop
            // for the popup kind only.
            inLink = true;
            linkKind = HTML_LINK_SECTION;
            target = value;
            targetLength = length;
        }
    }

    void Image(const char* tag) {
        const CString src = GetHTMLAttribute(tag, "SRC");
        if (src.IsEmpty())
            return;
        const int number = page.LoadImage(src);
        // A picture that cannot be loaded fails the whole layout, whereas a tag without SRC is
        // merely skipped.
        if (number == 0) {
            failed = true;
            return;
        }
        const CBMPImage& bitmap = *page.m_images[static_cast<size_t>(number - 1)].bitmap;
        int w = bitmap.GetWidth(), h = bitmap.GetHeight();
        if (printing) {
            // Bitmaps are sized for 96 pixels an inch: one 96 pixels wide becomes 600 dots on a
            // 600 dpi printer.
            w = MulDiv(w, dpiX, 96);
            h = MulDiv(h, dpiY, 96);
        }
        const CString alignText = GetHTMLAttribute(tag, "ALIGN");
        // Values 1 to 3 make a floating picture with text beside or below it; 4 to 6 keep it in
        // the line and set the line's vertical alignment, 6 being the default.
        int align = 6;
        if (alignText == "LEFT")
            align = 1;
        else if (alignText == "CENTER")
            align = 2;
        else if (alignText == "RIGHT")
            align = 3;
        else if (alignText == "TOP")
            align = 4;
        else if (alignText == "MIDDLE")
            align = 5;
        const CString styleText = GetHTMLAttribute(tag, "STYLE");
        BYTE style = 0;
        if (styleText.Find("BACKGROUND") >= 0)
            style |= HTML_IMAGE_BACKGROUND;
        if (styleText.Find("TRANSPARENT") >= 0)
            style |= HTML_IMAGE_TRANSPARENT;
        if (styleText.Find("NOTEXTALIGN") >= 0)
            style |= HTML_IMAGE_NOTEXTALIGN;
        // A floating picture has to start on a fresh line. One in the line moves down only if
        // something precedes it, so a picture wider than the page is still placed.
        if ((align <= 3 || s.x + w > s.right) && s.x != s.indent) {
            FinishLine();
            s.x = s.indent;
        }
        HTMLImageItem item;
        item.image = number;
        item.style = style;
        if (align <= 3) {
            // Only one wrap can be held at a time. An earlier one must be ended first, or its
            // widths would be overwritten and the indent and right edge never restored.
            if (s.wrapBottom != 0) {
                if (s.y < s.wrapBottom)
                    s.y = s.wrapBottom;
                EndWrapIfPassed();
            }
            s.y += vGap;
            CRect r(s.indent, s.y, s.indent + w, s.y + h);
            if (align == 3) {
                r.OffsetRect(s.right - r.right, 0);
                // With right at 739, a width of 100 and a gap of 10, the picture starts at 639,
                // rightWrap is 110 and text then ends at 629.
                s.rightWrap = s.right - r.left + hGap;
            } else if (align == 2) {
                r.OffsetRect((s.right - r.right) / 2, 0);
                // Beside a centred picture, text runs only in the space to its left.
                s.rightWrap = s.right - r.left + hGap;
            } else {
                s.leftWrap = r.right - s.indent + hGap;
            }
            s.wrapBottom = r.bottom + vGap;
            if (style & (HTML_IMAGE_BACKGROUND | HTML_IMAGE_NOTEXTALIGN)) {
                s.leftWrap = s.rightWrap = 0;
                // A background picture sets the wrap's end at the current y, so text starts over
                // it. With NOTEXTALIGN alone the pen jumps below the picture instead. Either way
                // nothing is taken from the line's width.
                if (style & HTML_IMAGE_BACKGROUND)
                    s.wrapBottom = s.y;
                else
                    s.y = s.wrapBottom;
            }
            s.indent += s.leftWrap;
            s.x = s.indent;
            s.right -= s.rightWrap;
            item.rect = r;
        } else {
            item.rect = CRect(s.x, s.y, s.x + w, s.y + h);
            // The setting belongs to the whole line, so the last picture placed in it decides.
            s.valign = align;
            s.x = item.rect.right;
        }
        if (!printing && inLink) {
            HTMLLinkPart part;
            part.imageItem = static_cast<int>(images.size()) + 1;
            part.kind = linkKind;
            part.target = target;
            part.targetLength = targetLength;
            page.m_links.push_back(part);
        }
        images.push_back(item);
    }

    void Rule() {
        BreakLine();
        // In a list with labels the rule begins at the label column, not at the text.
        const int start = lists.HasLabels() ? s.indent - listIndent : s.indent;
        const int count =
            std::clamp((s.right - start) / dashWidth, 0, static_cast<int>(rule->size()));
        AddLinkPartForText(true);
        AddText(start, count * dashWidth, rule->c_str(), count, DefaultWord(), baseHeight,
                baseAscent);
        // The height is added directly and not through FinishLine, so the paragraph's alignment
        // does not move the rule.
        s.y += baseHeight;
        EndWrapIfPassed();
    }

    void PageBreak() {
        BreakLine();
        AddText(s.indent, 0, kFormFeed, 1, fonts.GetTop(), 0, 0);
        // The break has no size of its own. The step down gives later items another top, so
        // FinishLine does not take the break into their line, and the text export gets its line
        // end after the form feed.
        s.y += baseHeight;
        EndWrapIfPassed();
    }

    void Paragraph(const char* tag) {
        if (s.x != s.indent)
            FinishLine();
        const CString alignText = GetHTMLAttribute(tag, "ALIGN");
        // Set only after the previous line is finished, which still needs the old alignment.
        s.align = alignText == "RIGHT" ? 3 : alignText == "CENTER" ? 2 : 1;
        s.x = s.indent;
        s.y += baseHeight;
        EndWrapIfPassed();
    }

    // One tag of the body at p; returns false when the body ends.
    bool BodyTag(const char* p) {
        switch (ClassifyBodyTag(p)) {
        case HTMLTag::EndBody:
            FinishLine();
            return false;
        case HTMLTag::LineBreak:
            BreakLine();
            break;
        case HTMLTag::Font:
            FontTag(p, false);
            break;
        case HTMLTag::BaseFont:
            FontTag(p, true);
            break;
        case HTMLTag::EndFont:
            if (fonts.Pop())
                Select(fonts.GetTop());
            break;
        case HTMLTag::BulletList:
            StartList(HTML_LIST_BULLET);
            break;
        case HTMLTag::NumberedList:
            StartList(HTMLListStack::OrderedType(GetHTMLAttribute(p, "TYPE")));
            break;
        case HTMLTag::DefinitionList:
            StartList(HTML_LIST_DEFINITION);
            break;
        case HTMLTag::EndList:
            EndList();
            break;
        case HTMLTag::ListItem:
            ListItem();
            break;
        case HTMLTag::Anchor:
            Anchor(p);
            break;
        case HTMLTag::EndAnchor:
            if (inLink) {
                fonts.Pop();
                // The test on inLink before the pop keeps a stray closing tag from removing a font
                // that no link pushed.
                inLink = false;
            }
            break;
        case HTMLTag::Popup:
            Popup(p);
            break;
        case HTMLTag::EndPopup:
            if (inLink) {
                if (linkKind == HTML_LINK_POPUP)
                    fonts.Pop();
                inLink = false;
            }
            break;
        case HTMLTag::Image:
            Image(p);
            break;
        case HTMLTag::Rule:
            Rule();
            break;
        case HTMLTag::PageBreak:
            PageBreak();
            break;
        case HTMLTag::Paragraph:
            Paragraph(p);
            break;
        case HTMLTag::Comment:
        case HTMLTag::Unknown:
            break;
        }
        return true;
    }

    void Run(int width) {
        fonts.Reset(DefaultWord());
        lists.Reset();
        // Must come before the geometry below: the base height, the base ascent and the dash width
        // are all read from the default font's metrics.
        Select(DefaultWord());
        baseMetrics = metrics;
        baseHeight = metrics->height;
        baseAscent = metrics->ascent;
        if (printing) {
            dpiX = dc->GetDeviceCaps(LOGPIXELSX);
            dpiY = dc->GetDeviceCaps(LOGPIXELSY);
            if (dpiX <= 0)
                dpiX = 96;
            if (dpiY <= 0)
                dpiY = 96;
        }
        // Lengths are in thousandths of an inch. On screen at 96 dpi the margin is 10 pixels, the
        // list step 19, and the gaps beside and above pictures 10 and 5; on a 600 dpi printer they
        // are 150, 120, 60 and 30 dots.
        const int margin = MulDiv(printing ? 250 : 100, dpiX, 1000);
        listIndent = MulDiv(200, dpiX, 1000);
        hGap = MulDiv(100, dpiX, 1000);
        vGap = MulDiv(50, dpiY, 1000);
        s = HTMLLayoutState();
        s.printing = printing;
        s.indent = s.x = margin;
        s.right = width - margin;

        dashWidth = metrics->widths[kRuleDash];
        // Guards the divisions by dashWidth here and in Rule against a font that reports no width.
        if (dashWidth <= 0)
            dashWidth = std::max(1, metrics->aveWidth);
        std::string& ruleText = printing ? page.m_printRule : page.m_screenRule;
        // Built once at the greatest length a rule can need, because later growth could move the
        // characters that items point to.
        ruleText.assign(static_cast<size_t>(std::max(0, s.right / dashWidth)),
                        static_cast<char>(kRuleDash));
        rule = &ruleText;

        const char* p = page.m_text.c_str();
        const char* html = std::strstr(p, "<HTML>");
        // Text without this tag gives an empty layout that still counts as a success, as does a
        // tag that is cut off before its '>'.
        if (!html)
            return;
        p = html + 6;
        enum { InHtml, InHead, InBody } mode = InHtml;
        while (*p && !failed) {
            if (mode == InBody) {
                if (*p == '&') {
                    char c = 0;
                    if (TakeHTMLEntity(p, c))
                        Entity(c);
                    continue;
                }
                if (*p != '<') {
                    p = TextRun(p);
                    continue;
                }
                const bool stays = BodyTag(p);
                // Checked after BodyTag because a picture can fail the layout while the tag itself
                // reports that the body goes on.
                if (failed)
                    return;
                const char* close = std::strchr(p, '>');
                if (!close)
                    return;
                p = close + 1;
                if (!stays)
                    mode = InHtml;
                continue;
            }
            if (*p != '<') {
                ++p;
                continue;
            }
            if (mode == InHead) {
                if (BeginsWith(p, "</HEAD>")) {
                    mode = InHtml;
                } else if (BeginsWith(p, "<TITLE>")) {
                    const char* from = p + 7;
                    const char* end = std::strchr(from, '<');
                    page.m_title =
                        CString(from, static_cast<int>(end ? end - from : std::strlen(from)));
                    // Stops at the '<' so that the closing tag is handled by the general step like
                    // any other.
                    p = end ? end : from + std::strlen(from);
                    continue;
                }
            } else if (BeginsWith(p, "<HEAD>")) {
                mode = InHead;
            } else if (BeginsWith(p, "<BODY")) {
                mode = InBody;
            } else if (BeginsWith(p, "</HTML>")) {
                return;
            }
            const char* close = std::strchr(p, '>');
            if (!close)
                return;
            p = close + 1;
        }
    }
};

const CHTMLPage::FontMetrics& CHTMLPage::MetricsOf(CDC* dc, DWORD fontWord, BOOL printing) {
    const int dpiY = printing ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    const int dpiX = printing ? dc->GetDeviceCaps(LOGPIXELSX) : 96;
    // Colour and highlight do not change the shape of the letters.
    const DWORD shape = fontWord & 0x0700FFFFu;
    // The vertical resolution takes bits 32 to 47, the horizontal one bits 48 to 62, and bit 63
    // marks printing, so a printer at 96 dpi does not share the screen's entry.
    const unsigned long long key = shape | (static_cast<unsigned long long>(dpiY & 0xFFFF) << 32) |
                                   (static_cast<unsigned long long>(dpiX & 0x7FFF) << 48) |
                                   (printing ? 1ull << 63 : 0);
    auto found = m_metrics.find(key);
    if (found != m_metrics.end())
        return found->second;
    FontMetrics m;
    CFont* previous = CreatePageFont(dc, fontWord, printing);
    dc->GetCharWidth(0, 255, m.widths);
    TEXTMETRIC tm{};
    if (dc->GetTextMetrics(&tm)) {
        m.height = tm.tmHeight;
        m.ascent = tm.tmAscent;
        m.aveWidth = tm.tmAveCharWidth;
    }
    // GDI requires a font to be out of the device context before it is deleted, so the old one
    // goes back in first.
    CFont* ours = dc->SelectObject(previous);
    delete ours;
    return m_metrics.emplace(key, m).first->second;
}

int CHTMLPage::MeasureItem(CDC* dc, const HTMLTextItem& item, BOOL printing) {
    const FontMetrics& m = MetricsOf(dc, item.fontWord, printing);
    int w = 0;
    for (int i = 0; i < item.length; ++i)
        w += m.widths[static_cast<unsigned char>(item.text[i])];
    return w;
}

// Links hold item numbers and rule items point into the rule string, so these are dropped
// together. Loaded bitmaps stay in m_images for the next layout.
void CHTMLPage::FreeLayout() {
    m_screenItems.clear();
    m_screenImages.clear();
    m_links.clear();
    m_anchors.clear();
    m_screenRule.clear();
    FreePrintLayout();
}

void CHTMLPage::FreePrintLayout() {
    m_printItems.clear();
    m_printImages.clear();
    m_printRule.clear();
}

// Returns a one-based number, with 0 for failure. A name already loaded is found again without the
// library; a failed load is not remembered, so the next call tries again.
int CHTMLPage::LoadImage(LPCTSTR name) {
    for (size_t i = 0; i < m_images.size(); ++i) {
        if (m_images[i].name == name)
            return static_cast<int>(i) + 1;
    }
    const CBMPLibrary* library = GetBitmapLibrary();
    if (!library)
        return 0;
    HTMLImage image;
    image.name = name;
    image.bitmap = std::make_unique<CBMPImage>();
    if (!library->LoadBitmap(name, *image.bitmap) || image.bitmap->IsEmpty())
        return 0;
    m_images.push_back(std::move(image));
    return static_cast<int>(m_images.size());
}

// Only the width, right minus left, is used: positions start at zero and the height is unlimited.
// A screen layout also drops the print layout, while a print layout leaves the screen's alone.
BOOL CHTMLPage::Layout(CDC* dc, int left, int, int right, int, BOOL printing, BOOL plainText) {
    if (!dc)
        return FALSE;
    if (printing)
        FreePrintLayout();
    else
        FreeLayout();
    bool ok = false;
    try {
        HTMLLayoutRun run(*this, dc, printing, plainText);
        run.Run(right - left);
        ok = !run.failed;
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    // A failed or interrupted run is cleared away, so callers see either a whole layout or none.
    if (!ok) {
        if (printing)
            FreePrintLayout();
        else
            FreeLayout();
        return FALSE;
    }
    return TRUE;
}

BOOL CHTMLPage::LayoutForPrint(CDC* dc) {
    if (!dc)
        return FALSE;
    // HORZRES is the printable width in device dots, so the print items come out in printer units.
    return Layout(dc, 0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES), TRUE, FALSE);
}

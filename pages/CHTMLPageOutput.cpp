// Drawing a laid-out page: on the screen (Paint, PaintSection) and on the
// printer page by page.  Both go through one item-drawing routine; they
// differ only in the fonts' resolution, the pictures' scaling, the page
// offset and the footer.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "pages/CHTMLPage.h"
#include "pages/HTMLFontWord.h"
#include "platform/core/MulDiv.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiDefs.h"

namespace {

constexpr COLORREF kTransparent = RGB(255, 0, 255);
constexpr int kTopMargin = 500;    // thousandths of an inch
constexpr int kBottomMargin = 750; // thousandths of an inch
constexpr int kFooterGap = 250;    // thousandths of an inch below the content
constexpr DWORD kFooterFont = MakeHTMLFontWord(HTML_FACE_ARIAL, 2, HTML_COLOR_BLACK, 0);

// Edges that only touch do not count. An item ending at 700 is therefore not drawn again on a page
// whose clip starts at 700.
bool Meets(const CRect& a, const CRect& clip) {
    return a.left < clip.right && a.right > clip.left && a.top < clip.bottom && a.bottom > clip.top;
}

// Margins and page height in the device's own pixels. At 600 dots per inch and 6600 printable
// lines the top margin is 300, the bottom margin 450 and the page height 5850.
struct PageGeometry {
    int dpiX = 96, dpiY = 96;
    int horzRes = 0, vertRes = 0;
    int topMargin = 0, pageHeight = 1;

    explicit PageGeometry(CDC* dc) {
        dpiX = std::max(1, dc->GetDeviceCaps(LOGPIXELSX));
        dpiY = std::max(1, dc->GetDeviceCaps(LOGPIXELSY));
        horzRes = dc->GetDeviceCaps(HORZRES);
        vertRes = dc->GetDeviceCaps(VERTRES);
        topMargin = MulDiv(kTopMargin, dpiY, 1000);
        // A page too small for its margins still moves on by one line of
        // pixels a page, so the walk ends.
        pageHeight = std::max(1, vertRes - topMargin - MulDiv(kBottomMargin, dpiY, 1000));
    }
};

} // namespace

// Maps the top left corner of clip to (dx, dy): an item at 6000 with clip.top 5850 and dy 300
// lands at 450. The clip only leaves out whole items that miss it and cuts no pixels, so a caller
// that needs a hard edge must set it on the dc. Pictures are drawn first and text lies over them.
void CHTMLPage::DrawItems(CDC* dc, const std::vector<HTMLTextItem>& texts,
                          const std::vector<HTMLImageItem>& images, const CRect& clip, int dx,
                          int dy, BOOL printing, bool focus) {
    for (size_t i = 0; i < images.size(); ++i) {
        const HTMLImageItem& item = images[i];
        if (!Meets(item.rect, clip) || item.image < 1 ||
            item.image > static_cast<int>(m_images.size()))
            continue;
        CBMPImage& bitmap = *m_images[static_cast<size_t>(item.image - 1)].bitmap;
        const int x = item.rect.left - clip.left + dx;
        const int y = item.rect.top - clip.top + dy;
        // Print layouts hold the scaled size already.
        const int w = item.rect.Width(), h = item.rect.Height();
        const BOOL stretch = w != bitmap.GetWidth() || h != bitmap.GetHeight();
        if (item.style & HTML_IMAGE_TRANSPARENT)
            bitmap.DrawTransparent(dc, x, y, w, h, 0, 0, kTransparent, 0, stretch);
        else
            bitmap.Draw(dc, x, y, w, h, 0, 0, stretch);
        if (!printing && focus && IsImageItemFocused(static_cast<int>(i) + 1)) {
            CRect focus(x, y, x + w, y + h);
            focus.InflateRect(2, 2);
            dc->DrawFocusRect(&focus);
        }
    }
    // With baseline alignment the y given to ExtTextOut is the baseline, so each item adds its
    // ascent to its top.
    const UINT oldAlign = dc->SetTextAlign(TA_BASELINE | TA_LEFT);
    CFont* original = nullptr;
    CFont* ours = nullptr;
    bool haveFont = false;
    DWORD current = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        const HTMLTextItem& item = texts[i];
        if (item.IsPageBreak() || !Meets(item.rect, clip))
            continue;
        if (!haveFont || item.fontWord != current) {
            // Neighbouring items with the same font word share one font. The first call hands back
            // the font the dc came with, which is kept for the end. Later calls hand back the font
            // made for the items before, which is no longer selected and can be deleted.
            CFont* previous = CreatePageFont(dc, item.fontWord, printing);
            if (!haveFont)
                original = previous;
            else
                delete previous;
            ours = dc->GetCurrentFont();
            haveFont = true;
            current = item.fontWord;
        }
        const int x = item.rect.left - clip.left + dx;
        const int y = item.rect.top - clip.top + dy;
        dc->ExtTextOut(x, y + item.ascent, 0, nullptr, item.text, static_cast<UINT>(item.length),
                       nullptr);
        if (!printing && focus && IsTextItemFocused(static_cast<int>(i) + 1)) {
            CRect focus(x, y, x + item.rect.Width(), y + item.rect.Height());
            focus.InflateRect(2, 2);
            dc->DrawFocusRect(&focus);
        }
    }
    if (haveFont) {
        // The original font goes back in before ours is deleted, because a GDI font must not be
        // deleted while a dc holds it.
        dc->SelectObject(original);
        delete ours;
    }
    dc->SetTextAlign(oldAlign);
}

void CHTMLPage::Paint(CDC* dc, const CRect& clip, int x, int y) {
    if (!dc)
        return;
    DrawItems(dc, m_screenItems, m_screenImages, clip, x, y, FALSE);
}

void CHTMLPage::DrawSectionItems(CDC* dc, LPCTSTR section, const CRect& clip, int dx, int dy) {
    std::vector<HTMLTextItem> texts;
    std::vector<HTMLImageItem> images;
    const size_t nameLength = section ? std::strlen(section) : 0;
    for (const HTMLLinkPart& part : m_links) {
        if (part.kind != HTML_LINK_SECTION || !section ||
            static_cast<size_t>(part.targetLength) != nameLength ||
            std::strncmp(part.target, section, nameLength) != 0)
            continue;
        if (part.textItem > 0 && static_cast<size_t>(part.textItem) <= m_screenItems.size())
            texts.push_back(m_screenItems[static_cast<size_t>(part.textItem - 1)]);
        else if (part.imageItem > 0 && static_cast<size_t>(part.imageItem) <= m_screenImages.size())
            images.push_back(m_screenImages[static_cast<size_t>(part.imageItem - 1)]);
    }
    // Focus is looked up by position in the list, and positions in these copies do not match the
    // item numbers in m_links, so it is switched off.
    DrawItems(dc, texts, images, clip, dx, dy, FALSE, false);
}

void CHTMLPage::PaintSection(CDC* dc, int x, int y, LPCTSTR section) {
    CRect r = GetSectionRect(section);
    if (!dc || r.IsRectEmpty())
        return;
    // Keeps the page's left margin: a section starting at 12 is drawn at x + 12. GetPopupRect
    // leaves the edge alone and draws the same section at x.
    r.left = 0;
    DrawSectionItems(dc, section, r, x, y);
}

// With a null dc this only measures, which lets a caller learn the size before it picks a
// position.
CRect CHTMLPage::GetPopupRect(CDC* dc, int x, int y, LPCTSTR section) {
    const CRect r = GetSectionRect(section);
    if (r.IsRectEmpty())
        return CRect();
    if (dc)
        DrawSectionItems(dc, section, r, x, y);
    return CRect(x, y, x + r.Width(), y + r.Height());
}

// One walk both counts and prints, so the two cannot disagree on where pages end. The counter
// starts at 1, so drawPage 0 matches no page and the whole layout is counted. ti and ii are the
// first text and picture not yet placed. A drawPage past the end draws nothing and gives the last
// page's number.
int CHTMLPage::Paginate(CDC* dc, int drawPage) {
    const PageGeometry g(dc);
    const std::vector<HTMLTextItem>& texts = m_printItems;
    const std::vector<HTMLImageItem>& images = m_printImages;
    size_t ti = 0, ii = 0;
    int pageTop = 0;
    int pageBottom = g.pageHeight;
    int counter = 1;
    for (;;) {
        if (ti >= texts.size() && ii >= images.size())
            return counter;
        // The next page starts at the higher of the first picture and the first text that do not
        // fit. With the bottom at 5850, a picture from 5700 to 6100 and a text from 5800 to 5860
        // give 5700, and this page's clip ends there too.
        int nextTop = pageBottom;
        bool overflow = false;
        while (ii < images.size()) {
            if (images[ii].rect.bottom > pageBottom) {
                overflow = true;
                nextTop = std::min(nextTop, static_cast<int>(images[ii].rect.top));
                break;
            }
            ++ii;
        }
        while (ti < texts.size()) {
            const HTMLTextItem& t = texts[ti];
            // A break ends the page and its top becomes the next page's top. There it equals
            // pageTop and is passed over; without that comparison it would end the page it has
            // just begun.
            if (t.rect.bottom > pageBottom || (t.IsPageBreak() && t.rect.top != pageTop)) {
                overflow = true;
                nextTop = std::min(nextTop, static_cast<int>(t.rect.top));
                break;
            }
            ++ti;
        }
        // An item that starts at the top of the page and is still taller
        // than it (a long picture) is cut at the page bottom; otherwise the
        // next page would start where this one did, for ever.
        if (nextTop <= pageTop)
            nextTop = pageBottom;
        if (counter == drawPage) {
            const CRect clip(0, pageTop, g.horzRes, overflow ? nextTop : pageBottom);
            // The saved state confines the clip region to the items. The footer lies below that
            // region and would be cut away if it were drawn before RestoreDC.
            const int saved = dc->SaveDC();
            dc->IntersectClipRect(0, g.topMargin, g.horzRes, g.topMargin + g.pageHeight);
            DrawItems(dc, texts, images, clip, 0, g.topMargin, TRUE);
            dc->RestoreDC(saved);
            char footer[32];
            std::snprintf(footer, sizeof footer, "Page %d", counter);
            CFont* previous = CreatePageFont(dc, kFooterFont, TRUE);
            dc->SetBkMode(TRANSPARENT);
            const UINT oldAlign = dc->SetTextAlign(TA_TOP | TA_LEFT);
            const CSize size = dc->GetTextExtent(footer, static_cast<int>(std::strlen(footer)));
            dc->TextOut((g.horzRes - size.cx) / 2,
                        g.topMargin + g.pageHeight + MulDiv(kFooterGap, g.dpiY, 1000), footer,
                        static_cast<int>(std::strlen(footer)));
            dc->SetTextAlign(oldAlign);
            // Selecting the earlier font returns the footer font, which is then out of the dc and
            // can be deleted.
            delete dc->SelectObject(previous);
            return counter;
        }
        if (!overflow)
            return counter;
        // Items that fitted but start at or below the new top move to the next page. If a tall
        // picture sets the top to 5700, a text from 5720 to 5740 that was already passed is taken
        // back. The loops stop at the first item above the new top.
        while (ii > 0 && ii <= images.size() && images[ii - 1].rect.top >= nextTop)
            --ii;
        while (ti > 0 && ti <= texts.size() && texts[ti - 1].rect.top >= nextTop)
            --ti;
        pageTop = nextTop;
        pageBottom = pageTop + g.pageHeight;
        ++counter;
    }
}

int CHTMLPage::CountPrintPages(CDC* dc) const {
    if (!dc)
        return 0;
    // The cast only serves the shared walk, which with page 0 reads the print items and draws
    // nothing.
    return const_cast<CHTMLPage*>(this)->Paginate(dc, 0);
}

void CHTMLPage::PrintPage(CDC* dc, int page) {
    if (!dc || page < 1)
        return;
    Paginate(dc, page);
}

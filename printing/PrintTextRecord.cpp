/*
 * Turns a record's lines into text output on a fixed character grid. Four fonts are made first,
 * large and small, each plain and underlined, through a search of the device's fonts with a
 * TrueType fallback. The lines are then walked once: a form feed line changes the page, and other
 * lines are cut into runs of equal attribute. Page starts, page ends and abort checks happen only
 * when no target context is given.
 */
#include "printing/PrintTextRecord.h"

#include <cstring>
#include <string>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/FontEnum.h"
#include "printing/CPreview.h"
#include "printing/CPrintRecord.h"

namespace {

#ifndef OUT_DEVICE_PRECIS
#define OUT_DEVICE_PRECIS 5
#endif

constexpr int kTextPageWidth = 9600; // 8 inches in 1/1200 inch
constexpr int kTextPageHeight = 13200;
// At these sizes 66 lines fill the height (66 * 200 = 13200) and 80 large characters the width (80
// * 120 = 9600); 135 small ones fit.
constexpr int kLineHeight = 200;
constexpr int kLargeAdvance = 120;
constexpr int kSmallAdvance = 71;

// Carried through both enumeration callbacks. The field wanted starts as the request and is
// overwritten by the best match so far, so it holds the result once found is set.
struct FontSearch {
    HDC dc;
    LOGFONT wanted;
    bool found;
};

bool Qualifies(const LOGFONT& lf, DWORD fontType, const FontSearch& s) {
    if (lf.lfCharSet != s.wanted.lfCharSet || lf.lfPitchAndFamily != s.wanted.lfPitchAndFamily)
        return false;
    // A substring test, so a request for "Courier" also accepts longer face names that contain it.
    if (!std::strstr(lf.lfFaceName, s.wanted.lfFaceName))
        return false;
    if (s.wanted.lfOutPrecision == OUT_DEVICE_PRECIS)
        return (fontType & DEVICE_FONTTYPE) != 0;
    if (s.wanted.lfOutPrecision == OUT_TT_PRECIS)
        return (fontType & TRUETYPE_FONTTYPE) != 0;
    return true;
}

int FindSizeProc(const LOGFONT* font, const TEXTMETRIC*, DWORD, LPARAM data) {
    auto& s = *reinterpret_cast<FontSearch*>(data);
    // For the first candidate a wanted width of 120 accepts 108 to 132, and one of 71 accepts 64
    // to 78, since 71 / 10 is cut to 7.
    const LONG tolerance = s.wanted.lfWidth / 10;
    if (font->lfWidth < s.wanted.lfWidth - tolerance ||
        font->lfWidth > s.wanted.lfWidth + tolerance)
        return 1;
    if (font->lfEscapement != s.wanted.lfEscapement ||
        font->lfOrientation != s.wanted.lfOrientation || font->lfWeight != s.wanted.lfWeight ||
        font->lfItalic != s.wanted.lfItalic || font->lfUnderline != s.wanted.lfUnderline ||
        font->lfStrikeOut != s.wanted.lfStrikeOut)
        return 1;
    // The first match is taken as it is, a later one only when wider. The whole logical font is
    // copied, so the height becomes the found font's too.
    if (!s.found || font->lfWidth > s.wanted.lfWidth) {
        s.wanted = *font;
        s.found = true;
    }
    // Returning 1 even after a match keeps the enumeration going, so that wider sizes are still
    // seen.
    return 1;
}

int FindFamilyProc(const LOGFONT* font, const TEXTMETRIC*, DWORD fontType, LPARAM data) {
    auto& s = *reinterpret_cast<FontSearch*>(data);
    if (!Qualifies(*font, fontType, s))
        return 1;
    ::EnumFontFamilies(s.dc, font->lfFaceName, FindSizeProc, data);
    // Returning 0 ends the search at the first family that gave a match; later families are not
    // compared with it.
    return s.found ? 0 : 1;
}

LOGFONT Wanted(int height, int width, bool underline) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfWeight = 400;
    lf.lfUnderline = underline ? 1 : 0;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = OUT_DEVICE_PRECIS;
    lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    std::strcpy(lf.lfFaceName, "Courier");
    return lf;
}

bool MakeFont(HDC dc, CFont& font, int height, int width, bool underline) {
    LOGFONT lf = Wanted(height, width, underline);
    // Only the device font is searched for. The fallback goes straight to font creation, where GDI
    // picks the nearest font it has.
    if (!FindPrinterFont(dc, lf)) {
        lf = Wanted(height, width, underline);
        lf.lfOutPrecision = OUT_TT_PRECIS;
        std::strcpy(lf.lfFaceName, "Courier New");
    }
    return font.CreateFontIndirect(&lf) != FALSE;
}

// Fits the 9600 by 13200 page into the device area with equal scales both ways by enlarging one
// window extent. For 4800 by 6000 pixels the ratio is 0.8, above 8/11, so the width becomes 13200
// * 0.8 = 10560; for 3000 by 6000 it is 0.5, so the height becomes 9600 / 0.5 = 19200.
void SetMapping(CDC* cdc, CDC* measure) {
    const int pixelsX = measure->GetDeviceCaps(HORZRES);
    const int pixelsY = measure->GetDeviceCaps(VERTRES);
    int w = kTextPageWidth, h = kTextPageHeight;
    if (pixelsX > 0 && pixelsY > 0) {
        const double r = static_cast<double>(pixelsX) / pixelsY;
        if (r >= 8.0 / 11.0)
            w = static_cast<int>(kTextPageHeight * r);
        else
            h = static_cast<int>(kTextPageWidth / r);
    }
    // The mode has to be set first, because GDI ignores the extents in the fixed mapping modes.
    cdc->SetMapMode(MM_ANISOTROPIC);
    cdc->SetWindowExt(w, h);
    cdc->SetViewportExt(pixelsX, pixelsY);
}

} // namespace

BOOL FindPrinterFont(HDC dc, LOGFONT& wanted) {
    FontSearch search{dc, wanted, false};
    ::EnumFontFamilies(dc, nullptr, FindFamilyProc, reinterpret_cast<LPARAM>(&search));
    if (search.found)
        wanted = search.wanted;
    return search.found ? TRUE : FALSE;
}

BOOL PrintTextRecord(HDC dc, CPrintRecord* record, CDC* target, BOOL) {
    if (!record)
        return FALSE;
    const bool direct = target == nullptr;
    CDC* cdc = direct ? CDC::FromHandle(dc) : target;
    if (!cdc)
        return FALSE;
    // Fonts and page size are taken from the attribute context when the target has a separate one,
    // while the drawing still goes to cdc.
    CDC* measure = cdc;
    if (!direct && target->m_hAttribDC && target->m_hAttribDC != target->m_hDC)
        measure = CDC::FromHandle(target->m_hAttribDC);
    const HDC fontDc = measure->m_hDC ? measure->m_hDC : dc;

    CFont large, largeUnder, small, smallUnder;
    // Negative heights ask for character height: 200 units of 1/1200 inch are 12 points, 117 about
    // 7.
    if (!MakeFont(fontDc, large, -200, kLargeAdvance, false) ||
        !MakeFont(fontDc, largeUnder, -200, kLargeAdvance, true) ||
        !MakeFont(fontDc, small, -117, kSmallAdvance, false) ||
        !MakeFont(fontDc, smallUnder, -117, kSmallAdvance, true))
        return FALSE;

    CFont* old = cdc->SelectObject(&large);
    BOOL result = TRUE;
    int y = record->GetStartLine() * kLineHeight;
    const WORD count = record->GetLineCount();
    for (WORD n = 1; n <= count; ++n) {
        if (direct && !CPreview::AbortProc(dc, 0)) {
            result = FALSE;
            break;
        }
        char line[CPrintRecord::kTextSize] = {};
        BYTE attributes[CPrintRecord::kAttributeSize] = {};
        record->GetLine(line, n);
        record->GetLineAttributes(attributes, n);
        const bool pageBreak = line[0] == '\f';
        // The finished page has to be ended before the next one is started below.
        if (pageBreak && direct && ::EndPage(dc) < 1) {
            result = FALSE;
            break;
        }
        // A form feed on the last line only ends its page; starting another would give an empty
        // sheet.
        if ((n == 1 && record->GetStartLine() == 1) || (pageBreak && n < count)) {
            if (direct && ::StartPage(dc) < 1) {
                result = FALSE;
                break;
            }
            SetMapping(cdc, measure);
            cdc->SetTextAlign(TA_BASELINE);
            cdc->SetBkMode(TRANSPARENT);
            y = kLineHeight;
        }
        // The form feed line takes no room on the new page, and text behind the form feed is not
        // drawn.
        if (pageBreak)
            continue;
        const size_t length = strnlen(line, sizeof line);
        int x = 0;
        // Characters past the attribute buffer have none.
        auto attributeAt = [&](size_t i) -> BYTE {
            return i < sizeof attributes ? attributes[i] : 0;
        };
        for (size_t i = 0; i < length;) {
            const BYTE attribute = attributeAt(i);
            // Extends the run while the attribute stays the same: attributes 0 0 2 2 2 give a run
            // of 2 and a run of 3.
            size_t end = i + 1;
            while (end < length && attributeAt(end) == attribute)
                ++end;
            const size_t runLength = end - i;
            const bool last = end == length;
            CFont* font = &large;
            int advance = kLargeAdvance;
            if (attribute & 0x04) {
                font = (attribute & 0x02) ? &smallUnder : &small;
                advance = kSmallAdvance;
            } else if (attribute & 0x02) {
                font = &largeUnder;
            }
            // A single plain blank that forms the line's last run is left out, as it would show
            // nothing.
            if (!(last && runLength == 1 && line[i] == ' ' && attribute == 0)) {
                cdc->SelectObject(font);
                // Explicit advances keep the columns aligned although the chosen font's own width
                // may differ. A run is never longer than the line buffer, so the array always
                // suffices.
                INT dx[CPrintRecord::kTextSize];
                for (size_t k = 0; k < runLength; ++k)
                    dx[k] = advance;
                cdc->ExtTextOut(x, y, 0, nullptr, line + i, static_cast<UINT>(runLength), dx);
            }
            x += static_cast<int>(runLength) * advance;
            i = end;
        }
        y += kLineHeight;
    }
    if (direct && result && !CPreview::AbortProc(dc, 0))
        result = FALSE;
    // The fonts are locals, so the former one must be selected again before they go; this is why
    // the loop breaks on failure instead of returning.
    cdc->SelectObject(old);
    return result;
}

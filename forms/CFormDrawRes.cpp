/*
 * Creates, hands out and destroys the GDI objects that form pages are drawn with. Create first
 * frees what an earlier call made, then loads the two marks into memory DCs and makes the pens,
 * brushes and fonts. Fonts are measured later, when Font is first asked for them. The lookups
 * replace a missing font or pen with entry 0, so callers need not test the index. Free nulls the
 * handles it deletes and may be called again.
 */
#include "forms/CFormDrawRes.h"

#include <cstring>

#include "platform/core/Resource.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/CPen.h"
#include "platform/window/WinUser.h"

CFormDrawRes* CFormDrawRes::s_pDrawRes = nullptr;

namespace {

// Indexed by font index / 4. Being positive, these are cell heights, not character heights.
constexpr int kHeights[6] = {12, 13, 14, 20, 28, 17};
constexpr char kFace[] = "QOR";

} // namespace

// Four slots belong to a size, of which the first is regular, the second bold and the last two
// stay empty. Index 9 is the bold of kHeights[2], 14 high; index 10 is empty, and Font gives font
// 0 for it.
bool CFormDrawRes::IsFilled(int index) {
    return index == kStockFont || (index >= 0 && index < kStockFont && index % 4 < 2);
}

// Const for its callers, yet it may fill in the measurements, which is why m_fonts is mutable.
// Before Create, font 0 is empty too and comes back with zero height and widths.
const CFormDrawRes::FontEntry& CFormDrawRes::Font(int index) const {
    if (index < 0 || index >= kFontCount || !m_fonts[index].font)
        index = 0;
    FontEntry& entry = m_fonts[index];
    if (entry.font && !entry.measured)
        Measure(entry);
    return entry;
}

const CFormDrawRes::PenPair& CFormDrawRes::Pen(int index) const {
    // The array has eight pairs but Create fills 0 to 3; the others have no black pen and fall
    // back here.
    if (index < 0 || index >= kPenPairs || !m_pens[index].black)
        return m_pens[0];
    return m_pens[index];
}

COLORREF CFormDrawRes::ClassColour(int displayClass) const {
    switch (displayClass) {
    case 2:
        return RGB(255, 255, 255);
    case 3:
        return RGB(0, 0, 255);
    case 4:
        return RGB(0, 128, 0);
    case 5:
        return RGB(128, 0, 0);
    default:
        return RGB(0, 0, 0);
    }
}

// Looks in the resource module first, then in the program itself. Without a bitmap the size is
// zero and the DC stays null, which is what the painter tests before drawing a mark.
void CFormDrawRes::LoadMark(int id, HDC like, HDC& dc, HBITMAP& bitmap, HGDIOBJ& old, SIZE& size) {
    bitmap = ::LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
    if (!bitmap && AfxGetResourceHandle() != AfxGetInstanceHandle())
        bitmap = ::LoadBitmap(AfxGetInstanceHandle(), MAKEINTRESOURCE(id));
    size = {0, 0};
    if (!bitmap)
        return;
    BITMAP info{};
    ::GetObject(bitmap, sizeof info, &info);
    size = {info.bmWidth, info.bmHeight};
    dc = ::CreateCompatibleDC(like);
    old = dc ? ::SelectObject(dc, bitmap) : nullptr;
}

BOOL CFormDrawRes::MakeFont(int index) {
    FontEntry& entry = m_fonts[index];
    if (index == kStockFont) {
        entry.font = static_cast<HFONT>(::GetStockObject(ANSI_FIXED_FONT));
        // Stock objects are not ours to delete; Free skips entries with this flag.
        entry.stock = true;
    } else {
        LOGFONT lf{};
        lf.lfHeight = kHeights[index / 4];
        lf.lfWeight = index % 4 == 1 ? 700 : 400;
        lf.lfCharSet = 0;
        lf.lfOutPrecision = 7; // OUT_TT_ONLY_PRECIS
        lf.lfPitchAndFamily = 0x22;
        std::strcpy(lf.lfFaceName, kFace);
        entry.font = ::CreateFontIndirect(&lf);
    }
    return entry.font != nullptr;
}

void CFormDrawRes::Measure(FontEntry& entry) {
    // Set before measuring, so a font whose widths cannot be read is not tried again at each use.
    entry.measured = true;
    HWND desktop = ::GetDesktopWindow();
    HDC measure = ::GetDC(desktop);
    CDC dc;
    dc.Attach(measure);
    HGDIOBJ old = ::SelectObject(measure, entry.font);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    entry.height = tm.tmHeight;
    entry.aveWidth = tm.tmAveCharWidth;
    ABC abc[224] = {};
    // Fails for a font that is not TrueType, and the widths then stay 0.
    if (dc.GetCharABCWidths(32, 255, abc)) {
        const bool bold = tm.tmWeight >= 700;
        for (int c = 32; c <= 255; ++c) {
            const ABC& w = abc[c - 32];
            // A and C may be negative where a glyph overhangs. A = -1, B = 7 and C = 1 advance 7,
            // or 8 in a bold font.
            entry.widths[c] =
                static_cast<WORD>(w.abcA + static_cast<int>(w.abcB) + w.abcC + (bold ? 1 : 0));
        }
    }
    ::SelectObject(measure, old);
    // The DC is borrowed from the desktop and must go back through ReleaseDC; left attached, the
    // CDC would delete it.
    dc.Detach();
    ::ReleaseDC(desktop, measure);
}

BOOL CFormDrawRes::Create(short referenceWidth, short referenceHeight) {
    Free();
    m_refWidth = referenceWidth;
    m_refHeight = referenceHeight;
    HWND desktop = ::GetDesktopWindow();
    HDC screen = ::GetDC(desktop);
    LoadMark(kEndStopBitmap, screen, m_endStopDC, m_endStopBitmap, m_endStopOld, m_endStopSize);
    LoadMark(kMarkBitmap, screen, m_markDC, m_markBitmap, m_markOld, m_markSize);

    const COLORREF colours[8] = {RGB(0, 0, 255),     RGB(0, 0, 0),      RGB(0, 128, 0),
                                 RGB(255, 255, 255), RGB(255, 0, 0),    RGB(0, 0, 255),
                                 RGB(128, 0, 0),     RGB(192, 192, 192)};
    std::memcpy(m_colours, colours, sizeof colours);
    const struct {
        int style;
        WORD width;
    } pens[4] = {{PS_SOLID, 1}, {PS_DOT, 1}, {PS_SOLID, 2}, {PS_SOLID, 3}};
    // The pair number is what a shape record carries in the low four bits of its type word. The
    // dotted pair has width 1 because wider PS_DOT pens come out solid.
    for (int i = 0; i < 4; ++i) {
        m_pens[i].black = ::CreatePen(pens[i].style, pens[i].width, RGB(0, 0, 0));
        m_pens[i].blue = ::CreatePen(pens[i].style, pens[i].width, RGB(0, 0, 255));
        m_pens[i].width = pens[i].width;
    }
    m_cyan = ::CreatePen(PS_SOLID, 1, RGB(0, 255, 255));
    m_magenta = ::CreatePen(PS_SOLID, 1, RGB(255, 0, 255));
    m_blueWide = ::CreatePen(PS_SOLID, 4, RGB(0, 0, 255));
    m_brushes[BRUSH_HATCH_BLACK] = ::CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
    m_brushes[BRUSH_HATCH_BLUE] = ::CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 255));
    m_brushes[BRUSH_BLUE] = ::CreateSolidBrush(RGB(0, 0, 255));
    m_brushes[BRUSH_RED] = ::CreateSolidBrush(RGB(255, 0, 0));
    m_brushes[BRUSH_NAVY] = ::CreateSolidBrush(RGB(0, 0, 128));
    m_brushes[BRUSH_SILVER] = ::CreateSolidBrush(RGB(192, 192, 192));

    // Just the fonts decide the result, and one failure does not stop the rest from being made.
    BOOL all = TRUE;
    for (int i = 0; i < kFontCount; ++i)
        if (IsFilled(i) && !MakeFont(i))
            all = FALSE;
    ::ReleaseDC(desktop, screen);
    m_created = TRUE;
    return all;
}

// The marks' old bitmaps are selected back before their DCs go, and the marks' own bitmaps are
// deleted last, because a bitmap still selected into a DC cannot be deleted.
void CFormDrawRes::Free() {
    auto drop = [](auto& handle) {
        if (handle)
            ::DeleteObject(handle);
        handle = nullptr;
    };
    for (PenPair& p : m_pens) {
        drop(p.black);
        drop(p.blue);
        p.width = 0;
    }
    drop(m_cyan);
    drop(m_magenta);
    drop(m_blueWide);
    for (HBRUSH& b : m_brushes)
        drop(b);
    for (FontEntry& f : m_fonts) {
        if (f.font && !f.stock)
            ::DeleteObject(f.font);
        // Clears the measured flag as well, so a font made later in this slot is measured anew.
        f = FontEntry();
    }
    if (m_endStopDC) {
        ::SelectObject(m_endStopDC, m_endStopOld);
        ::DeleteDC(m_endStopDC);
        m_endStopDC = nullptr;
    }
    if (m_markDC) {
        ::SelectObject(m_markDC, m_markOld);
        ::DeleteDC(m_markDC);
        m_markDC = nullptr;
    }
    drop(m_endStopBitmap);
    drop(m_markBitmap);
    m_created = FALSE;
}

/*
 * Paints fills and points on a DC's surface in device units. The constructor works out the visible
 * area, or takes it from the DC's cache, and decides between two paths: unscaled 32-bit image
 * surfaces are written pixel by pixel with exact raster operations, all others go through a cairo
 * context created on first use. The destructor finishes the work by flushing, reducing cairo
 * output to two colours on monochrome bitmaps and telling cairo that the pixels changed. A painter
 * must therefore end before others rely on the surface.
 */
#include "platform/gdi/internal/DCPainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "platform/gdi/internal/PrintJob.h"

namespace platform {

namespace {

// Hatch tiles, one byte per row, bit 7 the leftmost pixel.
const uint8_t kHatch[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}, // HS_HORIZONTAL
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08}, // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // HS_BDIAGONAL
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08}, // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // HS_DIAGCROSS
};

// A solid colour through a binary raster operation on a surface without
// pixels to combine bit by bit (pages, the scaled preview).  Blend modes give
// the exact result wherever pen or page is black or white: difference
// inverts, multiply masks, lighten merges.
void SolidSource(cairo_t* cr, int rop2, uint32_t c) {
    // The operator set here stays on the context, so callers save the context before and restore
    // it after drawing.
    bool notPen = false;
    switch (rop2) {
    case R2_BLACK:
        c = 0;
        break;
    case R2_WHITE:
        c = 0xFFFFFF;
        break;
    case R2_NOT:
        // Difference with white gives 255 minus the page value in each channel, whatever the pen
        // colour: 200 becomes 55.
        c = 0xFFFFFF;
        cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
        break;
    case R2_NOTCOPYPEN:
        notPen = true;
        break;
    case R2_XORPEN:
        cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
        break;
    case R2_NOTXORPEN:
        // NOT (pen XOR page) equals (NOT pen) XOR page, so inverting the pen first is enough.
        notPen = true;
        cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
        break;
    case R2_MASKPEN:
        cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
        break;
    case R2_MASKNOTPEN:
        notPen = true;
        cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
        break;
    case R2_MERGEPEN:
        cairo_set_operator(cr, CAIRO_OPERATOR_LIGHTEN);
        break;
    case R2_MERGENOTPEN:
        notPen = true;
        cairo_set_operator(cr, CAIRO_OPERATOR_LIGHTEN);
        break;
    default:
        break;
    }
    if (notPen)
        c = ~c & 0xFFFFFF;
    cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                         (c & 0xFF) / 255.0);
}

// The largest side of the tile an averaged shading repeats (a multiple of
// 8).
constexpr int kAveragedTile = 256;

} // namespace

Paint Paint::FromBrush(const DCData& d, const gdi::BrushData* b) {
    Paint p;
    // Colours, origin and background mode are taken from the DC now; later changes to the DC don't
    // reach this paint.
    p.org = d.a.brushOrg;
    p.fore = d.a.text;
    p.back = d.a.bk;
    p.transparentBack = d.a.bkMode == TRANSPARENT;
    if (!b)
        return p;
    switch (b->brush.lbStyle) {
    case BS_SOLID:
        p.kind = Solid;
        p.color = b->brush.lbColor;
        break;
    case BS_HATCHED:
        p.kind = Hatch;
        p.color = b->brush.lbColor;
        p.hatch = static_cast<int>(b->brush.lbHatch) % 6;
        break;
    case BS_PATTERN:
        p.kind = Pattern;
        p.tile = b->tile;
        p.monoTile = b->monoTile;
        break;
    default:
        p.kind = None;
        break;
    }
    return p;
}

Paint Paint::FromColor(COLORREF c) {
    Paint p;
    p.kind = Solid;
    p.color = c;
    return p;
}

bool Paint::At(int x, int y, uint32_t* rgb) const {
    // The mask also wraps places left of or above the origin: x = -3 with origin 0 gives column 5,
    // where a plain remainder would be negative.
    int tx = (x - org.x) & 7, ty = (y - org.y) & 7;
    switch (kind) {
    case Solid:
        *rgb = DCPainter::ToRGB(color);
        return true;
    case Hatch:
        // Column 0 tests bit 7. A gap in the hatch returns false in transparent mode, and the
        // caller then leaves that pixel alone; rgb is not set in that case.
        if (kHatch[hatch][ty] & (0x80 >> tx)) {
            *rgb = DCPainter::ToRGB(color);
            return true;
        }
        if (transparentBack)
            return false;
        *rgb = DCPainter::ToRGB(back);
        return true;
    case Pattern: {
        // In a monochrome tile zero stands for the text colour and anything else for the
        // background colour. Other tiles already hold RGB values and are not converted.
        uint32_t t = tile[ty * 8 + tx] & 0xFFFFFF;
        if (monoTile)
            *rgb = DCPainter::ToRGB(t ? back : fore);
        else
            *rgb = t;
        return true;
    }
    default:
        return false;
    }
}

DCPainter::DCPainter(DCData& d) : m_d(d) {
    // Printed pages are opened on the first drawing, so a document that only
    // sends raw bytes leaves no empty PDF behind.
    if (d.kind == DCKind::Printer && d.job && !d.surface && d.job->InPage()) {
        d.surface = d.job->DrawingSurface();
        // The DC takes a reference of its own, so its hold on the surface doesn't depend on the
        // job's.
        if (d.surface)
            cairo_surface_reference(d.surface);
    }
    m_raster = RasterSurface(d);
    if (m_raster) {
        // Cairo may still hold pending drawing, which has to land before the pixels are touched
        // directly.
        cairo_surface_flush(d.surface);
        m_pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(d.surface));
        // Cairo gives the stride in bytes; pixel rows are indexed in 4-byte units.
        m_stride = cairo_image_surface_get_stride(d.surface) / 4;
        m_width = cairo_image_surface_get_width(d.surface);
        m_height = cairo_image_surface_get_height(d.surface);
    }
    VisibleCache& c = d.visibleCache;
    RECT bounds = DeviceBounds(d);
    // All inputs of the visible area are compared here, and clips only when they are in force.
    // Reusing the very same object matters beyond speed: Context() recognises its clip by
    // comparing this pointer. A new input to Visible() must be added both here and to the store
    // below.
    bool same = c.area && c.kind == d.kind && c.hasClip == d.a.hasClip &&
                c.hasDeviceClip == d.hasDeviceClip && c.scale == d.scale &&
                c.offsetX == d.offsetX && c.offsetY == d.offsetY && c.origin.x == d.origin.x &&
                c.origin.y == d.origin.y && c.raster == m_raster && c.width == m_width &&
                c.height == m_height && c.bounds.left == bounds.left &&
                c.bounds.top == bounds.top && c.bounds.right == bounds.right &&
                c.bounds.bottom == bounds.bottom && (!d.a.hasClip || c.clip == d.a.clip) &&
                (!d.hasDeviceClip || c.deviceClip == d.deviceClip);
    if (same) {
        m_visible = c.area;
        return;
    }
    RectRegion visible = Visible(d);
    if (m_raster) {
        // Limits the area to the surface, so FillRegion can write rows without testing each pixel.
        // A surface 100 wide with origin 10 allows x from -10 to 90.
        RectRegion inside(
            RECT{-d.origin.x, -d.origin.y, m_width - d.origin.x, m_height - d.origin.y});
        visible = RectRegion::Combine(visible, inside, RGN_AND);
    }
    m_visible = std::make_shared<const RectRegion>(std::move(visible));
    c.area = m_visible;
    c.kind = d.kind;
    c.bounds = bounds;
    c.hasClip = d.a.hasClip;
    c.clip = d.a.hasClip ? d.a.clip : RectRegion();
    c.hasDeviceClip = d.hasDeviceClip;
    c.deviceClip = d.hasDeviceClip ? d.deviceClip : RectRegion();
    c.scale = d.scale, c.offsetX = d.offsetX, c.offsetY = d.offsetY;
    c.origin = d.origin;
    c.raster = m_raster;
    c.width = m_width, c.height = m_height;
}

DCPainter::~DCPainter() {
    bool usedCairo = m_cr != nullptr;
    if (m_cr) {
        // A context kept on the DC outlives the painter; only one made for this painter is
        // destroyed.
        if (m_cr != m_d.context)
            cairo_destroy(m_cr);
        m_touched = true;
    }
    if (!m_d.surface || !m_touched)
        return;
    cairo_surface_flush(m_d.surface);
    // Pixel operations already wrote black or white; cairo's glyph edges
    // need bringing to the bitmap's two colours.
    if (m_raster && Mono() && usedCairo) {
        RECT box{0, 0, m_width, m_height};
        // The reported box is in device units and is moved by the origin into surface pixels, then
        // cut to the surface. If nobody reported one, the whole bitmap is converted.
        if (m_hasDrawnBox) {
            box.left = std::max<LONG>(0, m_drawnBox.left + m_d.origin.x);
            box.top = std::max<LONG>(0, m_drawnBox.top + m_d.origin.y);
            box.right = std::min<LONG>(m_width, m_drawnBox.right + m_d.origin.x);
            box.bottom = std::min<LONG>(m_height, m_drawnBox.bottom + m_d.origin.y);
        }
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                m_pixels[y * m_stride + x] = kOpaque | MonoOf(m_pixels[y * m_stride + x]);
    }
    // Needed after direct writes, or cairo could go on using an outdated copy of the pixels.
    cairo_surface_mark_dirty(m_d.surface);
}

// Direct access needs an image in a 32-bit format whose pixels match device units one to one, so
// any scale or offset rules it out.
bool DCPainter::RasterSurface(const DCData& d) {
    if (!d.surface || cairo_surface_get_type(d.surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        d.scale != 1 || d.offsetX != 0 || d.offsetY != 0)
        return false;
    cairo_format_t f = cairo_image_surface_get_format(d.surface);
    return f == CAIRO_FORMAT_RGB24 || f == CAIRO_FORMAT_ARGB32;
}

bool DCPainter::Mono() const {
    return m_d.kind == DCKind::Memory && m_d.bitmap && m_d.bitmap->bitsPixel == 1;
}

RECT DCPainter::DeviceBounds(const DCData& d) {
    // Device 0,0 is the printable corner, so the sheet starts at negative coordinates: an offset
    // of 50 on a sheet 2550 wide gives -50 to 2500.
    return RECT{-d.caps.offsetX, -d.caps.offsetY, d.caps.physWidth - d.caps.offsetX,
                d.caps.physHeight - d.caps.offsetY};
}

RectRegion DCPainter::Visible(const DCData& d) {
    RectRegion v(d.kind == DCKind::Screen ? RECT{-32768, -32768, 32767, 32767} : DeviceBounds(d));
    if (d.a.hasClip)
        v = RectRegion::Combine(v, d.a.clip, RGN_AND);
    if (d.hasDeviceClip) {
        RectRegion dev = d.deviceClip;
        // Undoes the offset and scale that Context() applies; the origin follows below. Rounding
        // outwards keeps partly covered units: at scale 0.3, pixels 10 to 20 become 33 to 67.
        if (d.scale != 1 || d.offsetX != 0 || d.offsetY != 0) {
            // Surface pixels back to device units, rounding outwards.
            std::vector<RECT> rects;
            for (const RECT& r : dev.Rects())
                rects.push_back(
                    RECT{static_cast<LONG>(std::floor((r.left - d.offsetX) / d.scale)),
                         static_cast<LONG>(std::floor((r.top - d.offsetY) / d.scale)),
                         static_cast<LONG>(std::ceil((r.right - d.offsetX) / d.scale)),
                         static_cast<LONG>(std::ceil((r.bottom - d.offsetY) / d.scale))});
            dev = RectRegion::FromRects(rects);
        }
        dev.Offset(-d.origin.x, -d.origin.y);
        v = RectRegion::Combine(v, dev, RGN_AND);
    }
    return v;
}

uint32_t DCPainter::MonoOf(uint32_t p) {
    int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    // The weights add up to 100, so the limit is a brightness of 128. Grey 128 turns white and 127
    // black; pure red reaches only 7650 and turns black.
    return r * 30 + g * 59 + b * 11 >= 12800 ? 0xFFFFFF : 0;
}

uint32_t DCPainter::Rop2(int rop2, uint32_t pen, uint32_t dest) {
    // The code less one is a truth table with a bit for each pair of pen and page bits. R2_XORPEN
    // is 7, so 6 sets entries 1 and 2: page without pen, or pen without page.
    unsigned code = static_cast<unsigned>(rop2 - 1) & 15;
    uint32_t out = 0;
    for (unsigned idx = 0; idx < 4; ++idx) {
        if (!(code & (1u << idx)))
            continue;
        uint32_t p = (idx & 2) ? pen : ~pen;
        uint32_t d = (idx & 1) ? dest : ~dest;
        out |= p & d;
    }
    return out & 0xFFFFFF;
}

uint32_t DCPainter::Rop3(DWORD rop, uint32_t pat, uint32_t src, uint32_t dest) {
    // Bits 16 to 23 hold the truth table for pattern, source and destination. SRCCOPY has 0xCC
    // there, which sets entries 2, 3, 6 and 7, exactly those where the source bit is 1, so the
    // result is the source.
    unsigned code = (rop >> 16) & 0xFF;
    uint32_t out = 0;
    for (unsigned idx = 0; idx < 8; ++idx) {
        if (!(code & (1u << idx)))
            continue;
        uint32_t p = (idx & 4) ? pat : ~pat;
        uint32_t s = (idx & 2) ? src : ~src;
        uint32_t d = (idx & 1) ? dest : ~dest;
        out |= p & s & d;
    }
    return out & 0xFFFFFF;
}

bool DCPainter::InSurface(int x, int y) const {
    int sx = x + m_d.origin.x, sy = y + m_d.origin.y;
    return m_raster && sx >= 0 && sy >= 0 && sx < m_width && sy < m_height;
}

// Returns null outside the surface or the visible area, so callers must test it before writing.
uint32_t* DCPainter::PixelAt(int x, int y) {
    if (!InSurface(x, y) || !m_visible->Contains(x, y))
        return nullptr;
    return &m_pixels[(y + m_d.origin.y) * m_stride + x + m_d.origin.x];
}

void DCPainter::FillRegion(const RectRegion& area, const Paint& paint, int rop2) {
    if (!m_d.surface || paint.kind == Paint::None || rop2 == R2_NOP)
        return;
    // Everything below relies on this cut: the raster loops do no bounds checks of their own.
    RectRegion r = RectRegion::Combine(area, *m_visible, RGN_AND);
    if (r.IsEmpty())
        return;
    if (m_raster) {
        bool mono = Mono();
        if (paint.kind == Paint::Solid && rop2 == R2_COPYPEN) {
            // The common case, a plain fill, row by row.  A pixel is as wide
            // as the C library's wide character, whose fill is its fastest.
            static_assert(sizeof(wchar_t) == sizeof(uint32_t));
            uint32_t c = ToRGB(paint.color);
            if (mono)
                c = MonoOf(c);
            const auto value = static_cast<wchar_t>(kOpaque | c);
            for (const RECT& rc : r.Rects())
                for (int y = rc.top; y < rc.bottom; ++y) {
                    // Points at device column 0 of the row, so device x values, negative ones
                    // included, can index it directly.
                    uint32_t* row = &m_pixels[(y + m_d.origin.y) * m_stride + m_d.origin.x];
                    std::wmemset(reinterpret_cast<wchar_t*>(row + rc.left), value,
                                 static_cast<size_t>(rc.right - rc.left));
                }
            m_touched = true;
            return;
        }
        for (const RECT& rc : r.Rects())
            for (int y = rc.top; y < rc.bottom; ++y) {
                uint32_t* row = &m_pixels[(y + m_d.origin.y) * m_stride + m_d.origin.x];
                for (int x = rc.left; x < rc.right; ++x) {
                    uint32_t c;
                    if (!paint.At(x, y, &c))
                        continue;
                    // The paint is reduced to black or white before the raster operation, so
                    // combining it with a two-colour page yields two colours again.
                    if (mono)
                        c = MonoOf(c);
                    row[x] = kOpaque | Rop2(rop2, c, row[x] & 0xFFFFFF);
                }
            }
        m_touched = true;
        return;
    }
    cairo_t* cr = Context();
    cairo_save(cr);
    for (const RECT& rc : r.Rects())
        cairo_rectangle(cr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    cairo_pattern_t* pat = nullptr;
    uint32_t c = 0;
    // The tile's pixels, 0 where the paint leaves the page alone.
    uint32_t tilePixels[64] = {};
    bool opaque = true, uniform = true;
    if (paint.kind != Paint::Solid) {
        Paint p = paint;
        // The tile is sampled from its own corner; the brush origin comes back through the pattern
        // matrix.
        p.org = POINT{0, 0};
        for (int i = 0; i < 64; ++i) {
            // Opaque black is 0xFF000000 and so stays distinct from 0, which marks a pixel to
            // leave alone.
            tilePixels[i] = p.At(i % 8, i / 8, &c) ? (0xFF000000 | c) : 0;
            opaque = opaque && tilePixels[i] != 0;
            uniform = uniform && tilePixels[i] == tilePixels[0];
        }
    }
    // Black, white and not give the same result for every brush colour, so they need no tile.
    if (paint.kind == Paint::Solid || rop2 == R2_BLACK || rop2 == R2_WHITE || rop2 == R2_NOT) {
        SolidSource(cr, rop2, ToRGB(paint.color));
    } else if (opaque && uniform) {
        // One colour all over (the black tile of a form's rules): the same
        // as a plain fill, without sampling a tile for every pixel.
        const uint32_t t = tilePixels[0];
        cairo_set_source_rgb(cr, ((t >> 16) & 0xFF) / 255.0, ((t >> 8) & 0xFF) / 255.0,
                             (t & 0xFF) / 255.0);
    } else {
        // Shrunk onto the screen (print preview) a shading averages to its
        // grey instead of breaking into stray dots.
        const bool shrunkOnScreen =
            cairo_surface_get_type(m_d.surface) == CAIRO_SURFACE_TYPE_IMAGE && m_d.scale < 1;
        // Averaging finds each sample's place in the tile by stepping a
        // tile's width at a time, so an 8-pixel tile far from its origin
        // costs a great deal per pixel.  The tile repeated to a larger one
        // and its origin moved next to the area (by whole tiles) gives the
        // same pixels at a small part of the cost.
        int width = 8, height = 8;
        POINT shift{0, 0};
        if (shrunkOnScreen) {
            const RECT box = r.Box();
            // Moves by whole tiles to a spot at or before the area. The extra -1 makes up for
            // division rounding towards zero: a distance of -20 gives -2, or -16, which lies
            // inside the area, while -3 gives -24.
            shift.x = ((box.left - paint.org.x) / 8 - 1) * 8;
            shift.y = ((box.top - paint.org.y) / 8 - 1) * 8;
            // Enough for the area, the shift and the averaging's reach.
            const int margin = 16 + static_cast<int>(std::ceil(2 / m_d.scale));
            // Rounds up to a multiple of 8 so the repeats still join. At scale 0.25 the margin is
            // 24, and an extent of 100 gives 128.
            auto side = [&](LONG extent) {
                return std::min(kAveragedTile, static_cast<int>((extent + margin + 7) / 8 * 8));
            };
            width = side(box.right - box.left);
            height = side(box.bottom - box.top);
        }
        // An opaque tile is known to cover the page, which cairo composites
        // as a copy instead of blending.
        cairo_surface_t* tile = cairo_image_surface_create(
            opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height);
        auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(tile));
        int stride = cairo_image_surface_get_stride(tile) / 4;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                px[y * stride + x] = tilePixels[(y & 7) * 8 + (x & 7)];
        // The tile was written behind cairo's back and must be marked before it is used as a
        // source.
        cairo_surface_mark_dirty(tile);
        pat = cairo_pattern_create_for_surface(tile);
        // The pattern holds its own reference, so the tile lives on until the pattern goes.
        cairo_surface_destroy(tile);
        cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(pat, shrunkOnScreen ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
        cairo_matrix_t m;
        // A pattern matrix leads from user space to the tile, hence the negated origin.
        cairo_matrix_init_translate(&m, -(paint.org.x + shift.x), -(paint.org.y + shift.y));
        cairo_pattern_set_matrix(pat, &m);
        cairo_set_source(cr, pat);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    if (pat)
        cairo_pattern_destroy(pat);
}

void DCPainter::Plot(const std::vector<POINT>& points, COLORREF color, int rop2) {
    Plot(points, std::vector<COLORREF>(points.size(), color), rop2);
}

// There must be at least as many colours as points, since both lists are read by the same index.
// Points that can't be seen are skipped on the raster path and clipped by the context on the
// other.
void DCPainter::Plot(const std::vector<POINT>& points, const std::vector<COLORREF>& colors,
                     int rop2) {
    if (!m_d.surface || rop2 == R2_NOP)
        return;
    if (m_raster) {
        bool mono = Mono();
        for (size_t i = 0; i < points.size(); ++i) {
            uint32_t* px = PixelAt(points[i].x, points[i].y);
            if (!px)
                continue;
            uint32_t c = ToRGB(colors[i]);
            if (mono)
                c = MonoOf(c);
            *px = kOpaque | Rop2(rop2, c, *px & 0xFFFFFF);
        }
        m_touched = true;
        return;
    }
    cairo_t* cr = Context();
    for (size_t i = 0; i < points.size(); ++i) {
        // Saved and restored for each point, so one point's blend operator doesn't carry over to
        // the next.
        cairo_save(cr);
        SolidSource(cr, rop2, ToRGB(colors[i]));
        cairo_rectangle(cr, points[i].x, points[i].y, 1, 1);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// Grows the box that the destructor converts on monochrome bitmaps. Once one box is reported,
// pixels outside the union are not converted, so other cairo drawing with the same painter has to
// report its box too.
void DCPainter::DrewInside(const RECT& box) {
    if (!m_hasDrawnBox) {
        m_drawnBox = box;
        m_hasDrawnBox = true;
        return;
    }
    m_drawnBox.left = std::min(m_drawnBox.left, box.left);
    m_drawnBox.top = std::min(m_drawnBox.top, box.top);
    m_drawnBox.right = std::max(m_drawnBox.right, box.right);
    m_drawnBox.bottom = std::max(m_drawnBox.bottom, box.bottom);
}

cairo_t* DCPainter::Context() {
    if (m_cr || !m_d.surface)
        return m_cr;
    if (m_raster) {
        // Raster drawing restores what it changes on the context, so one
        // context serves every call until the surface or the clip changes.
        DCData& d = m_d;
        // The clip is compared by pointer, which works because the constructor hands out the
        // cached area while nothing has changed. A context in an error state is not reused, as
        // cairo ignores further drawing on it.
        if (d.context && d.contextSurface == d.surface && d.contextArea == m_visible &&
            d.contextOrigin.x == d.origin.x && d.contextOrigin.y == d.origin.y &&
            cairo_status(d.context) == CAIRO_STATUS_SUCCESS)
            return m_cr = d.context;
        d.DropContext();
    }
    m_cr = cairo_create(m_d.surface);
    // The last transform applies first: a point is moved by the origin, scaled, then moved by the
    // offset. With origin 4, scale 0.5 and offset 10, x = 20 lands on 22.
    cairo_translate(m_cr, m_d.offsetX, m_d.offsetY);
    cairo_scale(m_cr, m_d.scale, m_d.scale);
    cairo_translate(m_cr, m_d.origin.x, m_d.origin.y);
    for (const RECT& rc : m_visible->Rects())
        cairo_rectangle(m_cr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    // With no visible rectangles the path is empty, and clipping to an empty path shuts out all
    // drawing, as it should for a hidden area.
    cairo_clip(m_cr);
    if (m_raster) {
        // Keeps shape edges on whole pixels, in line with the direct pixel writes.
        cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
        // From here the DC holds the context, and the destructor leaves it alone. Surface, origin
        // and area are stored with it for the test above.
        m_d.context = m_cr;
        m_d.contextSurface = m_d.surface;
        m_d.contextOrigin = m_d.origin;
        m_d.contextArea = m_visible;
    }
    return m_cr;
}

} // namespace platform

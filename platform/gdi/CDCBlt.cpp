// Bit-block transfers.  On pixel surfaces every ternary raster operation is
// computed bit by bit from pattern, source and destination, after the
// source is brought to the destination's depth:
//  - monochrome to colour: 0 bits take the destination's text colour and 1
//    bits its background colour;
//  - colour to monochrome: pixels equal to the source's background colour
//    become 1 (white), all others 0.
// On PDF pages and the preview, which have no pixels to read back, the
// result is painted as images through blend modes (see Compose).
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/CDC.h"
#include "platform/gdi/internal/DCLog.h"
#include "platform/gdi/internal/DCPainter.h"
#include "platform/gdi/internal/Dib.h"

using platform::DCData;
using platform::DCKind;
using platform::DCLog;
using platform::DCPainter;
using platform::Paint;

namespace {

bool UsesSource(DWORD rop) {
    unsigned code = (rop >> 16) & 0xFF;
    return ((code >> 2) & 0x33) != (code & 0x33);
}

bool UsesPattern(DWORD rop) {
    unsigned code = (rop >> 16) & 0xFF;
    return ((code >> 4) & 0x0F) != (code & 0x0F);
}

bool IsMono(const DCData& d) {
    return d.kind == DCKind::Memory && d.bitmap && d.bitmap->bitsPixel == 1;
}

// A source image in its own device pixels.
struct Source {
    int width = 0, height = 0;
    std::vector<uint32_t> px;
    std::vector<uint8_t> valid;
    bool mono = false;
    COLORREF bk = 0xFFFFFF;
};

bool ReadSource(DCData& s, int x, int y, int w, int h, Source* out) {
    DCPainter painter(s);
    if (!painter.Raster())
        return false;
    out->width = w, out->height = h;
    out->px.assign(static_cast<size_t>(w) * h, 0);
    out->valid.assign(static_cast<size_t>(w) * h, 0);
    out->mono = IsMono(s);
    out->bk = s.a.bk;
    // The source's own clip does not limit reading: whole rows of the part
    // inside the surface are taken at once.
    const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s.surface));
    const int stride = cairo_image_surface_get_stride(s.surface) / 4;
    const int surfaceW = cairo_image_surface_get_width(s.surface);
    const int surfaceH = cairo_image_surface_get_height(s.surface);
    const int left = std::max(0, -(x + s.origin.x));
    const int right = std::min(w, surfaceW - (x + s.origin.x));
    if (left >= right)
        return true;
    for (int j = 0; j < h; ++j) {
        const int sy = y + j + s.origin.y;
        if (sy < 0 || sy >= surfaceH)
            continue;
        const uint32_t* from = data + static_cast<size_t>(sy) * stride + x + s.origin.x;
        uint32_t* to = &out->px[static_cast<size_t>(j) * w];
        for (int i = left; i < right; ++i)
            to[i] = from[i] & 0xFFFFFF;
        std::fill(out->valid.begin() + static_cast<ptrdiff_t>(j) * w + left,
                  out->valid.begin() + static_cast<ptrdiff_t>(j) * w + right, 1);
    }
    return true;
}

// The source pixel in the destination's depth.
uint32_t Convert(const Source& src, uint32_t p, const DCData& dest, bool destMono) {
    if (src.mono && !destMono)
        return DCPainter::ToRGB(p ? dest.a.bk : dest.a.text);
    if (!src.mono && destMono)
        return p == DCPainter::ToRGB(src.bk) ? 0xFFFFFF : 0;
    return p;
}

// Device rectangle of a logical x, y, w, h; extents may be negative
// (mirrored) after mapping.
void DeviceBox(const CDC& dc, int x, int y, int w, int h, int* dx, int* dy, int* dw, int* dh) {
    POINT p[2] = {{x, y}, {x + w, y + h}};
    dc.LPtoDP(p, 2);
    *dx = p[0].x, *dy = p[0].y, *dw = p[1].x - p[0].x, *dh = p[1].y - p[0].y;
}

// The source pixels under each destination column (or row) of a box of
// `count` pixels whose extent is `destExtent`: a half-open range of source
// coordinates from `first` on, mirrored when the extents' signs differ.
// Shrinking drops source pixels; with `combine` each range takes in the
// dropped ones too.
std::vector<std::pair<int, int>> SourceRanges(int count, int destExtent, int first, int srcExtent,
                                              bool combine) {
    std::vector<std::pair<int, int>> ranges(static_cast<size_t>(count));
    const int a = std::abs(srcExtent);
    for (int i = 0; i < count; ++i) {
        const int u = destExtent > 0 ? i : count - 1 - i;
        const int s0 = static_cast<int>((static_cast<long long>(u) * a) / count);
        int s1 = s0 + 1;
        if (combine)
            s1 = std::max(s1, static_cast<int>((static_cast<long long>(u + 1) * a) / count));
        ranges[static_cast<size_t>(i)] = srcExtent < 0
                                             ? std::make_pair(first + a - s1, first + a - s0)
                                             : std::make_pair(first + s0, first + s1);
    }
    return ranges;
}

// What a raster operation without a pattern does to a page pixel for one
// source value, where the page is black or white: leave it, or set it to
// one colour.  False for the operations that invert or mix.
bool FixedOrKept(DWORD rop, uint32_t source, bool* kept, uint32_t* colour) {
    const uint32_t a = DCPainter::Rop3(rop, 0, source, 0xFFFFFF);
    const uint32_t b = DCPainter::Rop3(rop, 0, source, 0);
    *kept = a == 0xFFFFFF && b == 0;
    *colour = a;
    return *kept || a == b;
}

// Combines an unstretched, unmirrored source into the visible parts of a
// destination box whose top left corner reads source pixel (sx0, sy0):
// each pixel with a source pixel becomes op(x, y, source, destination),
// the source brought to the destination's depth by `in`.
template <typename In, typename Op>
void ComposeUnstretched(DCPainter& painter, const RectRegion& parts, const Source& src, int left,
                        int top, int sx0, int sy0, In in, Op op) {
    const int sourceLeft = left - sx0;
    for (const RECT& rc : parts.Rects())
        for (int y = rc.top; y < rc.bottom; ++y) {
            const int sy = sy0 + (y - top);
            const int from = std::max<int>(rc.left, sourceLeft);
            const int to = std::min<int>(rc.right, sourceLeft + src.width);
            if (sy < 0 || sy >= src.height || from >= to)
                continue;
            uint32_t* px = painter.PixelAt(from, y);
            size_t k = static_cast<size_t>(sy) * src.width + (from - sourceLeft);
            for (int x = from; x < to; ++x, ++px, ++k)
                if (src.valid[k])
                    *px = DCPainter::kOpaque | (op(x, y, in(src.px[k]), *px & 0xFFFFFF) & 0xFFFFFF);
        }
}

// Combines a (possibly stretched) source into the destination box.
void Compose(DCData& d, int dx, int dy, int dw, int dh, const Source* src, int sx0, int sy0, int sw,
             int sh, DWORD rop) {
    if (dw == 0 || dh == 0)
        return;
    DCPainter painter(d);
    if (!painter.HasSurface())
        return;
    bool destMono = painter.Mono();
    Paint pat = Paint::FromBrush(d, d.a.brushData.get());
    // A negative extent mirrors: the box then ends at (and includes) x.
    int left = dw > 0 ? dx : dx + dw + 1, top = dh > 0 ? dy : dy + dh + 1;
    int aw = std::abs(dw), ah = std::abs(dh);
    const bool usesPattern = UsesPattern(rop);
    if (!src && !usesPattern && painter.Raster()) {
        // WHITENESS and BLACKNESS give every pixel one value: a plain fill.
        const uint32_t white = DCPainter::Rop3(rop, 0, 0, 0xFFFFFF);
        if (white == DCPainter::Rop3(rop, 0, 0, 0)) {
            painter.FillRegion(RectRegion(RECT{left, top, left + aw, top + ah}),
                               Paint::FromColor(DCPainter::ToColorRef(white)), R2_COPYPEN);
            return;
        }
    }
    // Shrinking drops source rows and columns.  In the black-on-white and
    // white-on-black modes (black-on-white is every DC's default) the
    // dropped pixels are ANDed or ORed into the kept ones, so thin black
    // (or white) strokes survive; the other modes keep the nearest pixel.
    int mode = d.a.stretchMode;
    bool combine = mode == BLACKONWHITE || mode == WHITEONBLACK;
    std::vector<std::pair<int, int>> columns, rows;
    if (src) {
        columns = SourceRanges(aw, dw, sx0, sw, combine);
        rows = SourceRanges(ah, dh, sy0, sh, combine);
    }
    // The source pixels under destination pixel (i, j) taken together, in
    // the source's own depth; false where none lies inside the source.
    auto rawSourceAt = [&](int i, int j, uint32_t* s) {
        bool any = false;
        uint32_t acc = mode == WHITEONBLACK ? 0 : 0xFFFFFF;
        const auto [x0, x1] = columns[static_cast<size_t>(i)];
        const auto [y0, y1] = rows[static_cast<size_t>(j)];
        if (x1 - x0 == 1 && y1 - y0 == 1) {
            // One source pixel (no shrinking), the common case.
            if (x0 < 0 || y0 < 0 || x0 >= src->width || y0 >= src->height)
                return false;
            const size_t k = static_cast<size_t>(y0) * src->width + x0;
            *s = src->px[k];
            return src->valid[k] != 0;
        }
        for (int y = std::max(y0, 0); y < std::min(y1, src->height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, src->width); ++x) {
                size_t k = static_cast<size_t>(y) * src->width + x;
                if (!src->valid[k])
                    continue;
                acc = mode == WHITEONBLACK ? (acc | src->px[k]) : (acc & src->px[k]);
                any = true;
            }
        *s = acc;
        return any;
    };
    auto sourceAt = [&](int i, int j, uint32_t* s) {
        if (!src)
            return true;
        uint32_t acc = 0;
        if (!rawSourceAt(i, j, &acc))
            return false;
        *s = Convert(*src, acc, d, destMono);
        return true;
    };
    if (painter.Raster()) {
        // Neighbouring pixels mostly repeat one combination.
        uint32_t lastP = 0, lastS = 0, lastD = 0, lastOut = DCPainter::Rop3(rop, 0, 0, 0);
        if (src && dw > 0 && dh > 0 && sw == dw && sh == dh) {
            // Unstretched and unmirrored, destination pixel (i, j) reads
            // source pixel (sx0 + i, sy0 + j): walk the visible parts of the
            // box row by row instead of asking for every pixel.
            const RectRegion parts = RectRegion::Combine(
                RectRegion(RECT{left, top, left + aw, top + ah}), painter.VisibleArea(), RGN_AND);
            // Without a pattern each bit of the result follows from the
            // source's bit and the destination's bit alone.
            const unsigned code = (rop >> 16) & 0xFF;
            auto when = [code](unsigned index) { return (code >> index) & 1 ? ~0u : 0u; };
            const uint32_t m00 = when(0), m01 = when(1), m10 = when(2), m11 = when(3);
            auto withSource = [&](auto in) {
                auto run = [&](auto op) {
                    ComposeUnstretched(painter, parts, *src, left, top, sx0, sy0, in, op);
                };
                if (usesPattern) {
                    run([&](int x, int y, uint32_t s, uint32_t dest) {
                        uint32_t p = 0;
                        if (!pat.At(x, y, &p))
                            p = dest;
                        if (destMono)
                            p = DCPainter::MonoOf(p);
                        if (p != lastP || s != lastS || dest != lastD) {
                            lastP = p, lastS = s, lastD = dest;
                            lastOut = DCPainter::Rop3(rop, p, s, dest);
                        }
                        return lastOut;
                    });
                    return;
                }
                switch (rop) {
                case SRCCOPY:
                    run([](int, int, uint32_t s, uint32_t) { return s; });
                    break;
                case SRCAND:
                    run([](int, int, uint32_t s, uint32_t dest) { return s & dest; });
                    break;
                case SRCPAINT:
                    run([](int, int, uint32_t s, uint32_t dest) { return s | dest; });
                    break;
                case SRCINVERT:
                    run([](int, int, uint32_t s, uint32_t dest) { return s ^ dest; });
                    break;
                default:
                    run([=](int, int, uint32_t s, uint32_t dest) {
                        return (~s & ~dest & m00) | (~s & dest & m01) | (s & ~dest & m10) |
                               (s & dest & m11);
                    });
                }
            };
            // The source in the destination's depth, as Convert gives it.
            if (src->mono && !destMono) {
                const uint32_t zero = DCPainter::ToRGB(d.a.text), one = DCPainter::ToRGB(d.a.bk);
                withSource([=](uint32_t s) { return s ? one : zero; });
            } else if (!src->mono && destMono) {
                const uint32_t bk = DCPainter::ToRGB(src->bk);
                withSource([=](uint32_t s) { return s == bk ? 0xFFFFFFu : 0u; });
            } else {
                withSource([](uint32_t s) { return s; });
            }
            return;
        }
        for (int j = 0; j < ah; ++j)
            for (int i = 0; i < aw; ++i) {
                uint32_t* px = painter.PixelAt(left + i, top + j);
                if (!px)
                    continue;
                uint32_t s = 0, p = 0;
                if (!sourceAt(i, j, &s))
                    continue;
                if (usesPattern && !pat.At(left + i, top + j, &p))
                    p = *px & 0xFFFFFF; // transparent hatch gaps keep the pixel
                if (destMono)
                    p = DCPainter::MonoOf(p);
                const uint32_t dest = *px & 0xFFFFFF;
                if (p != lastP || s != lastS || dest != lastD) {
                    lastP = p, lastS = s, lastD = dest;
                    lastOut = DCPainter::Rop3(rop, p, s, dest);
                }
                *px = DCPainter::kOpaque | lastOut;
            }
        return;
    }
    const bool image = cairo_surface_get_type(d.surface) == CAIRO_SURFACE_TYPE_IMAGE;
    // A page shrunk onto the screen (print preview) averages the pixels it
    // drops, so one-dot strokes show grey instead of vanishing; pages
    // keep their dots sharp.
    const bool shrunkOnScreen = image && d.scale < 1;
    // A monochrome source has two values in the page's colours.  Where the
    // operation leaves the page alone for one and sets one colour for the
    // other (masks and stencils: the strips of text on a form page), that
    // colour is painted through a mask of the pixels that take it.  Where
    // both set a colour the picture is painted whole (below): two masks
    // would blend twice where they meet.
    uint32_t colours[2] = {};
    bool kept[2] = {};
    if (src && src->mono && !usesPattern &&
        FixedOrKept(rop, DCPainter::ToRGB(d.a.text), &kept[0], &colours[0]) &&
        FixedOrKept(rop, DCPainter::ToRGB(d.a.bk), &kept[1], &colours[1]) && (kept[0] || kept[1])) {
        cairo_surface_t* masks[2] = {};
        unsigned char* bytes[2] = {};
        int maskStride = 0;
        for (int k = 0; k < 2; ++k) {
            if (kept[k])
                continue;
            masks[k] = cairo_image_surface_create(CAIRO_FORMAT_A8, aw, ah);
            bytes[k] = cairo_image_surface_get_data(masks[k]);
            maskStride = cairo_image_surface_get_stride(masks[k]);
            std::fill(bytes[k], bytes[k] + static_cast<size_t>(maskStride) * ah, 0);
        }
        for (int j = 0; j < ah; ++j)
            for (int i = 0; i < aw; ++i) {
                uint32_t s = 0;
                if (!rawSourceAt(i, j, &s))
                    continue;
                if (unsigned char* mask = bytes[s ? 1 : 0])
                    mask[static_cast<size_t>(j) * maskStride + i] = 0xFF;
            }
        cairo_t* cr = painter.Context();
        for (int k = 0; k < 2; ++k) {
            if (!masks[k])
                continue;
            cairo_surface_mark_dirty(masks[k]);
            cairo_save(cr);
            cairo_rectangle(cr, left, top, aw, ah);
            cairo_clip(cr);
            const uint32_t c = colours[k];
            cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                 (c & 0xFF) / 255.0);
            cairo_pattern_t* mask = cairo_pattern_create_for_surface(masks[k]);
            cairo_pattern_set_filter(mask,
                                     shrunkOnScreen ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
            cairo_matrix_t m;
            cairo_matrix_init_translate(&m, -left, -top);
            cairo_pattern_set_matrix(mask, &m);
            cairo_mask(cr, mask);
            cairo_pattern_destroy(mask);
            cairo_restore(cr);
            cairo_surface_destroy(masks[k]);
        }
        return;
    }
    // Pages and the scaled preview have no pixels to read back.  Each pixel
    // of the result is a function of the destination: its value over white
    // (a) and over black (b) say, bit by bit, whether a bit is kept (a 1,
    // b 0), inverted (a 0, b 1) or fixed.  Pixels the operation keeps are
    // left alone, fixed pixels are painted, and the rest are built from
    // blend modes: multiply by the bits that follow the destination,
    // difference with the inverted ones, then add the bits fixed at 1.
    // That is exact wherever the page is black or white, which covers
    // masks, inverting and transparent pictures on paper.
    enum { Fixed, Mask, Invert, Set, kLayers };
    cairo_surface_t* layer[kLayers] = {};
    uint32_t* out[kLayers] = {};
    bool used[kLayers] = {};
    int stride = 0;
    for (int k = 0; k < kLayers; ++k) {
        layer[k] = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, aw, ah);
        out[k] = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(layer[k]));
        stride = cairo_image_surface_get_stride(layer[k]) / 4;
        std::fill(out[k], out[k] + static_cast<size_t>(stride) * ah, 0u);
    }
    for (int j = 0; j < ah; ++j)
        for (int i = 0; i < aw; ++i) {
            uint32_t s = 0, p = 0;
            if (!sourceAt(i, j, &s))
                continue;
            if (usesPattern)
                pat.At(left + i, top + j, &p);
            uint32_t a = DCPainter::Rop3(rop, p, s, 0xFFFFFF);
            uint32_t b = DCPainter::Rop3(rop, p, s, 0);
            size_t at = static_cast<size_t>(j) * stride + i;
            if (a == 0xFFFFFF && b == 0)
                continue;
            if (a == b) {
                out[Fixed][at] = 0xFF000000 | a, used[Fixed] = true;
                continue;
            }
            out[Mask][at] = 0xFF000000 | (a ^ b), used[Mask] = true;
            if (uint32_t inv = b & ~a & 0xFFFFFF)
                out[Invert][at] = 0xFF000000 | inv, used[Invert] = true;
            if (uint32_t set = a & b)
                out[Set][at] = 0xFF000000 | set, used[Set] = true;
        }
    cairo_t* cr = painter.Context();
    // Adding is exact for the disjoint bits; PDF has no such blend, and
    // lightening matches it wherever the page is black or white.
    const cairo_operator_t ops[kLayers] = {CAIRO_OPERATOR_OVER, CAIRO_OPERATOR_MULTIPLY,
                                           CAIRO_OPERATOR_DIFFERENCE,
                                           image ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_LIGHTEN};
    for (int k = 0; k < kLayers; ++k) {
        if (used[k]) {
            cairo_surface_mark_dirty(layer[k]);
            cairo_save(cr);
            cairo_set_operator(cr, ops[k]);
            cairo_set_source_surface(cr, layer[k], left, top);
            cairo_pattern_set_filter(cairo_get_source(cr),
                                     shrunkOnScreen ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
            cairo_rectangle(cr, left, top, aw, ah);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(layer[k]);
    }
}

// A plain copy (SRCCOPY, no stretch) between raster surfaces of one depth:
// the pixel-by-pixel path would write every source pixel unchanged, so whole
// rows are moved instead, with the same reach (inside the destination's
// visible area, from inside the source surface).  False where it does not
// apply.
bool CopyRows(DCData& d, DCData& s, int dx, int dy, int w, int h, int sx, int sy) {
    if (!DCPainter::RasterSurface(s) || !DCPainter::RasterSurface(d) || IsMono(s) != IsMono(d))
        return false;
    DCPainter painter(d);
    if (!painter.Raster())
        return false;
    auto* srcData = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s.surface));
    const int srcStride = cairo_image_surface_get_stride(s.surface) / 4;
    const int srcWidth = cairo_image_surface_get_width(s.surface);
    const int srcHeight = cairo_image_surface_get_height(s.surface);
    // Destination device point p reads source surface pixel p + shift.
    const int shiftX = sx - dx + s.origin.x, shiftY = sy - dy + s.origin.y;
    RECT reach{std::max(dx, -shiftX), std::max(dy, -shiftY), std::min(dx + w, srcWidth - shiftX),
               std::min(dy + h, srcHeight - shiftY)};
    if (reach.left >= reach.right || reach.top >= reach.bottom)
        return true;
    RectRegion area = RectRegion::Combine(painter.VisibleArea(), RectRegion(reach), RGN_AND);
    if (area.IsEmpty())
        return true;
    auto source = [&](int x, int y) { return srcData + (y + shiftY) * srcStride + x + shiftX; };
    cairo_surface_flush(s.surface);
    auto copy = [](uint32_t* to, const uint32_t* from, int n) {
        for (int i = 0; i < n; ++i)
            to[i] = DCPainter::kOpaque | from[i];
    };
    if (s.surface != d.surface) {
        for (const RECT& r : area.Rects())
            for (int y = r.top; y < r.bottom; ++y)
                copy(painter.RawPixel(r.left, y), source(r.left, y), r.right - r.left);
        return true;
    }
    // One surface: every pixel is read before it is overwritten, as the
    // pixel path reads the whole source first.
    std::vector<uint32_t> held;
    if (area.Rects().size() > 1) {
        RECT box = area.Box();
        int bw = box.right - box.left;
        held.resize(static_cast<size_t>(bw) * (box.bottom - box.top));
        for (int y = box.top; y < box.bottom; ++y)
            std::memcpy(&held[static_cast<size_t>(y - box.top) * bw], source(box.left, y),
                        static_cast<size_t>(bw) * 4);
        for (const RECT& r : area.Rects())
            for (int y = r.top; y < r.bottom; ++y)
                copy(painter.RawPixel(r.left, y),
                     &held[static_cast<size_t>(y - box.top) * bw + (r.left - box.left)],
                     r.right - r.left);
        return true;
    }
    const RECT& r = area.Rects().front();
    const int n = r.right - r.left;
    held.resize(static_cast<size_t>(n));
    // Rows moving down are copied from the bottom up.
    const bool down = d.origin.y > shiftY;
    for (int k = 0; k < r.bottom - r.top; ++k) {
        int y = down ? r.bottom - 1 - k : r.top + k;
        std::memcpy(held.data(), source(r.left, y), static_cast<size_t>(n) * 4);
        copy(painter.RawPixel(r.left, y), held.data(), n);
    }
    return true;
}

std::string BltLine(const char* name, int x, int y, int w, int h, DWORD rop) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%08X", static_cast<unsigned>(rop));
    return std::string(name) + " " + DCLog::Rect(RECT{x, y, x + w, y + h}) + " rop=" + buf;
}

} // namespace

BOOL CDC::PatBlt(int x, int y, int w, int h, DWORD rop) {
    DCData* d = Data();
    if (!d || UsesSource(rop))
        return FALSE;
    if (Logging())
        Log(BltLine("PatBlt", x, y, w, h, rop) + " " + DCLog::Brush(*d));
    int dx, dy, dw, dh;
    DeviceBox(*this, x, y, w, h, &dx, &dy, &dw, &dh);
    Compose(*d, dx, dy, dw, dh, nullptr, 0, 0, 0, 0, rop);
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* src, int xSrc, int ySrc, DWORD rop) {
    return SourceBlt(x, y, w, h, src, xSrc, ySrc, w, h, false, rop);
}

BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* src, int xSrc, int ySrc, int wSrc, int hSrc,
                     DWORD rop) {
    return SourceBlt(x, y, w, h, src, xSrc, ySrc, wSrc, hSrc, true, rop);
}

BOOL CDC::SourceBlt(int x, int y, int w, int h, CDC* src, int xSrc, int ySrc, int wSrc, int hSrc,
                    bool stretch, DWORD rop) {
    if (!src || !UsesSource(rop))
        return UsesSource(rop) ? FALSE : PatBlt(x, y, w, h, rop);
    DCData* d = Data();
    DCData* s = src->Data();
    if (!d || !s)
        return FALSE;
    if (Logging()) {
        // The recorded line names the source's size only where it may differ.
        const std::string from = stretch ? DCLog::Rect(RECT{xSrc, ySrc, xSrc + wSrc, ySrc + hSrc})
                                         : std::to_string(xSrc) + "," + std::to_string(ySrc);
        Log(BltLine(stretch ? "StretchBlt" : "BitBlt", x, y, w, h, rop) + " from " + from);
    }
    int dx, dy, dw, dh;
    DeviceBox(*this, x, y, w, h, &dx, &dy, &dw, &dh);
    int sx, sy, sw, sh;
    src->DeviceBoxOf(xSrc, ySrc, wSrc, hSrc, &sx, &sy, &sw, &sh);
    return BltFrom(*d, *s, dx, dy, dw, dh, sx, sy, sw, sh, rop);
}

void CDC::DeviceBoxOf(int x, int y, int w, int h, int* dx, int* dy, int* dw, int* dh) const {
    DeviceBox(*this, x, y, w, h, dx, dy, dw, dh);
}

BOOL CDC::BltFrom(DCData& d, DCData& s, int dx, int dy, int dw, int dh, int sx, int sy, int sw,
                  int sh, DWORD rop) {
    if (sw == 0 || sh == 0 || dw == 0 || dh == 0)
        return TRUE;
    if (rop == SRCCOPY && sw == dw && sh == dh && sw > 0 && sh > 0 &&
        CopyRows(d, s, dx, dy, dw, dh, sx, sy))
        return TRUE;
    // Read the source box first: source and destination may be one surface.
    int left = sw > 0 ? sx : sx + sw + 1, top = sh > 0 ? sy : sy + sh + 1;
    Source source;
    if (!ReadSource(s, left, top, std::abs(sw), std::abs(sh), &source))
        return FALSE;
    Compose(d, dx, dy, dw, dh, &source, 0, 0, sw, sh, rop);
    return TRUE;
}

int CDC::StretchDIBits(int x, int y, int w, int h, int xSrc, int ySrc, int wSrc, int hSrc,
                       const void* bits, const BITMAPINFO* info, UINT, DWORD rop) {
    DCData* d = Data();
    if (!d || !info)
        return 0;
    if (Logging())
        Log(BltLine("StretchDIBits", x, y, w, h, rop) + " from " +
            DCLog::Rect(RECT{xSrc, ySrc, xSrc + wSrc, ySrc + hSrc}));
    gdi::BitmapData image;
    int height =
        info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
    if (!platform::Dib::Decode(info, SIZE_MAX, bits, SIZE_MAX, &image, true, 0, height, nullptr))
        return 0;
    // DIB source coordinates count from the bottom-left corner.
    int top = height - (ySrc + hSrc);
    Source source;
    source.width = image.width, source.height = image.height;
    source.px = image.pixels;
    source.valid.assign(source.px.size(), 1);
    int dx, dy, dw, dh;
    DeviceBox(*this, x, y, w, h, &dx, &dy, &dw, &dh);
    if (wSrc <= 0 || hSrc <= 0)
        return 0;
    Compose(*d, dx, dy, dw, dh, &source, xSrc, top, wSrc, hSrc, rop);
    return hSrc;
}

int CDC::SetDIBitsToDevice(int x, int y, DWORD w, DWORD h, int xSrc, int ySrc, UINT, UINT scanLines,
                           const void* bits, const BITMAPINFO* info, UINT usage) {
    int n = StretchDIBits(x, y, static_cast<int>(w), static_cast<int>(h), xSrc, ySrc,
                          static_cast<int>(w), static_cast<int>(h), bits, info, usage, SRCCOPY);
    return n ? static_cast<int>(scanLines) : 0;
}

BOOL CDC::ScrollDC(int dx, int dy, LPCRECT scroll, LPCRECT clip, CRgn* update, LPRECT updateRect) {
    DCData* d = Data();
    if (!d)
        return FALSE;
    if (Logging())
        Log("ScrollDC " + std::to_string(dx) + "," + std::to_string(dy));
    CRect area;
    if (scroll) {
        area = *scroll;
    } else {
        // The whole visible area, in the logical units the other rectangles use.
        area = DCPainter::Visible(*d).Box();
        DPtoLP(&area);
        area.NormalizeRect();
    }
    if (clip)
        area &= *clip;
    CRect from = area, to = area + CPoint(dx, dy);
    to &= area;
    from = to - CPoint(dx, dy);
    if (!to.IsRectEmpty())
        BitBlt(to.left, to.top, to.Width(), to.Height(), this, from.left, from.top, SRCCOPY);
    RectRegion uncovered = RectRegion::Combine(RectRegion(area), RectRegion(to), RGN_DIFF);
    if (update) {
        CRgn tmp;
        tmp.CreateFromRegion(uncovered);
        if (!update->m_hObject)
            update->CreateRectRgn(0, 0, 0, 0);
        update->CombineRgn(&tmp, nullptr, RGN_COPY);
    }
    if (updateRect)
        *updateRect = uncovered.Box();
    return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int w, int h, HDC src, int xSrc, int ySrc, DWORD rop) {
    CDC* d = CDC::FromHandle(dest);
    return d ? d->BitBlt(x, y, w, h, CDC::FromHandle(src), xSrc, ySrc, rop) : FALSE;
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
    CDC* d = CDC::FromHandle(hdc);
    return d ? d->PatBlt(x, y, w, h, rop) : FALSE;
}

int StretchDIBits(HDC hdc, int x, int y, int w, int h, int xSrc, int ySrc, int wSrc, int hSrc,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    CDC* d = CDC::FromHandle(hdc);
    return d ? d->StretchDIBits(x, y, w, h, xSrc, ySrc, wSrc, hSrc, bits, info, usage, rop) : 0;
}

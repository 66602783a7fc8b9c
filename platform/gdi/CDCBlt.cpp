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
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (!painter.InSurface(x + i, y + j))
                continue;
            // The source's own clip does not limit reading.
            DCData& sd = s;
            int sx = x + i + sd.origin.x, sy = y + j + sd.origin.y;
            cairo_surface_t* surf = sd.surface;
            const auto* data =
                reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surf));
            int stride = cairo_image_surface_get_stride(surf) / 4;
            out->px[static_cast<size_t>(j) * w + i] = data[sy * stride + sx] & 0xFFFFFF;
            out->valid[static_cast<size_t>(j) * w + i] = 1;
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
    // Shrinking drops source rows and columns.  In the black-on-white and
    // white-on-black modes (black-on-white is every DC's default) the
    // dropped pixels are ANDed or ORed into the kept ones, so thin black
    // (or white) strokes survive; the other modes keep the nearest pixel.
    int mode = d.a.stretchMode;
    bool combine = mode == BLACKONWHITE || mode == WHITEONBLACK;
    auto sourceAt = [&](int i, int j, uint32_t* s) {
        if (!src)
            return true;
        // Source pixels under this one, mirrored when the extents' signs
        // differ.
        int u = dw > 0 ? i : aw - 1 - i, v = dh > 0 ? j : ah - 1 - j;
        int asw = std::abs(sw), ash = std::abs(sh);
        int su0 = static_cast<int>((static_cast<long long>(u) * asw) / aw);
        int sv0 = static_cast<int>((static_cast<long long>(v) * ash) / ah);
        int su1 = su0 + 1, sv1 = sv0 + 1;
        if (combine) {
            su1 = std::max(su1, static_cast<int>((static_cast<long long>(u + 1) * asw) / aw));
            sv1 = std::max(sv1, static_cast<int>((static_cast<long long>(v + 1) * ash) / ah));
        }
        bool any = false;
        uint32_t acc = mode == WHITEONBLACK ? 0 : 0xFFFFFF;
        for (int sv = sv0; sv < sv1; ++sv)
            for (int su = su0; su < su1; ++su) {
                int x = sx0 + (sw < 0 ? asw - 1 - su : su);
                int y = sy0 + (sh < 0 ? ash - 1 - sv : sv);
                if (x < 0 || y < 0 || x >= src->width || y >= src->height)
                    continue;
                size_t k = static_cast<size_t>(y) * src->width + x;
                if (!src->valid[k])
                    continue;
                acc = mode == WHITEONBLACK ? (acc | src->px[k]) : (acc & src->px[k]);
                any = true;
            }
        if (!any)
            return false;
        *s = Convert(*src, acc, d, destMono);
        return true;
    };
    if (painter.Raster()) {
        for (int j = 0; j < ah; ++j)
            for (int i = 0; i < aw; ++i) {
                uint32_t* px = painter.PixelAt(left + i, top + j);
                if (!px)
                    continue;
                uint32_t s = 0, p = 0;
                if (!sourceAt(i, j, &s))
                    continue;
                if (UsesPattern(rop) && !pat.At(left + i, top + j, &p))
                    p = *px & 0xFFFFFF; // transparent hatch gaps keep the pixel
                if (destMono)
                    p = DCPainter::MonoOf(p);
                *px = DCPainter::kOpaque | DCPainter::Rop3(rop, p, s, *px & 0xFFFFFF);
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
    const bool image = cairo_surface_get_type(d.surface) == CAIRO_SURFACE_TYPE_IMAGE;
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
            if (UsesPattern(rop))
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
    // A page shrunk onto the screen (print preview) averages the pixels it
    // drops, so one-dot strokes show grey instead of vanishing; pages
    // keep their dots sharp.
    bool shrunkOnScreen = image && d.scale < 1;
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
    if (!src || !UsesSource(rop))
        return UsesSource(rop) ? FALSE : PatBlt(x, y, w, h, rop);
    DCData* d = Data();
    DCData* s = src->Data();
    if (!d || !s)
        return FALSE;
    if (Logging())
        Log(BltLine("BitBlt", x, y, w, h, rop) + " from " + std::to_string(xSrc) + "," +
            std::to_string(ySrc));
    int dx, dy, dw, dh;
    DeviceBox(*this, x, y, w, h, &dx, &dy, &dw, &dh);
    int sx, sy, sw, sh;
    src->DeviceBoxOf(xSrc, ySrc, w, h, &sx, &sy, &sw, &sh);
    return BltFrom(*d, *s, dx, dy, dw, dh, sx, sy, sw, sh, rop);
}

BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* src, int xSrc, int ySrc, int wSrc, int hSrc,
                     DWORD rop) {
    if (!src || !UsesSource(rop))
        return UsesSource(rop) ? FALSE : PatBlt(x, y, w, h, rop);
    DCData* d = Data();
    DCData* s = src->Data();
    if (!d || !s)
        return FALSE;
    if (Logging())
        Log(BltLine("StretchBlt", x, y, w, h, rop) + " from " +
            DCLog::Rect(RECT{xSrc, ySrc, xSrc + wSrc, ySrc + hSrc}));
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

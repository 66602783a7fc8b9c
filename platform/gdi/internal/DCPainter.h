// Puts pixels on a DC's surface.  On an image surface at scale 1 (the
// screen, memory bitmaps) every operation works on the pixels themselves so
// raster operations are exact; on other surfaces (PDF pages, scaled preview)
// it fills through cairo, where only plain copying is meaningful.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/internal/DCData.h"

typedef struct _cairo cairo_t;

namespace platform {

// What fills an area: a colour, a hatch or an 8x8 tile.
struct Paint {
    enum Kind { None, Solid, Hatch, Pattern } kind = None;
    COLORREF color = 0;
    int hatch = 0;
    const uint32_t* tile = nullptr;
    bool monoTile = false;
    COLORREF fore = 0; // monochrome tiles: bit 0
    COLORREF back = 0; // hatch background and monochrome bit 1
    bool transparentBack = false;
    POINT org{0, 0};

    static Paint FromBrush(const DCData& d, const gdi::BrushData* brush);
    static Paint FromColor(COLORREF c);
    // False where the paint leaves the pixel alone (transparent hatch gaps).
    bool At(int x, int y, uint32_t* rgb) const;
};

class DCPainter {
public:
    explicit DCPainter(DCData& d);
    ~DCPainter();

    static RECT DeviceBounds(const DCData& d);
    // Where drawing may go, device units.
    static RectRegion Visible(const DCData& d);

    // Whether the DC's surface holds pixels this class works on one by one:
    // an RGB24 or ARGB32 image at scale 1.  Opens no printer page.
    static bool RasterSurface(const DCData& d);

    bool HasSurface() const { return m_d.surface != nullptr; }
    bool Raster() const { return m_raster; }
    bool Mono() const;

    // Fills the area (device units) with the paint through a binary raster
    // operation (R2_*).
    void FillRegion(const RectRegion& area, const Paint& paint, int rop2);
    // Sets single pixels (device units) to a colour through rop2.
    void Plot(const std::vector<POINT>& points, COLORREF color, int rop2);
    void Plot(const std::vector<POINT>& points, const std::vector<COLORREF>& colors, int rop2);

    // Image surfaces only: the pixel at device (x, y), or null outside the
    // surface or the visible area.
    uint32_t* PixelAt(int x, int y);
    bool InSurface(int x, int y) const;

    // Raster surfaces: where drawing may go, device units, already inside
    // the surface; and the pixel at device (x, y), unchecked.
    const RectRegion& VisibleArea() const { return *m_visible; }
    uint32_t* RawPixel(int x, int y) {
        return &m_pixels[(y + m_d.origin.y) * m_stride + x + m_d.origin.x];
    }

    // A cairo context in device units, clipped to the visible area.
    cairo_t* Context();
    // Says that what was drawn through the context stays inside `box`
    // (device units), so a monochrome bitmap is brought back to its two
    // colours there only.  Boxes of several calls add up.
    void DrewInside(const RECT& box);

    static uint32_t Rop2(int rop2, uint32_t pen, uint32_t dest);
    static uint32_t Rop3(DWORD rop, uint32_t pat, uint32_t src, uint32_t dest);
    static uint32_t ToRGB(COLORREF c) {
        return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
    }
    static COLORREF ToColorRef(uint32_t p) {
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    static uint32_t MonoOf(uint32_t rgb);
    // Written with every pixel: the screen may be an ARGB32 surface, which
    // must stay opaque (RGB24 surfaces ignore the byte).
    static constexpr uint32_t kOpaque = 0xFF000000;

private:
    DCData& m_d;
    bool m_raster = false;
    cairo_t* m_cr = nullptr;
    std::shared_ptr<const RectRegion> m_visible;
    bool m_touched = false;
    bool m_hasDrawnBox = false;
    RECT m_drawnBox{0, 0, 0, 0};
    uint32_t* m_pixels = nullptr;
    int m_stride = 0; // in pixels
    int m_width = 0;
    int m_height = 0;
};

} // namespace platform

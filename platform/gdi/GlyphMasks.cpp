/*
 * Caches two things for putting text on pixels: a coverage mask for each glyph, and tables of
 * blended colours by coverage. Masks are made on first request and kept, while the tables take
 * turns in a fixed number of slots. Masks are stored by glyph number alone, so one object must
 * serve a single font at a single size.
 */
#include "platform/gdi/internal/GlyphMasks.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/gdi/FontEngine.h"

namespace platform {

const uint32_t* GlyphMasks::Table(uint32_t src, uint32_t dest) {
    for (BlendTable& t : m_tables)
        if (t.made && t.src == src && t.dest == dest)
            return t.blended;
    // The slot filled longest ago is overwritten, however recently it was used, so a returned
    // table keeps its colours only until kTables more pairs have missed.
    BlendTable& t = m_tables[m_nextTable];
    m_nextTable = (m_nextTable + 1) % kTables;
    for (int m = 0; m < 256; ++m)
        t.blended[m] = Blend(src, static_cast<uint8_t>(m), dest);
    t.made = true;
    t.src = src;
    t.dest = dest;
    return t.blended;
}

const GlyphMasks::Mask& GlyphMasks::Get(const FontInstance& f, unsigned glyph) {
    if (glyph >= m_masks.size())
        m_masks.resize(glyph + 1);
    if (!m_masks[glyph])
        m_masks[glyph] = std::make_unique<Mask>();
    Mask& mask = *m_masks[glyph];
    if (mask.made)
        return mask;
    // Set whatever the outcome below, so a glyph whose mask can't be used is not drawn again.
    mask.made = true;
    // Drawn alone in the middle of an empty grey image with room of two
    // ems on every side, at a whole pixel as text is placed: what the image
    // holds afterwards is the glyph's coverage exactly.
    const int em = static_cast<int>(std::ceil(f.emPixels * std::max(1.0, f.xScale))) + 2;
    // At 12 pixels unstretched, `em` is 14, the image 56 pixels square and the origin at 28, 28.
    const int side = 4 * em;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_A8, side, side);
    cairo_t* cr = cairo_create(image);
    SelectFontInto(cr, f);
    const int origin = 2 * em;
    cairo_glyph_t g{glyph, static_cast<double>(origin), static_cast<double>(origin)};
    cairo_show_glyphs(cr, &g, 1);
    cairo_destroy(cr);
    cairo_surface_flush(image);
    const uint8_t* px = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    int left = side, top = side, right = -1, bottom = -1;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (px[y * stride + x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) {
        // A glyph without ink, such as a space, is a valid mask with nothing to copy.
        mask.usable = true;
    } else if (left > 0 && top > 0 && right < side - 1 && bottom < side - 1) {
        // Ink on the outermost pixels may have been cut off, so only a glyph clear of all four
        // edges is accepted.
        mask.usable = true;
        // With the origin at 28, ink in columns 29 to 35 gives left 1 and width 7; ink above the
        // baseline gives a negative top.
        mask.left = left - origin;
        mask.top = top - origin;
        mask.width = right - left + 1;
        mask.height = bottom - top + 1;
        mask.alpha.resize(static_cast<size_t>(mask.width) * mask.height);
        for (int y = 0; y < mask.height; ++y)
            std::copy_n(px + (top + y) * stride + left, mask.width,
                        mask.alpha.begin() + static_cast<ptrdiff_t>(y) * mask.width);
    }
    cairo_surface_destroy(image);
    return mask;
}

} // namespace platform

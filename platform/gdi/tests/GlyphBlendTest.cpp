// Text on a raster surface is blended from the glyphs' kept coverage rather
// than drawn by cairo each time: it must give exactly cairo's pixels, over
// any background, in any colour, clipped anywhere, where glyphs touch and
// where they do not.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/FontEngine.h"

namespace glyph_blend_test {

constexpr int kWidth = 260, kHeight = 90;

// Every pixel a different mix, so that each blend is tried on many
// destinations; translucent ones on a surface with alpha.
cairo_surface_t* Background(cairo_format_t format) {
    cairo_surface_t* s = cairo_image_surface_create(format, kWidth, kHeight);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    // The stride comes in bytes. Both formats used here hold a pixel in 32 bits, so a quarter of
    // it steps one row in pixels.
    const int stride = cairo_image_surface_get_stride(s) / 4;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The alpha runs from 128 to 255, so it never spills out of its byte and no pixel is
            // fully transparent.
            uint32_t a = format == CAIRO_FORMAT_ARGB32 ? 0x80 + (x * 5 + y * 3) % 128 : 0xFF;
            // Cairo keeps ARGB32 colours already multiplied by alpha, so a channel may not exceed
            // it. At x=10, y=0 alpha is 178 and red is 70 * 178 / 255 = 48. With alpha 255 the
            // value stays as it is.
            auto channel = [&](int v) { return static_cast<uint32_t>(v % 256) * a / 255; };
            px[y * stride + x] = (a << 24) | (channel(x * 7 + y) << 16) |
                                 (channel(y * 13 + x * 3) << 8) | channel(x * y + 40);
        }
    // Cairo has to be told that the pixels were written behind its back before it draws on them.
    cairo_surface_mark_dirty(s);
    return s;
}

// One run of text to draw both ways. A negative height asks for the size of the characters rather
// than of the line cell, and a width of 0 keeps the face's own proportions. The clip is in logical
// units, so it moves with the origin. An origin other than 0,0 also turns on the surface clip in
// the test below.
struct Case {
    const char* name;
    const char* face;
    int height, width, weight;
    bool italic;
    const char* text;
    COLORREF color;
    RECT clip; // empty: none
    POINT origin;
    cairo_format_t format;
};

// The run as the text drawing places it, drawn by cairo straight onto the
// surface: glyph by glyph at the measured advances, the baseline an ascent
// below the top.
void DrawWithCairo(cairo_surface_t* s, const Case& c, const LOGFONT& lf, int x, int y,
                   const RECT* visible) {
    auto f = platform::FontEngine::Get(lf, lf.lfHeight, lf.lfWidth);
    // This leaves only the helper, not the test. The surface then stays plain background, so the
    // caller's count of drawn pixels fails as well.
    ASSERT_TRUE(f);
    cairo_t* cr = cairo_create(s);
    // The origin is applied before the clips, so both rectangles and the glyph positions are given
    // in logical units.
    cairo_translate(cr, c.origin.x, c.origin.y);
    if (visible) {
        cairo_rectangle(cr, visible->left, visible->top, visible->right - visible->left,
                        visible->bottom - visible->top);
        cairo_clip(cr);
    }
    // An empty rectangle stands for no clip and has to be skipped, since clipping to it would hide
    // the whole run. When both clips are set, the second narrows the first.
    if (c.clip.right > c.clip.left) {
        cairo_rectangle(cr, c.clip.left, c.clip.top, c.clip.right - c.clip.left,
                        c.clip.bottom - c.clip.top);
        cairo_clip(cr);
    }
    platform::SelectFontInto(cr, *f);
    cairo_set_source_rgb(cr, GetRValue(c.color) / 255.0, GetGValue(c.color) / 255.0,
                         GetBValue(c.color) / 255.0);
    std::vector<cairo_glyph_t> glyphs;
    // The pen is a whole number, so each glyph starts on a pixel boundary.
    int pen = x;
    for (const char* p = c.text; *p; ++p) {
        // The texts hold bytes above 0x7F, such as \x95, which would be negative indexes where
        // char is signed.
        const unsigned char ch = static_cast<unsigned char>(*p);
        // A byte with no glyph draws nothing, but the pen still moves on by its width.
        if (f->glyphs[ch])
            glyphs.push_back(cairo_glyph_t{f->glyphs[ch], static_cast<double>(pen),
                                           static_cast<double>(y + f->ascent)});
        pen += f->widths[ch];
    }
    cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    cairo_destroy(cr);
    cairo_surface_flush(s);
}

TEST(GlyphBlend, TextGivesCairosPixelsExactly) {
    const RECT none{0, 0, 0, 0};
    const Case cases[] = {
        {"grid_text",
         "Arial",
         -13,
         0,
         FW_NORMAL,
         false,
         "Item 9,999 \x95 1,234.56",
         RGB(0, 0, 0),
         none,
         {0, 0},
         CAIRO_FORMAT_RGB24},
        {"white_on_anything",
         "Arial",
         -13,
         0,
         FW_BOLD,
         false,
         "Quarterly \x96 Tax",
         RGB(255, 255, 255),
         none,
         {0, 0},
         CAIRO_FORMAT_RGB24},
        {"touching_glyphs",
         "Times New Roman",
         -20,
         0,
         FW_NORMAL,
         true,
         "fjord jiffy AV To Wa",
         RGB(20, 120, 200),
         none,
         {0, 0},
         CAIRO_FORMAT_RGB24},
        {"clipped_through_glyphs",
         "Arial",
         -16,
         0,
         FW_NORMAL,
         false,
         "Clipped \xC9t\xE9 caf\xE9",
         RGB(200, 30, 60),
         {12, 9, 97, 19},
         {0, 0},
         CAIRO_FORMAT_RGB24},
        {"stretched",
         "Courier New",
         -14,
         12,
         FW_NORMAL,
         false,
         "stretched 0123",
         RGB(1, 2, 3),
         none,
         {0, 0},
         CAIRO_FORMAT_RGB24},
        {"moved_origin_and_surface_clip",
         "Arial",
         -13,
         0,
         FW_NORMAL,
         false,
         "origin moved",
         RGB(90, 90, 0),
         none,
         {9, 7},
         CAIRO_FORMAT_RGB24},
        {"large_title",
         "Arial",
         -40,
         0,
         FW_BOLD,
         false,
         "Quarter plan",
         RGB(0, 0, 128),
         none,
         {0, 0},
         CAIRO_FORMAT_RGB24},
        {"beyond_the_kept_sizes",
         "Arial",
         -150,
         0,
         FW_NORMAL,
         false,
         "Big",
         RGB(0, 90, 0),
         none,
         {0, 0},
         CAIRO_FORMAT_RGB24},
        {"translucent_destination",
         "Arial",
         -15,
         0,
         FW_NORMAL,
         false,
         "alpha kept 42",
         RGB(10, 200, 30),
         none,
         {0, 0},
         CAIRO_FORMAT_ARGB32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LOGFONT lf{};
        lf.lfHeight = c.height;
        lf.lfWidth = c.width;
        lf.lfWeight = c.weight;
        lf.lfItalic = c.italic;
        std::strcpy(lf.lfFaceName, c.face);
        // The 150-pixel run starts above the surface and its cell reaches below row 90, so it is
        // cut at both edges.
        const int x = 4, y = c.height < -60 ? -30 : 6;
        // A moved origin goes with a surface clip of part of the run.
        const bool moved = c.origin.x || c.origin.y;
        // In logical units, as the cairo helper wants it after its translation. The region for the
        // DC is in surface pixels, so the origin is added there: 20,0,150,40 becomes 29,7,159,47.
        const RECT visible{20, 0, 150, 40};
        cairo_surface_t* ours = Background(c.format);
        {
            CDC dc;
            if (moved) {
                CRgn rgn;
                rgn.CreateRectRgn(visible.left + c.origin.x, visible.top + c.origin.y,
                                  visible.right + c.origin.x, visible.bottom + c.origin.y);
                dc.AttachToSurface(ours, c.origin, &rgn);
            } else {
                // The cast picks the overload that takes a rectangle; a bare nullptr would fit the
                // region pointer too.
                dc.AttachToSurface(ours, c.origin, static_cast<const RECT*>(nullptr));
            }
            CFont font;
            font.CreateFontIndirect(&lf);
            CFont* old = dc.SelectObject(&font);
            // An opaque background would fill the cells behind the text, which the cairo helper
            // does not do.
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(c.color);
            const bool clipped = c.clip.right > c.clip.left;
            dc.ExtTextOut(x, y, clipped ? ETO_CLIPPED : 0, clipped ? &c.clip : nullptr, c.text,
                          static_cast<UINT>(std::strlen(c.text)), nullptr);
            dc.SelectObject(old);
            dc.DetachFromSurface();
        }
        cairo_surface_flush(ours);
        cairo_surface_t* theirs = Background(c.format);
        DrawWithCairo(theirs, c, lf, x, y, moved ? &visible : nullptr);
        // The top byte of an RGB24 pixel is unused, so only the colour counts there. On ARGB32 the
        // alpha must match too.
        const uint32_t compared = c.format == CAIRO_FORMAT_ARGB32 ? 0xFFFFFFFF : 0xFFFFFF;
        auto* a = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(ours));
        auto* b = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(theirs));
        const int stride = cairo_image_surface_get_stride(ours) / 4;
        int differ = 0, drawn = 0;
        // A third, undrawn background tells text from background. Without it, two runs that both
        // drew nothing would pass as equal.
        cairo_surface_t* blank = Background(c.format);
        const auto* untouched =
            reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(blank));
        for (int py = 0; py < kHeight; ++py)
            for (int px = 0; px < kWidth; ++px) {
                const int i = py * stride + px;
                // Differences are counted, so a bad case gives one failure rather than up to
                // 23,400. One index serves all three surfaces because they share format and width.
                differ += (a[i] & compared) != (b[i] & compared);
                drawn += (b[i] & compared) != (untouched[i] & compared);
            }
        EXPECT_EQ(differ, 0);
        EXPECT_GT(drawn, 20) << "the text shows";
        cairo_surface_destroy(blank);
        cairo_surface_destroy(ours);
        cairo_surface_destroy(theirs);
    }
}

} // namespace glyph_blend_test

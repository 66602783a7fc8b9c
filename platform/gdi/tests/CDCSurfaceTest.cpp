// A DC attached to a surface the way window DCs are: device origin, device
// clip, own clip, mapping of shapes to exact pixels.
#include <cairo.h>
#include <gtest/gtest.h>

#include "platform/gdi/CDC.h"

namespace cdc_surface_test {

// Draws through a CDC attached to an in-memory cairo image and compares the raw pixels with
// expected colours or small text pictures. The fixture gives each of its tests a fresh white 40 by
// 30 surface, while the tests that need real alpha bytes or several surfaces build their own. Data
// goes from a CDC call into the surface and comes back through At or Picture, which flush before
// they read. Code that writes pixels directly has to mark the surface dirty afterwards, so that
// cairo does not go on with stale contents. The surface has to outlive the drawing done on it, as
// it is destroyed by hand.
class Screen : public ::testing::Test {
protected:
    void SetUp() override {
        // RGB24 still takes 32 bits a pixel, but its top byte is undefined, which is why At masks
        // it off.
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 30);
        Fill(0xFFFFFF);
    }
    void TearDown() override { cairo_surface_destroy(surface); }
    void Fill(uint32_t rgb) {
        // Direct access to the pixels has to sit between a flush, which completes pending drawing,
        // and a mark_dirty, which announces the change.
        cairo_surface_flush(surface);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                Px(x, y) = rgb;
        cairo_surface_mark_dirty(surface);
    }
    // Returns a writable reference into the surface's memory. The stride is in bytes and may
    // exceed the width, so it is divided by 4 to step in whole pixels. Nothing here flushes, marks
    // dirty or checks the range; that is left to the caller.
    uint32_t& Px(int x, int y) {
        auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
        return data[y * cairo_image_surface_get_stride(surface) / 4 + x];
    }
    // Gives the colour as 0xRRGGBB, the reverse byte order of a COLORREF: a pixel drawn with
    // RGB(255, 0, 0) reads as 0xFF0000 here, although the COLORREF itself is 0x0000FF.
    uint32_t At(int x, int y) {
        cairo_surface_flush(surface);
        return Px(x, y) & 0xFFFFFF;
    }
    // Rows of the area as '#' (colour c) and '.' (anything else).
    std::string Picture(int x0, int y0, int w, int h, uint32_t c) {
        // Each row ends in a newline, the last one too, so expected pictures need the trailing
        // "\n" as well.
        std::string s;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x)
                s += At(x, y) == c ? '#' : '.';
            s += '\n';
        }
        return s;
    }
    cairo_surface_t* surface = nullptr;
};

TEST_F(Screen, DrawsAtDeviceOriginAndStaysInsideDeviceClip) {
    CDC dc;
    // The device clip is in surface pixels, not relative to the origin, and its right and bottom
    // are exclusive: columns 10 to 19 and rows 10 to 13 can be drawn on.
    RECT clip{10, 10, 20, 14};
    ASSERT_TRUE(dc.AttachToSurface(surface, POINT{10, 10}, &clip));
    CBrush red(RGB(255, 0, 0));
    // With the origin at (10, 10) this box maps to (0, 0)-(40, 30), the whole surface, so only the
    // device clip can hold the fill back.
    CRect all(-10, -10, 30, 20);
    dc.FillRect(&all, &red);
    EXPECT_EQ(At(10, 10), 0xFF0000u);
    EXPECT_EQ(At(19, 13), 0xFF0000u);
    EXPECT_EQ(At(20, 13), 0xFFFFFFu);
    EXPECT_EQ(At(19, 14), 0xFFFFFFu);
    EXPECT_EQ(At(9, 10), 0xFFFFFFu);
    dc.DetachFromSurface();
    dc.FillRect(&all, &red); // detached: nothing drawn, nothing crashes
}

// A screen kept as ARGB32 stays opaque whatever draws on it.
TEST(ScreenAlpha, EveryOperationLeavesArgbPixelsOpaque) {
    // cairo creates the image zeroed, so alpha starts at 0 and an opaque result cannot come from
    // the initial contents.
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    CDC dc;
    // The cast picks the overload taking a rectangle; another one takes a region, so a bare
    // nullptr would not say which is meant.
    ASSERT_TRUE(dc.AttachToSurface(argb, POINT{0, 0}, static_cast<const RECT*>(nullptr)));
    dc.FillSolidRect(0, 0, 8, 2, RGB(10, 20, 30));
    dc.SetROP2(R2_XORPEN);
    dc.MoveTo(0, 2);
    dc.LineTo(8, 2);
    dc.SetPixel(0, 3, RGB(1, 2, 3));
    dc.PatBlt(0, 4, 8, 2, DSTINVERT);
    dc.BitBlt(0, 6, 8, 2, &dc, 0, 0, SRCCOPY);
    cairo_surface_flush(argb);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(argb));
    int stride = cairo_image_surface_get_stride(argb) / 4;
    for (int y = 0; y < 8; ++y) {
        // Row 3 received just one pixel, at x = 0; the other rows were drawn across their full
        // width, so any column will do.
        int x = y == 3 ? 0 : 5;
        EXPECT_EQ(px[y * stride + x] >> 24, 0xFFu) << x << "," << y;
    }
    // Row 6 was copied from row 0, so it holds RGB(10, 20, 30), which is 0x0A, 0x14, 0x1E.
    EXPECT_EQ(px[6 * stride + 1] & 0xFFFFFF, 0x0A141Eu);
    dc.DetachFromSurface();
    cairo_surface_destroy(argb);
}

TEST_F(Screen, RectangleWithPenAndBrushGivesExactPixels) {
    CDC dc;
    ASSERT_TRUE(dc.AttachToSurface(surface, POINT{0, 0}, static_cast<const RECT*>(nullptr)));
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush brush(RGB(0, 0, 255));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    // Right and bottom are exclusive: the outline runs over columns 1 to 5 and rows 1 to 4, which
    // leaves columns 2 to 4 and rows 2 to 3 for the brush.
    dc.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Picture(0, 0, 7, 6, 0x000000), ".......\n"
                                             ".#####.\n"
                                             ".#...#.\n"
                                             ".#...#.\n"
                                             ".#####.\n"
                                             ".......\n");
    EXPECT_EQ(Picture(0, 0, 7, 6, 0x0000FF), ".......\n"
                                             ".......\n"
                                             "..###..\n"
                                             "..###..\n"
                                             ".......\n"
                                             ".......\n");
    // Without a pen the fill loses the right column and bottom row.
    Fill(0xFFFFFF);
    dc.SelectStockObject(NULL_PEN);
    // The same box now fills columns 1 to 4 and rows 1 to 3, with no outline around them.
    dc.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Picture(0, 0, 7, 6, 0x0000FF), ".......\n"
                                             ".####..\n"
                                             ".####..\n"
                                             ".####..\n"
                                             ".......\n"
                                             ".......\n");
}

TEST_F(Screen, LinesExcludeTheirEndPointAndXorPenUndoesItself) {
    CDC dc;
    dc.AttachToSurface(surface, POINT{0, 0}, static_cast<const RECT*>(nullptr));
    // No pen has been selected yet, so this line uses the DC's default black one.
    dc.MoveTo(1, 1);
    dc.LineTo(5, 1);
    EXPECT_EQ(Picture(0, 0, 7, 2, 0), ".......\n.####..\n");
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(5, 1));
    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    dc.SelectObject(&white);
    // XOR with white inverts a pixel. The line covers columns 0 to 5, so black columns 1 to 4 turn
    // white while white columns 0 and 5 turn black.
    dc.SetROP2(R2_XORPEN);
    dc.MoveTo(0, 1);
    dc.LineTo(6, 1);
    EXPECT_EQ(Picture(0, 1, 7, 1, 0), "#....#.\n");
    // LineTo left the current position at (6, 1), so the start has to be set again to cover the
    // same pixels.
    dc.MoveTo(0, 1);
    dc.LineTo(6, 1);
    EXPECT_EQ(Picture(0, 1, 7, 1, 0), ".####..\n");
}

// Pen 1100 and screen 1010 in every bit pair of every channel: each of the
// sixteen modes gives its own nibble, 0x11 times (mode - 1).
TEST_F(Screen, EveryBinaryRasterOperationCombinesPenAndScreen) {
    // For example R2_XORPEN is mode 7: 1100 ^ 1010 = 0110, which is 6, hence 0x666666. Pen and
    // screen are both greys, so a swapped channel order could not show up here.
    struct Case {
        int mode;
        uint32_t expected;
    } cases[] = {{R2_BLACK, 0x000000},      {R2_NOTMERGEPEN, 0x111111}, {R2_MASKNOTPEN, 0x222222},
                 {R2_NOTCOPYPEN, 0x333333}, {R2_MASKPENNOT, 0x444444},  {R2_NOT, 0x555555},
                 {R2_XORPEN, 0x666666},     {R2_NOTMASKPEN, 0x777777},  {R2_MASKPEN, 0x888888},
                 {R2_NOTXORPEN, 0x999999},  {R2_NOP, 0xAAAAAA},         {R2_MERGENOTPEN, 0xBBBBBB},
                 {R2_COPYPEN, 0xCCCCCC},    {R2_MERGEPENNOT, 0xDDDDDD}, {R2_MERGEPEN, 0xEEEEEE},
                 {R2_WHITE, 0xFFFFFF}};
    CDC dc;
    dc.AttachToSurface(surface, POINT{0, 0}, static_cast<const RECT*>(nullptr));
    CPen pen(PS_SOLID, 1, RGB(0xCC, 0xCC, 0xCC));
    CBrush brush(RGB(0xCC, 0xCC, 0xCC));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Fill(0xAAAAAA);
        dc.SetROP2(c.mode);
        dc.MoveTo(0, 0); // lines
        dc.LineTo(4, 0);
        // Without a pen the rectangle is brush only, so (2, 3), in its last filled row, tests the
        // fill and not an outline.
        dc.SelectStockObject(NULL_PEN); // fills
        dc.Rectangle(0, 2, 5, 5);
        // The next pass draws its line first and needs the pen back.
        dc.SelectObject(&pen);
        EXPECT_EQ(At(0, 0), c.expected);
        EXPECT_EQ(At(3, 0), c.expected);
        EXPECT_EQ(At(4, 0), 0xAAAAAAu); // the end point is not drawn
        EXPECT_EQ(At(2, 3), c.expected);
        EXPECT_EQ(At(0, 1), 0xAAAAAAu);
    }
    // Raster operations that ignore the pen work on the brush alone too.
    Fill(0x123456);
    // R2_NOT would turn 0x123456 into 0xEDCBA9; finding the brush colour instead shows that
    // FillRect takes no notice of the drawing mode.
    dc.SetROP2(R2_NOT);
    CRect r(0, 0, 4, 4);
    dc.FillRect(&r, &brush); // FillRect always copies
    EXPECT_EQ(At(1, 1), 0xCCCCCCu);
}

// Styled one-pixel pens leave gaps that the background mode decides about;
// wider pens are always solid.
TEST_F(Screen, PenStylesHaveGapsFilledOnlyWhenOpaque) {
    CDC dc;
    dc.AttachToSurface(surface, POINT{0, 0}, static_cast<const RECT*>(nullptr));
    const int styles[] = {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    for (int style : styles) {
        SCOPED_TRACE(style);
        Fill(0xFFFFFF);
        CPen pen(style, 1, RGB(255, 0, 0));
        dc.SelectObject(&pen);
        // Blue differs from both the pen and the white surface, so a filled gap can be told from
        // one left alone.
        dc.SetBkColor(RGB(0, 0, 255));
        dc.SetBkMode(TRANSPARENT);
        dc.MoveTo(0, 0);
        dc.LineTo(40, 0);
        dc.SetBkMode(OPAQUE);
        dc.MoveTo(0, 2);
        dc.LineTo(40, 2);
        std::string transparent = Picture(0, 0, 40, 1, 0xFF0000);
        std::string opaque = Picture(0, 2, 40, 1, 0xFF0000);
        EXPECT_EQ(transparent, opaque); // the same dashes either way
        // A solid or an empty line would also pass the comparison above, so both dashes and gaps
        // have to be present.
        EXPECT_NE(transparent.find('#'), std::string::npos);
        EXPECT_NE(transparent.find('.'), std::string::npos);
        for (int x = 0; x < 40; ++x) {
            bool on = transparent[x] == '#';
            EXPECT_EQ(At(x, 0), on ? 0xFF0000u : 0xFFFFFFu) << x;
            EXPECT_EQ(At(x, 2), on ? 0xFF0000u : 0x0000FFu) << x;
        }
        CPen wide(style, 3, RGB(0, 128, 0));
        dc.SelectObject(&wide);
        dc.MoveTo(2, 10);
        dc.LineTo(37, 10);
        // Looks along the middle row of the three-pixel line, columns 2 to 36, where a single gap
        // would break the string.
        EXPECT_EQ(Picture(2, 10, 35, 1, 0x008000), std::string(35, '#') + "\n");
        // Both pens end with this pass of the loop, so the DC is given a stock pen before they are
        // destroyed.
        dc.SelectStockObject(BLACK_PEN);
    }
}

// Scrolling moves the pixels inside the scroll rectangle and reports the
// strip it uncovered; nothing outside the rectangle (or the clip) changes.
TEST_F(Screen, ScrollDCMovesPixelsAndReportsTheUncoveredStrip) {
    CDC dc;
    dc.AttachToSurface(surface, POINT{0, 0}, static_cast<const RECT*>(nullptr));
    // Each pixel's value encodes its position. With x below 12 and a row step of 16 no two are
    // equal, so a moved pixel tells where it came from.
    auto paint = [&] {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 12; ++x)
                Px(x, y) = static_cast<uint32_t>(y * 16 + x);
        cairo_surface_mark_dirty(surface);
    };
    struct Case {
        int dx, dy;
        // The strip lies on the side the pixels move away from. Moving columns 1 to 9 right by 3
        // uncovers columns 1 to 3; moving them left by 2 uncovers columns 8 and 9.
        CRect uncovered;
    } cases[] = {{3, 0, CRect(1, 1, 4, 3)},
                 {-2, 0, CRect(8, 1, 10, 3)},
                 {0, 1, CRect(1, 1, 10, 2)},
                 {0, -1, CRect(1, 2, 10, 3)}};
    CRect scroll(1, 1, 10, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx * 10 + c.dy);
        paint();
        CRgn update;
        CRect box;
        // The same rectangle serves as scroll area and clip, so pixels pushed over its edge are
        // dropped.
        ASSERT_TRUE(dc.ScrollDC(c.dx, c.dy, &scroll, &scroll, &update, &box));
        EXPECT_EQ(box, c.uncovered);
        CRect rgnBox;
        EXPECT_EQ(update.GetRgnBox(&rgnBox), SIMPLEREGION);
        EXPECT_EQ(rgnBox, c.uncovered);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 12; ++x) {
                POINT p{x, y};
                uint32_t before = static_cast<uint32_t>(y * 16 + x);
                // The value of the pixel that lay (dx, dy) back: with dx = 3, pixel (4, 1) now
                // holds 17, the value painted at (1, 1).
                uint32_t moved = static_cast<uint32_t>((y - c.dy) * 16 + (x - c.dx));
                // The uncovered strip keeps its old pixels, as scrolling only reports it and
                // leaves the repainting to the caller.
                if (!scroll.PtInRect(p) || c.uncovered.PtInRect(p))
                    EXPECT_EQ(At(x, y), before) << x << "," << y; // untouched
                else
                    EXPECT_EQ(At(x, y), moved) << x << "," << y;
            }
    }
}

// SRCCOPY takes a row-copying path; the same operation under another code
// (the low word is ignored) takes the pixel-by-pixel one.  Both must agree
// wherever the copy overlaps itself, leaves the source surface or meets a
// device clip with a hole in it.
TEST(PlainCopy, MatchesThePixelByPixelOperation) {
    // SRCCOPY is 0x00CC0020 and this is 0x00CC0000: the same operation in the high word, but no
    // longer equal to SRCCOPY.
    const DWORD kSameAsCopy = SRCCOPY & 0xFFFF0000;
    struct Case {
        const char* name;
        bool sameSurface;
        // Positions are logical, and the two DCs have different origins, (2, 1) and (1, 0). In
        // "down" the target lands on surface pixel (4, 6) and the source on (3, 2), so the copy
        // really moves 1 right and 4 down.
        int x, y, w, h, xSrc, ySrc;
        bool holedClip;
    } cases[] = {
        {"down", true, 2, 5, 30, 20, 2, 2, false},
        {"up", true, 2, 2, 30, 20, 2, 5, false},
        {"right", true, 6, 3, 30, 20, 2, 3, false},
        {"left", true, 1, 3, 30, 20, 5, 3, false},
        {"diagonal through a holed clip", true, 4, 4, 30, 20, 1, 2, true},
        {"from another surface, partly outside it", false, 3, 2, 30, 25, -4, 10, false},
        {"from another surface through a holed clip", false, -2, -3, 50, 40, 0, 0, true},
    };
    auto pattern = [](cairo_surface_t* s, uint32_t seed) {
        auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
        int stride = cairo_image_surface_get_stride(s) / 4;
        for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
            for (int x = 0; x < cairo_image_surface_get_width(s); ++x)
                px[y * stride + x] = 0xFF000000u | ((x * 7919u + y * 104729u + seed) & 0xFFFFFFu);
        cairo_surface_mark_dirty(s);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cairo_surface_t* result[2];
        // Both surfaces are built afresh for each code, since a copy within one surface overwrites
        // its own source.
        for (int k = 0; k < 2; ++k) {
            cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 30);
            cairo_surface_t* other = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 20, 24);
            pattern(screen, 1);
            pattern(other, 99);
            CRgn clip;
            clip.CreateRectRgn(3, 1, 37, 28);
            if (c.holedClip) {
                CRgn hole;
                hole.CreateRectRgn(10, 8, 20, 14);
                // Cuts the hole out of the clip in place; the region is both an operand and the
                // result.
                clip.CombineRgn(&clip, &hole, RGN_DIFF);
            }
            CDC dc, src;
            dc.AttachToSurface(screen, POINT{2, 1}, &clip);
            src.AttachToSurface(c.sameSurface ? screen : other, POINT{1, 0},
                                static_cast<const RECT*>(nullptr));
            EXPECT_TRUE(dc.BitBlt(c.x, c.y, c.w, c.h, &src, c.xSrc, c.ySrc,
                                  k == 0 ? SRCCOPY : kSameAsCopy));
            // The DCs let go of their surfaces before those are destroyed; the target surface
            // stays alive in result for the comparison.
            dc.DeleteDC();
            src.DeleteDC();
            cairo_surface_destroy(other);
            result[k] = screen;
        }
        cairo_surface_flush(result[0]);
        cairo_surface_flush(result[1]);
        auto* fast = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(result[0]));
        auto* slow = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(result[1]));
        int stride = cairo_image_surface_get_stride(result[0]) / 4;
        int differ = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                differ += fast[y * stride + x] != slow[y * stride + x];
        // Whole 32-bit pixels are compared, alpha included, and counted so that a mismatch gives
        // one failure and not hundreds.
        EXPECT_EQ(differ, 0);
        cairo_surface_destroy(result[0]);
        cairo_surface_destroy(result[1]);
    }
}

// Straight solid lines are filled as one-pixel rectangles: each direction
// still leaves out its end point and stays inside the device clip.
TEST_F(Screen, StraightLinesInEveryDirectionLeaveOutTheirEndPoint) {
    CDC dc;
    RECT clip{0, 0, 7, 7};
    dc.AttachToSurface(surface, POINT{0, 0}, &clip);
    dc.MoveTo(1, 1);
    dc.LineTo(5, 1); // right
    dc.MoveTo(5, 3);
    // Going left starts at column 5 and leaves out column 1, so columns 2 to 5 are drawn, not the
    // same set as a line from 1 to 5.
    dc.LineTo(1, 3); // left
    dc.MoveTo(0, 6);
    dc.LineTo(0, 4); // up
    dc.MoveTo(6, 4);
    // The line would cover rows 4 to 8; the clip ends before row 7, which leaves rows 4 to 6.
    dc.LineTo(6, 9); // down, past the clip
    dc.MoveTo(3, 5);
    dc.LineTo(3, 5); // no length: nothing
    // The picture is one column and one row larger than the clip, so ink that escaped it would be
    // seen.
    EXPECT_EQ(Picture(0, 0, 8, 8, 0), "........\n"
                                      ".####...\n"
                                      "........\n"
                                      "..####..\n"
                                      "......#.\n"
                                      "#.....#.\n"
                                      "#.....#.\n"
                                      "........\n");
}

// Ellipses: wide pens straddle the edge of the bounding box (inside-frame
// pens keep within it); dotted pens leave gaps round the outline.
TEST_F(Screen, EllipsePensStraddleOrDotTheOutline) {
    CDC dc;
    dc.AttachToSurface(surface, POINT{0, 0}, static_cast<const RECT*>(nullptr));
    dc.SelectStockObject(NULL_BRUSH);
    struct Case {
        int style;
        bool outside; // pixels left of the box's left edge
    } cases[] = {{PS_SOLID, true}, {PS_INSIDEFRAME, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Fill(0xFFFFFF);
        CPen wide(c.style, 5, RGB(0, 0, 0));
        dc.SelectObject(&wide);
        dc.Ellipse(10, 5, 30, 25);
        // On the ellipse's middle row a 5-pixel pen centred on the left edge, x = 10, reaches 2
        // pixels out to x = 8; an inside-frame pen starts at the edge itself.
        EXPECT_EQ(At(8, 15) == 0, c.outside);
        EXPECT_EQ(At(10, 15), 0u);
        EXPECT_EQ(At(20, 15), 0xFFFFFFu); // hollow
    }
    Fill(0xFFFFFF);
    CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
    CBrush blue(RGB(0, 0, 255));
    dc.SelectObject(&dotted);
    dc.SelectObject(&blue);
    dc.Ellipse(5, 5, 35, 25);
    int ink = 0, gaps = 0;
    for (int y = 5; y < 25; ++y)
        for (int x = 5; x < 35; ++x) {
            // An outline pixel is one that is not blue but has blue directly left or right of it.
            // It counts as ink if black and as a gap otherwise. Flat stretches at the top and
            // bottom have few such neighbours and add little.
            bool edge =
                At(x, y) != 0x0000FF && (At(x - 1, y) == 0x0000FF || At(x + 1, y) == 0x0000FF);
            if (edge)
                (At(x, y) == 0 ? ink : gaps) += 1;
        }
    EXPECT_GT(ink, 10);
    EXPECT_GT(gaps, 10);
    EXPECT_EQ(At(20, 15), 0x0000FFu); // filled inside
    EXPECT_EQ(At(35, 15), 0xFFFFFFu); // nothing right of the box
    // The pen and brush were declared after the DC and so are destroyed before it; stock objects
    // take their place first.
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(WHITE_BRUSH);
}

// ExtTextOut's rectangle: ETO_OPAQUE fills it with the background colour
// whatever the background mode; ETO_CLIPPED keeps the glyphs inside it.
TEST_F(Screen, ExtTextOutFillsAndClipsToItsRectangle) {
    CDC dc;
    dc.AttachToSurface(surface, POINT{0, 0}, static_cast<const RECT*>(nullptr));
    CFont font;
    font.CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetBkColor(RGB(0, 255, 0));
    dc.SetTextColor(RGB(0, 0, 0));
    // Only 10 pixels wide, far less than four bold capitals of this height need, so the text has
    // to be cut off.
    CRect box(2, 2, 12, 28);
    ASSERT_TRUE(dc.ExtTextOut(2, 2, ETO_OPAQUE | ETO_CLIPPED, &box, "WWWW", 4, nullptr));
    int dark = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            bool inside = box.PtInRect(CPoint(x, y));
            uint32_t c = At(x, y);
            if (!inside)
                EXPECT_EQ(c, 0xFFFFFFu) << x << "," << y; // clipped
            else
                dark += c != 0x00FF00;
        }
    EXPECT_GT(dark, 10);             // glyph ink inside
    EXPECT_EQ(At(2, 27), 0x00FF00u); // opaque box below the glyphs
}

TEST_F(Screen, OwnClipIsInDeviceUnitsRelativeToTheOrigin) {
    CDC dc;
    dc.AttachToSurface(surface, POINT{5, 5}, static_cast<const RECT*>(nullptr));
    CRgn rgn;
    // Relative to the origin (5, 5) this covers surface pixels 5 and 6 in both directions; the
    // exclusion below then takes away (6, 6).
    rgn.CreateRectRgn(0, 0, 2, 2);
    EXPECT_EQ(dc.SelectClipRgn(&rgn), SIMPLEREGION);
    dc.ExcludeClipRect(1, 1, 2, 2);
    dc.FillSolidRect(0, 0, 10, 10, RGB(0, 255, 0));
    EXPECT_EQ(Picture(4, 4, 4, 4, 0x00FF00), "....\n.##.\n.#..\n....\n");
    CRect box;
    // Three pixels in an L shape are not a single rectangle, so the region is complex, yet its
    // bounding box is still the full 2 by 2.
    EXPECT_EQ(dc.GetClipBox(&box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(0, 0, 2, 2));
    // Saved and restored with the DC's state.
    int saved = dc.SaveDC();
    // A null region removes the DC's own clip, so (8, 8) becomes visible until RestoreDC brings
    // the saved clip back.
    dc.SelectClipRgn(nullptr);
    EXPECT_TRUE(dc.PtVisible(8, 8));
    dc.RestoreDC(saved);
    EXPECT_FALSE(dc.PtVisible(8, 8));
}

TEST_F(Screen, HatchedBrushLeavesGapsWhenTransparent) {
    CDC dc;
    dc.AttachToSurface(surface, POINT{0, 0}, static_cast<const RECT*>(nullptr));
    Fill(0x808080);
    CBrush hatch(HS_HORIZONTAL, RGB(0, 0, 0));
    CRect r(0, 0, 8, 8);
    dc.SetBkMode(TRANSPARENT);
    dc.FillRect(&r, &hatch);
    int black = 0, grey = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            (At(x, y) == 0 ? black : grey) += At(x, y) == 0 || At(x, y) == 0x808080;
    EXPECT_EQ(black, 8);
    EXPECT_EQ(grey, 56);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(255, 255, 0));
    dc.FillRect(&r, &hatch);
    EXPECT_EQ(Picture(0, 0, 8, 8, 0xFFFF00).find('.') != std::string::npos, true);
    // Either colour is accepted, so the test does not depend on which row of the pattern holds the
    // line.
    EXPECT_EQ(At(0, 0) == 0xFFFF00 || At(0, 0) == 0, true);
    // Expects eight rows of eight dots: in opaque mode no grey of the old surface may be left
    // between the hatch lines.
    EXPECT_EQ(
        Picture(0, 0, 8, 8, 0x808080), std::string(8, '.') + "\n" + [] {
            std::string s;
            for (int i = 0; i < 7; ++i)
                s += std::string(8, '.') + "\n";
            return s;
        }());
}

} // namespace cdc_surface_test

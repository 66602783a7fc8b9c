// Raster operations and depth conversions on small bitmaps, pixel by pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/CDC.h"
#include "platform/testing/MemoryDC.h"

using platform::MemoryDC;

namespace cdc_raster_test {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A memory DC holding a monochrome bitmap drawn from a picture of '#'
// (black, 0) and '.' (white, 1).
struct MonoDC {
    CDC dc;
    CBitmap bm;
    CBitmap* old = nullptr;
    MonoDC(const std::vector<std::string>& rows) {
        dc.CreateCompatibleDC(nullptr);
        bm.CreateBitmap(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), 1, 1,
                        nullptr);
        old = dc.SelectObject(&bm);
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                dc.SetPixel(static_cast<int>(x), static_cast<int>(y),
                            rows[y][x] == '#' ? 0 : kWhite);
    }
    ~MonoDC() { dc.SelectObject(old); }
};

TEST(CDCRaster, TernaryOperationsCombinePatternSourceAndDestinationBitwise) {
    struct Case {
        const char* name;
        DWORD rop;
        COLORREF expect; // with P=0x00F0F0 (brush), S=0x0FF00F, D=0x3C3C3C
    };
    const COLORREF P = RGB(0xF0, 0xF0, 0x00), S = RGB(0x0F, 0xF0, 0x0F), D = RGB(0x3C, 0x3C, 0x3C);
    auto rgb = [](unsigned v) { return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); };
    auto bits = [](COLORREF c) {
        return (unsigned(GetRValue(c)) << 16) | (unsigned(GetGValue(c)) << 8) | GetBValue(c);
    };
    unsigned p = bits(P), s = bits(S), d = bits(D), m = 0xFFFFFF;
    const Case cases[] = {
        {"SRCCOPY", SRCCOPY, rgb(s)},
        {"SRCAND", SRCAND, rgb(s & d)},
        {"SRCPAINT", SRCPAINT, rgb(s | d)},
        {"SRCINVERT", SRCINVERT, rgb(s ^ d)},
        {"SRCERASE", SRCERASE, rgb(s & (~d & m))},
        {"NOTSRCCOPY", NOTSRCCOPY, rgb(~s & m)},
        {"NOTSRCERASE", NOTSRCERASE, rgb(~(s | d) & m)},
        {"MERGECOPY", MERGECOPY, rgb(p & s)},
        {"MERGEPAINT", MERGEPAINT, rgb((~s & m) | d)},
        {"PATCOPY", PATCOPY, rgb(p)},
        {"PATPAINT", PATPAINT, rgb(p | (~s & m) | d)},
        {"PATINVERT", PATINVERT, rgb(p ^ d)},
        {"DSTINVERT", DSTINVERT, rgb(~d & m)},
        {"BLACKNESS", BLACKNESS, 0},
        {"WHITENESS", WHITENESS, kWhite},
    };
    for (const Case& c : cases) {
        MemoryDC dest(3, 2, D);
        MemoryDC src(3, 2, S);
        CBrush brush(P);
        dest.dc.SelectObject(&brush);
        EXPECT_TRUE(dest.dc.BitBlt(0, 0, 2, 2, &src.dc, 1, 0, c.rop)) << c.name;
        EXPECT_EQ(dest.dc.GetPixel(1, 1), c.expect) << c.name;
        EXPECT_EQ(dest.dc.GetPixel(2, 1), D) << c.name << ": outside the box";
    }
}

// A blit running past both surfaces into a clipped destination: only the
// visible pixels that have a source pixel change, each by the operation.
TEST(CDCRaster, UnstretchedBlitsChangeOnlyVisiblePixelsThatHaveASource) {
    const COLORREF P = RGB(0xF0, 0x0F, 0x33), D = RGB(0x3C, 0x5A, 0x96);
    auto bits = [](COLORREF c) {
        return (unsigned(GetRValue(c)) << 16) | (unsigned(GetGValue(c)) << 8) | GetBValue(c);
    };
    auto sourceAt = [](int x, int y) { return RGB(40 * x + 1, 50 * y + 2, 7 * x * y + 3); };
    struct Case {
        const char* name;
        DWORD rop;
        unsigned (*result)(unsigned p, unsigned s, unsigned d);
    };
    const Case cases[] = {
        {"SRCINVERT", SRCINVERT, [](unsigned, unsigned s, unsigned d) { return s ^ d; }},
        {"SRCAND", SRCAND, [](unsigned, unsigned s, unsigned d) { return s & d; }},
        {"MERGECOPY", MERGECOPY, [](unsigned p, unsigned s, unsigned) { return p & s; }},
    };
    for (const Case& c : cases) {
        MemoryDC src(4, 3, 0);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                src.dc.SetPixel(x, y, sourceAt(x, y));
        MemoryDC dest(7, 6, D);
        CBrush brush(P);
        dest.dc.SelectObject(&brush);
        // Viewport moved one pixel right; a hole in the middle of the clip.
        dest.dc.SetViewportOrg(1, 0);
        dest.dc.ExcludeClipRect(1, 2, 3, 3);
        // Box (-2, 1)-(5, 6) logical, from source (-1, 0): a column of the
        // box lies left of the surface, rows below the source's end.
        ASSERT_TRUE(dest.dc.BitBlt(-2, 1, 7, 5, &src.dc, -1, 0, c.rop)) << c.name;
        dest.dc.SetViewportOrg(0, 0);
        dest.dc.SelectClipRgn(nullptr);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 7; ++x) {
                const int lx = x - 1; // logical x of device x
                const int sx = lx + 2 - 1, sy = y - 1;
                const bool inBox = lx >= -2 && lx < 5 && y >= 1 && y < 6;
                const bool hole = lx >= 1 && lx < 3 && y == 2;
                const bool hasSource = sx >= 0 && sx < 4 && sy >= 0 && sy < 3;
                COLORREF want = D;
                if (inBox && !hole && hasSource) {
                    const unsigned r = c.result(bits(P), bits(sourceAt(sx, sy)), bits(D));
                    want = RGB((r >> 16) & 0xFF, (r >> 8) & 0xFF, r & 0xFF);
                }
                EXPECT_EQ(dest.dc.GetPixel(x, y), want) << c.name << " at " << x << "," << y;
            }
    }
}

TEST(CDCRaster, MonochromeSourceTakesDestinationTextAndBackgroundColours) {
    MonoDC mask({"#.", ".#"});
    MemoryDC dest(2, 2, RGB(9, 9, 9));
    dest.dc.SetTextColor(kRed);         // 0 bits
    dest.dc.SetBkColor(kBlue);          // 1 bits
    mask.dc.SetTextColor(RGB(1, 2, 3)); // the source DC's colours play no part
    ASSERT_TRUE(dest.dc.BitBlt(0, 0, 2, 2, &mask.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(dest.dc.GetPixel(0, 0), kRed);
    EXPECT_EQ(dest.dc.GetPixel(1, 0), kBlue);
    EXPECT_EQ(dest.dc.GetPixel(0, 1), kBlue);
    EXPECT_EQ(dest.dc.GetPixel(1, 1), kRed);
}

// Text in a colour between black and white on a monochrome strip, italic
// and underlined so that ink reaches past the characters' advances, leaves
// only black and white pixels: dark ink turns black.
TEST(CDCRaster, TextOnAMonochromeBitmapStaysTwoColoured) {
    MonoDC strip(std::vector<std::string>(40, std::string(220, '.')));
    LOGFONT lf{};
    lf.lfHeight = -30;
    lf.lfItalic = TRUE;
    lf.lfUnderline = TRUE;
    std::strcpy(lf.lfFaceName, "Arial");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    CFont* old = strip.dc.SelectObject(&font);
    strip.dc.SetBkMode(TRANSPARENT);
    strip.dc.SetTextColor(RGB(60, 60, 60));
    strip.dc.TextOut(12, 2, "Wavy fjord f", 12);
    strip.dc.SelectObject(old);
    int black = 0, other = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 220; ++x) {
            const COLORREF c = strip.dc.GetPixel(x, y);
            black += c == 0;
            other += c != 0 && c != kWhite;
        }
    EXPECT_EQ(other, 0);
    EXPECT_GT(black, 200);
}

TEST(CDCRaster, ColourSourceBecomesWhiteWhereItMatchesSourceBackground) {
    MemoryDC src(3, 1, kRed);
    src.dc.SetPixel(1, 0, kBlue);
    src.dc.SetPixel(2, 0, RGB(254, 0, 0)); // close is not equal
    src.dc.SetBkColor(kRed);
    MonoDC mask({"..."});
    ASSERT_TRUE(mask.dc.BitBlt(0, 0, 3, 1, &src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(mask.dc.GetPixel(0, 0), kWhite);
    EXPECT_EQ(mask.dc.GetPixel(1, 0), 0u);
    EXPECT_EQ(mask.dc.GetPixel(2, 0), 0u);
}

// The classic transparent draw: a mask from the image's background colour,
// then SRCINVERT / SRCAND / SRCINVERT leaves the background untouched.
TEST(CDCRaster, MaskAndInvertDrawLeavesTheBackgroundShowing) {
    MemoryDC image(3, 1, kWhite);
    image.dc.SetPixel(1, 0, kRed);
    MonoDC mask({"..."});
    image.dc.SetBkColor(kWhite);
    mask.dc.BitBlt(0, 0, 3, 1, &image.dc, 0, 0, SRCCOPY);
    MemoryDC screen(3, 1, RGB(0, 128, 0));
    screen.dc.SetTextColor(0);
    screen.dc.SetBkColor(kWhite);
    screen.dc.BitBlt(0, 0, 3, 1, &image.dc, 0, 0, SRCINVERT);
    screen.dc.BitBlt(0, 0, 3, 1, &mask.dc, 0, 0, SRCAND);
    screen.dc.BitBlt(0, 0, 3, 1, &image.dc, 0, 0, SRCINVERT);
    EXPECT_EQ(screen.dc.GetPixel(0, 0), RGB(0, 128, 0));
    EXPECT_EQ(screen.dc.GetPixel(1, 0), kRed);
    EXPECT_EQ(screen.dc.GetPixel(2, 0), RGB(0, 128, 0));
}

// A bitmap turned into a packed DIB the way pictures are before stretched
// drawing: a first GetDIBits for the format, a second for the bits.
std::vector<uint8_t> PackedDib(CBitmap& bm) {
    BITMAP info{};
    bm.GetBitmap(&info);
    int bits = info.bmPlanes * info.bmBitsPixel;
    int colours = bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
    std::vector<uint8_t> block(sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD));
    auto* bi = reinterpret_cast<BITMAPINFO*>(block.data());
    bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi->bmiHeader.biWidth = info.bmWidth;
    bi->bmiHeader.biHeight = info.bmHeight;
    bi->bmiHeader.biPlanes = 1;
    bi->bmiHeader.biBitCount = static_cast<WORD>(bits);
    bi->bmiHeader.biCompression = BI_RGB;
    CDC screen;
    screen.CreateScreenIC();
    GetDIBits(screen.GetSafeHdc(), bm, 0, info.bmHeight, nullptr, bi, DIB_RGB_COLORS);
    size_t image = bi->bmiHeader.biSizeImage;
    if (image == 0)
        image = (info.bmWidth * bits + 31) / 32 * 4 * info.bmHeight;
    block.resize(block.size() + image);
    bi = reinterpret_cast<BITMAPINFO*>(block.data());
    uint8_t* pixels = block.data() + sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD);
    EXPECT_EQ(GetDIBits(screen.GetSafeHdc(), bm, 0, info.bmHeight, pixels, bi, DIB_RGB_COLORS),
              info.bmHeight);
    return block;
}

// Pictures with magenta as their transparent colour: a mask made once by
// copying with magenta as the background, magenta blackened in the picture,
// then the mask ANDed and the picture ORed onto the target, plain or
// stretched through DIBs.
TEST(CDCRaster, MagentaKeyedPicturesLetTheTargetShowThrough) {
    const COLORREF kMagenta = RGB(255, 0, 255), kGreen = RGB(0, 128, 0), kYellow = RGB(255, 255, 0);
    MemoryDC image(3, 2, kMagenta);
    image.dc.SetPixel(1, 0, kRed);
    image.dc.SetPixel(0, 1, kBlue);
    image.dc.SetPixel(2, 1, kYellow);
    const COLORREF picture[2][3] = {{kMagenta, kRed, kMagenta}, {kBlue, kMagenta, kYellow}};

    MonoDC mask({"...", "..."});
    image.dc.SetBkColor(kMagenta);
    ASSERT_TRUE(mask.dc.BitBlt(0, 0, 3, 2, &image.dc, 0, 0, SRCCOPY));
    image.dc.SetBkColor(0);
    image.dc.SetTextColor(kWhite);
    ASSERT_TRUE(image.dc.BitBlt(0, 0, 3, 2, &mask.dc, 0, 0, SRCAND));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            bool key = picture[y][x] == kMagenta;
            EXPECT_EQ(mask.dc.GetPixel(x, y), key ? kWhite : 0u) << x << "," << y;
            EXPECT_EQ(image.dc.GetPixel(x, y), key ? 0u : picture[y][x]) << x << "," << y;
        }

    // Unstretched.
    MemoryDC target(6, 4, kGreen);
    target.dc.SetBkColor(kWhite);
    target.dc.SetTextColor(0);
    ASSERT_TRUE(target.dc.BitBlt(1, 1, 3, 2, &mask.dc, 0, 0, SRCAND));
    ASSERT_TRUE(target.dc.BitBlt(1, 1, 3, 2, &image.dc, 0, 0, SRCPAINT));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            COLORREF want = picture[y][x] == kMagenta ? kGreen : picture[y][x];
            EXPECT_EQ(target.dc.GetPixel(1 + x, 1 + y), want) << x << "," << y;
        }
    EXPECT_EQ(target.dc.GetPixel(0, 0), kGreen);

    // Stretched to twice the size through DIBs of the mask and the picture.
    // The one-bit DIB draws through its own colour table, whatever the
    // target's text and background colours.
    std::vector<uint8_t> maskDib = PackedDib(mask.bm), imageDib = PackedDib(image.bm);
    auto* mi = reinterpret_cast<const BITMAPINFO*>(maskDib.data());
    auto* ii = reinterpret_cast<const BITMAPINFO*>(imageDib.data());
    ASSERT_EQ(mi->bmiHeader.biBitCount, 1);
    MemoryDC big(6, 4, kGreen);
    big.dc.SetBkColor(kRed);
    big.dc.SetTextColor(kBlue);
    EXPECT_EQ(big.dc.StretchDIBits(0, 0, 6, 4, 0, 0, 3, 2,
                                   maskDib.data() + sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD),
                                   mi, DIB_RGB_COLORS, SRCAND),
              2);
    EXPECT_EQ(big.dc.StretchDIBits(0, 0, 6, 4, 0, 0, 3, 2,
                                   imageDib.data() + sizeof(BITMAPINFOHEADER), ii, DIB_RGB_COLORS,
                                   SRCPAINT),
              2);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            COLORREF src = picture[y / 2][x / 2];
            EXPECT_EQ(big.dc.GetPixel(x, y), src == kMagenta ? kGreen : src) << x << "," << y;
        }

    // Drawn plainly afterwards, the blackened key shows black.
    MemoryDC plain(3, 2, kGreen);
    plain.dc.BitBlt(0, 0, 3, 2, &image.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(plain.dc.GetPixel(0, 0), 0u);
    EXPECT_EQ(plain.dc.GetPixel(1, 0), kRed);
}

TEST(CDCRaster, CompatibleBitmapOfAFreshMemoryDCIsMonochrome) {
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap bm;
    ASSERT_TRUE(bm.CreateCompatibleBitmap(&mem, 4, 4));
    BITMAP info{};
    bm.GetBitmap(&info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    MemoryDC colour(2, 2, kRed);
    CBitmap bm2;
    bm2.CreateCompatibleBitmap(&colour.dc, 4, 4);
    bm2.GetBitmap(&info);
    EXPECT_NE(info.bmBitsPixel, 1);
    // Drawing in colour on a monochrome bitmap gives black or white only.
    CBitmap* old = mem.SelectObject(&bm);
    mem.FillSolidRect(0, 0, 4, 4, RGB(200, 200, 200));
    EXPECT_EQ(mem.GetPixel(0, 0), kWhite);
    mem.FillSolidRect(0, 0, 4, 4, RGB(0, 0, 200));
    EXPECT_EQ(mem.GetPixel(0, 0), 0u);
    mem.SelectObject(old);
}

TEST(CDCRaster, StretchBltScalesAndMirrorsByNearestPixel) {
    MonoDC src({"#."});
    MemoryDC dest(4, 1, RGB(9, 9, 9));
    dest.dc.SetTextColor(0);
    dest.dc.SetBkColor(kWhite);
    ASSERT_TRUE(dest.dc.StretchBlt(0, 0, 4, 1, &src.dc, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dest.dc.GetPixel(0, 0), 0u);
    EXPECT_EQ(dest.dc.GetPixel(1, 0), 0u);
    EXPECT_EQ(dest.dc.GetPixel(2, 0), kWhite);
    EXPECT_EQ(dest.dc.GetPixel(3, 0), kWhite);
    ASSERT_TRUE(dest.dc.StretchBlt(3, 0, -4, 1, &src.dc, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dest.dc.GetPixel(0, 0), kWhite);
    EXPECT_EQ(dest.dc.GetPixel(3, 0), 0u);
}

// Shrinking: black-on-white (the default) keeps a black pixel of the
// dropped ones, white-on-black a white one, colour-on-colour the nearest.
TEST(CDCRaster, ShrinkingFollowsTheStretchMode) {
    struct Case {
        int mode;
        const char* source; // one row, shrunk to two pixels
        const char* result;
    } cases[] = {
        {0, "..#...#.", "##"}, // the DC's default mode
        {BLACKONWHITE, "..#...#.", "##"},
        {COLORONCOLOR, "..#...#.", ".."},
        {HALFTONE, "#......#", "#."},
        {WHITEONBLACK, "##.####.", ".."},
        {COLORONCOLOR, "##.####.", "##"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        SCOPED_TRACE(c.mode);
        MonoDC src({c.source});
        MemoryDC dest(2, 1, kRed);
        dest.dc.SetTextColor(0);
        dest.dc.SetBkColor(kWhite);
        if (c.mode)
            dest.dc.SetStretchBltMode(c.mode);
        else
            EXPECT_EQ(dest.dc.GetStretchBltMode(), BLACKONWHITE);
        ASSERT_TRUE(dest.dc.StretchBlt(0, 0, 2, 1, &src.dc, 0, 0, 8, 1, SRCCOPY));
        std::string got;
        for (int x = 0; x < 2; ++x)
            got += dest.dc.GetPixel(x, 0) == 0 ? '#' : dest.dc.GetPixel(x, 0) == kWhite ? '.' : '?';
        EXPECT_EQ(got, c.result);
    }
}

TEST(CDCRaster, PatBltWithHatchAndMonoPatternUsesDCColours) {
    MemoryDC dest(8, 8, kWhite);
    MonoDC tile({"#.", ".#"});
    CBrush pattern(&tile.bm);
    dest.dc.SelectObject(&pattern);
    dest.dc.SetTextColor(kRed);
    dest.dc.SetBkColor(kBlue);
    ASSERT_TRUE(dest.dc.PatBlt(0, 0, 4, 4, PATCOPY));
    EXPECT_EQ(dest.dc.GetPixel(0, 0), kRed);
    EXPECT_EQ(dest.dc.GetPixel(1, 0), kBlue);
    EXPECT_EQ(dest.dc.GetPixel(1, 1), kRed);
    // PATINVERT twice restores the pixels.
    dest.dc.PatBlt(0, 0, 4, 4, PATINVERT);
    dest.dc.PatBlt(0, 0, 4, 4, PATINVERT);
    EXPECT_EQ(dest.dc.GetPixel(0, 0), kRed);
    EXPECT_FALSE(dest.dc.PatBlt(0, 0, 1, 1, SRCCOPY)); // needs a source
}

TEST(CDCRaster, PixelsFloodFillAndInversion) {
    MemoryDC c(6, 6, kWhite);
    CPen pen(PS_SOLID, 1, 0);
    c.dc.SelectObject(&pen);
    c.dc.SelectStockObject(NULL_BRUSH);
    c.dc.Rectangle(0, 0, 5, 5);
    CBrush red(kRed);
    c.dc.SelectObject(&red);
    ASSERT_TRUE(c.dc.FloodFill(2, 2, 0));
    EXPECT_EQ(c.dc.GetPixel(1, 1), kRed);
    EXPECT_EQ(c.dc.GetPixel(3, 3), kRed);
    EXPECT_EQ(c.dc.GetPixel(0, 0), 0u);
    EXPECT_EQ(c.dc.GetPixel(5, 5), kWhite); // outside the border
    CRect r(0, 0, 2, 1);
    c.dc.InvertRect(&r);
    EXPECT_EQ(c.dc.GetPixel(0, 0), kWhite);
    EXPECT_EQ(c.dc.GetPixel(6, 6), CLR_INVALID);
    CRect focus(0, 0, 6, 6);
    c.dc.DrawFocusRect(&focus);
    EXPECT_EQ(c.dc.GetPixel(2, 0), kWhite); // every other pixel inverted
    EXPECT_EQ(c.dc.GetPixel(3, 0), 0u);
    c.dc.DrawFocusRect(&focus);
    EXPECT_EQ(c.dc.GetPixel(2, 0), 0u);
}

} // namespace cdc_raster_test

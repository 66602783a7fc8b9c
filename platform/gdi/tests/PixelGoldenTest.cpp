// A few whole pictures compared with stored PNGs, with a tolerance for
// anti-aliased glyph edges.  On a mismatch the actual picture, the expected
// one and a difference image go to golden-failures/ beside the test
// program.  QOR_UPDATE_GOLDEN=1 rewrites the stored pictures.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CPreviewDC.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/testing/GoldenFiles.h"

namespace fs = std::filesystem;

namespace pixel_golden_test {

// Golden images live in the source tree; the compiler may record this file's
// name relative to the build folder, so the tree's place is compiled in.
fs::path GoldenDir() {
#ifdef QOR_SOURCE_DIR
    return fs::path(QOR_SOURCE_DIR) / "platform" / "gdi" / "tests" / "golden";
#else
    return fs::path(__FILE__).parent_path() / "golden";
#endif
}

fs::path FailureDir() {
    return ctest::GoldenFailureDir();
}

uint32_t Px(cairo_surface_t* s, int x, int y) {
    auto* d = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    return d[y * cairo_image_surface_get_stride(s) / 4 + x] & 0xFFFFFF;
}

// Pixels differing by more than `channel` in any channel may make up at most
// `share` of the picture.
void ExpectLooksLike(cairo_surface_t* actual, const char* name, int channel = 64,
                     double share = 0.01) {
    cairo_surface_flush(actual);
    fs::path golden = GoldenDir() / (std::string(name) + ".png");
    if (ctest::UpdatingGolden()) {
        cairo_surface_write_to_png(actual, golden.c_str());
        return;
    }
    cairo_surface_t* expected = cairo_image_surface_create_from_png(golden.c_str());
    int w = cairo_image_surface_get_width(actual), h = cairo_image_surface_get_height(actual);
    bool loaded = cairo_surface_status(expected) == CAIRO_STATUS_SUCCESS;
    bool sameSize = loaded && cairo_image_surface_get_width(expected) == w &&
                    cairo_image_surface_get_height(expected) == h;
    int bad = 0;
    cairo_surface_t* diff = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    if (sameSize) {
        cairo_surface_flush(expected);
        auto* dd = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(diff));
        int ds = cairo_image_surface_get_stride(diff) / 4;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t a = Px(actual, x, y), e = Px(expected, x, y);
                int worst = 0;
                for (int shift : {0, 8, 16})
                    worst = std::max(worst,
                                     std::abs(int((a >> shift) & 0xFF) - int((e >> shift) & 0xFF)));
                bool off = worst > channel;
                bad += off;
                dd[y * ds + x] = off ? 0xFF0000 : (worst ? 0xFFFF00 : 0xFFFFFF);
            }
        cairo_surface_mark_dirty(diff);
    }
    bool ok = sameSize && bad <= share * w * h;
    if (!ok) {
        fs::create_directories(FailureDir());
        std::string base = (FailureDir() / name).string();
        cairo_surface_write_to_png(actual, (base + ".actual.png").c_str());
        if (loaded)
            cairo_surface_write_to_png(expected, (base + ".expected.png").c_str());
        if (sameSize)
            cairo_surface_write_to_png(diff, (base + ".diff.png").c_str());
    }
    EXPECT_TRUE(loaded) << golden << " is missing; see " << FailureDir();
    EXPECT_TRUE(!loaded || sameSize) << name << ": size differs; see " << FailureDir();
    EXPECT_TRUE(!sameSize || ok) << name << ": " << bad << " pixels differ; see " << FailureDir();
    cairo_surface_destroy(diff);
    cairo_surface_destroy(expected);
}

cairo_surface_t* White(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

LOGFONT Font(const char* face, int height, int weight = FW_NORMAL, bool italic = false) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    std::strcpy(lf.lfFaceName, face);
    return lf;
}

TEST(PixelGolden, ShapesPensAndBrushes) {
    cairo_surface_t* s = White(160, 90);
    CDC dc;
    dc.AttachToSurface(s, POINT{0, 0}, static_cast<const RECT*>(nullptr));
    CPen thick(PS_SOLID, 3, RGB(0, 0, 128)), dash(PS_DASH, 1, RGB(128, 0, 0));
    CBrush hatch(HS_DIAGCROSS, RGB(0, 128, 0)), yellow(RGB(255, 255, 0));
    dc.SelectObject(&thick);
    dc.SelectObject(&yellow);
    dc.Ellipse(5, 5, 65, 45);
    dc.SelectObject(&dash);
    dc.SelectObject(&hatch);
    dc.RoundRect(75, 5, 150, 45, 16, 16);
    POINT star[5] = {{30, 50}, {45, 85}, {10, 62}, {50, 62}, {15, 85}};
    dc.SetPolyFillMode(WINDING);
    dc.SelectObject(&yellow);
    dc.Polygon(star, 5);
    CRect edge(70, 55, 150, 85);
    dc.DrawEdge(&edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    dc.Draw3dRect(75, 60, 20, 20, RGB(128, 128, 128), RGB(255, 255, 255));
    dc.DetachFromSurface();
    ExpectLooksLike(s, "shapes", 0, 0); // shapes are exact
    cairo_surface_destroy(s);
}

TEST(PixelGolden, TextInTheProgramsFaces) {
    cairo_surface_t* s = White(220, 110);
    CDC dc;
    dc.AttachToSurface(s, POINT{0, 0}, static_cast<const RECT*>(nullptr));
    struct Line {
        LOGFONT lf;
        const char* text;
    } lines[] = {
        {Font("Arial", -13), "Arial 10 \x95 Quarterly \x96 Tax"},
        {Font("Times New Roman", -16, FW_BOLD), "Times bold \xC9t\xE9 caf\xE9"},
        {Font("Courier New", -13, FW_NORMAL, true), "Courier 1,234.56"},
        {Font("MS Sans Serif", -11), "MS Sans Serif \x97 8 pt"},
    };
    int y = 4;
    for (const Line& l : lines) {
        CFont f;
        f.CreateFontIndirect(&l.lf);
        CFont* old = dc.SelectObject(&f);
        dc.TextOut(4, y, l.text);
        y += dc.GetTextExtent("x", 1).cy + 2;
        dc.SelectObject(old);
    }
    CFont small;
    LOGFONT lf = Font("Arial", -11);
    lf.lfUnderline = TRUE;
    small.CreateFontIndirect(&lf);
    dc.SelectObject(&small);
    dc.SetBkColor(RGB(0, 0, 128));
    dc.SetTextColor(RGB(255, 255, 255));
    CRect box(120, 60, 216, 106);
    dc.DrawText("Wrapped &text in a centred box", -1, &box, DT_WORDBREAK | DT_CENTER);
    dc.DetachFromSurface();
    ExpectLooksLike(s, "text");
    cairo_surface_destroy(s);
}

TEST(PixelGolden, PreviewPaintsThePrinterPageScaledDown) {
    CRecordingDC printer;
    CRecordingDC::MakePrinter(printer, 300, 2550, 3300, 75);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 120, 150);
    CPreviewDC preview;
    ASSERT_TRUE(preview.Create(&printer, s, POINT{8, 8}, 0.04, nullptr));
    EXPECT_EQ(preview.GetDeviceCaps(LOGPIXELSX), 300);
    preview.FillSolidRect(-75, -75, 2550, 3300, RGB(255, 255, 255));
    CFont f;
    f.CreatePointFont(240, "Arial", &preview);
    preview.SelectObject(&f);
    CFont same;
    same.CreatePointFont(240, "Arial", &printer);
    printer.SelectObject(&same);
    // Layout measures exactly as on the printer.
    EXPECT_EQ(preview.GetTextExtent("Form 1040-ES"), printer.GetTextExtent("Form 1040-ES"));
    preview.SetBkMode(TRANSPARENT);
    preview.TextOut(100, 100, "Form 1040-ES");
    CPen pen(PS_SOLID, 10, RGB(0, 0, 0));
    preview.SelectObject(&pen);
    preview.SelectStockObject(NULL_BRUSH);
    preview.Rectangle(0, 0, 2400, 3150);
    preview.DeleteDC();
    ExpectLooksLike(s, "preview");
    cairo_surface_flush(s);
    EXPECT_EQ(Px(s, 4, 4), 0u) << "outside the page is left alone";
    cairo_surface_destroy(s);
}

// A white 300 dpi page previewed at `scale` on a w x h screen surface.
struct PreviewPage {
    CRecordingDC printer;
    CPreviewDC dc;
    cairo_surface_t* surface;
    PreviewPage(int w, int h, double scale) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        CRecordingDC::MakePrinter(printer, 300, 2550, 3300, 0);
        EXPECT_TRUE(dc.Create(&printer, surface, POINT{0, 0}, scale, nullptr));
        dc.FillSolidRect(0, 0, static_cast<int>(w / scale), static_cast<int>(h / scale),
                         RGB(255, 255, 255));
    }
    ~PreviewPage() {
        dc.DeleteDC();
        cairo_surface_destroy(surface);
    }
    uint32_t At(int x, int y) {
        cairo_surface_flush(surface);
        return Px(surface, x, y);
    }
};

// The scaled preview has no pixels to combine bit by bit; inverting and
// masking still come out right over black and white.
TEST(PixelGolden, PreviewInvertsAndMasksOverBlackAndWhite) {
    PreviewPage page(20, 20, 0.5);
    CPreviewDC& preview = page.dc;
    preview.FillSolidRect(0, 0, 20, 40, RGB(0, 0, 0));
    CRect all(0, 0, 40, 40);
    preview.InvertRect(&all);
    EXPECT_EQ(page.At(5, 5), 0xFFFFFFu);
    EXPECT_EQ(page.At(15, 5), 0u);
    preview.InvertRect(&all);
    EXPECT_EQ(page.At(5, 5), 0u);
    EXPECT_EQ(page.At(15, 5), 0xFFFFFFu);

    CBrush red(RGB(255, 0, 0));
    preview.SelectObject(&red);
    preview.SelectStockObject(NULL_PEN);
    preview.SetROP2(R2_MASKPEN);
    preview.Rectangle(0, 0, 41, 41);
    EXPECT_EQ(page.At(5, 5), 0u);         // black stays black
    EXPECT_EQ(page.At(15, 5), 0xFF0000u); // white takes the pen
    preview.SelectStockObject(WHITE_BRUSH);
}

// A magenta-keyed picture (mask ANDed, picture ORed) and an XORed block on
// the scaled preview, over a page half black and half white.
TEST(PixelGolden, PreviewCombinesPicturesWithThePage) {
    PreviewPage page(4, 4, 0.5);
    CPreviewDC& preview = page.dc;
    preview.FillSolidRect(0, 4, 8, 4, RGB(0, 0, 0)); // lower half black
    // Picture: key (already blackened), red; mask: key white.
    CDC image, mask;
    image.CreateCompatibleDC(&preview);
    mask.CreateCompatibleDC(&preview);
    CBitmap ib, mb;
    ib.CreateBitmap(2, 1, 1, 32, nullptr);
    mb.CreateBitmap(2, 1, 1, 1, nullptr);
    CBitmap* oldImage = image.SelectObject(&ib);
    CBitmap* oldMask = mask.SelectObject(&mb);
    image.SetPixel(0, 0, RGB(0, 0, 0));
    image.SetPixel(1, 0, RGB(255, 0, 0));
    mask.SetPixel(0, 0, RGB(255, 255, 255));
    mask.SetPixel(1, 0, RGB(0, 0, 0));
    preview.SetBkColor(RGB(255, 255, 255));
    preview.SetTextColor(0);
    ASSERT_TRUE(preview.StretchBlt(0, 0, 8, 8, &mask, 0, 0, 2, 1, SRCAND));
    ASSERT_TRUE(preview.StretchBlt(0, 0, 8, 8, &image, 0, 0, 2, 1, SRCPAINT));
    EXPECT_EQ(page.At(0, 0), 0xFFFFFFu); // the key shows the page
    EXPECT_EQ(page.At(0, 3), 0u);
    EXPECT_EQ(page.At(3, 0), 0xFF0000u); // the picture shows itself
    EXPECT_EQ(page.At(3, 3), 0xFF0000u);
    // XOR of red: white becomes cyan, black becomes red.
    ASSERT_TRUE(preview.StretchBlt(0, 0, 4, 8, &image, 1, 0, 1, 1, SRCINVERT));
    EXPECT_EQ(page.At(0, 0), 0x00FFFFu);
    EXPECT_EQ(page.At(0, 3), 0xFF0000u);
    image.SelectObject(oldImage);
    mask.SelectObject(oldMask);
}

// A 50% shading (alternate dots) shrunk eight times shows as even grey,
// not as whatever dots the screen pixels happen to hit.
TEST(PixelGolden, PreviewShadingAveragesToGrey) {
    PreviewPage page(10, 10, 0.125);
    CBitmap dots;
    const BYTE rows[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
    ASSERT_TRUE(dots.CreateBitmap(8, 8, 1, 1, rows));
    CBrush shade(&dots);
    page.dc.SetTextColor(0);
    page.dc.SetBkColor(RGB(255, 255, 255));
    CRect area(0, 0, 80, 80);
    page.dc.FillRect(&area, &shade);
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 8; ++x) {
            int red = (page.At(x, y) >> 16) & 0xFF;
            EXPECT_GT(red, 64) << x << "," << y;
            EXPECT_LT(red, 192) << x << "," << y;
        }
}

// A shading far from the page's corner, with an odd brush origin, shows
// exactly what cairo's own averaging of the repeated 8 x 8 tile gives.
TEST(PixelGolden, PreviewShadingMatchesTheRepeatedTileAnywhere) {
    const double scale = 1.0 / 3;
    PreviewPage page(500, 300, scale);
    const BYTE rows[16] = {0x88, 0, 0x22, 0, 0xC0, 0, 0x03, 0, 0x81, 0, 0x18, 0, 0x24, 0, 0x42, 0};
    CBitmap dots;
    ASSERT_TRUE(dots.CreateBitmap(8, 8, 1, 1, rows));
    CBrush shade(&dots);
    page.dc.SetTextColor(0);
    page.dc.SetBkColor(RGB(255, 255, 255));
    page.dc.SetBrushOrg(3, 5);
    CRect area(1003, 611, 1403, 811);
    page.dc.FillRect(&area, &shade);

    cairo_surface_t* expected = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 500, 300);
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(tile));
    const int stride = cairo_image_surface_get_stride(tile) / 4;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            px[y * stride + x] = (rows[y * 2] & (0x80 >> x)) ? 0xFFFFFF : 0;
    cairo_surface_mark_dirty(tile);
    cairo_t* cr = cairo_create(expected);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, -3, -5);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, 1003, 611, 400, 200);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
    cairo_destroy(cr);
    cairo_surface_destroy(tile);
    cairo_surface_flush(expected);

    int grey = 0, differing = 0;
    for (int y = 200; y < 272; ++y)
        for (int x = 330; x < 470; ++x) {
            const int got = (page.At(x, y) >> 16) & 0xFF;
            const int want = (Px(expected, x, y) >> 16) & 0xFF;
            differing += std::abs(got - want) > 1;
            grey += got > 0 && got < 255;
        }
    cairo_surface_destroy(expected);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(grey, 1000) << "the area is shaded";
}

// A text strip copied onto a page shrunk ten times on the screen: a one-dot
// stroke must still show, greyed, rather than fall between the pixels.
TEST(PixelGolden, ThinStrokesSurviveThePreviewShrink) {
    PreviewPage page(40, 20, 0.1);
    CPreviewDC& preview = page.dc;
    CDC mem;
    mem.CreateCompatibleDC(&preview);
    CBitmap strip;
    strip.CreateBitmap(100, 20, 1, 1, nullptr);
    CBitmap* old = mem.SelectObject(&strip);
    mem.PatBlt(0, 0, 100, 20, WHITENESS);
    mem.PatBlt(33, 0, 1, 20, BLACKNESS);
    preview.SetTextColor(0);
    preview.SetBkColor(RGB(255, 255, 255));
    ASSERT_TRUE(preview.BitBlt(0, 0, 100, 20, &mem, 0, 0, SRCAND));
    mem.SelectObject(old);
    int darkest = 255;
    for (int x = 0; x < 12; ++x)
        darkest = std::min<int>(darkest, (page.At(x, 1) >> 16) & 0xFF);
    EXPECT_LT(darkest, 245);
    EXPECT_EQ(page.At(0, 1), 0xFFFFFFu); // away from the stroke the page stays white
    EXPECT_EQ(page.At(8, 1), 0xFFFFFFu);
}

} // namespace pixel_golden_test

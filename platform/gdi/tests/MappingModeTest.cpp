/*
 * Checks how a device context converts between logical and device units, for points, sizes, fonts,
 * shapes and clips. A test sets the mapping mode first, then extents and origins where the mode
 * lets them change, and compares the result with values worked out by hand. The order matters,
 * because modes with a fixed scale ignore new extents. Most tests use a recording DC, either plain
 * or set up as a printer of known resolution; one draws on a cairo surface to look at real pixels.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/CRecordingDC.h"

namespace mapping_mode_test {

CPoint ToDevice(CDC& dc, int x, int y) {
    CPoint p(x, y);
    dc.LPtoDP(&p);
    return p;
}

TEST(MappingMode, MetricAndEnglishModesFollowTheDeviceResolution) {
    struct Case {
        int mode;
        int units; // logical units in one inch
    } cases[] = {{MM_LOMETRIC, 254},
                 {MM_HIMETRIC, 2540},
                 {MM_LOENGLISH, 100},
                 {MM_HIENGLISH, 1000},
                 {MM_TWIPS, 1440}};
    for (int dpi : {96, 300, 600}) {
        CRecordingDC dc;
        CRecordingDC::MakePrinter(dc, dpi, 8 * dpi, 10 * dpi, 0);
        for (const Case& c : cases) {
            dc.SetMapMode(c.mode);
            // y grows upwards in these modes.
            EXPECT_EQ(ToDevice(dc, c.units, -2 * c.units), CPoint(dpi, 2 * dpi))
                << c.mode << " at " << dpi;
            CPoint back(dpi, 2 * dpi);
            dc.DPtoLP(&back);
            EXPECT_EQ(back, CPoint(c.units, -2 * c.units));
        }
    }
}

TEST(MappingMode, AnisotropicScalesEachAxisWithOrigins) {
    CRecordingDC dc;
    // SetMapMode returns the mode it replaces, so this also shows that a new DC starts in MM_TEXT.
    EXPECT_EQ(dc.SetMapMode(MM_ANISOTROPIC), MM_TEXT);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(500, -250);
    dc.SetWindowOrg(100, 100);
    dc.SetViewportOrg(10, 300);
    EXPECT_EQ(ToDevice(dc, 100, 100), CPoint(10, 300));
    // x is (300 - 100) * 500 / 1000 + 10 = 110, and y is (500 - 100) * -250 / 1000 + 300 = 200.
    EXPECT_EQ(ToDevice(dc, 300, 500), CPoint(110, 200));
    CSize s(1000, 1000);
    // A size ignores the origins and comes back positive, although the y extent is negative.
    dc.LPtoDP(&s);
    EXPECT_EQ(s, CSize(500, 250));
    // Extents are fixed in MM_TEXT.
    dc.SetMapMode(MM_TEXT);
    dc.SetWindowExt(5, 5);
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
}

TEST(MappingMode, IsotropicKeepsUnitsSquare) {
    CRecordingDC dc;
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(400, -200);
    // The extents ask for 4 pixels per unit across and 2 down. The smaller scale wins on both
    // axes, and y keeps its sign. The window extent is set first because the viewport is fitted to
    // it.
    EXPECT_EQ(dc.GetViewportExt(), CSize(200, -200));
    EXPECT_EQ(ToDevice(dc, 50, 50), CPoint(100, -100));
}

TEST(MappingMode, ShapesAndTextKeepLogicalUnitsInTheLogAndScaleOnPixels) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 120, 120);
    CDC dc;
    dc.AttachToSurface(s, POINT{0, 0}, static_cast<const RECT*>(nullptr));
    dc.SetMapMode(MM_LOENGLISH);
    dc.SetViewportOrg(0, 0);
    CRect r(0, 0, 100, -50);
    CBrush white(RGB(255, 255, 255));
    dc.FillRect(&r, &white);
    cairo_surface_flush(s);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    int stride = cairo_image_surface_get_stride(s) / 4;
    // At 96 dpi, 100 by 50 hundredths of an inch cover 96 by 48 pixels, so (95,47) is the last
    // white one. The surface starts out black.
    EXPECT_EQ(px[47 * stride + 95] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(px[48 * stride + 95] & 0xFFFFFF, 0u);
    EXPECT_EQ(px[47 * stride + 96] & 0xFFFFFF, 0u);
    dc.DeleteDC();
    cairo_surface_destroy(s);

    CRecordingDC rec;
    rec.SetMapMode(MM_LOENGLISH);
    CFont font;
    font.CreatePointFont(120, "Arial", &rec); // 12 points = 1/6 inch
    LOGFONT lf;
    font.GetLogFont(&lf);
    // A sixth of an inch is 16.67 hundredths, rounded to 17; the minus sign asks for character
    // height.
    EXPECT_EQ(lf.lfHeight, -17);
    rec.SelectObject(&font);
    TEXTMETRIC tm;
    rec.GetTextMetrics(&tm);
    CRecordingDC screen;
    CFont same;
    same.CreatePointFont(120, "Arial", &screen);
    screen.SelectObject(&same);
    TEXTMETRIC tmScreen;
    screen.GetTextMetrics(&tmScreen);
    // Same size on the device, reported in hundredths of an inch.
    EXPECT_NEAR(tm.tmHeight, tmScreen.tmHeight * 100 / 96, 2);
    rec.Rectangle(0, 0, 100, -100);
    EXPECT_EQ(rec.Lines().back(), "Rectangle 0,0,100,-100 pen=solid/1/#000000 brush=solid/#FFFFFF");
}

TEST(MappingMode, ClipBoxIsReportedInLogicalUnits) {
    CRecordingDC dc(200, 100);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(2, 2);
    dc.SetViewportExt(1, 1);
    CRect box;
    dc.GetClipBox(&box);
    // Two logical units make one pixel, so the 200x100 surface measures 400x200.
    EXPECT_EQ(box, CRect(0, 0, 400, 200));
    dc.IntersectClipRect(0, 0, 100, 100);
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 100, 100));
    // The clip ends at pixel 50: 98 falls on pixel 49, inside it, and 102 on pixel 51, outside.
    EXPECT_TRUE(dc.PtVisible(98, 98));
    EXPECT_FALSE(dc.PtVisible(102, 50));
}

TEST(MappingMode, ClipOffsetsAreLogicalDistances) {
    struct Case {
        int mode;
        int dx, dy;    // logical offset
        CPoint inside; // logical points after the move
        // In the second case the clip covers y from 0 to -100 and moves up by 30, leaving 30 to
        // -70, so -5 is still inside and -90 is not.
        CPoint outside;
    } cases[] = {
        // One unit is one dot at 100 dpi; y grows upwards.
        {MM_LOENGLISH, 50, -50, {120, -120}, {20, -20}},
        {MM_LOENGLISH, 0, 30, {10, -5}, {10, -90}},
        {MM_TEXT, 50, 50, {120, 120}, {20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CRecordingDC dc;
        CRecordingDC::MakePrinter(dc, 100, 850, 1100, 0);
        dc.SetMapMode(c.mode);
        // The clip has to extend down the page from the origin, which is towards negative y except
        // in MM_TEXT.
        int sign = c.mode == MM_TEXT ? 1 : -1;
        dc.IntersectClipRect(0, 0, 100, 100 * sign);
        dc.OffsetClipRgn(c.dx, c.dy);
        EXPECT_TRUE(dc.PtVisible(c.inside.x, c.inside.y));
        EXPECT_FALSE(dc.PtVisible(c.outside.x, c.outside.y));
    }
}

} // namespace mapping_mode_test

/*
 * Draws on a recording device context and compares the text lines it logs, the sizes it measures
 * and the objects it holds with fixed expectations. Output calls each yield one line, while
 * selections and colours show up only as attributes of later lines. Two tests turn the context
 * into a printer first, so that measurements can be checked against a chosen resolution. The last
 * two work on handles: which CDC a handle maps to, and what remains of handle, wrapper and
 * selected bitmap once the DC is deleted.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/CRecordingDC.h"

namespace recording_dc_test {

// MoveTo logs nothing of its own: its point appears as the start of the LineTo line. The expected
// text must match in full, so an extra line for a selection or a mode change would fail here too.
TEST(RecordingDC, LogsEachCallWithPenBrushAndFont) {
    CRecordingDC dc;
    CPen dot(PS_DOT, 1, RGB(255, 0, 0));
    CBrush hatch(HS_CROSS, RGB(0, 0, 255));
    dc.SelectObject(&dot);
    dc.SelectObject(&hatch);
    dc.MoveTo(1, 2);
    dc.LineTo(30, 2);
    dc.Rectangle(0, 0, 10, 20);
    dc.Ellipse(5, 5, 15, 15);
    POINT tri[3] = {{0, 0}, {10, 0}, {5, 8}};
    dc.Polygon(tri, 3);
    CFont font;
    // The size is in tenths of a point: 100 is 10 points, and 10 * 96 / 72 = 13.3 gives the height
    // -13 in the log.
    font.CreatePointFont(100, "Times New Roman", &dc);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 128, 0));
    // The count of 11 covers "Hi ", the seven characters of the quoted word and the single byte
    // 0x95, which the log writes as an escape.
    dc.TextOut(3, 4, "Hi \"there\"\x95", 11);
    EXPECT_EQ(dc.Text(),
              "LineTo 1,2 30,2 pen=dot/1/#FF0000\n"
              "Rectangle 0,0,10,20 pen=dot/1/#FF0000 brush=hatch4/#0000FF\n"
              "Ellipse 5,5,15,15 pen=dot/1/#FF0000 brush=hatch4/#0000FF\n"
              "Polygon 0,0 10,0 5,8 pen=dot/1/#FF0000 brush=hatch4/#0000FF\n"
              "TextOut 3,4 \"Hi \\\"there\\\"\\x95\" font=Times New Roman/-13/400 #008000\n");
}

TEST(RecordingDC, SaveAndRestoreBringBackObjectsAndColours) {
    CRecordingDC dc;
    // Saved before anything is changed, so restoring this level must bring back the default pen,
    // brush, colours and mapping mode.
    int level = dc.SaveDC();
    CPen red(PS_SOLID, 2, RGB(255, 0, 0));
    dc.SelectObject(&red);
    dc.FillSolidRect(0, 0, 5, 5, RGB(1, 2, 3)); // leaves the background colour set
    EXPECT_EQ(dc.GetBkColor(), RGB(1, 2, 3));
    dc.SetMapMode(MM_LOMETRIC);
    ASSERT_TRUE(dc.RestoreDC(level));
    EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    dc.Rectangle(0, 0, 1, 1);
    EXPECT_EQ(dc.Lines().back(), "Rectangle 0,0,1,1 pen=solid/1/#000000 brush=solid/#FFFFFF");
    EXPECT_FALSE(dc.RestoreDC(level)); // already popped
    // -1 asks for the most recent save, and none is left after the successful restore above.
    EXPECT_FALSE(dc.RestoreDC(-1));
}

TEST(RecordingDC, PrinterDeviceMeasuresAtItsResolution) {
    CRecordingDC screen, printer;
    // The sheet is 2550 by 3300 pixels with a 75 pixel margin; the printable width checked below
    // is 2550 - 2 * 75 = 2400.
    CRecordingDC::MakePrinter(printer, 300, 2550, 3300, 75);
    EXPECT_EQ(printer.GetDeviceCaps(LOGPIXELSY), 300);
    EXPECT_EQ(printer.GetDeviceCaps(HORZRES), 2400);
    EXPECT_EQ(printer.GetDeviceCaps(PHYSICALOFFSETX), 75);
    EXPECT_EQ(printer.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    EXPECT_TRUE(printer.IsPrinting());
    CFont a, b;
    a.CreatePointFont(120, "Arial", &screen);
    b.CreatePointFont(120, "Arial", &printer);
    screen.SelectObject(&a);
    printer.SelectObject(&b);
    const char* s = "Quarterly estimated tax";
    // The same 12 point text should be 300 / 96 times as wide on paper. The allowance of a 25th,
    // or 4 percent, absorbs the rounding.
    int onScreen = screen.GetTextExtent(s, static_cast<int>(std::strlen(s))).cx;
    int onPaper = printer.GetTextExtent(s, static_cast<int>(std::strlen(s))).cx;
    // Characters are rounded to whole pixels on each device.
    EXPECT_NEAR(onPaper, onScreen * 300 / 96, onPaper / 25);
}

// Text printed in the device's default font reads at ten characters to the
// inch and about six lines to the inch at any resolution; on the screen
// the device font stays the system font.
TEST(RecordingDC, DeviceDefaultFontIsTenPitchOnPrinters) {
    for (int dpi : {300, 600}) {
        SCOPED_TRACE(dpi);
        CRecordingDC printer;
        // A sheet of 8.5 by 11 inches with a quarter inch margin: at 300 dpi 2550 by 3300 and 75,
        // at 600 dpi 5100 by 6600 and 150.
        CRecordingDC::MakePrinter(printer, dpi, 17 * dpi / 2, 11 * dpi, dpi / 4);
        printer.SelectStockObject(DEVICE_DEFAULT_FONT);
        TEXTMETRIC tm;
        ASSERT_TRUE(printer.GetTextMetrics(&tm));
        EXPECT_EQ(tm.tmAveCharWidth, dpi / 10);
        EXPECT_EQ(printer.GetTextExtent("0123456789", 10).cx, dpi);
        int lines = printer.GetDeviceCaps(VERTRES) / (tm.tmHeight + tm.tmExternalLeading);
        // Eleven inches at six lines to the inch would be 66 lines, the upper bound; 55 would be
        // five to the inch.
        EXPECT_GE(lines, 55);
        EXPECT_LE(lines, 66);
    }
    CRecordingDC screen;
    screen.SelectStockObject(DEVICE_DEFAULT_FONT);
    TEXTMETRIC tm;
    screen.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
}

TEST(RecordingDC, HandlesOfDCsMapBack) {
    CRecordingDC dc;
    EXPECT_EQ(CDC::FromHandle(dc.GetSafeHdc()), &dc);
    HDC mem = ::CreateCompatibleDC(dc);
    ASSERT_NE(mem, nullptr);
    CDC* wrapper = CDC::FromHandle(mem);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->GetSafeHdc(), mem);
    HBITMAP bm = ::CreateBitmap(2, 2, 1, 1, nullptr);
    HGDIOBJ old = ::SelectObject(mem, bm);
    EXPECT_NE(old, nullptr);
    // Selecting the old bitmap back returns the one being replaced, and leaves bm out of the DC
    // before both are deleted.
    EXPECT_EQ(::SelectObject(mem, old), bm);
    EXPECT_TRUE(::DeleteDC(mem));
    EXPECT_EQ(CDC::FromHandle(mem), nullptr);
    EXPECT_FALSE(::DeleteDC(mem));
    EXPECT_TRUE(::DeleteObject(bm));
}

// A handle detached from its object can still be deleted, and deleting an
// object's attached handle deletes the DC whoever made it; a bitmap
// selected in it is free again afterwards.
TEST(RecordingDC, DetachedAndAttachedHandlesAreDeleted) {
    // Declared ahead of the DCs, so it is destroyed after them. It is reused throughout because a
    // bitmap can be in only one DC at a time: each later selection succeeds only if the previous
    // DC let go of it.
    CBitmap bm;
    bm.CreateBitmap(2, 2, 1, 32, nullptr);
    CDC made;
    ASSERT_TRUE(made.CreateCompatibleDC(nullptr));
    made.SelectObject(&bm);
    HDC detached = made.Detach();
    ASSERT_NE(CDC::FromHandle(detached), nullptr);
    EXPECT_TRUE(::DeleteDC(detached));
    EXPECT_EQ(CDC::FromHandle(detached), nullptr);
    EXPECT_FALSE(::DeleteDC(detached));

    struct Case {
        const char* name;
        bool throughObject; // CDC::DeleteDC, else ::DeleteDC
    } cases[] = {{"member", true}, {"handle", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HDC h = ::CreateCompatibleDC(nullptr);
        CDC attached;
        ASSERT_TRUE(attached.Attach(h));
        EXPECT_NE(attached.SelectObject(&bm), nullptr); // free again
        // Both routes must also clear the handle held by the attached object, or its destructor
        // would be left with a DC that is gone.
        EXPECT_TRUE(c.throughObject ? attached.DeleteDC() : ::DeleteDC(h));
        EXPECT_EQ(attached.GetSafeHdc(), nullptr);
        EXPECT_EQ(CDC::FromHandle(h), nullptr);
    }
    CDC last;
    last.CreateCompatibleDC(nullptr);
    EXPECT_NE(last.SelectObject(&bm), nullptr);
}

} // namespace recording_dc_test

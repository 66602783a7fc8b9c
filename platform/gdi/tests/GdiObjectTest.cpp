#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/CDC.h"

namespace gdi_object_test {

TEST(GdiObject, HandleMapsBackToItsOwnerAndStandInsLiveWithTheHandle) {
    CPen pen(PS_DOT, 1, RGB(1, 2, 3));
    EXPECT_EQ(CPen::FromHandle(pen), &pen);
    HBRUSH bare = ::CreateSolidBrush(RGB(9, 9, 9));
    CBrush* standIn = CBrush::FromHandle(bare);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(CBrush::FromHandle(bare), standIn);
    LOGBRUSH lb{};
    EXPECT_EQ(standIn->GetLogBrush(&lb), static_cast<int>(sizeof(LOGBRUSH)));
    EXPECT_EQ(lb.lbColor, RGB(9, 9, 9));
    EXPECT_TRUE(::DeleteObject(bare));
    EXPECT_EQ(CBrush::FromHandle(bare), nullptr);
    EXPECT_FALSE(::DeleteObject(bare)); // a second delete is refused, not a crash
}

// A handle is a number, not the object's address: once the object is
// deleted its handle names nothing, however many objects are made after it
// (their memory may well be where the deleted one was).
TEST(GdiObject, ADeletedObjectsHandleNamesNoLaterObject) {
    HBRUSH gone = ::CreateSolidBrush(RGB(1, 1, 1));
    ASSERT_NE(gone, nullptr);
    ASSERT_TRUE(::DeleteObject(gone));
    std::vector<HBRUSH> later;
    for (int i = 0; i < 64; ++i) {
        later.push_back(::CreateSolidBrush(RGB(i, 2, 3)));
        EXPECT_NE(later.back(), gone);
        ::DeleteObject(later.back());
    }
    EXPECT_EQ(::GetObjectType(gone), 0u);
    EXPECT_EQ(CBrush::FromHandle(gone), nullptr);
}

TEST(GdiObject, StockObjectsSurviveDeletion) {
    HGDIOBJ h = ::GetStockObject(BLACK_PEN);
    EXPECT_TRUE(::DeleteObject(h));
    LOGPEN lp{};
    EXPECT_EQ(::GetObject(h, sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_SOLID));
    EXPECT_EQ(::GetObjectType(::GetStockObject(DEFAULT_GUI_FONT)), static_cast<DWORD>(OBJ_FONT));
    EXPECT_EQ(::GetStockObject(99), nullptr);
}

TEST(GdiObject, DeletingASelectedObjectKeepsTheDCUsable) {
    CDC dc;
    ASSERT_TRUE(dc.CreateScreenIC());
    auto* pen = new CPen(PS_SOLID, 3, RGB(1, 1, 1));
    CPen* old = dc.SelectObject(pen);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->m_hObject, ::GetStockObject(BLACK_PEN));
    delete pen;
    dc.MoveTo(0, 0);
    dc.LineTo(10, 10);
    EXPECT_EQ(dc.SelectObject(old), nullptr); // the selected handle is gone
    EXPECT_EQ(dc.GetCurrentPen()->m_hObject, ::GetStockObject(BLACK_PEN));
}

TEST(GdiObject, RegionsCombineAndCompare) {
    CRgn a, b, c, d;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 5, 15, 15);
    c.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(c.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    d.CreateRectRgn(5, 5, 10, 10);
    EXPECT_TRUE(c.EqualRgn(&d));
    EXPECT_EQ(c.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    CRect box;
    c.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 15, 15));
    EXPECT_TRUE(c.PtInRegion(12, 12));
    EXPECT_FALSE(c.PtInRegion(12, 2));
    EXPECT_EQ(c.CombineRgn(&a, &a, RGN_XOR), NULLREGION);
    // The same area built two ways compares equal.
    CRgn e, f, g;
    e.CreateRectRgn(0, 0, 4, 2);
    f.CreateRectRgn(0, 2, 4, 4);
    g.CreateRectRgn(0, 0, 0, 0);
    g.CombineRgn(&e, &f, RGN_OR);
    CRgn whole;
    whole.CreateRectRgn(0, 0, 4, 4);
    EXPECT_TRUE(g.EqualRgn(&whole));
    CRgn ellipse;
    ellipse.CreateEllipticRgn(0, 0, 20, 10);
    EXPECT_TRUE(ellipse.PtInRegion(10, 5));
    EXPECT_FALSE(ellipse.PtInRegion(0, 0));
    // Selected by handle, a region clips and answers with its complexity.
    CDC screen;
    screen.CreateScreenIC();
    CRgn clip;
    clip.CreateRectRgn(0, 0, 5, 5);
    EXPECT_EQ(reinterpret_cast<intptr_t>(::SelectObject(screen.GetSafeHdc(), clip)), SIMPLEREGION);
    EXPECT_TRUE(screen.PtVisible(4, 4));
    EXPECT_FALSE(screen.PtVisible(5, 5));
    POINT tri[3] = {{0, 0}, {10, 0}, {0, 10}};
    CRgn poly;
    poly.CreatePolygonRgn(tri, 3, ALTERNATE);
    EXPECT_TRUE(poly.PtInRegion(2, 2));
    EXPECT_FALSE(poly.PtInRegion(8, 8));
}

TEST(GdiObject, PaletteRealisesNothingOnTrueColour) {
    LOGPALETTE lp{0x300, 1, {{10, 20, 30, 0}}};
    CPalette pal;
    ASSERT_TRUE(pal.CreatePalette(&lp));
    EXPECT_EQ(pal.GetEntryCount(), 1);
    CDC dc;
    dc.CreateScreenIC();
    EXPECT_NE(dc.SelectPalette(&pal, FALSE), nullptr);
    EXPECT_EQ(dc.RealizePalette(), 0u);
    EXPECT_EQ(pal.GetNearestPaletteIndex(RGB(11, 19, 30)), 0u);
    HPALETTE before = ::SelectPalette(dc.GetSafeHdc(), pal, FALSE);
    EXPECT_EQ(before, pal.m_hObject); // the member call above selected it already
    EXPECT_EQ(::RealizePalette(dc.GetSafeHdc()), 0u);
}

// A picture's palette takes entries 0-9 and 246-255 from the system palette
// so the twenty static colours stay where every program expects them.
TEST(GdiObject, SystemPaletteHasTheStaticColoursAtBothEnds) {
    CDC dc;
    dc.CreateScreenIC();
    HDC h = dc.GetSafeHdc();
    EXPECT_EQ(GetSystemPaletteEntries(h, 0, 0, nullptr), 256u);
    PALETTEENTRY all[256];
    std::memset(all, 0x5A, sizeof all);
    ASSERT_EQ(GetSystemPaletteEntries(h, 0, 256, all), 256u);
    struct {
        int index;
        BYTE r, g, b;
    } kStatic[] = {{0, 0, 0, 0},         {1, 128, 0, 0},       {7, 192, 192, 192},
                   {8, 192, 220, 192},   {9, 166, 202, 240},   {246, 255, 251, 240},
                   {247, 160, 160, 164}, {248, 128, 128, 128}, {249, 255, 0, 0},
                   {253, 255, 0, 255},   {255, 255, 255, 255}};
    for (const auto& c : kStatic) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(all[c.index].peRed, c.r);
        EXPECT_EQ(all[c.index].peGreen, c.g);
        EXPECT_EQ(all[c.index].peBlue, c.b);
        EXPECT_EQ(all[c.index].peFlags, 0);
    }
    for (int i = 10; i < 246; ++i)
        EXPECT_EQ(all[i].peRed | all[i].peGreen | all[i].peBlue, 0) << i;

    // A window of the palette, clipped at its end; nothing past the end.
    PALETTEENTRY tail[20];
    EXPECT_EQ(GetSystemPaletteEntries(h, 246, 20, tail), 10u);
    EXPECT_EQ(std::memcmp(tail, &all[246], 10 * sizeof(PALETTEENTRY)), 0);
    EXPECT_EQ(GetSystemPaletteEntries(h, 256, 4, tail), 0u);
    EXPECT_EQ(GetSystemPaletteEntries(nullptr, 0, 4, tail), 0u);
}

} // namespace gdi_object_test

// Device-independent bitmaps of every depth, monochrome conversion and
// .bmp files, including damaged ones.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/Resource.h"
#include "platform/gdi/CDC.h"
#include "platform/testing/TempDir.h"

namespace bitmap_test {

// A BITMAPINFO with room for a full colour table.
struct Info {
    // The header has to come first with the colour table right behind it, because get() passes
    // this object off as a BITMAPINFO, which is laid out that way but declares one table entry.
    BITMAPINFOHEADER h{};
    RGBQUAD colors[256]{};
    BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(this); }
    Info(int w, int h_, int bpp) {
        // Fields not set here stay zero from the member initialisers, so the compression is
        // BI_RGB. Callers pass a negative h_ for a top-down image.
        h.biSize = sizeof h;
        h.biWidth = w;
        h.biHeight = h_;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(bpp);
    }
};

// RGBQUAD stores blue first while a COLORREF has red in its low byte, so the channels are placed
// one by one.
RGBQUAD Quad(COLORREF c) {
    return RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
}

// Reads a bitmap's pixels through a memory DC.
COLORREF PixelOf(CBitmap& bm, int x, int y) {
    // The bitmap must not be selected in another DC when this is called, since selecting it here
    // would then be refused. Putting the old one back frees it for the next call.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bm);
    COLORREF c = dc.GetPixel(x, y);
    dc.SelectObject(old);
    return c;
}

TEST(Bitmap, DibsOfEveryDepthDecodeThroughTheirColourTables) {
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
    struct Case {
        int bpp;
        // Rows are padded to four bytes: two pixels at 4 or 8 bits take 4 bytes, and at 24 bits 6
        // bytes become 8. At 4 bits the left pixel is the high half, so 0x20 is entries 2 and 0,
        // blue then red.
        std::vector<uint8_t> bits; // two rows of 2 pixels, bottom row first
    };
    // Pixels wanted: top row red, green; bottom row blue, red.
    std::vector<Case> cases = {
        {4, {0x20, 0, 0, 0, 0x01, 0, 0, 0}},
        {8, {2, 0, 0, 0, 0, 1, 0, 0}},
        {24, {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0}},
        {32, {0xFF, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0}},
    };
    for (const Case& c : cases) {
        Info info(2, 2, c.bpp);
        info.colors[0] = Quad(red);
        info.colors[1] = Quad(green);
        info.colors[2] = Quad(blue);
        CBitmap bm;
        ASSERT_TRUE(bm.CreateFromDIB(info.get(), c.bits.data())) << c.bpp;
        EXPECT_EQ(PixelOf(bm, 0, 0), red) << c.bpp;
        EXPECT_EQ(PixelOf(bm, 1, 0), green) << c.bpp;
        EXPECT_EQ(PixelOf(bm, 0, 1), blue) << c.bpp;
        EXPECT_EQ(PixelOf(bm, 1, 1), red) << c.bpp;
    }
    // Top-down when the height is negative.
    Info top(1, -2, 8);
    top.colors[0] = Quad(red);
    top.colors[1] = Quad(blue);
    // One 8-bit pixel per row still takes four bytes, so the second row starts at bits[4]. Read
    // top-down, index 0 (red) is the upper pixel and 1 (blue) the lower.
    uint8_t bits[8] = {0, 0, 0, 0, 1, 0, 0, 0};
    CBitmap bm;
    ASSERT_TRUE(bm.CreateFromDIB(top.get(), bits));
    EXPECT_EQ(PixelOf(bm, 0, 0), red);
    EXPECT_EQ(PixelOf(bm, 0, 1), blue);
}

TEST(Bitmap, OneBitDibsBecomeMonochromeBitmaps) {
    Info info(3, 1, 1);
    info.colors[0] = Quad(RGB(0, 0, 0));
    info.colors[1] = Quad(RGB(255, 255, 255));
    uint8_t bits[4] = {0xA0, 0, 0, 0}; // 1 0 1
    CBitmap bm;
    ASSERT_TRUE(bm.CreateFromDIB(info.get(), bits));
    BITMAP b{};
    bm.GetBitmap(&b);
    EXPECT_EQ(b.bmBitsPixel, 1);
    EXPECT_EQ(PixelOf(bm, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(PixelOf(bm, 1, 0), 0u);
    // White and black the other way round: still monochrome.
    info.colors[0] = Quad(RGB(255, 255, 255));
    info.colors[1] = Quad(RGB(0, 0, 0));
    CBitmap reversed;
    ASSERT_TRUE(reversed.CreateFromDIB(info.get(), bits));
    reversed.GetBitmap(&b);
    EXPECT_EQ(b.bmBitsPixel, 1);
    // The leftmost bit is still 1, but entry 1 is now black: the colour comes from the table, not
    // from the bit itself.
    EXPECT_EQ(PixelOf(reversed, 0, 0), 0u);
    // Two other colours: a colour bitmap that keeps them.
    info.colors[0] = Quad(RGB(255, 0, 0));
    info.colors[1] = Quad(RGB(0, 0, 255));
    CBitmap coloured;
    ASSERT_TRUE(coloured.CreateFromDIB(info.get(), bits));
    coloured.GetBitmap(&b);
    EXPECT_NE(b.bmBitsPixel, 1);
    EXPECT_EQ(PixelOf(coloured, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(PixelOf(coloured, 1, 0), RGB(255, 0, 0));
    // Sizes no machine could hold are refused, not attempted.
    EXPECT_EQ(CreateBitmap(32768, 32768, 1, 32, nullptr), nullptr);
    // 32768 x 32768 is 2^30 pixels, or 4 GiB at four bytes each. Only four bytes of bits stand
    // behind the pointer, so the refusal has to come from the size before any row is read.
    Info huge(32768, 32768, 1);
    CBitmap none;
    EXPECT_FALSE(none.CreateFromDIB(huge.get(), bits));
    // Device bits of CreateBitmap: rows padded to 16 bits.
    uint8_t rows[4] = {0x80, 0x00, 0x40, 0x00};
    // Unlike a DIB, these rows run top first and have no colour table: 1 is white. 0x80 gives
    // white, black and 0x40 gives black, white.
    CBitmap mono;
    ASSERT_TRUE(mono.CreateBitmap(2, 2, 1, 1, rows));
    EXPECT_EQ(PixelOf(mono, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(PixelOf(mono, 1, 0), 0u);
    EXPECT_EQ(PixelOf(mono, 1, 1), RGB(255, 255, 255));
    uint8_t back[4] = {};
    EXPECT_EQ(mono.GetBitmapBits(sizeof back, back), 4u);
    EXPECT_EQ(std::memcmp(back, rows, 4), 0);
}

TEST(Bitmap, GetDIBitsHandsOutTheAskedDepthWithATable) {
    // FromHandle does not take the handle over, so the test deletes it itself at the end.
    HBITMAP h = CreateBitmap(3, 1, 1, 32, nullptr);
    CBitmap* bm = CBitmap::FromHandle(h);
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(bm);
        dc.SetPixel(0, 0, RGB(250, 250, 250));
        dc.SetPixel(1, 0, RGB(10, 10, 10));
        dc.SetPixel(2, 0, RGB(0, 0, 250));
        dc.SelectObject(old);
    }
    // With a bit count of 0 and no buffer, GetDIBits only fills in the header.
    Info info(0, 0, 0);
    ASSERT_EQ(GetDIBits(nullptr, h, 0, 1, nullptr, info.get(), DIB_RGB_COLORS), 1);
    EXPECT_EQ(info.h.biWidth, 3);
    Info one(3, 1, 1);
    uint8_t bits[4] = {};
    ASSERT_EQ(GetDIBits(nullptr, h, 0, 1, bits, one.get(), DIB_RGB_COLORS), 1);
    EXPECT_EQ(one.colors[1].rgbRed, 255);
    // 250 grey goes to white and 10 grey to black. Pure blue 250 is nearer black (250² = 62500)
    // than white (2 x 255² + 5² = 130075), so the bits are 1 0 0.
    EXPECT_EQ(bits[0], 0x80); // nearest of black and white
    Info four(3, 1, 4);
    ASSERT_EQ(GetDIBits(nullptr, h, 0, 1, bits, four.get(), DIB_RGB_COLORS), 1);
    // Two pixels share a byte, so the third is the high half of bits[1]. Its index is looked up in
    // the returned table, which keeps the test independent of the table's order.
    int hi = bits[1] >> 4;
    EXPECT_EQ(four.colors[hi].rgbBlue, 255);
    EXPECT_EQ(four.colors[hi].rgbRed, 0);
    Info rgb(3, 1, 24);
    uint8_t px[12] = {};
    ASSERT_EQ(GetDIBits(nullptr, h, 0, 1, px, rgb.get(), DIB_RGB_COLORS), 1);
    EXPECT_EQ(px[6], 250); // blue byte first
    EXPECT_EQ(px[8], 0);
    DeleteObject(h);
}

TEST(Bitmap, BmpFilesRoundTripAndDamagedFilesSayWhy) {
    TempDir scratch;
    const std::string& dir = scratch.path();
    CBitmap bm;
    ASSERT_TRUE(bm.CreateBitmap(5, 3, 1, 32, nullptr));
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&bm);
        dc.FillSolidRect(0, 0, 5, 3, RGB(10, 20, 30));
        // The odd pixel sits in a corner, so a picture flipped either way by saving and loading
        // would be noticed.
        dc.SetPixel(4, 2, RGB(200, 100, 0));
        dc.SelectObject(old);
    }
    std::string path = dir + "/roundtrip.bmp";
    ASSERT_TRUE(bm.SaveBmpFile(path.c_str()));
    CBitmap back;
    std::string error;
    ASSERT_TRUE(back.LoadBmpFile(path.c_str(), &error)) << error;
    EXPECT_EQ(PixelOf(back, 0, 0), RGB(10, 20, 30));
    EXPECT_EQ(PixelOf(back, 4, 2), RGB(200, 100, 0));
    HANDLE loaded = LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(DeleteObject(loaded));

    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Damage {
        const char* what;
        std::string data;
        const char* says;
    };
    std::string badMagic = bytes;
    badMagic[0] = 'X';
    std::string farOffset = bytes;
    // Bytes 10 to 13 hold the offset of the pixel data, low byte first; this makes its low half
    // 65535, far beyond such a small file.
    farOffset[10] = '\xFF', farOffset[11] = '\xFF';
    std::string huge = bytes;
    // Bytes 18 to 21 are the width, which becomes 0x7FFFFFFF, the largest positive 32-bit value.
    huge[18] = '\xFF', huge[19] = '\xFF', huge[20] = '\xFF', huge[21] = '\x7F';
    std::string rle = bytes;
    // Byte 30 is the low byte of the compression field.
    rle[30] = BI_RLE8;
    const Damage cases[] = {
        {"empty", "", "too short"},
        {"magic", badMagic, "offset 0"},
        {"truncated", bytes.substr(0, bytes.size() - 5), "end early"},
        {"offset", farOffset, "past the end"},
        {"size", huge, "out of range"},
        {"compression", rle, "compressed"},
    };
    for (const Damage& d : cases) {
        CBitmap b;
        std::string why;
        EXPECT_FALSE(b.LoadBmpData(d.data.data(), d.data.size(), &why)) << d.what;
        // Matching part of the reason shows that the intended check refused the data, not some
        // other one.
        EXPECT_NE(why.find(d.says), std::string::npos) << d.what << ": " << why;
        EXPECT_EQ(b.m_hObject, nullptr);
    }
    EXPECT_FALSE(back.LoadBmpFile((dir + "/missing.bmp").c_str(), &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    std::filesystem::remove(path);
}

TEST(Bitmap, ABitmapIsInOneMemoryDCAtATime) {
    CBitmap bm;
    bm.CreateBitmap(2, 2, 1, 32, nullptr);
    CDC a, b;
    a.CreateCompatibleDC(nullptr);
    b.CreateCompatibleDC(nullptr);
    CBitmap* old = a.SelectObject(&bm);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(b.SelectObject(&bm), nullptr);
    a.SelectObject(old);
    EXPECT_NE(b.SelectObject(&bm), nullptr);
    b.DeleteDC(); // releases the bitmap
    EXPECT_NE(a.SelectObject(&bm), nullptr);
    a.DeleteDC();

    // Restoring a saved state puts the earlier bitmap back and lets go of
    // the one selected since.
    CDC c, e;
    // Both DCs are declared after bm and so are destroyed before it, while e still has it
    // selected.
    c.CreateCompatibleDC(nullptr);
    e.CreateCompatibleDC(nullptr);
    CBitmap* first = c.GetCurrentBitmap();
    int saved = c.SaveDC();
    ASSERT_NE(c.SelectObject(&bm), nullptr);
    c.FillSolidRect(0, 0, 2, 2, RGB(1, 2, 3));
    ASSERT_TRUE(c.RestoreDC(saved));
    EXPECT_EQ(c.GetCurrentBitmap(), first);
    EXPECT_NE(e.SelectObject(&bm), nullptr);
    c.FillSolidRect(0, 0, 2, 2, RGB(9, 9, 9)); // no longer into bm
    // Had c kept drawing into bm after RestoreDC, this would read 9, 9, 9.
    EXPECT_EQ(e.GetPixel(1, 1), RGB(1, 2, 3));
}

} // namespace bitmap_test

namespace bitmap_test {

TEST(Bitmap, BitmapResourcesLoadFromPackedDibs) {
    // 2x1, one bit: white, black.
    struct {
        // A packed DIB is these three parts without gaps: 40 bytes of header, 8 of colours and 4
        // of bits.
        BITMAPINFOHEADER h;
        RGBQUAD colors[2];
        uint8_t bits[4];
    } mono{{sizeof(BITMAPINFOHEADER), 2, 1, 1, 1, BI_RGB, 4, 0, 0, 0, 0},
           {{0, 0, 0, 0}, {255, 255, 255, 0}},
           {0x80, 0, 0, 0}};
    // The first four bytes promise a 40-byte header, but the data stops halfway through the width.
    const BYTE damaged[6] = {40, 0, 0, 0, 2, 0};
    // Integer names are written as "#" and decimal digits: "#2" is the bitmap type, and
    // LoadBitmap(132) finds "#132".
    static const QOR_RESOURCE entries[] = {
        {"#2", "#132", reinterpret_cast<const BYTE*>(&mono), sizeof mono},
        {"#2", "BROKEN", damaged, sizeof damaged},
    };
    static const QOR_RESOURCE_TABLE table{2, entries};
    platform::RegisterProgramResources(&table);
    CBitmap bm;
    ASSERT_TRUE(bm.LoadBitmap(132));
    BITMAP info{};
    bm.GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 2);
    EXPECT_EQ(info.bmBitsPixel, 1);
    EXPECT_EQ(PixelOf(bm, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(PixelOf(bm, 1, 0), 0u);
    CBitmap broken, missing;
    EXPECT_FALSE(broken.LoadBitmap("BROKEN"));
    EXPECT_FALSE(missing.LoadBitmap(999));
    // The entries point at locals of this test, so the table is withdrawn before they go out of
    // scope.
    platform::RegisterProgramResources(nullptr);
}

} // namespace bitmap_test

// Icons: built from .ico data, drawn by mask and image onto exact pixels,
// chosen by size, refused with a reason when damaged.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/Icon.h"
#include "platform/testing/MemoryDC.h"

using platform::MemoryDC;

namespace icon_test {

constexpr COLORREF kIconRed = RGB(255, 0, 0), kIconBlue = RGB(0, 0, 255), kGreen = RGB(0, 128, 0),
                   kIconWhite = RGB(255, 255, 255);

// Low byte first, as .ico files store numbers; bits above the sixteenth are dropped.
void Put16(std::vector<uint8_t>& v, unsigned x) {
    v.push_back(x & 0xFF);
    v.push_back((x >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& v, unsigned x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

// One 24-bit icon image: `colours` row by row (top first), `mask` as '1'
// where the target shows through.
std::vector<uint8_t> IconImage(int w, int h, const std::vector<COLORREF>& colours,
                               const std::vector<std::string>& mask) {
    std::vector<uint8_t> v;
    Put32(v, 40);
    Put32(v, w);
    // The header's height counts the colour rows and the mask rows together, so an icon 2 pixels
    // high says 4.
    Put32(v, 2 * h);
    Put16(v, 1);
    Put16(v, 24);
    // The rest of the 40-byte header. The first of these zeros is the compression field, meaning
    // plain pixels.
    for (int i = 0; i < 6; ++i)
        Put32(v, 0);
    // Rows are padded to a multiple of four bytes. For w = 3 the colours need 9 bytes and take 12,
    // and the mask needs 3 bits and takes 4 bytes.
    int xorStride = (w * 24 + 31) / 32 * 4, andStride = (w + 31) / 32 * 4;
    // Bitmap rows are stored bottom first, while the arguments list them top first.
    for (int y = h - 1; y >= 0; --y) {
        size_t start = v.size();
        for (int x = 0; x < w; ++x) {
            COLORREF c = colours[y * w + x];
            v.push_back(GetBValue(c));
            v.push_back(GetGValue(c));
            v.push_back(GetRValue(c));
        }
        v.resize(start + xorStride, 0);
    }
    for (int y = h - 1; y >= 0; --y) {
        std::vector<uint8_t> row(andStride, 0);
        // The leftmost pixel is the highest bit: x = 1 sets 0x40.
        for (int x = 0; x < w; ++x)
            if (mask[y][x] == '1')
                row[x >> 3] |= 0x80 >> (x & 7);
        v.insert(v.end(), row.begin(), row.end());
    }
    return v;
}

// A .ico (type 1) or .cur (type 2) file of the given images, with the
// widths written in the directory.
std::vector<uint8_t> IcoFile(const std::vector<std::vector<uint8_t>>& images,
                             const std::vector<int>& sizes, int type = 1, int hotX = 0,
                             int hotY = 0) {
    std::vector<uint8_t> v;
    Put16(v, 0);
    Put16(v, type);
    Put16(v, static_cast<unsigned>(images.size()));
    // Images follow the 6-byte header and the 16-byte entries without gaps, so the first starts at
    // 22 in a file of one image and at 38 in a file of two.
    size_t offset = 6 + 16 * images.size();
    for (size_t i = 0; i < images.size(); ++i) {
        // The same number is written as width and height. It need not agree with the image's own
        // header: the 4x1 icon below is listed as 4x4.
        v.push_back(static_cast<uint8_t>(sizes[i]));
        v.push_back(static_cast<uint8_t>(sizes[i]));
        v.push_back(0);
        v.push_back(0);
        // These two fields hold planes and bits per pixel in an icon, but the hot spot in a
        // cursor.
        Put16(v, type == 2 ? hotX : 1);
        Put16(v, type == 2 ? hotY : 24);
        Put32(v, static_cast<unsigned>(images[i].size()));
        Put32(v, static_cast<unsigned>(offset));
        offset += images[i].size();
    }
    for (const auto& img : images)
        v.insert(v.end(), img.begin(), img.end());
    return v;
}

TEST(Icon, MaskAndImageDecideWhatShows) {
    // Mask 0: the image.  Mask 1 over black: the target.  Mask 1 over a
    // colour: the target inverted by it.
    std::vector<uint8_t> ico =
        IcoFile({IconImage(4, 1, {kIconRed, RGB(0, 0, 0), kIconWhite, kIconBlue}, {"0110"})}, {4});
    std::string error;
    HICON icon = platform::IconFromIco(ico.data(), ico.size(), 32, &error);
    ASSERT_NE(icon, nullptr) << error;
    MemoryDC target(6, 3, kGreen);
    target.dc.SetTextColor(kIconBlue); // drawing an icon does not depend on these
    target.dc.SetBkColor(kIconRed);
    // A size of 0 without DI_DEFAULTSIZE means the icon's own, so the four pixels land on x = 1 to
    // 4 of row 1.
    ASSERT_TRUE(target.dc.DrawIconEx(1, 1, icon, 0, 0, DI_NORMAL));
    EXPECT_EQ(target.dc.GetPixel(1, 1), kIconRed);
    EXPECT_EQ(target.dc.GetPixel(2, 1), kGreen);
    // White flips every bit of the green target: 0, 128, 0 becomes 255, 127, 255.
    EXPECT_EQ(target.dc.GetPixel(3, 1), RGB(255, 127, 255));
    EXPECT_EQ(target.dc.GetPixel(4, 1), kIconBlue);
    EXPECT_EQ(target.dc.GetPixel(0, 1), kGreen);
    EXPECT_EQ(target.dc.GetPixel(1, 0), kGreen);
    EXPECT_EQ(target.dc.GetTextColor(), kIconBlue);
    EXPECT_EQ(target.dc.GetBkColor(), kIconRed);
    EXPECT_TRUE(DestroyIcon(icon));
    // The handle is dead after the first call, so destroying it again and drawing it both report
    // failure.
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(target.dc.DrawIcon(0, 0, icon));
}

// What a desktop shows as a window's icon: the image where the mask is
// clear, nothing where it is set.
TEST(Icon, PixelsForTheDesktopAreOpaqueWhereTheMaskIsClear) {
    std::vector<uint8_t> ico =
        IcoFile({IconImage(3, 2, {kIconRed, kIconBlue, kIconWhite, RGB(0, 0, 0), kGreen, kIconRed},
                           {"010", "100"})},
                {3});
    HICON icon = platform::IconFromIco(ico.data(), ico.size(), 32);
    ASSERT_NE(icon, nullptr);
    int w = 0, h = 0;
    std::vector<uint32_t> argb;
    ASSERT_TRUE(platform::IconPixels(icon, w, h, argb));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // Top row first, alpha in the high byte. Blue at (1,0) lies under a set mask bit, so it comes
    // out as 0 in full; there is no target here to invert.
    EXPECT_EQ(argb,
              (std::vector<uint32_t>{0xFFFF0000u, 0u, 0xFFFFFFFFu, 0u, 0xFF008000u, 0xFFFF0000u}));
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(platform::IconPixels(icon, w, h, argb)) << "no icon any more";
}

TEST(Icon, DrawIconUsesTheSystemIconSize) {
    // A 2x2 icon, drawn at 32x32 by DrawIcon: each pixel becomes 16x16.
    std::vector<uint8_t> ico =
        IcoFile({IconImage(2, 2, {kIconRed, kIconBlue, kIconBlue, kIconRed}, {"00", "01"})}, {2});
    HICON icon = platform::IconFromIco(ico.data(), ico.size(), 32);
    ASSERT_NE(icon, nullptr);
    MemoryDC target(40, 40, kGreen);
    ASSERT_TRUE(DrawIcon(target.dc.GetSafeHdc(), 0, 0, icon));
    // (15,15) is the last pixel of the top left block and (16,0) the first of the next, so a
    // stretch that is off by one shows.
    EXPECT_EQ(target.dc.GetPixel(15, 15), kIconRed);
    EXPECT_EQ(target.dc.GetPixel(16, 0), kIconBlue);
    EXPECT_EQ(target.dc.GetPixel(0, 31), kIconBlue);
    // Bottom right: mask 1 over red inverts green by red.
    EXPECT_EQ(target.dc.GetPixel(31, 31), RGB(255, 128, 0));
    EXPECT_EQ(target.dc.GetPixel(32, 32), kGreen);

    // The recording DC shows one call, not the transfers behind it.
    CRecordingDC rec;
    rec.DrawIcon(5, 6, icon);
    ASSERT_EQ(rec.Lines().size(), 1u);
    EXPECT_EQ(rec.Lines()[0], "DrawIcon 5,6 32x32");
    DestroyIcon(icon);
}

TEST(Icon, TheImageNearestTheWantedSizeIsChosen) {
    std::vector<COLORREF> small(16 * 16, kIconRed), big(32 * 32, kIconBlue);
    std::vector<std::string> mask16(16, std::string(16, '0')), mask32(32, std::string(32, '0'));
    std::vector<uint8_t> ico =
        IcoFile({IconImage(16, 16, small, mask16), IconImage(32, 32, big, mask32)}, {16, 32});
    struct Case {
        int wanted;
        LONG width;
        // The nearest size may be smaller or larger than the one asked for: 20 is 4 away from 16
        // but 12 from 32, and 48 has nothing above it, so it gets 32.
        COLORREF colour;
    } cases[] = {{32, 32, kIconBlue}, {16, 16, kIconRed}, {20, 16, kIconRed}, {48, 32, kIconBlue}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        HICON icon = platform::IconFromIco(ico.data(), ico.size(), c.wanted);
        ASSERT_NE(icon, nullptr);
        ICONINFO ii{};
        ASSERT_TRUE(GetIconInfo(icon, &ii));
        EXPECT_TRUE(ii.fIcon);
        BITMAP bm{};
        // The width of the colour bitmap tells which of the two images was taken.
        CBitmap::FromHandle(ii.hbmColor)->GetBitmap(&bm);
        EXPECT_EQ(bm.bmWidth, c.width);
        CBitmap::FromHandle(ii.hbmMask)->GetBitmap(&bm);
        EXPECT_EQ(bm.bmBitsPixel, 1);
        // Each image is a single colour, so one pixel is enough however the icon is shrunk to it.
        MemoryDC target(1, 1, kGreen);
        target.dc.DrawIconEx(0, 0, icon, 1, 1, DI_NORMAL);
        EXPECT_EQ(target.dc.GetPixel(0, 0), c.colour);
        // The info holds copies: deleting them leaves the icon whole.
        DeleteObject(ii.hbmColor);
        DeleteObject(ii.hbmMask);
        EXPECT_TRUE(target.dc.DrawIconEx(0, 0, icon, 1, 1, DI_NORMAL));
        DestroyIcon(icon);
    }
}

TEST(Icon, CursorsKeepTheirHotSpotAndIconsCanBeBuiltFromBitmaps) {
    std::vector<uint8_t> cur = IcoFile(
        {IconImage(2, 2, {kIconRed, kIconRed, kIconRed, kIconRed}, {"00", "00"})}, {2}, 2, 1, 0);
    HICON cursor = platform::IconFromIco(cur.data(), cur.size(), 32);
    ASSERT_NE(cursor, nullptr);
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(cursor, &ii));
    EXPECT_FALSE(ii.fIcon);
    EXPECT_EQ(ii.xHotspot, 1u);
    EXPECT_EQ(ii.yHotspot, 0u);
    // GetIconInfo hands out new bitmaps, which the caller has to delete apart from the icon.
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    DestroyIcon(cursor);

    // A monochrome icon: the AND half on top of the XOR half.
    CBitmap mono;
    // A 2x2 icon needs a bitmap 4 rows high: rows 0 and 1 are the AND mask, rows 2 and 3 the XOR
    // image.
    mono.CreateBitmap(2, 4, 1, 1, nullptr);
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap* old = mem.SelectObject(&mono);
    mem.SetPixel(1, 0, kIconWhite); // AND: (1,0) shows the target
    mem.SetPixel(0, 2, kIconWhite); // XOR: (0,0) white
    // The bitmap is taken out of the DC before the icon is made from it, since GDI lets a bitmap
    // be selected in one DC at a time.
    mem.SelectObject(old);
    // With no colour bitmap given, the mask bitmap is read as both halves.
    ICONINFO make{TRUE, 0, 0, mono, nullptr};
    HICON icon = CreateIconIndirect(&make);
    ASSERT_NE(icon, nullptr);
    MemoryDC target(2, 2, kGreen);
    target.dc.DrawIconEx(0, 0, icon, 0, 0, DI_NORMAL);
    // AND 0 with XOR 1 gives white, AND 1 with XOR 0 keeps the target, and 0 with 0 gives black.
    EXPECT_EQ(target.dc.GetPixel(0, 0), kIconWhite);
    EXPECT_EQ(target.dc.GetPixel(1, 0), kGreen);
    EXPECT_EQ(target.dc.GetPixel(0, 1), 0u);
    HICON copy = CopyIcon(icon);
    DestroyIcon(icon);
    ASSERT_NE(copy, nullptr);
    // The original is already destroyed, so the copy has to stand on its own bitmaps. The new red
    // ground shows that (1,0) lets the present target through, not the earlier green.
    target.dc.FillSolidRect(0, 0, 2, 2, kIconRed);
    target.dc.DrawIconEx(0, 0, copy, 0, 0, DI_NORMAL);
    EXPECT_EQ(target.dc.GetPixel(1, 0), kIconRed);
    DestroyIcon(copy);
}

TEST(Icon, DamagedDataIsRefusedWithAReason) {
    std::vector<uint8_t> good =
        IcoFile({IconImage(2, 2, {kIconRed, kIconRed, kIconRed, kIconRed}, {"00", "00"})}, {2});
    // Changes one byte of a good file, so that each such case has a single thing wrong with it.
    auto with = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> v = good;
        v[at] = value;
        return v;
    };
    // The image starts after the 6-byte header and one 16-byte entry.
    const size_t image = 6 + 16;
    // Bytes 2 and 4 are the type and the image count, and byte 12 of the entry is the low byte of
    // the image's offset. That offset becomes 240 in a file of 86 bytes. Within the image, byte 0
    // is the header size, 8 the height, which must split evenly into colours and mask, and 16 the
    // compression.
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
    } cases[] = {
        {"empty", {}},
        {"directory cut short", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
        {"not an icon type", with(2, 7)},
        {"no images", with(4, 0)},
        {"image past the end", with(6 + 12, 0xF0)},
        {"image cut short", std::vector<uint8_t>(good.begin(), good.end() - 3)},
        {"odd height", with(image + 8, 3)},
        {"header size wrong", with(image, 200)},
        {"compressed", with(image + 16, BI_RLE8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(platform::IconFromIco(c.data.data(), c.data.size(), 32, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    // The image on its own, as an icon resource holds it.
    std::vector<uint8_t> img(good.begin() + image, good.end());
    // A resource image has no directory in front, so the data begins at the 40-byte bitmap header.
    HICON fromResource =
        CreateIconFromResource(img.data(), static_cast<DWORD>(img.size()), TRUE, 0x30000);
    EXPECT_NE(fromResource, nullptr);
    DestroyIcon(fromResource);
    // Twenty bytes end inside that header.
    EXPECT_EQ(CreateIconFromResource(img.data(), 20, TRUE, 0x30000), nullptr);
}

} // namespace icon_test

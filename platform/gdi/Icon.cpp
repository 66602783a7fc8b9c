/*
 * Keeps icons and cursors as pairs of bitmaps in one locked table and draws them with raster
 * operations. IconFromIco chooses an image from a directory and CreateIconFromResource takes a
 * single one; both pass it to ParseImage, while CreateIconIndirect starts from existing bitmaps.
 * These paths end in Register, which takes ownership and hands out the handle. Drawing,
 * GetIconInfo and IconPixels look the record up again with Find, and DestroyIcon removes it.
 * Failures come back as null or FALSE, with a reason in words only where the caller passed an
 * error string.
 */
#include "platform/gdi/Icon.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiObjectCount.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/internal/DCData.h"
#include "platform/gdi/internal/DCPainter.h"
#include "platform/gdi/internal/Dib.h"
#include "platform/gdi/internal/GdiHandleTable.h"

namespace {

// An icon owns its two bitmaps; the handle is the address of this record.
struct IconData {
    // TRUE for an icon, FALSE for a cursor; drawing uses it to choose which system size applies.
    BOOL isIcon = TRUE;
    DWORD hotX = 0, hotY = 0;
    int width = 0, height = 0;
    CBitmap mask;  // monochrome, width x height
    CBitmap color; // colour, width x height
};

// The lock guards the map alone. A record found through it is read after the lock is released, so
// it must not be destroyed while in use.
struct IconTable {
    std::mutex lock;
    std::map<HICON, std::unique_ptr<IconData>> icons;
};

// Allocated once and not deleted, so the table remains usable by code that runs during static
// destruction at exit.
IconTable& Icons() {
    static IconTable* t = new IconTable;
    return *t;
}

HICON Register(std::unique_ptr<IconData> d) {
    // The address is taken before the move, which leaves d empty. Moving the unique_ptr does not
    // move the record, so the handle stays equal to its address.
    HICON h = reinterpret_cast<HICON>(d.get());
    std::lock_guard<std::mutex> g(Icons().lock);
    Icons().icons[h] = std::move(d);
    return h;
}

// The icon's record; it stays put until DestroyIcon, which the program only
// calls when it no longer draws the icon.
IconData* Find(HICON h) {
    std::lock_guard<std::mutex> g(Icons().lock);
    auto it = Icons().icons.find(h);
    return it == Icons().icons.end() ? nullptr : it->second.get();
}

// Stores the reason if the caller wants one and returns null, so a failed check can report and
// leave in a single return statement.
HICON Refuse(std::string* error, const std::string& why) {
    if (error)
        *error = why;
    return nullptr;
}

// A bitmap with the given pixels (0x00RRGGBB, top row first).
bool MakeBitmap(CBitmap& bm, int w, int h, bool mono, const std::vector<uint32_t>& pixels) {
    if (!bm.CreateBitmap(w, h, 1, mono ? 1 : 32, nullptr))
        return false;
    // CreateBitmap gets no initial bits; the pixels are put straight into the bitmap's own record.
    // The size check keeps width, height and pixel count in agreement.
    auto data = GdiHandleTable::Get<gdi::BitmapData>(bm.m_hObject, OBJ_BITMAP);
    if (!data || data->pixels.size() != pixels.size())
        return false;
    data->pixels = pixels;
    return true;
}

// Returns a copy, so callers may alter it without touching the bitmap. For a handle that is not a
// bitmap the result is empty and the outputs keep their earlier values, which is why callers set
// them to 0 first.
std::vector<uint32_t> PixelsOf(HBITMAP h, int* w, int* ht, int* bpp) {
    auto data = GdiHandleTable::Get<gdi::BitmapData>(h, OBJ_BITMAP);
    if (!data)
        return {};
    *w = data->width;
    *ht = data->height;
    *bpp = data->bitsPixel;
    return data->pixels;
}

// Built byte by byte, so the data needs no alignment and the host's byte order does not matter: 16
// 01 00 00 (hex) gives 0x116, or 278.
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// One icon image: header (height doubled), colour table, XOR bits, AND bits.
HICON ParseImage(const uint8_t* data, size_t size, BOOL isIcon, DWORD hotX, DWORD hotY,
                 std::string* error) {
    if (size < sizeof(BITMAPINFOHEADER))
        return Refuse(error,
                      "icon image too short for its header (" + std::to_string(size) + " bytes)");
    BITMAPINFOHEADER h;
    // Copied out because the image may begin at any offset in the file, while the struct needs
    // alignment.
    std::memcpy(&h, data, sizeof h);
    if (h.biSize < sizeof h || h.biSize > size)
        return Refuse(error,
                      "icon image header size " + std::to_string(h.biSize) + " is not valid");
    // Bounding both sides here keeps the size arithmetic below small. The height must be positive
    // and even because it counts image and mask rows together: 64 means a 32-row icon.
    if (h.biWidth <= 0 || h.biWidth > 256 || h.biHeight <= 0 || h.biHeight > 512 ||
        h.biHeight % 2 != 0)
        return Refuse(error, "icon image of " + std::to_string(h.biWidth) + " by " +
                                 std::to_string(h.biHeight) + " is not an image and mask pair");
    if (h.biCompression != BI_RGB)
        return Refuse(error, "icon image compression " + std::to_string(h.biCompression) +
                                 " is not supported");
    int w = h.biWidth, ht = h.biHeight / 2;
    size_t table = 0;
    // Only depths up to 8 bits have a table counted here. A biClrUsed of 0, or one not below the
    // full count, means the full table: 16 entries, 64 bytes, at 4 bits per pixel.
    if (h.biBitCount >= 1 && h.biBitCount <= 8)
        table = (h.biClrUsed && h.biClrUsed < (1u << h.biBitCount) ? h.biClrUsed
                                                                   : (1u << h.biBitCount)) *
                sizeof(RGBQUAD);
    size_t xorBits = platform::Dib::Stride(w, h.biBitCount) * ht;
    size_t andBits = platform::Dib::Stride(w, 1) * ht;
    size_t at = h.biSize + table;
    // Each part is subtracted only after the previous test has shown that it fits, so the unsigned
    // differences cannot wrap. A 32 by 32 icon at 4 bits with a 40-byte header needs 40 + 64 + 512
    // + 128 = 744 bytes.
    if (at > size || xorBits > size - at || andBits > size - at - xorBits)
        return Refuse(error, "icon image of " + std::to_string(size) +
                                 " bytes is shorter than its image and mask");
    // The image: the header with the real height, then table and XOR bits.
    std::vector<uint8_t> packed(sizeof h);
    // ParsePacked is to see an ordinary DIB, so the height is halved and biSize is cut to the
    // plain header. Any extra header bytes in the source are skipped, as copying resumes at data +
    // h.biSize.
    BITMAPINFOHEADER half = h;
    half.biSize = sizeof h;
    half.biHeight = ht;
    half.biSizeImage = 0;
    std::memcpy(packed.data(), &half, sizeof half);
    packed.insert(packed.end(), data + h.biSize, data + at + xorBits);
    gdi::BitmapData image;
    std::string why;
    if (!platform::Dib::ParsePacked(packed.data(), packed.size(), &image, nullptr, &why))
        return Refuse(error, "icon image: " + why);
    // The mask: one bit per pixel, bottom row first, 1 where the target shows.
    std::vector<uint32_t> mask(static_cast<size_t>(w) * ht);
    const uint8_t* andRows = data + at + xorBits;
    size_t stride = platform::Dib::Stride(w, 1);
    for (int y = 0; y < ht; ++y) {
        // Rows are flipped here to match the top-first order of the pixel vectors. Within a row
        // the leftmost pixel is the high bit: x = 10 reads byte 1, shifted right by 5.
        const uint8_t* row = andRows + stride * (ht - 1 - y);
        for (int x = 0; x < w; ++x)
            mask[static_cast<size_t>(y) * w + x] =
                (row[x >> 3] >> (7 - (x & 7))) & 1 ? 0xFFFFFF : 0;
    }
    auto d = std::make_unique<IconData>();
    d->isIcon = isIcon;
    d->hotX = hotX;
    d->hotY = hotY;
    d->width = w;
    d->height = ht;
    // Nothing is registered until both bitmaps exist; on failure d releases whatever was made.
    if (!MakeBitmap(d->mask, w, ht, true, mask) ||
        !MakeBitmap(d->color, w, ht, false, image.pixels))
        return Refuse(error,
                      "no room for an icon of " + std::to_string(w) + " by " + std::to_string(ht));
    return Register(std::move(d));
}

} // namespace

HICON platform::IconFromIco(const void* bytes, size_t size, int wantedSize, std::string* error) {
    const auto* data = static_cast<const uint8_t*>(bytes);
    if (!data || size < 6)
        return Refuse(error, "icon file too short for its directory");
    uint16_t type = Le16(data + 2), count = Le16(data + 4);
    if (Le16(data) != 0 || (type != 1 && type != 2))
        return Refuse(error, "not an icon or cursor file (type " + std::to_string(type) + ")");
    if (count == 0)
        return Refuse(error, "icon file holds no images");
    // Checked before the loop, so each 16-byte entry read below lies inside the file: 3 images
    // need at least 6 + 48 = 54 bytes.
    if (size < 6 + size_t(count) * 16)
        return Refuse(error, "icon directory of " + std::to_string(count) +
                                 " images runs past the end of the file");
    int best = -1, bestDistance = 0, bestColours = 0;
    for (int i = 0; i < count; ++i) {
        const uint8_t* e = data + 6 + i * 16;
        // The width is a single byte, in which 0 stands for 256.
        int w = e[0] ? e[0] : 256;
        // Colours from the count byte, else from the bits per pixel (icons).
        int colours =
            e[2] ? e[2] : (type == 1 && Le16(e + 6) ? 1 << std::min<int>(Le16(e + 6), 24) : 256);
        // For a wanted size of 32 and widths 16, 32 with 16 colours and 32 with 256 colours, the
        // distances are 16, 0 and 0, and the last image wins on colours. On a full tie the earlier
        // entry stays. The cap of 24 on the bit depth keeps the shift within an int.
        int distance = std::abs(w - wantedSize);
        if (best < 0 || distance < bestDistance ||
            (distance == bestDistance && colours > bestColours))
            best = i, bestDistance = distance, bestColours = colours;
    }
    const uint8_t* e = data + 6 + best * 16;
    uint32_t length = Le32(e + 8), offset = Le32(e + 12);
    // The offset is tested first, so size - offset cannot wrap when the length is compared with
    // it.
    if (offset > size || length > size - offset)
        return Refuse(error, "icon image " + std::to_string(best) + " at offset " +
                                 std::to_string(offset) + " runs past the end of the file");
    // In a cursor's entry these two fields hold the hot spot; in an icon's they do not, which is
    // also why the colour choice above reads the depth for type 1 only.
    DWORD hotX = type == 2 ? Le16(e + 4) : 0, hotY = type == 2 ? Le16(e + 6) : 0;
    return ParseImage(data + offset, length, type == 1, hotX, hotY, error);
}

HICON CreateIconFromResource(const BYTE* bits, DWORD size, BOOL icon, DWORD) {
    if (!bits)
        return nullptr;
    DWORD hotX = 0, hotY = 0;
    // The hot spot is stripped off so that ParseImage gets data starting at the DIB header. The
    // length test must come first, or the unsigned size would wrap.
    if (!icon) {
        if (size < 4)
            return nullptr;
        hotX = Le16(bits);
        hotY = Le16(bits + 2);
        bits += 4;
        size -= 4;
    }
    return ParseImage(bits, size, icon, hotX, hotY, nullptr);
}

// Works on copies of the caller's pixels throughout. With a colour bitmap, both must have the same
// dimensions; without one, the mask bitmap supplies both halves.
HICON CreateIconIndirect(PICONINFO info) {
    if (!info || !info->hbmMask)
        return nullptr;
    int mw = 0, mh = 0, mbpp = 0;
    std::vector<uint32_t> mask = PixelsOf(info->hbmMask, &mw, &mh, &mbpp);
    if (mask.empty())
        return nullptr;
    std::vector<uint32_t> color;
    int w = mw, h = mh;
    if (info->hbmColor) {
        int cw = 0, ch = 0, cbpp = 0;
        color = PixelsOf(info->hbmColor, &cw, &ch, &cbpp);
        if (color.empty() || cw != mw || ch != mh)
            return nullptr;
    } else {
        // Monochrome: AND half above the XOR half.
        if (mh < 2 || mh % 2)
            return nullptr;
        h = mh / 2;
        // The lower half must be copied before the mask is cut down. A 32 by 64 mask has 2048
        // pixels: the last 1024 become the image and the first 1024 stay as the mask.
        color.assign(mask.begin() + static_cast<ptrdiff_t>(w) * h, mask.end());
        mask.resize(static_cast<size_t>(w) * h);
    }
    // The caller's mask may be a colour bitmap, so its pixels go through MonoOf before being
    // stored in a one-bit bitmap.
    for (uint32_t& p : mask)
        p = platform::DCPainter::MonoOf(p);
    auto d = std::make_unique<IconData>();
    d->isIcon = info->fIcon;
    // An icon's hot spot is its centre, (16, 16) for 32 by 32, whatever the caller passed; only a
    // cursor keeps the given one.
    d->hotX = info->fIcon ? w / 2 : info->xHotspot;
    d->hotY = info->fIcon ? h / 2 : info->yHotspot;
    d->width = w;
    d->height = h;
    if (!MakeBitmap(d->mask, w, h, true, mask) || !MakeBitmap(d->color, w, h, false, color))
        return nullptr;
    return Register(std::move(d));
}

BOOL GetIconInfo(HICON icon, PICONINFO info) {
    IconData* d = Find(icon);
    if (!d || !info)
        return FALSE;
    int w = 0, h = 0, bpp = 0;
    std::vector<uint32_t> mask = PixelsOf(d->mask, &w, &h, &bpp);
    std::vector<uint32_t> color = PixelsOf(d->color, &w, &h, &bpp);
    CBitmap m, c;
    // Both copies are made before info is written, so a failure leaves the caller's structure
    // untouched.
    if (!MakeBitmap(m, w, h, true, mask) || !MakeBitmap(c, w, h, false, color))
        return FALSE;
    info->fIcon = d->isIcon;
    info->xHotspot = d->hotX;
    info->yHotspot = d->hotY;
    // Detach passes ownership to the caller; otherwise m and c would delete the bitmaps on return.
    info->hbmMask = static_cast<HBITMAP>(m.Detach());
    info->hbmColor = static_cast<HBITMAP>(c.Detach());
    return TRUE;
}

bool platform::IconPixels(HICON icon, int& width, int& height, std::vector<uint32_t>& argb) {
    IconData* d = Find(icon);
    if (!d)
        return false;
    int mw = 0, mh = 0, cw = 0, ch = 0, bpp = 0;
    const std::vector<uint32_t> mask = PixelsOf(d->mask, &mw, &mh, &bpp);
    const std::vector<uint32_t> color = PixelsOf(d->color, &cw, &ch, &bpp);
    // The outputs are assigned only after these checks, and the loop relies on both vectors having
    // the same length.
    if (mw != cw || mh != ch || mw <= 0 || mh <= 0 ||
        mask.size() != static_cast<size_t>(mw) * static_cast<size_t>(mh) ||
        color.size() != mask.size())
        return false;
    width = mw;
    height = mh;
    argb.resize(mask.size());
    // Colour 0x123456 under a clear mask becomes 0xFF123456. Where the mask is set the result is 0
    // even if the image has a colour there, so pixels that would invert the target come out
    // transparent.
    for (size_t i = 0; i < mask.size(); ++i)
        argb[i] = (mask[i] & 0xFFFFFF) ? 0u : (0xFF000000u | (color[i] & 0xFFFFFF));
    return true;
}

HICON CopyIcon(HICON icon) {
    ICONINFO ii{};
    if (!GetIconInfo(icon, &ii))
        return nullptr;
    HICON copy = CreateIconIndirect(&ii);
    // CreateIconIndirect made its own copies, so the two bitmaps from GetIconInfo are deleted
    // whether or not the copy succeeded.
    DeleteObject(ii.hbmMask);
    DeleteObject(ii.hbmColor);
    return copy;
}

BOOL DestroyIcon(HICON icon) {
    // Declared outside the locked block so that the record and its bitmaps are destroyed after the
    // lock is released. A handle not in the table, such as one already destroyed, gives FALSE.
    std::unique_ptr<IconData> gone;
    {
        std::lock_guard<std::mutex> g(Icons().lock);
        auto it = Icons().icons.find(icon);
        if (it == Icons().icons.end())
            return FALSE;
        gone = std::move(it->second);
        Icons().icons.erase(it);
    }
    return TRUE;
}

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
    return DrawIconEx(x, y, icon, 0, 0, DI_NORMAL | DI_DEFAULTSIZE);
}

BOOL CDC::DrawIconEx(int x, int y, HICON icon, int cx, int cy, UINT flags) {
    IconData* d = Find(icon);
    platform::DCData* data = Data();
    if (!d || !data)
        return FALSE;
    // Width and height are settled separately, so a caller may fix one and leave the other 0.
    if (cx == 0)
        cx = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(d->isIcon ? SM_CXICON : SM_CXCURSOR)
                                      : d->width;
    if (cy == 0)
        cy = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(d->isIcon ? SM_CYICON : SM_CYCURSOR)
                                      : d->height;
    if (Logging())
        Log("DrawIcon " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(cx) +
            "x" + std::to_string(cy));
    // The two transfers below are one drawing call, logged once above.
    std::vector<std::string>* log = data->log;
    data->log = nullptr;
    // A monochrome source is drawn in the target's text and background colours, so these must be
    // black and white for mask bits to act as all zeros or all ones.
    COLORREF text = SetTextColor(RGB(0, 0, 0)), bk = SetBkColor(RGB(255, 255, 255));
    CDC mem;
    mem.CreateCompatibleDC(this);
    CBitmap* old = mem.SelectObject(&d->mask);
    BOOL ok = TRUE;
    // With both flags the mask is ANDed and the image XORed, in that order. With only one flag,
    // that bitmap is simply copied.
    if (flags & DI_MASK)
        ok = StretchBlt(x, y, cx, cy, &mem, 0, 0, d->width, d->height,
                        (flags & DI_IMAGE) ? SRCAND : SRCCOPY) &&
             ok;
    if (flags & DI_IMAGE) {
        mem.SelectObject(&d->color);
        // The call stands before "&& ok", so the image is still drawn when the mask transfer
        // failed, and the failure is still returned.
        ok = StretchBlt(x, y, cx, cy, &mem, 0, 0, d->width, d->height,
                        (flags & DI_MASK) ? SRCINVERT : SRCCOPY) &&
             ok;
    }
    // Takes the icon's bitmap out of the memory DC before that DC is destroyed.
    mem.SelectObject(old);
    SetTextColor(text);
    SetBkColor(bk);
    data->log = log;
    return ok;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    CDC* dc = CDC::FromHandle(hdc);
    return dc ? dc->DrawIcon(x, y, icon) : FALSE;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH, UINT flags) {
    CDC* dc = CDC::FromHandle(hdc);
    return dc ? dc->DrawIconEx(x, y, icon, cx, cy, flags) : FALSE;
}

// Kept beside the icon table, which is this file's own.
platform::GdiObjectCount platform::CountGdiObjects() {
    GdiObjectCount c;
    // The three counts are taken one after another, not as a single snapshot; the icon lock covers
    // only the last.
    c.objects = GdiHandleTable::Count();
    c.dcs = DCTable::Count();
    std::lock_guard<std::mutex> g(Icons().lock);
    c.icons = Icons().icons.size();
    return c;
}

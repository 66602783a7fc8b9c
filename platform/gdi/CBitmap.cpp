/*
 * Implements bitmaps as shared pixel arrays registered in the GDI handle table, with one 32-bit
 * 0x00RRGGBB value per pixel whatever the nominal depth. Handle-based functions create bitmaps and
 * convert device bits or DIBs to and from that form; the CBitmap methods wrap them or decode files
 * and resources themselves, then attach the new handle. The recorded depth mainly separates
 * monochrome from colour: a 1-bit bitmap has its decoded pixels reduced to two values, and readers
 * hand out either 1 or 32 bits.
 */
#include "platform/gdi/CBitmap.h"

#include <cstring>
#include <new>

#include "platform/core/Resource.h"
#include "platform/core/SystemPaths.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/internal/DCData.h"
#include "platform/gdi/internal/DCPainter.h"
#include "platform/gdi/internal/Dib.h"
#include "platform/gdi/internal/GdiHandleTable.h"

using platform::Dib;

namespace {

// Callers test the result for null before use. The shared pointer keeps the pixels alive for as
// long as the caller works on them.
std::shared_ptr<gdi::BitmapData> Data(HGDIOBJ h) {
    return GdiHandleTable::Get<gdi::BitmapData>(h, OBJ_BITMAP);
}

// The most pixels one bitmap may hold (half a gigabyte): a legal page at
// 600 dpi needs a third of that; asking for more fails instead of taking
// the machine's memory.
constexpr size_t kMaxPixels = size_t(1) << 27;

// Negative sides count as 0 and give an empty bitmap; null means too many pixels or no memory.
std::shared_ptr<gdi::BitmapData> Blank(int w, int h, int bpp) {
    auto b = std::make_shared<gdi::BitmapData>();
    b->width = w > 0 ? w : 0;
    b->height = h > 0 ? h : 0;
    b->bitsPixel = bpp;
    // The cast comes before the product, which could overflow an int. CreateBitmap's side limit
    // alone would let 32768 x 32768 through, eight times kMaxPixels.
    size_t count = static_cast<size_t>(b->width) * b->height;
    if (count > kMaxPixels)
        return nullptr;
    // New monochrome bitmaps are black; colour ones too.
    try {
        b->pixels.assign(count, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return b;
}

// Rows of device-bitmap bits: each row padded to 16 bits.
size_t DeviceStride(int width, int bpp) {
    // 17 pixels at 1 bit need two 16-bit words, so 4 bytes; 3 pixels at 24 bits are 72 bits, so
    // five words or 10 bytes.
    return ((static_cast<size_t>(width) * bpp + 15) / 16) * 2;
}

// Returns 0x00RRGGBB. Four and eight bit values are indexes into the standard tables, which are
// built once, on the first call.
uint32_t ReadDevicePixel(const uint8_t* row, int x, int bpp) {
    static const std::vector<RGBQUAD> k16 = Dib::StandardTable(4), k256 = Dib::StandardTable(8);
    auto quad = [](const RGBQUAD& q) {
        return (uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
    };
    switch (bpp) {
    case 1:
        // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 7 - 2 = 5.
        return ((row[x >> 3] >> (7 - (x & 7))) & 1) ? 0xFFFFFF : 0;
    case 4:
        // Even x takes the high half of the byte, odd x the low half.
        return quad(k16[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF]);
    case 8:
        return quad(k256[row[x]]);
    case 24:
        return (uint32_t(row[x * 3 + 2]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) | row[x * 3];
    default:
        // Bytes lie in the order blue, green, red; the fourth is ignored. Any depth without its
        // own case lands here and is read as four bytes a pixel.
        return (uint32_t(row[x * 4 + 2]) << 16) | (uint32_t(row[x * 4 + 1]) << 8) | row[x * 4];
    }
}

// Depth and pixels change together, so that a bitmap marked 1-bit holds only reduced pixels.
void MakeMonochrome(gdi::BitmapData& b) {
    b.bitsPixel = 1;
    for (uint32_t& p : b.pixels)
        p = platform::DCPainter::MonoOf(p);
}

// Keep this list in step with ReadDevicePixel: 16 bits is refused because the reader has no case
// for it.
bool DeviceDepthOk(UINT bpp) {
    return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32;
}

// SetDIBits, with or without keeping the old pixels for a failed decode.
int SetBitsOf(HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              bool keepOnFailure);

} // namespace

// Without bits the bitmap stays black. With them, the caller must supply height full rows of
// DeviceStride bytes, since no length is passed to check against. The caller owns the returned
// handle.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPixel, const void* bits) {
    if (width < 0 || height < 0 || width > 32768 || height > 32768 || planes != 1 ||
        !DeviceDepthOk(bitsPixel))
        return nullptr;
    auto b = Blank(width, height, bitsPixel == 1 ? 1 : static_cast<int>(bitsPixel));
    if (!b)
        return nullptr;
    if (bits) {
        const auto* src = static_cast<const uint8_t*>(bits);
        size_t stride = DeviceStride(width, bitsPixel);
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = src + stride * y;
            uint32_t* out = &b->pixels[static_cast<size_t>(y) * width];
            // Masks are made at every keyed drawing: their bits are read
            // here, the other depths through the general reader.
            if (bitsPixel == 1) {
                for (int x = 0; x < width; ++x)
                    out[x] = ((row[x >> 3] >> (7 - (x & 7))) & 1) ? 0xFFFFFF : 0;
                continue;
            }
            for (int x = 0; x < width; ++x)
                out[x] = ReadDevicePixel(row, x, bitsPixel);
        }
    }
    return static_cast<HBITMAP>(GdiHandleTable::Add(b));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    platform::DCData* d = platform::DCTable::Get(hdc);
    if (!d)
        return nullptr;
    // Only a memory DC with a 1-bit bitmap selected yields another 1-bit bitmap; every other DC
    // gives 32 bits.
    bool mono = d->kind == platform::DCKind::Memory && d->bitmap && d->bitmap->bitsPixel == 1;
    return CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
}

HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT) {
    if (!header)
        return nullptr;
    // The size comes from header, but the bits are described by info; SetBitsOf fails if the two
    // disagree. A negative height only marks the row order, so its sign is dropped here.
    int w = header->biWidth, h = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    HBITMAP hbm = CreateCompatibleBitmap(hdc, w, h);
    if (!hbm)
        return nullptr;
    // A new bitmap that fails to take the bits is dropped whole: nothing of
    // it needs keeping for a failed decode.
    if ((init & CBM_INIT) && SetBitsOf(hbm, 0, static_cast<UINT>(h), bits, info, false) == 0) {
        DeleteObject(hbm);
        return nullptr;
    }
    return hbm;
}

int SetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT) {
    // This bitmap already has content that the caller may go on using, so the old pixels are kept
    // for a failure.
    return SetBitsOf(bitmap, start, lines, bits, info, true);
}

namespace {

int SetBitsOf(HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              bool keepOnFailure) {
    auto b = Data(bitmap);
    if (!b || !info)
        return 0;
    // The DIB must describe the whole bitmap, even when only some of its lines are supplied.
    if (info->bmiHeader.biWidth != b->width ||
        (info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight) !=
            b->height)
        return 0;
    // A full copy of the pixels is the price of undoing a half-finished decode, so it is made only
    // on request.
    std::vector<uint32_t> keep;
    if (keepOnFailure)
        keep = b->pixels;
    // Holds the depth, whatever it is, because Decode is handed the whole bitmap record; setting
    // it again afterwards keeps the bitmap's own depth.
    int mono = b->bitsPixel;
    // The API passes no lengths, so both are given as SIZE_MAX; the caller must supply a complete
    // header, colour table and bits.
    if (!Dib::Decode(info, SIZE_MAX, bits, SIZE_MAX, b.get(), false, static_cast<int>(start),
                     static_cast<int>(lines), nullptr)) {
        if (keepOnFailure)
            b->pixels = std::move(keep);
        return 0;
    }
    b->bitsPixel = mono;
    if (b->bitsPixel == 1)
        for (uint32_t& p : b->pixels)
            p = platform::DCPainter::MonoOf(p);
    // Counts the lines inside the bitmap: height 100, start 90 and 20 lines give 10. The inner
    // minimum keeps the unsigned subtraction from wrapping when start is past the end.
    return static_cast<int>(
        std::min<UINT>(lines, static_cast<UINT>(b->height) - std::min<UINT>(start, b->height)));
}

} // namespace

int GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT) {
    auto b = Data(bitmap);
    if (!b || !info)
        return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    // A zero bit count is a query: the header is filled in, the bits are not touched and the
    // height is returned. All colour bitmaps report 32 bits, whatever depth they were created
    // with.
    if (h.biBitCount == 0) {
        // Only asking for the format.
        h.biWidth = b->width;
        h.biHeight = b->height;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(b->bitsPixel == 1 ? 1 : 32);
        h.biCompression = BI_RGB;
        h.biSizeImage = static_cast<DWORD>(Dib::Stride(b->width, h.biBitCount) * b->height);
        return b->height;
    }
    int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return 0;
    h.biWidth = b->width;
    if (h.biHeight == 0)
        h.biHeight = b->height;
    h.biPlanes = 1;
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(Dib::Stride(b->width, bpp) * b->height);
    std::vector<RGBQUAD> table = Dib::StandardTable(bpp);
    if (!table.empty()) {
        h.biClrUsed = 0;
        // For depths with a table, info must have room for all its entries after the header, not
        // just for a bare BITMAPINFO.
        std::memcpy(info->bmiColors, table.data(), table.size() * sizeof(RGBQUAD));
    }
    // With no buffer, the filled header and table are the result, and the full height is returned
    // rather than the lines asked for.
    if (!bits)
        return b->height;
    // Must come before the subtraction below, which would wrap for a start past the end.
    if (start >= static_cast<UINT>(b->height))
        return 0;
    lines = std::min<UINT>(lines, b->height - start);
    std::vector<uint8_t> out =
        Dib::Encode(*b, bpp, table, static_cast<int>(start), static_cast<int>(lines));
    // The buffer must hold the clamped number of lines at the DIB stride; its size cannot be
    // checked here.
    std::memcpy(bits, out.data(), out.size());
    return static_cast<int>(lines);
}

HANDLE LoadImage(HINSTANCE, LPCSTR name, UINT type, int, int, UINT flags) {
    // Only bitmaps from files are handled, and the requested size is ignored: the image keeps its
    // own.
    if (type != IMAGE_BITMAP || !(flags & LR_LOADFROMFILE) || !name)
        return nullptr;
    CBitmap bm;
    if (!bm.LoadBmpFile(name))
        return nullptr;
    // Detach passes ownership to the caller; otherwise the local object would delete the bitmap on
    // return.
    return bm.Detach();
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPixel, const void* bits) {
    return Attach(::CreateBitmap(width, height, planes, bitsPixel, bits));
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* bm) {
    // The bmWidthBytes field is not consulted, so the rows at bmBits must have the 16-bit padding
    // that DeviceStride computes.
    return bm ? CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits)
              : FALSE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int width, int height) {
    if (!pDC)
        return FALSE;
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, width, height));
}

BOOL CBitmap::CreateFromDIB(const BITMAPINFO* info, const void* bits) {
    auto b = std::make_shared<gdi::BitmapData>();
    if (!Dib::Decode(info, SIZE_MAX, bits, SIZE_MAX, b.get(), true, 0,
                     info ? (info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight
                                                          : info->bmiHeader.biHeight)
                          : 0,
                     nullptr))
        return FALSE;
    // The length covers the header and two colour entries: 40 + 8 = 48 bytes for a plain
    // BITMAPINFOHEADER.
    if (Dib::IsBlackAndWhite(reinterpret_cast<const uint8_t*>(info),
                             info->bmiHeader.biSize + 2 * sizeof(RGBQUAD)))
        MakeMonochrome(*b);
    return Attach(GdiHandleTable::Add(b));
}

BOOL CBitmap::LoadBmpData(const void* data, size_t size, std::string* error) {
    auto b = std::make_shared<gdi::BitmapData>();
    if (!Dib::ParseBmp(static_cast<const uint8_t*>(data), size, b.get(), error))
        return FALSE;
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Skips the 14-byte file header to reach the DIB header. ParseBmp has to accept the data
    // first, as size - 14 would wrap for a shorter buffer.
    if (Dib::IsBlackAndWhite(bytes + 14, size - 14))
        MakeMonochrome(*b);
    // The old bitmap goes only once the new one is decoded, so a failed load leaves the object as
    // it was.
    if (m_hObject)
        DeleteObject();
    return Attach(GdiHandleTable::Add(b));
}

// Like LoadBmpData, but the data starts at the DIB header with no file header before it, as bitmap
// resources are stored.
BOOL CBitmap::LoadPackedDib(const void* data, size_t size, std::string* error) {
    auto b = std::make_shared<gdi::BitmapData>();
    if (!Dib::ParsePacked(static_cast<const uint8_t*>(data), size, b.get(), nullptr, error))
        return FALSE;
    if (Dib::IsBlackAndWhite(static_cast<const uint8_t*>(data), size))
        MakeMonochrome(*b);
    if (m_hObject)
        DeleteObject();
    return Attach(GdiHandleTable::Add(b));
}

HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name) {
    HRSRC res = FindResource(module, name, RT_BITMAP);
    if (!res)
        return nullptr;
    HGLOBAL g = LoadResource(module, res);
    const void* data = LockResource(g);
    CBitmap bm;
    if (!data || !bm.LoadPackedDib(data, SizeofResource(module, res)))
        return nullptr;
    return static_cast<HBITMAP>(bm.Detach());
}

BOOL CBitmap::LoadBitmap(LPCTSTR name) {
    // Refuses to replace a bitmap already held, unlike LoadBmpData and LoadPackedDib, which delete
    // it.
    if (m_hObject)
        return FALSE;
    HBITMAP h = ::LoadBitmap(AfxGetResourceHandle(), name);
    // Falls back to the program's own resources, but only when that is a different module from the
    // one just searched.
    if (!h && AfxGetResourceHandle() != AfxGetInstanceHandle())
        h = ::LoadBitmap(AfxGetInstanceHandle(), name);
    return h ? Attach(h) : FALSE;
}

BOOL CBitmap::LoadBitmap(UINT id) {
    return LoadBitmap(MAKEINTRESOURCE(id));
}

BOOL CBitmap::LoadBmpFile(const char* path, std::string* error) {
    if (!path) {
        if (error)
            *error = "no file name";
        return FALSE;
    }
    std::string bytes;
    std::string host = platform::ToHostPath(path);
    if (!platform::ReadWholeFile(host, bytes)) {
        if (error)
            *error = "cannot read " + host;
        return FALSE;
    }
    // The reason is collected locally so that the host path can be put in front of it, and so that
    // error may be null.
    std::string why;
    if (!LoadBmpData(bytes.data(), bytes.size(), &why)) {
        if (error)
            *error = host + ": " + why;
        return FALSE;
    }
    return TRUE;
}

BOOL CBitmap::SaveBmpFile(const char* path) const {
    auto b = Data(m_hObject);
    if (!b || !path)
        return FALSE;
    std::vector<uint8_t> out = Dib::WriteBmp(*b);
    return platform::WriteFileReplacing(platform::ToHostPath(path),
                                        std::string(out.begin(), out.end()));
}

int CBitmap::GetBitmap(BITMAP* bm) const {
    return GetObject(sizeof(BITMAP), bm);
}

DWORD CBitmap::GetBitmapBits(DWORD count, LPVOID bits) const {
    auto b = Data(m_hObject);
    if (!b || !bits)
        return 0;
    // Anything but monochrome is handed out as 32 bits, so a bitmap created at 8 or 24 bits needs
    // four bytes a pixel here.
    int bpp = b->bitsPixel == 1 ? 1 : 32;
    size_t stride = DeviceStride(b->width, bpp);
    std::vector<uint8_t> out(stride * b->height, 0);
    for (int y = 0; y < b->height; ++y)
        for (int x = 0; x < b->width; ++x) {
            uint32_t p = b->pixels[static_cast<size_t>(y) * b->width + x] & 0xFFFFFF;
            uint8_t* row = &out[stride * y];
            if (bpp == 1)
                row[x >> 3] |= static_cast<uint8_t>((p ? 1 : 0) << (7 - (x & 7)));
            else
                std::memcpy(row + x * 4, &p, 4);
        }
    // The cut is by bytes and may fall inside a row: a 10 x 2 mask has 4 bytes, and a count of 3
    // copies 3.
    size_t n = std::min<size_t>(count, out.size());
    std::memcpy(bits, out.data(), n);
    return static_cast<DWORD>(n);
}

DWORD CBitmap::SetBitmapBits(DWORD count, const void* bits) {
    auto b = Data(m_hObject);
    if (!b || !bits)
        return 0;
    int bpp = b->bitsPixel == 1 ? 1 : 32;
    size_t stride = DeviceStride(b->width, bpp);
    const auto* src = static_cast<const uint8_t*>(bits);
    // Only whole rows are taken: 10 pixels at 32 bits make a stride of 40, so a count of 100 sets
    // 2 rows and returns 80. A zero-width bitmap has stride 0, hence the divisor of 1.
    int rows = static_cast<int>(std::min<size_t>(b->height, count / (stride ? stride : 1)));
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < b->width; ++x)
            b->pixels[static_cast<size_t>(y) * b->width + x] =
                ReadDevicePixel(src + stride * y, x, bpp);
    return static_cast<DWORD>(rows * stride);
}

#include "controls/CBMPImage.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Library.h"
#include "platform/core/Resource.h"
#include "platform/core/SystemPaths.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPalette.h"

namespace {

constexpr size_t kFileHeaderSize = 14;

// The screen's information context, for building bitmaps and palettes.
struct ScreenDC {
    CDC dc;
    ScreenDC() { dc.CreateScreenIC(); }
    HDC Handle() const { return dc.m_hDC; }
};

// A packed DIB made from a bitmap, for stretched drawing.
std::vector<BYTE> ToPackedDib(HBITMAP bitmap, HPALETTE palette) {
    BITMAP bm{};
    if (!bitmap || GetObject(bitmap, sizeof bm, &bm) == 0)
        return {};
    const int bits = bm.bmPlanes * bm.bmBitsPixel;
    if (bm.bmWidth <= 0 || bm.bmHeight <= 0 || bits <= 0)
        return {};
    const int tableEntries = bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
    std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + tableEntries * sizeof(RGBQUAD));
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(block.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = bm.bmWidth;
    header->biHeight = bm.bmHeight;
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(bits);
    header->biCompression = BI_RGB;

    ScreenDC screen;
    HPALETTE old = palette ? SelectPalette(screen.Handle(), palette, FALSE) : nullptr;
    GetDIBits(screen.Handle(), bitmap, 0, static_cast<UINT>(bm.bmHeight), nullptr,
              reinterpret_cast<BITMAPINFO*>(block.data()), DIB_RGB_COLORS);
    header = reinterpret_cast<BITMAPINFOHEADER*>(block.data());
    // The rows' size worked out in 64 bits from dimensions already checked
    // positive, so a wide bitmap cannot wrap it to a short block.
    uint64_t imageSize = header->biSizeImage;
    if (imageSize == 0)
        imageSize = (static_cast<uint64_t>(bm.bmWidth) * static_cast<uint64_t>(bits) + 31) / 32 *
                    4 * static_cast<uint64_t>(bm.bmHeight);
    // The block is made anew at its full size rather than grown: growing it
    // in place makes GCC 12 see a fill of unbounded length.
    const size_t headerAndTable = block.size();
    std::vector<BYTE> whole(headerAndTable + static_cast<size_t>(imageSize));
    std::memcpy(whole.data(), block.data(), headerAndTable);
    block.swap(whole);
    const int lines = GetDIBits(screen.Handle(), bitmap, 0, static_cast<UINT>(bm.bmHeight),
                                block.data() + headerAndTable,
                                reinterpret_cast<BITMAPINFO*>(block.data()), DIB_RGB_COLORS);
    if (old)
        SelectPalette(screen.Handle(), old, FALSE);
    if (lines == 0)
        return {};
    return block;
}

// The picture's palette selected into the target (foreground) and realised
// for as long as it draws, then the target's own again.
class PaletteInUse {
public:
    PaletteInUse(HDC hdc, HPALETTE palette) : m_hdc(hdc) {
        if (palette) {
            m_old = SelectPalette(hdc, palette, FALSE);
            RealizePalette(hdc);
        }
    }
    ~PaletteInUse() {
        if (m_old)
            SelectPalette(m_hdc, m_old, FALSE);
    }
    PaletteInUse(const PaletteInUse&) = delete;
    PaletteInUse& operator=(const PaletteInUse&) = delete;

private:
    HDC m_hdc;
    HPALETTE m_old = nullptr;
};

BOOL StretchPackedDib(HDC hdc, const std::vector<BYTE>& dib, int x, int y, int width, int height,
                      int xSrc, int ySrc, int wSrc, int hSrc, DWORD rop) {
    if (dib.empty())
        return FALSE;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    const int bits = info->bmiHeader.biBitCount;
    const size_t table = (bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0) * sizeof(RGBQUAD);
    return StretchDIBits(hdc, x, y, width, height, xSrc, ySrc, wSrc, hSrc,
                         dib.data() + sizeof(BITMAPINFOHEADER) + table, info, DIB_RGB_COLORS,
                         rop) != 0;
}

} // namespace

void CBMPImage::Free() {
    if (m_hPalette)
        DeleteObject(m_hPalette);
    if (m_hMask)
        DeleteObject(m_hMask);
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
    m_hPalette = nullptr;
    m_hMask = nullptr;
    m_hBitmap = nullptr;
    std::vector<BYTE>().swap(m_maskBits);
    std::vector<DWORD>().swap(m_pending);
    m_deferred = Deferred();
    m_nWidth = m_nHeight = m_nColors = 0;
    m_nBitsOffset = 0;
}

void CBMPImage::ReplaceBitmap(HBITMAP bitmap, int width, int height) {
    if (m_hMask)
        DeleteObject(m_hMask);
    if (m_hBitmap && m_hBitmap != bitmap)
        DeleteObject(m_hBitmap);
    m_hMask = nullptr;
    std::vector<BYTE>().swap(m_maskBits);
    std::vector<DWORD>().swap(m_pending);
    m_deferred = Deferred();
    m_nBitsOffset = 0;
    m_hBitmap = bitmap;
    m_nWidth = width;
    m_nHeight = height;
}

BOOL CBMPImage::ReadHeader(const BYTE* dib, size_t size) {
    BITMAPINFOHEADER header;
    if (dib == nullptr || size < sizeof header)
        return FALSE;
    std::memcpy(&header, dib, sizeof header);
    if (header.biSize < sizeof header || header.biSize > size || header.biCompression != BI_RGB ||
        header.biWidth <= 0 || header.biHeight == 0 || header.biHeight == LONG(0x80000000) ||
        header.biPlanes != 1)
        return FALSE;
    DWORD maxColors = 0;
    switch (header.biBitCount) {
    case 1:
        maxColors = 2;
        break;
    case 4:
        maxColors = 16;
        break;
    case 8:
        maxColors = 256;
        break;
    default:
        return FALSE; // no colour table: true colour is not a picture of ours
    }
    const DWORD colors = header.biClrUsed ? header.biClrUsed : maxColors;
    if (colors > maxColors)
        return FALSE;
    // The table and every row of pixels must lie inside the DIB.
    const size_t tableEnd = header.biSize + size_t(colors) * sizeof(RGBQUAD);
    const size_t height =
        static_cast<size_t>(header.biHeight < 0 ? -header.biHeight : header.biHeight);
    const size_t stride = (size_t(header.biWidth) * header.biBitCount + 31) / 32 * 4;
    if (tableEnd > size || height > (size - tableEnd) / stride)
        return FALSE;
    m_nWidth = header.biWidth;
    m_nHeight = static_cast<int>(height);
    m_nColors = static_cast<int>(colors);
    m_nBitsOffset = tableEnd;
    return TRUE;
}

BOOL CBMPImage::MakePalette(const BYTE* dib) {
    ScreenDC screen;
    if (!screen.Handle())
        return FALSE;
    PALETTEENTRY system[256] = {};
    GetSystemPaletteEntries(screen.Handle(), 0, 256, system);
    const BITMAPINFOHEADER* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib);
    const BYTE* table = dib + header->biSize;
    // Room for exactly the picture's colours: a picture of 2 or 16 colours
    // takes the system's first entries and its own, never more.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + m_nColors * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(m_nColors);
    for (int i = 0; i < m_nColors; ++i) {
        PALETTEENTRY& entry = palette->palPalEntry[i];
        if (i < 10 || i >= 246) {
            entry = system[i];
        } else {
            const BYTE* quad = table + size_t(i) * sizeof(RGBQUAD);
            entry.peRed = quad[2];
            entry.peGreen = quad[1];
            entry.peBlue = quad[0];
            entry.peFlags = 0;
        }
    }
    m_hPalette = CreatePalette(palette);
    return m_hPalette != nullptr;
}

BOOL CBMPImage::MakeBitmap(const BYTE* dib) const {
    return MakeBitmapFrom(reinterpret_cast<const BITMAPINFO*>(dib), dib + m_nBitsOffset);
}

BOOL CBMPImage::MakeBitmapFrom(const BITMAPINFO* info, const BYTE* bits) const {
    ScreenDC screen;
    if (!screen.Handle())
        return FALSE;
    HPALETTE palette =
        m_hPalette ? m_hPalette : static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    HPALETTE old = SelectPalette(screen.Handle(), palette, FALSE);
    RealizePalette(screen.Handle());
    m_hBitmap =
        CreateDIBitmap(screen.Handle(), &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
    if (old)
        SelectPalette(screen.Handle(), old, FALSE);
    return m_hBitmap != nullptr;
}

BOOL CBMPImage::MakeBitmapOfRows(const BYTE* dib, int firstRow, int rows) const {
    // The bits are stored bottom row first, so the rows wanted lie together:
    // a header saying that many rows, over the bits where they begin.
    std::vector<DWORD> head((m_nBitsOffset + sizeof(DWORD) - 1) / sizeof(DWORD));
    std::memcpy(head.data(), dib, m_nBitsOffset);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(head.data());
    const size_t stride =
        (static_cast<size_t>(m_nWidth) * static_cast<size_t>(header->biBitCount) + 31) / 32 * 4;
    header->biHeight = rows;
    header->biSizeImage = 0;
    const BYTE* bits =
        dib + m_nBitsOffset + static_cast<size_t>(m_nHeight - firstRow - rows) * stride;
    return MakeBitmapFrom(reinterpret_cast<const BITMAPINFO*>(head.data()), bits);
}

BOOL CBMPImage::LoadPackedDib(const BYTE* data, size_t size, BOOL withPalette) {
    Free();
    if (data == nullptr)
        return FALSE;
    // Worked on in a copy of our own, aligned for the header's fields.
    std::vector<DWORD> aligned((size + sizeof(DWORD) - 1) / sizeof(DWORD));
    if (size)
        std::memcpy(aligned.data(), data, size);
    return LoadAlignedDib(std::move(aligned), size, withPalette);
}

BOOL CBMPImage::LoadAlignedDib(std::vector<DWORD> aligned, size_t size, BOOL withPalette) {
    const BYTE* dib = reinterpret_cast<const BYTE*>(aligned.data());
    if (ReadHeader(dib, size) && (!withPalette || MakePalette(dib))) {
        m_pending = std::move(aligned);
        return TRUE;
    }
    Free();
    return FALSE;
}

void CBMPImage::ReadDeferred() const {
    if (!m_pending.empty() || !m_deferred.module)
        return;
    Deferred d = std::move(m_deferred);
    m_deferred = Deferred();
    HRSRC found =
        FindResource(d.module, d.name.empty() ? MAKEINTRESOURCE(d.id) : d.name.c_str(), RT_BITMAP);
    if (!found || SizeofResource(d.module, found) != d.size)
        return;
    std::vector<DWORD> aligned((d.size + sizeof(DWORD) - 1) / sizeof(DWORD));
    if (platform::CopyResource(d.module, found, aligned.data()))
        m_pending = std::move(aligned);
}

void CBMPImage::Realize() const {
    ReadDeferred();
    if (m_hBitmap || m_pending.empty())
        return;
    std::vector<DWORD> dib;
    dib.swap(m_pending);
    MakeBitmap(reinterpret_cast<const BYTE*>(dib.data()));
    m_nBitsOffset = 0;
}

HBITMAP CBMPImage::GetBitmap() const {
    Realize();
    return m_hBitmap;
}

BOOL CBMPImage::LoadResourceWithPalette(HMODULE module, LPCTSTR name) {
    Free();
    HRSRC found = FindResource(module, name, RT_BITMAP);
    if (!found || !name)
        return FALSE;
    const size_t size = SizeofResource(module, found);
    // The header and the largest colour table now, for the sizes and the
    // palette; the bits when the picture is first drawn.
    BITMAPINFOHEADER header{};
    size_t head = size;
    constexpr size_t kLargestTable = 256 * sizeof(RGBQUAD);
    // The program's own pictures lie in its memory already.
    if (module && module != GetModuleHandle(nullptr) && size > sizeof header + kLargestTable &&
        platform::CopyResource(module, found, &header, sizeof header) &&
        header.biSize >= sizeof header && header.biSize < size - kLargestTable)
        head = header.biSize + kLargestTable;
    std::vector<DWORD> aligned((head + sizeof(DWORD) - 1) / sizeof(DWORD));
    if (!platform::CopyResource(module, found, aligned.data(), head))
        return FALSE;
    if (head == size)
        return LoadAlignedDib(std::move(aligned), size, TRUE);
    const BYTE* dib = reinterpret_cast<const BYTE*>(aligned.data());
    if (!ReadHeader(dib, size) || !MakePalette(dib)) {
        Free();
        return FALSE;
    }
    m_deferred.module = module;
    if (IS_INTRESOURCE(name))
        m_deferred.id = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
    else
        m_deferred.name = name;
    m_deferred.size = size;
    return TRUE;
}

BOOL CBMPImage::LoadResourcePlain(HMODULE module, LPCTSTR name) {
    Free();
    m_hBitmap = ::LoadBitmap(module, name);
    BITMAP bm{};
    if (!m_hBitmap || GetObject(m_hBitmap, sizeof bm, &bm) == 0) {
        Free();
        return FALSE;
    }
    m_nWidth = bm.bmWidth;
    m_nHeight = bm.bmHeight;
    switch (bm.bmBitsPixel) {
    case 1:
        m_nColors = 2;
        break;
    case 8:
        m_nColors = 256;
        break;
    default:
        m_nColors = 16;
        break;
    }
    return TRUE;
}

BOOL CBMPImage::LoadFromFile(LPCTSTR path, BOOL withPalette) {
    Free();
    std::string bytes;
    if (!path || !platform::ReadWholeFile(platform::ToHostPath(path), bytes) ||
        bytes.size() <= kFileHeaderSize)
        return FALSE;
    // The file header is not examined: the packed DIB follows it.
    return LoadPackedDib(reinterpret_cast<const BYTE*>(bytes.data()) + kFileHeaderSize,
                         bytes.size() - kFileHeaderSize, withPalette);
}

BOOL CBMPImage::LoadFile(LPCTSTR path) {
    return LoadFromFile(path, TRUE);
}

BOOL CBMPImage::LoadFilePlain(LPCTSTR path) {
    return LoadFromFile(path, FALSE);
}

void CBMPImage::Draw(CDC* pDC, int x, int y, int width, int height, int xSrc, int ySrc,
                     BOOL stretch) {
    if (!pDC)
        return;
    Realize();
    if (!m_hBitmap)
        return;
    HDC hdc = pDC->m_hDC;
    const PaletteInUse palette(hdc, m_hPalette);
    if (!stretch) {
        HDC memory = CreateCompatibleDC(hdc);
        HGDIOBJ old = SelectObject(memory, m_hBitmap);
        BitBlt(hdc, x, y, width, height, memory, xSrc, ySrc, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
    } else {
        const int colourBits = GetDeviceCaps(hdc, BITSPIXEL) * GetDeviceCaps(hdc, PLANES);
        const int oldMode = pDC->SetStretchBltMode(colourBits < 2 ? BLACKONWHITE : COLORONCOLOR);
        StretchPackedDib(hdc, ToPackedDib(m_hBitmap, m_hPalette), x, y, width, height, xSrc, ySrc,
                         m_nWidth - xSrc, m_nHeight - ySrc, SRCCOPY);
        pDC->SetStretchBltMode(oldMode);
    }
}

namespace {

// Rows of a monochrome bitmap's bits are whole 16-bit words, as CreateBitmap
// reads them.
size_t MaskStride(int width) {
    return (static_cast<size_t>(width) + 15) / 16 * 2;
}

// The same mask and picture as the two blits in MakeMask, made from the
// picture's bits in one pass: a splash-sized picture would otherwise go
// through the general raster-operation path twice while the program starts.
// Only for a plain colour key on a colour picture; anything else takes the
// blits.
bool MaskFromBits(HBITMAP bitmap, int w, int h, COLORREF key, std::vector<BYTE>& out) {
    if ((key >> 24) != 0 || w <= 0 || h <= 0)
        return false;
    CBitmap* picture = CBitmap::FromHandle(bitmap);
    BITMAP info{};
    if (!picture || !picture->GetBitmap(&info) || info.bmBitsPixel == 1 || info.bmWidth != w ||
        info.bmHeight != h)
        return false;
    const size_t width = static_cast<size_t>(w), height = static_cast<size_t>(h);
    std::vector<uint32_t> pixels(width * height);
    const DWORD bytes = static_cast<DWORD>(pixels.size() * 4);
    if (picture->GetBitmapBits(bytes, pixels.data()) != bytes)
        return false;
    const uint32_t keyPixel = (static_cast<uint32_t>(GetRValue(key)) << 16) |
                              (static_cast<uint32_t>(GetGValue(key)) << 8) | GetBValue(key);
    const size_t maskStride = MaskStride(w);
    std::vector<BYTE> mask(maskStride * height, 0);
    bool keyed = false;
    for (size_t y = 0; y < height; ++y) {
        uint32_t* row = &pixels[y * width];
        BYTE* maskRow = &mask[y * maskStride];
        for (size_t x = 0; x < width; ++x) {
            if ((row[x] & 0xFFFFFF) != keyPixel)
                continue;
            maskRow[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
            row[x] = 0;
            keyed = true;
        }
    }
    if (keyed && picture->SetBitmapBits(bytes, pixels.data()) != bytes)
        return false;
    out = std::move(mask);
    return true;
}

} // namespace

bool CBMPImage::MaskFromDib(COLORREF key) {
    ReadDeferred();
    if ((key >> 24) != 0 || m_pending.empty() || m_nWidth <= 0 || m_nHeight <= 0)
        return false;
    BYTE* dib = reinterpret_cast<BYTE*>(m_pending.data());
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib, sizeof header);
    if (header.biHeight <= 0)
        return false;
    BYTE* table = dib + header.biSize;
    std::vector<uint8_t> isKey(static_cast<size_t>(m_nColors));
    for (size_t i = 0; i < isKey.size(); ++i) {
        const BYTE* quad = table + i * sizeof(RGBQUAD);
        isKey[i] =
            quad[2] == GetRValue(key) && quad[1] == GetGValue(key) && quad[0] == GetBValue(key);
    }
    const int bits = header.biBitCount;
    const size_t width = static_cast<size_t>(m_nWidth), height = static_cast<size_t>(m_nHeight);
    const size_t stride = (width * static_cast<size_t>(bits) + 31) / 32 * 4;
    const size_t maskStride = MaskStride(m_nWidth);
    std::vector<BYTE> mask(maskStride * height, 0);
    for (size_t y = 0; y < height; ++y) {
        const BYTE* row = dib + m_nBitsOffset + (height - 1 - y) * stride;
        BYTE* maskRow = &mask[y * maskStride];
        if (bits == 8 && m_nColors == 256) {
            // Every byte names an entry of the table: no index to check.
            size_t x = 0;
            for (; x + 8 <= width; x += 8) {
                const BYTE* p = row + x;
                maskRow[x >> 3] = static_cast<BYTE>(
                    isKey[p[0]] << 7 | isKey[p[1]] << 6 | isKey[p[2]] << 5 | isKey[p[3]] << 4 |
                    isKey[p[4]] << 3 | isKey[p[5]] << 2 | isKey[p[6]] << 1 | isKey[p[7]]);
            }
            for (; x < width; ++x)
                maskRow[x >> 3] |= static_cast<BYTE>(isKey[row[x]] << (7 - (x & 7)));
            continue;
        }
        for (size_t x = 0; x < width; ++x) {
            const size_t index = bits == 8   ? row[x]
                                 : bits == 4 ? (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF
                                             : (row[x >> 3] >> (7 - (x & 7))) & 1;
            // A pixel past the table: what it shows is the bitmap's to say.
            if (index >= isKey.size())
                return false;
            if (isKey[index])
                maskRow[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7));
        }
    }
    for (size_t i = 0; i < isKey.size(); ++i)
        if (isKey[i])
            std::memset(table + i * sizeof(RGBQUAD), 0, 3);
    m_maskBits = std::move(mask);
    return true;
}

BOOL CBMPImage::MakeMask(COLORREF key) {
    if (MaskFromBits(m_hBitmap, m_nWidth, m_nHeight, key, m_maskBits))
        return TRUE;
    m_hMask = CreateBitmap(m_nWidth, m_nHeight, 1, 1, nullptr);
    if (!m_hMask)
        return FALSE;
    HDC image = CreateCompatibleDC(nullptr);
    HDC mask = CreateCompatibleDC(nullptr);
    HGDIOBJ oldImage = SelectObject(image, m_hBitmap);
    HGDIOBJ oldMask = SelectObject(mask, m_hMask);
    // Key-coloured pixels become 1 in the mask...
    SetBkColor(image, key);
    BitBlt(mask, 0, 0, m_nWidth, m_nHeight, image, 0, 0, SRCCOPY);
    // ...and black in the picture, so that painting it over the masked
    // target leaves the target there.
    SetBkColor(image, RGB(0, 0, 0));
    SetTextColor(image, RGB(255, 255, 255));
    BitBlt(image, 0, 0, m_nWidth, m_nHeight, mask, 0, 0, SRCAND);
    SelectObject(mask, oldMask);
    SelectObject(image, oldImage);
    DeleteDC(mask);
    DeleteDC(image);
    return TRUE;
}

HBITMAP CBMPImage::MaskPart(int x, int y, int width, int height) const {
    const size_t stride = MaskStride(m_nWidth);
    if (x == 0 && width == m_nWidth)
        return CreateBitmap(width, height, 1, 1,
                            m_maskBits.data() + static_cast<size_t>(y) * stride);
    const size_t partStride = MaskStride(width);
    std::vector<BYTE> part(partStride * static_cast<size_t>(height), 0);
    for (size_t j = 0; j < static_cast<size_t>(height); ++j) {
        const BYTE* from = &m_maskBits[(static_cast<size_t>(y) + j) * stride];
        BYTE* to = &part[j * partStride];
        for (size_t i = 0; i < static_cast<size_t>(width); ++i) {
            const size_t at = static_cast<size_t>(x) + i;
            if (from[at >> 3] & (0x80 >> (at & 7)))
                to[i >> 3] |= static_cast<BYTE>(0x80 >> (i & 7));
        }
    }
    return CreateBitmap(width, height, 1, 1, part.data());
}

void CBMPImage::DrawTransparent(CDC* pDC, int x, int y, int width, int height, int xSrc, int ySrc,
                                COLORREF key, COLORREF, BOOL stretch) {
    if (!pDC)
        return;
    // A picture not made into a bitmap yet draws from a bitmap made from its
    // stored bits (key colours blackened in their table, as the bitmap's
    // pixels would be) for this drawing only, so a strip of frames showing
    // one of them does not hold four bytes a pixel between drawings.
    HBITMAP once = nullptr;
    // Where the picture's rows begin in the bitmap drawn from.
    int pictureY = ySrc;
    ReadDeferred();
    if (!stretch && !m_hBitmap && !m_hMask && !m_pending.empty() &&
        (!m_maskBits.empty() || MaskFromDib(key))) {
        // Of a strip of frames only the rows drawn are made.
        const BYTE* dib = reinterpret_cast<const BYTE*>(m_pending.data());
        const bool rows = ySrc >= 0 && height > 0 && height <= m_nHeight - ySrc;
        if (rows ? MakeBitmapOfRows(dib, ySrc, height) : MakeBitmap(dib)) {
            std::swap(once, m_hBitmap);
            if (rows)
                pictureY = 0;
        }
    }
    if (!once) {
        Realize();
        if (!m_hBitmap)
            return;
    }
    const HBITMAP picture = once ? once : m_hBitmap;
    HDC hdc = pDC->m_hDC;
    const PaletteInUse palette(hdc, m_hPalette);
    // The compact mask lends a monochrome bitmap to this drawing only: of
    // the part drawn where that lies inside the picture (all a blit of it
    // reads), else of the whole picture, so that a part running past an
    // edge reads what it always did.
    const bool inside = xSrc >= 0 && ySrc >= 0 && width > 0 && height > 0 &&
                        width <= m_nWidth - xSrc && height <= m_nHeight - ySrc && !stretch;
    HBITMAP lent = nullptr;
    if (m_hMask || !m_maskBits.empty() || MakeMask(key)) {
        if (!m_hMask)
            lent =
                inside ? MaskPart(xSrc, ySrc, width, height) : MaskPart(0, 0, m_nWidth, m_nHeight);
    }
    const HBITMAP mask = lent ? lent : m_hMask;
    if (mask) {
        const int maskX = lent && inside ? 0 : xSrc, maskY = lent && inside ? 0 : ySrc;
        const COLORREF oldBk = SetBkColor(hdc, RGB(255, 255, 255));
        const COLORREF oldText = SetTextColor(hdc, RGB(0, 0, 0));
        if (!stretch) {
            HDC memory = CreateCompatibleDC(hdc);
            HGDIOBJ old = SelectObject(memory, mask);
            BitBlt(hdc, x, y, width, height, memory, maskX, maskY, SRCAND);
            SelectObject(memory, picture);
            BitBlt(hdc, x, y, width, height, memory, xSrc, pictureY, SRCPAINT);
            SelectObject(memory, old);
            DeleteDC(memory);
        } else {
            const int wSrc = m_nWidth - xSrc, hSrc = m_nHeight - ySrc;
            StretchPackedDib(hdc, ToPackedDib(mask, nullptr), x, y, width, height, xSrc, ySrc, wSrc,
                             hSrc, SRCAND);
            StretchPackedDib(hdc, ToPackedDib(picture, m_hPalette), x, y, width, height, xSrc, ySrc,
                             wSrc, hSrc, SRCPAINT);
        }
        SetTextColor(hdc, oldText);
        SetBkColor(hdc, oldBk);
    }
    if (lent)
        DeleteObject(lent);
    if (once)
        DeleteObject(once);
}

/*
 * Converts between device-independent bitmaps in memory or in files and BitmapData, whose pixels
 * are 0x00RRGGBB values stored from the top row down. ParseBmp and ParsePacked first rebuild the
 * header so that the colour table sits right behind a 40-byte BITMAPINFOHEADER, then pass it with
 * the pixel bytes to Decode, which does the remaining checks and unpacks the rows. Encode goes the
 * other way, and WriteBmp puts file headers and a colour table in front of its rows. Decoding
 * failures come back as false with a reason in the caller's string. No state is kept between
 * calls.
 */
#include "platform/gdi/internal/Dib.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/gdi/internal/DCPainter.h"

namespace platform {

namespace {

// Returns false in every case, so a caller can report and leave in one statement. A null error
// pointer just drops the text.
bool Fail(std::string* error, const std::string& why) {
    if (error)
        *error = why;
    return false;
}

// Packs red into bits 16 to 23, green into 8 to 15 and blue into 0 to 7. The reserved byte is
// dropped, so the top byte of a decoded pixel is zero.
uint32_t FromQuad(const RGBQUAD& q) {
    return (uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
}

// Linear search for the smallest squared distance in RGB. With a black and white table, 0x808080
// is 3 * 128 * 128 = 49152 from black and 3 * 127 * 127 = 48387 from white, so the answer is index
// 1. An empty table gives 0.
int Nearest(const std::vector<RGBQUAD>& table, uint32_t rgb) {
    int best = 0, bestDist = INT_MAX;
    int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    for (size_t i = 0; i < table.size(); ++i) {
        int dr = table[i].rgbRed - r, dg = table[i].rgbGreen - g, db = table[i].rgbBlue - b;
        int d = dr * dr + dg * dg + db * db;
        // Strictly less, so among equal entries the lowest index wins. The 256-colour standard
        // table holds black at both 0 and 16, and black pixels get 0.
        if (d < bestDist)
            bestDist = d, best = static_cast<int>(i);
    }
    return best;
}

// Put together byte by byte, so the field may lie at any address and the host's byte order does
// not matter. The caller must have checked that the bytes exist.
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

} // namespace

// Depths other than 1, 4 and 8 get an empty table, which WriteBmp relies on for 24-bit files.
std::vector<RGBQUAD> Dib::StandardTable(int bitCount) {
    std::vector<RGBQUAD> t;
    // Takes red, green, blue, while RGBQUAD is laid out blue first; the swap happens here.
    auto add = [&](int r, int g, int b) {
        t.push_back(RGBQUAD{static_cast<BYTE>(b), static_cast<BYTE>(g), static_cast<BYTE>(r), 0});
    };
    if (bitCount == 1) {
        add(0, 0, 0);
        add(255, 255, 255);
    } else if (bitCount == 4 || bitCount == 8) {
        static const int k16[16][3] = {
            {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
            {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
            {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
            {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
        for (auto& c : k16)
            add(c[0], c[1], c[2]);
        // The 16 fixed colours stay at indices 0 to 15 and the cube takes 16 to 231, at 16 + 36r +
        // 6g + b: r=1, g=2, b=3 is entry 67, colour (51, 102, 153).
        if (bitCount == 8) {
            // A colour cube and a grey ramp fill the rest.
            for (int r = 0; r < 6; ++r)
                for (int g = 0; g < 6; ++g)
                    for (int b = 0; b < 6; ++b)
                        add(r * 51, g * 51, b * 51);
            // The 24 places left, 232 to 255, get greys from 8 up to 238 in steps of 10.
            for (int i = 0; t.size() < 256; ++i)
                add(8 + i * 10, 8 + i * 10, 8 + i * 10);
        }
    }
    return t;
}

// Unpacks up to scanLines rows, the first byte of bits belonging to scan line startScan. SIZE_MAX
// for infoSize or bitsSize means the length is unknown and turns off the matching length check.
// The output is written only after the checks have passed, so a failed call leaves it as it was.
bool Dib::Decode(const BITMAPINFO* info, size_t infoSize, const void* bits, size_t bitsSize,
                 gdi::BitmapData* out, bool allocate, int startScan, int scanLines,
                 std::string* error) {
    if (!info || infoSize < sizeof(BITMAPINFOHEADER))
        return Fail(error, "bitmap header missing or short");
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) && h.biSize != 12)
        return Fail(error, "bitmap header size " + std::to_string(h.biSize) + " is not supported");
    // A negative height marks a top-down image. Bounding it here also keeps the negation below
    // from overflowing.
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > 32768 || h.biHeight > 32768 ||
        h.biHeight < -32768)
        return Fail(error, "bitmap size " + std::to_string(h.biWidth) + "x" +
                               std::to_string(h.biHeight) + " is out of range");
    int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return Fail(error, "bitmap depth " + std::to_string(bpp) + " is not supported");
    if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && bpp == 32))
        return Fail(error, "compressed bitmaps are not supported (compression " +
                               std::to_string(h.biCompression) + ")");
    int width = h.biWidth, height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    // Half a gigabyte of pixels at most, as for any bitmap.
    if (static_cast<size_t>(width) * height > (size_t(1) << 27))
        return Fail(error, "bitmap of " + std::to_string(width) + "x" + std::to_string(height) +
                               " pixels is too large");
    bool topDown = h.biHeight < 0;
    std::vector<RGBQUAD> table;
    if (bpp <= 8) {
        // A count of zero stands for the full table, 256 entries at 8 bits. The cap on n comes
        // before the size arithmetic that uses it.
        size_t n = h.biClrUsed ? h.biClrUsed : (size_t(1) << bpp);
        if (n > (size_t(1) << bpp))
            return Fail(error, "colour table of " + std::to_string(n) + " entries is too long");
        size_t tableOffset = h.biSize == 12 ? 12 : h.biSize;
        if (infoSize != SIZE_MAX && tableOffset + n * sizeof(RGBQUAD) > infoSize)
            return Fail(error, "colour table runs past the end of the header data at offset " +
                                   std::to_string(infoSize));
        const auto* raw = reinterpret_cast<const uint8_t*>(info) + tableOffset;
        for (size_t i = 0; i < n; ++i) {
            RGBQUAD q;
            std::memcpy(&q, raw + i * sizeof(RGBQUAD), sizeof q);
            table.push_back(q);
        }
        // Padding a short table with black lets the pixel loop index it without a check: a 4-bit
        // pixel can hold 15 even when the file gave 10 colours.
        table.resize(size_t(1) << bpp, RGBQUAD{0, 0, 0, 0});
    }
    if (startScan < 0 || scanLines < 0 || startScan > height)
        return Fail(error, "scan lines out of range");
    // Asking for more lines than remain is not an error: with height 10 and startScan 8, a request
    // for 5 becomes 2. A startScan equal to the height leaves no lines and still succeeds.
    scanLines = std::min(scanLines, height - startScan);
    size_t stride = Stride(width, bpp);
    if (!bits)
        return Fail(error, "bitmap bits missing");
    // Each row counts with its full stride, the last one included.
    if (bitsSize != SIZE_MAX && stride * scanLines > bitsSize)
        return Fail(error, "bitmap bits end early: " + std::to_string(bitsSize) + " bytes for " +
                               std::to_string(stride * scanLines));
    // A new bitmap starts white, so rows outside the requested scan lines stay white. Without
    // allocate the caller's bitmap must already have the same size, and rows outside the range
    // keep their pixels.
    if (allocate) {
        out->width = width;
        out->height = height;
        out->bitsPixel = 32;
        out->pixels.assign(static_cast<size_t>(width) * height, 0xFFFFFF);
    } else if (out->width != width || out->height != height) {
        return Fail(error, "bitmap size does not match");
    }
    const auto* src = static_cast<const uint8_t*>(bits);
    for (int i = 0; i < scanLines; ++i) {
        // Scan line numbers count from the bottom of a bottom-up image.
        int line = startScan + i;
        int y = topDown ? line : height - 1 - line;
        // Counted from i and not from line, because the buffer begins at startScan.
        const uint8_t* row = src + stride * i;
        uint32_t* dst = &out->pixels[static_cast<size_t>(y) * width];
        for (int x = 0; x < width; ++x) {
            switch (bpp) {
            case 1:
                // The leftmost pixel is the highest bit: x=10 reads byte 1 shifted right by 5.
                dst[x] = FromQuad(table[(row[x >> 3] >> (7 - (x & 7))) & 1]);
                break;
            case 4:
                // Even x takes the high half of the byte, odd x the low half: x=5 is the low half
                // of byte 2.
                dst[x] = FromQuad(table[(row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF]);
                break;
            case 8:
                dst[x] = FromQuad(table[row[x]]);
                break;
            case 24:
                dst[x] =
                    (uint32_t(row[x * 3 + 2]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) | row[x * 3];
                break;
            default:
                dst[x] =
                    (uint32_t(row[x * 4 + 2]) << 16) | (uint32_t(row[x * 4 + 1]) << 8) | row[x * 4];
                break;
            }
        }
    }
    return true;
}

// Rows come out bottom-up, the order a positive biHeight promises. The table must have no more
// than 2 to the power bpp entries, as the index is not masked before it is shifted into place.
std::vector<uint8_t> Dib::Encode(const gdi::BitmapData& bm, int bpp,
                                 const std::vector<RGBQUAD>& table, int startScan, int scanLines) {
    size_t stride = Stride(bm.width, bpp);
    // The zero fill matters: 1-bit and 4-bit pixels are ORed in, and padding, the fourth byte of
    // 32-bit pixels and skipped rows are never written.
    std::vector<uint8_t> out(stride * scanLines, 0);
    for (int i = 0; i < scanLines; ++i) {
        // Lines beyond the image are skipped but keep their place in the buffer, so the result has
        // the size the caller asked for.
        int y = bm.height - 1 - (startScan + i);
        if (y < 0 || y >= bm.height)
            continue;
        uint8_t* row = &out[stride * i];
        for (int x = 0; x < bm.width; ++x) {
            uint32_t p = bm.pixels[static_cast<size_t>(y) * bm.width + x] & 0xFFFFFF;
            switch (bpp) {
            case 1:
                row[x >> 3] |= static_cast<uint8_t>(Nearest(table, p) << (7 - (x & 7)));
                break;
            case 4:
                row[x >> 1] |= static_cast<uint8_t>(Nearest(table, p) << ((x & 1) ? 0 : 4));
                break;
            case 8:
                row[x] = static_cast<uint8_t>(Nearest(table, p));
                break;
            case 24:
                row[x * 3] = p & 0xFF, row[x * 3 + 1] = (p >> 8) & 0xFF,
                        row[x * 3 + 2] = (p >> 16) & 0xFF;
                break;
            default:
                row[x * 4] = p & 0xFF, row[x * 4 + 1] = (p >> 8) & 0xFF,
                        row[x * 4 + 2] = (p >> 16) & 0xFF;
                break;
            }
        }
    }
    return out;
}

bool Dib::ParseBmp(const uint8_t* data, size_t size, gdi::BitmapData* out, std::string* error) {
    // 14 bytes of file header plus 12 for the smallest bitmap header; the fixed offsets read
    // below, up to byte 25, rest on this.
    if (!data || size < 14 + 12)
        return Fail(error, "file too short for a bitmap (" + std::to_string(size) + " bytes)");
    if (data[0] != 'B' || data[1] != 'M')
        return Fail(error, "not a bitmap file: no \"BM\" at offset 0");
    uint32_t offBits = Le32(data + 10);
    uint32_t headerSize = Le32(data + 14);
    if (headerSize != 12 && (headerSize < 40 || headerSize > 256))
        return Fail(error, "bitmap header size " + std::to_string(headerSize) +
                               " at offset 14 is not supported");
    if (14 + size_t(headerSize) > size)
        return Fail(error, "bitmap header at offset 14 runs past the end of the file");
    // Old OS/2 headers have 16-bit fields and 3-byte colour entries: widen
    // them into the usual layout.
    std::vector<uint8_t> info(data + 14, data + size);
    // The fields not set here stay zero, so Decode sees an uncompressed image with a full colour
    // table.
    if (headerSize == 12) {
        BITMAPINFOHEADER h{};
        h.biSize = 40;
        h.biWidth = static_cast<int16_t>(Le16(data + 18));
        h.biHeight = static_cast<int16_t>(Le16(data + 20));
        h.biPlanes = Le16(data + 22);
        h.biBitCount = Le16(data + 24);
        std::vector<uint8_t> widened(sizeof h);
        std::memcpy(widened.data(), &h, sizeof h);
        size_t n = h.biBitCount <= 8 ? (size_t(1) << h.biBitCount) : 0;
        for (size_t i = 0; i < n; ++i) {
            // Entry 2 of the table, for example, starts at 14 + 12 + 6 = 32. Each entry keeps its
            // blue, green, red order and gains a zero fourth byte to match RGBQUAD.
            size_t at = 14 + 12 + i * 3;
            if (at + 3 > size)
                return Fail(error,
                            "colour table at offset " + std::to_string(at) + " runs past the end");
            widened.insert(widened.end(), {data[at], data[at + 1], data[at + 2], 0});
        }
        info = widened;
    }
    if (offBits > size)
        return Fail(error, "bitmap bits offset " + std::to_string(offBits) +
                               " is past the end of the file");
    // Read again from info, since the short form has been replaced by the widened one.
    BITMAPINFOHEADER h;
    std::memcpy(&h, info.data(), sizeof h);
    if (headerSize >= 40) {
        // The header may be longer than the structure (V4, V5): the colour
        // table follows the header itself.
        std::vector<uint8_t> shifted(sizeof h);
        std::memcpy(shifted.data(), &h, sizeof h);
        reinterpret_cast<BITMAPINFOHEADER*>(shifted.data())->biSize = 40;
        // With a 124-byte header, bytes 40 to 123 are left out and the table moves from offset 124
        // to 40, where the new biSize tells Decode to look.
        shifted.insert(shifted.end(), info.begin() + headerSize, info.end());
        info = shifted;
    }
    return Decode(reinterpret_cast<const BITMAPINFO*>(info.data()), info.size(), data + offBits,
                  size - offBits, out, true, 0, h.biHeight < 0 ? -h.biHeight : h.biHeight, error);
}

// A packed bitmap has no file header to say where the pixels start, so their offset is worked out
// from the header and table sizes.
bool Dib::ParsePacked(const uint8_t* data, size_t size, gdi::BitmapData* out, int* bitCount,
                      std::string* error) {
    if (!data || size < sizeof(BITMAPINFOHEADER))
        return Fail(error, "bitmap too short for its header (" + std::to_string(size) + " bytes)");
    BITMAPINFOHEADER h;
    std::memcpy(&h, data, sizeof h);
    if (h.biSize < sizeof h || h.biSize > size)
        return Fail(error,
                    "bitmap header size " + std::to_string(h.biSize) + " at offset 0 is not valid");
    size_t table = 0;
    if (h.biBitCount <= 8 && h.biBitCount > 0)
        table = (h.biClrUsed && h.biClrUsed < (1u << h.biBitCount) ? h.biClrUsed
                                                                   : (1u << h.biBitCount)) *
                sizeof(RGBQUAD);
    else if (h.biCompression == BI_BITFIELDS)
        table = 12;
    // A 40-byte header with 8 bits and biClrUsed 0 puts the pixels at 40 + 256 * 4 = 1064.
    size_t offBits = h.biSize + table;
    if (offBits > size)
        return Fail(error, "colour table runs past the end of the bitmap at offset " +
                               std::to_string(size));
    // The decoder wants the colour table right after a plain header.
    std::vector<uint8_t> info(sizeof h);
    std::memcpy(info.data(), &h, sizeof h);
    reinterpret_cast<BITMAPINFOHEADER*>(info.data())->biSize = sizeof h;
    info.insert(info.end(), data + h.biSize, data + offBits);
    // Gives the depth of the source, which the decoded bitmap no longer shows because it is always
    // 32-bit. It is set before decoding, so it is filled in even if Decode then fails.
    if (bitCount)
        *bitCount = h.biBitCount;
    return Decode(reinterpret_cast<const BITMAPINFO*>(info.data()), info.size(), data + offBits,
                  size - offBits, out, true, 0, h.biHeight < 0 ? -h.biHeight : h.biHeight, error);
}

// True for a 1-bit image whose two colours are exactly black and white, in either order. It reads
// raw bytes, so both the 12-byte and the longer headers work without conversion.
bool Dib::IsBlackAndWhite(const uint8_t* info, size_t size) {
    if (!info || size < 12)
        return false;
    uint32_t headerSize = info[0] | info[1] << 8 | info[2] << 16 | uint32_t(info[3]) << 24;
    bool core = headerSize == 12;
    if (!core && (headerSize < sizeof(BITMAPINFOHEADER) || size < sizeof(BITMAPINFOHEADER)))
        return false;
    int bitCount = core ? (info[10] | info[11] << 8) : (info[14] | info[15] << 8);
    uint32_t used =
        core ? 0 : (info[32] | info[33] << 8 | info[34] << 16 | uint32_t(info[35]) << 24);
    size_t entry = core ? 3 : 4;
    // headerSize is compared with size before the subtraction, which would otherwise wrap. Two
    // entries need 6 bytes after a 12-byte header and 8 after a longer one.
    if (bitCount != 1 || (used != 0 && used != 2) || headerSize > size ||
        size - headerSize < 2 * entry)
        return false;
    auto colour = [&](int i) {
        const uint8_t* q = info + headerSize + i * entry;
        return uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0];
    };
    uint32_t a = colour(0), b = colour(1);
    return (a == 0 && b == 0xFFFFFF) || (a == 0xFFFFFF && b == 0);
}

std::vector<uint8_t> Dib::WriteBmp(const gdi::BitmapData& bm) {
    // Every depth but 1 is written as 24-bit, which needs no colour table.
    int bpp = bm.bitsPixel == 1 ? 1 : 24;
    std::vector<RGBQUAD> table = StandardTable(bpp == 1 ? 1 : 24);
    std::vector<uint8_t> bits = Encode(bm, bpp, table, 0, bm.height);
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = bm.width;
    h.biHeight = bm.height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bpp);
    h.biSizeImage = static_cast<DWORD>(bits.size());
    h.biXPelsPerMeter = h.biYPelsPerMeter = 3780;
    BITMAPFILEHEADER f{};
    // Stored low byte first this is 'B' then 'M', the mark ParseBmp looks for.
    f.bfType = 0x4D42;
    // The pixels start at 14 + 40 = 54 for 24-bit files and at 62 for 1-bit ones, whose table adds
    // 8 bytes.
    f.bfOffBits = static_cast<DWORD>(sizeof f + sizeof h + table.size() * sizeof(RGBQUAD));
    f.bfSize = static_cast<DWORD>(f.bfOffBits + bits.size());
    std::vector<uint8_t> out(f.bfOffBits);
    std::memcpy(out.data(), &f, sizeof f);
    std::memcpy(out.data() + sizeof f, &h, sizeof h);
    if (!table.empty())
        std::memcpy(out.data() + sizeof f + sizeof h, table.data(), table.size() * sizeof(RGBQUAD));
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

} // namespace platform

// Device-independent bitmaps in and out: 1, 4, 8, 24 and 32 bits per pixel
// with colour tables, bottom-up or top-down, and the .bmp file layout.
// Decoding checks every size against the data it was given, so damaged
// bitmaps and files fail with a reason instead of reading past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/internal/GdiObjectData.h"

namespace platform {

class Dib {
public:
    // `infoSize` and `bitsSize` bound what may be read (SIZE_MAX when the
    // caller cannot tell).  Rows [startScan, startScan+scanLines) of the
    // image are read from `bits` into `out`, which must already have the
    // image's size unless `allocate` is true.
    static bool Decode(const BITMAPINFO* info, size_t infoSize, const void* bits, size_t bitsSize,
                       gdi::BitmapData* out, bool allocate, int startScan, int scanLines,
                       std::string* error);
    // The colour table GetDIBits hands out for a depth of 1, 4 or 8 bits
    // (black and white for monochrome).
    static std::vector<RGBQUAD> StandardTable(int bitCount);
    // Rows bottom-up at `bitCount` bits with each pixel mapped to the
    // nearest table entry for depths up to 8.
    static std::vector<uint8_t> Encode(const gdi::BitmapData& bm, int bitCount,
                                       const std::vector<RGBQUAD>& table, int startScan,
                                       int scanLines);
    static size_t Stride(int width, int bitCount) {
        return ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4;
    }
    // Header, colour table and bits in one block.
    static bool ParsePacked(const uint8_t* data, size_t size, gdi::BitmapData* out, int* bitCount,
                            std::string* error);
    static bool ParseBmp(const uint8_t* data, size_t size, gdi::BitmapData* out,
                         std::string* error);
    // True for a one-bit DIB (header, then colour table) whose two colours
    // are black and white: loaded, such a picture becomes a monochrome
    // bitmap that takes a DC's text and background colours; a one-bit
    // picture in other colours stays a colour bitmap.
    static bool IsBlackAndWhite(const uint8_t* info, size_t size);
    static std::vector<uint8_t> WriteBmp(const gdi::BitmapData& bm);
};

} // namespace platform

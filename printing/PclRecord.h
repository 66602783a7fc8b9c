// One record of an interpreted PCL page: a text run or a filled rectangle, in
// 300-dpi dots.  It travels to the record sink packed into 16 bytes,
// little-endian: kind, font, x, y, rectangle y, x, width, height, shade.
#pragma once

#include "platform/core/WinTypes.h"

struct PclRecord {
    enum : BYTE { kText = 1, kRectangle = 2 };
    static constexpr int kPackedSize = 16;

    BYTE kind = 0;
    WORD font = 0;
    WORD x = 0;
    WORD y = 0;
    WORD rectY = 0;
    WORD rectX = 0;
    WORD rectWidth = 0;
    WORD rectHeight = 0;
    BYTE shade = 0;

    void Pack(BYTE out[kPackedSize]) const;
    static PclRecord Unpack(const BYTE in[kPackedSize]);

    bool operator==(const PclRecord&) const = default;
};

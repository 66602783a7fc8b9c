// Test support: a memory DC holding a colour bitmap of one colour, for tests
// that draw into it and read the pixels back.  The bitmap stays selected
// until the DC goes, so a test cannot leave it half taken apart.
#pragma once

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

namespace platform {

class MemoryDC {
public:
    // A `width` x `height` 32-bit bitmap filled with `fill`.
    MemoryDC(int width, int height, COLORREF fill);
    ~MemoryDC();
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

    CDC dc;
    CBitmap bm;

private:
    CBitmap* m_old = nullptr;
};

} // namespace platform

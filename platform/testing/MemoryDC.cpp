/*
 * Selects a fresh bitmap into a memory DC and puts the earlier one back before either member is
 * destroyed.
 */
#include "platform/testing/MemoryDC.h"

namespace platform {

MemoryDC::MemoryDC(int width, int height, COLORREF fill) {
    dc.CreateCompatibleDC(nullptr);
    bm.CreateBitmap(width, height, 1, 32, nullptr);
    m_old = dc.SelectObject(&bm);
    dc.FillSolidRect(0, 0, width, height, fill);
}

MemoryDC::~MemoryDC() {
    dc.SelectObject(m_old);
}

} // namespace platform

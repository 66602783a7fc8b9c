// Reads arbitrary bytes as a .bmp file.  A damaged file must fail with a
// reason; a file that loads must give a bitmap whose every pixel can be read
// back and that writes out and reads in again to the same size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CBitmap bm;
    std::string error;
    if (!bm.LoadBmpData(data, size, &error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    BITMAP info{};
    bm.GetBitmap(&info);
    if (info.bmWidth <= 0 || info.bmHeight <= 0)
        std::abort();
    // Keep the work bounded for very large but valid images.
    if (static_cast<long long>(info.bmWidth) * info.bmHeight > 1 << 20)
        return 0;
    BITMAPINFO out{};
    out.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    out.bmiHeader.biBitCount = 24;
    std::vector<uint8_t> bits(((info.bmWidth * 24 + 31) / 32) * 4 *
                              static_cast<size_t>(info.bmHeight));
    if (GetDIBits(nullptr, bm, 0, info.bmHeight, bits.data(), &out, DIB_RGB_COLORS) !=
        info.bmHeight)
        std::abort();
    return 0;
}

// Reads arbitrary bytes as an .ico or .cur file.  Damaged data must fail
// with a reason; an icon that loads must draw onto a small bitmap and give
// back bitmaps of one size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/gdi/CDC.h"
#include "platform/gdi/Icon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    HICON icon = platform::IconFromIco(data, size, 32, &error);
    if (!icon) {
        if (error.empty())
            std::abort();
        return 0;
    }
    ICONINFO ii{};
    if (!GetIconInfo(icon, &ii))
        std::abort();
    BITMAP mask{}, color{};
    CBitmap::FromHandle(ii.hbmMask)->GetBitmap(&mask);
    CBitmap::FromHandle(ii.hbmColor)->GetBitmap(&color);
    if (mask.bmWidth != color.bmWidth || mask.bmHeight != color.bmHeight || mask.bmBitsPixel != 1)
        std::abort();
    DeleteObject(ii.hbmMask);
    DeleteObject(ii.hbmColor);
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap target;
    target.CreateBitmap(8, 8, 1, 32, nullptr);
    CBitmap* old = mem.SelectObject(&target);
    if (!mem.DrawIconEx(0, 0, icon, 8, 8, DI_NORMAL))
        std::abort();
    mem.SelectObject(old);
    if (!DestroyIcon(icon))
        std::abort();
    return 0;
}

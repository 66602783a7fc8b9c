// Reads arbitrary bytes as a packed picture (header, colour table, bits) held
// by a module, as the bitmap library holds them.  A damaged picture must
// fail to load and leave the holder empty; one that loads keeps its stored
// bits until drawn, so every drawing (parts of it inside and past its edges
// with a transparent colour, plain, stretched) reads those bits and must
// stay inside them, and a drawn picture still gives its bitmap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "controls/CBMPImage.h"
#include "platform/core/Resource.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Exactly sized, so a read past the picture is a read past the block.
    std::vector<BYTE> block(data, data + size);
    QOR_RESOURCE entry{"#2", "PICTURE", block.data(), static_cast<DWORD>(block.size())};
    QOR_RESOURCE_TABLE table{1, &entry};
    platform::RegisterProgramResources(&table);
    CBMPImage image;
    const BOOL loaded = image.LoadResourceWithPalette(AfxGetInstanceHandle(), "PICTURE");
    platform::RegisterProgramResources(nullptr);
    if (!loaded) {
        if (!image.IsEmpty())
            std::abort();
        return 0;
    }
    const int w = image.GetWidth(), h = image.GetHeight();
    if (w <= 0 || h <= 0 || image.IsEmpty())
        std::abort();
    // Keep the work bounded for very large but valid pictures.
    if (static_cast<long long>(w) * h > 1 << 18)
        return 0;
    CDC screen;
    screen.CreateScreenIC();
    CDC target;
    target.CreateCompatibleDC(&screen);
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(&screen, 64, 64);
    CBitmap* old = target.SelectObject(&canvas);
    const COLORREF key = RGB(255, 0, 255);
    image.DrawTransparent(&target, 1, 1, w > 2 ? w - 2 : w, h > 2 ? h / 2 : h, w > 2 ? 1 : 0,
                          h > 2 ? h / 3 : 0, key);
    image.DrawTransparent(&target, 0, 0, w, h, 0, 0, key);
    image.DrawTransparent(&target, 2, 2, w + 3, h + 3, w / 2, h / 2, key);
    image.DrawTransparent(&target, 0, 0, 40, 40, 0, 0, key, 0, TRUE);
    image.Draw(&target, 0, 0, w, h, 0, 0);
    target.SelectObject(old);
    if (image.GetBitmap() == nullptr)
        std::abort();
    return 0;
}

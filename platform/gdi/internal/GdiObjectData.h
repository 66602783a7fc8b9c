// What a GDI handle stands for.  A handle is the address of one of these,
// registered in GdiHandleTable; device contexts hold shared references to
// what they have selected, so deleting a handle while it is selected never
// leaves a DC drawing with freed memory.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/RectRegion.h"

namespace gdi {

struct ObjectData {
    explicit ObjectData(int t) : type(t) {}
    virtual ~ObjectData();
    int type; // OBJ_PEN, OBJ_BRUSH, ...
    bool stock = false;
    // The C++ object that owns the handle, if any, and a stand-in made by
    // FromHandle for handles no object owns.
    CGdiObject* owner = nullptr;
    std::unique_ptr<CGdiObject> temporary;
};

struct PenData : ObjectData {
    PenData() : ObjectData(OBJ_PEN) {}
    LOGPEN pen{PS_SOLID, {1, 0}, 0};
};

struct BrushData : ObjectData {
    BrushData() : ObjectData(OBJ_BRUSH) {}
    LOGBRUSH brush{BS_SOLID, 0, 0};
    // BS_PATTERN: the 8x8 tile in 0x00RRGGBB; a monochrome tile takes the
    // DC's text and background colours at drawing time (bit 0 and 1).
    uint32_t tile[64] = {};
    bool monoTile = false;
};

struct FontData : ObjectData {
    FontData() : ObjectData(OBJ_FONT) {}
    LOGFONT font{};
};

struct BitmapData : ObjectData {
    BitmapData() : ObjectData(OBJ_BITMAP) {}
    int width = 0;
    int height = 0;
    int bitsPixel = 32; // 1 for monochrome; anything else is kept as colour
    // Pixels in 0x00RRGGBB, top row first; the layout of a cairo RGB24
    // surface, so a memory DC draws into them directly.
    std::vector<uint32_t> pixels;
    int selectedIn = 0; // memory DCs holding it
};

struct PaletteData : ObjectData {
    PaletteData() : ObjectData(OBJ_PAL) {}
    std::vector<PALETTEENTRY> entries;
};

struct RegionData : ObjectData {
    RegionData() : ObjectData(OBJ_REGION) {}
    RectRegion region;
};

} // namespace gdi

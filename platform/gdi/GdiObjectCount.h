// How many drawing objects the process holds right now: the live GDI handles
// (stock objects included), device contexts and icons or cursors.  Nothing
// in the program reads these; a test takes them before and after a use
// repeated many times and expects them back where they were.
#pragma once

#include <cstddef>

namespace platform {

struct GdiObjectCount {
    size_t objects = 0; // pens, brushes, fonts, bitmaps, palettes, regions
    size_t dcs = 0;
    size_t icons = 0;
};

GdiObjectCount CountGdiObjects();

} // namespace platform

/*
 * Turns the fields of a font word into what drawing needs, and colour names into indexes, by table
 * lookups that fall back to a default for bad input.
 */
#include "pages/HTMLFontWord.h"

#include <cstring>

namespace {

struct NamedColor {
    const char* name;
    COLORREF value;
};

// The position is the colour index, so the order must agree with the HTML_COLOR_ constants: GREEN
// is entry 3 and PURPLE entry 12.
const NamedColor kColors[HTML_COLOR_COUNT] = {
    {"BLACK", RGB(0, 0, 0)},       {"WHITE", RGB(255, 255, 255)},  {"RED", RGB(255, 0, 0)},
    {"GREEN", RGB(0, 128, 0)},     {"BLUE", RGB(0, 0, 255)},       {"AQUA", RGB(0, 255, 255)},
    {"FUCHSIA", RGB(255, 0, 255)}, {"GRAY", RGB(128, 128, 128)},   {"LIME", RGB(0, 255, 0)},
    {"MAROON", RGB(128, 0, 0)},    {"NAVY", RGB(0, 0, 128)},       {"OLIVE", RGB(128, 128, 0)},
    {"PURPLE", RGB(128, 0, 128)},  {"SILVER", RGB(192, 192, 192)}, {"TEAL", RGB(0, 128, 128)},
    {"YELLOW", RGB(255, 255, 0)},
};

// Indexed by size - 1: size 3 gives 120, or 12 points.
const int kTenths[] = {80, 100, 120, 140, 160, 200, 240};

} // namespace

int HTMLFontTenths(BYTE size) {
    return size >= 1 && size <= 7 ? kTenths[size - 1] : kTenths[2];
}

LPCTSTR HTMLFontFaceName(BYTE face) {
    switch (face) {
    case HTML_FACE_TIMES:
        return "Times New Roman";
    case HTML_FACE_ARIAL:
        return "Arial";
    default:
        return "Courier New";
    }
}

COLORREF HTMLColorValue(BYTE index) {
    return index < HTML_COLOR_COUNT ? kColors[index].value : kColors[0].value;
}

BYTE HTMLColorIndexFromName(LPCTSTR value) {
    if (!value || !*value)
        return HTML_COLOR_BLACK;
    for (BYTE i = 0; i < HTML_COLOR_COUNT; ++i) {
        // Only the table name's length is compared, so "REDDISH" gives 2, while "red" matches
        // nothing and gives black.
        if (std::strncmp(value, kColors[i].name, std::strlen(kColors[i].name)) == 0)
            return i;
    }
    return HTML_COLOR_BLACK;
}

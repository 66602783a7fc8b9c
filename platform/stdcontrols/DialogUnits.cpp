/*
 * Converts dialog units to pixels. BaseUnits measures a font's average letter width and its
 * height, falling back to the system font's fixed 8 by 16, and the mapping functions scale by
 * those two numbers.
 */
#include "platform/stdcontrols/DialogUnits.h"

#include <cstring>

#include "platform/core/MulDiv.h"
#include "platform/gdi/FontEngine.h"

namespace platform {

namespace {

constexpr int kScreenDpi = 96;

} // namespace

SIZE DialogUnits::BaseUnits(const char* faceName, int pointSize, int weight, bool italic) {
    LOGFONT lf{};
    // The height is negative because LOGFONT then takes it as character height, not cell height. 8
    // points give 8 * 96 / 72, rounded to 11, so -11.
    int height = -::MulDiv(pointSize, kScreenDpi, 72);
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    std::strncpy(lf.lfFaceName, faceName ? faceName : "", LF_FACESIZE - 1);
    auto font = FontEngine::Get(lf, height, 0);
    if (!font)
        return SystemBaseUnits();
    int sum = 0;
    for (int c = 'A'; c <= 'Z'; ++c)
        sum += font->widths[c] + font->widths[c + 'a' - 'A'];
    // sum / 26 is twice the average of the 52 letters, so adding 1 and halving rounds it: a sum of
    // 338 gives 13, then 7.
    return SIZE{(sum / 26 + 1) / 2, font->ascent + font->descent};
}

SIZE DialogUnits::SystemBaseUnits() {
    return SIZE{8, 16};
}

int DialogUnits::ToPixelsX(int dialogUnits, SIZE base) {
    return ::MulDiv(dialogUnits, base.cx, 4);
}

int DialogUnits::ToPixelsY(int dialogUnits, SIZE base) {
    return ::MulDiv(dialogUnits, base.cy, 8);
}

RECT DialogUnits::Map(const RECT& r, SIZE base) {
    return RECT{ToPixelsX(r.left, base), ToPixelsY(r.top, base), ToPixelsX(r.right, base),
                ToPixelsY(r.bottom, base)};
}

} // namespace platform

LONG GetDialogBaseUnits() {
    SIZE s = platform::DialogUnits::SystemBaseUnits();
    return static_cast<LONG>(MAKELONG(static_cast<WORD>(s.cx), static_cast<WORD>(s.cy)));
}

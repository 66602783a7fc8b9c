// Width and height pair with the arithmetic the drawing and layout code uses.
#pragma once

#include "platform/core/WinTypes.h"

// Adds no data to SIZE, and the operators take plain SIZE values, so both types mix freely.
class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int x, int y) : SIZE{x, y} {}
    CSize(SIZE s) : SIZE(s) {}
    // The low word is the width and the high word the height, both signed: 0xFFFF0005 gives (5,
    // -1).
    explicit CSize(DWORD packed) : SIZE{(SHORT)LOWORD(packed), (SHORT)HIWORD(packed)} {}

    BOOL operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
    BOOL operator!=(SIZE s) const { return !(*this == s); }
    void operator+=(SIZE s) { cx += s.cx, cy += s.cy; }
    void operator-=(SIZE s) { cx -= s.cx, cy -= s.cy; }
    CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};

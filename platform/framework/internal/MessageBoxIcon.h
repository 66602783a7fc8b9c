// The picture a message box shows left of its text for MB_ICONINFORMATION,
// MB_ICONEXCLAMATION, MB_ICONQUESTION and MB_ICONSTOP: a 32 by 32 drawing
// in the old flat style (a speech bubble with a blue letter, a yellow
// warning triangle, a red stop disc), made of plain shapes.
#pragma once

#include "platform/window/WinUser.h"

class CDC;

namespace platform {

class MessageBoxIcon {
public:
    static constexpr int kSize = 32;
    // Whether `type` asks for one of the four pictures.
    static bool Has(UINT type);
    // Draws the picture `type` asks for with its top-left corner at (x, y);
    // nothing when it asks for none.
    static void Draw(CDC& dc, int x, int y, UINT type);
};

} // namespace platform

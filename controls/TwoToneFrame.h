// The one-pixel frame of a raised or sunken look: one colour on the top and
// left, another on the right and bottom.
#pragma once

#include "platform/core/WinTypes.h"

class CDC;

// `r`'s right and bottom are the frame's last column and row.  The pen
// selected before is selected again after.
void DrawTwoToneFrame(CDC* dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight);

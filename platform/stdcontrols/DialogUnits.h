// Dialog units: a quarter of the dialog font's average letter width across,
// an eighth of its height down.  The base units are measured through the
// font engine on the screen (96 pixels an inch), so a template laid out for
// "MS Sans Serif" 8 keeps its proportions with the face that stands for it.
#pragma once

#include "platform/core/WinTypes.h"

namespace platform {

class DialogUnits {
public:
    // cx: the average width of "A".."Z" and "a".."z", rounded as Windows
    // rounds it; cy: the character height.
    static SIZE BaseUnits(const char* faceName, int pointSize, int weight = 400,
                          bool italic = false);
    // The system font's base units, for dialogs without a FONT statement.
    static SIZE SystemBaseUnits();
    // MapDialogRect: each edge scaled and rounded to the nearest pixel.
    static RECT Map(const RECT& dialogUnits, SIZE base);
    static int ToPixelsX(int dialogUnits, SIZE base);
    static int ToPixelsY(int dialogUnits, SIZE base);
};

} // namespace platform

// The system font's base units: width in the low word, height in the high.
LONG GetDialogBaseUnits();

// The laser-form fonts: their logical descriptions, PCL escapes, fixed
// character widths, soft-font names, and the printer codes of family "LX".
#pragma once

#include "interfaces/CPrintModule.h"

class CFontTables {
public:
    static constexpr int kKinds = 10;
    static constexpr int kSoftFontBlockSize = 74;

    // Kinds outside 0 to 9 answer 0.
    static WORD Height(int kind);
    static WORD Size(int kind);
    // False for kinds outside 0 to 9 (the description stays untouched).
    static bool Describe(int kind, bool ocr, FontDescription& out);
    // Writes the escape NUL-terminated; returns its length, or -1 for kinds
    // outside 0 to 9 (the buffer stays untouched).
    static int PclEscape(int kind, bool ocr, char* buffer);
    static int CharWidths(int kind, const char* text, int32_t* widths);
    static void SoftFontNames(char* buffer);
    // The code text of `code`, or null when the table has none.
    static const char* PrintCode(int code);
};

// The short drawing routines that form painting and the field types share:
// text runs and their widths in the form font, value indents and frames, the
// number formatter, and the two form palettes.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CDC;
class CFormDrawRes;

// Draws `count` characters and a blank after them at (x, y).
void DrawTextRun(CDC* dc, int x, int y, const char* chars, int count);
// The width of `length` characters in font `font`: the low byte of each
// character's advance, nothing for characters below 32.  `widths`, when
// given, receives one byte per character.
int MeasureText(int font, const char* text, int length, BYTE* widths, const CFormDrawRes& res);
// How far a value stands right of its field's left edge, by display flags.
int GetValueIndent(BYTE flags);
// Flag 0x08 underlines the value, else 0x04 outlines it.
void DrawValueFrame(CDC* dc, BYTE flags, const RECT& r, const CFormDrawRes& res);
void DrawBoxOutline(CDC* dc, const RECT& r);
// Turns a sign and the digits of a value in its least unit into the value
// shown: leading zeros up to one more digit than `places`, the decimal point,
// and thousands separators when the text then still fits in `maxLength`.
void FormatNumber(CString& text, int places, int maxLength);
void RemoveCommas(CString& text);
// Blanks, an optional sign, then only "0123456789."; rounded to a whole
// number.  FALSE for other texts and for values from 2147483647 up.
BOOL ParseWholeNumber(LPCTSTR text, long& value);
// First palette (text colours, 0 to 15) and second (fills, 0 to 14);
// other indices give black and white.
COLORREF GetTextPaletteColor(int index);
COLORREF GetFillPaletteColor(int index);
BOOL ClipboardHasText();
// Numbers and dates are numeric; types 1 and 4 to 9 known, not numeric.
void GetFieldValueClass(BYTE type, BOOL& numeric, BOOL& known);

// The screen size the forms work to: the screen's width, and its height but
// at most three quarters of the width.
struct FormScreenSize {
    short referenceWidth = 640;
    short referenceHeight = 480;
    short zero = 0;
    short workingWidth = 640;
    short workingHeight = 480;
    short screenWidth = 640;
    short screenHeight = 480;

    static FormScreenSize FromScreen(int width, int height);
};

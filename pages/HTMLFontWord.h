// The font word of the page mark-up: one 32-bit value per text run, byte 0
// the face, byte 1 the size (1 to 7), byte 2 the colour index (0 to 15) and
// byte 3 the style bits.  Layout records, painting and export all carry
// fonts this way.
#pragma once

#include "platform/core/WinTypes.h"

enum : BYTE {
    HTML_FACE_TIMES = 1,
    HTML_FACE_ARIAL = 2,
    HTML_FACE_COURIER = 3,
};

enum : BYTE {
    HTML_STYLE_BOLD = 1,
    HTML_STYLE_ITALIC = 2,
    HTML_STYLE_UNDERLINE = 4,
    HTML_STYLE_HIGHLIGHT = 8,
};

enum : BYTE {
    HTML_COLOR_BLACK = 0,
    HTML_COLOR_GREEN = 3,
    HTML_COLOR_PURPLE = 12,
    HTML_COLOR_COUNT = 16,
};

constexpr DWORD MakeHTMLFontWord(BYTE face, BYTE size, BYTE color, BYTE style) {
    return static_cast<DWORD>(face) | (static_cast<DWORD>(size) << 8) |
           (static_cast<DWORD>(color) << 16) | (static_cast<DWORD>(style) << 24);
}
constexpr BYTE HTMLFontFace(DWORD word) {
    return static_cast<BYTE>(word & 0xFF);
}
constexpr BYTE HTMLFontSize(DWORD word) {
    return static_cast<BYTE>((word >> 8) & 0xFF);
}
constexpr BYTE HTMLFontColor(DWORD word) {
    return static_cast<BYTE>((word >> 16) & 0xFF);
}
constexpr BYTE HTMLFontStyle(DWORD word) {
    return static_cast<BYTE>(word >> 24);
}
constexpr DWORD WithHTMLFontColor(DWORD word, BYTE color) {
    return (word & 0xFF00FFFFu) | (static_cast<DWORD>(color) << 16);
}
constexpr DWORD WithHTMLFontStyle(DWORD word, BYTE addedStyle) {
    return word | (static_cast<DWORD>(addedStyle) << 24);
}

// Arial, size 3, black, plain; Courier New in place of Arial for plain text.
constexpr DWORD kHTMLDefaultFontWord = MakeHTMLFontWord(HTML_FACE_ARIAL, 3, HTML_COLOR_BLACK, 0);
constexpr DWORD kHTMLPlainTextFontWord =
    MakeHTMLFontWord(HTML_FACE_COURIER, 3, HTML_COLOR_BLACK, 0);

// The size in tenths of a point; a size outside 1 to 7 counts as 3.
int HTMLFontTenths(BYTE size);
// "Times New Roman" for face 1, "Arial" for 2, "Courier New" for any other.
LPCTSTR HTMLFontFaceName(BYTE face);
// The colour of an index; an index outside the table is black.
COLORREF HTMLColorValue(BYTE index);
// The index whose name the value begins with (case-sensitive, names tried
// in table order); 0 for no match and for an empty value.
BYTE HTMLColorIndexFromName(LPCTSTR value);

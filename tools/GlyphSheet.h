// A text description of bitmap-like fonts, read into faces of glyphs whose
// outlines are squares on a grid.
//
//   # comment
//   face <name>                 starts a face; the settings below follow it
//   cell <width> <height>       advance and line height, in dots
//   ascent <dots>               dots above the base line
//   grid <dots>                 side of one square of a glyph picture
//   origin <x> <y>              where the picture's top-left corner lies
//                               (x from the cell's left, y above the base line)
//   weight <100..900>
//   symbol                      the face is a symbol set
//   char <c>                    a glyph for the character c (one byte, or
//                               "space", or 0xHH), followed by its picture:
//   .##.                        rows top-down; '#' is a filled square, '.'
//   #..#                        an empty one; the picture ends at the next
//                               line that is not made of '#' and '.'
//
// Errors name the line and what is wrong; nothing is assumed about the input.
#pragma once

#include <string>
#include <vector>

namespace fontc {

struct Square {
    int x0, y0, x1, y1; // dots; y up from the base line
};

struct Glyph {
    unsigned char code = 0;
    std::vector<Square> squares; // horizontal runs of filled squares
};

struct Face {
    std::string name;
    int cellWidth = 0, cellHeight = 0, ascent = 0, grid = 0;
    int originX = 0, originY = 0;
    int weight = 400;
    bool symbol = false;
    std::vector<Glyph> glyphs;
};

class GlyphSheet {
public:
    // Throws std::runtime_error("line N: ...") on a faulty description.
    static std::vector<Face> Parse(const std::string& text);
};

} // namespace fontc

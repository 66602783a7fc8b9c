/*
 * Reads a font description line by line into faces whose glyphs are lists of rectangles. Settings
 * and glyphs apply to the face started last, and an open glyph takes picture rows until another
 * kind of line closes it. Each run of filled squares in a row becomes one rectangle, computed from
 * the grid and origin in force at that moment, so these settings must precede the pictures they
 * are meant for. The first fault ends the reading with an exception.
 */
#include "tools/GlyphSheet.h"

#include <sstream>
#include <stdexcept>

namespace fontc {
namespace {

constexpr int kMaxDots = 1600;

[[noreturn]] void Fail(int line, const std::string& what) {
    throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

int Number(const std::string& word, int line, int low, int high) {
    // A lone "-" and a missing word are refused, and six characters at most keep std::stoi from
    // overflowing.
    const size_t digits = !word.empty() && word[0] == '-' ? 1 : 0;
    if (word.size() <= digits || word.size() > 6 ||
        word.find_first_not_of("0123456789", digits) != std::string::npos)
        Fail(line, "\"" + word + "\" is not a number");
    const int value = std::stoi(word);
    if (value < low || value > high)
        Fail(line, word + " is outside " + std::to_string(low) + " to " + std::to_string(high));
    return value;
}

bool IsPictureRow(const std::string& s) {
    return !s.empty() && s.find_first_not_of("#.") == std::string::npos;
}

// A single character stands for itself, so "7" is the digit and not code 7, while "0x41" gives 65.
// A blank needs the word "space" because arguments are split at blanks.
unsigned char CharCode(const std::string& word, int line) {
    if (word == "space")
        return ' ';
    if (word.size() == 1)
        return static_cast<unsigned char>(word[0]);
    if (word.size() == 4 && word.compare(0, 2, "0x") == 0 &&
        word.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos)
        return static_cast<unsigned char>(std::stoi(word.substr(2), nullptr, 16));
    Fail(line, "\"" + word + "\" is not a character");
}

// Run before a glyph is opened, since its squares are scaled by the grid, and again at the end for
// faces that have no glyph.
void CheckFace(const Face& f, int line) {
    if (f.cellWidth <= 0 || f.cellHeight <= 0 || f.grid <= 0)
        Fail(line, "face \"" + f.name + "\" needs its cell and grid before its glyphs");
}

} // namespace

std::vector<Face> GlyphSheet::Parse(const std::string& text) {
    std::vector<Face> faces;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    Glyph* glyph = nullptr;
    int row = 0;
    while (std::getline(in, raw)) {
        ++line;
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        // Tested before comments are: while a glyph is open, a line of nothing but '#' is a filled
        // row, not a comment.
        if (glyph && IsPictureRow(raw)) {
            const Face& f = faces.back();
            if (raw.size() > 64 || row >= 64)
                Fail(line, "a picture is at most 64 squares wide and high");
            for (size_t x = 0; x < raw.size();) {
                if (raw[x] != '#') {
                    ++x;
                    continue;
                }
                size_t end = x;
                while (end < raw.size() && raw[end] == '#')
                    ++end;
                // Rows go down while y goes up. With origin 0 100 and grid 10, the row "..##" as
                // row 2 has its top at 80 and gives one rectangle from 20,70 to 40,80.
                const int top = f.originY - row * f.grid;
                const Square square{f.originX + static_cast<int>(x) * f.grid, top - f.grid,
                                    f.originX + static_cast<int>(end) * f.grid, top};
                // Design units are 16-bit: a square stays within 1600 dots.
                for (int v : {square.x0, square.y0, square.x1, square.y1})
                    if (v < -kMaxDots || v > kMaxDots)
                        Fail(line, "a square lies farther than 1600 dots from the origin");
                glyph->squares.push_back(square);
                x = end;
            }
            ++row;
            continue;
        }
        // Any other line, even an empty one, closes the picture. This also drops the pointer
        // before a new face or glyph can move the vectors it points into.
        glyph = nullptr;
        std::istringstream words(raw);
        std::string key;
        if (!(words >> key) || key[0] == '#')
            continue;
        std::string rest;
        // A face name is the whole rest of the line and may contain blanks; the other settings use
        // its first two words.
        std::getline(words >> std::ws, rest);
        std::istringstream args(rest);
        std::string a, b;
        args >> a >> b;
        if (key == "face") {
            if (rest.empty() || rest.size() > 31)
                Fail(line, "a face needs a name of 1 to 31 characters");
            faces.emplace_back();
            faces.back().name = rest;
            continue;
        }
        if (faces.empty())
            Fail(line, "\"" + key + "\" before the first face");
        Face& f = faces.back();
        if (key == "cell") {
            f.cellWidth = Number(a, line, 1, 1000);
            f.cellHeight = Number(b, line, 1, 1000);
        } else if (key == "ascent") {
            f.ascent = Number(a, line, 0, 1000);
        } else if (key == "grid") {
            f.grid = Number(a, line, 1, 100);
        } else if (key == "origin") {
            f.originX = Number(a, line, -1000, 1000);
            f.originY = Number(b, line, -1000, 1000);
        } else if (key == "weight") {
            f.weight = Number(a, line, 100, 900);
        } else if (key == "symbol") {
            f.symbol = true;
        } else if (key == "char") {
            CheckFace(f, line);
            const unsigned char code = CharCode(a, line);
            for (const Glyph& g : f.glyphs)
                if (g.code == code)
                    Fail(line, "character \"" + a + "\" twice in face \"" + f.name + "\"");
            if (f.glyphs.size() >= 250)
                Fail(line, "a face holds at most 250 glyphs");
            // The pointer is taken after the glyph is added, as growing the vector can move the
            // earlier ones.
            f.glyphs.emplace_back();
            glyph = &f.glyphs.back();
            glyph->code = code;
            row = 0;
        } else {
            Fail(line, "unknown setting \"" + key + "\"");
        }
    }
    if (faces.empty())
        throw std::runtime_error("line " + std::to_string(line) + ": no face");
    // Faces are checked once the text has ended, so these errors carry the number of the last
    // line.
    for (const Face& f : faces) {
        CheckFace(f, line);
        if (f.glyphs.empty())
            Fail(line, "face \"" + f.name + "\" has no glyph");
    }
    return faces;
}

} // namespace fontc

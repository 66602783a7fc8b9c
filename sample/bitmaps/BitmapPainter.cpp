/*
 * Draws shapes, lines and dot-face text into a grid of 0xRRGGBB pixels held in memory, and turns
 * the grid into the bytes of a palette BMP. All drawing ends in SetPixel, which drops points
 * outside the grid, so a shape may hang over an edge. Nothing mixes with the pixels below: later
 * drawing covers earlier, and callers layer their shapes in that order. Colours stay exact until
 * EncodeBmp, which reads the grid without changing it and maps each colour to a fixed palette of
 * 16 or 256 entries.
 */
#include "sample/bitmaps/BitmapPainter.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace standin {

namespace {

// The channel helpers return int, so that differences between two colours can go negative. Bits
// above the lowest 24 are ignored.
int R(uint32_t c) {
    return (c >> 16) & 0xFF;
}
int G(uint32_t c) {
    return (c >> 8) & 0xFF;
}
int B(uint32_t c) {
    return c & 0xFF;
}

// The sixteen colours of the classic display, magenta among them.
const uint32_t kPalette16[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                 0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Any depth other than 4 gets the 256-entry palette: 216 cube colours and 40 greys. The count must
// match the bit depth exactly, since the BMP header leaves the number of colours to be derived
// from it.
std::vector<uint32_t> Palette(int bits) {
    if (bits == 4)
        return std::vector<uint32_t>(kPalette16, kPalette16 + 16);
    // A 6 x 6 x 6 colour cube, then 40 greys.
    std::vector<uint32_t> p;
    // Blue runs fastest, so a cube colour sits at 36r + 6g + b. Steps of 51 reach exactly 255 at
    // 5, which puts pure magenta (5, 0, 5) at index 185.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                p.push_back(static_cast<uint32_t>((r * 51) << 16 | (g * 51) << 8 | b * 51));
    for (int i = 0; i < 40; ++i) {
        // The greys run from 6 to 240; black and white are already in the cube.
        const uint32_t v = static_cast<uint32_t>(6 + i * 6);
        p.push_back(v << 16 | v << 8 | v);
    }
    return p;
}

// Squared distance with green weighted most and blue least: a difference of 10 costs 400 in green,
// 300 in red and 200 in blue. A colour that is in the palette has distance 0 and comes back exact.
uint8_t Nearest(const std::vector<uint32_t>& palette, uint32_t c) {
    int best = 0;
    long bestDist = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
        const long dr = R(c) - R(palette[i]), dg = G(c) - G(palette[i]), db = B(c) - B(palette[i]);
        const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        // The strict comparison keeps the first of equal entries: 0x666666 is both cube index 86
        // and grey index 232, and 86 is used. The -1 stands for nothing found yet.
        if (bestDist < 0 || d < bestDist) {
            bestDist = d;
            best = static_cast<int>(i);
        }
    }
    return static_cast<uint8_t>(best);
}

// Low byte first, as BMP wants it, whatever the byte order of the machine. Bits above the lowest
// 16 are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

// The sizes must not be negative. They are widened before the multiplication, so the product is
// not limited to the range of int.
BitmapPainter::BitmapPainter(int width, int height, uint32_t fill)
    : m_width(width), m_height(height),
      m_pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

// Outside the grid the answer is 0, which is also black, so a caller cannot tell the two apart.
uint32_t BitmapPainter::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

void BitmapPainter::SetPixel(int x, int y, uint32_t rgb) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    m_pixels[static_cast<size_t>(y) * m_width + x] = rgb;
}

// A width or height of 0 or less paints nothing, because the loops do not start.
void BitmapPainter::FillRect(int x, int y, int w, int h, uint32_t rgb) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            SetPixel(i, j, rgb);
}

void BitmapPainter::FrameRect(int x, int y, int w, int h, uint32_t rgb) {
    FillRect(x, y, w, 1, rgb);
    FillRect(x, y + h - 1, w, 1, rgb);
    FillRect(x, y, 1, h, rgb);
    FillRect(x + w - 1, y, 1, h, rgb);
}

void BitmapPainter::RoundRect(int x, int y, int w, int h, int radius, uint32_t fill,
                              uint32_t border) {
    // Each pixel is compared with the nearest point of the rectangle shrunk by r, so only the
    // corner areas are measured against a circle. The border is what lies inside at inset 0 but
    // not at inset 1. With x = y = 0 and radius 6, pixel (2, 2) has distance 16 + 16 = 32: within
    // 36, outside the inner 25, so it takes the border colour. Pixel (0, 0) has 72 and is left
    // untouched.
    auto inside = [&](int i, int j, int inset) {
        const int left = x + inset, top = y + inset, right = x + w - 1 - inset,
                  bottom = y + h - 1 - inset, r = std::max(0, radius - inset);
        if (i < left || i > right || j < top || j > bottom)
            return false;
        const int cx = i < left + r ? left + r : (i > right - r ? right - r : i);
        const int cy = j < top + r ? top + r : (j > bottom - r ? bottom - r : j);
        return (i - cx) * (i - cx) + (j - cy) * (j - cy) <= r * r;
    };
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (inside(i, j, 0))
                SetPixel(i, j, inside(i, j, 1) ? fill : border);
}

void BitmapPainter::Ellipse(int x, int y, int w, int h, uint32_t fill, uint32_t border) {
    // The centre lies between two pixels when a side is even: 7.5 for a width of 16. With the
    // radius of 8, the outermost columns at distance 7.5 still belong to the shape.
    const double cx = x + (w - 1) / 2.0, cy = y + (h - 1) / 2.0;
    const double rx = w / 2.0, ry = h / 2.0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const double dx = (i - cx) / rx, dy = (j - cy) / ry;
            const double d = dx * dx + dy * dy;
            if (d <= 1.0) {
                // The fill is an ellipse with radii smaller by 1.2, which leaves a rim of about
                // one pixel. Where such a radius would not be positive, 2.0 makes the whole shape
                // border and avoids dividing by zero.
                const double inner = (rx - 1.2) > 0 && (ry - 1.2) > 0
                                         ? ((i - cx) / (rx - 1.2)) * ((i - cx) / (rx - 1.2)) +
                                               ((j - cy) / (ry - 1.2)) * ((j - cy) / (ry - 1.2))
                                         : 2.0;
                SetPixel(i, j, inner <= 1.0 ? fill : border);
            }
        }
}

// Bresenham's line with integers only, both end points included; equal end points give a single
// dot. `dy` is kept negative so that one error term serves both axes.
void BitmapPainter::Line(int x0, int y0, int x1, int y1, uint32_t rgb, int thickness) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        // Each point is stamped as a square. With thickness 2 it covers the point and the pixel
        // before it on both axes.
        FillRect(x0 - thickness / 2, y0 - thickness / 2, thickness, thickness, rgb);
        if (x0 == x1 && y0 == y1)
            break;
        // Taken once before both tests, because the first one changes `err`. Both may pass, which
        // gives a diagonal step: from (0, 0) to (2, 1) the line goes through (1, 1).
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void BitmapPainter::Triangle(int x0, int y0, int x1, int y1, int x2, int y2, uint32_t rgb) {
    const int minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
    const int minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
    // Twice the signed area of the triangle a, b, p: its sign tells on which side of the edge the
    // point lies, and 0 means on the edge.
    auto edge = [](int ax, int ay, int bx, int by, int px, int py) {
        return static_cast<long>(bx - ax) * (py - ay) - static_cast<long>(by - ay) * (px - ax);
    };
    for (int j = minY; j <= maxY; ++j)
        for (int i = minX; i <= maxX; ++i) {
            const long a = edge(x0, y0, x1, y1, i, j), b = edge(x1, y1, x2, y2, i, j),
                       c = edge(x2, y2, x0, y0, i, j);
            // Accepting either sign lets the corners come in any order, and the zeros keep the
            // edges themselves. For (0, 0), (4, 0), (0, 4) the point (1, 1) gives 4, 8 and 4, so
            // it is painted.
            if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0))
                SetPixel(i, j, rgb);
        }
}

void BitmapPainter::Gradient(int x, int y, int w, int h, uint32_t top, uint32_t bottom) {
    // Dividing by h - 1 makes the last row exactly `bottom`: five rows get 0, 25, 50, 75 and 100
    // percent. A single row takes `top` and avoids a division by zero.
    for (int j = 0; j < h; ++j)
        FillRect(x, y + j, w, 1, Blend(top, bottom, h > 1 ? j * 100 / (h - 1) : 0));
}

uint32_t BitmapPainter::Blend(uint32_t a, uint32_t b, int percentOfB) {
    // Fractions are cut off: 192 and 255 at 40 percent give 217. The percentage must stay within 0
    // to 100, or a channel leaves its byte and spills into its neighbours.
    auto mix = [percentOfB](int u, int v) {
        return (u * (100 - percentOfB) + v * percentOfB) / 100;
    };
    return static_cast<uint32_t>(mix(R(a), R(b)) << 16 | mix(G(a), G(b)) << 8 | mix(B(a), B(b)));
}

std::vector<uint8_t> BitmapPainter::EncodeBmp(int bitsPerPixel) const {
    const std::vector<uint32_t> palette = Palette(bitsPerPixel);
    // BMP rows are padded to whole groups of four bytes: 31 pixels at 4 bits are 124 bits, which
    // round up to 128, or 16 bytes.
    const uint32_t rowBytes = ((static_cast<uint32_t>(m_width) * bitsPerPixel + 31) / 32) * 4;
    const uint32_t tableBytes = static_cast<uint32_t>(palette.size()) * 4;
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(m_height);
    const uint32_t offset = 14 + 40 + tableBytes;

    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageBytes);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(m_width));
    // A positive height tells readers that the bottom row comes first, so it belongs together with
    // the downward loop over y below.
    Put32(out, static_cast<uint32_t>(m_height));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bitsPerPixel));
    Put32(out, 0); // BI_RGB
    Put32(out, imageBytes);
    Put32(out, 2835); // 72 dpi
    Put32(out, 2835);
    Put32(out, 0); // colours used: all that the bit count gives
    Put32(out, 0);
    // Palette entries are stored as blue, green, red and a zero byte.
    for (uint32_t c : palette) {
        out.push_back(static_cast<uint8_t>(B(c)));
        out.push_back(static_cast<uint8_t>(G(c)));
        out.push_back(static_cast<uint8_t>(R(c)));
        out.push_back(0);
    }
    // Remembers the palette index of each colour met, so the search through the palette runs once
    // per distinct colour and not once per pixel.
    std::unordered_map<uint32_t, uint8_t> nearest;
    for (int y = m_height - 1; y >= 0; --y) {
        // Starting from zeros gives clean padding bytes, and the 4-bit branch needs them because
        // it ORs two pixels into one byte.
        std::vector<uint8_t> row(rowBytes, 0);
        for (int x = 0; x < m_width; ++x) {
            const uint32_t c = Pixel(x, y);
            auto it = nearest.find(c);
            if (it == nearest.end())
                it = nearest.emplace(c, Nearest(palette, c)).first;
            const uint8_t index = it->second;
            // At 4 bits the left pixel goes into the high half of the byte: indices 1 and 13
            // become 0x1D.
            if (bitsPerPixel == 8)
                row[x] = index;
            else
                row[x / 2] |= static_cast<uint8_t>(x % 2 ? index : index << 4);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

namespace {

// Rows from the top, bit 4 the leftmost dot.
const uint8_t kLetters[26][7] = {
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E},
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},
    {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},
};

// A few signs beside the letters: '?' for the help mark, '+' and '-'.
struct Sign {
    char c;
    uint8_t rows[7];
};
const Sign kSigns[] = {
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
};

// Returns seven rows from the static tables, or null for a character without a picture, which
// includes blanks and small letters; callers must check.
const uint8_t* Glyph(char c) {
    if (c >= 'A' && c <= 'Z')
        return kLetters[c - 'A'];
    for (const Sign& s : kSigns)
        if (s.c == c)
            return s.rows;
    return nullptr;
}

// The small face: 3 by 5 dots, rows from the top, bit 2 the leftmost dot.
const uint8_t kSmallLetters[26][5] = {
    {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7},
    {7, 4, 6, 4, 4}, {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2},
    {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7}, {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2},
    {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5}, {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2},
    {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5}, {5, 5, 2, 2, 2},
    {7, 1, 2, 4, 7},
};

} // namespace

// Five dots and a gap per character, less the last gap: "OK" is 11 wide. Characters that draw
// nothing count as well. The result is for scale 1; multiplying it by the scale gives the width of
// larger text.
int BitmapPainter::TextWidth(const char* text) {
    int n = 0;
    for (const char* c = text; *c; ++c)
        ++n;
    return n == 0 ? 0 : 6 * n - 1;
}

void BitmapPainter::Text(int x, int y, const char* text, uint32_t rgb, int scale) {
    // The step to the next character is in the loop header, so a skipped character still takes its
    // room; that is how blanks separate words.
    for (const char* c = text; *c; ++c, x += 6 * scale) {
        const uint8_t* rows = Glyph(*c);
        if (!rows)
            continue;
        for (int row = 0; row < kTextHeight; ++row)
            for (int col = 0; col < 5; ++col)
                if (rows[row] & (0x10 >> col))
                    FillRect(x + col * scale, y + row * scale, scale, scale, rgb);
    }
}

// Three dots and a gap per character, less the last gap: "NEW" is 11 wide.
int BitmapPainter::SmallTextWidth(const char* text) {
    int n = 0;
    for (const char* c = text; *c; ++c)
        ++n;
    return n == 0 ? 0 : 4 * n - 1;
}

void BitmapPainter::SmallText(int x, int y, const char* text, uint32_t rgb) {
    for (const char* c = text; *c; ++c, x += 4) {
        // This face has no signs, so "?", "+" and "-" leave a gap here although Text draws them.
        // The check also keeps the index into the letter table within 0 to 25.
        if (*c < 'A' || *c > 'Z')
            continue;
        const uint8_t* rows = kSmallLetters[*c - 'A'];
        for (int row = 0; row < kSmallTextHeight; ++row)
            for (int col = 0; col < 3; ++col)
                if (rows[row] & (0x4 >> col))
                    SetPixel(x + col, y + row, rgb);
    }
}

} // namespace standin

// A small drawing surface for the sample bitmaps: true-colour pixels,
// a few shapes, and BMP encoding in 16 or 256 colours.
#pragma once

#include <cstdint>
#include <vector>

namespace standin {

class BitmapPainter {
public:
    static constexpr uint32_t kMagenta = 0xFF00FF; // the transparent key colour

    BitmapPainter(int width, int height, uint32_t fill);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    uint32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t rgb);

    void FillRect(int x, int y, int w, int h, uint32_t rgb);
    void FrameRect(int x, int y, int w, int h, uint32_t rgb);
    // A filled rectangle with rounded corners; outside the corners the
    // pixels are left as they were.
    void RoundRect(int x, int y, int w, int h, int radius, uint32_t fill, uint32_t border);
    void Ellipse(int x, int y, int w, int h, uint32_t fill, uint32_t border);
    void Line(int x0, int y0, int x1, int y1, uint32_t rgb, int thickness = 1);
    // Filled triangle.
    void Triangle(int x0, int y0, int x1, int y1, int x2, int y2, uint32_t rgb);
    // Vertical blend from `top` to `bottom` inside the rectangle.
    void Gradient(int x, int y, int w, int h, uint32_t top, uint32_t bottom);
    // Capital letters, blanks and "?+-" in a 5 by 7 dot face, one blank
    // column between letters; other characters stay blank.  `scale` draws
    // each dot as a square of that side.
    void Text(int x, int y, const char* text, uint32_t rgb, int scale = 1);
    static int TextWidth(const char* text);
    static constexpr int kTextHeight = 7;
    // Capital letters in a 3 by 5 dot face, for buttons too small for the
    // large one.
    void SmallText(int x, int y, const char* text, uint32_t rgb);
    static int SmallTextWidth(const char* text);
    static constexpr int kSmallTextHeight = 5;

    // A complete BMP file (with its 14-byte file header), 4 or 8 bits per
    // pixel; every pixel becomes the nearest colour of the fixed palette,
    // which holds pure magenta, so transparent areas stay exact.
    std::vector<uint8_t> EncodeBmp(int bitsPerPixel) const;

    static uint32_t Blend(uint32_t a, uint32_t b, int percentOfB);

private:
    int m_width;
    int m_height;
    std::vector<uint32_t> m_pixels;
};

} // namespace standin

// The laser-form font file that the build compiles: both faces load and draw
// their pictures, square by square, at the 300-dpi cell size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/FontEngine.h"

namespace laser_font_test {

std::string FontFile() {
    const char* dir = std::getenv("QOR_BIN_DIR");
    return std::string(dir ? dir : QOR_SAMPLE_BIN_DIR) + "/TORVITAX.FON";
}

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Draws `text` in a face at a cell height of 50 pixels (one pixel per dot)
// on white, and tells whether the pixel at (x, y) came out dark.
struct Drawn {
    CDC dc;
    CBitmap bm;
    CFont font;
    CBitmap* oldBitmap = nullptr;
    CFont* oldFont = nullptr;

    Drawn(const char* face, const char* text) {
        dc.CreateCompatibleDC(nullptr);
        bm.CreateBitmap(120, 50, 1, 32, nullptr);
        oldBitmap = dc.SelectObject(&bm);
        dc.FillSolidRect(0, 0, 120, 50, kWhite);
        LOGFONT lf{};
        lf.lfHeight = 50;
        std::strcpy(lf.lfFaceName, face);
        font.CreateFontIndirect(&lf);
        oldFont = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        dc.TextOut(0, 0, text, static_cast<int>(std::strlen(text)));
    }
    ~Drawn() {
        dc.SelectObject(oldFont);
        dc.SelectObject(oldBitmap);
    }
    bool Dark(int x, int y) {
        const COLORREF c = dc.GetPixel(x, y);
        return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 96;
    }
};

class LaserFont : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(AddFontResource(FontFile().c_str()), 2); }
    static void TearDownTestSuite() { RemoveFontResource(FontFile().c_str()); }
};

TEST_F(LaserFont, BothFacesAreInTheFile) {
    EXPECT_EQ(platform::FontEngine::ResolveFile("Torvi Tax OCR", false, false), FontFile());
    EXPECT_EQ(platform::FontEngine::ResolveFile("Torvi Tax Line", true, false), FontFile());
}

TEST_F(LaserFont, TheOcrFaceDrawsItsGridOnTheCell) {
    // The picture's square (row r, column c) centres at (5 + 5c, 7 + 5r):
    // the grid starts 3 dots in and 35 dots above the base line, which lies
    // 40 dots below the cell's top.
    auto at = [](int r, int c) { return std::make_pair(5 + 5 * c, 7 + 5 * r); };
    Drawn zero("Torvi Tax OCR", "0L");
    const char* picture0[] = {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."};
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c) {
            const auto [x, y] = at(r, c);
            EXPECT_EQ(zero.Dark(x, y), picture0[r][c] == '#') << "0 at row " << r << " col " << c;
        }
    // Fixed pitch: the second character starts 30 pixels on; L's stem.
    for (int r = 0; r < 7; ++r)
        EXPECT_TRUE(zero.Dark(30 + at(r, 0).first, at(r, 0).second)) << r;
    EXPECT_FALSE(zero.Dark(30 + at(3, 2).first, at(3, 2).second));
    EXPECT_TRUE(zero.Dark(30 + at(6, 4).first, at(6, 4).second));
    // Nothing below the base line or in the margins.
    for (int x = 0; x < 60; x += 3)
        EXPECT_FALSE(zero.Dark(x, 45)) << x;
}

TEST_F(LaserFont, TheLineFaceJoinsItsRulesFromCellToCell) {
    // '-' fills row 4 (20 to 25 pixels down) across the cell; '|' column 2.
    Drawn rules("Torvi Tax Line", "--|+");
    for (int x = 1; x < 60; x += 2)
        EXPECT_TRUE(rules.Dark(x, 22)) << x;
    EXPECT_FALSE(rules.Dark(15, 10));
    EXPECT_FALSE(rules.Dark(15, 35));
    for (int y = 1; y < 50; y += 2) {
        EXPECT_TRUE(rules.Dark(60 + 12, y)) << y;
        EXPECT_TRUE(rules.Dark(90 + 12, y)) << y;
    }
    EXPECT_FALSE(rules.Dark(60 + 25, 22)) << "the vertical rule has no arm";
    EXPECT_TRUE(rules.Dark(90 + 25, 22)) << "the cross has one";

    Drawn corners("Torvi Tax Line", "a.");
    EXPECT_TRUE(corners.Dark(25, 22));
    EXPECT_TRUE(corners.Dark(12, 40));
    EXPECT_FALSE(corners.Dark(5, 22)) << "no arm to the left";
    EXPECT_FALSE(corners.Dark(12, 5)) << "no arm upwards";
    EXPECT_TRUE(corners.Dark(30 + 12, 37)) << "the leader's dot";
    EXPECT_FALSE(corners.Dark(30 + 12, 22));
}

} // namespace laser_font_test

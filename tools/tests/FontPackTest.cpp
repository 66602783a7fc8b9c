// The glyph sheet reader and the collection it compiles into.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tools/GlyphSheet.h"
#include "tools/TrueTypeCollection.h"

using fontc::GlyphSheet;

namespace font_pack_test {

// The first face sets an origin and leaves the weight out; the second does the reverse and is a
// symbol face. The space has no picture lines, and the last character is given by its code.
const char* kSheet = "# two faces\n"
                     "face One\ncell 30 50\nascent 40\ngrid 5\norigin 3 35\n"
                     "char A\n.#.\n###\n"
                     "char space\n"
                     "face Two\ncell 30 50\nascent 40\ngrid 5\nsymbol\nweight 700\n"
                     "char 0x2D\n######\n";

// Reads a big-endian value; the caller makes sure that four bytes are there.
uint32_t U32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

TEST(GlyphSheet, PicturesBecomeRunsOfSquares) {
    const auto faces = GlyphSheet::Parse(kSheet);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].name, "One");
    ASSERT_EQ(faces[0].glyphs.size(), 2u);
    // With grid 5 and origin 3 35, the single mark in column 1 of row 0 spans x 3 + 5 = 8 to 13
    // and y 30 to 35.
    const auto& a = faces[0].glyphs[0].squares;
    ASSERT_EQ(a.size(), 2u);
    // Row 0 is the square just under the origin; a run of three is one.
    EXPECT_EQ((std::vector<int>{a[0].x0, a[0].y0, a[0].x1, a[0].y1}),
              (std::vector<int>{8, 30, 13, 35}));
    // Row 1 is marked from column 0 to 2, so x runs from 3 to 3 + 3 * 5 = 18, one grid step lower.
    EXPECT_EQ((std::vector<int>{a[1].x0, a[1].y0, a[1].x1, a[1].y1}),
              (std::vector<int>{3, 25, 18, 30}));
    EXPECT_EQ(faces[0].glyphs[1].code, ' ');
    // A character without a picture is still a glyph, only without squares.
    EXPECT_TRUE(faces[0].glyphs[1].squares.empty());
    EXPECT_TRUE(faces[1].symbol);
    EXPECT_EQ(faces[1].weight, 700);
    EXPECT_EQ(faces[1].glyphs[0].code, '-');
}

TEST(GlyphSheet, FaultsNameTheirLine) {
    // The messages are compared whole, so a change of wording in the parser has to be repeated
    // here. Faults found only at the end name the last line read, which is 0 for an empty sheet.
    const std::pair<const char*, const char*> cases[] = {
        {"", "line 0: no face"},
        {"cell 30 50\n", "line 1: \"cell\" before the first face"},
        {"face X\ncell 30\n", "line 2: \"\" is not a number"},
        {"face X\ncell 30 5x\n", "line 2: \"5x\" is not a number"},
        {"face X\ncell 0 50\n", "line 2: 0 is outside 1 to 1000"},
        {"face X\nchar A\n", "line 2: face \"X\" needs its cell and grid before its glyphs"},
        {"face X\ncell 30 50\ngrid 5\n", "line 3: face \"X\" has no glyph"},
        {"face X\ncell 30 50\ngrid 5\nchar AB\n", "line 4: \"AB\" is not a character"},
        {"face X\ncell 30 50\ngrid 5\nchar A\nchar A\n",
         "line 5: character \"A\" twice in face \"X\""},
        {"face X\nslant 3\n", "line 2: unknown setting \"slant\""},
        {"face\n", "line 1: a face needs a name of 1 to 31 characters"},
    };
    for (const auto& [text, error] : cases) {
        try {
            GlyphSheet::Parse(text);
            // Reached only when Parse returns without throwing.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), error) << text;
        }
    }
}

TEST(TrueTypeCollection, HoldsEveryFaceWithItsTables) {
    const std::string ttc = fontc::TrueTypeCollection::Build(GlyphSheet::Parse(kSheet));
    // 12 header bytes and two face offsets, which the reads below rely on.
    ASSERT_GT(ttc.size(), 20u);
    EXPECT_EQ(ttc.substr(0, 4), "ttcf");
    ASSERT_EQ(U32(ttc, 8), 2u);
    for (uint32_t face = 0; face < 2; ++face) {
        const uint32_t at = U32(ttc, 12 + 4 * face);
        ASSERT_LT(at + 12, ttc.size());
        EXPECT_EQ(U32(ttc, at), 0x00010000u);
        // The low byte of the table count is enough for fewer than 256 tables.
        const unsigned tables = static_cast<unsigned char>(ttc[at + 5]);
        ASSERT_EQ(tables, 10u);
        std::string tags;
        for (unsigned t = 0; t < tables; ++t) {
            const size_t entry = at + 12 + 16 * t;
            tags += ttc.substr(entry, 4) + " ";
            // Every table lies inside the file, at an offset from its start.
            EXPECT_LE(U32(ttc, entry + 8) + U32(ttc, entry + 12), ttc.size());
            EXPECT_EQ(U32(ttc, entry + 8) % 4, 0u);
        }
        // Comparing the joined tags checks their ascending order as well as their presence.
        EXPECT_EQ(tags, "OS/2 cmap glyf head hhea hmtx loca maxp name post ");
    }
}

} // namespace font_pack_test

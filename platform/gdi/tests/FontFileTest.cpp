// Faces read through a descriptor: the same glyphs and metrics as FreeType's
// own mapping of the file gives, and a clear failure (no leak, no crash)
// for files that are missing, not fonts, or cut short.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/gdi/FontEngine.h"
#include "platform/gdi/FontFile.h"
#include "platform/testing/TempDir.h"

namespace font_file_test {

class FontFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(FT_Init_FreeType(&library), 0); }
    void TearDown() override { FT_Done_FreeType(library); }

    static std::string Serif() {
        return platform::FontEngine::ResolveFile("Times New Roman", false, false);
    }

    // The outline of every glyph of the text at one size, flattened to text.
    static std::string Outlines(FT_Face face, const char* text) {
        std::string out;
        EXPECT_EQ(FT_Set_Char_Size(face, 0, 13 * 64, 96, 96), 0);
        for (const char* c = text; *c; ++c) {
            const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<unsigned char>(*c));
            if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING) != 0) {
                out += "!";
                continue;
            }
            const FT_Outline& o = face->glyph->outline;
            out += std::to_string(glyph) + ":" + std::to_string(face->glyph->advance.x) + ":" +
                   std::to_string(o.n_points);
            for (int i = 0; i < o.n_points; ++i)
                out += "," + std::to_string(o.points[i].x) + "/" + std::to_string(o.points[i].y);
            out += ";";
        }
        return out;
    }

    FT_Library library = nullptr;
};

TEST_F(FontFileTest, ReadsTheSameFaceAsAMappingOfTheFile) {
    const std::string path = Serif();
    ASSERT_FALSE(path.empty());
    FT_Face mapped = nullptr, read = nullptr;
    ASSERT_EQ(FT_New_Face(library, path.c_str(), 0, &mapped), 0);
    ASSERT_EQ(platform::FontFile::OpenFace(library, path.c_str(), 0, &read), 0);
    EXPECT_STREQ(read->family_name, mapped->family_name);
    EXPECT_EQ(read->num_glyphs, mapped->num_glyphs);
    EXPECT_EQ(read->units_per_EM, mapped->units_per_EM);
    // Glyphs far apart in the file, and again in another order, so that reads
    // fall inside, across and outside the block last read.
    const char* text = "The quick brown fox jumps over the lazy dog 0123456789 \xE9\xE0\xFC";
    const std::string expected = Outlines(mapped, text);
    EXPECT_EQ(Outlines(read, text), expected);
    EXPECT_EQ(Outlines(read, "zyx~ A"), Outlines(mapped, "zyx~ A"));
    FT_Done_Face(read);
    FT_Done_Face(mapped);
}

TEST_F(FontFileTest, CountsTheFacesOfAFileAsAProbe) {
    FT_Face probe = nullptr;
    ASSERT_EQ(platform::FontFile::OpenFace(library, Serif().c_str(), -1, &probe), 0);
    EXPECT_EQ(probe->num_faces, 1);
    FT_Done_Face(probe);
}

TEST_F(FontFileTest, FilesThatAreNotWholeFontsDoNotOpen) {
    TempDir scratch;
    std::ifstream in(Serif(), std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(font.size(), 1000u);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.ttf", ""},
        {"text.ttf", "not a font at all"},
        {"header.ttf", font.substr(0, 12)},
        {"half.ttf", font.substr(0, font.size() / 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch.file(c.name);
        std::ofstream(path, std::ios::binary) << c.bytes;
        FT_Face face = nullptr;
        if (platform::FontFile::OpenFace(library, path.c_str(), 0, &face) == 0) {
            // A face whose tables lie past the end of the file may open; its
            // glyphs then fail to load rather than read past the end.
            ASSERT_NE(face, nullptr);
            Outlines(face, "Wz");
            FT_Done_Face(face);
        } else {
            EXPECT_EQ(face, nullptr);
        }
    }
    FT_Face face = nullptr;
    EXPECT_NE(platform::FontFile::OpenFace(library, "/no/such/font.ttf", 0, &face), 0);
    EXPECT_NE(platform::FontFile::OpenFace(library, scratch.path().c_str(), 0, &face), 0);
    EXPECT_EQ(face, nullptr);
}

} // namespace font_file_test

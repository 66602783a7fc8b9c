// Reads arbitrary bytes as a font file through the page-at-a-time stream the
// program opens every face with: FreeType asks for reads anywhere in the
// file, past its end included, and a damaged file must fail to open or give
// a face whose glyphs load or fail, never a read outside the pages kept.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/InputFile.h"
#include "platform/gdi/FontFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = RunInputPath("qor_fuzz_font_", ".ttf");
    if (!WriteInputFile(path, data, size))
        return 0;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return 0;
    FT_Face face = nullptr;
    if (platform::FontFile::OpenFace(library, path.c_str(), 0, &face) == 0) {
        // Measured and drawn as text is: a size, then the glyphs' metrics and
        // outlines (a glyph that fails to load is an answer too).
        if (FT_Set_Pixel_Sizes(face, 0, 16) == 0) {
            const FT_Long glyphs = std::min<FT_Long>(face->num_glyphs, 64);
            for (FT_Long g = 0; g < glyphs; ++g)
                FT_Load_Glyph(face, static_cast<FT_UInt>(g), FT_LOAD_NO_HINTING);
            for (FT_ULong c = 32; c < 128; c += 7)
                FT_Get_Char_Index(face, c);
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return 0;
}

// Opens a face of a font file that FreeType reads through a descriptor, a
// page at a time, instead of through a mapping of the whole file.  The
// system maps a mapped file's pages in large runs around every byte read,
// so a face drawn with a few dozen glyphs kept most of its file resident;
// read this way, only the tables FreeType keeps and the pages last read
// take memory.
#pragma once

#include <cstddef>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform {

class FontFile {
public:
    // As FT_New_Face; the descriptor is closed with the face (or at once
    // when the face does not open).
    static FT_Error OpenFace(FT_Library library, const char* path, long index, FT_Face* face);

    // The file is read a page at a time, and the pages read last are kept:
    // a glyph's metrics and outline lie in a few pages, read again and again
    // as text is measured and drawn.
    static constexpr unsigned long kPage = 4096;
    static constexpr size_t kPages = 8;
};

} // namespace platform

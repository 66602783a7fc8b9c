// Writes faces of square-outline glyphs as a TrueType collection: one file
// holding every face, each with the tables a font engine needs (head, hhea,
// maxp, OS/2, hmtx, cmap, loca, glyf, name, post).  A design unit is one
// twentieth of a dot, so the line height of a face is its em.
#pragma once

#include <string>
#include <vector>

#include "tools/GlyphSheet.h"

namespace fontc {

class TrueTypeCollection {
public:
    static std::string Build(const std::vector<Face>& faces);
    // One face alone, as a plain TrueType font.
    static std::string BuildFace(const Face& face);
};

} // namespace fontc

// fontpack <description.txt> <output>: compiles a glyph sheet into a
// TrueType collection.
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/GlyphSheet.h"
#include "tools/TrueTypeCollection.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fontpack <description.txt> <output>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "fontpack: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream text;
    // For an empty file this insertion sets the fail bit of text, but str() still gives an empty
    // string, so the parser decides what to do with it.
    text << in.rdbuf();
    try {
        // The font is built completely before the output is opened, so a faulty sheet leaves an
        // existing output file untouched.
        const std::string font =
            fontc::TrueTypeCollection::Build(fontc::GlyphSheet::Parse(text.str()));
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(font.data(), static_cast<std::streamsize>(font.size()));
        if (!out) {
            std::cerr << "fontpack: cannot write " << argv[2] << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        // Parse and build errors name the input, not the output.
        std::cerr << "fontpack: " << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}

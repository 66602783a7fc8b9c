// Arbitrary text as a glyph sheet: it is read or refused with a message, and
// whatever is read compiles into a collection.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "tools/GlyphSheet.h"
#include "tools/TrueTypeCollection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const auto faces = fontc::GlyphSheet::Parse(text);
        if (fontc::TrueTypeCollection::Build(faces).compare(0, 4, "ttcf") != 0)
            std::abort();
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()).rfind("line ", 0) != 0)
            std::abort();
    }
    return 0;
}

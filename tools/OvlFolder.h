// Maps between a folder of files and the entries of a resource file.
//
// Each regular file becomes one entry named after the file.  Bytes that a
// file name cannot hold well (a slash, control bytes, bytes above 0x7E, a
// leading dot, the percent sign itself) are written "%HH" in the file name,
// so any entry name survives extraction and packing again.  Files whose
// name begins with a dot are skipped.
//
// A file ending in ".lines" is a readable source of a text list: the entry
// (named without the suffix) holds each line as a NUL-terminated text.  An
// empty last line thus yields the empty text that ends some lists.
#pragma once

#include <string>
#include <vector>

#include "tools/OvlListing.h"
#include "tools/OvlWriter.h"

namespace ovl {

class OvlFolder {
public:
    // Entries in byte order of their names, from one folder or several (the
    // build packs hand-written sources together with generated ones); two
    // files giving one entry name are an error.  Throws std::runtime_error
    // with the offending file named.
    static OvlWriter Pack(const std::vector<std::string>& folders);
    static OvlWriter Pack(const std::string& folder) {
        return Pack(std::vector<std::string>{folder});
    }
    // Writes every entry as a file; the folder is created when missing.
    static void Extract(const OvlListing& listing, const std::string& folder);

    static std::string EncodeName(const std::string& entryName);
    // Throws std::invalid_argument for a malformed escape.
    static std::string DecodeName(const std::string& fileName);
    static std::vector<uint8_t> LinesToTexts(const std::string& source);
};

} // namespace ovl

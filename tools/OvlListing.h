// Reads back every entry of a resource file, for listing and extracting.
// Unlike the program's reader it checks the whole file up front, so that a
// damaged file is reported with what is wrong and where.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/OvlWriter.h"

namespace ovl {

class FormatError : public std::runtime_error {
public:
    FormatError(const std::string& what, uint64_t offset)
        : std::runtime_error(what + " at offset " + std::to_string(offset)), m_offset(offset) {}
    uint64_t GetOffset() const { return m_offset; }

private:
    uint64_t m_offset;
};

class OvlListing {
public:
    // Throws FormatError for a file that is not a resource file or whose
    // directory or data run past its end.
    static OvlListing Parse(const std::vector<uint8_t>& file);
    // Throws std::runtime_error when the file cannot be read.
    static OvlListing ReadFile(const std::string& path);

    const std::vector<Entry>& GetEntries() const { return m_entries; }
    // The entry the program would find for `name`: the last one of that name.
    const Entry* Find(const std::string& name) const;

private:
    std::vector<Entry> m_entries;
};

} // namespace ovl

// Builds a resource file: the fixed 88-byte header, the directory of names
// with their sizes and offsets, then each entry's bytes.  The program only
// reads these files; this writer serves the build, which packs the sample
// content, and the tests, which make files to feed the reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ovl {

inline constexpr char kMagic[] = "TARVICK TECHNOLOGY RESOURCE FILE";
inline constexpr size_t kMagicLength = 32;
inline constexpr size_t kHeaderSize = 88;
inline constexpr size_t kCountOffset = 82;
inline constexpr size_t kMaxEntrySize = 0xFFFF;
inline constexpr size_t kMaxNameLength = 0xFF;
inline constexpr size_t kMaxEntries = 0xFFFF;

struct Entry {
    std::string name;
    std::vector<uint8_t> data;
};

class OvlWriter {
public:
    // Throws std::invalid_argument when the entry cannot be stored: a name
    // longer than 255 bytes, data above 65535 bytes, or too many entries.
    // Adding a name a second time replaces the first entry's data, since the
    // reader would only ever find the later one.
    void Add(const std::string& name, std::vector<uint8_t> data);
    void Add(const std::string& name, const std::string& data);

    size_t GetCount() const { return m_entries.size(); }
    const std::vector<Entry>& GetEntries() const { return m_entries; }

    // The whole file.  Entries keep the order they were added in.
    std::vector<uint8_t> Build() const;
    // Writes Build() to `path`; throws std::runtime_error on failure.
    void WriteFile(const std::string& path) const;

private:
    std::vector<Entry> m_entries;
};

} // namespace ovl

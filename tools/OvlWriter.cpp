/*
 * Collects named entries in memory and lays them out as one resource file. Add enforces the limits
 * that let Build store the count, sizes and name lengths in fields of one or two bytes without
 * checking again. Build produces the whole image, and WriteFile puts it on disk.
 */
#include "tools/OvlWriter.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

namespace ovl {

namespace {

void PutU16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = static_cast<uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

void AppendU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void AppendU32(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

} // namespace

void OvlWriter::Add(const std::string& name, std::vector<uint8_t> data) {
    if (name.size() > kMaxNameLength)
        throw std::invalid_argument("entry name longer than 255 bytes: " + name.substr(0, 40) +
                                    "...");
    if (data.size() > kMaxEntrySize)
        throw std::invalid_argument("entry '" + name + "' has " + std::to_string(data.size()) +
                                    " bytes; at most 65535 fit");
    // A replaced entry keeps its place in the order. The count is tested only after this search,
    // so replacing still works when the writer is full.
    for (Entry& e : m_entries) {
        if (e.name == name) {
            e.data = std::move(data);
            return;
        }
    }
    if (m_entries.size() >= kMaxEntries)
        throw std::invalid_argument("more than 65535 entries");
    m_entries.push_back(Entry{name, std::move(data)});
}

void OvlWriter::Add(const std::string& name, const std::string& data) {
    Add(name, std::vector<uint8_t>(data.begin(), data.end()));
}

std::vector<uint8_t> OvlWriter::Build() const {
    std::vector<uint8_t> out(kHeaderSize, 0);
    std::memcpy(out.data(), kMagic, kMagicLength);
    out[kMagicLength] = 0x1A;
    PutU16(out, kCountOffset, static_cast<uint32_t>(m_entries.size()));

    size_t directorySize = 0;
    for (const Entry& e : m_entries)
        directorySize += 7 + e.name.size();
    // Offsets count from the start of the file, so the directory's length must be known before its
    // first record is written. With A holding 3 bytes and BC after it, the directory takes 8 + 9 =
    // 17 bytes, A's data starts at 88 + 17 = 105 and BC's at 108.
    uint64_t offset = kHeaderSize + directorySize;
    for (const Entry& e : m_entries) {
        AppendU16(out, static_cast<uint32_t>(e.data.size()));
        AppendU32(out, offset);
        out.push_back(static_cast<uint8_t>(e.name.size()));
        out.insert(out.end(), e.name.begin(), e.name.end());
        offset += e.data.size();
    }
    // 65535 entries of at most 65535 bytes stay far below 4 GB, so the
    // offsets always fit their 32 bits.
    for (const Entry& e : m_entries)
        out.insert(out.end(), e.data.begin(), e.data.end());
    return out;
}

void OvlWriter::WriteFile(const std::string& path) const {
    std::vector<uint8_t> bytes = Build();
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f)
        throw std::runtime_error("cannot create " + path);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    // Without the flush a failed write could surface only in the destructor, which reports
    // nothing.
    if (!f.flush())
        throw std::runtime_error("cannot write " + path);
}

} // namespace ovl

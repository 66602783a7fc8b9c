/*
 * Turns the bytes of a resource file into a list of named entries. ReadFile loads the whole file
 * and hands it to Parse, which walks the directory behind the header and checks each bound before
 * the read that relies on it. Data is copied out, so a listing does not need the file's buffer
 * afterwards.
 */
#include "tools/OvlListing.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace ovl {

namespace {

// Low byte first. The caller must have checked that both bytes are there.
uint32_t GetU16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8);
}

uint32_t GetU32(const std::vector<uint8_t>& b, size_t at) {
    return GetU16(b, at) | (GetU16(b, at + 2) << 16);
}

} // namespace

OvlListing OvlListing::Parse(const std::vector<uint8_t>& file) {
    if (file.size() < kHeaderSize)
        throw FormatError("file shorter than the 88-byte header", file.size());
    if (std::memcmp(file.data(), kMagic, kMagicLength) != 0 ||
        (file[kMagicLength] != 0x1A && file[kMagicLength] != 0))
        throw FormatError("not a resource file (magic text missing)", 0);

    OvlListing listing;
    const uint32_t count = GetU16(file, kCountOffset);
    size_t at = kHeaderSize;
    for (uint32_t i = 0; i < count; ++i) {
        // Seven bytes are the fixed part of a record: size (2), offset (4) and name length (1).
        if (at + 7 > file.size())
            throw FormatError("directory entry " + std::to_string(i) + " cut short", at);
        const uint32_t size = GetU16(file, at);
        // Held in 64 bits so that offset + size cannot wrap: 0xFFFFFFFF plus 10 would come out as
        // 9 in 32 bits and pass the test below.
        const uint64_t offset = GetU32(file, at + 2);
        const size_t nameLength = file[at + 6];
        if (at + 7 + nameLength > file.size())
            throw FormatError("name of directory entry " + std::to_string(i) + " cut short",
                              at + 7);
        Entry e;
        e.name.assign(reinterpret_cast<const char*>(file.data() + at + 7), nameLength);
        if (offset + size > file.size())
            throw FormatError("data of entry '" + e.name + "' runs past the end of the file",
                              offset);
        e.data.assign(file.begin() + static_cast<std::ptrdiff_t>(offset),
                      file.begin() + static_cast<std::ptrdiff_t>(offset + size));
        listing.m_entries.push_back(std::move(e));
        at += 7 + nameLength;
    }
    return listing;
}

OvlListing OvlListing::ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f)
        throw std::runtime_error("cannot open " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                               std::istreambuf_iterator<char>());
    if (f.bad())
        throw std::runtime_error("cannot read " + path);
    return Parse(bytes);
}

const Entry* OvlListing::Find(const std::string& name) const {
    // The pointer returned leads into m_entries and lives no longer than the listing.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        if (it->name == name)
            return &*it;
    return nullptr;
}

} // namespace ovl

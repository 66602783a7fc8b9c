/*
 * Reads named blocks out of a resource file. Open loads the header text and the whole directory
 * into memory; the read methods then look a name up there and seek to its bytes on the same open
 * stream. Opens of one path are counted, so the file stays open until the matching number of Close
 * calls, while opening a different path drops the old file whatever its count. A failed open
 * leaves nothing open, only a message in m_error.
 */
#include "app/CResourceFile.h"

#include <cstring>

#include "platform/SystemPaths.h"

namespace {

WORD GetU16(const unsigned char* p) {
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

DWORD GetU32(const unsigned char* p) {
    // Each byte is widened before its shift, since a top byte of 0x80 or more would not fit a
    // signed int. The low byte comes first: 10 02 00 00 (hex) gives 0x210, or 528.
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
           (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}

} // namespace

CResourceFile::~CResourceFile() {
    CloseAll();
}

BOOL CResourceFile::Open(LPCTSTR path, LPCTSTR magic) {
    if (!path)
        path = "";
    // A stream whose error flag is set is not shared: it is closed and opened afresh, and the
    // count starts again at 1.
    if (m_openCount > 0 && m_file && std::ferror(m_file) == 0 && m_path.CompareNoCase(path) == 0) {
        ++m_openCount;
        return TRUE;
    }
    CloseAll();
    m_error.Empty();

    // Paths come in the program's Windows form and resolve case-insensitively.
    m_file = std::fopen(platform::ToHostPath(path).c_str(), "rb");
    if (!m_file)
        return Fail("cannot be opened", -1);
    m_path = path;

    unsigned char header[kHeaderSize];
    if (std::fread(header, 1, kHeaderSize, m_file) != kHeaderSize)
        return Fail("header is shorter than 88 bytes", 0);
    // The text ends at its 0x1A, or at a NUL, and never beyond the header.
    size_t textLength = 0;
    while (textLength < kHeaderSize && header[textLength] != 0x1A && header[textLength] != 0)
        ++textLength;
    std::memcpy(m_header, header, textLength);
    m_header[textLength] = 0;
    // A null `magic` accepts any header text.
    if (magic && std::strcmp(m_header, magic) != 0)
        return Fail("header is not a resource file's", 0);

    if (std::fseek(m_file, 0, SEEK_END) != 0)
        return Fail("size cannot be read", -1);
    const long fileSize = std::ftell(m_file);
    if (fileSize < 0 || std::fseek(m_file, kHeaderSize, SEEK_SET) != 0)
        return Fail("size cannot be read", -1);

    const WORD count = GetU16(header + kCountOffset);
    m_directory.reserve(count);
    m_names.reserve(count);
    // Follows the start of the current entry, for the error messages only; the reads themselves
    // run on in sequence from the end of the header.
    long position = kHeaderSize;
    std::string name;
    for (WORD i = 0; i < count; ++i) {
        unsigned char fixed[7];
        if (std::fread(fixed, 1, sizeof fixed, m_file) != sizeof fixed)
            return Fail("directory ends inside an entry", position);
        // An entry is a 2-byte size, a 4-byte offset, a 1-byte name length and then the name. With
        // a 5-letter name it takes 12 bytes, so a first entry at 88 puts the second at 100.
        const DirRecord record{GetU16(fixed), GetU32(fixed + 2)};
        const size_t nameLength = fixed[6];
        name.resize(nameLength);
        if (nameLength && std::fread(name.data(), 1, nameLength, m_file) != nameLength)
            return Fail("directory ends inside a name", position + 7);
        position += 7 + static_cast<long>(nameLength);
        m_directory.push_back(record);
        // An entry whose bytes would run past the end of the file cannot be
        // read whole; it is left out, so it is never found.
        if (static_cast<unsigned long long>(record.offset) + record.size >
            static_cast<unsigned long long>(fileSize))
            continue;
        // When a name occurs twice, the later readable entry replaces the earlier one.
        m_names[name] = m_directory.size() - 1;
    }
    ++m_openCount;
    return TRUE;
}

BOOL CResourceFile::Fail(LPCTSTR cause, long offset) {
    // Copied first, because CloseAll empties m_path. The message is set after CloseAll, which
    // leaves m_error alone.
    CString path = m_path;
    CloseAll();
    if (offset >= 0)
        m_error.Format("Resource file %s: %s (offset %ld).", path.GetString(), cause, offset);
    else
        m_error.Format("Resource file %s: %s.", path.GetString(), cause);
    return FALSE;
}

void CResourceFile::Close() {
    if (m_openCount >= 2) {
        --m_openCount;
        return;
    }
    CloseAll();
}

void CResourceFile::CloseAll() {
    m_openCount = 0;
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_names.clear();
    m_directory.clear();
    m_directory.shrink_to_fit();
    std::memset(m_header, 0, sizeof m_header);
    m_path.Empty();
}

const CResourceFile::DirRecord* CResourceFile::Find(LPCTSTR name) const {
    if (!name || m_openCount == 0)
        return nullptr;
    auto it = m_names.find(name);
    // The pointer goes into m_directory, so it holds only until the file is closed or another one
    // is opened.
    return it == m_names.end() ? nullptr : &m_directory[it->second];
}

BOOL CResourceFile::ReadAt(DWORD offset, void* buffer, DWORD length) {
    if (length == 0)
        return TRUE;
    if (std::fseek(m_file, static_cast<long>(offset), SEEK_SET) != 0 ||
        std::fread(buffer, 1, length, m_file) != length) {
        // Open does not share a stream with its error flag set, so the flag is cleared to keep the
        // file usable for its other users after one bad entry.
        std::clearerr(m_file);
        m_error.Format("Resource file %s: entry cannot be read (offset %lu).", m_path.GetString(),
                       static_cast<unsigned long>(offset));
        return FALSE;
    }
    return TRUE;
}

BOOL CResourceFile::ReadEntry(LPCTSTR name, void* buffer) {
    const DirRecord* record = Find(name);
    if (!record)
        return FALSE;
    return ReadAt(record->offset, buffer, record->size);
}

BOOL CResourceFile::ReadEntryPart(LPCTSTR name, void* buffer, WORD start, WORD length) {
    const DirRecord* record = Find(name);
    // The part must lie wholly inside the entry: in one of 15 bytes, start 10 with length 5 passes
    // and length 6 fails. The sum is taken in 32 bits, so it cannot wrap.
    if (!record || static_cast<DWORD>(start) + length > record->size)
        return FALSE;
    return ReadAt(record->offset + start, buffer, length);
}

WORD CResourceFile::GetEntrySize(LPCTSTR name) const {
    const DirRecord* record = Find(name);
    return record ? record->size : 0;
}

// Scans all the names and keeps the smallest that is not below `name`, comparing exactly, case
// included. With "A1" and "B2" stored, "A2" gives "B2" and "C" gives an empty text; a null name
// gives the smallest of all.
CString CResourceFile::FindNameAtOrAfter(LPCTSTR name) const {
    const std::string key = name ? name : "";
    const std::string* best = nullptr;
    if (m_openCount == 0)
        return CString();
    for (const auto& entry : m_names) {
        if (entry.first >= key && (!best || entry.first < *best))
            best = &entry.first;
    }
    return best ? CString(*best) : CString();
}

/*
 * Loads a packed file's directory once, then serves entries from disk on request. Open checks the
 * header, walks the directory into m_directory and maps each usable name to its index there
 * through m_names. The read methods look a name up with Find and fetch its bytes with ReadAt.
 * Opens are counted, and lookups find nothing while the count is zero. A failure while parsing
 * goes through Fail, which drops whatever was loaded, so a half-read directory is never served.
 */
#include "app/core/CResourceFile.h"

#include <algorithm>
#include <cstring>

#include "platform/core/PathResolver.h"

namespace {

// Numbers are stored low byte first and joined byte by byte, so p needs no alignment: the bytes 34
// 12 (hex) give 0x1234.
WORD FileU16(const unsigned char* p) {
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

DWORD FileU32(const unsigned char* p) {
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
           (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}

// The most a directory can take: every entry with the longest name.
constexpr DWORD kMaxDirEntry = 7 + 255;
constexpr size_t kDirChunk = 16384;

} // namespace

CResourceFile::~CResourceFile() {
    CloseAll();
}

BOOL CResourceFile::Open(LPCTSTR path, LPCTSTR magic) {
    if (!path)
        path = "";
    if (m_openCount > 0) {
        CFileStatus status;
        if (m_file.GetStatus(status) &&
            PathResolver::FullPath(path).CompareNoCase(status.m_szFullName) == 0) {
            ++m_openCount;
            return TRUE;
        }
    }
    // Gives up every counted open of the former file at once; that file stays closed even if the
    // new path then fails to open.
    CloseAll();
    m_error.Empty();

    CFileException error;
    if (!m_file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary, &error)) {
        m_error.Format("Resource file %s cannot be opened.",
                       PathResolver::ToDisplay(path).GetString());
        return FALSE;
    }
    try {
        unsigned char header[kHeaderSize];
        if (m_file.Read(header, kHeaderSize) != kHeaderSize)
            return Fail("header is shorter than 88 bytes", 0);
        // The text ends at its 0x1A, or at a NUL, and never beyond the header.
        size_t textLength = 0;
        while (textLength < kHeaderSize && header[textLength] != 0x1A && header[textLength] != 0)
            ++textLength;
        std::memcpy(m_header, header, textLength);
        m_header[textLength] = 0;
        if (magic && std::strcmp(m_header, magic) != 0)
            return Fail("header is not a resource file's", 0);

        // The directory is read in large pieces as it is parsed, never past
        // where the longest possible directory could end.
        const DWORD fileSize = m_file.GetLength();
        const WORD count = FileU16(header + kCountOffset);
        // Three entries can take at most 3 * 262 = 786 bytes, so reading stops there, or at the
        // end of a shorter file.
        const size_t dirLimit =
            std::min<DWORD>(fileSize - kHeaderSize, static_cast<DWORD>(count) * kMaxDirEntry);
        std::vector<unsigned char> dir;
        // Makes sure that n bytes from p are in dir, reading on when needed. p must not exceed
        // dir.size(), or the unsigned subtraction would wrap; the loop below keeps to this by
        // advancing p only over bytes already confirmed. Growing dir can move its storage, so no
        // pointer into it may be held across a call.
        auto have = [&](size_t p, size_t n) {
            while (dir.size() - p < n && dir.size() < dirLimit) {
                const size_t old = dir.size();
                dir.resize(std::min(dirLimit, old + std::max<size_t>(n, kDirChunk)));
                const UINT got = m_file.Read(dir.data() + old, static_cast<UINT>(dir.size() - old));
                dir.resize(old + got);
                if (got == 0)
                    break;
            }
            return dir.size() - p >= n;
        };
        m_directory.reserve(count);
        m_names.reserve(count);
        size_t p = 0;
        for (WORD i = 0; i < count; ++i) {
            if (!have(p, 7))
                return Fail("directory ends inside an entry", kHeaderSize + p);
            // An entry is a 2-byte size, a 4-byte offset, a 1-byte name length and the name, so a
            // 5-letter name makes 12 bytes.
            const DirRecord record{FileU16(&dir[p]), FileU32(&dir[p + 2])};
            const size_t nameLength = dir[p + 6];
            if (!have(p, 7 + nameLength))
                return Fail("directory ends inside a name", kHeaderSize + p + 7);
            const std::string name(reinterpret_cast<const char*>(&dir[p + 7]), nameLength);
            p += 7 + nameLength;
            m_directory.push_back(record);
            // An entry whose bytes would run past the end of the file cannot be
            // read whole; it is left out, so it is never found.
            if (static_cast<ULONGLONG>(record.offset) + record.size > fileSize)
                continue;
            // Nor is a name with a NUL byte: no caller can ask for it, and a
            // walk over the names would meet it again at every step.
            if (name.find('\0') != std::string::npos)
                continue;
            // When a name occurs twice, the later usable entry wins.
            m_names[name] = m_directory.size() - 1;
        }
    } catch (CException* e) {
        e->Delete();
        return Fail("cannot be read", -1);
    }
    ++m_openCount;
    return TRUE;
}

BOOL CResourceFile::Fail(LPCTSTR cause, LONGLONG offset) {
    // The path is taken before CloseAll, because closing may clear the file's name. CloseAll
    // leaves m_error alone, but Open's next attempt empties it.
    const CString path = PathResolver::ToDisplay(m_file.GetFilePath());
    CloseAll();
    if (offset >= 0)
        m_error.Format("Resource file %s: %s (offset %lld).", path.GetString(), cause,
                       static_cast<long long>(offset));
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
    if (m_file.IsOpen())
        m_file.Abort();
    // m_ordered points at the keys inside m_names, so the two must be emptied together.
    m_names.clear();
    m_ordered.clear();
    m_ordered.shrink_to_fit();
    m_directory.clear();
    m_directory.shrink_to_fit();
    std::memset(m_header, 0, sizeof m_header);
}

const CResourceFile::DirRecord* CResourceFile::Find(LPCTSTR name) const {
    if (!name || m_openCount == 0)
        return nullptr;
    // The match is exact, case included. The returned record lies in m_directory and is valid only
    // until CloseAll.
    auto it = m_names.find(name);
    return it == m_names.end() ? nullptr : &m_directory[it->second];
}

BOOL CResourceFile::ReadAt(DWORD offset, void* buffer, DWORD length) {
    if (length == 0)
        return TRUE;
    try {
        // Offsets were checked against the file's length at open; a file
        // that has shrunk since gives a short read, which fails.
        m_file.Seek(static_cast<LONG>(offset), CFile::begin);
        if (m_file.Read(buffer, length) == length)
            return TRUE;
    } catch (CException* e) {
        e->Delete();
    }
    m_error.Format("Resource file %s: entry cannot be read (offset %lu).",
                   PathResolver::ToDisplay(m_file.GetFilePath()).GetString(),
                   static_cast<unsigned long>(offset));
    return FALSE;
}

BOOL CResourceFile::ReadEntry(LPCTSTR name, void* buffer) {
    const DirRecord* record = Find(name);
    if (!record)
        return FALSE;
    return ReadAt(record->offset, buffer, record->size);
}

BOOL CResourceFile::ReadWholeEntry(LPCTSTR name, std::string& out) {
    out.clear();
    const WORD size = GetEntrySize(name);
    if (size == 0)
        return FALSE;
    out.resize(size);
    if (!ReadEntry(name, out.data())) {
        out.clear();
        return FALSE;
    }
    return TRUE;
}

BOOL CResourceFile::ReadEntryPart(LPCTSTR name, void* buffer, WORD start, WORD length) {
    const DirRecord* record = Find(name);
    // The sum is formed in 32 bits: 65000 + 1000 stays 66000 and is refused, where a WORD would
    // wrap to 464 and could pass.
    if (!record || static_cast<DWORD>(start) + length > record->size)
        return FALSE;
    return ReadAt(record->offset + start, buffer, length);
}

WORD CResourceFile::GetEntrySize(LPCTSTR name) const {
    const DirRecord* record = Find(name);
    return record ? record->size : 0;
}

CString CResourceFile::FindNameAtOrAfter(LPCTSTR name) const {
    if (m_openCount == 0)
        return CString();
    // Names are added only in Open, and CloseAll empties both containers, so equal sizes mean the
    // order is already built. Code that changed m_names while the file is open would have to clear
    // m_ordered too.
    if (m_ordered.size() != m_names.size()) {
        m_ordered.clear();
        m_ordered.reserve(m_names.size());
        for (const auto& entry : m_names)
            m_ordered.push_back(&entry.first);
        std::sort(m_ordered.begin(), m_ordered.end(),
                  [](const std::string* a, const std::string* b) { return *a < *b; });
    }
    const std::string key = name ? name : "";
    // With the names "A" and "C", "B" finds "C", "C" finds itself and "D" gives an empty text; a
    // null name starts at the first.
    const auto at =
        std::lower_bound(m_ordered.begin(), m_ordered.end(), key,
                         [](const std::string* entry, const std::string& k) { return *entry < k; });
    return at == m_ordered.end() ? CString() : CString(**at);
}

// Reader of one packed resource file (".OVL"): a fixed 88-byte header, a
// directory of named entries, and each entry's bytes at the offset that its
// directory entry gives.  Entries are looked up by exact name and read whole
// or in part into the caller's buffer; the reader itself keeps only the
// directory and its name table.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/CFile.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"

class CResourceFile : public CObject {
public:
    static constexpr int kHeaderSize = 88;
    static constexpr int kCountOffset = 82;

    CResourceFile() = default;
    CResourceFile(const CResourceFile&) = delete;
    CResourceFile& operator=(const CResourceFile&) = delete;
    ~CResourceFile() override;

    // Opens `path` and loads its directory.  A second open of the path that
    // is already open only counts; another path closes the first file.  With
    // a `magic` text the header's text must equal it.
    BOOL Open(LPCTSTR path, LPCTSTR magic = nullptr);
    // Gives up one open; the last one closes the file.
    void Close();

    // Copies the whole entry into `buffer` (size it with GetEntrySize).
    BOOL ReadEntry(LPCTSTR name, void* buffer);
    // Reads the whole entry into `out`; FALSE (and `out` empty) when there is
    // no such entry, it is empty or it cannot be read.
    BOOL ReadWholeEntry(LPCTSTR name, std::string& out);
    // Copies `length` bytes from `start` within the entry.
    BOOL ReadEntryPart(LPCTSTR name, void* buffer, WORD start, WORD length);
    // The entry's size, 0 when there is no such entry.
    WORD GetEntrySize(LPCTSTR name) const;
    // The smallest entry name not below `name` in byte order, or empty.
    CString FindNameAtOrAfter(LPCTSTR name) const;

    WORD GetOpenCount() const { return m_openCount; }
    BOOL IsOpen() const { return m_openCount > 0; }
    // The header text as read, cut at its 0x1A (or its first NUL).
    LPCTSTR GetHeaderText() const { return m_header; }
    // Why the last Open or read failed, with the file offset where known.
    const CString& GetLastErrorText() const { return m_error; }

private:
    struct DirRecord {
        WORD size;
        DWORD offset;
    };

    void CloseAll();
    BOOL Fail(LPCTSTR cause, LONGLONG offset);
    const DirRecord* Find(LPCTSTR name) const;
    BOOL ReadAt(DWORD offset, void* buffer, DWORD length);

    char m_header[kHeaderSize + 1] = {};
    WORD m_openCount = 0;
    std::vector<DirRecord> m_directory;
    CFile m_file;
    std::unordered_map<std::string, size_t> m_names;
    // The names of m_names in byte order, made by the first ordered lookup
    // so that a walk over every name costs a binary search a step.
    mutable std::vector<const std::string*> m_ordered;
    CString m_error;
};

// Print-form files (name + ".XWD" in the program's folder): a 264-byte header
// with four texts and the packed sizes of up to 15 pages, then the pages,
// each a byte-pair packed PCL stream of one blank form.  The files are
// downloaded, so the header's page count, every page's stretch and every
// expansion are checked before a page is handed on.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "printing/PrintDataError.h"

class CPrintRecord;

struct PrintFormHeader {
    static constexpr size_t kSize = 264;
    static constexpr WORD kMaxPages = 15;
    static constexpr size_t kTitleLength = 49;
    // The title that marks a file as one of ours, compared case-sensitively.
    static constexpr char kFileTitle[] = "Quorvane Print Form";

    std::string title;        // bytes 0-39
    std::string baseName;     // 40-55
    std::string displayTitle; // 56-103, cut to kTitleLength
    std::string description;  // 104-231
    WORD pages = 0;
    WORD sizes[kMaxPages] = {};

    // False when the header is short or its page count is outside 1 to 15:
    // such a file is no print form.
    bool Parse(const BYTE* data, size_t size, PrintDataError& error);
    bool HasFileTitle() const { return title == kFileTitle; }
    // Where page (1-based) starts; 0 for a page outside 1 to pages.
    size_t PageStart(WORD page) const;
};

// Reads the first 264 bytes of the program folder's name + ".XWD" into out;
// a short file leaves the rest of out as it was.  0 when the file cannot be
// opened or read.
BOOL ReadPrintFormHeader(BYTE out[PrintFormHeader::kSize], const char* name);

// Expands page `page` of the program folder's name + ".XWD" into a new block
// that the caller frees with std::free; the block is laid out as
// PrintFormFile::Prepare says.  0 (and no block, size 0) on any failure.
BOOL PreparePrintFormFile(void** data, size_t* size, const char* name, WORD page, BOOL withLength,
                          CPrintRecord* record);

class PrintFormFile {
public:
    // name + ".XWD" in the program's folder: the holder's when it has one.
    static CString Path(const char* name, const CString& programDir = CString());

    static BOOL ReadHeader(const CString& path, BYTE out[PrintFormHeader::kSize]);
    // The page's expanded PCL; with withLength a 16-bit length word of what
    // follows comes first, and the record's printer text (with its NUL)
    // last.  False with `error` when the file is no print form, the page is
    // outside 1 to N, its stretch passes the file's end, or it is damaged.
    static bool Prepare(std::vector<BYTE>& out, const CString& path, WORD page, bool withLength,
                        CPrintRecord* record, PrintDataError& error);
    // The temporary file a page expands into; removed on every path.
    static CString TemporaryPath();
};

/*
 * Expands one page of a print-form file into memory. Parse decodes the page count and the stored
 * size of each page, and PageStart adds up the sizes to find where a page begins. Prepare has
 * BPEExpandFile write that range to a temporary file, reads it back and, on request, puts a length
 * word before it and the record's printer text after it. Prepare explains a failure in a
 * PrintDataError; the free functions at the end reduce it to FALSE.
 */
#include "printing/PrintFormFile.h"

#include <cstdlib>
#include <cstring>

#include "controls/util/PathHelpers.h"
#include "platform/core/CFile.h"
#include "platform/core/FileApi.h"
#include "printing/BPEExpandFile.h"
#include "printing/CPrintRecord.h"

namespace {

// The field's width bounds the search, so a field filled to its last byte without a NUL doesn't
// run into the next one.
std::string FieldText(const BYTE* data, size_t from, size_t to) {
    const char* p = reinterpret_cast<const char*>(data + from);
    return std::string(p, strnlen(p, to - from));
}

bool Fail(PrintDataError& error, size_t offset, const std::string& cause) {
    error.offset = offset;
    error.cause = cause;
    return false;
}

// Removes the temporary file however the expansion ends.
struct TemporaryFile {
    CString path;
    ~TemporaryFile() { DeleteFile(path); }
};

} // namespace

bool PrintFormHeader::Parse(const BYTE* data, size_t size, PrintDataError& error) {
    *this = PrintFormHeader();
    // The error offset is the size itself, the point where the data stops.
    if (size < kSize)
        return Fail(error, size,
                    "the header holds " + std::to_string(size) + " of its " +
                        std::to_string(kSize) + " bytes");
    title = FieldText(data, 0, 40);
    baseName = FieldText(data, 40, 56);
    displayTitle = FieldText(data, 56, 104).substr(0, kTitleLength);
    description = FieldText(data, 104, 232);
    pages = static_cast<WORD>(data[232] | (data[233] << 8));
    if (pages < 1 || pages > kMaxPages) {
        // The count is copied for the message because the reset overwrites pages.
        const WORD count = pages;
        *this = PrintFormHeader();
        return Fail(error, 232, "the page count " + std::to_string(count) + " is outside 1 to 15");
    }
    // Every size slot is read, also those beyond the page count; PageStart refuses such pages, so
    // their values are not used.
    for (WORD i = 0; i < kMaxPages; ++i)
        sizes[i] = static_cast<WORD>(data[234 + 2 * i] | (data[235 + 2 * i] << 8));
    return true;
}

// Pages count from 1 and lie back to back after the header: with sizes 100 and 50, page 3 starts
// at kSize + 150. The 0 for a page out of range can't be mistaken for a start, since the header
// occupies that offset.
size_t PrintFormHeader::PageStart(WORD page) const {
    if (page < 1 || page > pages)
        return 0;
    size_t start = kSize;
    for (WORD i = 1; i < page; ++i)
        start += sizes[i - 1];
    return start;
}

CString PrintFormFile::Path(const char* name, const CString& programDir) {
    CString dir = programDir;
    if (dir.IsEmpty())
        GetProgramDir(dir);
    if (!dir.IsEmpty() && dir[dir.GetLength() - 1] != '\\' && dir[dir.GetLength() - 1] != '/')
        dir += "\\";
    return dir + (name ? name : "") + ".XWD";
}

CString PrintFormFile::TemporaryPath() {
    char folder[MAX_PATH] = {};
    // GetTempPath returns 0 on failure and, when the buffer is too small, the size it would need;
    // neither leaves a usable path.
    const DWORD length = GetTempPath(MAX_PATH, folder);
    // Never the current folder in place of the temporary one.
    if (length == 0 || length >= MAX_PATH)
        return CString();
    CString path(folder);
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '\\' && path[path.GetLength() - 1] != '/')
        path += "\\";
    return path + "QORFORM.$$$";
}

BOOL PrintFormFile::ReadHeader(const CString& path, BYTE out[PrintFormHeader::kSize]) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone))
        return FALSE;
    try {
        file.Read(out, PrintFormHeader::kSize);
    } catch (...) {
        file.Abort();
        return FALSE;
    }
    // Abort closes the file without throwing, unlike Close.
    file.Abort();
    return TRUE;
}

bool PrintFormFile::Prepare(std::vector<BYTE>& out, const CString& path, WORD page, bool withLength,
                            CPrintRecord* record, PrintDataError& error) {
    out.clear();
    BYTE raw[PrintFormHeader::kSize] = {};
    size_t fileSize = 0;
    size_t got = 0;
    {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone))
            return Fail(error, 0, "the print-form file cannot be opened");
        try {
            fileSize = file.GetLength();
            // The count really read goes on to Parse, so a file shorter than the header is
            // reported with its true length.
            got = file.Read(raw, PrintFormHeader::kSize);
        } catch (...) {
            file.Abort();
            return Fail(error, 0, "the print-form file cannot be read");
        }
        file.Abort();
    }
    PrintFormHeader header;
    if (!header.Parse(raw, got, error))
        return false;
    if (page < 1 || page > header.pages)
        return Fail(error, 232,
                    "page " + std::to_string(page) + " is outside 1 to " +
                        std::to_string(header.pages));
    const size_t start = header.PageStart(page);
    const size_t end = start + header.sizes[page - 1];
    // The offset points at the page's own size word: 238 for page 3.
    if (end == start)
        return Fail(error, 234 + 2 * (page - 1), "page " + std::to_string(page) + " is empty");
    // Checked before the expansion, so BPEExpandFile is not given a range that leaves the file.
    if (end > fileSize)
        return Fail(error, start,
                    "page " + std::to_string(page) + " runs to offset " + std::to_string(end) +
                        " past the file's end at " + std::to_string(fileSize));

    const CString temporaryPath = TemporaryPath();
    if (temporaryPath.IsEmpty())
        return Fail(error, start, "there is no temporary folder to expand the page in");
    // Declared before the expansion so that every return below deletes the file. The CFile that
    // reads it lives in an inner block and is closed by then.
    TemporaryFile temporary{temporaryPath};
    BpeError damage;
    const WORD result = BPEExpandFile(path, temporary.path, static_cast<DWORD>(start),
                                      static_cast<DWORD>(end), &damage);
    if (result == BPE_DAMAGED)
        return Fail(error, damage.offset, "page " + std::to_string(page) + ": " + damage.cause);
    if (result != BPE_OK)
        return Fail(error, start, "page " + std::to_string(page) + " cannot be expanded");

    std::vector<BYTE> pageBytes;
    {
        CFile file;
        if (!file.Open(temporary.path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone))
            return Fail(error, start, "the expanded page cannot be opened");
        try {
            pageBytes.resize(file.GetLength());
            if (!pageBytes.empty() &&
                file.Read(pageBytes.data(), static_cast<UINT>(pageBytes.size())) !=
                    pageBytes.size())
                pageBytes.clear();
        } catch (...) {
            file.Abort();
            return Fail(error, start, "the expanded page cannot be read");
        }
        file.Abort();
    }
    const size_t textLength = record ? record->GetPrinterTextLength() : 0;
    if (withLength) {
        // The length word counts the page and the text but not its own two bytes: 300 page bytes
        // and 20 of text give 320, stored as 0x40 0x01.
        const size_t total = pageBytes.size() + textLength;
        if (total > 0xFFFF)
            return Fail(error, start,
                        "page " + std::to_string(page) + " and its text need " +
                            std::to_string(total) + " bytes, more than a length word holds");
        out.push_back(static_cast<BYTE>(total));
        out.push_back(static_cast<BYTE>(total >> 8));
    }
    out.insert(out.end(), pageBytes.begin(), pageBytes.end());
    // Without the length word the text is left out, even when a record is given.
    if (withLength && textLength > 0) {
        std::vector<char> text(textLength, 0);
        record->GetPrinterText(text.data());
        // The last byte is forced to NUL, whatever the record wrote there, so the block's text is
        // terminated.
        text.back() = 0;
        out.insert(out.end(), text.begin(), text.end());
    }
    return true;
}

BOOL ReadPrintFormHeader(BYTE out[PrintFormHeader::kSize], const char* name) {
    return out ? PrintFormFile::ReadHeader(PrintFormFile::Path(name), out) : FALSE;
}

// Both outputs are cleared before the work starts, so a later failure leaves null and 0. The
// record must report the same text length here as it did inside Prepare, because the size is found
// by subtraction: a block of 322 bytes with 20 of text gives 322 - 2 - 20 = 300.
BOOL PreparePrintFormFile(void** data, size_t* size, const char* name, WORD page, BOOL withLength,
                          CPrintRecord* record) {
    if (!data || !size)
        return FALSE;
    *data = nullptr;
    *size = 0;
    std::vector<BYTE> block;
    PrintDataError error;
    if (!PrintFormFile::Prepare(block, PrintFormFile::Path(name), page, withLength != FALSE, record,
                                error))
        return FALSE;
    // An empty block still allocates one byte, so a null result means only that memory ran out. On
    // success the caller owns the block and releases it with free.
    void* copy = std::malloc(block.empty() ? 1 : block.size());
    if (!copy)
        return FALSE;
    if (!block.empty())
        std::memcpy(copy, block.data(), block.size());
    *data = copy;
    // The size is the expanded page's; the length word and text come on top.
    const size_t textLength = withLength && record ? record->GetPrinterTextLength() : 0;
    *size = withLength ? block.size() - 2 - textLength : block.size();
    return TRUE;
}

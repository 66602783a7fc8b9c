/*
 * Expands a byte range of a packed file into a new file. The whole range is read into memory and
 * the source is closed before the destination is opened; then a BpeExpander hands out one block at
 * a time, and each block is written before the next is asked for. Failures come back as result
 * codes, and a lack of memory during the read is also shown in a message box.
 */
#include "printing/BPEExpandFile.h"

#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "platform/core/SystemPaths.h"
#include "platform/framework/CWinApp.h"
#include "platform/window/MessageBoxDefs.h"
#include "printing/BpeExpander.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The program names files Windows-style; a null or empty name opens nothing.
FilePtr Open(LPCSTR path, const char* mode) {
    if (!path || !*path)
        return nullptr;
    return FilePtr(std::fopen(platform::ToHostPath(path).c_str(), mode));
}

// A print-form file holds at most 15 pages of at most 64 KB packed each; a
// stretch far beyond that is not read into memory.
constexpr unsigned long kMaxStretch = 64ul << 20;

enum class Stretch { kRead, kUnreadable, kTooLarge };

// Reads [start, end) of the file, or to its end when end is 0 or lies past it.
Stretch ReadStretch(std::FILE* f, DWORD start, DWORD end, std::vector<BYTE>& out) {
    if (std::fseek(f, 0, SEEK_END) != 0)
        return Stretch::kUnreadable;
    const long length = std::ftell(f);
    if (length < 0)
        return Stretch::kUnreadable;
    const unsigned long fileEnd = static_cast<unsigned long>(length);
    // A start past the end gives an empty stretch, as does a non-zero end at or before the start.
    // In a 1000-byte file, 200 to 500 reads 300 bytes and a start of 1200 reads none.
    const unsigned long from = start < fileEnd ? start : fileEnd;
    unsigned long to = fileEnd;
    if (end != 0 && end < to)
        to = end > from ? end : from;
    if (to - from > kMaxStretch)
        return Stretch::kTooLarge;
    out.resize(to - from);
    if (std::fseek(f, static_cast<long>(from), SEEK_SET) != 0 ||
        std::fread(out.data(), 1, out.size(), f) != out.size())
        return Stretch::kUnreadable;
    return Stretch::kRead;
}

WORD NoMemory() {
    AfxMessageBox("Unable to allocate enough memory to compress file.", MB_OK | MB_ICONSTOP);
    return BPE_SOURCE_FAILED;
}

} // namespace

WORD BPEExpandFile(LPCSTR sourcePath, LPCSTR destPath, DWORD startOffset, DWORD endOffset,
                   BpeError* error) {
    FilePtr source = Open(sourcePath, "rb");
    if (!source)
        return BPE_SOURCE_FAILED;
    std::vector<BYTE> packed;
    std::vector<BYTE> block;
    // The buffers are taken before the destination is opened, so a shortage here does not truncate
    // a file already standing there.
    try {
        switch (ReadStretch(source.get(), startOffset, endOffset, packed)) {
        case Stretch::kUnreadable:
            return BPE_SOURCE_FAILED;
        case Stretch::kTooLarge:
            return NoMemory();
        case Stretch::kRead:
            break;
        }
        block.reserve(BpeExpander::kMaxBlockOutput);
    } catch (const std::bad_alloc&) {
        return NoMemory();
    }
    source.reset();

    FilePtr dest = Open(destPath, "wb");
    if (!dest)
        return BPE_DEST_FAILED;
    BpeExpander expander(packed.data(), packed.size());
    for (;;) {
        const BpeExpander::Step step = expander.Next(block);
        if (step == BpeExpander::kEnd)
            break;
        if (step == BpeExpander::kDamaged) {
            if (error) {
                *error = expander.Error();
                // The expander counts from the stretch's first byte: damage at 40 in a stretch
                // that starts at 1000 is reported at 1040.
                error->offset += startOffset;
            }
            // Buffered bytes may be written only at the close, so its result decides the code
            // returned. FileCloser ignores that result, and release() keeps it from closing the
            // file again.
            return std::fclose(dest.release()) == 0 ? BPE_DAMAGED : BPE_DEST_FAILED;
        }
        if (std::fwrite(block.data(), 1, block.size(), dest.get()) != block.size())
            return BPE_DEST_FAILED;
    }
    return std::fclose(dest.release()) == 0 ? BPE_OK : BPE_DEST_FAILED;
}

#include "pages/MarkupLines.h"

#include <cstring>
#include <string>

#include "controls/util/TextHelpers.h"
#include "platform/core/CFile.h"
#include "platform/core/CFileException.h"
#include "platform/core/PathResolver.h"
#include "platform/core/SystemPaths.h"

namespace {

// A line ends at its first NUL, as every reader of the text sees it.
void CutAtNul(CString& line) {
    const int nul = line.Find('\0');
    if (nul >= 0)
        line = line.Left(nul);
}

void Deliver(CString& line, const MarkupLineSink& sink) {
    CutAtNul(line);
    if (PrepareMarkupLine(line))
        sink(line);
}

} // namespace

BOOL PrepareMarkupLine(CString& line) {
    TrimTrailingBlanks(line);
    if (line.IsEmpty())
        return FALSE;
    if (line[line.GetLength() - 1] != '>')
        line += ' ';
    return TRUE;
}

BOOL ReadMarkupFile(LPCTSTR path, UINT openFlags, const MarkupLineSink& sink) {
    // The name is resolved once and the file read whole, in one buffer.  A
    // folder of that name is no page; the resource files may still hold it.
    std::string bytes;
    int readError = 0;
    if (!platform::ReadWholeFile(PathResolver::ToNative(path), bytes, readError)) {
        if (readError != 0)
            CFileException::ThrowErrno(readError, PathResolver::FullPath(path));
        return FALSE;
    }
    // Text reading, as a text-mode stream does it: the file ends at a
    // Ctrl-Z and a CR LF ends a line as an LF does.
    const bool text = (openFlags & CFile::typeBinary) == 0;
    size_t end = bytes.size();
    if (text) {
        const size_t ctrlZ = bytes.find('\x1A');
        if (ctrlZ != std::string::npos)
            end = ctrlZ;
    }
    size_t start = 0;
    while (start < end) {
        size_t lineEnd = bytes.find('\n', start);
        if (lineEnd == std::string::npos || lineEnd > end)
            lineEnd = end;
        size_t stop = lineEnd;
        if (text && lineEnd < end && stop > start && bytes[stop - 1] == '\r')
            --stop;
        CString line(bytes.data() + start, static_cast<int>(stop - start));
        Deliver(line, sink);
        start = lineEnd + 1;
    }
    return TRUE;
}

void SplitMarkupEntry(const char* data, size_t size, const MarkupLineSink& sink) {
    size_t start = 0;
    while (start < size) {
        size_t end = start;
        while (end + 1 < size && !(data[end] == '\r' && data[end + 1] == '\n'))
            ++end;
        const bool cut = end + 1 < size;
        if (!cut)
            end = size;
        CString line(data + start, static_cast<int>(end - start));
        Deliver(line, sink);
        start = cut ? end + 2 : size;
    }
}

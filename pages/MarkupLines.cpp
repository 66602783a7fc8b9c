#include "pages/MarkupLines.h"

#include <cstring>

#include "controls/util/TextHelpers.h"
#include "platform/core/CFileStatus.h"
#include "platform/core/CStdioFile.h"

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
    // A folder of that name is no page; the resource files may still hold it.
    CFileStatus status;
    if (CFile::GetStatus(path, status) && (status.m_attribute & CFile::directory))
        return FALSE;
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | openFlags))
        return FALSE;
    try {
        CString line;
        while (file.ReadString(line))
            Deliver(line, sink);
    } catch (...) {
        file.Abort();
        throw;
    }
    file.Close();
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

// The line handling that pages and interview scripts share: where their
// text comes from (a loose file or a resource-file entry) and how each line
// is joined to the text before it.
#pragma once

#include <functional>

#include "platform/core/CString.h"

using MarkupLineSink = std::function<void(CString& line)>;

// Cuts trailing white space; FALSE for a line that is then empty.  A line
// that does not end in '>' gets one blank, so the last word of a line stays
// apart from the next line while a tag at a line end joins it directly.
BOOL PrepareMarkupLine(CString& line);
// Reads the file at `path` line by line, every line whole however long, and
// hands each prepared line to `sink`.  FALSE when the file does not open;
// file exceptions while reading pass to the caller.  `openFlags` choose text
// or binary reading.
BOOL ReadMarkupFile(LPCTSTR path, UINT openFlags, const MarkupLineSink& sink);
// Cuts an entry's bytes at each CR LF and hands each prepared line to
// `sink`; a last line without CR LF is used too.  Nothing past `size` is
// read.
void SplitMarkupEntry(const char* data, size_t size, const MarkupLineSink& sink);

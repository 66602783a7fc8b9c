// Bounded little-endian reads over one entry of the print resource file.
// The entries come from a file on disk, so every read is checked against the
// entry's end and a short entry gives a PrintDataError, never a read past it.
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/WinTypes.h"
#include "printing/PrintDataError.h"

class PrintEntryReader {
public:
    PrintEntryReader(const BYTE* data, size_t size) : m_data(data), m_size(size) {}

    size_t Offset() const { return m_pos; }
    size_t Size() const { return m_size; }
    size_t Left() const { return m_size - m_pos; }
    const BYTE* At(size_t offset) const { return m_data + offset; }

    // Each read fails, naming `what`, when the entry ends first.
    bool Byte(BYTE& out, const char* what);
    bool Word(WORD& out, const char* what);
    bool Skip(size_t count, const char* what);
    // A char[width] name: the text up to its first NUL within the width.
    bool Name(std::string& out, size_t width, const char* what);
    // A NUL-terminated text that must end before `end`.
    bool Text(std::string& out, size_t end, const char* what);

    bool Fail(size_t offset, const std::string& cause);
    const PrintDataError& Error() const { return m_error; }

private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_pos = 0;
    PrintDataError m_error;
};

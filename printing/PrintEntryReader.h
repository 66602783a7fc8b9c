// Bounded little-endian reads over one entry of the print resource file.
// The entries come from a file on disk, so every read is checked against the
// entry's end and a short entry gives a PrintDataError, never a read past it.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "interfaces/CPrintModule.h"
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

    // `count` header words.
    bool Words(WORD* out, size_t count, const char* what);
    // A value address: form word, copy, second copy, kind, field word.
    bool Address(ValueAddress& out, const char* what);
    // A form word with its first and last copy bytes.
    bool CopyRange(WORD& form, BYTE& first, BYTE& last, const char* what);
    // Fails at the entry's start when its header's counts need more bytes
    // than it holds; `whose` names what needs them ("the layout's counts").
    bool Holds(size_t need, const std::string& whose);
    // `count` records read one by one with `readOne(record)` into `out`; the
    // first that fails ends the table.
    template <class Record, class ReadOne>
    bool Records(size_t count, std::vector<Record>& out, ReadOne readOne) {
        for (size_t i = 0; i < count; ++i) {
            Record record{};
            if (!readOne(record))
                return false;
            out.push_back(std::move(record));
        }
        return true;
    }

    bool Fail(size_t offset, const std::string& cause);
    const PrintDataError& Error() const { return m_error; }

private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_pos = 0;
    PrintDataError m_error;
};

/*
 * Reads fields in sequence from a block of bytes, moving one shared position forward. The single
 * reads check what is left before they touch the data and leave the position alone when they fail.
 * The combined reads chain them and stop at the first failure, so the position then stays behind
 * the parts already read. Fail records the offset and cause and returns false, so a read can
 * return its result directly.
 */
#include "printing/PrintEntryReader.h"

#include <cstring>

bool PrintEntryReader::Fail(size_t offset, const std::string& cause) {
    m_error.offset = offset;
    m_error.cause = cause;
    return false;
}

bool PrintEntryReader::Byte(BYTE& out, const char* what) {
    if (Left() < 1)
        return Fail(m_pos, std::string("the entry ends inside ") + what);
    out = m_data[m_pos++];
    return true;
}

bool PrintEntryReader::Word(WORD& out, const char* what) {
    if (Left() < 2)
        return Fail(m_pos, std::string("the entry ends inside ") + what);
    out = static_cast<WORD>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
    m_pos += 2;
    return true;
}

bool PrintEntryReader::Skip(size_t count, const char* what) {
    if (Left() < count)
        return Fail(m_pos, std::string("the entry ends inside ") + what);
    m_pos += count;
    return true;
}

bool PrintEntryReader::Name(std::string& out, size_t width, const char* what) {
    if (Left() < width)
        return Fail(m_pos, std::string("the entry ends inside ") + what);
    const char* p = reinterpret_cast<const char*>(m_data + m_pos);
    // A name that fills its width needs no NUL and is taken whole; the position moves by the full
    // width either way.
    out.assign(p, strnlen(p, width));
    m_pos += width;
    return true;
}

bool PrintEntryReader::Text(std::string& out, size_t end, const char* what) {
    if (end > m_size)
        end = m_size;
    if (m_pos >= end)
        return Fail(m_pos, std::string("the area ends before ") + what);
    const char* p = reinterpret_cast<const char*>(m_data + m_pos);
    const size_t length = strnlen(p, end - m_pos);
    // A length equal to the whole span means strnlen met no NUL before the end.
    if (length == end - m_pos)
        return Fail(m_pos, std::string(what) + " has no NUL inside its area");
    out.assign(p, length);
    // The NUL is consumed too: "AB" read at 10 leaves the position at 13.
    m_pos += length + 1;
    return true;
}

bool PrintEntryReader::Words(WORD* out, size_t count, const char* what) {
    for (size_t w = 0; w < count; ++w)
        if (!Word(out[w], what))
            return false;
    return true;
}

bool PrintEntryReader::Address(ValueAddress& out, const char* what) {
    // ValueAddress is packed: its words are read into locals, never bound
    // by reference.
    WORD form = 0, field = 0;
    BYTE copy = 0, copy2 = 0, kind = 0;
    if (!Word(form, what) || !Byte(copy, what) || !Byte(copy2, what) || !Byte(kind, what) ||
        !Word(field, what))
        return false;
    out = ValueAddress{form, copy, copy2, kind, field};
    return true;
}

bool PrintEntryReader::CopyRange(WORD& form, BYTE& first, BYTE& last, const char* what) {
    return Word(form, what) && Byte(first, what) && Byte(last, what);
}

// Compares with the size of the whole entry, not with what is left, so the answer doesn't depend
// on the position.
bool PrintEntryReader::Holds(size_t need, const std::string& whose) {
    if (need <= m_size)
        return true;
    return Fail(0, whose + " need " + std::to_string(need) + " bytes but the entry holds " +
                       std::to_string(m_size));
}

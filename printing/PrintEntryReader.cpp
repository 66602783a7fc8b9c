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
    if (length == end - m_pos)
        return Fail(m_pos, std::string(what) + " has no NUL inside its area");
    out.assign(p, length);
    m_pos += length + 1;
    return true;
}

/*
 * Keeps each line and its attribute bytes in two vectors that grow and empty together, so one
 * index serves both, and copies them out by 1-based number.
 */
#include "printing/PrintLines.h"

#include <algorithm>
#include <cstring>

void PrintLines::Append(const std::string& line, const std::vector<BYTE>& attributes) {
    // Surplus attributes are cut here and missing ones become 0 below, so a line of 5 characters
    // has exactly 5 attribute bytes.
    std::vector<BYTE> bytes(
        attributes.begin(),
        attributes.begin() + static_cast<std::ptrdiff_t>(std::min(attributes.size(), line.size())));
    bytes.resize(line.size(), 0);
    m_lines.push_back(line);
    m_attributes.push_back(std::move(bytes));
}

void PrintLines::Clear() {
    m_lines.clear();
    m_attributes.clear();
}

void PrintLines::CopyLine(size_t n, char* out, size_t size) const {
    if (!out || size == 0)
        return;
    out[0] = 0;
    if (n < 1 || n > m_lines.size())
        return;
    const std::string& line = m_lines[n - 1];
    const size_t length = std::min(line.size(), size - 1);
    std::memcpy(out, line.data(), length);
    out[length] = 0;
}

void PrintLines::CopyAttributes(size_t n, BYTE* out, size_t size) const {
    if (!out)
        return;
    // Clearing the whole buffer first covers both a short line and a line number out of range.
    std::memset(out, 0, size);
    if (n < 1 || n > m_attributes.size())
        return;
    const std::vector<BYTE>& bytes = m_attributes[n - 1];
    if (!bytes.empty())
        std::memcpy(out, bytes.data(), std::min(bytes.size(), size));
}

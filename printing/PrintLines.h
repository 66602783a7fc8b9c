// The text lines of a print record with one attribute byte per character
// (0x02 underline, 0x04 small font).  Lines and counts are held in size_t, so
// a long statement never wraps a 16-bit size.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

class PrintLines {
public:
    // Appends a line; `attributes` shorter than the line are zero-filled.
    void Append(const std::string& line, const std::vector<BYTE>& attributes = {});
    void Clear();

    size_t Count() const { return m_lines.size(); }
    // Line n (1-based) into out, cut to size - 1; empty past the end.
    void CopyLine(size_t n, char* out, size_t size) const;
    // The attribute bytes of line n into out[size], zero past its length.
    void CopyAttributes(size_t n, BYTE* out, size_t size) const;
    const std::string& Line(size_t n) const { return m_lines[n - 1]; }
    const std::vector<BYTE>& Attributes(size_t n) const { return m_attributes[n - 1]; }

private:
    std::vector<std::string> m_lines;
    std::vector<std::vector<BYTE>> m_attributes;
};

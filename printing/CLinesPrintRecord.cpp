/*
 * Copies a record's title, lines and attribute bytes into fixed-size caller buffers, and empties
 * the record's state in one step.
 */
#include "printing/CLinesPrintRecord.h"

#include <algorithm>
#include <cstring>

void CLinesPrintRecord::CopyText(const std::string& text, char* out) {
    if (!out)
        return;
    // One byte is held back for the terminator, so a text of exactly kTextSize characters loses
    // its last one.
    const size_t length = std::min(text.size(), kTextSize - 1);
    std::memcpy(out, text.data(), length);
    out[length] = 0;
}

void CLinesPrintRecord::GetTitle(char* out) {
    CopyText(m_title, out);
}

void CLinesPrintRecord::GetLine(char* out, WORD n) {
    m_lines.CopyLine(n, out, kTextSize);
}

void CLinesPrintRecord::GetLineAttributes(BYTE out[kAttributeSize], WORD n) {
    m_lines.CopyAttributes(n, out, kAttributeSize);
}

void CLinesPrintRecord::ClearLines() {
    m_lines.Clear();
    m_form = 0;
    m_copy = 0;
    m_title.clear();
    m_lineCount = 0;
    m_startLine = 0;
    m_endLine = 0;
}

/*
 * Lays out register and note statements as text lines with page breaks and headings. Both builders
 * call BreakAndHeading before a line, so a full page is closed and the heading repeated before the
 * line is added. The line position m_line is shared by all these steps and must move with every
 * line added. Finish then leaves a gap for whatever follows.
 */
#include "printing/StatementText.h"

#include <cstdio>
#include <cstring>

#include "controls/util/CDate.h"

namespace {

// Builds the value low byte first, so p needs no alignment; the top byte is widened before the
// shift to stay clear of the sign bit.
DWORD ReadDword(const BYTE* p) {
    return static_cast<DWORD>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24));
}

} // namespace

std::string StatementText::FormatCents(int64_t cents) {
    const bool negative = cents < 0;
    // Built from the unsigned magnitude, so the most negative amount has one.
    const uint64_t magnitude = negative ? static_cast<uint64_t>(0) - static_cast<uint64_t>(cents)
                                        : static_cast<uint64_t>(cents);
    const std::string whole = std::to_string(magnitude / 100);
    std::string out;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of 3: -123456 cents become
        // "-1,234.56".
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += ',';
        out += whole[i];
    }
    char fraction[4];
    std::snprintf(fraction, sizeof fraction, ".%02u", static_cast<unsigned>(magnitude % 100));
    return (negative ? "-" : "") + out + fraction;
}

// Splits at CR, LF or CR LF, then wraps long segments. "a", two CR LF pairs and "b" give "a", an
// empty line and "b"; a break at the very end adds no line.
std::vector<std::string> StatementText::SplitNote(const char* text, size_t size) {
    std::vector<std::string> out;
    const size_t length = strnlen(text, size);
    size_t start = 0;
    while (start < length) {
        size_t end = start;
        while (end < length && text[end] != '\r' && text[end] != '\n')
            ++end;
        std::string segment(text + start, end - start);
        while (segment.size() > kNoteLineLength) {
            // Wraps at the last blank within the limit and drops that blank. With none, or only
            // one at the very start, the segment is cut hard at the limit, so each pass shortens
            // it.
            size_t cut = segment.rfind(' ', kNoteLineLength - 1);
            if (cut == std::string::npos || cut == 0) {
                out.push_back(segment.substr(0, kNoteLineLength));
                segment.erase(0, kNoteLineLength);
            } else {
                out.push_back(segment.substr(0, cut));
                segment.erase(0, cut + 1);
            }
        }
        out.push_back(segment);
        if (end < length && text[end] == '\r' && end + 1 < length && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return out;
}

void StatementText::Append(const std::string& line) {
    m_lines.Append(line);
    ++m_line;
}

// Before the first heading the limit is kHeadingLast, afterwards kPageLast. The heading is written
// once per statement and again at each page top, where it takes 6 lines, or 7 with a caption.
void StatementText::BreakAndHeading() {
    if ((!m_headingDone && m_line > kHeadingLast) || (m_headingDone && m_line > kPageLast)) {
        // Bypasses Append because the form feed takes no line on the page; the count restarts at
        // 1.
        m_lines.Append("\f");
        m_line = 1;
    }
    if (m_headingDone && m_line != 1)
        return;
    if (m_line == 1) {
        Append("");
        Append(m_pageTitle + "  Supplemental Information");
        Append("");
        Append("");
    }
    Append("For " + m_title);
    if (!m_caption.empty())
        Append("Related to " + m_caption);
    Append(std::string(78, '-'));
    m_headingDone = true;
}

void StatementText::Finish() {
    if (m_lines.Count() > 0 && m_line < 59) {
        Append("");
        Append("");
    }
}

void StatementText::BuildRegister(const BYTE* value, size_t size) {
    // Called before the loop so that a register without rows still gets its heading and a total of
    // 0.00.
    BreakAndHeading();
    int64_t total = 0;
    // An incomplete row at the end is ignored.
    const size_t rows = value ? size / kRowSize : 0;
    char line[160];
    for (size_t r = 0; r < rows; ++r) {
        const BYTE* row = value + r * kRowSize;
        const DWORD date = ReadDword(row);
        const char* description = reinterpret_cast<const char*>(row + 4);
        const std::string text(description, strnlen(description, kDescriptionSize));
        const auto amount = static_cast<int32_t>(ReadDword(row + 36));
        // Both 0 and all ones mean no date. The row is skipped only if amount and description are
        // empty too; otherwise its date column stays blank.
        const bool noDate = date == 0 || date == 0xFFFFFFFFu;
        if (noDate && amount == 0 && text.empty())
            continue;
        char dateText[16] = {};
        if (!noDate)
            CDate::Format(CDate(date), dateText, 16, CDate::STYLE_SHORT_YYYY);
        BreakAndHeading();
        // The number is the row's place in the stored table, so a skipped row leaves a gap: 1, 3.
        std::snprintf(line, sizeof line, "  %-4d  |  %-10s  |  %-30s  | %12s",
                      static_cast<int>(r + 1), dateText, text.c_str(), FormatCents(amount).c_str());
        Append(line);
        total += amount;
    }
    if (m_line >= 59) {
        // Counts in the two lines of rule and total before the page limit is tested.
        m_line = static_cast<WORD>(m_line + 2);
        BreakAndHeading();
    }
    Append(std::string(78, '='));
    std::snprintf(line, sizeof line, "  %-4s     %-10s     %-30s    %12s", " ", " ", "Total",
                  FormatCents(total).c_str());
    Append(line);
    Finish();
}

void StatementText::BuildNote(const BYTE* value, size_t size) {
    // The stored note is read as the program always read it: at most
    // kNoteSize bytes with its NUL.
    char text[kNoteSize] = {};
    // One byte less than the buffer is copied, so the zero fill always leaves a closing NUL.
    if (value)
        std::memcpy(text, value, size < kNoteSize - 1 ? size : kNoteSize - 1);
    // An empty note gives no lines here and so no heading either, unlike an empty register.
    for (const std::string& line : SplitNote(text, sizeof text)) {
        BreakAndHeading();
        Append(line);
    }
    Finish();
}

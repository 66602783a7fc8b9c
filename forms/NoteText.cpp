/*
 * Moves a note's text between its stored bytes, the edit's form and the lines it prints as. The
 * functions share no state and work on their arguments alone, so they may be called in any order.
 * Null text gives an empty result.
 */
#include "forms/NoteText.h"

#include <cstring>

namespace notes {

CString MakeNoteKey(WORD form, BYTE copy, BYTE type, WORD index) {
    CString key;
    key.Format("MOD_ND %03d %03d %03d %03d", static_cast<int>(form), static_cast<int>(copy),
               static_cast<int>(type), static_cast<int>(index));
    return key;
}

size_t LoadStoredNote(const BYTE* data, size_t size, char* out, size_t outSize) {
    if (!out || outSize == 0)
        return 0;
    size_t n = 0;
    // One byte is held back for the zero: an 803-byte buffer takes 802 characters at most.
    while (data && n < size && n + 1 < outSize && data[n] != 0) {
        out[n] = static_cast<char>(data[n]);
        ++n;
    }
    out[n] = '\0';
    return n;
}

std::string HardenBreaks(const char* text) {
    std::string out;
    if (!text)
        return out;
    const size_t length = std::strlen(text);
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        // Only the first CR of CR CR LF is dropped; the CR LF after it is copied by the next two
        // turns.
        if (text[i] == '\r' && i + 2 < length && text[i + 1] == '\r' && text[i + 2] == '\n')
            continue;
        out += text[i];
    }
    return out;
}

std::vector<std::string> SplitNoteLines(const char* text) {
    std::vector<std::string> lines;
    if (!text || !*text)
        return lines;
    const char* p = text;
    const char* start = p;
    while (*p) {
        if (*p != '\r') {
            ++p;
            continue;
        }
        lines.emplace_back(start, p);
        // p[2] is read only when p[1] is a CR, so the look ahead stops at the terminating zero.
        if (p[1] == '\r' && p[2] == '\n')
            p += 3;
        else if (p[1] == '\n')
            p += 2;
        else
            ++p;
        start = p;
    }
    if (p != start)
        lines.emplace_back(start, p);
    return lines;
}

int NotePageCount(size_t lines) {
    if (lines == 0)
        return 1;
    // Rounds up: 50 lines give 99 / 50 = 1 page, 51 give 100 / 50 = 2.
    return static_cast<int>((lines + kLinesPerPage - 1) / kLinesPerPage);
}

} // namespace notes

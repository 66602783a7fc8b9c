/*
 * Converts between a statement name and its parts; Split accepts loose input, while Format writes
 * blanks and at least three digits per number.
 */
#include "printing/StatementName.h"

#include <cstdio>
#include <cstring>

namespace {

bool IsSeparator(char c) {
    return c == ' ' || c == ',' || c == '\\' || c == '/';
}

} // namespace

StatementName StatementName::Split(const char* name) {
    StatementName out;
    if (!name)
        return out;
    std::string parts[5];
    int n = 0;
    for (const char* p = name; *p && n < 5;) {
        // A run of separators counts as one, so "MOD_BD, 002/001" gives form 2 and copy 1, with
        // part and field 0. Anything after the fifth part is ignored.
        while (*p && IsSeparator(*p))
            ++p;
        if (!*p)
            break;
        const char* start = p;
        while (*p && !IsSeparator(*p))
            ++p;
        parts[n++].assign(start, p);
    }
    out.prefix = parts[0];
    WORD* numbers[4] = {&out.form, &out.copy, &out.part, &out.field};
    for (int i = 0; i < 4; ++i) {
        unsigned long value = 0;
        // Reading stops at the first non-digit: "12A" gives 12 and "A1" gives 0.
        for (char c : parts[i + 1]) {
            if (c < '0' || c > '9')
                break;
            value = (value * 10 + static_cast<unsigned long>(c - '0')) & 0xFFFFFFFFul;
        }
        *numbers[i] = static_cast<WORD>(value);
    }
    return out;
}

std::string StatementName::Format(const char* prefix, WORD form, WORD copy, WORD part, WORD field,
                                  bool full) {
    // A text past 63 characters is cut at its end, losing numbers first; a prefix of up to 39
    // characters always fits.
    char buffer[64];
    if (full)
        std::snprintf(buffer, sizeof buffer, "%s %03d %03d %03d %03d", prefix, form, copy, part,
                      field);
    else
        std::snprintf(buffer, sizeof buffer, "%s %03d %03d", prefix, form, copy);
    return buffer;
}

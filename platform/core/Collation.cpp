/*
 * Builds a three-level sort key for each string and compares the keys level by level, stopping at
 * the first difference. WeightsOf walks a string once and feeds each byte either to the primary
 * and secondary keys or to the ignored key alone, with BaseOf supplying the plain letters of an
 * accented one. CompareBytes then orders the finished keys. Nothing is kept between calls.
 */
#include "platform/core/Collation.h"

#include <string>

#include "platform/core/Cp1252.h"

namespace platform {

namespace {

struct Weights {
    std::string primary;   // sort class and base letter per element
    std::string secondary; // accent per element
    std::string ignored;   // hyphens and apostrophes, with where they stood
};

// The plain letters an accented Windows-1252 letter sorts as.
const char* BaseOf(unsigned char c) {
    switch (c) {
    case 0x83:
        return "f";
    case 0x8A:
    case 0x9A:
        return "s";
    case 0x8C:
    case 0x9C:
        return "oe";
    case 0x8E:
    case 0x9E:
        return "z";
    case 0x9F:
    case 0xDD:
    case 0xFD:
    case 0xFF:
        return "y";
    case 0xC6:
    case 0xE6:
        return "ae";
    case 0xC7:
    case 0xE7:
        return "c";
    case 0xD0:
    case 0xF0:
        return "d";
    case 0xD1:
    case 0xF1:
        return "n";
    case 0xD8:
    case 0xF8:
        return "o";
    case 0xDE:
    case 0xFE:
        return "th";
    case 0xDF:
        return "ss";
    default:
        break;
    }
    if ((c >= 0xC0 && c <= 0xC5) || (c >= 0xE0 && c <= 0xE5))
        return "a";
    if ((c >= 0xC8 && c <= 0xCB) || (c >= 0xE8 && c <= 0xEB))
        return "e";
    if ((c >= 0xCC && c <= 0xCF) || (c >= 0xEC && c <= 0xEF))
        return "i";
    if ((c >= 0xD2 && c <= 0xD6) || (c >= 0xF2 && c <= 0xF6))
        return "o";
    if ((c >= 0xD9 && c <= 0xDC) || (c >= 0xF9 && c <= 0xFC))
        return "u";
    // Null sends the caller on to its digit and symbol cases.
    return nullptr;
}

Weights WeightsOf(const char* s) {
    Weights w;
    for (size_t i = 0; s[i]; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // "co-op" and "coop" get equal primary and secondary keys; the first has '-' and position
        // 2 as its ignored key, the second has none, so "coop" sorts first.
        if (c == '-' || c == '\'' || c == 0xAD) {
            w.ignored += static_cast<char>(c);
            w.ignored += static_cast<char>(i & 0x7F);
            continue;
        }
        unsigned char lower = cp1252::ToLower(c);
        if (lower >= 'a' && lower <= 'z') {
            // The class byte before each character (3 letter, 2 digit, 1 symbol) outranks the
            // character code: '~' is 0x7E, above 'a', yet sorts before it.
            w.primary += '\x03';
            w.primary += static_cast<char>(lower);
            w.secondary += '\x01';
        } else if (const char* base = BaseOf(lower)) {
            for (const char* b = base; *b; ++b) {
                w.primary += '\x03';
                w.primary += *b;
            }
            // Plain letters weigh 1 here, so an accented letter follows its base: an e with acute
            // weighs 0xE9.
            w.secondary += static_cast<char>(cp1252::ToLower(c));
        } else if (c >= '0' && c <= '9') {
            w.primary += '\x02';
            w.primary += static_cast<char>(c);
            w.secondary += '\x01';
        } else {
            // blanks first, then the other symbols in code order
            w.primary += '\x01';
            w.primary += static_cast<char>(c == ' ' ? 1 : c);
            w.secondary += '\x01';
        }
    }
    return w;
}

int CompareBytes(const std::string& a, const std::string& b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Unsigned, or weights from 0x80 up would sort below 1 wherever char is signed.
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

// A null string compares as an empty one.
int Collation::CompareNoCase(const char* a, const char* b) {
    Weights wa = WeightsOf(a ? a : ""), wb = WeightsOf(b ? b : "");
    if (int r = CompareBytes(wa.primary, wb.primary))
        return r;
    if (int r = CompareBytes(wa.secondary, wb.secondary))
        return r;
    return CompareBytes(wa.ignored, wb.ignored);
}

} // namespace platform

#include "platform/core/Cp1252.h"

#include <cstdint>

namespace cp1252 {
namespace {

// Code points of 0x80..0x9F; 0 marks the five bytes the code page leaves
// undefined, which map to the C1 control of the same value.
const uint16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

uint32_t CodePoint(unsigned char c) {
    if (c >= 0x80 && c < 0xA0)
        return kHigh[c - 0x80] ? kHigh[c - 0x80] : c;
    return c;
}

} // namespace

unsigned char ToUpper(unsigned char c) {
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    switch (c) {
    case 0x9A:
        return 0x8A;
    case 0x9C:
        return 0x8C;
    case 0x9E:
        return 0x8E;
    case 0xFF:
        return 0x9F;
    default:
        return c;
    }
}

unsigned char ToLower(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    switch (c) {
    case 0x8A:
        return 0x9A;
    case 0x8C:
        return 0x9C;
    case 0x8E:
        return 0x9E;
    case 0x9F:
        return 0xFF;
    default:
        return c;
    }
}

bool IsAlpha(unsigned char c) {
    return ToUpper(c) != ToLower(c) || c == 0xDF || c == 0x83;
}

bool IsAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || IsAlpha(c);
}

int CompareNoCase(const char* a, const char* b) {
    const unsigned char* pa = reinterpret_cast<const unsigned char*>(a ? a : "");
    const unsigned char* pb = reinterpret_cast<const unsigned char*>(b ? b : "");
    for (;; ++pa, ++pb) {
        int ca = ToLower(*pa), cb = ToLower(*pb);
        if (ca != cb)
            return ca - cb;
        if (!ca)
            return 0;
    }
}

std::string ToUtf8(const std::string& in) {
    std::string out;
    out.reserve(in.size());
    for (unsigned char c : in) {
        uint32_t cp = CodePoint(c);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

namespace {

// `bad` stands in for each character without a Windows-1252 form and each
// malformed sequence; 0 leaves them out.
std::string Convert(const std::string& in, char bad) {
    std::string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        unsigned char c = static_cast<unsigned char>(in[i]);
        uint32_t cp;
        size_t len;
        if (c < 0x80) {
            cp = c, len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F, len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F, len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07, len = 4;
        } else {
            if (bad)
                out += bad;
            ++i;
            continue;
        }
        // A malformed sequence (cut short, also at the end of the text, an
        // overlong form hiding a NUL or a letter, a value beyond Unicode)
        // stands for one character: the lead byte and the continuation
        // bytes after it; whatever follows is read again on its own.
        size_t have = 1;
        while (have < len && i + have < in.size() &&
               (static_cast<unsigned char>(in[i + have]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<unsigned char>(in[i + have]) & 0x3F);
            ++have;
        }
        static const uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (have < len || cp < kLeast[len] || cp > 0x10FFFF) {
            if (bad)
                out += bad;
            i += have;
            continue;
        }
        i += len;
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        char mapped = bad;
        for (int k = 0; k < 32; ++k) {
            if (kHigh[k] ? kHigh[k] == cp : (0x80u + k) == cp) {
                mapped = static_cast<char>(0x80 + k);
                break;
            }
        }
        if (mapped)
            out += mapped;
    }
    return out;
}

} // namespace

std::string FromUtf8(const std::string& in) {
    return Convert(in, '?');
}

std::string FromUtf8Dropping(const std::string& in) {
    return Convert(in, 0);
}

} // namespace cp1252

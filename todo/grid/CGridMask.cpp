/*
 * Splits a raw mask into two strings of equal length, then uses them to test characters and fit
 * texts. At each position one string holds the useful character and the other the marker `kInput`,
 * so an index means the same place in both.
 */
#include "todo/grid/CGridMask.h"

#include <cctype>
#include <cstring>

void CGridMask::Build(const CString& raw) {
    m_pattern.Empty();
    m_template.Empty();
    int n = raw.GetLength();
    for (int i = 0; i < n; ++i) {
        char c = raw[i];
        // `00\A-` gives two digit positions, then the literals A and -. A backslash at the very
        // end has nothing to escape and becomes a literal itself.
        if (c == '\\' && i + 1 < n) {
            m_pattern += kInput;
            m_template += raw[++i];
        } else if (c != 0 && std::strchr(kMaskChars, c)) {
            m_pattern += c;
            m_template += kInput;
        } else {
            m_pattern += kInput;
            m_template += c;
        }
    }
}

char CGridMask::LiteralAt(int pos) const {
    if (pos < 0 || pos >= m_template.GetLength())
        return 0;
    char c = m_template[pos];
    return c == kInput ? 0 : c;
}

bool CGridMask::Accepts(char mask, char ch) {
    // The ctype functions are undefined for negative values other than EOF, which a plain char can
    // hold.
    int c = static_cast<unsigned char>(ch);
    switch (mask) {
    case '0':
        return std::isdigit(c) != 0;
    case '9':
        return std::isdigit(c) || c == ' ';
    case '#':
        // The signs themselves, as a user types them.
        return std::isdigit(c) || c == ' ' || c == '+' || c == '-';
    case 'L':
        return std::isalpha(c) != 0;
    case '?':
        return std::isalpha(c) || c == ' ';
    case 'A':
        return std::isalnum(c) != 0;
    case 'a':
        return std::isalnum(c) || c == ' ';
    case '&':
    case 'C':
        return std::isprint(c) != 0;
    default:
        return true;
    }
}

// With the mask `00-00`, both `1234` and `12-34` become `12-34`. The result ends where the text
// does, so `12` stays `12` with no literal added, and text beyond the mask is dropped.
CString CGridMask::Conform(const CString& text) const {
    CString out;
    int t = 0;
    int n = text.GetLength();
    for (int pos = 0; pos < m_pattern.GetLength() && t < n; ++pos) {
        char literal = LiteralAt(pos);
        if (literal) {
            out += literal;
            // The literal already in the text is the one just placed; taking
            // it as input would shift every later character by one.
            if (text[t] == literal)
                ++t;
            continue;
        }
        char mask = m_pattern[pos];
        // Characters that do not fit are skipped for good: `1a2` under `00` gives `12`.
        while (t < n && !Accepts(mask, text[t]))
            ++t;
        if (t >= n)
            break;
        out += text[t++];
    }
    return out;
}

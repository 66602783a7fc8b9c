/*
 * Holds the small edits from which printed values are made, all working in place on a std::string.
 * A caller loads its fixed buffer into a string, edits it freely and stores it back, and only
 * Store cuts the result to the buffer's size. Lengths are counted in bytes, one byte to a
 * character.
 */
#include "printmodule/CPrintText.h"

#include <cstring>

std::string CPrintText::Load(const char* buffer) {
    if (!buffer)
        return std::string();
    return std::string(buffer, strnlen(buffer, kPrintTextSize - 1));
}

void CPrintText::Store(char* buffer, const std::string& text) {
    if (!buffer)
        return;
    const size_t n = text.size() < kPrintTextSize - 1 ? text.size() : kPrintTextSize - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
}

// An empty text passes, so a caller that needs at least one digit must test for that itself.
bool CPrintText::IsDigits(const std::string& text) {
    for (char c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

void CPrintText::Insert(std::string& text, size_t pos, const std::string& what) {
    // std::string::insert throws when the position lies past the end, hence the blanks first: "-"
    // at 4 in "12" gives "12  -".
    if (text.size() < pos)
        text.append(pos - text.size(), ' ');
    text.insert(pos, what);
}

void CPrintText::PadLeft(std::string& text, size_t width, char fill) {
    if (text.size() < width)
        text.insert(0, width - text.size(), fill);
}

void CPrintText::PadRight(std::string& text, size_t width, char fill) {
    if (text.size() < width)
        text.append(width - text.size(), fill);
}

void CPrintText::Cut(std::string& text, size_t width) {
    // The test matters, since resize would lengthen a shorter text with NUL bytes.
    if (text.size() > width)
        text.resize(width);
}

void CPrintText::RemoveAll(std::string& text, char c) {
    KeepOnly(text, [c](char x) { return x != c; });
}

void CPrintText::ReplaceAll(std::string& text, char from, char to) {
    for (char& c : text)
        if (c == from)
            c = to;
}

void CPrintText::Trim(std::string& text) {
    auto blank = [](char c) { return static_cast<signed char>(c) <= 32; };
    // A text of blanks alone is already empty after this loop, and the second one then has nothing
    // to do.
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    size_t start = 0;
    while (start < text.size() && blank(text[start]))
        ++start;
    text.erase(0, start);
}

void CPrintText::Upper(std::string& text) {
    for (char& ch : text) {
        // Unsigned, because the ranges above 0x7F would not match a negative char. 0xF7 is left
        // out below as it is the division sign, not a letter.
        const auto c = static_cast<unsigned char>(ch);
        // The code page's small letters, accented ones too: a value in
        // capitals keeps its accents in capitals as well.
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            ch = static_cast<char>(c - 0x20);
        else if (c == 0x9A || c == 0x9C || c == 0x9E)
            ch = static_cast<char>(c - 0x10);
        else if (c == 0xFF)
            ch = static_cast<char>(0x9F);
    }
}

bool CPrintText::EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    // Upper changes bytes one for one and never the length, which is why unequal sizes could be
    // refused before these copies are made.
    std::string ua = a, ub = b;
    Upper(ua);
    Upper(ub);
    return ua == ub;
}

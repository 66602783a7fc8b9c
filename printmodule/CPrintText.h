// The text operations the value shapes are built from.  Letters and digits
// are the plain ASCII ones; upper-casing changes every small letter of the
// Windows-1252 code page, accented ones included.  A value
// text is read from and written back to the caller's buffer through Load and
// Store, which keep it within kPrintTextSize bytes.
#pragma once

#include <string>

#include "interfaces/CPrintModule.h"

class CPrintText {
public:
    static std::string Load(const char* buffer);
    // Writes at most kPrintTextSize - 1 characters and the NUL.
    static void Store(char* buffer, const std::string& text);

    static bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool IsAlnum(char c) { return IsLetter(c) || IsDigit(c); }
    static bool IsDigits(const std::string& text);

    // Inserts at `pos`, first padding a shorter text with blanks to `pos`.
    static void Insert(std::string& text, size_t pos, const std::string& what);
    static void PadLeft(std::string& text, size_t width, char fill);
    static void PadRight(std::string& text, size_t width, char fill);
    static void Cut(std::string& text, size_t width);
    static void RemoveAll(std::string& text, char c);
    static void ReplaceAll(std::string& text, char from, char to);
    // Removes, from the end and then from the start, every byte whose value as
    // a signed byte is 32 or less.
    static void Trim(std::string& text);
    static void Upper(std::string& text);
    static bool EqualNoCase(const std::string& a, const std::string& b);
    // Keeps the characters `keep` accepts.
    template <typename Keep> static void KeepOnly(std::string& text, Keep keep) {
        std::string out;
        for (char c : text)
            if (keep(c))
                out += c;
        text.swap(out);
    }
};

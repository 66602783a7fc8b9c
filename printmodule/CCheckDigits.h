// Check digits and character codes of the machine-readable lines.
#pragma once

#include <string>

class CCheckDigits {
public:
    // Mod-10 check over the digits, from the last one, doubling every other
    // digit starting with the last: one character '0' to '9'.
    static char Mod10(const std::string& text);
    // Weighted 2, 1, 2, 1 ... from the last character, each counting as its
    // code minus 48.
    static char Ocr(const std::string& text);
    // Two digits of a character, or "" for a character with no code.  The
    // end of the text and a blank are "40".
    static std::string NameCode(char c);
    // Letters to digits, in four characters.
    static std::string LettersToDigits(const std::string& text);
};

/*
 * Reduces id numbers and names to digits for printed lines, keeping no state between calls. The
 * two check routines walk the text from its end and return the digit that lifts their weighted sum
 * to a multiple of ten. The other two turn characters into digits, so that a name can stand in a
 * numeric line.
 */
#include "printmodule/CCheckDigits.h"

#include "printmodule/CPrintText.h"

char CCheckDigits::Mod10(const std::string& text) {
    int sum = 0;
    bool doubled = true;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        // A skipped character leaves `doubled` as it is, so "1-8" and "18" both give '2': 8
        // doubles to 16 and counts 7, 1 counts 1, and the sum 8 needs 2 more. Without any digit
        // the answer is '0'.
        if (!CPrintText::IsDigit(*it))
            continue;
        const int c = *it - '0';
        sum += doubled ? (2 * c) / 10 + (2 * c) % 10 : c;
        doubled = !doubled;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

char CCheckDigits::Ocr(const std::string& text) {
    int sum = 0;
    int weight = 2;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        // Letters count as well: 'A' is 17, with weight 2 it is 34, which adds 3 + 4.
        const int p = (static_cast<unsigned char>(*it) - 48) * weight;
        sum += p / 10 + p % 10;
        weight = weight == 2 ? 1 : 2;
    }
    // A negative remainder (characters below '0') still gives a digit.
    return static_cast<char>('0' + ((10 - sum % 10) % 10 + 10) % 10);
}

std::string CCheckDigits::NameCode(char c) {
    int code = -1;
    if (c >= 'A' && c <= 'Z')
        code = c - 'A' + 1;
    else if (c >= 'a' && c <= 'z')
        code = c - 'a' + 1;
    else if (c == '&')
        code = 27;
    else if (CPrintText::IsDigit(c))
        code = 30 + (c - '0');
    else if (c == ' ' || c == 0)
        code = 40;
    if (code < 0)
        return std::string();
    return std::string{static_cast<char>('0' + code / 10), static_cast<char>('0' + code % 10)};
}

std::string CCheckDigits::LettersToDigits(const std::string& text) {
    std::string s = text;
    // Capitals first, because the loop below would turn a small letter into '0'. Marks are dropped
    // before the cut and take up no place: "O'Brien" gives "OBRIEN", then "6299".
    CPrintText::Upper(s);
    CPrintText::KeepOnly(s, [](char c) { return CPrintText::IsAlnum(c) || c == ' '; });
    for (char& c : s) {
        if (c >= 'A' && c <= 'I')
            c = static_cast<char>('1' + (c - 'A'));
        else if (c >= 'J' && c <= 'R')
            c = static_cast<char>('1' + (c - 'J'));
        else if (c >= 'S' && c <= 'Z')
            c = static_cast<char>('2' + (c - 'S'));
        else if (!CPrintText::IsDigit(c))
            c = '0';
    }
    CPrintText::PadRight(s, 4, '0');
    CPrintText::Cut(s, 4);
    return s;
}

/*
 * Turns values into display texts and display texts back into values, keeping no state between
 * calls. Printing runs from FormatValue through Regroup, which drops old commas, fixes the order
 * of the leading signs and ends in InsertThousands. Since Regroup starts by dropping commas, it
 * can be run again on its own output. Reading back is separate: ParseMoney skips commas itself,
 * while ParseNumber stops at the first one.
 */
#include "controls/CalcText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace CalcText {

CString WithoutSeparators(const CString& text) {
    std::string s(text.GetString());
    s.erase(std::remove(s.begin(), s.end(), ','), s.end());
    return CString(s.c_str());
}

CString InsertThousands(const CString& text) {
    const std::string in(text.GetString());
    // The walk goes from right to left, so a text with a point starts inside its fraction and is
    // copied ungrouped until the point is passed.
    bool inFraction = in.find('.') != std::string::npos;
    std::string out;
    int counted = 0;
    for (auto it = in.rbegin(); it != in.rend(); ++it) {
        const char c = *it;
        if (inFraction) {
            out += c;
            if (c == '.')
                inFraction = false;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            out += c;
            continue;
        }
        // The comma waits for a fourth digit, so a sign never gets one in front of its number:
        // "-123" stays, "-1234567.5" becomes "-1,234,567.5".
        if (counted == 3) {
            out += ',';
            counted = 0;
        }
        out += c;
        ++counted;
    }
    std::reverse(out.begin(), out.end());
    return CString(out.c_str());
}

CString Regroup(const CString& text) {
    std::string s(WithoutSeparators(text).GetString());
    const size_t minus = s.find('-'), dollar = s.find('$');
    // A sign at position 0 needs no move; "$-1234.50" has its minus at 1 and is rebuilt as
    // "-$1234.50".
    const bool inside =
        (minus != std::string::npos && minus >= 1) || (dollar != std::string::npos && dollar >= 1);
    if (inside) {
        std::string rebuilt;
        if (minus != std::string::npos)
            rebuilt += '-';
        if (dollar != std::string::npos)
            rebuilt += '$';
        for (char c : s)
            if (c != '-' && c != '$')
                rebuilt += c;
        s = rebuilt;
    }
    return InsertThousands(CString(s.c_str()));
}

CString FormatValue(double value, int mode, int decimals) {
    // Such a value skips the format altogether, so zero shows no "$", no "%" and no decimals.
    if (value > -1e-16 && value < 1e-16)
        return "0";
    const int places = std::clamp(decimals, 0, 20);
    const char* format = mode == kCurrency ? "$%.*f" : mode == kPercent ? "%.*f%%" : "%.*f";
    const double shown = mode == kPercent ? value * 100 : value;
    // The first call only measures, so large values with many places fit; a negative length from a
    // failed print leaves an empty text.
    const int length = std::snprintf(nullptr, 0, format, places, shown);
    std::string out(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, places, shown);
    out.resize(static_cast<size_t>(std::max(length, 0)));
    return Regroup(CString(out.c_str()));
}

double ParseMoney(const char* text, int cap) {
    std::string in(text ? text : "");
    if (cap > 0 && in.size() > static_cast<size_t>(cap))
        in.resize(static_cast<size_t>(cap));
    std::string number;
    size_t i = 0;
    // The sign counts in first position only: "(1,234.50)" gives -1234.50, the closing bracket
    // being skipped below.
    if (!in.empty() && (in[0] == '-' || in[0] == '(')) {
        number += '-';
        i = 1;
    }
    for (; i < in.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(in[i])) || in[i] == '.')
            number += in[i];
    return std::strtod(number.c_str(), nullptr);
}

double ParseNumber(const char* text) {
    return std::strtod(text ? text : "", nullptr);
}

} // namespace CalcText

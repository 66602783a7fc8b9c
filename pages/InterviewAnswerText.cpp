#include "pages/InterviewAnswerText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "controls/util/DaySerial.h"
#include "interfaces/CModuleObject.h"
#include "pages/InterviewRecords.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

BOOL RoundToLong(double d, LONG& value) {
    if (!std::isfinite(d))
        return FALSE;
    const double rounded = d < 0 ? -std::floor(-d + 0.5) : std::floor(d + 0.5);
    // The range is checked on the double: converting one outside it is
    // undefined, not merely wrong.
    if (rounded < -2147483648.0 || rounded > 2147483647.0)
        return FALSE;
    value = static_cast<LONG>(rounded);
    return TRUE;
}

// An amount as a bank statement or a spreadsheet writes it: the dollar sign,
// the thousands separators, blanks and a percent sign go, and parentheses
// around it, as accountants write a loss, make it negative.
std::string PlainAmount(LPCTSTR text) {
    std::string plain;
    bool bracketed = false;
    for (const char* p = text ? text : ""; *p; ++p) {
        const char c = *p;
        if (c == '$' || c == ',' || c == ' ' || c == '%')
            continue;
        if (c == '(' && plain.empty() && !bracketed) {
            bracketed = true;
            continue;
        }
        if (c == ')' && bracketed)
            continue;
        plain += c;
    }
    return bracketed && (plain.empty() || plain[0] != '-') ? "-" + plain : plain;
}

// A sign, digits and at most one point, as PlainAmount leaves an amount; an
// empty answer is a number too, as it clears the field.
bool IsPlainNumber(const std::string& plain) {
    size_t i = 0;
    if (i < plain.size() && (plain[i] == '-' || plain[i] == '+'))
        ++i;
    bool digits = false, point = false;
    for (; i < plain.size(); ++i) {
        if (IsDigit(plain[i]))
            digits = true;
        else if (plain[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits || plain.empty();
}

} // namespace

BOOL InterviewNumberOfText(LPCTSTR text, WORD decimals, LONG& value) {
    const std::string source = PlainAmount(text);
    if (decimals == 0)
        return RoundToLong(std::strtod(source.c_str(), nullptr), value);
    // Moving the point right by the implied places in the text itself keeps
    // the digits exact where scaling the double would not.
    const size_t point = source.find('.');
    std::string shifted = source.substr(0, point);
    std::string rest;
    if (point != std::string::npos) {
        size_t i = point + 1;
        std::string digits;
        while (i < source.size() && IsDigit(source[i]))
            digits += source[i++];
        digits += std::string(decimals + 1u, '0');
        shifted += digits.substr(0, decimals);
        if (digits.size() > decimals)
            rest = digits.substr(decimals);
        rest += source.substr(i);
    } else {
        shifted += std::string(decimals, '0');
    }
    shifted += '.';
    shifted += rest;
    return RoundToLong(std::strtod(shifted.c_str(), nullptr), value);
}

CString InterviewDecimalText(const CString& stored, WORD decimals) {
    if (decimals == 0 || stored.IsEmpty())
        return stored;
    CString text = stored;
    const int places = decimals < 10 ? decimals : 10;
    const int sign = text[0] == '-' ? 1 : 0;
    bool digits = text.GetLength() > sign;
    for (int i = sign; i < text.GetLength(); ++i)
        digits = digits && IsDigit(text[i]);
    // A short number is a fraction: pad it so the point always has digits
    // on both sides and never lands before the text's start.
    if (digits) {
        while (text.GetLength() - sign < places + 1)
            text.Insert(sign, '0');
    }
    const int length = text.GetLength();
    text.Insert(length > places ? length - places : 0, '.');
    return text;
}

int InterviewAutoCompleteMatch(const CString& typed, const std::vector<CString>& items) {
    CString key = typed;
    key.Trim();
    key.MakeUpper();
    if (key.IsEmpty())
        return -1;
    int best = -1;
    int bestCount = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        CString item = items[i];
        item.MakeUpper();
        const int n = std::min(item.GetLength(), key.GetLength());
        int count = 0;
        while (count < n && item[count] == key[count])
            ++count;
        if (count > bestCount) {
            bestCount = count;
            best = static_cast<int>(i);
        }
    }
    return best;
}

CString InterviewAnswerProblem(WORD inputType, int fieldType, LPCTSTR text, WORD decimals) {
    const bool numberField = fieldType == FIELD_NUMBER || fieldType == FIELD_PERCENT;
    if (inputType == INPUT_NUMBER || (inputType == INPUT_TEXT && numberField)) {
        constexpr LONG kLimit = 9999999;
        LONG value = 0;
        // A number too large even for the field counts as out of range too;
        // so does a text that is no number, which would be stored as 0.
        if (!IsPlainNumber(PlainAmount(text)) || !InterviewNumberOfText(text, decimals, value) ||
            value < -kLimit || value > kLimit)
            return "Number out of range.\nThe valid range is from -9,999,999 to 9,999,999.";
        // The same bounds the form itself sets on a percentage.
        long long hundred = 100;
        for (WORD i = 0; i < decimals && hundred <= kLimit; ++i)
            hundred *= 10;
        if (fieldType == FIELD_PERCENT && (value < 0 || value > hundred))
            return "Number out of range.\nThe valid range is from 0 to 100.";
    } else if (inputType == INPUT_DATE) {
        CString trimmed(text ? text : "");
        trimmed.Trim();
        if (!trimmed.IsEmpty() && ParseDate(trimmed) == -1)
            return "Invalid date.\nThe valid format for a date is: mm/dd/yyyy.";
    }
    return CString();
}

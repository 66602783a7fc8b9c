/*
 * Turns a raw value text in the caller's buffer into its printed shape. The public methods load
 * the buffer into a string, edit it and, unless they return early, store it back. The order of the
 * steps matters, because later ones look for the point or minus sign that earlier ones left. A
 * zero may be blanked, and deciding that can ask the program through the callback and fill in a
 * row table entry. Scan lines and the text of form code 2019 come from CScanLineBuilder.
 */
#include "printmodule/CValueFormatter.h"

#include <algorithm>
#include <string>

#include "printmodule/CCheckDigits.h"
#include "printmodule/CPrintText.h"
#include "printmodule/CScanLineBuilder.h"

using T = CPrintText;

namespace {

// The field type whose digits get thousands separators.
constexpr BYTE kNumberField = 2;

// Groups a run of digits as numbers are written: a dash after the first
// `first` digits and another after the first `second`, where there are more.
void GroupDigits(std::string& s, size_t first, size_t second) {
    // The later dash goes in first, so the earlier position stays right: 123456789 with 3 and 5
    // becomes 12345-6789, then 123-45-6789.
    const size_t length = s.size();
    if (length > second)
        s.insert(second, 1, '-');
    if (length > first)
        s.insert(first, 1, '-');
}

} // namespace

bool CValueFormatter::PrintsZero(BYTE copy, const PrintFieldRecord& record,
                                 ValueAddress* rows) const {
    if (record.flagsA & PRINT_A_ZERO)
        return true;
    // Rows count from 1, and 0 means there is no entry to ask, so the zero is not printed.
    if (record.row == 0 || !rows)
        return false;
    // The entry's copy is settled by the copy being printed, and stays so
    // in the caller's table.
    ValueAddress& entry = rows[record.row - 1];
    if (entry.copy == 0) {
        entry.copy = copy;
        entry.copy2 = copy;
    }
    return m_callback.AskWord(PV_NUMERIC_VALUE, entry.form, entry.copy, entry.copy2, entry.kind,
                              entry.field) != 0;
}

void CValueFormatter::FormatNumber(WORD formCode, WORD entryType, BYTE copy, char* text,
                                   const PrintFieldRecord& record, ValueAddress* rows) const {
    std::string s = T::Load(text);
    // A leading 0 marks the text as zero. It is tested before the call because PrintsZero may
    // write to the row table.
    if (!s.empty() && s[0] == '0' && !PrintsZero(copy, record, rows))
        s.clear();
    if (s.empty()) {
        T::Store(text, s);
        return;
    }
    const size_t decimals = record.decimals;

    if (record.address.kind == kNumberField && !(record.flagsA & PRINT_A_NO_THOUSANDS)) {
        // k counts whole-number digits from the right: 1234567 with two decimals gives n = 4, and
        // k = 3 puts the comma at 2, making 12,34567. The digit test keeps -123 from becoming
        // -,123.
        const long n = static_cast<long>(s.size()) - static_cast<long>(decimals) - 1;
        for (long k = 1; k <= n; ++k) {
            const size_t p = static_cast<size_t>(n + 1 - k);
            if (k % 3 == 0 && T::IsDigit(s[p - 1]))
                s.insert(p, 1, ',');
        }
    }

    if (decimals > 0) {
        // The sign stays in front: -5 with two decimals is -0.05.
        const size_t sign = s[0] == '-' ? 1 : 0;
        if (s.size() - sign <= decimals)
            s.insert(sign, decimals + 1 - (s.size() - sign), '0');
        s.insert(s.size() - decimals, 1, '.');
    } else {
        s += '.';
    }

    // Removing the point here also affects the steps below: -5 closes as (5), and zero stripping,
    // which needs a point, does nothing.
    if (record.flagsA & PRINT_A_NO_POINT)
        T::RemoveAll(s, '.');
    else if ((entryType == 2 || entryType == 3) && (record.flagsA & PRINT_A_NO_POINT_LASER))
        T::RemoveAll(s, '.');

    if ((record.flagsB & PRINT_B_PARENTHESES) && s.find('-') != std::string::npos) {
        s[s.find('-')] = '(';
        // A whole number still ends in its point, which moves behind the bracket: -123. becomes
        // (123).
        if (s.back() == '.') {
            s.back() = ')';
            s += '.';
        } else {
            s += ')';
        }
    }

    // Reached with a minus only if no parenthesis replaced it. With width 8, -50. becomes X, four
    // blanks and 50.
    if (formCode == 2006 && s.find('-') != std::string::npos) {
        s[s.find('-')] = ' ';
        T::PadLeft(s, record.width, ' ');
        s[0] = 'X';
    }

    // Only zeros at the very front go, so 0.05 becomes .05 but -0.05 stays.
    if ((record.flagsB & PRINT_B_STRIP_ZEROS) && s.find('.') != std::string::npos)
        s.erase(0, std::min(s.find_first_not_of('0'), s.size()));
    T::Store(text, s);
}

void CValueFormatter::FormatSSN(char* text) const {
    std::string s = T::Load(text);
    if (!T::IsDigits(s))
        return;
    GroupDigits(s, 3, 5);
    T::Store(text, s);
}

void CValueFormatter::FormatPhone(WORD formCode, char* text) const {
    std::string s = T::Load(text);
    if (formCode == 2010) {
        // Inserting from right to left keeps the positions valid: 5551234567 ends as (555)
        // 123-4567.
        if (s.size() > 6)
            s.insert(6, 1, '-');
        T::Insert(s, 3, ") ");
        s.insert(0, 1, '(');
    } else {
        if (s.empty() || !T::IsDigits(s))
            return;
        GroupDigits(s, 3, 6);
    }
    T::Store(text, s);
}

void CValueFormatter::FormatText(WORD formCode, char* text, const PrintFieldRecord& record) const {
    std::string s = T::Load(text);
    if (formCode == 2005) {
        if (s.empty())
            s += '0';
        else if (s.find('-') == std::string::npos)
            s += '-';
    }
    // Nine digits and 2200 make 13 characters, and the check digit is taken over all of them.
    if (formCode == 2011) {
        T::KeepOnly(s, T::IsDigit);
        T::PadLeft(s, 9, '0');
        T::Cut(s, 9);
        s += "2200";
        s += CCheckDigits::Mod10(s);
    }

    const BYTE b = record.flagsB;
    if (!s.empty() && (b & PRINT_B_DASH_OTHERS))
        for (char& c : s)
            if (!T::IsAlnum(c) && c != ' ')
                c = '-';
    if (!s.empty() && (b & PRINT_B_BLANK_OTHERS))
        for (char& c : s)
            if (!T::IsAlnum(c))
                c = ' ';
    if (!s.empty() && (b & PRINT_B_ALNUM_ONLY))
        T::KeepOnly(s, T::IsAlnum);
    // Runs after the alphanumeric filter, which would remove the new blanks, and before the cut,
    // so the width counts them.
    if (!s.empty() && (b & PRINT_B_SPACED)) {
        std::string spaced;
        for (size_t i = 0; i < s.size() && spaced.size() < kPrintTextSize; ++i) {
            if (i)
                spaced += ' ';
            spaced += s[i];
        }
        s.swap(spaced);
    }
    if (!s.empty() && (b & PRINT_B_ALNUM_BLANK_ONLY))
        T::KeepOnly(s, [](char c) { return T::IsAlnum(c) || c == ' '; });
    // There is no test for empty text here, so an empty value prints as a full width of zeros.
    if (b & PRINT_B_ZERO_PAD)
        T::PadLeft(s, record.width, '0');
    if (!s.empty() && (record.flagsA & PRINT_A_UPPER))
        T::Upper(s);

    const size_t width = record.width;
    if (!s.empty() && s.size() < width) {
        if (record.flagsA & PRINT_A_RIGHT)
            T::PadLeft(s, width, ' ');
        else if (record.flagsA & PRINT_A_CENTRE)
            T::PadLeft(s, s.size() + (width - s.size()) / 2, ' ');
    }
    T::Cut(s, width);

    // Replaces whatever the flags produced, after the cut, so the field width does not shorten
    // this line.
    if (formCode == 2019)
        s = CScanLineBuilder(m_callback).Line2019();
    if (s.size() >= 2) {
        if (formCode == 2020)
            T::ReplaceAll(s, '/', ' ');
        else if (formCode == 2021)
            T::ReplaceAll(s, '-', ' ');
    }
    T::Store(text, s);
}

void CValueFormatter::BuildScanLine(WORD formCode, BYTE copy, char* text,
                                    const PrintFieldRecord& record) const {
    std::string s = T::Load(text);
    CScanLineBuilder(m_callback).Build(formCode, copy, s, record);
    T::Store(text, s);
}

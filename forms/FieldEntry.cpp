/*
 * Turns entry text into the integers that fields hold, and supplies the messages for refused
 * entries. Numbers are counted in units of the field's last decimal place, so 12.5 with 2 places
 * is 1250. ReadNumber and ReadPercent share ReadEntry, which moves the sign to the front, strips
 * the text with Reduce and scales it with ReadScaled; each then applies its own range. ReadDate
 * picks out the markers by first letter and leaves the rest to ParseDateEntry, which answers -1
 * for text it cannot read. WholeInFieldUnit and CentsInFieldUnit take amounts instead of text, and
 * clamp those that do not fit.
 */
#include "forms/FieldEntry.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "controls/util/DaySerial.h"
#include "platform/core/Clock.h"

namespace field_entry {

namespace {

// Applies to the scaled value, not to the number as typed: with 2 places "99,999.99" is 9999999
// and passes, while "100000" is 10000000 and is refused.
constexpr long long kWholeLimit = 10000000;
constexpr long long kTextLimit = 2147483647;
constexpr size_t kDateCopy = 19;
constexpr size_t kDatePart = 15;

long long Power10(int places) {
    long long p = 1;
    for (int i = 0; i < places; ++i)
        p *= 10;
    return p;
}

// Reads "[sign]digits[.digits]" scaled by 10^places; FALSE when a character
// outside digits and the one point shows up or the digits grow too big.
BOOL ReadScaled(const std::string& text, int places, long long& out) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long whole = 0, fraction = 0;
    int fractionDigits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (point)
                return FALSE;
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return FALSE;
        if (!point) {
            // Testing after every digit keeps the whole part within kTextLimit, so that scaling it
            // by up to 10^6 still fits a long long.
            whole = whole * 10 + (c - '0');
            if (whole > kTextLimit)
                return FALSE;
        } else if (fractionDigits < places) {
            fraction = fraction * 10 + (c - '0');
            ++fractionDigits;
        }
    }
    // Pads short fractions, so that "1.5" with 2 places counts as 50 hundredths and not 5.
    for (; fractionDigits < places; ++fractionDigits)
        fraction *= 10;
    const long long value = whole * Power10(places) + fraction;
    out = negative ? -value : value;
    return TRUE;
}

std::string Reduce(LPCTSTR text, int places) {
    std::string s = text ? text : "";
    std::string out;
    // Without decimals, letters stay in the result, so ReadScaled refuses "12abc". The branch for
    // decimals below skips whatever is not part of a number, so "$1,234.5" becomes "1234.5".
    if (places == 0) {
        for (char c : s) {
            if (c == ',')
                continue;
            if (c == ' ')
                break;
            out += c;
        }
        // Blanks before the number count as nothing, not as its end.
        if (out.empty()) {
            size_t i = 0;
            while (i < s.size() && (s[i] == ' ' || s[i] == ','))
                ++i;
            for (; i < s.size() && s[i] != ' '; ++i)
                if (s[i] != ',')
                    out += s[i];
        }
        return out;
    }
    bool point = false;
    for (char c : s) {
        if (c >= '0' && c <= '9')
            out += c;
        else if ((c == '+' || c == '-') && out.empty())
            out += c;
        else if (c == '.' && !point) {
            out += c;
            point = true;
        }
    }
    return out;
}

// Statements and other programs print negative amounts as "1,234.56-" or
// "(1,234.56)"; the reductions below keep only a leading sign, so the sign
// moves to the front first instead of being lost.  FALSE for a text that
// gives its sign twice.
bool SignToFront(std::string& s) {
    const auto trim = [](std::string& t) {
        const size_t first = t.find_first_not_of(' ');
        if (first == std::string::npos) {
            t.clear();
            return;
        }
        t = t.substr(first, t.find_last_not_of(' ') - first + 1);
    };
    std::string t = s;
    trim(t);
    // A text with neither form is left exactly as it came, leading blanks included, which Reduce
    // then has to handle.
    if (t.size() >= 2 && t.front() == '(' && t.back() == ')')
        t = t.substr(1, t.size() - 2);
    else if (t.size() >= 2 && t.back() == '-')
        t.pop_back();
    else
        return true;
    // Needed for "( 5 )": with the blank left in, the result would be "- 5", which Reduce cuts to
    // "-" when there are no decimals, and that reads as zero.
    trim(t);
    if (t.find_first_of("+-()") != std::string::npos)
        return false;
    s = "-" + t;
    return true;
}

// Reads an entry in units of the field's places, which a count out of range
// turns into none; an empty entry is zero.
bool ReadEntry(LPCTSTR text, int& places, long long& v) {
    // The correction goes back through the reference, so ReadPercent scales its limit by the same
    // places the entry was read with.
    if (places < 0 || places > 6)
        places = 0;
    std::string entry = text ? text : "";
    v = 0;
    if (!SignToFront(entry))
        return false;
    const std::string reduced = Reduce(entry.c_str(), places);
    return reduced.empty() || ReadScaled(reduced, places, v);
}

} // namespace

// On refusal `value` keeps what it held before, unlike in the two conversions below.
BOOL ReadNumber(LPCTSTR text, int places, LONG& value) {
    long long v = 0;
    if (!ReadEntry(text, places, v))
        return FALSE;
    if (v <= -kWholeLimit || v >= kWholeLimit)
        return FALSE;
    value = static_cast<LONG>(v);
    return TRUE;
}

BOOL WholeInFieldUnit(long long whole, int places, LONG& value) {
    if (places < 0 || places > 6)
        places = 0;
    const long long largest = kWholeLimit - 1;
    // Dividing the limit instead of multiplying the amount means nothing is scaled before it is
    // known to fit. With 2 places the limit is 99999, so 150000 yields 9999900 and FALSE.
    const long long limit = largest / Power10(places);
    if (whole > limit || whole < -limit) {
        value = static_cast<LONG>((whole > 0 ? limit : -limit) * Power10(places));
        return FALSE;
    }
    value = static_cast<LONG>(whole * Power10(places));
    return TRUE;
}

BOOL CentsInFieldUnit(long long cents, int places, LONG& value) {
    if (places < 0 || places > 6)
        places = 0;
    const long long largest = kWholeLimit - 1;
    long long v;
    if (places >= 2) {
        const long long scale = Power10(places - 2);
        // Checked before scaling, so a huge total cannot wrap around.
        v = cents > largest / scale    ? largest + 1
            : cents < -largest / scale ? -largest - 1
                                       : cents * scale;
    } else {
        // Fewer than 2 places means rounding, with halves going away from zero: at 0 places 150
        // cents become 2 and -150 become -2. Negative amounts are negated first because integer
        // division cuts toward zero.
        const long long unit = Power10(2 - places);
        const long long half = unit / 2;
        v = cents >= 0 ? (cents + half) / unit : -((-cents + half) / unit);
    }
    if (v > largest || v < -largest) {
        value = static_cast<LONG>(v > 0 ? largest : -largest);
        return FALSE;
    }
    value = static_cast<LONG>(v);
    return TRUE;
}

// A count outside 1 to 6 gets the text for whole numbers, in line with ReadEntry, which reads such
// a count as no places.
LPCTSTR NumberRangeText(int places) {
    switch (places) {
    case 1:
        return "-999,999 to 999,999.";
    case 2:
        return "-99,999 to 99,999.";
    case 3:
        return "-9,999 to 9,999.";
    case 4:
        return "-999 to 999.";
    case 5:
        return "-99 to 99.";
    case 6:
        return "0 to 1.";
    default:
        return "-9,999,999 to 9,999,999.";
    }
}

CString NumberRefusal(int places) {
    return CString("Number out of range.  The valid range\nis from ") + NumberRangeText(places);
}

const char kPercentRefusal[] = "Number out of range.  The valid range\nis from 0 to 100.";

BOOL ReadPercent(LPCTSTR text, int places, LONG& value) {
    long long v = 0;
    if (!ReadEntry(text, places, v))
        return FALSE;
    // kWholeLimit plays no part here: with 6 places, 100 percent is 100000000, which is above that
    // limit but still fits a LONG.
    if (v < 0 || v > 100 * Power10(places))
        return FALSE;
    value = static_cast<LONG>(v);
    return TRUE;
}

int ParseDateEntry(LPCTSTR text) {
    if (!text)
        return -1;
    while (*text == ' ')
        ++text;
    if (std::strlen(text) > kDateCopy || *text == '\0')
        return -1;
    std::vector<std::string> parts;
    std::string part;
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            part += c;
            if (part.size() > kDatePart)
                return -1;
        } else if (std::strchr("./-, ", c)) {
            // Empty parts are not stored, so a run of separators counts as one and "11/15, 97"
            // gives three parts.
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            return -1;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    if (parts.size() < 2 || parts.size() > 3)
        return -1;
    // Together with the digits-only parts, these length checks keep std::stoi from throwing.
    if (parts[0].size() > 2 || parts[1].size() > 2)
        return -1;
    const int month = std::stoi(parts[0]);
    const int day = std::stoi(parts[1]);
    int year;
    if (parts.size() == 3) {
        if (parts[2].size() != 2 && parts[2].size() != 4)
            return -1;
        year = std::stoi(parts[2]);
        if (year == 0)
            year = 2000;
        else if (year < 100)
            year = WidenTwoDigitYear(year);
    } else {
        // Month and day alone, as in "3/15", take the current year by the local clock.
        SYSTEMTIME now;
        ::GetLocalTime(&now);
        year = now.wYear;
    }
    // Only a rough check: day 31 passes for any month, and DateToSerial decides what becomes of
    // 2/31.
    if (month == 0 || day == 0 || month > 12 || day > 31)
        return -1;
    return DateToSerial(day, month, year);
}

int ReadDate(LPCTSTR text, int width) {
    if (!text)
        return -1;
    // Only the very first character is looked at, so a marker must not have a blank before it,
    // though a date may.
    switch (text[0]) {
    case 'v':
    case 'V':
        return DATE_SERIAL_VARIOUS;
    case 'i':
    case 'I':
        return DATE_SERIAL_INHERIT;
    case 'e':
    case 'E':
        return DATE_SERIAL_EXPIRED;
    default:
        break;
    }
    if (width != 5)
        return ParseDateEntry(text);
    // Month and year: the month is written twice, so the day equals it.
    const std::string entry = text;
    // Capped at the entry's length because substr throws when its start lies past the end.
    size_t head = std::min<size_t>(3, entry.size());
    for (size_t i = 0; i < 3 && i < entry.size(); ++i) {
        if (std::strchr("./, ", entry[i]) && entry[i] != '\0') {
            head = i + 1;
            break;
        }
    }
    // "11/97" splits into "11/" and "97" and becomes "11/11/97"; "3/1997" becomes "3/3/1997". A
    // month number is at most 12, so it is a valid day in every month.
    const std::string front = entry.substr(0, head);
    const std::string rewritten = front + front + entry.substr(head, 4);
    return ParseDateEntry(rewritten.c_str());
}

// Tests the width the same way as ReadDate, so the example shown has the form that the field
// accepts.
LPCTSTR DateRefusal(int width) {
    return width == 5
               ? "The date entered is out of range or in\nan invalid format.  Please enter a "
                 "valid\ndate.  For example, 11/97."
               : "The date entered is out of range or in\nan invalid format.  Please enter a "
                 "valid\ndate.  For example, 11/15/97.";
}

} // namespace field_entry

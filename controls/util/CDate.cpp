/*
 * Converts between calendar dates, day numbers and date text. The day number is the whole state of
 * a date; month, day, year and weekday are worked out from it on each call. Reading text gathers
 * up to three fields, decides which is the month and which the year, and ends in the same checked
 * conversion that callers can use directly. Reading and writing both depend on the shared
 * CDateSettings object, and the arguments given to a pattern must follow the field order recorded
 * with it.
 */
#include "controls/util/CDate.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "controls/util/CDateSettings.h"
#include "platform/core/Clock.h"
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/MessageBox.h"

namespace {

const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
const char* const kDays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                             "Friday", "Saturday", "Sunday"};
const int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr DWORD kJulianBase = 1721119;

// Day number without widening or checking the year.
DWORD JulianOf(DWORD month, DWORD day, DWORD year) {
    // The year is counted from March, so January and February become months 10 and 11 of the year
    // before and the leap day falls at the end. For 1/1/2000 that is month 10 of 1999: 693960 days
    // for the centuries, 36159 for the 99 years, 306 for the months and 1 for the day, which with
    // the base makes 2451545.
    if (month < 3) {
        month += 9;
        year -= 1;
    } else {
        month -= 3;
    }
    const DWORD c = year / 100;
    const DWORD y = year - 100 * c;
    return (146097 * c) / 4 + (1461 * y) / 4 + (153 * month + 2) / 5 + day + kJulianBase;
}

// A two-digit year lies within 50 years of the current one; a distance of
// exactly 50 stays in the current century.
int WidenYear(int year) {
    if (year >= 100)
        return year;
    SYSTEMTIME now{};
    GetLocalTime(&now);
    int century = now.wYear / 100 * 100;
    const int yy = now.wYear - century;
    const int distance = yy > year ? yy - year : year - yy;
    // If the current year is 2024, 74 is 50 away and gives 2074, while 75 is 51 away and gives
    // 1975. In 2060 a typed 5 is 55 away on the low side and moves forward to 2105.
    if (distance > 50)
        century += year < yy ? 100 : -100;
    return year + century;
}

DWORD Today() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return CDate::ToJulian(now.wMonth, now.wDay, now.wYear);
}

int NameLookup(LPCTSTR text, const char* const* names, int count) {
    if (!text)
        return 0;
    const size_t length = std::strlen(text);
    if (length < 2)
        return 0;
    // The search runs from the last name down, so an ambiguous start goes to the later name: "Ju"
    // is July and "Ma" is May, while "Jun" still finds June.
    for (int i = count - 1; i >= 0; --i)
        if (std::strlen(names[i]) >= length && strncasecmp(names[i], text, length) == 0)
            return i + 1;
    return 0;
}

bool IsAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// One argument of a date pattern: a number, or a text for "%s".
struct PatternArg {
    long number = 0;
    std::string text;
    bool isText = false;
};

// Expands a pattern built by CDateSettings: "%%", "%d", "%0.2d", "%s" and
// the like, each directive taking the next argument.
std::string ExpandPattern(const char* pattern, const PatternArg* args, int argCount) {
    std::string out;
    int next = 0;
    for (const char* p = pattern; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            ++p;
            continue;
        }
        const char* spec = p++;
        while (*p && std::strchr("-0123456789.", *p))
            ++p;
        if (!*p)
            break;
        const std::string flags(spec + 1, p);
        const PatternArg empty;
        // A directive beyond the last argument prints the number 0 instead of reading past args.
        const PatternArg& arg = next < argCount ? args[next] : empty;
        ++next;
        char piece[64];
        if (*p == 's') {
            out += arg.isText ? arg.text : std::to_string(arg.number);
            continue;
        }
        if (arg.isText) {
            out += arg.text;
            continue;
        }
        // The flags are rejoined with "ld" because the number is a long: "%0.2d" becomes "%0.2ld",
        // which prints 5 as 05.
        std::string format = "%";
        format.append(flags, 0, 16);
        format += "ld";
        std::snprintf(piece, sizeof piece, format.c_str(), arg.number);
        out += piece;
    }
    return out;
}

PatternArg Number(long n) {
    PatternArg a;
    a.number = n;
    return a;
}

PatternArg Text(std::string s) {
    PatternArg a;
    a.text = std::move(s);
    a.isText = true;
    return a;
}

// The width is the count of M letters in the long picture. For March, 1 gives "3", 2 gives "03", 3
// gives "Mar" and 4 gives "March".
std::string MonthText(int month, int width) {
    char buf[16];
    switch (width) {
    case 1:
        std::snprintf(buf, sizeof buf, "%d", month);
        return buf;
    case 2:
        std::snprintf(buf, sizeof buf, "%02d", month);
        return buf;
    default: {
        const char* name = CDate::MonthName(month);
        std::string text = name ? name : "";
        return width == 3 ? text.substr(0, 3) : text;
    }
    }
}

} // namespace

BOOL IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

IMPLEMENT_SERIAL(CDate, CObject, 0)

CDate::CDate() : m_dwJulian(Today()) {}

void CDate::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_dwJulian;
    else
        ar >> m_dwJulian;
}

CArchive& operator<<(CArchive& ar, const CDate& date) {
    return ar << date.GetJulian();
}

CArchive& operator>>(CArchive& ar, CDate& date) {
    DWORD julian = 0;
    ar >> julian;
    date = CDate(julian);
    return ar;
}

DWORD CDate::ToJulian(WORD month, WORD day, WORD year) {
    // Widening comes before the check because the length of February depends on the full year.
    const int widened = WidenYear(year);
    if (!IsValidDate(month, day, static_cast<WORD>(widened)))
        return 0;
    return JulianOf(month, day, static_cast<DWORD>(widened));
}

BOOL CDate::IsValidDate(WORD month, WORD day, WORD year) {
    if (month < 1 || month > 12 || day < 1)
        return FALSE;
    const int length = month == 2 && IsLeapYear(year) ? 29 : kDaysInMonth[month - 1];
    return day <= length;
}

int CDate::DaysInYear(int year) {
    return IsLeapYear(year) ? 366 : 365;
}

void CDate::FromJulian(WORD& month, WORD& day, WORD& year) const {
    // A day number at or below the base would leave j at zero or wrapped, and 4 * j - 1 would be
    // meaningless.
    if (m_dwJulian <= kJulianBase) {
        month = day = year = 0;
        return;
    }
    // Undoes JulianOf, in 64 bits because 4 * j can exceed a DWORD. For 2451545, j is 730426, the
    // century count y is 19 and the days left over, d, are 36465; t becomes 1532, which gives
    // month 10 and day 1 of 1999.
    const uint64_t j = m_dwJulian - kJulianBase;
    uint64_t y = (4 * j - 1) / 146097;
    const uint64_t d = (4 * j - 1 - 146097 * y) / 4;
    const uint64_t t = (((4 * d + 3) % 1461) + 4) / 4 * 5 - 3;
    uint64_t m = t / 153;
    const uint64_t dd = (t - 153 * m + 5) / 5;
    y = 100 * y + (4 * d + 3) / 1461;
    // Months 10 and 11 of the March-based year are January and February of the next, so the
    // example ends as 1/1/2000.
    if (m > 9) {
        m -= 9;
        y += 1;
    } else {
        m += 3;
    }
    month = static_cast<WORD>(m);
    day = static_cast<WORD>(dd);
    year = static_cast<WORD>(y);
}

WORD CDate::GetMonth() const {
    WORD m, d, y;
    FromJulian(m, d, y);
    return m;
}

WORD CDate::GetDay() const {
    WORD m, d, y;
    FromJulian(m, d, y);
    return d;
}

WORD CDate::GetYear() const {
    WORD m, d, y;
    FromJulian(m, d, y);
    return y;
}

int CDate::GetDayOfWeek() const {
    // The first remainder is 0 on a Sunday; adding 6 and taking it again moves the 0 to Monday.
    // For 2451545 the steps give 6, 5 and finally 6, a Saturday.
    return static_cast<int>(((m_dwJulian + 1) % 7 + 6) % 7 + 1);
}

int CDate::GetDayOfYear() const {
    const WORD year = GetYear();
    // Counts from 31 December of the year before, so 1 January is day 1. JulianOf is used because
    // ToJulian would widen a year below 100.
    return static_cast<int>(m_dwJulian - JulianOf(12, 31, static_cast<DWORD>(year) - 1));
}

LPCTSTR CDate::MonthName(int month) {
    return month >= 1 && month <= 12 ? kMonths[month - 1] : nullptr;
}

LPCTSTR CDate::DayName(int weekday) {
    return weekday >= 1 && weekday <= 7 ? kDays[weekday - 1] : nullptr;
}

int CDate::MonthFromName(LPCTSTR text) {
    return NameLookup(text, kMonths, 12);
}

int CDate::DayFromName(LPCTSTR text) {
    return NameLookup(text, kDays, 7);
}

namespace {

// Reading state of CDate::Parse.
struct DateReader {
    const char* p;
    const char* longPattern;

    bool ReadNumber(long& value) {
        value = 0;
        while (*p && !IsAlnum(*p))
            ++p;
        if (!std::isdigit(static_cast<unsigned char>(*p)))
            return false;
        // The value stops growing once it reaches 32768, which keeps it far from overflow; digits
        // after that stay for the next read.
        while (std::isdigit(static_cast<unsigned char>(*p)) && value < 32768)
            value = value * 10 + (*p++ - '0');
        return true;
    }

    bool ReadMonthName(long& value) {
        value = 0;
        if (!*p)
            return true;
        while (*p && !IsAlnum(*p))
            ++p;
        char word[21];
        int n = 0;
        while (n < 20 && std::isalpha(static_cast<unsigned char>(*p)))
            word[n++] = *p++;
        word[n] = '\0';
        value = CDate::MonthFromName(word);
        return value != 0;
    }

    // Steps over a word that the long picture uses between its fields, such
    // as "de" in "d 'de' MMMM".
    void SkipSeparatorWord() {
        while (*p == ' ')
            ++p;
        size_t n = 0;
        while (n < 20 && IsAlnum(p[n]))
            ++n;
        if (n == 0)
            return;
        const std::string word(p, n);
        // The word must be followed by a blank or the end in the pattern. With "%d de %s de %d"
        // the "de" of "5 de May" is stepped over, while "May" is not found and stays for the next
        // read.
        for (const char* at = std::strstr(longPattern, word.c_str()); at;
             at = std::strstr(at + 1, word.c_str())) {
            if (at[n] == ' ' || at[n] == '\0') {
                p += n;
                return;
            }
        }
    }
};

} // namespace

DWORD CDate::Parse(LPCTSTR text, DWORD reference) {
    // Cleared first, so each refusal below leaves the object without a date.
    m_dwJulian = 0;
    if (!text)
        return 0;
    if (strcasecmp(text, "today") == 0) {
        m_dwJulian = Today();
        return m_dwJulian;
    }
    const CDateSettings& settings = CDateSettings::Get();
    const int order = settings.m_nShortOrder;
    const CDate ref(reference ? reference : Today());
    const long refYear = ref.GetYear();

    DateReader reader{text, settings.m_szLongYear};
    long num[3] = {0, 0, 0};
    // Index in num of the field given as a month name, or -1 while none was; the other of the
    // first two fields is then the day.
    int which = -1;
    int count = 0;

    bool ok = reader.ReadNumber(num[0]);
    if (!ok) {
        ok = reader.ReadMonthName(num[0]);
        if (ok)
            which = 0;
    }
    if (num[0] != 0)
        count = 1;

    if (ok) {
        reader.SkipSeparatorWord();
        ok = reader.ReadNumber(num[1]);
        if (!ok && which == -1) {
            ok = reader.ReadMonthName(num[1]);
            if (ok)
                which = 1;
        }
    }
    if (num[1] != 0)
        ++count;

    if (ok) {
        reader.SkipSeparatorWord();
        ok = reader.ReadNumber(num[2]);
        // With a day and a month but no third number, the reference supplies the year: "3/5" in
        // month-first order with a reference in 2024 is 5 March 2024. Under a year-first order
        // such text is refused.
        if (!ok && order != CDateSettings::ORDER_YEAR_FIRST && count == 2) {
            num[2] = refYear;
            ok = true;
        }
    } else {
        num[2] = 0;
    }
    if (num[2] != 0 || (ok && order != CDateSettings::ORDER_YEAR_FIRST))
        ++count;

    if (!ok || count < 1 || count > 3 || (count == 1 && which != -1))
        return 0;

    long month, day, year;
    if (count == 2) {
        if (which == -1)
            which = order == CDateSettings::ORDER_DAY_FIRST ? 1 : 0;
        month = num[which];
        day = num[1 - which];
        year = refYear;
    } else if (count == 3) {
        // A small last number under a year-first order is taken as the day. "2024-05-06" arrives
        // as 2024, 5, 6; the swap makes it 6, 5, 2024, and which = 1 picks 5 as the month and 6 as
        // the day. With 32 or more the last number stays the year.
        if (order == CDateSettings::ORDER_YEAR_FIRST && num[2] < 32) {
            std::swap(num[0], num[2]);
            which = 1;
        }
        if (which == -1)
            which = order == CDateSettings::ORDER_DAY_FIRST ? 1 : 0;
        month = num[which];
        day = num[1 - which];
        year = num[2];
    } else {
        return 0;
    }
    // A number too big for its field is no date, not some other date.
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 0 || year > 0xFFFF)
        return 0;
    // ToJulian still answers 0 for a day that the month lacks, such as 31 April.
    m_dwJulian =
        ToJulian(static_cast<WORD>(month), static_cast<WORD>(day), static_cast<WORD>(year));
    return m_dwJulian;
}

BOOL CDate::FromText(LPCTSTR text, DWORD& julian, DWORD reference) {
    julian = 0;
    if (!text)
        return FALSE;
    std::string s = text;
    // A year typed as zeros ("1/1/00") means 2000.
    size_t start = s.size();
    while (start > 2 && std::isdigit(static_cast<unsigned char>(s[start - 1])))
        --start;
    // For "1/1/00" start is 4 and the text becomes "1/1/2000". Left as 0, the year would be
    // widened around the current one and in 2051 would mean 2100.
    if (s.size() >= 3 && start < s.size() && s.find_first_not_of('0', start) == std::string::npos)
        s = s.substr(0, start) + "2000";
    CDate date(0);
    julian = date.Parse(s.c_str(), reference);
    return julian != 0;
}

BOOL CDate::FromWindow(CWnd* window, DWORD& julian, DWORD reference) {
    char text[31] = {};
    // Without a window the text stays empty, which FromText refuses.
    if (window && window->GetSafeHwnd())
        window->GetWindowText(text, sizeof text);
    return FromText(text, julian, reference);
}

int CDate::Format(const CDate& date, LPTSTR buffer, int size, int style) {
    if (!buffer || size <= 0)
        return 0;
    std::memset(buffer, 0, static_cast<size_t>(size));
    if ((style == STYLE_LONG || style == STYLE_LONG_NO_YEAR) && size < 28)
        return 0;
    if (style < STYLE_LONG || style > STYLE_WEEKDAY || !date.IsValid())
        return 0;

    const CDateSettings& s = CDateSettings::Get();
    WORD month, day, year;
    date.FromJulian(month, day, year);
    std::string text;
    PatternArg args[3];

    // The arguments go in the order the short pattern was compiled with, since its directives do
    // not say which field they show.
    auto shortDate = [&](long shownYear) {
        switch (s.m_nShortOrder) {
        case CDateSettings::ORDER_DAY_FIRST:
            args[0] = Number(day), args[1] = Number(month), args[2] = Number(shownYear);
            break;
        case CDateSettings::ORDER_YEAR_FIRST:
            args[0] = Number(shownYear), args[1] = Number(month), args[2] = Number(day);
            break;
        default:
            args[0] = Number(month), args[1] = Number(day), args[2] = Number(shownYear);
            break;
        }
        return ExpandPattern(s.m_szShortYear, args, 3);
    };
    // If the current year is 2024, 1980 is shown as 80, but 1950 keeps four digits because 50
    // would read back as 2050.
    auto shortYY = [&] {
        // A year that would read back in another century keeps its digits.
        const bool readsBack = WidenYear(year % 100) == year;
        return shortDate(readsBack ? year % 100 : year);
    };

    switch (style) {
    case STYLE_LONG:
    case STYLE_LONG_NO_YEAR: {
        // The month is passed as text even when shown in digits, because the long patterns hold
        // "%s" for it.
        const PatternArg m = Text(MonthText(month, s.m_nLongMonthWidth));
        if (style == STYLE_LONG) {
            switch (s.m_nLongOrder) {
            case CDateSettings::ORDER_DAY_FIRST:
                args[0] = Number(day), args[1] = m, args[2] = Number(year);
                break;
            case CDateSettings::ORDER_YEAR_FIRST:
                args[0] = Number(year), args[1] = m, args[2] = Number(day);
                break;
            default:
                args[0] = m, args[1] = Number(day), args[2] = Number(year);
                break;
            }
            text = ExpandPattern(s.m_szLongYear, args, 3);
        } else {
            if (s.m_nLongOrder == CDateSettings::ORDER_DAY_FIRST)
                args[0] = Number(day), args[1] = m;
            else
                args[0] = m, args[1] = Number(day);
            text = ExpandPattern(s.m_szLongNoYear, args, 2);
        }
        break;
    }
    case STYLE_SHORT:
        text = s.m_bShortYear4 ? shortDate(year) : shortYY();
        break;
    case STYLE_SHORT_YY:
        text = shortYY();
        break;
    case STYLE_SHORT_YYYY:
        text = shortDate(year);
        break;
    case STYLE_SHORT_NO_YEAR:
        if (s.m_nShortOrder == CDateSettings::ORDER_DAY_FIRST)
            args[0] = Number(day), args[1] = Number(month);
        else
            args[0] = Number(month), args[1] = Number(day);
        text = ExpandPattern(s.m_szShortNoYear, args, 2);
        break;
    case STYLE_MONTH:
        text = MonthText(month, s.m_nLongMonthWidth);
        break;
    case STYLE_YEAR:
        text = std::to_string(s.m_bShortYear4 ? year : year % 100);
        break;
    default: {
        const char* name = DayName(date.GetDayOfWeek());
        text = name ? name : "";
        if (s.m_bWeekdayAbbrev)
            text = text.substr(0, 3);
        break;
    }
    }
    // Text too long for the buffer is cut to size - 1 characters, and the cut length is returned.
    const size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

void DDX_Date(CDataExchange* pDX, int nIDC, CDate& date) {
    const HWND control = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        char text[80];
        CDate::Format(date, text, sizeof text, CDate::STYLE_LONG);
        ::SetWindowText(control, text);
        return;
    }
    DWORD julian = 0;
    if (!CDate::FromWindow(CWnd::FromHandle(control), julian, 0)) {
        AfxMessageBox("Invalid Date Format");
        // As in MFC, Fail throws, so control does not reach the assignment below.
        pDX->Fail();
    }
    date = CDate(julian);
}

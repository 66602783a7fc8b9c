/*
 * Turns the user's date pictures from the "Intl" section of WIN.INI into printf-like patterns, one
 * with and one without the year, for the short and the long date. Reading resets the settings,
 * takes the separator and then compiles both pictures, in that order, because the short picture is
 * split at the separator. A picture that does not compile gives way to a default one. CDate fills
 * the patterns in, so the recorded field order and month width must belong to the same picture as
 * the pattern.
 */
#include "controls/util/CDateSettings.h"

#include <cctype>
#include <cstring>
#include <string>

#include "platform/core/Profile.h"

namespace {

constexpr const char* kDefaultShort = "M/d/yy";
constexpr const char* kDefaultLong = "MMMM dd, yyyy";
// WIN.INI values are read into 50-character buffers.
constexpr size_t kPictureLimit = 49;

// Pattern text for a literal: a '%' in the user's picture is text, never a
// directive of the pattern.
std::string Escape(const std::string& literal) {
    std::string out;
    for (char c : literal) {
        out += c;
        if (c == '%')
            out += '%';
    }
    return out;
}

// Copies nothing when the text and its null do not fit.
bool Store(char* target, size_t capacity, const std::string& text) {
    if (text.size() >= capacity)
        return false;
    std::memcpy(target, text.c_str(), text.size() + 1);
    return true;
}

bool IsDateLetter(char c) {
    return c == 'd' || c == 'M' || c == 'y';
}

} // namespace

CDateSettings::CDateSettings() {
    Reset();
    ParsePatterns(kDefaultShort, kDefaultLong);
}

CDateSettings& CDateSettings::Get() {
    // WIN.INI is read once, on the first call. Later calls return the same object, so a caller
    // that changes it changes what CDate reads and writes from then on.
    static CDateSettings settings = [] {
        CDateSettings s;
        s.ReadIntl();
        return s;
    }();
    return settings;
}

void CDateSettings::Reset() {
    m_szSeparator[0] = '/';
    m_szSeparator[1] = '\0';
    m_szShortYear[0] = m_szShortNoYear[0] = '\0';
    m_szLongYear[0] = m_szLongNoYear[0] = '\0';
    m_nLongMonthWidth = 4;
    m_bShortYear4 = TRUE;
    m_bLongYear4 = TRUE;
    m_bWeekdayAbbrev = TRUE;
    m_nShortOrder = ORDER_MONTH_FIRST;
    m_nLongOrder = ORDER_MONTH_FIRST;
}

void CDateSettings::ReadIntl() {
    char separator[kPictureLimit + 1];
    char shortPicture[kPictureLimit + 1];
    char longPicture[kPictureLimit + 1];
    GetProfileString("Intl", "sDate", "/", separator, sizeof separator);
    GetProfileString("Intl", "sShortDate", kDefaultShort, shortPicture, sizeof shortPicture);
    GetProfileString("Intl", "sLongDate", kDefaultLong, longPicture, sizeof longPicture);
    ReadIntl(separator, shortPicture, longPicture);
}

void CDateSettings::ReadIntl(LPCTSTR sDate, LPCTSTR sShortDate, LPCTSTR sLongDate) {
    // A long picture without a weekday keeps the current m_bWeekdayAbbrev, so what an earlier
    // picture set has to be cleared first.
    Reset();
    // Only the first character of sDate is used; null or empty keeps the '/' from Reset.
    if (sDate && sDate[0])
        m_szSeparator[0] = sDate[0];
    const std::string shortPicture =
        std::string(sShortDate && sShortDate[0] ? sShortDate : kDefaultShort)
            .substr(0, kPictureLimit);
    const std::string longPicture =
        std::string(sLongDate && sLongDate[0] ? sLongDate : kDefaultLong).substr(0, kPictureLimit);
    ParsePatterns(shortPicture.c_str(), longPicture.c_str());
}

void CDateSettings::ParsePatterns(LPCTSTR shortPicture, LPCTSTR longPicture) {
    bool shortDone = false;
    std::string picture = shortPicture ? shortPicture : "";
    for (int attempt = 0; attempt < 4 && !shortDone; ++attempt) {
        shortDone = CompileShort(picture.c_str());
        if (!shortDone) {
            picture = kDefaultShort;
            // The default picture needs its own separator back: a user separator such as 'd' would
            // split "M/d/yy" in the wrong places.
            m_szSeparator[0] = '/';
        }
    }
    if (!shortDone) {
        // Fixed patterns for when no attempt compiled. The order is set along with them because
        // CDate chooses its arguments by it.
        std::strcpy(m_szShortNoYear, "%0.2d/%0.2d");
        std::strcpy(m_szShortYear, "%0.2d/%0.2d/%d");
        m_nShortOrder = ORDER_DAY_FIRST;
    }

    bool longDone = false;
    picture = longPicture ? longPicture : "";
    for (int attempt = 0; attempt < 4 && !longDone; ++attempt) {
        longDone = CompileLong(picture.c_str());
        if (!longDone)
            picture = kDefaultLong;
    }
    if (!longDone) {
        std::strcpy(m_szLongNoYear, "%0.2d %s");
        std::strcpy(m_szLongYear, "%0.2d %s %d");
        m_nLongOrder = ORDER_DAY_FIRST;
    }
}

bool CDateSettings::CompileShort(const char* pictureText) {
    std::string picture = pictureText;
    const char sep = m_szSeparator[0];
    if (picture.find(sep) == std::string::npos) {
        // The picture has a separator of its own: use ours in its place.
        char own = '\0';
        for (char c : picture) {
            const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lower != 'y' && lower != 'm' && lower != 'd') {
                own = c;
                break;
            }
        }
        // A picture of date letters alone, such as "ddMMyy", cannot be split into fields.
        if (!own)
            return false;
        // With '-' as the separator, "dd.MM.yyyy" is read on as "dd-MM-yyyy".
        for (char& c : picture)
            if (c == own)
                c = sep;
    }

    std::string fields[3];
    int count = 0;
    size_t start = 0;
    for (;;) {
        const size_t end = picture.find(sep, start);
        // Tested before the store to keep the index inside fields. A trailing separator, as in
        // "d.M.yyyy.", makes a fourth field and so refuses the picture.
        if (count == 3)
            return false;
        fields[count++] = picture.substr(start, end == std::string::npos ? end : end - start);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    if (count != 3)
        return false;

    std::string day, month, year;
    bool year4 = false;
    int order = -1;
    for (int i = 0; i < 3; ++i) {
        const std::string& f = fields[i];
        if (f.empty())
            return false;
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(f[0])));
        // A field must be one letter repeated, in either case; the blank in "d. M. yyyy" is enough
        // to refuse it.
        for (char c : f)
            if (std::tolower(static_cast<unsigned char>(c)) != letter)
                return false;
        const size_t n = f.size();
        if (letter == 'm') {
            if (!month.empty() || n > 4)
                return false;
            // The short date has no month names, so three or four letters also give a two-digit
            // number.
            month = n == 1 ? "%d" : "%0.2d";
        } else if (letter == 'd') {
            if (!day.empty() || n > 2)
                return false;
            day = n == 1 ? "%d" : "%0.2d";
        } else if (letter == 'y') {
            if (!year.empty() || (n != 2 && n != 4))
                return false;
            year = "%d";
            year4 = n == 4;
        } else {
            return false;
        }
        if (i == 0)
            order = letter == 'd' ? ORDER_DAY_FIRST
                                  : (letter == 'y' ? ORDER_YEAR_FIRST : ORDER_MONTH_FIRST);
    }

    const std::string s = Escape(std::string(1, sep));
    std::string withYear, noYear;
    // The pattern is rebuilt from the first field alone, not from the places of the others:
    // "M/yy/d" comes out as month, day, year.
    switch (order) {
    case ORDER_DAY_FIRST:
        withYear = day + s + month + s + year;
        noYear = day + s + month;
        break;
    case ORDER_YEAR_FIRST:
        withYear = year + s + month + s + day;
        noYear = month + s + day;
        break;
    default:
        withYear = month + s + day + s + year;
        noYear = month + s + day;
        break;
    }
    // Members are written only after this last test, so a refused picture leaves the earlier
    // patterns and order in place.
    if (withYear.size() >= sizeof m_szShortYear)
        return false;
    Store(m_szShortYear, sizeof m_szShortYear, withYear);
    Store(m_szShortNoYear, sizeof m_szShortNoYear, noYear);
    m_bShortYear4 = year4;
    m_nShortOrder = order;
    return true;
}

bool CDateSettings::CompileLong(const char* pictureText) {
    const std::string picture = pictureText;
    std::string withYear, noYear;
    bool seenDay = false, seenMonth = false, seenYear = false;
    int order = -1;
    int monthWidth = m_nLongMonthWidth;
    BOOL weekdayAbbrev = m_bWeekdayAbbrev;
    bool year4 = true;
    bool dropNextLiteral = false;
    // Where the literal just before the current token starts in noYear
    // (npos when the previous token was no literal).
    size_t lastLiteralAt = std::string::npos;

    auto appendLiteral = [](std::string& pattern, std::string text) {
        // Blanks at the start of a pattern are dropped. In "yyyy MMMM d" the blank after the year
        // would otherwise open the pattern without the year, which becomes "%s %d".
        if (pattern.empty()) {
            const size_t first = text.find_first_not_of(' ');
            text = first == std::string::npos ? std::string() : text.substr(first);
        }
        pattern += text;
    };
    auto setOrder = [&order](int o) {
        if (order < 0)
            order = o;
    };

    size_t i = 0;
    while (i < picture.size()) {
        const char c = picture[i];
        if (IsDateLetter(c)) {
            size_t n = 0;
            while (i < picture.size() && picture[i] == c) {
                ++n;
                ++i;
            }
            const bool followsLiteral = lastLiteralAt != std::string::npos;
            const size_t literalAt = lastLiteralAt;
            lastLiteralAt = std::string::npos;
            dropNextLiteral = false;
            if (c == 'M') {
                if (seenMonth || n > 4)
                    return false;
                seenMonth = true;
                // The pattern takes "%s" for any width; the width kept here later decides between
                // digits, a short name and the full name.
                monthWidth = static_cast<int>(n);
                withYear += "%s";
                noYear += "%s";
                setOrder(ORDER_MONTH_FIRST);
            } else if (c == 'd') {
                if (n >= 3 && n <= 4) {
                    // The weekday is never part of the date text.
                    weekdayAbbrev = n == 3;
                    // The literal after the weekday goes with it, so "dddd, MMMM dd, yyyy"
                    // compiles to "%s %0.2d, %d".
                    dropNextLiteral = true;
                    continue;
                }
                if (seenDay || n > 4)
                    return false;
                seenDay = true;
                const char* piece = n == 1 ? "%d" : "%0.2d";
                withYear += piece;
                noYear += piece;
                setOrder(ORDER_DAY_FIRST);
            } else {
                if (seenYear || (n != 2 && n != 4))
                    return false;
                seenYear = true;
                year4 = n == 4;
                withYear += "%d";
                // The literal before the year would be left hanging without it. For "MMMM dd,
                // yyyy" the comma and blank start at 8, and cutting there leaves "%s %0.2d".
                if (followsLiteral)
                    noYear.erase(literalAt);
                setOrder(ORDER_YEAR_FIRST);
            }
            continue;
        }

        std::string literal;
        if (c == '\'') {
            const size_t close = picture.find('\'', i + 1);
            // A quote that is never closed runs to the end of the picture.
            const size_t end = close == std::string::npos ? picture.size() : close;
            literal = picture.substr(i + 1, end - i - 1);
            i = close == std::string::npos ? picture.size() : close + 1;
        } else {
            // Blanks join the characters before them, so ", " is a single literal and is dropped
            // or cut as one.
            while (i < picture.size() && picture[i] != ' ' && picture[i] != '\'' &&
                   !IsDateLetter(picture[i]))
                literal += picture[i++];
            while (i < picture.size() && picture[i] == ' ')
                literal += picture[i++];
        }
        if (dropNextLiteral) {
            dropNextLiteral = false;
            continue;
        }
        literal = Escape(literal);
        // Only the first of several literals in a row sets the position. In "d 'de' MMMM 'de'
        // yyyy" the blank, the "de" and the next blank before the year are three literals, and all
        // are cut to leave "%d de %s".
        if (lastLiteralAt == std::string::npos)
            lastLiteralAt = noYear.size();
        appendLiteral(withYear, literal);
        appendLiteral(noYear, literal);
        if (lastLiteralAt > noYear.size())
            lastLiteralAt = noYear.size();
    }

    // A picture lacking the day, the month or the year is refused, and ParsePatterns goes on to
    // the default.
    if (!seenDay || !seenMonth || !seenYear)
        return false;
    if (withYear.size() >= sizeof m_szLongYear)
        return false;
    // As with the short picture, nothing is stored until all checks have passed.
    Store(m_szLongYear, sizeof m_szLongYear, withYear);
    Store(m_szLongNoYear, sizeof m_szLongNoYear, noYear);
    m_nLongMonthWidth = monthWidth;
    m_bWeekdayAbbrev = weekdayAbbrev;
    m_bLongYear4 = year4;
    m_nLongOrder = order;
    return true;
}

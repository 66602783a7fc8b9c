/*
 * Turns a day serial into display text, testing the three markers before the range check, which
 * would otherwise reduce them to an empty string like other negative serials.
 */
#include "sample/module/DaySerial.h"

#include <cstdio>

namespace standin {

namespace {

// Days from 1 January 1600 to 1 January 1970.
constexpr long kEpochOffset = 135140;
constexpr LONG kLastSerial = 876581; // 31 December 3999

} // namespace

std::string FormatDaySerial(LONG serial) {
    switch (serial) {
    case -3:
        return "VARIOUS";
    case -4:
        return "INHERIT";
    case -5:
        return "EXPIRED";
    default:
        break;
    }
    if (serial <= 0 || serial > kLastSerial)
        return std::string();
    // Civil date from a day count (proleptic Gregorian calendar).
    long z = static_cast<long>(serial) - kEpochOffset + 719468;
    // Years start on 1 March here, which puts the leap day last. Serial 60 gives z = 584388, era
    // 4, doe 0 and mp 0, hence 3/1/1600.
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long day = doy - (153 * mp + 2) / 5 + 1;
    const long month = mp < 10 ? mp + 3 : mp - 9;
    const long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char text[72];
    std::snprintf(text, sizeof text, "%ld/%ld/%ld", month, day, year);
    return text;
}

} // namespace standin

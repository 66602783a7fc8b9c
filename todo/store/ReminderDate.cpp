/*
 * Derives the horizon from today's date. Days and weeks are added to the day number itself; months
 * and years vary in length, so they are counted in calendar fields and turned into a day number by
 * DayInMonthOrNext.
 */
#include "todo/store/ReminderDate.h"

#include "controls/util/CDate.h"

namespace {

// The day `day` of a month, or the first of the next month when the month
// is shorter.
DWORD DayInMonthOrNext(int year, int month, int day) {
    if (CDate::IsValidDate(static_cast<WORD>(month), static_cast<WORD>(day),
                           static_cast<WORD>(year)))
        return CDate::ToJulian(static_cast<WORD>(month), static_cast<WORD>(day),
                               static_cast<WORD>(year));
    if (++month > 12) {
        month = 1;
        ++year;
    }
    return CDate::ToJulian(static_cast<WORD>(month), 1, static_cast<WORD>(year));
}

} // namespace

DWORD CalcReminderDate(BYTE type, BYTE count) {
    const CDate today;
    const DWORD day = today.GetJulian();
    switch (type) {
    case REMINDER_DAYS:
        return day + count;
    case REMINDER_WEEKS:
        return day + 7u * count;
    case REMINDER_MONTHS: {
        // Counting months from zero makes the carry a division: December plus 2 gives 11 + 2 = 13,
        // one year on and month 13 % 12 + 1 = 2.
        const int months = today.GetMonth() - 1 + count;
        return DayInMonthOrNext(today.GetYear() + months / 12, months % 12 + 1, today.GetDay());
    }
    case REMINDER_YEARS:
        return DayInMonthOrNext(today.GetYear() + count, today.GetMonth(), today.GetDay());
    default:
        return day;
    }
}

/*
 * Checks CalcReminderDate against a table of frozen todays, units and counts, comparing Julian day
 * numbers. The clock is frozen anew for each row before the call, because the function is handed
 * only a unit and a count and has to take today from the clock.
 */
#include "todo/store/ReminderDate.h"
#include "controls/util/CDate.h"
#include "todo/store/tests/ToDoFixture.h"

namespace reminder_date_test {

DWORD DaySerial(int month, int day, int year) {
    return CDate::ToJulian(static_cast<WORD>(month), static_cast<WORD>(day),
                           static_cast<WORD>(year));
}

struct HorizonCase {
    int todayMonth, todayDay, todayYear;
    BYTE type, count;
    int month, day, year;
};

using ReminderDate = ToDoFixture;

TEST_F(ReminderDate, HorizonByUnit) {
    // Expected days are written out, not computed: 25 December plus 10 days passes the 31st by
    // four and gives 1/4/2027.
    const HorizonCase cases[] = {
        {12, 12, 2026, REMINDER_DAYS, 10, 12, 22, 2026},
        {12, 25, 2026, REMINDER_DAYS, 10, 1, 4, 2027},
        {12, 12, 2026, REMINDER_WEEKS, 3, 1, 2, 2027},
        {11, 15, 2026, REMINDER_MONTHS, 3, 2, 15, 2027},
        {1, 15, 2026, REMINDER_MONTHS, 24, 1, 15, 2028},
        {12, 31, 2026, REMINDER_MONTHS, 2, 3, 1, 2027}, // 31 February: first of March
        {1, 31, 2026, REMINDER_MONTHS, 1, 3, 1, 2026},  // same year, same rule
        {2, 29, 2028, REMINDER_YEARS, 1, 3, 1, 2029},   // no 29 February next year
        {2, 29, 2028, REMINDER_YEARS, 4, 2, 29, 2032},
        {12, 12, 2026, 7, 5, 12, 12, 2026}, // unknown unit: today
    };
    for (const auto& c : cases) {
        FrozenDay::FreezeOn(c.todayYear, c.todayMonth, c.todayDay);
        // type and count are BYTEs, which a stream would print as characters, hence the int casts.
        EXPECT_EQ(CalcReminderDate(c.type, c.count), DaySerial(c.month, c.day, c.year))
            << c.todayMonth << "/" << c.todayDay << "/" << c.todayYear << " type " << int(c.type)
            << " count " << int(c.count);
    }
}

} // namespace reminder_date_test

// The reminder horizon: the last day on which a due to-do item counts as due
// for a reminder, today plus a number of days, weeks, months or years.
#pragma once

#include "platform/core/WinTypes.h"

enum ReminderType : BYTE {
    REMINDER_DAYS = 0,
    REMINDER_WEEKS = 1,
    REMINDER_MONTHS = 2,
    REMINDER_YEARS = 3,
};

// The horizon's day number.  A day of the month that the target month lacks
// (31 January plus one month, 29 February plus one year) becomes the first
// day of the following month.  An unknown type gives today.
DWORD CalcReminderDate(BYTE type, BYTE count);

// Form-field dates: a signed day count from 1 January 1600 (0) to
// 31 December 3999 (876581), with a few negative values reserved as markers.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

// Reserved day serials.
constexpr int DATE_SERIAL_INVALID = -1;
constexpr int DATE_SERIAL_TODAY = -2;
constexpr int DATE_SERIAL_VARIOUS = -3;
constexpr int DATE_SERIAL_INHERIT = -4;
constexpr int DATE_SERIAL_EXPIRED = -5;
constexpr int DATE_SERIAL_LAST = 876581; // 31 December 3999

// The year a two-digit year (0..99) stands for: the one year with those last
// two digits from the current year minus 79 to the current year plus 20.
// Other years are returned unchanged.
int WidenTwoDigitYear(int year);
// TRUE when a year shown with its last two digits reads back as itself.
BOOL ShowsAsTwoDigitYear(int year);

BOOL IsValidDate(int day, int month, int year);
// -1 when the date is not valid.
int DateToSerial(int day, int month, int year);
// -1 (and any other value outside the serial range) gives 0/0/0.
void SerialToDate(int serial, short& day, short& month, short& year);
// Month, day and an optional year (the current one when missing); -1 when the
// text is not a valid date.
int ParseDate(LPCTSTR text);
// "month/day/year"; serial 0 and the reserved values give an empty text.
void FormatDate(int serial, CString& out);
// The text shown in a date field of the given width.
void FormatDateStyled(CString& out, int width, int serial);

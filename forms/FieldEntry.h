// How the texts typed into form fields become values: numbers and
// percentages in their least unit, dates as day serials.  The texts come
// from the keyboard or the clipboard, so every reader takes any bytes and
// refuses what it cannot read instead of guessing.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

namespace field_entry {

// A number typed into a field with `places` decimals, as the number times
// 10 to the power `places`; FALSE when it does not read or lies outside
// the range a field can hold.
BOOL ReadNumber(LPCTSTR text, int places, LONG& value);
// A whole number (a bookkeeper's total) in the least unit of a field with
// `places` decimals; FALSE when the field cannot hold it, with `value` then
// the largest whole number the field holds on the same side of zero.
BOOL WholeInFieldUnit(long long whole, int places, LONG& value);
// An amount in cents (a bookkeeper's exact total) in the least unit of a
// field with `places` decimals, rounded half away from zero where the field
// holds fewer than two; FALSE when the field cannot hold it, with `value`
// then the largest the field holds on the same side of zero.
BOOL CentsInFieldUnit(long long cents, int places, LONG& value);
// The end of the refusal message for a field with `places` decimals.
LPCTSTR NumberRangeText(int places);
// "Number out of range.  The valid range\nis from " and the range text.
CString NumberRefusal(int places);

// A percentage from 0 to 100, in the field's least unit.
BOOL ReadPercent(LPCTSTR text, int places, LONG& value);
extern const char kPercentRefusal[];

// Month, day and an optional year (two or four digits); the day serial or
// -1 for a refused text.
int ParseDateEntry(LPCTSTR text);
// A whole entry of a date field of `width` characters: the markers for
// "Various", "Inherited" and "Expired", month and year in width 5, else
// as ParseDateEntry.
int ReadDate(LPCTSTR text, int width);
// The refusal message of a date field of `width` characters.
LPCTSTR DateRefusal(int width);

} // namespace field_entry

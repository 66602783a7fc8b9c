// How field values read as text on the page: dates by field width,
// identification and telephone numbers in their groups, numbers and
// percentages by their decimal places.
#pragma once

#include "platform/core/CString.h"

// "Various", "Inherited", "Expired" for the markers (their first three
// letters in width-5 fields), blank below 1, else month/day/year, or
// month/year in width 5.  The year shows two digits only when those read
// back as the same year.
CString FormatFieldDate(int serial, int width);
// Nine digits as "999 - 99 - 9999"; any other text as it is.
CString FormatIdNumber(LPCTSTR value);
// Ten digits as "999 / 999 - 9999"; any other text as it is.
CString FormatPhoneNumber(LPCTSTR value);
// A number in its least unit with `places` decimals, as shown in a field of
// `maxLength` characters.
CString FormatFieldNumber(long value, int places, int maxLength);

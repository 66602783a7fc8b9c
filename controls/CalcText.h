// The texts of the calculator edit: values printed by mode with thousands
// separators, the sign and "$" moved to the front, and money read back.
#pragma once

#include "platform/core/CString.h"

namespace CalcText {

enum Mode { kCurrency = 0, kPercent = 1 }; // any other mode is a plain number

// Thousands separators before the point; digits after it are never grouped.
CString InsertThousands(const CString& text);
// The text as the edit shows it: no old separators, a "-" or "$" that
// stands inside moved to the front ("-" first), new separators.
CString Regroup(const CString& text);
// A value in a mode with `decimals` places; below 1e-16 in size it is "0".
CString FormatValue(double value, int mode, int decimals);
// At most `cap` characters (0: all): a leading "-" or "(" makes it negative,
// and of the rest only digits and "." count.  No number gives 0.
double ParseMoney(const char* text, int cap = 31);
// The C library's reading: it stops at the first character it cannot use.
double ParseNumber(const char* text);
CString WithoutSeparators(const CString& text);

} // namespace CalcText

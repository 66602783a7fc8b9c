// Day serials as the form fields hold them: days counted from 1 January 1600
// (serial 0), with three negative markers.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

namespace standin {

// "month/day/year" without leading zeros; empty for 0 and for serials
// outside 1600 to 3999; the markers -3, -4, -5 as "VARIOUS", "INHERIT",
// "EXPIRED".
std::string FormatDaySerial(LONG serial);

} // namespace standin

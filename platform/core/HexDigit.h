// The value of one hexadecimal digit, as the %HH escapes of stored names,
// settings and search paths write it.
#pragma once

namespace platform {

// 0 to 15 for '0'-'9', 'A'-'F' and 'a'-'f'; -1 for any other character.
int HexDigit(char c);

} // namespace platform

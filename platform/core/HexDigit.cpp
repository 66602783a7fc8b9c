/*
 * Finds a character's hex value by testing three ranges in turn.
 */
#include "platform/core/HexDigit.h"

namespace platform {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // Zero would read as the digit '0'.
    return -1;
}

} // namespace platform

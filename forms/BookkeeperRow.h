// One row of a bookkeeper register as it is stored in the business file:
// 40 bytes, little-endian.
#pragma once

#include <cstdint>

struct BookkeeperRow {
    // Day number; 0 (or a damaged value with the top bit set) is no date.
    uint32_t date;
    // NUL-terminated; at most 30 characters are typed.
    char description[32];
    // In cents.
    int32_t amount;

    bool IsEmpty() const { return date == 0 && amount == 0 && description[0] == 0; }
};
static_assert(sizeof(BookkeeperRow) == 40, "a stored register row is 40 bytes");

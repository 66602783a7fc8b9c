/*
 * Checks MulDiv against a table: exact halves round away from zero, products may need 64 bits, and
 * -1 reports a zero divisor or a quotient too large for int.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/core/MulDiv.h"

TEST(MulDiv, RoundsHalfAwayFromZeroThroughA64BitProduct) {
    const struct {
        int a, b, c, result;
    } cases[] = {
        {120, 96, 720, 16},
        {80, 96, 720, 11},
        {160, 600, 720, 133},
        {1, 1, 2, 1},
        {-1, 1, 2, -1},
        {1, -3, 2, -2},
        {-5, -3, 2, 8},
        {200, 300, 1000, 60},
        {7, 1, 0, -1},
        {INT_MAX, 4, 2, -1},
        {INT_MAX, 2, 4, 1073741824},
        {0, 5, 3, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

/*
 * Checks hex digit values and the refusals.
 */
#include <gtest/gtest.h>

#include "platform/core/HexDigit.h"

namespace hex_digit_test {

TEST(HexDigit, ReadsBothCasesAndRefusesTheRest) {
    // The refused characters include the direct neighbours of each range: '/' and ':', '@' and
    // 'G', '`' and 'g'.
    const struct {
        char c;
        int value;
    } cases[] = {
        {'0', 0},  {'9', 9},  {'A', 10}, {'F', 15}, {'a', 10}, {'f', 15}, {'G', -1},
        {'g', -1}, {'/', -1}, {':', -1}, {'@', -1}, {'`', -1}, {'%', -1}, {'\0', -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::HexDigit(c.c), c.value) << c.c;
}

} // namespace hex_digit_test

/*
 * Checks that a frozen clock moves only through Advance, for ticks and calendar alike, and that
 * the real clock runs again after Unfreeze.
 */
#include <gtest/gtest.h>

#include "platform/core/Clock.h"

namespace clock_test {

struct FrozenClock : ::testing::Test {
    // The frozen state is shared by the process, so it is lifted even when a test fails.
    void TearDown() override { platform::Clock::Unfreeze(); }
};

TEST_F(FrozenClock, AdvancesOnlyByHandAndRollsOverCalendarFields) {
    SYSTEMTIME t{2024, 2, 0, 28, 23, 59, 59, 500};
    platform::Clock::Freeze(t, 1000);
    EXPECT_EQ(GetTickCount(), 1000u);
    EXPECT_EQ(GetTickCount(), 1000u);
    // 59.500 s plus 600 ms passes midnight with 100 ms left over.
    platform::Clock::Advance(600);
    EXPECT_EQ(GetTickCount(), 1600u);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    EXPECT_EQ(now.wYear, 2024);
    EXPECT_EQ(now.wMonth, 2);
    EXPECT_EQ(now.wDay, 29); // leap day
    EXPECT_EQ(now.wHour, 0);
    EXPECT_EQ(now.wSecond, 0);
    EXPECT_EQ(now.wMilliseconds, 100);
    EXPECT_EQ(now.wDayOfWeek, 4); // a Thursday
}

TEST(Clock, RealClockMovesForward) {
    platform::Clock::Unfreeze();
    DWORD a = GetTickCount();
    SYSTEMTIME now{};
    GetLocalTime(&now);
    EXPECT_GE(now.wYear, 2024);
    EXPECT_GE(GetTickCount(), a);
}

} // namespace clock_test

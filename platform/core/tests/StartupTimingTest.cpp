/*
 * Checks that startup time is counted from a stamp in an environment variable, or from the process
 * start if the value is not a usable stamp, and that the first frame is reported once.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/core/StartupTiming.h"

namespace startup_timing_test {

TEST(StartupTiming, MeasuresFromTheLaunchersStampOrTheProcessStartAndReportsOnce) {
    ::unsetenv("QOR_STARTUP_TIMING");
    EXPECT_FALSE(platform::StartupTiming::Enabled());
    // Refused while timing is off, and this must not use up the single report expected further
    // down.
    EXPECT_FALSE(platform::StartupTiming::ReportFirstFrame());

    timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // The stamp is in nanoseconds on the monotonic clock; set five seconds back, it must give at
    // least 5000 milliseconds.
    const long long fiveSecondsAgo =
        (static_cast<long long>(now.tv_sec) - 5) * 1000000000LL + now.tv_nsec;
    ::setenv("QOR_STARTUP_TIMING", std::to_string(fiveSecondsAgo).c_str(), 1);
    const double since = platform::StartupTiming::MillisecondsSinceStart();
    EXPECT_GE(since, 5000.0);
    EXPECT_LT(since, 60000.0);

    // Any other value: from the start the kernel recorded for this process,
    // which began before this test and not long ago.
    ::setenv("QOR_STARTUP_TIMING", "1", 1);
    const double running = platform::StartupTiming::MillisecondsSinceStart();
    EXPECT_GT(running, 0.0);
    EXPECT_LT(running, 3600.0 * 1000);

    EXPECT_TRUE(platform::StartupTiming::ReportFirstFrame());
    EXPECT_FALSE(platform::StartupTiming::ReportFirstFrame()) << "once per process";
    ::unsetenv("QOR_STARTUP_TIMING");
}

} // namespace startup_timing_test

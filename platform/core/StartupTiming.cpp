/*
 * Measures the time from process launch to the first frame and prints it once to stderr. One
 * environment variable both switches the report on and may carry the launch time; without a usable
 * time, the kernel's start record serves.
 */
#include "platform/core/StartupTiming.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace platform {
namespace {

double NowNs(clockid_t clock) {
    timespec t;
    ::clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// The kernel's record of the process start, in ticks since boot (field 22).
double KernelStartNs() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    std::getline(in, line);
    // The process name before this parenthesis may itself hold blanks or ')', so fields are
    // counted from the last one.
    const size_t close = line.rfind(')');
    if (close == std::string::npos)
        return NowNs(CLOCK_BOOTTIME);
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    // The first field read is number 3, so the loop leaves field 22 in the string.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    const double ticks = std::strtod(field.c_str(), nullptr);
    // At 100 ticks a second, 250 ticks become 2.5e9 ns.
    return ticks * 1e9 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

} // namespace

bool StartupTiming::Enabled() {
    const char* value = std::getenv("QOR_STARTUP_TIMING");
    return value && *value;
}

double StartupTiming::MillisecondsSinceStart() {
    const char* value = std::getenv("QOR_STARTUP_TIMING");
    char* end = nullptr;
    const double launch = value ? std::strtod(value, &end) : 0;
    // A plain "1" only enables the report; a larger number is taken as CLOCK_MONOTONIC
    // nanoseconds.
    if (value && end != value && *end == '\0' && launch > 1)
        return (NowNs(CLOCK_MONOTONIC) - launch) / 1e6;
    return (NowNs(CLOCK_BOOTTIME) - KernelStartNs()) / 1e6;
}

bool StartupTiming::ReportFirstFrame() {
    static std::atomic<bool> reported{false};
    // The exchange lets just one caller through, even across threads.
    if (!Enabled() || reported.exchange(true))
        return false;
    std::fprintf(stderr, "first frame after %.3f ms\n", MillisecondsSinceStart());
    std::fflush(stderr);
    return true;
}

} // namespace platform

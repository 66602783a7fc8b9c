/*
 * Times work by the difference between two readings of one clock: CPU time of the calling thread,
 * or a steady wall clock. Their starting points are unrelated, so readings of the two must not be
 * mixed.
 */
#include "bench/harness/BenchTiming.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>

namespace bench {

double ThreadSeconds() {
    timespec t;
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double WallSeconds() {
    using Steady = std::chrono::steady_clock;
    return std::chrono::duration<double>(Steady::now().time_since_epoch()).count();
}

double SecondsPerCall(const std::function<void()>& work, double minimum, bool waits) {
    // Looked up once per process, so changing the environment after the first call has no effect.
    static const bool wallOnly = std::getenv("QOR_BENCH_WALL_TIME") != nullptr;
    waits = waits || wallOnly;
    long calls = 0;
    const double start = waits ? WallSeconds() : ThreadSeconds();
    double elapsed = 0;
    // Work runs before the first check, so a minimum of 0 gives exactly one call and the division
    // has a nonzero count.
    do {
        work();
        ++calls;
        elapsed = (waits ? WallSeconds() : ThreadSeconds()) - start;
    } while (elapsed < minimum);
    return elapsed / static_cast<double>(calls);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace bench

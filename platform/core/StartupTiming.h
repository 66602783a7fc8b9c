// The start-up timing mode: with QOR_STARTUP_TIMING in the environment a
// program says on stderr how long it took from its process's start to its
// first painted frame, and a timing run ends there.  The variable may hold
// the launcher's CLOCK_MONOTONIC time in nanoseconds, taken just before it
// started the process (the benchmarks do that, so exec and loading count);
// any other value measures from the start the kernel recorded.
#pragma once

namespace platform {

class StartupTiming {
public:
    static bool Enabled();
    // Prints the time once per process; true when this call printed it.
    static bool ReportFirstFrame();
    // Milliseconds from the process's start until now.
    static double MillisecondsSinceStart();
};

} // namespace platform

// The one clock every time query of the program reads.  In a normal run it
// follows the system clock; tests freeze it at a chosen moment and move it on
// by hand, so timers, splash delays and date defaults are repeatable and no
// test ever sleeps.
#pragma once

#include <cstdint>

#include "platform/core/WinTypes.h"

namespace platform {

class Clock {
public:
    // Milliseconds since the process started (or since the frozen start).
    static uint64_t Milliseconds();
    // The tick count as a program polls it (GetTickCount): the same as
    // Milliseconds, except that on a frozen clock every
    // kPollsPerMillisecond reads of an unchanged value move the clock on by
    // one millisecond, so a busy wait on the tick count always ends.
    static uint64_t Poll();
    static constexpr int kPollsPerMillisecond = 64;
    // Local wall-clock time, as milliseconds since 1970-01-01 local midnight.
    static int64_t LocalEpochMilliseconds();

    // Freezes the clock at the given local time; the tick count restarts at
    // `ticks`.  Milliseconds and local time then move only through Advance.
    static void Freeze(const SYSTEMTIME& local, uint64_t ticks = 0);
    static void Advance(uint64_t ms);
    static bool IsFrozen();
    // Back to the system clock.
    static void Unfreeze();
};

} // namespace platform

DWORD GetTickCount();
// Waits; on a frozen clock the wait is only the clock moving on.
void Sleep(DWORD ms);
void GetLocalTime(LPSYSTEMTIME st);
// There are no time zones in the system: system time is local time.
void GetSystemTime(LPSYSTEMTIME st);

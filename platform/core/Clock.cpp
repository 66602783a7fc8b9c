/*
 * Supplies the tick count, the local time and Sleep from one clock that either runs in real time
 * or stands frozen at set values. The state is one shared ClockState, read and changed under its
 * mutex. While frozen, time moves through Advance, which Sleep uses, and through Poll, which
 * GetTickCount uses; both move ticks and local time together. The civil date helpers convert
 * between calendar dates and day numbers for the local time.
 */
#include "platform/core/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

namespace platform {
namespace {

struct ClockState {
    std::mutex lock;
    bool frozen = false;
    uint64_t frozenTicks = 0;
    int64_t frozenLocalMs = 0;
    // Busy waits on a frozen clock: reads of one unchanged tick count.
    uint64_t lastPolled = UINT64_MAX;
    int samePolls = 0;
    // Origin of the running tick count, which therefore starts near 0 when the state is first
    // used.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

ClockState& State() {
    static ClockState state;
    return state;
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as months of the year before, which puts the leap day at the end
    // of the counted year.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of a year that starts on 1 March. For 1970-01-01 the month index is 10, giving 306; with
    // year 369 of era 4 the sum is 584388 + 135080 - 719468 = 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil. Day 0 gives era 4, day 135080 of the era, year 369 and day 306, which
// comes back as 1970-01-01.
void CivilFromDays(int64_t z, int& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365, so that the last days of the era's years do
    // not slip into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

} // namespace

uint64_t Clock::Milliseconds() {
    ClockState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.frozen)
        return s.frozenTicks;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - s.start)
                                     .count());
}

// Counts the local wall-clock time as if it were UTC, so the result includes the zone offset and
// must not be mixed with true epoch times.
int64_t Clock::LocalEpochMilliseconds() {
    ClockState& s = State();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.frozen)
            return s.frozenLocalMs;
    }
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    int64_t ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    int64_t days = DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return ((days * 24 + local.tm_hour) * 60 + local.tm_min) * 60000 + local.tm_sec * 1000 + ms;
}

// The date fields must form a valid date, as nothing checks them. The day of the week is not read;
// GetLocalTime works it out from the day number.
void Clock::Freeze(const SYSTEMTIME& local, uint64_t ticks) {
    ClockState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.frozen = true;
    s.frozenTicks = ticks;
    int64_t days = DaysFromCivil(local.wYear, local.wMonth, local.wDay);
    s.frozenLocalMs = ((days * 24 + local.wHour) * 60 + local.wMinute) * 60000 +
                      local.wSecond * 1000 + local.wMilliseconds;
}

uint64_t Clock::Poll() {
    ClockState& s = State();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.frozen) {
            // A loop that waits for the tick count to move would wait for
            // ever on a frozen clock; after many reads of the same value the
            // clock moves on by a millisecond, so such a loop ends.
            if (s.frozenTicks == s.lastPolled) {
                // The first read of a value stores it and the following ones are counted. If the
                // limit were 3, four reads would return T, T, T and T+1.
                if (++s.samePolls >= kPollsPerMillisecond) {
                    s.samePolls = 0;
                    ++s.frozenTicks;
                    ++s.frozenLocalMs;
                }
            } else {
                s.lastPolled = s.frozenTicks;
                s.samePolls = 0;
            }
            return s.frozenTicks;
        }
    }
    // Called after the guard's block has ended, because Milliseconds locks the same mutex and it
    // is not recursive.
    return Milliseconds();
}

void Clock::Advance(uint64_t ms) {
    ClockState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.frozen)
        return;
    s.frozenTicks += ms;
    s.frozenLocalMs += static_cast<int64_t>(ms);
}

bool Clock::IsFrozen() {
    ClockState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.frozen;
}

// The tick count returns to real time since the start, so it can jump in either direction.
void Clock::Unfreeze() {
    ClockState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.frozen = false;
}

} // namespace platform

DWORD GetTickCount() {
    // Cut to 32 bits, the count wraps after about 49.7 days; unsigned subtraction of two readings
    // still gives the right interval across one wrap.
    return static_cast<DWORD>(platform::Clock::Poll());
}

void Sleep(DWORD ms) {
    // On a frozen clock the call returns at once and time moves on by ms, so waiting code makes
    // progress without a real delay.
    if (platform::Clock::IsFrozen())
        platform::Clock::Advance(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void GetLocalTime(LPSYSTEMTIME st) {
    int64_t ms = platform::Clock::LocalEpochMilliseconds();
    // Rounds down for times before 1970 too, so rest is never negative: -1 ms gives day -1 and
    // rest 86399999, which is 23:59:59.999 on 1969-12-31.
    int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
    int64_t rest = ms - days * 86400000;
    int y;
    unsigned m, d;
    platform::CivilFromDays(days, y, m, d);
    st->wYear = static_cast<WORD>(y);
    st->wMonth = static_cast<WORD>(m);
    st->wDay = static_cast<WORD>(d);
    // 1970-01-01 was a Thursday.
    st->wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7);
    st->wHour = static_cast<WORD>(rest / 3600000);
    st->wMinute = static_cast<WORD>(rest / 60000 % 60);
    st->wSecond = static_cast<WORD>(rest / 1000 % 60);
    st->wMilliseconds = static_cast<WORD>(rest % 1000);
}

void GetSystemTime(LPSYSTEMTIME st) {
    GetLocalTime(st);
}

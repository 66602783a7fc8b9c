// How the benchmarks that set a figure against a baseline time both sides:
// wall-clock milliseconds per pass, the baseline over a fixed number of
// rounds and the program's own work over the benchmark's loop.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace bench {

// Milliseconds per call of `round(i)`, called for i = 0 to rounds - 1.
template <class Round> double MsPerRound(int rounds, Round&& round) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        round(i);
    const auto spent = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::milli>(spent).count() / std::max(1, rounds);
}

// Milliseconds per pass of `state`'s loop, each pass one call of `pass()`.
template <class Pass> double MsPerPass(benchmark::State& state, Pass&& pass) {
    long passes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        pass();
        ++passes;
    }
    const auto spent = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::milli>(spent).count() /
           static_cast<double>(std::max(1L, passes));
}

} // namespace bench

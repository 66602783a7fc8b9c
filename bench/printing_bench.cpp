/*
 * Measures the BPE codec and the PCL interpreter over one generated form page. Each benchmark
 * prepares its input before the timing loop, so setup stays out of the figures. Throughput is
 * counted in bytes of the unpacked page throughout, which lets expansion be read directly against
 * the plain copy.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/harness/CountingRecordSink.h"
#include "bench/harness/SampleFormPage.h"
#include "printing/BpeCompressor.h"
#include "printing/BpeExpander.h"
#include "printing/PclInterpreter.h"

namespace {

std::string SampleFormPage() {
    return bench::SampleFormPage(300);
}

std::vector<BYTE> Packed(const std::string& s) {
    return BpeCompressor::Compress(reinterpret_cast<const BYTE*>(s.data()), s.size());
}

void BM_BpeExpand(benchmark::State& state) {
    const std::string page = SampleFormPage();
    const std::vector<BYTE> packed = Packed(page);
    std::vector<BYTE> out;
    out.reserve(page.size());
    for (auto _ : state) {
        // Clearing keeps the reserved capacity, so passes are not charged for growing the vector
        // again.
        out.clear();
        BpeExpander::ExpandAll(packed.data(), packed.size(), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_BpeExpand);

// The floor for expansion: copying the expanded bytes once.
void BM_BpeExpandMemcpyBaseline(benchmark::State& state) {
    const std::string page = SampleFormPage();
    std::vector<BYTE> out(page.size());
    for (auto _ : state) {
        std::memcpy(out.data(), page.data(), page.size());
        benchmark::DoNotOptimize(out.data());
        // Makes the compiler assume the copied bytes are read, so it cannot drop the repeated
        // copy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_BpeExpandMemcpyBaseline);

void BM_BpeCompress(benchmark::State& state) {
    const std::string page = SampleFormPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(Packed(page));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_BpeCompress);

void BM_PclInterpret(benchmark::State& state) {
    const std::string page = SampleFormPage();
    bench::CountingRecordSink sink;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PclInterpret(&sink, reinterpret_cast<const BYTE*>(page.data()), page.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
    // The sink counts across all iterations, so the total is divided by the run's time to give
    // records per second.
    state.counters["records"] =
        benchmark::Counter(static_cast<double>(sink.records), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PclInterpret);

} // namespace

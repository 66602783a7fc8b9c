#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "printing/BpeCompressor.h"
#include "printing/BpeExpander.h"
#include "printing/PclInterpreter.h"

namespace {

// A PCL form page much like the downloaded ones: positioned text, font
// changes and rules.
std::string SampleFormPage() {
    std::string page = "\x1b"
                       "E\x1b&l0O\x1b(8U\x1b(s0p12h10v0s0b3T";
    for (int line = 0; line < 300; ++line) {
        page += "\x1b&a" + std::to_string(100 + (line % 7) * 360) + "h" +
                std::to_string(200 + line * 24) + "V";
        page += (line % 5 == 0) ? "\x1b(s1p10v0s3b4148T" : "\x1b(s0p12h10v0s0b3T";
        page += "Line " + std::to_string(line) + " Net profit or (loss) from business\r\n";
        if (line % 10 == 0)
            page += "\x1b*c1200a4b0P";
    }
    return page;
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

class CountingSink : public PclRecordSink {
public:
    int EmitText(const char*, const BYTE*) override {
        ++records;
        return 1;
    }
    int64_t records = 0;
};

void BM_PclInterpret(benchmark::State& state) {
    const std::string page = SampleFormPage();
    CountingSink sink;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PclInterpret(&sink, reinterpret_cast<const BYTE*>(page.data()), page.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
    state.counters["records"] =
        benchmark::Counter(static_cast<double>(sink.records), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PclInterpret);

} // namespace

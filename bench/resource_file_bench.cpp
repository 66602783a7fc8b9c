// Entry lookups and reads through the resource-file reader, against reading
// the same bytes from a plain file at a known offset.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/core/CResourceFile.h"

namespace {

constexpr int kEntries = 2000;
constexpr int kEntrySize = 512;

// Writes a resource file of equal-sized entries in three parts: an 88-byte header, a directory,
// then the data. Index i means the same entry in names and offsets, which lets the plain read
// fetch what the reader looks up by name.
struct PackedFile {
    std::string path;
    std::vector<std::string> names;
    std::vector<long> offsets;

    PackedFile() {
        path = (std::filesystem::temp_directory_path() /
                ("qor_bench_" + std::to_string(::getpid()) + ".ovl"))
                   .string();
        std::vector<unsigned char> bytes(88, 0);
        const std::string magic = "TARVICK TECHNOLOGY RESOURCE FILE\x1A";
        std::copy(magic.begin(), magic.end(), bytes.begin());
        // The entry count is stored low byte first: 2000 is 0x07D0, written as D0 07.
        bytes[82] = kEntries & 0xFF;
        bytes[83] = kEntries >> 8;
        for (int i = 0; i < kEntries; ++i)
            names.push_back("WEV" + std::to_string(i));
        // Directory records vary in length, so their total must be known before an offset can be
        // written. Each takes 7 fixed bytes (2 for size, 4 for offset, 1 for name length) plus its
        // name. Here that is 88 + 14000 + 12890 = 26978, where entry 0's data begins; entry 1
        // follows at 27490.
        size_t data = 88;
        for (const auto& n : names)
            data += 7 + n.size();
        for (int i = 0; i < kEntries; ++i) {
            const size_t offset = data + static_cast<size_t>(i) * kEntrySize;
            offsets.push_back(static_cast<long>(offset));
            bytes.push_back(kEntrySize & 0xFF);
            bytes.push_back(kEntrySize >> 8);
            // Low byte first again: 26978 is 0x6962, written as 62 69 00 00.
            for (int b = 0; b < 4; ++b)
                bytes.push_back((offset >> (8 * b)) & 0xFF);
            bytes.push_back(static_cast<unsigned char>(names[i].size()));
            bytes.insert(bytes.end(), names[i].begin(), names[i].end());
        }
        // Data goes in the same order as the directory, or the offsets would be wrong. The fill
        // byte is i modulo 256, so entries 0 and 256 hold the same bytes.
        for (int i = 0; i < kEntries; ++i)
            bytes.insert(bytes.end(), kEntrySize, static_cast<unsigned char>(i));
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    ~PackedFile() { std::remove(path.c_str()); }
};

// Built on first use and shared by the benchmarks here; the static's destructor removes the file
// at normal exit.
PackedFile& Packed() {
    static PackedFile file;
    return file;
}

void BM_ResourceFileLookup(benchmark::State& state) {
    CResourceFile file;
    file.Open(Packed().path.c_str(), "TARVICK TECHNOLOGY RESOURCE FILE");
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.GetEntrySize(Packed().names[i].c_str()));
        // 7 and 2000 share no factor, so the walk visits all entries before repeating, without
        // taking neighbours in turn.
        i = (i + 7) % kEntries;
    }
}
BENCHMARK(BM_ResourceFileLookup);

void BM_ResourceFileReadEntry(benchmark::State& state) {
    CResourceFile file;
    file.Open(Packed().path.c_str(), "TARVICK TECHNOLOGY RESOURCE FILE");
    std::vector<unsigned char> buffer(kEntrySize);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.ReadEntry(Packed().names[i].c_str(), buffer.data()));
        i = (i + 7) % kEntries;
    }
    state.SetBytesProcessed(state.iterations() * kEntrySize);
}
BENCHMARK(BM_ResourceFileReadEntry);

void BM_PlainFileRead(benchmark::State& state) {
    std::FILE* f = std::fopen(Packed().path.c_str(), "rb");
    std::vector<unsigned char> buffer(kEntrySize);
    size_t i = 0;
    for (auto _ : state) {
        // Takes the same step of 7 as the reader's benchmark, so both fetch the same entries in
        // the same order.
        std::fseek(f, Packed().offsets[i], SEEK_SET);
        benchmark::DoNotOptimize(std::fread(buffer.data(), 1, kEntrySize, f));
        i = (i + 7) % kEntries;
    }
    std::fclose(f);
    state.SetBytesProcessed(state.iterations() * kEntrySize);
}
BENCHMARK(BM_PlainFileRead);

// The search's walk over every name of the help file, one step at a time.
void BM_ResourceFileNameWalk(benchmark::State& state) {
    CResourceFile file;
    file.Open(Packed().path.c_str(), "TARVICK TECHNOLOGY RESOURCE FILE");
    for (auto _ : state) {
        int walked = 0;
        // Adding a space gives a key just past the current name, since a space sorts before digits
        // and letters: "WEV1 " falls after WEV1 but before WEV10. Searching from the bare name
        // would find it again and not advance. An empty name ends the walk.
        for (CString name = file.FindNameAtOrAfter(" "); !name.IsEmpty();
             name = file.FindNameAtOrAfter(name + " "))
            ++walked;
        benchmark::DoNotOptimize(walked);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ResourceFileNameWalk);

void BM_ResourceFileOpen(benchmark::State& state) {
    for (auto _ : state) {
        // Declared inside the loop so that each pass opens with a fresh reader; its construction
        // and destruction are timed too.
        CResourceFile file;
        benchmark::DoNotOptimize(
            file.Open(Packed().path.c_str(), "TARVICK TECHNOLOGY RESOURCE FILE"));
    }
}
BENCHMARK(BM_ResourceFileOpen);

} // namespace

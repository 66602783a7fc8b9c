// Loading the largest sample advice page from the help resource file and
// expanding its macros with the Startup Interview's answers, as every page
// view does; and the full-text search's word test and highlighting over it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "app/core/CFormModule.h"
#include "pages/CHTMLPage.h"
#include "sample/module/CStandInModule.h"
#include "tools/OvlWriter.h"

namespace {

namespace fs = std::filesystem;

standin::CStandInModule* g_module = nullptr;

void GetModule(CModuleObject** object) {
    *object = g_module;
}

// The sample help pages packed into a folder of their own, with a holder
// bound to the stand-in module that reads them.
struct SampleHelp {
    fs::path dir;
    std::string largest;
    standin::CStandInModule module;
    CFormModule holder;

    SampleHelp() {
        dir = fs::temp_directory_path() / ("qor_bench_pages_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const fs::path source = fs::path(QOR_SOURCE_DIR) / "sample" / "ovl";
        ovl::OvlWriter help;
        uintmax_t largestSize = 0;
        for (const auto& entry : fs::directory_iterator(source / "QOREHELP")) {
            const std::string name = entry.path().filename().string();
            if (name.empty() || name[0] == '.')
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            help.Add(name, std::string(std::istreambuf_iterator<char>(in), {}));
            if (name != "ABOUT.TXT" && entry.file_size() > largestSize) {
                largestSize = entry.file_size();
                largest = name;
            }
        }
        help.WriteFile((dir / "QOREHELP.OVL").string());
        for (const char* name : {"QOR.OVL", "QORFHELP.OVL"}) {
            ovl::OvlWriter other;
            other.Add("ABOUT.TXT", std::string("bench"));
            other.WriteFile((dir / name).string());
        }
        g_module = &module;
        CFormModule::SetFormModule(&holder);
        holder.Load(&GetModule, (dir.string() + "/").c_str());
        holder.SetPickValue(109, 1, 1, reinterpret_cast<DWORD_PTR>("NY"));
        holder.SetTextValue(109, 1, 1, reinterpret_cast<DWORD_PTR>("Harbor Bakery"));
    }
    ~SampleHelp() {
        holder.Unload();
        CFormModule::SetFormModule(nullptr);
        fs::remove_all(dir);
    }
    std::string PagePath() const { return (dir / (largest + ".QRH")).string(); }
};

void BM_LoadAndExpandLargestSamplePage(benchmark::State& state) {
    SampleHelp help;
    CHTMLPage page;
    const std::string path = help.PagePath();
    for (auto _ : state) {
        page.Clear();
        if (!page.Load(path.c_str()))
            state.SkipWithError("the sample page did not load");
        benchmark::DoNotOptimize(page.GetText());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.GetLength()));
}
BENCHMARK(BM_LoadAndExpandLargestSamplePage);

void BM_HighlightWordsOnLargestSamplePage(benchmark::State& state) {
    SampleHelp help;
    CHTMLPage page;
    const std::string path = help.PagePath();
    for (auto _ : state) {
        page.Clear();
        page.Load(path.c_str());
        for (const char* word : {"business", "*tax*", "lease*"}) {
            benchmark::DoNotOptimize(page.FindWord(word));
            page.HighlightWord(word);
        }
    }
}
BENCHMARK(BM_HighlightWordsOnLargestSamplePage);

} // namespace

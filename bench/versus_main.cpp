// `make bench`'s table: each of the program's figures beside a baseline
// measured in the same run (bench/baselines/), alternating the two so both
// see the same machine, with medians and their ratio against the goal.
#include <fcntl.h>
#include <malloc.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/core/CBusinessFile.h"
#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "app/core/CQORNavigator.h"
#include "bench/baselines/NaiveBpeExpander.h"
#include "bench/baselines/NaivePclScan.h"
#include "bench/baselines/RawBusinessFile.h"
#include "bench/harness/BenchTiming.h"
#include "bench/harness/CountingRecordSink.h"
#include "bench/harness/SampleBusiness.h"
#include "bench/harness/SampleFormPage.h"
#include "bench/harness/SampleHelpFolder.h"
#include "bench/harness/StandInModuleHook.h"
#include "interfaces/CPrintModule.h"
#include "pages/CHTMLPage.h"
#include "pages/testing/HelpCorpus.h"
#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"
#include "platform/core/PathResolver.h"
#include "platform/core/SystemPaths.h"
#include "platform/gdi/CPreviewDC.h"
#include "platform/gdi/FontEngine.h"
#include "printing/BpeCompressor.h"
#include "printing/BpeExpander.h"
#include "printing/CFormPrintMap.h"
#include "printing/CPreview.h"
#include "printing/GetPrintValue.h"
#include "printing/PclInterpreter.h"
#include "printing/PreviewShades.h"
#include "printing/PrintFontDescription.h"
#include "sample/module/CStandInModule.h"
#include "todo/store/CToDoItemList.h"
#include "todo/store/CToDoListItem.h"
#include "tools/OvlWriter.h"

#include <cairo.h>

namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

constexpr int kRounds = 9;

using bench::Median;
using bench::SecondsPerCall;
using bench::ThreadSeconds;

struct Pair {
    double project = 0;
    double baseline = 0;
};

// Both figures' medians over alternating rounds.
Pair Alternate(const std::function<double()>& project, const std::function<double()>& baseline,
               int rounds = kRounds) {
    std::vector<double> a, b;
    for (int i = 0; i < rounds; ++i) {
        a.push_back(project());
        b.push_back(baseline());
    }
    return {Median(a), Median(b)};
}

// Figures that wait on the disk: its flushes take from a few to tens of
// milliseconds as other writers come and go, for a while at a time.  Each
// round measures both back to back, the one that goes first taking turns (the
// second of a pair may find the disk busy with the first's writes), and the
// ratio is the median of the rounds' own ratios, each taken while the disk
// was alike for both.
Pair Paired(const std::function<double()>& project, const std::function<double()>& baseline,
            int rounds, double& ratio) {
    std::vector<double> a, b, r;
    for (int i = 0; i < rounds; ++i) {
        double x, y;
        if (i % 2 == 0) {
            x = project();
            y = baseline();
        } else {
            y = baseline();
            x = project();
        }
        a.push_back(x);
        b.push_back(y);
        if (y > 0)
            r.push_back(x / y);
    }
    ratio = Median(r);
    return {Median(a), Median(b)};
}

// higherIsBetter: figures are rates and the goal is a least ratio; else
// they are times and the goal is a most ratio.  The ratio is that of the
// two medians unless one is given.
void Row(const char* figure, const char* unit, Pair p, bool higherIsBetter, double goal,
         double given = 0) {
    const double ratio = given > 0 ? given : p.baseline > 0 ? p.project / p.baseline : 0;
    const bool met = higherIsBetter ? ratio >= goal : ratio <= goal;
    std::printf("%-44s %11.2f %11.2f %-6s %6.2fx  goal %s%.1fx  %s\n", figure, p.project,
                p.baseline, unit, ratio, higherIsBetter ? ">=" : "<=", goal,
                met ? "met" : "MISSED");
}

// --- inputs ---

// A content-module holder on the stand-in module, with the three resource
// files it needs in a scratch folder that also holds the program's settings;
// the sample help pages go into the help file.
struct Workspace : bench::SampleHelpFolder {
    Workspace() : bench::SampleHelpFolder("qor_versus", true) {}
};

// --- rows ---

// Both expanders on the same packed bytes, checked against each other, in
// MB of expanded text a second; the row's goal is at least 5 times the naive.
void ExpansionRow(const char* label, const std::vector<BYTE>& packed, size_t expanded) {
    std::vector<BYTE> out;
    out.reserve(expanded);
    std::vector<uint8_t> naive;
    naive.reserve(expanded);
    BpeExpander::ExpandAll(packed.data(), packed.size(), out);
    baseline::NaiveBpeExpand(packed.data(), packed.size(), naive);
    if (out != naive || out.size() != expanded)
        std::printf("  (the two expanders disagree)\n");
    const double mb = static_cast<double>(expanded) / 1e6;
    Pair p = Alternate(
        [&] {
            return mb / SecondsPerCall([&] {
                       out.clear();
                       BpeExpander::ExpandAll(packed.data(), packed.size(), out);
                   });
        },
        [&] {
            return mb / SecondsPerCall([&] {
                       naive.clear();
                       baseline::NaiveBpeExpand(packed.data(), packed.size(), naive);
                   });
        });
    Row(label, "MB/s", p, true, 5);
}

void ByteExpansionRow() {
    const std::string page = bench::SampleFormPage(3000);
    const std::vector<BYTE> packed =
        BpeCompressor::Compress(reinterpret_cast<const BYTE*>(page.data()), page.size());
    ExpansionRow("byte-pair expansion (vs naive stack)", packed, page.size());
}

// English prose the project never saw (the licence texts every Debian system
// carries), or the generated help text where they are missing, packed in
// 4 KB blocks: blocks this short are common in stored files (they hold at
// most 8 KB), and each one starts with its own pair table.
void EnglishExpansionRow() {
    std::string text;
    const fs::path licences = "/usr/share/common-licenses";
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(licences, error))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        text.append(std::istreambuf_iterator<char>(in), {});
    }
    const char* source = "licence texts";
    if (text.size() < 100000) {
        text.clear();
        for (const auto& [name, page] : help_corpus::Generate(40, 10000, 2024).pages)
            text += page;
        source = "generated help";
    }
    constexpr size_t kBlock = 4096;
    std::vector<BYTE> packed;
    for (size_t at = 0; at < text.size(); at += kBlock) {
        const std::vector<BYTE> block = BpeCompressor::Compress(
            reinterpret_cast<const BYTE*>(text.data()) + at, std::min(kBlock, text.size() - at));
        packed.insert(packed.end(), block.begin(), block.end());
    }
    char label[96];
    std::snprintf(label, sizeof label, "byte-pair expansion, %s, 4 KB blocks", source);
    ExpansionRow(label, packed, text.size());
}

void PclRow() {
    const std::string page = bench::SampleFormPage(3000);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(page.data());
    const double mb = static_cast<double>(page.size()) / 1e6;
    bench::CountingRecordSink sink;
    std::string text;
    Pair p = Alternate(
        [&] { return mb / SecondsPerCall([&] { PclInterpret(&sink, bytes, page.size()); }); },
        [&] {
            return mb / SecondsPerCall([&] { baseline::NaivePclScan(bytes, page.size(), text); });
        });
    Row("PCL interpretation (vs naive scan)", "MB/s", p, true, 1);
}

// A business of 4,000 values, about 3.2 MB.
void FillBusiness(CQORDataObject& data) {
    std::vector<BYTE> value(800);
    for (int i = 0; i < 4000; ++i) {
        for (size_t b = 0; b < value.size(); ++b)
            value[b] = static_cast<BYTE>((i * 31 + b * 7) & 0xFF);
        char name[32];
        std::snprintf(name, sizeof name, "Value_%05d_%c", (i * 7919) % 10007, 'a' + i % 26);
        data.SetValue(name, value.data(), static_cast<WORD>(value.size()));
    }
}

void BusinessFileRows(Workspace& ws) {
    CQORDataObject data;
    CQORNavigator navigator;
    ws.holder.BindDocument(&data);
    FillBusiness(data);
    const std::string path = (ws.dir / "Business.qor").string();
    CString error;
    if (!CBusinessFile::Save(path.c_str(), data, navigator, error)) {
        std::printf("  (the business file was not saved: %s)\n", static_cast<LPCTSTR>(error));
        return;
    }
    std::string bytes;
    platform::ReadWholeFile(path, bytes);
    const std::string rawPath = (ws.dir / "Raw.qor").string();

    CQORDataObject loaded;
    CQORNavigator loadedNavigator;
    ws.holder.BindDocument(&loaded);
    baseline::RawValues raw;
    Pair open = Alternate(
        [&] {
            return 1e3 * SecondsPerCall([&] {
                       CString e;
                       if (!CBusinessFile::Open(path.c_str(), loaded, loadedNavigator, e))
                           std::printf("  (open failed: %s)\n", static_cast<LPCTSTR>(e));
                   });
        },
        [&] { return 1e3 * SecondsPerCall([&] { baseline::RawReadBusinessFile(path, raw); }); });
    char label[96];
    std::snprintf(label, sizeof label, "business-file open, %.1f MB (vs raw parse)",
                  static_cast<double>(bytes.size()) / 1e6);
    Row(label, "ms", open, false, 2);

    double saveRatio = 0;
    Pair save = Paired(
        [&] {
            return 1e3 * SecondsPerCall(
                             [&] {
                                 CString e;
                                 CBusinessFile::Save(path.c_str(), loaded, loadedNavigator, e);
                             },
                             0, true);
        },
        [&] {
            return 1e3 * SecondsPerCall([&] { baseline::AtomicSave(rawPath, bytes); }, 0, true);
        },
        // One save each at a time, many times: the disk's flushes vary.
        61, saveRatio);
    Row("business-file save (vs atomic save)", "ms", save, false, 1.2, saveRatio);
    ws.holder.BindDocument(nullptr);
}

// A to-do list of `count` items, two in three of them open with a due day
// (each one a reminder the save writes to the settings).
void FillToDo(CQORDataObject& data, int count) {
    CToDoItemList* list = data.GetToDoList();
    for (int i = 0; i < count; ++i) {
        auto* item = new CToDoListItem;
        item->SetText(
            ("Call the bank about the line of credit, item " + std::to_string(i)).c_str());
        item->SetLink("Financing\\Loans\\Line of credit");
        item->SetDueDay(static_cast<DWORD>(46000 + i % 400));
        if (i % 3 == 2)
            item->SetDoneDay(static_cast<DWORD>(45900 + i % 300));
        list->AddTail(item);
    }
}

// Opening and saving a business as its to-do list grows tenfold, each time
// with no settings file yet (the save writes every open item's reminder
// there), in processor time: both sides wait for the same number of disk
// flushes, and the growth is in the work.  And the larger file's open
// against reading the same file's values and items with the standard
// library alone.
void ToDoGrowthRows(Workspace& ws) {
    const fs::path settings = ws.dir / "windows";
    std::string paths[2];
    const int counts[2] = {300, 3000};
    for (int i = 0; i < 2; ++i) {
        CQORDataObject data;
        CQORNavigator navigator;
        ws.holder.BindDocument(&data);
        FillToDo(data, counts[i]);
        paths[i] = (ws.dir / ("ToDo" + std::to_string(counts[i]) + ".qor")).string();
        CString error;
        if (!CBusinessFile::Save(paths[i].c_str(), data, navigator, error)) {
            std::printf("  (the to-do business was not saved: %s)\n", static_cast<LPCTSTR>(error));
            ws.holder.BindDocument(nullptr);
            return;
        }
    }
    auto openAndSave = [&](const std::string& path, int times) {
        double total = 0;
        for (int i = 0; i < times; ++i) {
            fs::remove_all(settings);
            fs::create_directories(settings);
            CQORDataObject data;
            CQORNavigator navigator;
            ws.holder.BindDocument(&data);
            const double start = ThreadSeconds();
            CString e;
            if (!CBusinessFile::Open(path.c_str(), data, navigator, e) ||
                !CBusinessFile::Save(path.c_str(), data, navigator, e))
                std::printf("  (open and save failed: %s)\n", static_cast<LPCTSTR>(e));
            total += ThreadSeconds() - start;
            ws.holder.BindDocument(nullptr);
        }
        return 1e3 * total / times;
    };
    double growth = 0;
    Pair p = Paired([&] { return openAndSave(paths[1], 1); },
                    [&] { return openAndSave(paths[0], 5); }, 15, growth);
    Row("to-do open+save, 3,000 items (vs 300)", "ms", p, false, 12, growth);

    CQORDataObject loaded;
    CQORNavigator navigator;
    ws.holder.BindDocument(&loaded);
    baseline::RawValues raw;
    std::vector<baseline::RawToDoItem> items;
    if (!baseline::RawReadBusinessFile(paths[1], raw, &items) || items.size() != 3000)
        std::printf("  (the raw parse did not read the 3,000 items)\n");
    Pair open = Alternate(
        [&] {
            return 1e3 * SecondsPerCall([&] {
                       CString e;
                       if (!CBusinessFile::Open(paths[1].c_str(), loaded, navigator, e))
                           std::printf("  (open failed: %s)\n", static_cast<LPCTSTR>(e));
                   });
        },
        [&] {
            return 1e3 *
                   SecondsPerCall([&] { baseline::RawReadBusinessFile(paths[1], raw, &items); });
        });
    Row("to-do open, 3,000 items (vs raw parse)", "ms", open, false, 2);
    ws.holder.BindDocument(nullptr);
}

// System calls one call of `work` makes once warm, counted by tracing a
// child that runs it; -1 when tracing is not allowed here.
double SyscallsPerCall(const std::function<void()>& work) {
    auto count = [&](int calls) -> long {
        const pid_t child = ::fork();
        if (child == 0) {
            work(); // warm
            ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
            ::raise(SIGSTOP);
            for (int i = 0; i < calls; ++i)
                work();
            ::raise(SIGSTOP);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSTOPPED(status)) {
            ::waitpid(child, &status, 0);
            return -1;
        }
        long stops = 0;
        for (;;) {
            if (::ptrace(PTRACE_SYSCALL, child, nullptr, nullptr) != 0)
                return -1;
            ::waitpid(child, &status, 0);
            if (WIFEXITED(status))
                return -1;
            if (WIFSTOPPED(status) && WSTOPSIG(status) == SIGSTOP)
                break;
            ++stops;
        }
        ::ptrace(PTRACE_DETACH, child, nullptr, nullptr);
        ::kill(child, SIGCONT);
        ::waitpid(child, &status, 0);
        return stops / 2;
    };
    const long one = count(1), eleven = count(11);
    if (one < 0 || eleven < 0)
        return -1;
    return static_cast<double>(eleven - one) / 10;
}

void PageLoadRow(Workspace& ws) {
    CHTMLPage page;
    const std::string path = ws.LargestPagePath();
    auto load = [&] {
        page.Clear();
        page.Load(path.c_str());
    };
    load();
    const double length = static_cast<double>(page.GetLength());
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i)
        times.push_back(SecondsPerCall(load));
    const double seconds = Median(times);
    const double calls = SyscallsPerCall(load);
    std::printf("%-44s %11.2f us %9.1f MB/s  %s system calls per load  goal <=10  %s\n",
                ("page load + macros, " + ws.largestPage).c_str(), seconds * 1e6,
                length / seconds / 1e6,
                calls < 0 ? "n/a" : std::to_string(static_cast<int>(calls + 0.5)).c_str(),
                calls < 0 ? "" : (calls <= 10 ? "met" : "MISSED"));
}

// One headless start, ended at the first idle moment: milliseconds from
// launch to the first frame (as the program says it) and to its exit (as
// its parent sees it), and its peak resident memory in megabytes.
struct Start {
    double firstFrame = -1;
    double exit = -1;
    double peakMb = -1;
};

double MonotonicMs() {
    timespec t;
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

Start StartUp(const std::vector<std::string>& argv, const fs::path& home) {
    Start result;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return result;
    timespec t;
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    const double launchMs =
        static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    const std::string launch =
        std::to_string(static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeFds[1], 2);
        ::close(pipeFds[0]);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::setenv("QOR_STARTUP_TIMING", launch.c_str(), 1);
        ::setenv("QOR_WINDIR", (home / "windows").c_str(), 1);
        ::setenv("QOR_INSTANCE_DIR", (home / "copies").c_str(), 1);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (::chdir(fs::path(argv[0]).parent_path().c_str()) != 0)
            ::_exit(127);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::string output;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    result.exit = MonotonicMs() - launchMs;
    result.peakMb = static_cast<double>(usage.ru_maxrss) / 1024;
    const size_t at = output.find("first frame after ");
    if (at == std::string::npos) {
        std::printf("  (%s said: %s)\n", argv[0].c_str(), output.c_str());
        return result;
    }
    result.firstFrame = std::strtod(output.c_str() + at + 18, nullptr);
    return result;
}

void StartUpRow() {
    const fs::path bin = QOR_BENCH_BIN_DIR;
    const fs::path home =
        fs::temp_directory_path() / ("qor_versus_run_" + std::to_string(::getpid()));
    fs::create_directories(home / "windows");
    fs::create_directories(home / "copies");
    fs::permissions(home / "copies", fs::perms::owner_all, fs::perm_options::replace);
    const std::vector<std::string> program = {(bin / "QOR").string(), "--headless"};
    const std::vector<std::string> bare = {(bin / "baseline_bare_window").string()};
    StartUp(program, home); // the first run fills the settings and caches
    std::vector<Start> ours, bares;
    for (int i = 0; i < 11; ++i) {
        ours.push_back(StartUp(program, home));
        bares.push_back(StartUp(bare, home));
    }
    auto median = [](const std::vector<Start>& runs, double Start::*figure) {
        std::vector<double> v;
        for (const Start& run : runs)
            v.push_back(run.*figure);
        return Median(v);
    };
    auto pair = [&](double Start::*figure) {
        return Pair{median(ours, figure), median(bares, figure)};
    };
    Row("start-up to first painted frame (vs bare)", "ms", pair(&Start::firstFrame), false, 1.3);
    Row("start-up to exit at first idle (vs bare)", "ms", pair(&Start::exit), false, 1.5);
    Row("start-up peak memory (vs bare)", "MB", pair(&Start::peakMb), false, 1.6);
    fs::remove_all(home);
}

} // namespace

// The sample form's graphic page drawn into a print-preview DC, against the
// same runs drawn with cairo directly (fonts and patterns made once per
// page on both sides).
void GraphicPageRow() {
    const std::string bin = QOR_BENCH_BIN_DIR;
    ::setenv("QOR_MODULE_DIR", bin.c_str(), 1);
    standin::CStandInModule module;
    CFormModule holder;
    CQORDataObject store;
    bench::StandInModuleHook::Use(&module);
    CFormModule* previous = CFormModule::SetFormModule(&holder);
    // Whichever way the row ends, the program's module and the hook are given
    // back before the holder and the module they name are gone.
    struct Restore {
        CFormModule& holder;
        CFormModule* previous;
        ~Restore() {
            CFormModule::UnloadPrintModule();
            CFormModule::SetPrintCallback(nullptr);
            holder.Unload();
            CFormModule::SetFormModule(previous);
            bench::StandInModuleHook::Use(nullptr);
        }
    } restore{holder, previous};
    if (!holder.Load(&bench::StandInModuleHook::Get, (bin + "/").c_str())) {
        std::printf("  (no sample content for the graphic page)\n");
        return;
    }
    holder.BindDocument(&store);
    bench::ReadSampleBusiness(bin, store);
    holder.LoadState();
    CFormModule::SetPrintCallback(GetPrintValue);
    CFormModule::LoadPrintModule(PathResolver::ToWindows(bin) + "\\QORPRT.DLL");
    CFormPrintMap map(&holder);
    if (!map.Load(2, "PL2", "LSR2", 2, 1, 2, 1, 1, 0x02)) {
        std::printf("  (the sample graphic page did not load)\n");
        return;
    }
    // The form view adds the tax font file before it previews, so the OCR
    // and line runs are drawn in their own faces.
    const CString fontFile = PathResolver::ToWindows(bin) + "\\TORVITAX.FON";
    const bool fontAdded = ::AddFontResource(fontFile) > 0;
    CDC printer;
    printer.CreateDC(nullptr, nullptr, nullptr, nullptr);
    const int width = 850, height = 1100;
    const double scale = static_cast<double>(width) / printer.GetDeviceCaps(PHYSICALWIDTH);
    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);

    // The baseline draws what the preview draws, the way a program written
    // for cairo alone would: the same runs in the same faces at the same
    // device sizes (as the font engine resolves them), the same shade tiles
    // and least rule widths, and the OCR and line runs through one 2400 x 50
    // strip masked onto the page.  Fonts, tiles and strip are made once per
    // page, as the preview makes them.
    CPrintModule* pm = CFormModule::GetPrintModule();
    const char* family = map.GetFamily();
    const char* form = map.GetFormName();
    const SIZE extent = CPreview::GraphicWindowExtent(printer.GetDeviceCaps(HORZSIZE),
                                                      printer.GetDeviceCaps(VERTSIZE));
    const double kx = static_cast<double>(printer.GetDeviceCaps(HORZRES)) / extent.cx;
    const double ky = static_cast<double>(printer.GetDeviceCaps(VERTRES)) / extent.cy;
    const int minW = CPreview::MinimumRuleUnits(printer.GetDeviceCaps(LOGPIXELSX));
    const int minH = CPreview::MinimumRuleUnits(printer.GetDeviceCaps(LOGPIXELSY));
    const double originX = printer.GetDeviceCaps(PHYSICALOFFSETX);
    const double originY = printer.GetDeviceCaps(PHYSICALOFFSETY);
    auto toX = [&](double v) { return std::lround(v * kx); };
    auto toY = [&](double v) { return std::lround(v * ky); };
    struct Fonts {
        std::shared_ptr<const platform::FontInstance> page, strip;
    };
    std::vector<Fonts> fonts;
    for (int i = 0; i < pm->GetFamilyKind(family); ++i) {
        FontDescription fd{};
        pm->GetFontDesc(family, form, i, &fd);
        const LOGFONT lf = LogFontOf(fd);
        int h = static_cast<int>(toY(lf.lfHeight));
        if (lf.lfHeight && h == 0)
            h = lf.lfHeight < 0 ? -1 : 1;
        const int w = lf.lfWidth ? static_cast<int>(toX(std::abs(lf.lfWidth))) : 0;
        fonts.push_back(Fonts{platform::FontEngine::Get(lf, h, w),
                              platform::FontEngine::Get(lf, lf.lfHeight, lf.lfWidth)});
    }
    struct Item {
        PclRecord run;
        std::string text;
        int kind = 0;
        bool strip = false;
        int lift = 0;
        std::vector<int32_t> widths; // empty: the font's own
    };
    std::vector<Item> items;
    const bool usesOcr = pm->UsesOcrFont(family, form) != 0;
    for (WORD n = 1; n <= map.RunCount(); ++n) {
        char text[CPrintRecord::kTextSize];
        BYTE info[CPrintRecord::kRunInfoSize];
        map.GetRun(text, info, n);
        Item item;
        item.run = PclRecord::Unpack(info);
        item.text = text;
        if (item.run.kind == PclRecord::kText) {
            item.kind = item.run.font < fonts.size() ? item.run.font : 0;
            item.strip = item.kind == 1 || (usesOcr && item.kind == 0) ||
                         pm->IsOcrKind(static_cast<WORD>(item.kind), family);
            item.lift = pm->GetFontSize(family, form, item.kind);
            std::vector<int32_t> widths(item.text.size() + 1, 0);
            if (!item.strip && pm->GetCharWidths(item.kind, item.text.c_str(), widths.data()))
                item.widths = widths;
        }
        items.push_back(item);
    }
    auto scaledFont = [](const platform::FontInstance& f, const cairo_matrix_t& ctm, bool mono) {
        cairo_matrix_t fm;
        cairo_matrix_init_scale(&fm, f.emPixels * f.xScale, f.emPixels);
        cairo_font_options_t* opt = cairo_font_options_create();
        cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(opt, mono ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
        cairo_scaled_font_t* sf = cairo_scaled_font_create(f.face, &fm, &ctm, opt);
        cairo_font_options_destroy(opt);
        return sf;
    };
    std::vector<cairo_glyph_t> glyphs;
    auto place = [&](const platform::FontInstance& f, const Item& item, long x, long y) {
        glyphs.clear();
        long sum = 0;
        for (size_t i = 0; i < item.text.size(); ++i) {
            const unsigned char ch = static_cast<unsigned char>(item.text[i]);
            const long at = item.widths.empty() ? x + sum : x + toX(sum);
            if (f.glyphs[ch])
                glyphs.push_back(
                    cairo_glyph_t{f.glyphs[ch], static_cast<double>(at), static_cast<double>(y)});
            sum += item.widths.empty() ? f.widths[ch] : item.widths[i];
        }
    };
    auto direct = [&] {
        cairo_t* cr = cairo_create(screen);
        cairo_scale(cr, scale, scale);
        cairo_translate(cr, originX, originY);
        cairo_matrix_t pageCtm, stripCtm;
        cairo_get_matrix(cr, &pageCtm);
        cairo_matrix_init_identity(&stripCtm);
        std::vector<cairo_scaled_font_t*> pageFonts, stripFonts;
        for (const Fonts& f : fonts) {
            pageFonts.push_back(scaledFont(*f.page, pageCtm, false));
            stripFonts.push_back(scaledFont(*f.strip, stripCtm, true));
        }
        // Shade tiles repeated to 256 pixels a side, made as the page first
        // uses them: averaging a shrunk 8-pixel tile far from its origin is
        // slow in pixman, and a larger tile moved next to each area by whole
        // tiles gives the same pixels.
        constexpr int kTile = 256;
        cairo_pattern_t* shades[9] = {};
        auto shadeTile = [&](int i) {
            if (shades[i])
                return shades[i];
            cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kTile, kTile);
            auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(tile));
            const int stride = cairo_image_surface_get_stride(tile) / 4;
            for (int r = 0; r < kTile; ++r)
                for (int c = 0; c < kTile; ++c)
                    px[r * stride + c] =
                        (kPreviewShades[i][r & 7] & (0x80 >> (c & 7))) ? 0xFFFFFF : 0;
            cairo_surface_mark_dirty(tile);
            shades[i] = cairo_pattern_create_for_surface(tile);
            cairo_surface_destroy(tile);
            cairo_pattern_set_extend(shades[i], CAIRO_EXTEND_REPEAT);
            cairo_pattern_set_filter(shades[i], CAIRO_FILTER_GOOD);
            return shades[i];
        };
        cairo_surface_t* strip = cairo_image_surface_create(CAIRO_FORMAT_A8, 2400, 50);
        cairo_t* sc = cairo_create(strip);
        cairo_set_antialias(sc, CAIRO_ANTIALIAS_NONE);
        cairo_pattern_t* stripMask = cairo_pattern_create_for_surface(strip);
        cairo_pattern_set_filter(stripMask, CAIRO_FILTER_GOOD);
        auto box = [&](const PclRecord& r) {
            const long x0 = toX(r.rectX), y0 = toY(r.rectY);
            cairo_rectangle(cr, x0, y0, toX(r.rectX + std::max<int>(r.rectWidth, minW)) - x0,
                            toY(r.rectY + std::max<int>(r.rectHeight, minH)) - y0);
        };
        for (const Item& item : items) {
            if (item.run.kind != PclRecord::kRectangle || item.run.shade == 0)
                continue;
            box(item.run);
            cairo_pattern_t* shade = shadeTile(std::min<int>(item.run.shade, 8));
            const long orgX = item.run.rectX % 8, orgY = item.run.rectY % 8;
            const long shiftX = ((toX(item.run.rectX) - orgX) / 8 - 1) * 8;
            const long shiftY = ((toY(item.run.rectY) - orgY) / 8 - 1) * 8;
            cairo_matrix_t m;
            cairo_matrix_init_translate(&m, -(orgX + shiftX), -(orgY + shiftY));
            cairo_pattern_set_matrix(shade, &m);
            cairo_set_source(cr, shade);
            cairo_fill(cr);
        }
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (const Item& item : items)
            if (item.run.kind == PclRecord::kRectangle && item.run.shade == 0)
                box(item.run);
        cairo_fill(cr);
        for (const Item& item : items) {
            if (item.run.kind != PclRecord::kText || fonts.empty())
                continue;
            const Fonts& f = fonts[static_cast<size_t>(item.kind)];
            if (!item.strip) {
                place(*f.page, item, toX(item.run.x), toY(item.run.y));
                cairo_set_scaled_font(cr, pageFonts[static_cast<size_t>(item.kind)]);
                cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
                continue;
            }
            const int length = std::min(static_cast<int>(item.text.size()) * 30, 2400);
            cairo_set_operator(sc, CAIRO_OPERATOR_CLEAR);
            cairo_rectangle(sc, 0, 0, length, 50);
            cairo_fill(sc);
            cairo_set_operator(sc, CAIRO_OPERATOR_OVER);
            place(*f.strip, item, 0, f.strip->ascent);
            cairo_set_scaled_font(sc, stripFonts[static_cast<size_t>(item.kind)]);
            cairo_show_glyphs(sc, glyphs.data(), static_cast<int>(glyphs.size()));
            cairo_surface_flush(strip);
            const long x0 = toX(item.run.x), y0 = toY(item.run.y - item.lift);
            const long w = toX(item.run.x + length) - x0, h = toY(item.run.y - item.lift + 50) - y0;
            cairo_save(cr);
            cairo_rectangle(cr, x0, y0, w, h);
            cairo_clip(cr);
            cairo_matrix_t m;
            cairo_matrix_init_scale(&m, static_cast<double>(length) / w, 50.0 / h);
            cairo_matrix_translate(&m, -x0, -y0);
            cairo_pattern_set_matrix(stripMask, &m);
            cairo_mask(cr, stripMask);
            cairo_restore(cr);
        }
        cairo_pattern_destroy(stripMask);
        cairo_destroy(sc);
        cairo_surface_destroy(strip);
        for (cairo_pattern_t* p : shades)
            if (p)
                cairo_pattern_destroy(p);
        for (cairo_scaled_font_t* f : pageFonts)
            cairo_scaled_font_destroy(f);
        for (cairo_scaled_font_t* f : stripFonts)
            cairo_scaled_font_destroy(f);
        cairo_destroy(cr);
    };
    auto preview = [&] {
        CPreviewDC dc;
        dc.Create(&printer, screen, POINT{0, 0}, scale, nullptr);
        CPreview::DrawGraphicPage(&map, &dc);
    };
    auto picture = [&](const std::function<void()>& draw, const char* name) {
        // QOR_BENCH_PICTURES=DIR keeps both pages for comparing by eye.
        const char* dir = std::getenv("QOR_BENCH_PICTURES");
        if (!dir)
            return;
        cairo_t* cr = cairo_create(screen);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        draw();
        cairo_surface_flush(screen);
        cairo_surface_write_to_png(screen, (std::string(dir) + "/" + name).c_str());
    };
    picture(preview, "graphic-preview.png");
    picture(direct, "graphic-cairo.png");
    Pair p = Alternate([&] { return SecondsPerCall(preview) * 1000; },
                       [&] { return SecondsPerCall(direct) * 1000; });
    Row("graphic form page (vs cairo directly)", "ms", p, false, 3);
    cairo_surface_destroy(screen);
    printer.DeleteDC();
    if (fontAdded)
        ::RemoveFontResource(fontFile);
    map.Reset();
}

// bench/search_versus.cpp
void SearchRows();

int main(int argc, char** argv) {
    // Freed memory stays with the process, so every round measures the work
    // and not the system handing the same pages back again.
    ::mallopt(M_MMAP_THRESHOLD, 64 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 512 << 20);
    // Naming rows (startup, bpe, pcl, graphic, search, business, todo, page) runs only those, for
    // working on one figure.
    auto wanted = [&](const char* key) {
        if (argc < 2)
            return true;
        for (int i = 1; i < argc; ++i)
            if (std::strcmp(argv[i], key) == 0)
                return true;
        return false;
    };
    std::printf("%-44s %11s %11s\n", "figure", "QOR", "baseline");
    if (wanted("startup"))
        StartUpRow();
    if (wanted("bpe")) {
        ByteExpansionRow();
        EnglishExpansionRow();
    }
    if (wanted("pcl"))
        PclRow();
    if (wanted("graphic"))
        GraphicPageRow();
    if (wanted("search"))
        SearchRows();
    if (wanted("business") || wanted("page") || wanted("todo")) {
        Workspace ws;
        if (wanted("business"))
            BusinessFileRows(ws);
        if (wanted("todo"))
            ToDoGrowthRows(ws);
        if (wanted("page"))
            PageLoadRow(ws);
    }
    return 0;
}

// Repainting the first screen of the Startup Interview (form 109, every field
// type) from the sample business, against drawing the same text runs with
// plain TextOut on the same window DC in the same fonts.  The counters give
// both times per screen and their ratio: what the form painter costs beyond
// putting its text on the screen.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "bench/harness/BenchTiming.h"
#include "bench/harness/LoopTiming.h"
#include "bench/harness/SampleBusiness.h"
#include "bench/harness/StandInModuleHook.h"
#include "forms/CFormDrawRes.h"
#include "forms/CFormWnd.h"
#include "forms/FormFont.h"
#include "forms/FormLayout.h"
#include "platform/framework/CClientDC.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/window/Desktop.h"
#include "sample/module/CStandInModule.h"

namespace {

namespace fs = std::filesystem;
using platform::Desktop;

constexpr WORD kInterview = 109;
constexpr WORD kIncome = 2;
// Screens a TextOut baseline draws each time it is timed.
constexpr int kTextOutScreens = 200;

// One text run of a recorded paint: where, what, and in which font.
struct TextRun {
    int x = 0, y = 0;
    std::string text;
    std::string font; // "face/height/weight" as the log writes it
};

// Reads a quoted text of the drawing log back into its bytes.
std::string Unquote(const std::string& line, size_t& pos) {
    std::string out;
    for (++pos; pos < line.size() && line[pos] != '"'; ++pos) {
        if (line[pos] != '\\' || pos + 1 >= line.size()) {
            out += line[pos];
        } else if (line[pos + 1] == 'x' && pos + 3 < line.size()) {
            out += static_cast<char>(std::stoi(line.substr(pos + 2, 2), nullptr, 16));
            pos += 3;
        } else {
            out += line[++pos];
        }
    }
    return out;
}

// The TextOut calls of a log, and the single lines DrawText put out, each
// with the font the log names for it.
std::vector<TextRun> TextRuns(const std::vector<std::string>& lines) {
    std::vector<TextRun> runs;
    std::string drawTextFont;
    for (const std::string& line : lines) {
        const bool textOut = line.rfind("TextOut ", 0) == 0;
        const bool drawnLine = line.rfind("  line ", 0) == 0;
        const size_t fontAt = line.find(" font=");
        if (line.rfind("DrawText ", 0) == 0 && fontAt != std::string::npos)
            drawTextFont = line.substr(fontAt + 6, line.find(' ', fontAt + 6) - fontAt - 6);
        if (!textOut && !drawnLine)
            continue;
        TextRun run;
        size_t pos = line.find_first_of("0123456789-");
        run.x = std::stoi(line.substr(pos));
        pos = line.find(',', pos) + 1;
        run.y = std::stoi(line.substr(pos));
        pos = line.find('"', pos);
        run.text = Unquote(line, pos);
        if (textOut) {
            const size_t at = line.find(" font=", pos);
            run.font = line.substr(at + 6, line.find(' ', at + 6) - at - 6);
        } else {
            run.font = drawTextFont;
        }
        runs.push_back(run);
    }
    return runs;
}

// The sample business in the stand-in module, the form font installed from
// a folder of the benchmark's own, and a form (109 unless said) open in a
// window.
struct InterviewOnScreen {
    fs::path dir;
    std::string cwd;
    standin::CStandInModule module;
    CFormModule holder;
    CQORDataObject store;
    HWND parent = nullptr;
    CFormWnd* wnd = nullptr;
    bool ready = false;

    explicit InterviewOnScreen(WORD form = kInterview) {
        Desktop::Reset(800, 600);
        const std::string bin = QOR_BENCH_BIN_DIR;
        bench::StandInModuleHook::Use(&module);
        CFormModule::SetFormModule(&holder);
        if (!holder.Load(&bench::StandInModuleHook::Get, (bin + "/").c_str()))
            return;
        holder.BindDocument(&store);
        bench::ReadSampleBusiness(bin, store);
        if (!holder.LoadState())
            return;
        dir = fs::temp_directory_path() / ("qor_bench_forms_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        fs::copy_file(bin + "/QOR.TTF", dir / "QOR.TTF", fs::copy_options::overwrite_existing);
        char here[4096];
        cwd = ::getcwd(here, sizeof here) ? here : "/";
        if (!InstallFormFont((dir.string() + "/").c_str(), (dir.string() + "/").c_str()))
            return;
        parent = ::CreateWindowEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 0, 0,
                                  640, 400, nullptr, nullptr, nullptr, nullptr);
        wnd = new CFormWnd(&holder, form, 1, 0, 0, 0, nullptr, CFormDrawRes::Get());
        ready =
            wnd->Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 400),
                        CWnd::FromHandle(parent), 101, nullptr, nullptr) &&
            wnd->GetFormHeader() != nullptr;
        Desktop::PumpUntilIdle();
    }
    ~InterviewOnScreen() {
        if (wnd && ::IsWindow(wnd->GetSafeHwnd()))
            wnd->DestroyWindow();
        if (parent)
            ::DestroyWindow(parent);
        if (!dir.empty()) {
            RemoveFormFont((dir.string() + "/").c_str(), (dir.string() + "/").c_str());
            if (::chdir(cwd.c_str()) != 0)
                std::perror(cwd.c_str());
            fs::remove_all(dir);
        }
        holder.Unload();
        CFormModule::SetFormModule(nullptr);
        bench::StandInModuleHook::Use(nullptr);
        Desktop::Reset();
    }
};

// Processor time of this thread in milliseconds: the machine may be shared,
// and work that only computes is measured by what it costs, not by how long
// others kept it waiting.
double ThreadMs() {
    return bench::ThreadSeconds() * 1e3;
}

// The fonts the runs name, made once, as the form's own drawing resources are.
std::map<std::string, std::unique_ptr<CFont>> MakeFonts(const std::vector<TextRun>& runs) {
    std::map<std::string, std::unique_ptr<CFont>> fonts;
    for (const TextRun& run : runs) {
        if (fonts.count(run.font))
            continue;
        const size_t a = run.font.find('/'), b = run.font.find('/', a + 1);
        auto font = std::make_unique<CFont>();
        font->CreateFont(std::stoi(run.font.substr(a + 1)), 0, 0, 0,
                         std::stoi(run.font.substr(b + 1)), 0, 0, 0, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                         run.font.substr(0, a).c_str());
        fonts[run.font] = std::move(font);
    }
    return fonts;
}

double TextOutScreenMs(CDC& dc, const std::vector<TextRun>& runs) {
    auto fonts = MakeFonts(runs);
    CFont* old = dc.GetCurrentFont();
    const double ms = bench::MsPerRound(kTextOutScreens, [&](int) {
        for (const TextRun& run : runs) {
            dc.SelectObject(fonts[run.font].get());
            dc.TextOut(run.x, run.y, run.text.data(), static_cast<int>(run.text.size()));
        }
    });
    dc.SelectObject(old);
    return ms;
}

void BM_FormInterviewFirstScreen(benchmark::State& state) {
    InterviewOnScreen screen;
    if (!screen.ready) {
        state.SkipWithError("form 109 did not open from the sample business");
        return;
    }
    CRect client;
    screen.wnd->GetClientRect(&client);
    CRecordingDC recording(client.Width(), client.Height());
    screen.wnd->DrawForm(&recording, client);
    const std::vector<TextRun> runs = TextRuns(recording.Lines());

    CClientDC dc(screen.wnd);
    const double textOutMs = TextOutScreenMs(dc, runs);
    const double formMs = bench::MsPerPass(state, [&] { screen.wnd->DrawForm(&dc, client); });
    state.counters["runs"] = static_cast<double>(runs.size());
    state.counters["form_ms"] = formMs;
    state.counters["textout_ms"] = textOutMs;
    state.counters["ratio"] = textOutMs > 0 ? formMs / textOutMs : 0;
}
BENCHMARK(BM_FormInterviewFirstScreen)->Unit(benchmark::kMillisecond);

// One typed value of the Business Income Statement reaching the module and
// the screen: line 1 committed from the editor (the setter, the module's
// recalculation, every value read back and the whole window repainted),
// against drawing one screen of the form's text with plain TextOut.
void BM_FormCommitToRepaintIncome(benchmark::State& state) {
    InterviewOnScreen screen(kIncome);
    if (!screen.ready) {
        state.SkipWithError("form 2 did not open from the sample business");
        return;
    }
    CFormWnd& wnd = *screen.wnd;
    const WORD line1 = wnd.FindFieldRecord(1, screen.holder.FindFieldId(kIncome, "L1"), 0, 0);
    const FormLayout& l = wnd.GetFormHeader()->layout;
    wnd.SendMessage(
        WM_LBUTTONDOWN, 0,
        MAKELPARAM(l.Short(line1 + layout::OFF_LEFT) + 20, l.Short(line1 + layout::OFF_TOP) + 8));
    Desktop::PumpUntilIdle();
    if (wnd.CurrentRecord() != line1 || !wnd.IsEditing()) {
        state.SkipWithError("line 1 could not be typed into");
        return;
    }
    CRect client;
    wnd.GetClientRect(&client);
    CRecordingDC recording(client.Width(), client.Height());
    wnd.DrawForm(&recording, client);
    const std::vector<TextRun> runs = TextRuns(recording.Lines());
    CClientDC dc(&wnd);
    const double textOutMs = TextOutScreenMs(dc, runs);

    // Both sides in processor time, taking turns: a block of commits, then
    // a block of screens drawn with TextOut, so that a machine whose speed
    // changes during the run slows both sides alike.
    constexpr long kCommitsABlock = 100;
    std::vector<double> commitBlocks, textOutBlocks;
    long commits = 0;
    double blockStart = ThreadMs();
    for (auto _ : state) {
        const std::string value = std::to_string(1000 + commits % 500);
        wnd.GetEditor().InsertChars(value.c_str(), 0, FALSE, TRUE);
        wnd.GetEditor().SetModify(TRUE);
        wnd.SendMessage(WM_FIELD_LEAVE);
        wnd.SendMessage(WM_FIELD_ENTER);
        if (++commits % kCommitsABlock == 0) {
            commitBlocks.push_back((ThreadMs() - blockStart) / kCommitsABlock);
            const double at = ThreadMs();
            TextOutScreenMs(dc, runs);
            textOutBlocks.push_back((ThreadMs() - at) / kTextOutScreens);
            blockStart = ThreadMs();
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double commitMs = median(commitBlocks);
    const double textOutCpuMs = median(textOutBlocks);
    state.counters["commit_ms"] = commitMs;
    state.counters["textout_ms"] = textOutMs;
    const double ratio = textOutCpuMs > 0 ? commitMs / textOutCpuMs : 0;
    state.counters["ratio"] = ratio;
    std::printf("%-44s %11.2f %11.2f %-6s %6.2fx  goal <=2.0x  %s\n",
                "form commit to repaint (vs TextOut)", commitMs, textOutCpuMs, "ms", ratio,
                ratio <= 2 ? "met" : "MISSED");
}
// One run of a fixed count, so the row is printed once.
BENCHMARK(BM_FormCommitToRepaintIncome)->Iterations(1000)->Unit(benchmark::kMillisecond);

} // namespace

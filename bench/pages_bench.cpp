// Loading the largest sample advice page from the help resource file and
// expanding its macros with the Startup Interview's answers, as every page
// view does; and the full-text search's word test and highlighting over it.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <vector>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "bench/harness/LoopTiming.h"
#include "bench/harness/SampleHelpFolder.h"
#include "pages/CHTMLPage.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

namespace {

namespace fs = std::filesystem;

// The sample help pages packed into a folder of their own, with a holder
// bound to the stand-in module that reads them.
struct SampleHelp : bench::SampleHelpFolder {
    SampleHelp() : bench::SampleHelpFolder("qor_bench_pages", false) {}
    std::string PagePath() const { return LargestPagePath(); }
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

// A page of `count` words of ordinary lengths in the default font.
std::vector<std::string> GeneratedWords(int count) {
    static const char* const kWords[] = {"the",     "business", "plan",  "keeps",    "cash",
                                         "records", "and",      "every", "customer", "pays",
                                         "on",      "time",     "with",  "receipts", "filed"};
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i)
        words.emplace_back(kWords[(i * 7 + i / 3) % 15]);
    return words;
}

void FillPage(CHTMLPage& page, const std::vector<std::string>& words) {
    page.Clear();
    page.AppendLine("<HTML><BODY>");
    std::string line;
    for (const std::string& w : words) {
        line += w + " ";
        if (line.size() > 200) {
            page.AppendLine(line.c_str());
            line.clear();
        }
    }
    page.AppendLine(line.c_str());
    page.AppendLine("</BODY></HTML>");
}

cairo_t* MakeCairo(cairo_surface_t* surface) {
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "Arial", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 16); // size 3: 12 points at 96 dpi
    return cr;
}

// A generated 5,000-word page laid out for the screen, against measuring
// the same words with cairo_text_extents in the same face and size.
void BM_LayoutFiveThousandWords(benchmark::State& state) {
    const std::vector<std::string> words = GeneratedWords(5000);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 16, 16);
    cairo_t* cr = MakeCairo(surface);
    double sink = 0;
    const double cairoMs = bench::MsPerRound(20, [&](int) {
        for (const std::string& w : words) {
            cairo_text_extents_t e;
            cairo_text_extents(cr, w.c_str(), &e);
            sink += e.x_advance;
        }
    });
    benchmark::DoNotOptimize(sink);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);

    CDC screen;
    screen.CreateScreenIC();
    CHTMLPage page;
    FillPage(page, words);
    page.Layout(&screen, 0, 0, 640, 480, FALSE, FALSE); // fonts measured once
    const double layoutMs = bench::MsPerPass(state, [&] {
        if (!page.Layout(&screen, 0, 0, 640, 480, FALSE, FALSE))
            state.SkipWithError("the page did not lay out");
    });
    state.counters["layout_ms"] = layoutMs;
    state.counters["cairo_extents_ms"] = cairoMs;
    state.counters["ratio"] = cairoMs > 0 ? layoutMs / cairoMs : 0;
    state.counters["target_ratio"] = 0.5;
}
BENCHMARK(BM_LayoutFiveThousandWords)->Unit(benchmark::kMillisecond);

// One 640 x 480 screen of that page painted, against cairo_show_text of
// the same runs at the same places.
void BM_PaintOneScreen(benchmark::State& state) {
    const std::vector<std::string> words = GeneratedWords(5000);
    CHTMLPage page;
    FillPage(page, words);
    // A 640 x 480 picture to paint into, as a screen's back buffer.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(640, 480, 1, 32, nullptr);
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 640, 480, RGB(255, 255, 255));
    if (!page.Layout(&dc, 0, 0, 640, 480, FALSE, FALSE)) {
        dc.SelectObject(oldBitmap);
        state.SkipWithError("the page did not lay out");
        return;
    }
    const CRect clip(0, 0, 640, 480);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
    cairo_t* cr = MakeCairo(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    std::vector<std::pair<CPoint, std::string>> runs;
    for (const HTMLTextItem& item : page.GetTextItems(FALSE)) {
        if (item.rect.top < clip.bottom)
            runs.emplace_back(CPoint(item.rect.left, item.rect.top + item.ascent),
                              std::string(item.text, static_cast<size_t>(item.length)));
    }
    const double cairoMs = bench::MsPerRound(50, [&](int) {
        for (const auto& [at, text] : runs) {
            cairo_move_to(cr, at.x, at.y);
            cairo_show_text(cr, text.c_str());
        }
        cairo_surface_flush(surface);
    });
    cairo_destroy(cr);
    cairo_surface_destroy(surface);

    const double paintMs = bench::MsPerPass(state, [&] { page.Paint(&dc, clip, 0, 0); });
    dc.SelectObject(oldBitmap);
    state.counters["runs"] = static_cast<double>(runs.size());
    state.counters["paint_ms"] = paintMs;
    state.counters["cairo_show_text_ms"] = cairoMs;
    state.counters["ratio"] = cairoMs > 0 ? paintMs / cairoMs : 0;
    state.counters["target_ratio"] = 1.5;
}
BENCHMARK(BM_PaintOneScreen)->Unit(benchmark::kMillisecond);

} // namespace

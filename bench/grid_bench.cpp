// The grid demo's 10,000 × 6 grid on the virtual screen: one scroll frame
// (the view moves one row: pixels scrolled, the uncovered row painted) and
// one full repaint of the visible cells (a page jump), each against painting
// the same visible cells with cairo directly.  The counters give both times
// per frame and their ratio; argument 1 paints through the cell area's
// off-screen bitmap as the demo does, 0 straight onto the screen.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "bench/baselines/JoinedTexts.h"
#include "bench/harness/BenchTiming.h"
#include "bench/harness/LoopTiming.h"
#include "platform/core/Clock.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/window/Desktop.h"
#include "todo/grid/CGridArea.h"
#include "todo/grid/demo/GridDemoFrame.h"

namespace {

using platform::Desktop;

constexpr int kFontPixels = 13;

// Processor time of this thread in milliseconds: the machine may be shared,
// and work that only computes is measured by what it costs, not by how long
// others kept it waiting.
double ThreadMs() {
    return bench::ThreadSeconds() * 1e3;
}

// What the grid shows, drawn straight with cairo: the heading row, the grid
// lines and `rows` rows of six cells, five of them right-aligned numbers
// measured first.
struct CairoBaseline {
    int width, height, rows, rowHeight = 20;
    cairo_surface_t* surface;
    cairo_t* cr;

    CairoBaseline(int w, int h, int r) : width(w), height(h), rows(r) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cr = cairo_create(surface);
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, kFontPixels);
    }
    ~CairoBaseline() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }

    void Frame(int top) {
        const int colWidth = width / 6;
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
        cairo_rectangle(cr, 0, 0, width, rowHeight);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (int c = 0; c < 6; ++c) {
            cairo_move_to(cr, c * colWidth + 4, 15);
            cairo_show_text(cr, "Heading");
        }
        cairo_set_line_width(cr, 1);
        for (int c = 1; c <= 6; ++c) {
            cairo_move_to(cr, c * colWidth - 0.5, 0);
            cairo_line_to(cr, c * colWidth - 0.5, height);
        }
        for (int r = 1; r <= rows + 1; ++r) {
            cairo_move_to(cr, 0, r * rowHeight - 0.5);
            cairo_line_to(cr, width, r * rowHeight - 0.5);
        }
        cairo_stroke(cr);
        char text[32];
        for (int r = 0; r < rows; ++r) {
            int y = (r + 1) * rowHeight + 15;
            for (int c = 0; c < 6; ++c) {
                if (c == 1) {
                    std::snprintf(text, sizeof text, "Item %d", top + r + 1);
                    cairo_move_to(cr, c * colWidth + 3, y);
                } else {
                    std::snprintf(text, sizeof text, "%.2f", (top + r) * 12.5 + c);
                    cairo_text_extents_t ext;
                    cairo_text_extents(cr, text, &ext);
                    cairo_move_to(cr, (c + 1) * colWidth - 3 - ext.x_advance, y);
                }
                cairo_show_text(cr, text);
            }
        }
        cairo_surface_flush(surface);
    }
};

struct DemoOnScreen {
    CGridDemoFrame frame;
    CFont font;
    DemoOnScreen() {
        Desktop::Reset(700, 640);
        SYSTEMTIME t{2027, 1, 0, 4, 9, 0, 0, 0};
        platform::Clock::Freeze(t, 0);
        frame.CreateFrame(CRect(0, 0, 700, 640));
        font.CreateFont(-kFontPixels, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                        "Liberation Sans");
        frame.grid.SetDefFont(&font);
        Desktop::PumpUntilIdle();
    }
    ~DemoOnScreen() {
        frame.DestroyWindow();
        Desktop::Reset();
        platform::Clock::Unfreeze();
    }
    int VisibleRows() const {
        const GridState& s = frame.grid.State();
        return s.areaHeight / s.defRowHeight + 1;
    }
};

double CairoFrameMs(const DemoOnScreen& demo) {
    const GridState& s = demo.frame.grid.State();
    CairoBaseline base(s.areaWidth, s.areaHeight + s.topHeadingHeight, demo.VisibleRows());
    return bench::MsPerRound(200, [&](int i) { base.Frame(i); });
}

void Report(benchmark::State& state, double gridMs, double cairoMs) {
    state.SetLabel(state.range(0) ? "double-buffered" : "direct");
    state.counters["grid_ms"] = gridMs;
    state.counters["cairo_ms"] = cairoMs;
    state.counters["ratio"] = cairoMs > 0 ? gridMs / cairoMs : 0;
}

void BM_GridScrollFrame(benchmark::State& state) {
    DemoOnScreen demo;
    CGridDemoGrid& grid = demo.frame.grid;
    grid.SetDoubleBuffer(static_cast<int>(state.range(0)));
    double cairoMs = CairoFrameMs(demo);
    int step = 1;
    const double gridMs = bench::MsPerPass(state, [&] {
        if (grid.GetTopRow() + step > grid.State().lastTopRow || grid.GetTopRow() + step < 0)
            step = -step;
        grid.MoveTopRow(step > 0 ? 1 : 0);
        demo.frame.UpdateWindow();
        grid.GetArea()->UpdateWindow();
    });
    Report(state, gridMs, cairoMs);
}
BENCHMARK(BM_GridScrollFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_GridFullRepaint(benchmark::State& state) {
    DemoOnScreen demo;
    CGridDemoGrid& grid = demo.frame.grid;
    grid.SetDoubleBuffer(static_cast<int>(state.range(0)));
    double cairoMs = CairoFrameMs(demo);
    const double gridMs = bench::MsPerPass(state, [&] {
        // A page jump: far enough that nothing can be scrolled.
        grid.SetTopRow(grid.GetTopRow() >= 100 ? 0 : 200);
        grid.GetArea()->UpdateWindow();
    });
    Report(state, gridMs, cairoMs);
}
BENCHMARK(BM_GridFullRepaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Copying the demo's 10,000 × 6 block to the clipboard against joining the
// same texts from a vector with tabs and line feeds: the selection walk and
// the cell reads must stay linear in the number of cells.
void BM_GridCopySelection(benchmark::State& state) {
    DemoOnScreen demo;
    CGridDemoGrid& grid = demo.frame.grid;
    const int rows = CGridDemoGrid::kRows, cols = 6;
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(rows) * cols);
    CGridCell cell;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            cell.Reset();
            grid.GetCellWithDefaults(c, r, cell);
            texts.emplace_back(static_cast<const char*>(cell.GetText()));
        }
    std::string joined;
    std::vector<double> joins;
    for (int i = 0; i < 9; ++i) {
        const double joinStart = ThreadMs();
        joined = baseline::JoinedTexts(texts, cols);
        joins.push_back(ThreadMs() - joinStart);
    }
    std::sort(joins.begin(), joins.end());
    const double joinMs = joins[joins.size() / 2];
    benchmark::DoNotOptimize(joined.data());
    // Only the copy is timed: selecting the block again for the next pass
    // repaints the grid too, and that is no part of copying.
    long copies = 0;
    double copyTotal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid.ClearSelection();
        grid.GotoCell(0, 0);
        grid.SelectRange(0, 0, cols - 1, rows - 1);
        state.ResumeTiming();
        const double copyStart = ThreadMs();
        grid.CopySelected();
        copyTotal += ThreadMs() - copyStart;
        ++copies;
    }
    const double copyMs = copyTotal / static_cast<double>(copies);
    // What no copy can go below: the texts joined, and one frame of the
    // visible cells drawn by bare cairo for the whole-grid redraw the copy
    // ends with.
    const double floorMs = joinMs + CairoFrameMs(demo);
    state.counters["copy_ms"] = copyMs;
    state.counters["join_ms"] = joinMs;
    state.counters["ratio"] = joinMs > 0 ? copyMs / joinMs : 0;
    const double ratio = joinMs > 0 ? copyMs / joinMs : 0;
    std::printf("%-44s %11.2f %11.2f %-6s %6.2fx  goal <=3.0x  %s\n",
                "grid copy, 10,000 x 6 (vs joining the texts)", copyMs, joinMs, "ms", ratio,
                ratio <= 3 ? "met" : "MISSED");
    std::printf("%-44s %11.2f %11.2f %-6s %6.2fx  (join + bare cairo frame)\n",
                "  its floor: join and one redraw", floorMs, joinMs, "ms",
                joinMs > 0 ? floorMs / joinMs : 0);
}
// One run of a fixed count, so the row is printed once.
BENCHMARK(BM_GridCopySelection)->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace

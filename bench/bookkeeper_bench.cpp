// One full paint of the bookkeeper grid (header, footer and the visible rows
// of its four columns, amounts formatted from cents) against a bare grid
// frame: the same panes filled, the same texts drawn with DrawText in the
// same font and the same grid lines, with every text made beforehand.  The
// counters give both times per paint and their ratio: what asking the
// register for its cells costs beyond putting the grid on the screen.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "bench/harness/LoopTiming.h"
#include "forms/CBookkeeperTable.h"
#include "forms/CSpreadSheetWindow.h"
#include "platform/framework/CClientDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/Desktop.h"
#include "platform/window/WinUser.h"

namespace {

using platform::Desktop;

struct GridOnScreen {
    GridOnScreen() : grid(CBookkeeperTable::kMaxRows, CBookkeeperTable::kColumns, WS_VSCROLL) {
        Desktop::Reset(800, 600);
        holder.BindDocument(&values);
        std::vector<BookkeeperRow> rows(40);
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i].date = 2461041 + static_cast<uint32_t>(i);
            std::snprintf(rows[i].description, sizeof rows[i].description, "Daily supplies %u",
                          static_cast<unsigned>(i));
            rows[i].amount = static_cast<int32_t>(123456 + 3711 * i);
        }
        values.SetValue("MOD_BD 002 001 002 004", rows.data(),
                        static_cast<WORD>(rows.size() * sizeof(BookkeeperRow)));
        table.Setup(&result, "MOD_BD 002 001 002 004", &holder, 2, 1, 2, 4);
        table.LoadData(table.GetTitle());
        // A window class of our own: the standard control classes are not
        // registered in a bare benchmark, and without a parent the grid
        // would never be made (and would paint nothing).
        parent = ::CreateWindowEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 600,
                                  400, nullptr, nullptr, nullptr, nullptr);
        made = grid.CreateGrid(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 480, 330),
                               CWnd::FromHandle(parent), 101) != FALSE;
        grid.SetDataSource(&table);
        grid.SetHeaderHeight(20);
        grid.SetActiveCell(0, 1, FALSE);
        Desktop::PumpUntilIdle();
    }
    ~GridOnScreen() {
        grid.DestroyWindow();
        ::DestroyWindow(parent);
        Desktop::Reset();
    }
    void Paint() {
        PaintPane(grid.GetHeader(), &CSpreadSheetWindow::PaintHeader);
        PaintPane(grid.GetFooter(), &CSpreadSheetWindow::PaintFooter);
        PaintPane(grid.GetTable(), &CSpreadSheetWindow::PaintTable);
    }
    void PaintPane(CWnd& pane, void (CSpreadSheetWindow::*paint)(CDC*, const CRect&)) {
        CClientDC dc(&pane);
        CRect client;
        pane.GetClientRect(&client);
        (grid.*paint)(&dc, client);
    }

    CQORDataObject values;
    CFormModule holder;
    CBookkeeperTable::Result result;
    CBookkeeperTable table;
    HWND parent = nullptr;
    bool made = false;
    CSpreadSheetWindow grid;
};

// The bare frame: what the grid draws, with its texts made beforehand.
void PaintFrame(GridOnScreen& s, const std::vector<std::string>& heads,
                const std::vector<std::string>& feet, const std::vector<std::string>& cells,
                const int widths[4]) {
    auto line = [&](CWnd& pane, const std::vector<std::string>& texts, int rows, int fill) {
        CClientDC dc(&pane);
        CRect client;
        pane.GetClientRect(&client);
        dc.FillSolidRect(&client, GetSysColor(fill));
        CFont* old = dc.SelectObject(&s.grid.GetGridFont());
        dc.SetBkMode(TRANSPARENT);
        for (int r = 0; r < rows; ++r) {
            int x = 0;
            for (int c = 0; c < 4; ++c) {
                CRect cell(x + 3, r * 20 + 3, x + widths[c] - 3, r * 20 + 19);
                dc.DrawText(texts[static_cast<size_t>(r * 4 + c)].c_str(), -1, &cell,
                            c == 0 || c == 3 ? DT_RIGHT : DT_LEFT);
                x += widths[c];
            }
        }
        if (rows > 1) {
            CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
            CPen* oldPen = dc.SelectObject(&pen);
            for (int r = 1; r <= rows; ++r) {
                dc.MoveTo(0, r * 20 - 1);
                dc.LineTo(client.right, r * 20 - 1);
            }
            int x = 0;
            for (int c = 0; c < 4; ++c) {
                x += widths[c];
                dc.MoveTo(x - 1, 0);
                dc.LineTo(x - 1, rows * 20);
            }
            dc.SelectObject(oldPen);
        }
        dc.SelectObject(old);
    };
    line(s.grid.GetHeader(), heads, 1, COLOR_BTNFACE);
    line(s.grid.GetFooter(), feet, 1, COLOR_BTNFACE);
    line(s.grid.GetTable(), cells, static_cast<int>(cells.size() / 4), COLOR_WINDOW);
}

void BM_BookkeeperGridPaint(benchmark::State& state) {
    GridOnScreen screen;
    if (!screen.made || screen.grid.GetVisibleRows() < 2) {
        state.SkipWithError("the grid was not made on the screen");
        return;
    }
    const int rows = std::min(screen.grid.GetVisibleRows() + 1, 40);
    int widths[4];
    std::vector<std::string> heads, feet, cells;
    for (int c = 0; c < 4; ++c) {
        widths[c] = screen.table.GetColWidth(c);
        CString text;
        screen.table.GetHeaderText(c, text);
        heads.emplace_back(text.GetString());
        screen.table.GetFooterText(c, text);
        feet.emplace_back(text.GetString());
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 4; ++c) {
            CString text;
            screen.table.GetCellText(r, c, text);
            cells.emplace_back(text.GetString());
        }
    const double frameMs =
        bench::MsPerRound(50, [&](int) { PaintFrame(screen, heads, feet, cells, widths); });
    const double gridMs = bench::MsPerPass(state, [&] { screen.Paint(); });
    state.counters["rows"] = rows;
    state.counters["grid_ms"] = gridMs;
    state.counters["frame_ms"] = frameMs;
    state.counters["ratio"] = frameMs > 0 ? gridMs / frameMs : 0;
}
BENCHMARK(BM_BookkeeperGridPaint)->Unit(benchmark::kMillisecond);

} // namespace

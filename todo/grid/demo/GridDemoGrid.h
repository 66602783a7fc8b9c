// The demo's grid: numbers, texts and dates in its own store, progress,
// done and trend columns from a second source, a joined title block, row
// numbers as row headings and a scroll hint naming the row.  Further
// columns are edited in place: masked phone, code and reference columns,
// two drop lists, a spin count and a read-only note.  Typing starts the
// editor; Ctrl+C, X and V copy, cut and paste; Ctrl+F and Ctrl+H find and
// replace; Ctrl+P prints.
#pragma once

#include "todo/grid/CGridCtrl.h"
#include "todo/grid/demo/GridDemoPrintHost.h"
#include "todo/grid/demo/GridDemoSource.h"

class CGridDemoGrid : public CGridCtrl {
public:
    static constexpr int kRows = 10000;
    static constexpr int kCols = 13;
    enum { kPhoneCol = 6, kCodeCol, kRefCol, kSizeCol, kStateCol, kCountCol, kNoteCol };

    CGridDemoGrid() : m_source(kRows) {}

    void OnSetup() override;
    void OnGetCellForDisplay(int col, int row, CGridCell& cell) override;
    int OnDisplayChangesText(int col, int row) override { return col == -1 && row >= 0; }
    int OnGetRowScrollHint(int row, int percent, CGridScrollHint* hint) override;
    int OnGetColScrollHint(int col, int percent, CGridScrollHint* hint) override;
    void OnCellKeyDown(UINT& key, int processed) override;
    void OnCellChar(UINT& key, int processed) override;
    void OnCellDblClick(int col, int row, const RECT& rect, POINT point, int processed) override;
    void OnCellTypeNotify(int id, int col, int row, long msg, long param) override;

    // Spin presses seen, for the demo's own checks.
    int SpinPresses() const { return m_spinPresses; }

private:
    CGridDemoSource m_source;
    CGridDemoPrintHost m_printHost;
    int m_spinPresses = 0;
};

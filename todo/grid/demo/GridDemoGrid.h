// The demo's grid: numbers, texts and dates in its own store, progress,
// done and trend columns from a second source, a joined title block, row
// numbers as row headings and a scroll hint naming the row.
#pragma once

#include "todo/grid/CGridCtrl.h"
#include "todo/grid/demo/GridDemoSource.h"

class CGridDemoGrid : public CGridCtrl {
public:
    static constexpr int kRows = 10000;
    static constexpr int kCols = 6;

    CGridDemoGrid() : m_source(kRows) {}

    void OnSetup() override;
    void OnGetCellForDisplay(int col, int row, CGridCell& cell) override;
    int OnGetRowScrollHint(int row, int percent, CGridScrollHint* hint) override;
    int OnGetColScrollHint(int col, int percent, CGridScrollHint* hint) override;

private:
    CGridDemoSource m_source;
};

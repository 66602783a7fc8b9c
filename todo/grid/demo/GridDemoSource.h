// The demo's second data source: progress, done and trend values worked out
// from the row number, with the done marks the user changes kept.
#pragma once

#include <vector>

#include "todo/grid/CGridDataSource.h"

class CGridDemoSource : public CGridDataSource {
public:
    explicit CGridDemoSource(int rows) : m_done(static_cast<size_t>(rows), -1) {}

    int GetCell(int col, int row, CGridCell& cell) override;
    bool GetCellText(int col, int row, CString& text) override;
    bool AppendCellText(int col, int row, const CString& fallback, std::string& out) override;
    int SetCell(int col, int row, const CGridCell& cell) override;

private:
    // -1: not changed by the user, else 0 or 1.
    std::vector<signed char> m_done;
};

// The grid's own data source: cells kept in memory, row by row.  Rows and
// cells come into being where a cell is stored; rows between stay without
// cells.  The row headings (column -1) are kept beside each row.
#pragma once

#include <memory>
#include <vector>

#include "todo/grid/CGridDataSource.h"

class CGridMemDataSource : public CGridDataSource {
public:
    int AppendRow() override { return 0; }
    int InsertRow(int row) override;
    int AppendCol() override { return 0; }
    int InsertCol(int col) override;
    int DeleteRow(int row) override;
    int DeleteCell(int col, int row) override;
    int Empty() override;
    int GetCell(int col, int row, CGridCell& cell) override;
    bool GetCellText(int col, int row, CString& text) override;
    bool AppendCellText(int col, int row, const CString& fallback, std::string& out) override;
    int SetCell(int col, int row, const CGridCell& cell) override;
    int FindFirst(int col, LPCTSTR text, int& row) override;
    int FindNext(int col, LPCTSTR text, int& row) override;
    int SortBy(const int* cols, int count) override;
    int SortByCol(int col) override { return SortBy(&col, 1); }
    virtual int RemoveCol(int col);

    // How many rows and column slots the store holds, for tests and for
    // sources derived from this one.
    int StoredRows() const { return static_cast<int>(m_rows.size()); }
    int StoredCols(int row) const;

private:
    struct Row {
        std::unique_ptr<CGridCell> heading;
        // A slot may hold no cell: it only keeps the later columns in place.
        std::vector<std::unique_ptr<CGridCell>> cols;
    };
    const CGridCell* CellAt(int col, int row) const;
    int FindFrom(int first, int col, LPCTSTR text, int& row);

    std::vector<Row> m_rows;
    int m_searchIndex = 0;
};

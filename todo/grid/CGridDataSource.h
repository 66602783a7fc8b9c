// Where a grid reads and stores its cells.  Every operation answers -1,
// meaning not supported, until a derived source replaces it.  Row and
// column operations answer 0 when done; any other answer leaves the grid's
// own counts alone.
#pragma once

#include <string>

#include "platform/core/CString.h"
#include "todo/grid/CGridCell.h"

class CGridCtrl;

class CGridDataSource {
public:
    CGridDataSource() = default;
    CGridDataSource(const CGridDataSource&) = delete;
    CGridDataSource& operator=(const CGridDataSource&) = delete;
    virtual ~CGridDataSource() = default;

    void SetGrid(CGridCtrl* grid) { m_grid = grid; }
    CGridCtrl* GetGrid() const { return m_grid; }

    virtual int GetNumRows() { return -1; }
    virtual int GetNumCols() { return -1; }
    virtual int GetColName(int /*col*/, CString& /*name*/) { return -1; }
    virtual int AppendRow() { return -1; }
    virtual int InsertRow(int /*row*/) { return -1; }
    virtual int AppendCol() { return -1; }
    virtual int InsertCol(int /*col*/) { return -1; }
    virtual int DeleteRow(int /*row*/) { return -1; }
    virtual int DeleteCol(int /*col*/) { return -1; }
    virtual int DeleteCell(int /*col*/, int /*row*/) { return -1; }
    virtual int Empty() { return -1; }
    // Lays the stored values over `cell` (which the grid has filled with
    // the column default) and answers 0 when a stored cell exists.
    virtual int GetCell(int /*col*/, int /*row*/, CGridCell& /*cell*/) { return -1; }
    virtual int SetCell(int /*col*/, int /*row*/, const CGridCell& /*cell*/) { return -1; }
    // Lays the stored text alone over `text` (the column default's), as
    // GetCell would lay it over the whole cell, for reading many cells'
    // texts without making a cell each.  False when this source can only
    // give whole cells; a source that overrides GetCell overrides this too.
    virtual bool GetCellText(int /*col*/, int /*row*/, CString& /*text*/) { return false; }
    // Appends to `out` the text GetCellText would give over `fallback`, and
    // false, leaving `out` alone, where GetCellText would be false: a copy
    // of many cells writes each text once, straight into the copied text.
    // A source that overrides GetCellText overrides this too.
    virtual bool AppendCellText(int col, int row, const CString& fallback, std::string& out) {
        CString text(fallback);
        if (!GetCellText(col, row, text))
            return false;
        out += text.str();
        return true;
    }
    // A reader of many cells row after row, top to bottom, brackets its
    // reads with these; nothing changes the rows in between, so a source
    // that finds a row by walking a list may keep its place from one row
    // to the next.
    virtual void BeginRowWalk() {}
    virtual void EndRowWalk() {}
    virtual int FindFirst(int /*col*/, LPCTSTR /*text*/, int& /*row*/) { return -1; }
    virtual int FindNext(int /*col*/, LPCTSTR /*text*/, int& /*row*/) { return -1; }
    virtual int SortBy(const int* /*cols*/, int /*count*/) { return -1; }
    virtual int SortByCol(int /*col*/) { return -1; }
    // May add rows to the grid and say how many in `added`.
    virtual int RequestMoreRows(int /*rowCount*/, int /*wanted*/, int& /*added*/) { return -1; }

protected:
    CGridCtrl* m_grid = nullptr;
};

/*
 * Stores cells in memory as a list of rows, each with a heading cell and its own list of column
 * slots. Rows can differ in length and slots can be null, so lookups go through CellAt, which
 * answers null for whatever is not stored. Only SetCell makes the store grow to reach a position;
 * the insert and delete calls shift what is there. Searches share `m_searchIndex`, the row of the
 * last hit, which FindNext continues from.
 */
#include "todo/grid/CGridMemDataSource.h"

#include <algorithm>
#include <cstring>

#include "todo/grid/CGridCtrl.h"

int CGridMemDataSource::StoredCols(int row) const {
    if (row < 0 || row >= StoredRows())
        return 0;
    return static_cast<int>(m_rows[static_cast<size_t>(row)].cols.size());
}

// Column -1 is the row's heading. The pointer stays owned by the store and is good only until that
// cell is removed or replaced.
const CGridCell* CGridMemDataSource::CellAt(int col, int row) const {
    if (row < 0 || row >= StoredRows())
        return nullptr;
    const Row& r = m_rows[static_cast<size_t>(row)];
    if (col == -1)
        return r.heading.get();
    if (col < 0 || col >= static_cast<int>(r.cols.size()))
        return nullptr;
    return r.cols[static_cast<size_t>(col)].get();
}

// Returns 1 and leaves `cell` as it was when nothing is stored, so the caller's defaults stand; a
// stored cell is merged over them.
int CGridMemDataSource::GetCell(int col, int row, CGridCell& cell) {
    const CGridCell* stored = CellAt(col, row);
    if (!stored)
        return 1;
    cell.MergeFrom(*stored);
    return 0;
}

// An empty or absent cell leaves `text` untouched, and the result is true either way.
bool CGridMemDataSource::GetCellText(int col, int row, CString& text) {
    const CGridCell* stored = CellAt(col, row);
    if (stored && !stored->GetText().IsEmpty())
        text = stored->GetText();
    return true;
}

// Follows the same rule as GetCellText, with `fallback` standing in for an empty text, and adds to
// `out` without clearing it.
bool CGridMemDataSource::AppendCellText(int col, int row, const CString& fallback,
                                        std::string& out) {
    const CGridCell* stored = CellAt(col, row);
    out += (stored && !stored->GetText().IsEmpty() ? stored->GetText() : fallback).str();
    return true;
}

int CGridMemDataSource::SetCell(int col, int row, const CGridCell& cell) {
    if (row < 0 || col < -1)
        return 1;
    // Grows just far enough: row 5 in an empty store makes six rows, the first five without cells.
    // Columns grow the same way, with null slots in the gap.
    if (row >= StoredRows())
        m_rows.resize(static_cast<size_t>(row) + 1);
    Row& r = m_rows[static_cast<size_t>(row)];
    std::unique_ptr<CGridCell>* slot = &r.heading;
    if (col >= 0) {
        if (col >= static_cast<int>(r.cols.size()))
            r.cols.resize(static_cast<size_t>(col) + 1);
        slot = &r.cols[static_cast<size_t>(col)];
    }
    if (!*slot)
        *slot = std::make_unique<CGridCell>();
    (*slot)->CopyFrom(cell);
    return 0;
}

// A row at or past the stored end needs no work, since no stored row would move.
int CGridMemDataSource::InsertRow(int row) {
    if (row < 0 || row >= StoredRows())
        return 0;
    m_rows.insert(m_rows.begin() + row, Row());
    return 0;
}

int CGridMemDataSource::InsertCol(int col) {
    if (m_rows.empty())
        return 1;
    if (col < 0)
        return 0;
    for (Row& r : m_rows) {
        // Rows too short to reach `col` have nothing to shift. Headings lie outside the column
        // list and stay put.
        if (col < static_cast<int>(r.cols.size()))
            r.cols.insert(r.cols.begin() + col, nullptr);
    }
    return 0;
}

int CGridMemDataSource::DeleteRow(int row) {
    if (row < 0 || row >= StoredRows())
        return 0;
    m_rows.erase(m_rows.begin() + row);
    return 0;
}

// In a row of three slots, removing column 0 leaves two, while removing column 2 leaves three with
// the last one null.
int CGridMemDataSource::RemoveCol(int col) {
    if (m_rows.empty())
        return 1;
    if (col < 0)
        return 0;
    for (Row& r : m_rows) {
        int n = static_cast<int>(r.cols.size());
        if (col >= n)
            continue;
        // The last slot of a row stays, empty, so the row keeps its length.
        if (col == n - 1)
            r.cols[static_cast<size_t>(col)].reset();
        else
            r.cols.erase(r.cols.begin() + col);
    }
    return 0;
}

// Closes the gap within this one row: its later cells move one column left, and other rows are not
// touched.
int CGridMemDataSource::DeleteCell(int col, int row) {
    if (row < 0 || row >= StoredRows())
        return 1;
    Row& r = m_rows[static_cast<size_t>(row)];
    if (col < 0 || col >= static_cast<int>(r.cols.size()))
        return 1;
    r.cols.erase(r.cols.begin() + col);
    return 0;
}

int CGridMemDataSource::Empty() {
    m_rows.clear();
    m_searchIndex = 0;
    return -1;
}

// Compares whole texts without regard to case. Null `text` looks for an empty one, but only in
// stored cells. Without a match, `row` and `m_searchIndex` keep their values.
int CGridMemDataSource::FindFrom(int first, int col, LPCTSTR text, int& row) {
    for (int i = first; i < StoredRows(); ++i) {
        const CGridCell* c = CellAt(col, i);
        if (c && c->GetText().CompareNoCase(text ? text : "") == 0) {
            m_searchIndex = i;
            row = i;
            return 0;
        }
    }
    return 1;
}

int CGridMemDataSource::FindFirst(int col, LPCTSTR text, int& row) {
    m_searchIndex = 0;
    return FindFrom(0, col, text, row);
}

// Starts one row after the last hit. After a FindFirst that found nothing the index is 0, so the
// search begins at row 1.
int CGridMemDataSource::FindNext(int col, LPCTSTR text, int& row) {
    int from = m_searchIndex + 1;
    if (m_searchIndex < 0 || m_searchIndex >= StoredRows())
        return 1;
    return FindFrom(from, col, text, row);
}

int CGridMemDataSource::SortBy(const int* cols, int count) {
    if (m_rows.empty())
        return 1;
    if (!cols || count < 1)
        return 1;
    int col = cols[0];
    // Rows with no cell at the sort column keep their order after the
    // sorted ones: the store must lose no row.
    auto withCell = std::stable_partition(m_rows.begin(), m_rows.end(), [&](const Row& r) {
        return col >= 0 && col < static_cast<int>(r.cols.size()) &&
               r.cols[static_cast<size_t>(col)];
    });
    CGridCtrl* grid = m_grid;
    // Whole rows move, headings included, and equal rows keep their order. A negative result puts
    // `a` first; without a grid the texts are compared byte by byte, case included.
    std::stable_sort(m_rows.begin(), withCell, [&](const Row& a, const Row& b) {
        const CGridCell& ca = *a.cols[static_cast<size_t>(col)];
        const CGridCell& cb = *b.cols[static_cast<size_t>(col)];
        int r = grid ? grid->OnCompareCells(ca, cb)
                     : std::strcmp(ca.GetText().GetString(), cb.GetText().GetString());
        return r < 0;
    });
    // The rows have moved, so the old hit no longer marks a meaningful place.
    m_searchIndex = 0;
    return 0;
}

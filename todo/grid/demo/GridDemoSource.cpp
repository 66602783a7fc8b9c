#include "todo/grid/demo/GridDemoSource.h"

int CGridDemoSource::GetCell(int col, int row, CGridCell& cell) {
    if (row < 0 || row >= static_cast<int>(m_done.size()))
        return 1;
    switch (col) {
    case 0: {
        CString text;
        text.Format("%d", (row * 7) % 101);
        cell.SetText(text);
        return 0;
    }
    case 1: {
        int done = m_done[static_cast<size_t>(row)];
        CGridCell value;
        value.SetNumber(done >= 0 ? done : (row % 3 == 0 ? 1 : 0));
        cell.MergeFrom(value);
        return 0;
    }
    case 2: {
        static const int kTrends[] = {0, 32, 64, 128};
        cell.SetCellTypeEx(kTrends[row % 4]);
        return 0;
    }
    default:
        return 1;
    }
}

int CGridDemoSource::SetCell(int col, int row, const CGridCell& cell) {
    if (col != 1 || row < 0 || row >= static_cast<int>(m_done.size()))
        return 1;
    m_done[static_cast<size_t>(row)] = cell.GetStoredNumber() > 0 ? 1 : 0;
    return 0;
}

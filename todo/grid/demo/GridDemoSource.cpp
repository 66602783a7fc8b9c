#include "todo/grid/demo/GridDemoSource.h"

#include <charconv>

namespace {

// The progress of a row, in percent.
int Progress(int row) {
    return (row * 7) % 101;
}

// The done mark of a row: the user's, else every third row is done.
int Done(const std::vector<signed char>& done, int row) {
    const int mark = done[static_cast<size_t>(row)];
    return mark >= 0 ? mark : (row % 3 == 0 ? 1 : 0);
}

// Whole numbers written as "%d" writes them, without the format parser:
// a copy of the whole grid writes ten thousand of them.
CString WholeNumberText(int value) {
    char buf[16];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return CString(buf, static_cast<int>(end - buf));
}

// The text of a done mark as a fresh cell holding its number shows it.
CString MarkText(int mark) {
    CGridCell value;
    value.SetNumber(mark);
    return value.GetText();
}

// A done mark is 0 or 1: its two texts are made once, as GetCell makes
// them.
const CString& MarkTextOf(int mark) {
    static const CString kMarks[2] = {MarkText(0), MarkText(1)};
    return kMarks[mark];
}

} // namespace

int CGridDemoSource::GetCell(int col, int row, CGridCell& cell) {
    if (row < 0 || row >= static_cast<int>(m_done.size()))
        return 1;
    switch (col) {
    case 0:
        cell.SetText(WholeNumberText(Progress(row)));
        return 0;
    case 1: {
        CGridCell value;
        value.SetNumber(Done(m_done, row));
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

bool CGridDemoSource::GetCellText(int col, int row, CString& text) {
    if (row < 0 || row >= static_cast<int>(m_done.size()))
        return true;
    switch (col) {
    case 0:
        text = WholeNumberText(Progress(row));
        return true;
    case 1:
        text = MarkTextOf(Done(m_done, row));
        return true;
    default:
        return true;
    }
}

bool CGridDemoSource::AppendCellText(int col, int row, const CString& fallback, std::string& out) {
    if (row < 0 || row >= static_cast<int>(m_done.size())) {
        out += fallback.str();
        return true;
    }
    switch (col) {
    case 0: {
        char buf[16];
        const auto end = std::to_chars(buf, buf + sizeof buf, Progress(row)).ptr;
        out.append(buf, end);
        return true;
    }
    case 1:
        out += MarkTextOf(Done(m_done, row)).str();
        return true;
    default:
        out += fallback.str();
        return true;
    }
}

int CGridDemoSource::SetCell(int col, int row, const CGridCell& cell) {
    if (col != 1 || row < 0 || row >= static_cast<int>(m_done.size()))
        return 1;
    m_done[static_cast<size_t>(row)] = cell.GetStoredNumber() > 0 ? 1 : 0;
    return 0;
}

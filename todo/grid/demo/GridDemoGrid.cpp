#include "todo/grid/demo/GridDemoGrid.h"

#include "todo/grid/CGridScrollHint.h"

void CGridDemoGrid::OnSetup() {
    SetNumberCols(kCols, 0);
    SetNumberRows(kRows, 0);
    int source = AddDataSource(&m_source);

    static const char* const kHeadings[kCols] = {"Amount",   "Task", "Due",
                                                 "Progress", "Done", "Trend"};
    static const int kWidths[kCols] = {90, 150, 90, 110, 80, 60};
    for (int c = 0; c < kCols; ++c) {
        QuickSetText(c, -1, kHeadings[c]);
        SetColWidth(c, kWidths[c]);
    }
    CGridCell d;
    GetColDefault(0, d);
    d.SetAlignment(CGridCell::AlignRight);
    SetColDefault(0, d);
    const int mappedTypes[3] = {kPercentType, kCheckBoxType, kArrowType};
    for (int k = 0; k < 3; ++k) {
        GetColDefault(3 + k, d);
        d.SetSourceIndex(source);
        d.SetSourceCol(k);
        d.SetCellType(mappedTypes[k]);
        if (k == 1)
            d.SetLabel("done");
        if (k == 0)
            d.SetAlignment(CGridCell::AlignCenter);
        SetColDefault(3 + k, d);
    }

    CGridCell cell;
    for (int r = 0; r < kRows; ++r) {
        cell.Reset();
        cell.SetNumber(r * 12.5);
        SetCell(0, r, cell);
        CString text;
        text.Format("Item %d", r + 1);
        QuickSetText(1, r, text);
        cell.Reset();
        cell.SetDate(1 + r % 28, 1 + (r / 28) % 12, 2027 + r / 336);
        SetCell(2, r, cell);
    }
    // A title over the first two rows of the text columns, drawn to fit.
    cell.Reset();
    cell.SetText("Quarter plan");
    cell.SetCellType(kFontFitType);
    cell.SetBackColor(RGB(255, 255, 224));
    SetCell(1, 0, cell);
    JoinCells(1, 0, 2, 1);

    EnableRowScrollHint(1);
    EnableColScrollHint(1);
    SetDoubleBuffer(1);
    SetMultiSelect(1);
    SelectRange(0, 4, 2, 7);
    RedrawAll();
}

void CGridDemoGrid::OnGetCellForDisplay(int col, int row, CGridCell& cell) {
    if (col == -1 && row >= 0) {
        CString text;
        text.Format("%d", row + 1);
        cell.SetText(text);
    }
}

int CGridDemoGrid::OnGetRowScrollHint(int row, int percent, CGridScrollHint* hint) {
    CString text;
    text.Format("Row %d (%d%%)", row + 1, percent);
    hint->SetText(text);
    return 1;
}

int CGridDemoGrid::OnGetColScrollHint(int col, int percent, CGridScrollHint* hint) {
    CString text;
    text.Format("Column %d (%d%%)", col + 1, percent);
    hint->SetText(text);
    return 1;
}

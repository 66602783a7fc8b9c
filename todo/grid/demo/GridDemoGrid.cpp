/*
 * Fills a sample grid in OnSetup and then reacts to the grid's callbacks for display text, scroll
 * hints, keys, double clicks and spin buttons. Cell values are stored for some columns, while
 * others get their content or behaviour from column defaults, three of them through the second
 * data source. Row numbers are made at display time and never stored. The spin column ties the two
 * halves together: its default text is the starting value for the notify handler.
 */
#include "todo/grid/demo/GridDemoGrid.h"

#include <cstdlib>

#include "platform/window/VirtualKeys.h"
#include "platform/window/WinUser.h"
#include "todo/grid/CGridScrollHint.h"

void CGridDemoGrid::OnSetup() {
    SetNumberCols(kCols, 0);
    SetNumberRows(kRows, 0);
    int source = AddDataSource(&m_source);

    static const char* const kHeadings[kPhoneCol] = {"Amount",   "Task", "Due",
                                                     "Progress", "Done", "Trend"};
    static const int kWidths[kPhoneCol] = {90, 150, 90, 110, 80, 60};
    for (int c = 0; c < kPhoneCol; ++c) {
        QuickSetText(c, -1, kHeadings[c]);
        SetColWidth(c, kWidths[c]);
    }
    CGridCell d;
    // Column defaults are changed by reading them into d, altering that and storing it again;
    // without SetColDefault the change would stay in d.
    GetColDefault(0, d);
    d.SetAlignment(CGridCell::AlignRight);
    SetColDefault(0, d);
    const int mappedTypes[3] = {kPercentType, kCheckBoxType, kArrowType};
    // Grid columns 3, 4 and 5 take their values from columns 0, 1 and 2 of the added source.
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
        // The one cell object serves both the amount and the date, so it is cleared before each to
        // carry nothing over.
        cell.Reset();
        cell.SetNumber(r * 12.5);
        SetCell(0, r, cell);
        CString text;
        text.Format("Item %d", r + 1);
        QuickSetText(1, r, text);
        cell.Reset();
        // Days stay within 1 to 28, so each date exists in any month. Row 30 gives day 3 of month
        // 2 in 2027, and row 336, after 12 months of 28 rows, gives day 1 of month 1 in 2028.
        cell.SetDate(1 + r % 28, 1 + (r / 28) % 12, 2027 + r / 336);
        SetCell(2, r, cell);
    }
    // A title over the first two rows of the text columns, drawn to fit.
    cell.Reset();
    cell.SetText("Quarter plan");
    cell.SetCellType(kFontFitType);
    cell.SetBackColor(RGB(255, 255, 224));
    // This has to follow the row loop, which would otherwise put "Item 1" over the title.
    SetCell(1, 0, cell);
    JoinCells(1, 0, 2, 1);

    static const char* const kMoreHeadings[] = {"Phone", "Code",  "Ref", "Size",
                                                "State", "Count", "Note"};
    static const int kMoreWidths[] = {120, 50, 60, 90, 110, 70, 120};
    // Runs 13 - 6 = 7 times, so both arrays above need an entry for each column from kPhoneCol on;
    // a new column needs one in each.
    for (int k = 0; k < kCols - kPhoneCol; ++k) {
        QuickSetText(kPhoneCol + k, -1, kMoreHeadings[k]);
        SetColWidth(kPhoneCol + k, kMoreWidths[k]);
    }
    static const char* const kMasks[] = {"(999) 999-9999", "00", "\\A00"};
    // The masks go to the phone, code and reference columns in that order, relying on their enum
    // values being consecutive.
    for (int k = 0; k < 3; ++k) {
        GetColDefault(kPhoneCol + k, d);
        d.SetMask(kMasks[k]);
        SetColDefault(kPhoneCol + k, d);
    }
    GetColDefault(kSizeCol, d);
    d.SetCellType(kDropListType);
    d.SetLabel("Small\nMedium\nLarge\n");
    SetColDefault(kSizeCol, d);
    CString states;
    static const char* const kStates[20] = {
        "Alabama",  "Alaska",  "Arizona",  "Arkansas",  "California", "Colorado", "Connecticut",
        "Delaware", "Florida", "Georgia",  "Hawaii",    "Idaho",      "Illinois", "Indiana",
        "Iowa",     "Kansas",  "Kentucky", "Louisiana", "Maine",      "Maryland"};
    // Builds the same newline-ended list as the size column's label, one choice to a line.
    for (const char* s : kStates) {
        states += s;
        states += "\n";
    }
    GetColDefault(kStateCol, d);
    d.SetCellType(kDropListType);
    d.SetLabel(states);
    d.SetCellTypeEx(CGridDropListType::kButtonOnCurrentOnly);
    SetColDefault(kStateCol, d);
    GetColDefault(kCountCol, d);
    d.SetCellType(kButtonType);
    d.SetAlignment(CGridCell::AlignRight);
    // A count cell that has not been pressed yet shows this text, and OnCellTypeNotify starts
    // counting from it.
    d.SetText("0");
    SetColDefault(kCountCol, d);
    GetColDefault(kNoteCol, d);
    d.SetReadOnly(1);
    d.SetText("read only");
    d.SetTextColor(RGB(96, 96, 96));
    SetColDefault(kNoteCol, d);

    SetPrintHost(&m_printHost);
    EnableRowScrollHint(1);
    EnableColScrollHint(1);
    SetDoubleBuffer(1);
    SetMultiSelect(1);
    SelectRange(0, 4, 2, 7);
    RedrawAll();
}

void CGridDemoGrid::OnGetCellForDisplay(int col, int row, CGridCell& cell) {
    // Replaces the text of the row heading cells alone, counting from 1. OnDisplayChangesText
    // tests for the same cells, so the two conditions must change together.
    if (col == -1 && row >= 0) {
        CString text;
        text.Format("%d", row + 1);
        cell.SetText(text);
    }
}

int CGridDemoGrid::OnGetRowScrollHint(int row, int percent, CGridScrollHint* hint) {
    CString text;
    // Rows are numbered from 0 inside the grid, so row 499 at 5 per cent reads "Row 500 (5%)",
    // matching the row heading.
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

void CGridDemoGrid::OnCellKeyDown(UINT& key, int) {
    // GetKeyState is negative while the key is down, so without Ctrl the key passes through
    // unchanged.
    if (::GetKeyState(VK_CONTROL) >= 0)
        return;
    switch (key) {
    case 'C':
        CopySelected();
        break;
    case 'X':
        CutSelected();
        break;
    case 'V':
        Paste();
        break;
    case 'F':
        FindDialog();
        break;
    case 'H':
        ReplaceDialog();
        break;
    case 'P':
        // Prints all columns but stops at row index 99, the first 100 of the 10000 rows.
        Print(CGridPrint::kRepeatColHeadings, 0, 0, GetNumberCols() - 1, 99);
        break;
    default:
        return;
    }
    // Reached only after one of the shortcuts above has run; other keys return earlier and keep
    // their value.
    key = 0;
}

void CGridDemoGrid::OnCellChar(UINT& key, int) {
    // Printable characters start the editor with themselves; control
    // characters (Ctrl+C and the like) do not.
    if (key >= 32 && key != 127 && ::GetKeyState(VK_CONTROL) >= 0)
        MoveCurrentBy(static_cast<int>(key));
}

void CGridDemoGrid::OnCellDblClick(int col, int row, const RECT&, POINT, int processed) {
    // Headings have a negative column or row and are left out, as is a double click already
    // reported as processed.
    if (col >= 0 && row >= 0 && processed <= 0)
        UpdateCurrentCell();
}

void CGridDemoGrid::OnCellTypeNotify(int id, int col, int row, long msg, long) {
    if (id != kButtonType ||
        (msg != CGridButtonType::kUpPressed && msg != CGridButtonType::kDownPressed))
        return;
    ++m_spinPresses;
    CGridCell cell;
    // Reading with defaults matters for a cell without its own text: it yields "0", so a first
    // press up stores 1 and a first press down stores -1. Text that is not a number also counts
    // from 0, as atoi returns 0 for it.
    GetCellWithDefaults(col, row, cell);
    int n = atoi(cell.GetText()) + (msg == CGridButtonType::kUpPressed ? 1 : -1);
    CString text;
    text.Format("%d", n);
    QuickSetText(col, row, text);
}

/*
 * Holds the grid together: sizes and scroll limits, reading and writing cells, joins, rows and
 * columns, data sources, cell types, options and borders. Nearly everything works on the shared
 * state m_gs, which the cell types and the selection and print helpers also point to. Cell
 * requests go through MappedSource to a data source, while headings at row -1 are kept in the
 * state itself. Changes to sizes or counts must be followed by recomputing the last top row or
 * left column, which may rerun Layout when a scroll bar appears or goes. Setters mostly return 0
 * for success and non-zero for a refused argument.
 */
#include "todo/grid/CGridCtrl.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WinUser.h"

CGridCtrl::CGridCtrl() : m_multiSelect(&m_gs), m_print(&m_gs, this) {
    m_gs.vScrollWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    m_gs.hScrollHeight = ::GetSystemMetrics(SM_CYHSCROLL);

    // SetNumberCols copies this cell into each new column, so what is set here is the starting
    // look of the columns.
    CGridCell& d = m_gs.gridDefault;
    d.SetText("");
    d.SetKind(0);
    // The value 1 has none of the right, centre or bottom bits, so the text goes to the left and
    // top, yet the property counts as set.
    d.SetAlignment(1);
    d.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    d.SetBackColor(::GetSysColor(COLOR_WINDOW));
    d.SetHTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    d.SetHBackColor(::GetSysColor(COLOR_HIGHLIGHT));
    d.SetBorder(CGridCell::BorderRight | CGridCell::BorderBottom);
    d.SetReadOnly(0);

    CGridCell& h = m_gs.headingDefault;
    h.SetBorder(CGridCell::BorderRaised);
    h.SetTextColor(RGB(0, 0, 0));
    h.SetBackColor(::GetSysColor(COLOR_BTNFACE));
    h.SetAlignment(CGridCell::AlignCenter | CGridCell::AlignVCenter);

    m_whitePen.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    m_shadowPen.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));

    // The base type takes slot 0, which GetCellType skips in its search and uses as the answer
    // when nothing matches.
    m_baseType.Attach(&m_gs, this);
    m_cellTypes.push_back(&m_baseType);
    AddCellType(&m_checkBoxType);
    AddCellType(&m_arrowType);
    AddCellType(&m_fontFitType);
    AddCellType(&m_percentType);
    AddCellType(&m_dropListType);
    AddCellType(&m_buttonType);

    // Slot 0 belongs to the built-in memory source. The calls that choose or remove a source
    // refuse index 0, so it stays there as the fallback.
    m_gs.sources[0] = &m_memSource;
    m_memSource.SetGrid(this);
    m_popupMenu.CreatePopupMenu();
}

// The child windows go first, while the state they use still exists.
CGridCtrl::~CGridCtrl() {
    DestroyChildren();
}

int CGridCtrl::KeyHeld(int vk) const {
    // The high bit of the key state means the key is down, and it makes the short negative.
    return ::GetKeyState(vk) < 0 ? 1 : 0;
}

// ---------------------------------------------------------------- layout

void CGridCtrl::Layout(int width, int height) {
    // Works in two passes. The first takes room for both scroll bars and finds out which are
    // needed; the second gives the room of an unneeded bar back to the cells. With a height of
    // 200, a heading of 20 and a bar of 16, the area is first 164; eight rows of 20 fit, so the
    // horizontal bar's 16 also return if it is not needed.
    m_clientWidth = width;
    m_clientHeight = height;
    int vw = m_gs.vScrollWidth;
    int hh = m_gs.hScrollHeight;
    // Keeps the two recompute calls below from starting another layout when a bar changes.
    m_gs.inLayout = 1;
    m_gs.areaWidth = width - m_gs.sideHeadingWidth - m_gs.vScrollWidth;
    m_gs.areaHeight = height - m_gs.topHeadingHeight - m_gs.hScrollHeight;
    RecomputeLastLeftCol();
    RecomputeLastTopRow();
    // The stored bar sizes become 0 only while the children are placed. They are restored
    // afterwards, or a hidden bar would come back with no size.
    if (!m_gs.vBarShown)
        m_gs.vScrollWidth = 0;
    if (!m_gs.hBarShown)
        m_gs.hScrollHeight = 0;
    m_gs.areaWidth = width - m_gs.sideHeadingWidth - m_gs.vScrollWidth;
    m_gs.areaHeight = height - m_gs.topHeadingHeight - m_gs.hScrollHeight;
    PlaceChildren(width, height);
    m_gs.vScrollWidth = vw;
    m_gs.hScrollHeight = hh;
    m_gs.inLayout = 0;
    m_gs.prevTopRow = m_gs.topRow;
    m_gs.prevLeftCol = m_gs.leftCol;
    UpdateChildren();
}

// Height of the rows from `from` up to but not including `to`, clipped to the grid. Rows 2 to 5 at
// a uniform 20 give 60; an empty or reversed range gives 0.
int CGridCtrl::RowSpan(int from, int to) const {
    from = std::max(from, 0);
    to = std::min(to, m_gs.numRows);
    if (to <= from)
        return 0;
    if (m_gs.uniformRowHeight)
        return (to - from) * m_gs.defRowHeight;
    int sum = 0;
    for (int r = from; r < to; ++r)
        sum += m_gs.RowHeight(r);
    return sum;
}

// Width of the columns from `from` up to but not including `to`, clipped in the same way. Columns
// have no uniform mode, so the widths are added one by one.
int CGridCtrl::ColSpan(int from, int to) const {
    from = std::max(from, 0);
    to = std::min(to, m_gs.numCols);
    int sum = 0;
    for (int c = from; c < to; ++c)
        sum += m_gs.ColWidth(c);
    return sum;
}

// Finds the furthest row that may be scrolled to the top, which is the first one from which the
// rest of the rows fit. With 100 rows of 20 and an area of 164, eight whole rows fit and the
// answer is 92. It also pulls the top row back within the limit and decides whether the vertical
// bar is shown.
void CGridCtrl::RecomputeLastTopRow() {
    int last = 0;
    if (m_gs.uniformRowHeight) {
        // A uniform height of 0 fits every row: nothing to divide by.
        if (m_gs.defRowHeight > 0 && m_gs.areaHeight >= 0 &&
            static_cast<long long>(m_gs.numRows) * m_gs.defRowHeight > m_gs.areaHeight)
            last = m_gs.numRows - m_gs.areaHeight / m_gs.defRowHeight;
        else if (m_gs.areaHeight < 0 && m_gs.numRows > 0)
            last = m_gs.numRows;
    } else {
        // Counts back from the last row until the area is used up. Heights 30, 40, 50 in an area
        // of 100 leave 50, 10 and then -20 at row 0, so row 1 is the answer.
        int h = m_gs.areaHeight;
        for (int r = m_gs.numRows - 1; r >= 0; --r) {
            h -= m_gs.RowHeight(r);
            if (h < 0) {
                last = r + 1;
                break;
            }
        }
    }
    // An area too small for even the last row gives numRows, which is no valid row. The lower
    // bound then covers the empty grid, where numRows - 1 is -1.
    last = std::min(last, m_gs.numRows - 1);
    m_gs.lastTopRow = std::max(last, 0);
    if (m_gs.topRow > m_gs.lastTopRow)
        m_gs.topRow = m_gs.lastTopRow;
    int on = m_gs.lastTopRow >= 1 ? 1 : 0;
    // A bar that appears or goes changes the room for cells, so the layout is done again, but not
    // from within a layout.
    if (on != m_gs.vBarShown) {
        m_gs.vBarShown = on;
        if (!m_gs.inLayout)
            Layout(m_clientWidth, m_clientHeight);
    }
}

// The same search for columns, from the last one backwards. It also pulls the left column back
// within the limit and switches the horizontal bar.
void CGridCtrl::RecomputeLastLeftCol() {
    int last = 0;
    int w = m_gs.areaWidth;
    for (int c = m_gs.numCols - 1; c >= 0; --c) {
        w -= m_gs.ColWidth(c);
        if (w < 0) {
            last = c + 1;
            break;
        }
    }
    last = std::min(last, m_gs.numCols - 1);
    m_gs.lastLeftCol = std::max(last, 0);
    if (m_gs.leftCol > m_gs.lastLeftCol)
        m_gs.leftCol = m_gs.lastLeftCol;
    int on = m_gs.lastLeftCol >= 1 ? 1 : 0;
    if (on != m_gs.hBarShown) {
        m_gs.hBarShown = on;
        if (!m_gs.inLayout)
            Layout(m_clientWidth, m_clientHeight);
    }
}

// -------------------------------------------------------------- geometry

void CGridCtrl::ResizeRowHeights() {
    // Brings the height list in line with numRows, which must be set beforehand. From
    // kUniformRowsFrom rows on, the list is dropped and one height serves every row; a later fall
    // in the count does not switch back.
    if (m_gs.uniformRowHeight)
        return;
    if (m_gs.numRows >= GridState::kUniformRowsFrom) {
        m_gs.rowHeights.clear();
        m_gs.rowHeights.shrink_to_fit();
        m_gs.uniformRowHeight = 1;
        return;
    }
    m_gs.rowHeights.resize(static_cast<size_t>(m_gs.numRows), m_gs.defRowHeight);
}

// Changes the row count of the grid without touching the data source. The current row is kept
// inside the new range, and ProcessMoves runs only if it had to be moved.
int CGridCtrl::SetNumberRows(int rows, int redraw) {
    if (rows < 0)
        return 1;
    int old = m_gs.numRows;
    if (redraw) {
        // Growing needs just the new rows redrawn, so they are given as a hint. Shrinking redraws
        // everything at the end.
        if (rows > old)
            AddRedrawHint(0, old, m_gs.numCols - 1, rows - 1);
    }
    m_gs.numRows = rows;
    ResizeRowHeights();
    bool clamped = false;
    if (rows > 0) {
        m_gs.topRow = std::min(m_gs.topRow, rows - 1);
        if (m_gs.currentRow >= rows) {
            m_gs.currentRow = rows - 1;
            clamped = true;
        } else if (m_gs.currentRow < 0) {
            m_gs.currentRow = 0;
            clamped = true;
        }
    } else {
        // With no rows the positions rest at 0, so they are not valid row numbers until rows are
        // added.
        m_gs.currentRow = m_gs.prevCurrentRow = 0;
        m_gs.topRow = m_gs.prevTopRow = 0;
    }
    RecomputeLastTopRow();
    if (clamped)
        ProcessMoves();
    if (redraw) {
        if (rows < old)
            RedrawAll();
        else
            UpdateChildren();
    }
    return 0;
}

// Widths, column defaults and headings are three lists indexed by column and must always be
// resized together. New columns get copies of the default width, the grid default and the corner
// cell.
int CGridCtrl::SetNumberCols(int cols, int redraw) {
    if (cols < 0)
        return 1;
    int old = m_gs.numCols;
    m_gs.colWidths.resize(static_cast<size_t>(cols), m_gs.defColWidth);
    m_gs.colDefaults.resize(static_cast<size_t>(cols), m_gs.gridDefault);
    m_gs.colHeadings.resize(static_cast<size_t>(cols), m_gs.corner);
    m_gs.numCols = cols;
    if (redraw && cols > old)
        AddRedrawHint(old, 0, cols - 1, m_gs.numRows - 1);
    bool clamped = false;
    if (cols > 0) {
        // The current column is kept inside the new range in the same way as the current row in
        // SetNumberRows.
        if (m_gs.currentCol >= cols) {
            m_gs.currentCol = cols - 1;
            clamped = true;
        } else if (m_gs.currentCol < 0) {
            m_gs.currentCol = 0;
            clamped = true;
        }
    } else {
        m_gs.currentCol = m_gs.prevCurrentCol = 0;
        m_gs.leftCol = m_gs.prevLeftCol = 0;
    }
    RecomputeLastLeftCol();
    if (clamped)
        ProcessMoves();
    if (redraw)
        UpdateChildren();
    return 0;
}

// Width 0 is allowed and leaves the column without any pixels. The scroll limit is recomputed
// before the redraw because the width affects how many columns fit.
int CGridCtrl::SetColWidth(int col, int width) {
    if (col < 0 || col >= m_gs.numCols || width < 0)
        return 1;
    m_gs.colWidths[static_cast<size_t>(col)] = width;
    RecomputeLastLeftCol();
    RedrawAll();
    return 0;
}

int CGridCtrl::GetColWidth(int col, int& width) const {
    if (col < 0 || col >= m_gs.numCols)
        return 1;
    width = m_gs.ColWidth(col);
    return 0;
}

// Used for columns added later; those already there keep their own widths.
int CGridCtrl::SetDefColWidth(int width) {
    if (width < 1)
        return 1;
    m_gs.defColWidth = width;
    RedrawAll();
    return 0;
}

// In uniform mode this changes every row at once. Otherwise the rows already in the list keep
// their heights and the new one serves added rows.
int CGridCtrl::SetDefRowHeight(int height) {
    if (height < 0)
        return 1;
    m_gs.defRowHeight = height;
    RecomputeLastTopRow();
    RedrawAll();
    return 0;
}

// Turning it on throws the single row heights away. Turning it off again starts a new list in
// which every row has the default height.
int CGridCtrl::SetUniformRowHeight(int on) {
    if (on) {
        m_gs.uniformRowHeight = 1;
        m_gs.rowHeights.clear();
        m_gs.rowHeights.shrink_to_fit();
    } else {
        // Per-row heights are never kept for this many rows: turning them on
        // would only switch straight back.
        if (m_gs.numRows >= GridState::kUniformRowsFrom)
            return 1;
        m_gs.uniformRowHeight = 0;
        // Setting the same count again makes ResizeRowHeights fill the list that was empty in
        // uniform mode.
        SetNumberRows(m_gs.numRows);
    }
    RecomputeLastTopRow();
    return 0;
}

// In uniform mode there is one height to change, so setting any row sets them all.
int CGridCtrl::SetRowHeight(int row, int height) {
    if (row < 0 || row >= m_gs.numRows || height < 0)
        return 1;
    if (m_gs.uniformRowHeight)
        m_gs.defRowHeight = height;
    else
        m_gs.rowHeights[static_cast<size_t>(row)] = height;
    RecomputeLastTopRow();
    RedrawAll();
    return 0;
}

int CGridCtrl::GetRowHeight(int row, int& height) const {
    if (row < 0 || row >= m_gs.numRows)
        return 1;
    height = m_gs.RowHeight(row);
    return 0;
}

// The heading takes its height from the cell area, so the whole layout is done again rather than a
// redraw.
int CGridCtrl::SetTopHeadingHeight(int height) {
    if (height < 0)
        return 1;
    m_gs.topHeadingHeight = height;
    Layout(m_clientWidth, m_clientHeight);
    return 0;
}

int CGridCtrl::SetSideHeadingWidth(int width) {
    if (width < 0)
        return 1;
    m_gs.sideHeadingWidth = width;
    Layout(m_clientWidth, m_clientHeight);
    return 0;
}

// The width the bar has when it is shown; Layout leaves it out of the sum while the bar is hidden.
int CGridCtrl::SetVScrollWidth(int width) {
    if (width < 0)
        return 1;
    m_gs.vScrollWidth = width;
    Layout(m_clientWidth, m_clientHeight);
    return 0;
}

int CGridCtrl::SetHScrollHeight(int height) {
    if (height < 0)
        return 1;
    m_gs.hScrollHeight = height;
    Layout(m_clientWidth, m_clientHeight);
    return 0;
}

// Sets each column in the range to its widest text, looking at `rows` rows from the top visible
// one. With top row 10 and 5 rows, rows 10 to 14 are measured. The range is clipped to the grid,
// and an empty one returns 1.
int CGridCtrl::BestFit(int firstCol, int lastCol, int rows) {
    if (firstCol > lastCol)
        return 1;
    firstCol = std::max(firstCol, 0);
    lastCol = std::min(lastCol, m_gs.numCols - 1);
    if (firstCol > lastCol || rows < 1)
        return 1;
    int lastRow = std::min(m_gs.topRow + rows - 1, m_gs.numRows - 1);
    CDC dc;
    // An information context is enough, since text is measured here but nothing is drawn.
    dc.CreateScreenIC();
    CFont* oldFont = nullptr;
    // Cell types measure a cell in its own font or this default.
    if (m_gs.defFont)
        oldFont = dc.SelectObject(CFont::FromHandle(m_gs.defFont));
    CGridCell cell;
    for (int c = firstCol; c <= lastCol; ++c) {
        int widest = -1;
        for (int r = m_gs.topRow; r <= lastRow; ++r) {
            if (GetCell(c, r, cell) != 0)
                continue;
            SIZE size = {0, 0};
            GetCellType(cell.GetCellType())->MeasureText(&dc, size, cell);
            widest = std::max(widest, static_cast<int>(size.cx));
        }
        // A column with nothing measured keeps its width.
        if (widest >= 0)
            m_gs.colWidths[static_cast<size_t>(c)] = widest + 6;
    }
    if (oldFont)
        dc.SelectObject(oldFont);
    RecomputeLastLeftCol();
    RedrawAll();
    return 0;
}

// Scales the columns of the range so that together they fill the cell area. Columns outside the
// range are not counted. Widths 50, 50 and 60 in an area of 300 become 93, 93 and 114.
int CGridCtrl::FitToWindow(int firstCol, int lastCol) {
    if (firstCol < 0 || lastCol < firstCol || lastCol >= m_gs.numCols)
        return 1;
    int sum = ColSpan(firstCol, lastCol + 1);
    // Columns that are all 0 wide have no proportions to keep and would cause a division by zero.
    if (sum <= 0)
        return 1;
    double scale = static_cast<double>(m_gs.areaWidth) / sum;
    int used = 0;
    for (int c = firstCol; c < lastCol; ++c) {
        int w = static_cast<int>(m_gs.ColWidth(c) * scale);
        m_gs.colWidths[static_cast<size_t>(c)] = w;
        used += w;
    }
    // The last column takes what the others leave, so the fractions they lost in rounding do not
    // show as a gap.
    m_gs.colWidths[static_cast<size_t>(lastCol)] = std::max(m_gs.areaWidth - used, 0);
    RecomputeLastLeftCol();
    RedrawAll();
    return 0;
}

// ----------------------------------------------------------------- cells

CGridDataSource* CGridCtrl::SourceAt(int index) const {
    // An index out of range or an empty slot falls back to the default source.
    if (index < 0 || index >= GridState::kSources || !m_gs.sources[index])
        return m_gs.Source();
    return m_gs.sources[index];
}

// Finds the source a grid column reads from and changes `col` into that source's column. If column
// 3 has source index 2 and source column 5 in its default, the caller gets source 2 and `col`
// becomes 5. Each part left unset keeps the default source or the same column. With `always`, the
// mapping applies even while column mapping is off.
CGridDataSource* CGridCtrl::MappedSource(int& col, bool always) {
    CGridDataSource* source = m_gs.Source();
    if ((always || m_gs.columnMapping) && col >= 0 && col < m_gs.numCols) {
        const CGridCell& d = m_gs.colDefaults[static_cast<size_t>(col)];
        if (d.GetSourceIndex() >= 0)
            source = SourceAt(d.GetSourceIndex());
        if (d.GetSourceCol() >= 0)
            col = d.GetSourceCol();
    }
    return source;
}

// Builds the cell as it is to be shown: the defaults are copied in first and the source is then
// asked to fill the same cell. Row -1 is the top heading, column -1 the side heading, and both
// together the corner.
int CGridCtrl::GetCellWithDefaults(int col, int row, CGridCell& cell) {
    if (col >= m_gs.numCols || row >= m_gs.numRows || col < -1 || row < -1)
        return 1;
    int result = 0;
    if (row == -1) {
        cell.CopyFrom(m_gs.headingDefault);
        cell.MergeFrom(col == -1 ? m_gs.corner : m_gs.colHeadings[static_cast<size_t>(col)]);
    } else if (col == -1) {
        cell.CopyFrom(m_gs.headingDefault);
        CGridDataSource* source = m_gs.Source();
        // Side headings come from the default source as column -1; column mapping does not apply
        // to them.
        result = source ? source->GetCell(-1, row, cell) : 1;
    } else {
        // The column default started as a copy of the grid default, so the grid default is not
        // read again here.
        cell.CopyFrom(m_gs.colDefaults[static_cast<size_t>(col)]);
        int sourceCol = col;
        CGridDataSource* source = MappedSource(sourceCol, false);
        result = source ? source->GetCell(sourceCol, row, cell) : 1;
    }
    // Called last, so it has the final say on the cell, and it runs even when the source reported
    // a failure.
    OnGetCellForDisplay(col, row, cell);
    return result;
}

// A shorter way to the shown text that avoids building a whole cell. The full path is still taken
// for headings and cells outside the grid, for cells whose text the display hook changes, and when
// the source can not give the text alone.
void CGridCtrl::GetCellTextWithDefaults(int col, int row, CString& text) {
    auto whole = [&] {
        CGridCell cell;
        GetCellWithDefaults(col, row, cell);
        text = cell.GetText();
    };
    if (col >= m_gs.numCols || row >= m_gs.numRows || col < 0 || row < 0 ||
        OnDisplayChangesText(col, row)) {
        whole();
        return;
    }
    // The column default's text is put in first and stands as the answer when there is no source.
    text = m_gs.colDefaults[static_cast<size_t>(col)].GetText();
    int sourceCol = col;
    CGridDataSource* source = MappedSource(sourceCol, false);
    if (source && !source->GetCellText(sourceCol, row, text))
        whole();
}

// Appends the shown text of a block to `out`, with tabs between columns and line breaks between
// rows and none after the last. The whole block must lie inside the grid; otherwise 1 is returned
// and `out` is left as it was.
int CGridCtrl::AppendBlockText(int left, int top, int right, int bottom, std::string& out) {
    if (left < 0 || top < 0 || right < left || bottom < top || right >= m_gs.numCols ||
        bottom >= m_gs.numRows)
        return 1;
    // Where each column reads from, found once for the whole block.
    struct Column {
        CGridDataSource* source;
        int sourceCol;
        CString fallback;
    };
    std::vector<Column> columns;
    // Several columns may share a source, so each is listed once and gets one BeginRowWalk and one
    // matching EndRowWalk.
    std::vector<CGridDataSource*> walked;
    for (int col = left; col <= right; ++col) {
        int sourceCol = col;
        CGridDataSource* source = MappedSource(sourceCol, false);
        columns.push_back(
            {source, sourceCol, m_gs.colDefaults[static_cast<size_t>(col)].GetText()});
        if (source && std::find(walked.begin(), walked.end(), source) == walked.end())
            walked.push_back(source);
    }
    for (CGridDataSource* source : walked)
        source->BeginRowWalk();
    // The string may already hold text, which must not count towards the length of the first row.
    const size_t start = out.size();
    CGridCell cell;
    for (int row = top; row <= bottom; ++row) {
        if (row > top)
            out += '\n';
        for (int col = left; col <= right; ++col) {
            if (col > left)
                out += '\t';
            const Column& c = columns[static_cast<size_t>(col - left)];
            // Tries the cheap ways first: the column default's text when there is no source, then
            // the source appending its text directly. The whole cell is built only when the
            // display hook changes the text or the source declines.
            if (!OnDisplayChangesText(col, row)) {
                if (!c.source) {
                    out += c.fallback.str();
                    continue;
                }
                if (c.source->AppendCellText(c.sourceCol, row, c.fallback, out))
                    continue;
            }
            // One cell serves the whole block, so what the last one left must be cleared.
            cell.Reset();
            GetCellWithDefaults(col, row, cell);
            out += cell.GetText().str();
        }
        // The first row tells roughly how long the whole text will be.
        if (row == top && bottom > top)
            out.reserve(start + (out.size() - start + 1) * (static_cast<size_t>(bottom - top) + 1));
    }
    for (CGridDataSource* source : walked)
        source->EndRowWalk();
    return 0;
}

// Gives the cell as stored, without defaults, which is what has to be changed and handed back to
// SetCell. The cell is reset even when the position is refused, so old contents never remain.
int CGridCtrl::GetCell(int col, int row, CGridCell& cell) {
    cell.Reset();
    if (col >= m_gs.numCols || row >= m_gs.numRows || col < -1 || row < -1)
        return 1;
    if (row == -1) {
        cell.CopyFrom(col == -1 ? m_gs.corner : m_gs.colHeadings[static_cast<size_t>(col)]);
        return 0;
    }
    int sourceCol = col;
    CGridDataSource* source = MappedSource(sourceCol, false);
    return source ? source->GetCell(sourceCol, row, cell) : 1;
}

// Stores a cell in its source, or in the state for the top headings and the corner. Nothing is
// redrawn here; the caller does that.
int CGridCtrl::SetCell(int col, int row, const CGridCell& given) {
    if (col >= m_gs.numCols || row >= m_gs.numRows || col < -1 || row < -1)
        return 1;
    // The hook may change the cell before it is stored, so it gets a copy and the caller's cell
    // stays as it is.
    CGridCell cell(given);
    OnBeforeSetCell(col, row, cell);
    if (row == -1) {
        (col == -1 ? m_gs.corner : m_gs.colHeadings[static_cast<size_t>(col)]).CopyFrom(cell);
        return 0;
    }
    int sourceCol = col;
    CGridDataSource* source = MappedSource(sourceCol, false);
    return source ? source->SetCell(sourceCol, row, cell) : 1;
}

// Like SetCell, but it follows the column mapping even when that is switched off, refuses
// headings, and gives the hook the source's column instead of the grid's.
int CGridCtrl::SetCellMapped(int col, int row, const CGridCell& given) {
    if (col >= m_gs.numCols || row >= m_gs.numRows || col < 0 || row < 0)
        return 1;
    int sourceCol = col;
    CGridDataSource* source = MappedSource(sourceCol, true);
    CGridCell cell(given);
    OnBeforeSetCell(sourceCol, row, cell);
    return source ? source->SetCell(sourceCol, row, cell) : 1;
}

int CGridCtrl::DeleteCell(int col, int row) {
    CGridCell cell;
    GetCellWithDefaults(col, row, cell);
    CGridDataSource* source = m_gs.Source();
    return source ? source->DeleteCell(col, row) : 1;
}

// Gives -1 both for a column outside the grid and for one without a mapping.
int CGridCtrl::GetSourceCol(int col) const {
    if (col < 0 || col >= m_gs.numCols)
        return -1;
    return m_gs.colDefaults[static_cast<size_t>(col)].GetSourceCol();
}

// Existing columns hold their own copies, so a change here reaches only columns added afterwards.
int CGridCtrl::SetGridDefault(const CGridCell& cell) {
    m_gs.gridDefault.CopyFrom(cell);
    return 0;
}
int CGridCtrl::GetGridDefault(CGridCell& cell) const {
    cell.CopyFrom(m_gs.gridDefault);
    return 0;
}
// The column default also carries the source index and source column that MappedSource reads, so
// replacing it can change where the column gets its data.
int CGridCtrl::SetColDefault(int col, const CGridCell& cell) {
    if (col < 0 || col >= m_gs.numCols)
        return 1;
    m_gs.colDefaults[static_cast<size_t>(col)].CopyFrom(cell);
    return 0;
}
int CGridCtrl::GetColDefault(int col, CGridCell& cell) const {
    if (col < 0 || col >= m_gs.numCols)
        return 1;
    cell.CopyFrom(m_gs.colDefaults[static_cast<size_t>(col)]);
    return 0;
}
int CGridCtrl::SetHeadingDefault(const CGridCell& cell) {
    m_gs.headingDefault.CopyFrom(cell);
    return 0;
}
int CGridCtrl::GetHeadingDefault(CGridCell& cell) const {
    cell.CopyFrom(m_gs.headingDefault);
    return 0;
}

// Marks a block as one joined cell. Each cell notes the top-left corner, and the top-left cell
// notes the bottom-right one with its start flag set. Joining (1,2) to (3,4) leaves 0, 1, 2 in the
// cell at (2,3) and 1, 3, 4 in the one at (1,2).
int CGridCtrl::JoinCells(int c1, int r1, int c2, int r2) {
    if (c1 > c2 || r1 > r2 || c1 < 0 || r1 < 0 || c2 >= m_gs.numCols || r2 >= m_gs.numRows)
        return 1;
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            GetCell(c, r, m_scratch);
            m_scratch.SetJoin(0, c1, r1);
            SetCell(c, r, m_scratch);
        }
    }
    // This must follow the loop, which has also written the plain mark into the first cell.
    GetCell(c1, r1, m_scratch);
    m_scratch.SetJoin(1, c2, r2);
    SetCell(c1, r1, m_scratch);
    return 0;
}

// Finds the corners of the join that a cell belongs to; returns 1 when it is not joined. Any cell
// of the join can be given.
int CGridCtrl::FindJoin(int col, int row, int& sc, int& sr, int& ec, int& er) {
    CGridCell cell;
    if (GetCell(col, row, cell) != 0 && !cell.IsJoined())
        return 1;
    int start = 0, jc = 0, jr = 0;
    if (cell.GetJoin(start, jc, jr) != 0)
        return 1;
    // The top-left cell knows the end itself. Any other cell leads to the top-left one, which is
    // then read for the end.
    if (start) {
        sc = col;
        sr = row;
        ec = jc;
        er = jr;
        return 0;
    }
    sc = jc;
    sr = jr;
    CGridCell first;
    GetCell(sc, sr, first);
    int s2 = 0;
    // If the top-left cell no longer starts a join, the block is taken to end at the cell asked
    // about.
    if (first.GetJoin(s2, ec, er) != 0 || !s2) {
        ec = col;
        er = row;
    }
    return 0;
}

// Clears the join marks of the whole block, whichever of its cells is given. Returns 2 when the
// cell is not joined.
int CGridCtrl::UnjoinCells(int col, int row) {
    if (col < 0 || row < 0 || col >= m_gs.numCols || row >= m_gs.numRows)
        return 1;
    int sc, sr, ec, er;
    if (FindJoin(col, row, sc, sr, ec, er) != 0)
        return 2;
    // The grid may have lost rows or columns since the join was made, so the stored end is cut to
    // its present size.
    ec = std::min(ec, m_gs.numCols - 1);
    er = std::min(er, m_gs.numRows - 1);
    for (int r = sr; r <= er; ++r) {
        for (int c = sc; c <= ec; ++c) {
            GetCell(c, r, m_scratch);
            m_scratch.ClearJoin();
            SetCell(c, r, m_scratch);
        }
    }
    return 0;
}

// Reads the stored cell, lets `change` alter one property and writes the cell back, so its other
// properties survive. A position outside the grid is refused by SetCell. The QuickSet functions
// that follow differ only in the change they pass in.
int CGridCtrl::QuickSet(int col, int row, void (*change)(CGridCell&, const void*),
                        const void* value) {
    GetCell(col, row, m_scratch);
    change(m_scratch, value);
    return SetCell(col, row, m_scratch);
}

// The lambda captures nothing, which lets it convert to the plain function pointer; the text
// travels through the untyped `value`.
int CGridCtrl::QuickSetText(int col, int row, LPCTSTR text) {
    return QuickSet(
        col, row, [](CGridCell& c, const void* v) { c.SetText(static_cast<LPCTSTR>(v)); }, text);
}
int CGridCtrl::QuickSetMask(int col, int row, LPCTSTR mask) {
    return QuickSet(
        col, row, [](CGridCell& c, const void* v) { c.SetMask(static_cast<LPCTSTR>(v)); }, mask);
}
int CGridCtrl::QuickSetLabel(int col, int row, LPCTSTR label) {
    return QuickSet(
        col, row, [](CGridCell& c, const void* v) { c.SetLabel(static_cast<LPCTSTR>(v)); }, label);
}
// The address of the parameter is enough, because `change` has finished with it before QuickSet
// returns.
int CGridCtrl::QuickSetTextColor(int col, int row, COLORREF color) {
    return QuickSet(
        col, row,
        [](CGridCell& c, const void* v) { c.SetTextColor(*static_cast<const COLORREF*>(v)); },
        &color);
}
int CGridCtrl::QuickSetHTextColor(int col, int row, COLORREF color) {
    return QuickSet(
        col, row,
        [](CGridCell& c, const void* v) { c.SetHTextColor(*static_cast<const COLORREF*>(v)); },
        &color);
}
int CGridCtrl::QuickSetBackColor(int col, int row, COLORREF color) {
    return QuickSet(
        col, row,
        [](CGridCell& c, const void* v) { c.SetBackColor(*static_cast<const COLORREF*>(v)); },
        &color);
}
int CGridCtrl::QuickSetHBackColor(int col, int row, COLORREF color) {
    return QuickSet(
        col, row,
        [](CGridCell& c, const void* v) { c.SetHBackColor(*static_cast<const COLORREF*>(v)); },
        &color);
}
int CGridCtrl::QuickSetAlignment(int col, int row, int alignment) {
    return QuickSet(
        col, row, [](CGridCell& c, const void* v) { c.SetAlignment(*static_cast<const int*>(v)); },
        &alignment);
}
int CGridCtrl::QuickSetBorder(int col, int row, int border) {
    return QuickSet(
        col, row, [](CGridCell& c, const void* v) { c.SetBorder(*static_cast<const int*>(v)); },
        &border);
}
// The object pointer itself is passed, not its address, so the lambda casts it back without
// reading through it.
int CGridCtrl::QuickSetFont(int col, int row, const CGdiObject* font) {
    return QuickSet(
        col, row, [](CGridCell& c, const void* v) { c.SetFont(static_cast<const CGdiObject*>(v)); },
        font);
}
int CGridCtrl::QuickSetBitmap(int col, int row, const CGdiObject* bitmap) {
    return QuickSet(
        col, row,
        [](CGridCell& c, const void* v) { c.SetBitmap(static_cast<const CGdiObject*>(v)); },
        bitmap);
}
int CGridCtrl::QuickSetCellType(int col, int row, int id) {
    return QuickSet(
        col, row, [](CGridCell& c, const void* v) { c.SetCellType(*static_cast<const int*>(v)); },
        &id);
}
int CGridCtrl::QuickSetCellTypeEx(int col, int row, int param) {
    return QuickSet(
        col, row, [](CGridCell& c, const void* v) { c.SetCellTypeEx(*static_cast<const int*>(v)); },
        &param);
}

// ---------------------------------------------------------- rows, columns

int CGridCtrl::InsertRow(int row) {
    // The source inserts first, and any result but 0 stops here with the grid's own rows
    // unchanged. A row equal to numRows adds at the end; 2 means the position is out of range and
    // -1 that there is no source.
    if (row < 0 || row > m_gs.numRows)
        return 2;
    CGridDataSource* source = m_gs.Source();
    int result = source ? source->InsertRow(row) : -1;
    if (result != 0)
        return result;
    SetNumberRows(m_gs.numRows + 1, 0);
    // SetNumberRows added the new height at the end, and the rotation brings it to its place.
    // Heights 20, 30, 40 with a default of 25 and a row inserted at 1 become 20, 25, 30, 40.
    if (!m_gs.uniformRowHeight && row < static_cast<int>(m_gs.rowHeights.size()))
        std::rotate(m_gs.rowHeights.begin() + row, m_gs.rowHeights.end() - 1,
                    m_gs.rowHeights.end());
    // The current row keeps showing the same row of data.
    if (m_gs.currentRow >= row && m_gs.currentRow + 1 < m_gs.numRows) {
        ++m_gs.currentRow;
        ProcessMoves();
    }
    RedrawAll();
    return 0;
}

// The grid grows only after the source has taken the row, so the two counts stay in step.
int CGridCtrl::AppendRow() {
    CGridDataSource* source = m_gs.Source();
    int result = source ? source->AppendRow() : -1;
    if (result != 0)
        return result;
    SetNumberRows(m_gs.numRows + 1);
    return 0;
}

// As with inserting, the source has to agree before the grid changes anything.
int CGridCtrl::DeleteRow(int row) {
    if (row < 0 || row >= m_gs.numRows)
        return 2;
    CGridDataSource* source = m_gs.Source();
    int result = source ? source->DeleteRow(row) : -1;
    if (result != 0)
        return result;
    // The height is removed before the count is lowered; otherwise the resize would cut off the
    // last row's height instead of this one's.
    if (!m_gs.uniformRowHeight && row < static_cast<int>(m_gs.rowHeights.size()))
        m_gs.rowHeights.erase(m_gs.rowHeights.begin() + row);
    bool moved = false;
    // A current row below the deleted one moves up with its data. If the current row itself is
    // deleted, its number stays and the next row takes its place, or SetNumberRows moves it back
    // when it was the last.
    if (m_gs.currentRow > row) {
        --m_gs.currentRow;
        moved = true;
    }
    SetNumberRows(m_gs.numRows - 1, 0);
    if (moved)
        ProcessMoves();
    RedrawAll();
    return 0;
}

// Works like InsertRow, with the source asked first and the same results.
int CGridCtrl::InsertCol(int col) {
    if (col < 0 || col > m_gs.numCols)
        return 2;
    CGridDataSource* source = m_gs.Source();
    int result = source ? source->InsertCol(col) : -1;
    if (result != 0)
        return result;
    SetNumberCols(m_gs.numCols + 1, 0);
    // The new column's width, default and heading were added at the end; all three must be rotated
    // alike or they would belong to different columns.
    auto at = static_cast<size_t>(col);
    std::rotate(m_gs.colWidths.begin() + at, m_gs.colWidths.end() - 1, m_gs.colWidths.end());
    std::rotate(m_gs.colDefaults.begin() + at, m_gs.colDefaults.end() - 1, m_gs.colDefaults.end());
    std::rotate(m_gs.colHeadings.begin() + at, m_gs.colHeadings.end() - 1, m_gs.colHeadings.end());
    if (m_gs.currentCol >= col && m_gs.currentCol + 1 < m_gs.numCols) {
        ++m_gs.currentCol;
        ProcessMoves();
    }
    // The widths have changed places since SetNumberCols worked out the limit, so it is found
    // again.
    RecomputeLastLeftCol();
    RedrawAll();
    return 0;
}

int CGridCtrl::AppendCol() {
    CGridDataSource* source = m_gs.Source();
    int result = source ? source->AppendCol() : -1;
    if (result != 0)
        return result;
    SetNumberCols(m_gs.numCols + 1);
    return 0;
}

// The entry is taken out of all three lists before the count is lowered, so the resize has nothing
// left to cut. A current column to the right moves back by one with its data.
int CGridCtrl::DeleteCol(int col) {
    if (col < 0 || col >= m_gs.numCols)
        return 2;
    CGridDataSource* source = m_gs.Source();
    int result = source ? source->DeleteCol(col) : -1;
    if (result != 0)
        return result;
    auto at = static_cast<size_t>(col);
    m_gs.colWidths.erase(m_gs.colWidths.begin() + at);
    m_gs.colDefaults.erase(m_gs.colDefaults.begin() + at);
    m_gs.colHeadings.erase(m_gs.colHeadings.begin() + at);
    bool moved = false;
    if (m_gs.currentCol > col) {
        --m_gs.currentCol;
        moved = true;
    }
    SetNumberCols(m_gs.numCols - 1, 0);
    if (moved)
        ProcessMoves();
    RedrawAll();
    return 0;
}

// The order is changed by the source; the grid just redraws, whatever the result, and passes it
// on. Without a source the result is -1.
int CGridCtrl::SortByCol(int col) {
    CGridDataSource* source = m_gs.Source();
    int result = source ? source->SortByCol(col) : -1;
    RedrawAll();
    return result;
}

int CGridCtrl::SortBy(const int* cols, int count) {
    CGridDataSource* source = m_gs.Source();
    int result = source ? source->SortBy(cols, count) : -1;
    RedrawAll();
    return result;
}

// The default order compares text byte by byte, with a negative, zero or positive result. By this
// order "10" comes before "9", and capitals come before small letters.
int CGridCtrl::OnCompareCells(const CGridCell& a, const CGridCell& b) {
    return std::strcmp(a.GetText().GetString(), b.GetText().GetString());
}

// Gives the rectangle measured from the top-left visible cell, not from the window. For any cell
// of a join it is the rectangle of the whole join.
int CGridCtrl::GetCellRect(int col, int row, RECT& rect) {
    int sc, sr, ec, er;
    if (col >= 0 && row >= 0 && FindJoin(col, row, sc, sr, ec, er) == 0) {
        // Rows and columns before the visible origin count negative.
        auto y = [&](int r) {
            // With top row 5, rows of 20 and a join over rows 3 to 6, the top is -40 and the
            // bottom 40, so the scrolled-off part keeps its true size.
            return r >= m_gs.topRow ? RowSpan(m_gs.topRow, r) : -RowSpan(r, m_gs.topRow);
        };
        auto x = [&](int c) {
            return c >= m_gs.leftCol ? ColSpan(m_gs.leftCol, c) : -ColSpan(c, m_gs.leftCol);
        };
        rect.left = x(sc);
        rect.top = y(sr);
        rect.right = x(ec) + m_gs.ColWidth(ec);
        rect.bottom = y(er) + m_gs.RowHeight(er);
        return 0;
    }
    if (row < m_gs.topRow) {
        rect.top = -100;
        rect.bottom = -100 + m_gs.RowHeight(0);
    } else {
        rect.top = RowSpan(m_gs.topRow, row);
        rect.bottom = rect.top + m_gs.RowHeight(row);
    }
    if (col < m_gs.leftCol) {
        rect.left = 0;
        rect.right = m_gs.ColWidth(m_gs.leftCol);
    } else {
        rect.left = ColSpan(m_gs.leftCol, col);
        rect.right = rect.left + m_gs.ColWidth(col);
    }
    return 0;
}

// Finds the cell under a point measured from the top-left visible cell, and optionally its
// rectangle. Any cell of a join answers with the join's top-left cell. Returns 1 outside the area
// or past the last row or column.
int CGridCtrl::GetCellFromPoint(int x, int y, int& col, int& row, RECT* rect) {
    if (x < 0 || x > m_gs.areaWidth || y < 0 || y > m_gs.areaHeight)
        return 1;
    if (m_gs.numRows == 0 || m_gs.numCols == 0)
        return 1;
    col = -1;
    row = -1;
    int left = 0;
    // With visible widths 50 and 60, an x of 70 passes the first column and falls before 110, so
    // the second is hit. A column 0 wide can never be hit.
    for (int c = m_gs.leftCol; c < m_gs.numCols; ++c) {
        int w = m_gs.ColWidth(c);
        if (x < left + w) {
            col = c;
            break;
        }
        left += w;
    }
    int top = 0;
    for (int r = m_gs.topRow; r < m_gs.numRows; ++r) {
        int h = m_gs.RowHeight(r);
        if (y < top + h) {
            row = r;
            break;
        }
        top += h;
        // Rows below the visible area can not hold the point, which saves walking through a long
        // grid.
        if (top > m_gs.areaHeight)
            break;
    }
    // A point past the end in one direction hits no cell, so both results are cleared together.
    if (col < 0 || row < 0) {
        col = -1;
        row = -1;
        return 1;
    }
    int sc, sr, ec, er;
    if (FindJoin(col, row, sc, sr, ec, er) == 0) {
        col = sc;
        row = sr;
    }
    if (rect)
        GetCellRect(col, row, *rect);
    return 0;
}

// ---------------------------------------------------------- data sources

int CGridCtrl::AddDataSource(CGridDataSource* source) {
    // Takes the first empty slot and returns its index, or -1 when none is free. The memory source
    // holds slot 0, so added sources start at 1. Only the pointer is kept, so the source must live
    // as long as it is in the slot.
    for (int i = 0; i < GridState::kSources; ++i) {
        if (!m_gs.sources[i]) {
            m_gs.sources[i] = source;
            if (source)
                source->SetGrid(this);
            return i;
        }
    }
    return -1;
}

// An empty slot answers with the memory source, but an index out of range, 0 included, gives null.
CGridDataSource* CGridCtrl::GetDataSource(int index) {
    if (index < 1 || index >= GridState::kSources)
        return nullptr;
    return m_gs.sources[index] ? m_gs.sources[index] : &m_memSource;
}

// Index 0 is refused; the memory source becomes the default again when the current default is
// removed.
int CGridCtrl::SetDefDataSource(int index) {
    if (index < 1 || index >= GridState::kSources || !m_gs.sources[index])
        return 1;
    m_gs.defSource = index;
    return 0;
}

// The slot is emptied without deleting the source, which stays with its owner. If it was the
// default, the memory source takes over.
int CGridCtrl::RemoveDataSource(int index) {
    if (index < 1 || index >= GridState::kSources)
        return 1;
    m_gs.sources[index] = nullptr;
    if (m_gs.defSource == index)
        m_gs.defSource = 0;
    return 0;
}

// Shapes the grid after a source: its column count, its row count and its column names as
// headings. Returns 2 when the source has no columns. The default source is not changed here; that
// is left to SetDefDataSource.
int CGridCtrl::SetGridUsingDataSource(int index) {
    if (index < 1 || index >= GridState::kSources)
        return 1;
    CGridDataSource* source = m_gs.sources[index];
    if (!source)
        return 1;
    int cols = source->GetNumCols();
    if (cols < 1)
        return 2;
    SetNumberCols(cols, 0);
    int rows = source->GetNumRows();
    // A negative count leaves the grid's rows as they are.
    if (rows >= 0)
        SetNumberRows(rows, 0);
    for (int c = 0; c < cols; ++c) {
        CString name;
        source->GetColName(c, name);
        // The heading is read before its text is set, so its colours and other properties are
        // kept.
        CGridCell heading;
        GetCell(c, -1, heading);
        heading.SetText(name);
        SetCell(c, -1, heading);
    }
    RedrawAll();
    return 0;
}

// Asks the default source for rows beyond the present count and returns how many it added, with 0
// for a failure. numRows is not changed, so the caller has to do that.
int CGridCtrl::RequestMoreRows(int wanted) {
    CGridDataSource* source = m_gs.Source();
    int added = 0;
    if (!source || wanted <= 0)
        return 0;
    if (source->RequestMoreRows(m_gs.numRows, wanted, added) != 0 || added < 0)
        return 0;
    return added;
}

// ------------------------------------------------------------ cell types

int CGridCtrl::AddCellType(CGridCellType* type) {
    if (!type)
        return -1;
    type->Attach(&m_gs, this);
    // A slot left by RemoveCellType is used again before the list grows. The type is not copied,
    // so it must outlive its place in the list.
    auto empty = std::find(m_cellTypes.begin(), m_cellTypes.end(), nullptr);
    if (empty != m_cellTypes.end())
        *empty = type;
    else
        m_cellTypes.push_back(type);
    return type->GetID();
}

// The slot is emptied, not erased, and the type is not deleted. Cells that still name this id are
// then handled by the base type.
int CGridCtrl::RemoveCellType(int id) {
    for (auto& t : m_cellTypes) {
        if (t && t->GetID() == id) {
            t = nullptr;
            return 0;
        }
    }
    return 1;
}

// Never returns null, so callers use the result directly. Ids below 1, which include the unset -1,
// and ids not found give the base type; with two types of the same id the earlier slot wins.
CGridCellType* CGridCtrl::GetCellType(int id) {
    if (id < 1)
        return &m_baseType;
    for (size_t i = 1; i < m_cellTypes.size(); ++i) {
        if (m_cellTypes[i] && m_cellTypes[i]->GetID() == id)
            return m_cellTypes[i];
    }
    return &m_baseType;
}

// An unknown id reaches the base type, whose SetParam returns -1.
int CGridCtrl::SetCellTypeParam(int id, long a, long b) {
    return GetCellType(id)->SetParam(a, b);
}

int CGridCtrl::SetCellTypeEditable(int id, int on) {
    GetCellType(id)->SetEditable(on);
    return 0;
}

// --------------------------------------------------------------- options

int CGridCtrl::SetCurrentCellMode(int mode) {
    // The mode is a pair of bits from 0 to 3; bit 2 gives the current cell the highlight colours
    // when drawn.
    if (mode < 0 || mode > 3)
        return 1;
    m_gs.currentCellMode = mode;
    return 0;
}

int CGridCtrl::SetRowSelection(int on) {
    if (on != 0 && on != 1)
        return 1;
    m_gs.rowSelection = on;
    // A selection made of cells has no meaning in terms of rows, nor the reverse, so it is cleared
    // before the mode changes.
    if (m_gs.multiSelect) {
        ClearSelection();
        m_multiSelect.SetMode(on ? CGridMultiSelect::Rows : CGridMultiSelect::Cells);
    }
    RedrawAll();
    return 0;
}

// Turning it on starts a range at the current cell. Turning it off clears the selection while the
// old mode is still in force, and only then switches the mode and the flag.
int CGridCtrl::SetMultiSelect(int on) {
    if (on != 0 && on != 1)
        return 1;
    if (on) {
        m_gs.multiSelect = 1;
        m_multiSelect.SetMode(m_gs.rowSelection ? CGridMultiSelect::Rows : CGridMultiSelect::Cells);
        m_multiSelect.StartRange(m_gs.currentCol, m_gs.currentRow);
    } else {
        ClearSelection();
        m_multiSelect.SetMode(CGridMultiSelect::Off);
        m_gs.multiSelect = 0;
    }
    return 0;
}

// One width serves both DrawBorder and GetBorderInset, so the drawn bevel and the space left for
// it agree.
int CGridCtrl::SetBevelWidth(int width) {
    if (width < 0 || width > 8)
        return 1;
    m_gs.bevelWidth = width;
    return 0;
}

// Switching it on redraws everything, which shows the changes made in the meantime. Switching it
// off just sets the flag.
int CGridCtrl::SetPaintMode(int on) {
    if (on != 0 && on != 1)
        return 1;
    m_gs.paintOn = on;
    if (on)
        RedrawAll();
    return 0;
}

int CGridCtrl::SetVScrollMode(int mode) {
    if (mode < 0 || mode > 2)
        return 1;
    m_gs.vScrollMode = mode;
    UpdateChildren();
    return 0;
}

int CGridCtrl::SetHScrollMode(int mode) {
    if (mode < 0 || mode > 1)
        return 1;
    m_gs.hScrollMode = mode;
    UpdateChildren();
    return 0;
}

// Only the handle is kept, so the font object must live as long as the grid uses it. Null means no
// default font.
int CGridCtrl::SetDefFont(CFont* font) {
    m_gs.defFont = font ? static_cast<HFONT>(font->GetSafeHandle()) : nullptr;
    FontChanged();
    RedrawAll();
    return 0;
}

// Affects the reading and writing of cells from now on; no redraw is made here.
int CGridCtrl::SetColumnMapping(int on) {
    if (on != 0 && on != 1)
        return 1;
    m_gs.columnMapping = on;
    return 0;
}

// The point is in the child's own coordinates, while the menu needs screen coordinates. The child
// is the menu's owner and receives its commands.
void CGridCtrl::TrackPopupMenuAt(CWnd* child, POINT point) {
    child->ClientToScreen(&point);
    m_popupMenu.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, child);
}

int CGridCtrl::EnablePopupMenu(int on) {
    if (on != 0 && on != 1)
        return 1;
    m_gs.popupMenuOn = on;
    return 0;
}

int CGridCtrl::EnableRowScrollHint(int on) {
    if (on != 0 && on != 1)
        return 1;
    m_gs.rowScrollHint = on;
    return 0;
}

int CGridCtrl::EnableColScrollHint(int on) {
    if (on != 0 && on != 1)
        return 1;
    m_gs.colScrollHint = on;
    return 0;
}

int CGridCtrl::SetDragScrollMode(int mode) {
    if (mode < 0 || mode > 3)
        return 1;
    m_gs.dragScrollMode = mode;
    return 0;
}

int CGridCtrl::SetDragScrollDelay(int delay) {
    if (delay < 0)
        return 1;
    m_gs.dragScrollDelay = delay;
    return 0;
}

int CGridCtrl::SetDoubleBuffer(int on) {
    if (on != 0 && on != 1)
        return 1;
    m_gs.doubleBuffer = on;
    // The flag is set first because the call acts on the new value, and its result becomes the
    // answer.
    return DoubleBufferChanged();
}

// The first `count` columns serve as further row headings, so there can not be more of them than
// columns.
int CGridCtrl::SetExtraRowHeadings(int count) {
    if (count < 0 || count > m_gs.numCols)
        return 1;
    m_gs.extraRowHeadings = count;
    RedrawAll();
    return 0;
}

// --------------------------------------------------------------- borders

int CGridCtrl::GetBorderInset(RECT& inner, int border) const {
    // Shrinks `inner` by what the border covers; the caller must have set it to the cell's
    // rectangle. Unset borders are negative and change nothing.
    if (border <= 0)
        return 0;
    int side[4] = {0, 0, 0, 0}; // left, top, right, bottom
    // Each side has a bit for 1, 2 and 3 pixels, in the order left, top, right, bottom, and the
    // widest one set wins. A border of 0x24 gives 2 pixels at the top and 1 on the right.
    for (int i = 0; i < 4; ++i) {
        if (border & (0x100 << i))
            side[i] = 3;
        else if (border & (0x10 << i))
            side[i] = 2;
        else if (border & (1 << i))
            side[i] = 1;
    }
    // A bevel replaces the line widths on all four sides instead of adding to them.
    if (border & (CGridCell::BorderSunken | CGridCell::BorderRaised))
        side[0] = side[1] = side[2] = side[3] = m_gs.bevelWidth;
    inner.left += side[0];
    inner.top += side[1];
    inner.right -= side[2];
    inner.bottom -= side[3];
    return 0;
}

// Draws the border within `rect` and sets `inner` to the space left for the contents. `inner` is
// valid even when there is nothing to draw, where it equals `rect`.
int CGridCtrl::DrawBorder(CDC* dc, const RECT& rect, RECT& inner, int border, CPen* pen) {
    inner = rect;
    if (border <= 0 || !dc)
        return 0;
    CPen* old = pen ? dc->SelectObject(pen) : static_cast<CPen*>(dc->SelectStockObject(BLACK_PEN));
    // Reads the side bits in the same way as GetBorderInset, so the two must be changed together.
    // Extra lines go inwards from the edge.
    for (int i = 0; i < 4; ++i) {
        int lines = (border & (0x100 << i))  ? 3
                    : (border & (0x10 << i)) ? 2
                    : (border & (1 << i))    ? 1
                                             : 0;
        for (int k = 0; k < lines; ++k) {
            switch (i) {
            case 0:
                dc->MoveTo(rect.left + k, rect.top);
                dc->LineTo(rect.left + k, rect.bottom);
                break;
            case 1:
                dc->MoveTo(rect.left, rect.top + k);
                dc->LineTo(rect.right, rect.top + k);
                break;
            case 2:
                dc->MoveTo(rect.right - 1 - k, rect.top);
                dc->LineTo(rect.right - 1 - k, rect.bottom);
                break;
            default:
                dc->MoveTo(rect.left, rect.bottom - 1 - k);
                dc->LineTo(rect.right, rect.bottom - 1 - k);
                break;
            }
        }
    }
    if (border & (CGridCell::BorderSunken | CGridCell::BorderRaised)) {
        // Light seems to come from the top left: a sunken border has its dark edges there, a
        // raised one its white edges.
        bool sunken = (border & CGridCell::BorderSunken) != 0;
        CPen* topLeft = sunken ? &m_shadowPen : &m_whitePen;
        CPen* bottomRight = sunken ? &m_whitePen : &m_shadowPen;
        // Each turn draws a ring one pixel further in. The path is continuous, so the pen is
        // changed at the top-right corner and the line goes on from there without a new MoveTo.
        for (int i = 0; i < m_gs.bevelWidth; ++i) {
            dc->SelectObject(topLeft);
            dc->MoveTo(rect.left + i, rect.bottom - 1 - i);
            dc->LineTo(rect.left + i, rect.top + i);
            dc->LineTo(rect.right - 1 - i, rect.top + i);
            dc->SelectObject(bottomRight);
            dc->LineTo(rect.right - 1 - i, rect.bottom - 1 - i);
            dc->LineTo(rect.left + i, rect.bottom - 1 - i);
        }
    }
    // The border pens must not stay selected in a DC that belongs to the caller.
    if (old)
        dc->SelectObject(old);
    GetBorderInset(inner, border);
    return 0;
}

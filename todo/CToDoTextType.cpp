/*
 * Draws a cell's picture and then its text beside it, and handles Tab for the grid. BitmapWidth is
 * the common measure: Draw places the text by it, and AdjustCellRect moves a rectangle's left edge
 * past the picture with it. Cells without a picture are left to the base class.
 */
#include "todo/CToDoTextType.h"

#include <algorithm>

#include "platform/gdi/CDC.h"
#include "platform/window/VirtualKeys.h"
#include "todo/CToDoGrid.h"
#include "todo/grid/GridState.h"

CToDoTextType::CToDoTextType(CToDoGrid* grid, int id) : CGridCellType(id), m_todo(grid) {}

int CToDoTextType::BitmapWidth(HBITMAP bitmap, int cellWidth, int cellHeight) const {
    if (!bitmap)
        return 0;
    if (bitmap == m_narrow)
        return kBulletWidth + 4;
    BITMAP bm = {};
    if (!::GetObject(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return 0;
    int w = bm.bmWidth;
    int h = bm.bmHeight;
    // A 32 by 32 picture in a cell 20 high shrinks to 16 by 16, so 20 is returned. The second test
    // keeps the scaled height above zero in very low cells.
    if (h > cellHeight - 4 && cellHeight > 4) {
        w = std::max(1, w * (cellHeight - 4) / h);
        h = cellHeight - 4;
    }
    if (w > cellWidth - 4 && cellWidth > 4)
        w = cellWidth - 4;
    return w + 4;
}

int CToDoTextType::Draw(CDC* dc, RECT& rect, CGridCell& cell, int selected, int current) {
    HBITMAP bitmap = cell.GetBitmap();
    if (!bitmap)
        return CGridCellType::Draw(dc, rect, cell, selected, current);
    COLORREF text, back;
    PickColors(cell, selected, current, text, back);
    const int cellWidth = rect.right - rect.left;
    const int cellHeight = rect.bottom - rect.top;
    const int taken = BitmapWidth(bitmap, cellWidth, cellHeight);
    RECT strip = {rect.left, rect.top, std::min(rect.right, rect.left + taken + 4), rect.bottom};
    // The picture is drawn with a transparent colour, so the strip under it has to be filled first
    // or old pixels would show through.
    dc->FillSolidRect(&strip, back);
    BITMAP bm = {};
    ::GetObject(bitmap, sizeof bm, &bm);
    int w = taken - 4;
    // The height follows from the width, which BitmapWidth may have cut to fit the cell; only the
    // narrow bullet keeps its own height.
    int h = bitmap == m_narrow ? bm.bmHeight : bm.bmHeight * w / std::max<LONG>(1, bm.bmWidth);
    h = std::min(h, std::max(1, cellHeight - 4));
    const int y = rect.top + (cellHeight - h) / 2;
    if (CBMPImage* image = m_todo ? m_todo->ImageOf(bitmap) : nullptr)
        image->DrawTransparent(dc, rect.left + 2, y, w, h, 0, 0, RGB(255, 0, 255), 0,
                               w != bm.bmWidth || h != bm.bmHeight);
    RECT textRect = rect;
    textRect.left = strip.right;
    // The picture is taken off the cell so that DrawString deals with text alone, and is put back
    // below because the cell belongs to the caller.
    cell.SetBitmap(static_cast<HBITMAP>(nullptr));
    int param = std::max(cell.GetCellTypeEx(), 0);
    const int result = DrawString(
        dc, textRect, cell, (param & 8) ? cell.GetLabel() : cell.GetText(), selected, current);
    cell.SetBitmap(bitmap);
    return result;
}

int CToDoTextType::AdjustCellRect(RECT& rect) {
    // Without a grid or state the rectangle stays as it is and the result is 1; otherwise the
    // current cell's picture decides.
    if (!m_grid || !m_state)
        return 1;
    CGridCell cell;
    m_grid->GetCell(m_state->currentCol, m_state->currentRow, cell);
    if (cell.GetBitmap())
        rect.left += BitmapWidth(cell.GetBitmap(), rect.right - rect.left, rect.bottom - rect.top);
    return 0;
}

int CToDoTextType::OnKeyDown(UINT& key) {
    // Returns -1 for a key it does not handle. A handled Tab is set to 0 in the caller's variable
    // and gives 0.
    if (key != VK_TAB || !m_grid || !m_state)
        return -1;
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    const int col = m_state->currentCol;
    const int row = m_state->currentRow;
    key = 0;
    // Tab walks the three columns row by row; past the first cell or the
    // last one it leaves the grid for the button on that side.
    if (shift && col == 0 && row == 0) {
        if (m_todo)
            m_todo->LeaveTo(FALSE);
    } else if (shift && col == 0) {
        m_grid->GotoCell(2, row - 1);
    } else if (shift) {
        m_grid->GotoCol(col - 1);
    } else if (col == 2 && row >= m_state->numRows - 1) {
        if (m_todo)
            m_todo->LeaveTo(TRUE);
    } else if (col == 2) {
        m_grid->GotoCell(0, row + 1);
    } else {
        m_grid->GotoCol(col + 1);
    }
    return 0;
}

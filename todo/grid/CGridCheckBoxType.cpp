/*
 * Draws a check box with a label and toggles the cell's number between 0 and 1. Draw and OnLClick
 * both work out the box from BoxSide and the cell height, so a change to the box's place must be
 * made in both. Clicks, double clicks and the space key end in Toggle, which reads the cell from
 * the grid, changes it, stores it and redraws it. The pens are kept between draws and rebuilt when
 * the system colours change.
 */
#include "todo/grid/CGridCheckBoxType.h"

#include <algorithm>

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/window/VirtualKeys.h"
#include "todo/grid/CGridCtrl.h"

CGridCheckBoxType::CGridCheckBoxType() : CGridCellType(1, 0) {
    MakePens();
}

// The old pens are deleted first so that the same three objects can be created again in the new
// colours.
void CGridCheckBoxType::MakePens() {
    m_shadowPen.DeleteObject();
    m_lightPen.DeleteObject();
    m_facePen.DeleteObject();
    m_shadowPen.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    m_lightPen.CreatePen(PS_SOLID, 1, RGB(225, 225, 225));
    m_facePen.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNFACE));
}

int CGridCheckBoxType::OnSysColorChange() {
    MakePens();
    return 1;
}

// Leaves 3 pixels above and below, up to a side of 12: a height of 14 gives 8, and 18 or more
// gives 12. Below 6 the result is negative, so callers must allow for that.
int CGridCheckBoxType::BoxSide(int cellHeight) {
    return std::min(cellHeight - 6, 12);
}

namespace {

void CheckLine(CDC* dc, int x1, int y1, int x2, int y2) {
    // LineTo leaves out the end pixel, so callers pass an end one past the last pixel they want.
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

// A frame of four edges: top-left in one pen, bottom-right in the other.
void Frame(CDC* dc, const RECT& r, CPen* topLeft, CPen* bottomRight) {
    // The bottom-right pen stays selected afterwards; the caller restores the DC's own pen.
    dc->SelectObject(topLeft);
    CheckLine(dc, r.left, r.bottom - 1, r.left, r.top);
    CheckLine(dc, r.left, r.top, r.right, r.top);
    dc->SelectObject(bottomRight);
    CheckLine(dc, r.right - 1, r.top, r.right - 1, r.bottom);
    CheckLine(dc, r.left, r.bottom - 1, r.right, r.bottom - 1);
}

} // namespace

int CGridCheckBoxType::Draw(CDC* dc, RECT& rect, CGridCell& cell, int selected, int current) {
    int height = rect.bottom - rect.top;
    int side = BoxSide(height);
    COLORREF textColor, backColor;
    PickColors(cell, selected, current, textColor, backColor);
    RECT strip = {rect.left, rect.top, rect.left + 6 + std::max(side, 0), rect.bottom};
    dc->FillSolidRect(&strip, backColor);
    int param = std::max(cell.GetCellTypeEx(), 0);
    // A cell less than 12 high has no room for a readable box and shows the label alone.
    if (side >= 6) {
        RECT box = {rect.left + 3, rect.top + (height - side) / 2, 0, 0};
        box.right = box.left + side;
        box.bottom = box.top + side;
        CPen black;
        black.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        CPen* old = dc->SelectObject(&black);
        RECT inside = box;
        // Both bevelled styles use two nested frames, so the inside shrinks by 2 pixels a side;
        // the flat one shrinks by 1.
        if (param & 0x100) {
            Frame(dc, box, &m_shadowPen, &m_lightPen);
            RECT in = {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
            Frame(dc, in, &black, &m_facePen);
            inside = {box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
        } else if (param & 0x200) {
            Frame(dc, box, &m_lightPen, &black);
            RECT in = {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
            Frame(dc, in, &m_shadowPen, &m_facePen);
            inside = {box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
        } else {
            Frame(dc, box, &black, &black);
            inside = {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
        }
        dc->FillSolidRect(&inside, ::GetSysColor(COLOR_WINDOW));
        if (cell.GetStoredNumber() > 0) {
            dc->SelectObject(&black);
            int l = box.left + 1, t = box.top + 1, r = box.right - 2, b = box.bottom - 2;
            int strokes = side > 9 ? 2 : 1;
            for (int k = 0; k < strokes; ++k) {
                // Bit 0x1000 draws a tick, otherwise a cross. With a side of 12 and the box at 0,
                // the tick runs from (1,7) to (4,10) and up to (10,1); boxes over 9 get a second
                // stroke one pixel lower.
                if (param & 0x1000) {
                    int midX = l + (r - l) / 3;
                    CheckLine(dc, l, b - (b - t) / 3 + k, midX, b + k);
                    CheckLine(dc, midX, b + k, r, t + k);
                } else {
                    CheckLine(dc, l + k, t, r + k, b);
                    CheckLine(dc, l + k, b, r + k, t);
                }
            }
        }
        // This also frees the local black pen from the DC before it is destroyed.
        dc->SelectObject(old);
    }
    int savedLeft = rect.left;
    rect.left += 6 + std::max(side, 0);
    DrawString(dc, rect, cell, cell.GetLabel(), selected, current);
    rect.left = savedLeft;
    return 0;
}

int CGridCheckBoxType::Toggle(int col, int row) {
    if (!m_grid)
        return 0;
    // GetCell gives the stored cell without defaults, so storing it again does not write the
    // defaults into the cell.
    m_grid->GetCell(col, row, m_scratch);
    m_scratch.SetNumber(m_scratch.GetStoredNumber() == 0 ? 1 : 0);
    m_grid->SetCell(col, row, m_scratch);
    m_grid->RedrawCell(col, row);
    return -2;
}

// A press inside the box toggles. Releases and presses elsewhere return 0, which counts as
// handled, unlike -1.
int CGridCheckBoxType::OnLClick(int col, int row, int down, const RECT& rect, POINT point) {
    if (!down)
        return 0;
    int height = rect.bottom - rect.top;
    int side = BoxSide(height);
    int top = rect.top + (height - side) / 2;
    if (point.x >= rect.left + 3 && point.x <= rect.left + 3 + side && point.y >= top &&
        point.y <= top + side)
        return Toggle(col, row);
    return 0;
}

// Windows sends a double click in place of the second press, so treating it as a press makes fast
// clicking toggle each time.
int CGridCheckBoxType::OnDblClick(int col, int row, const RECT& rect, POINT point) {
    return OnLClick(col, row, 1, rect, point);
}

int CGridCheckBoxType::OnKeyDown(UINT& key) {
    if (key != VK_SPACE || !m_state)
        return 0;
    return Toggle(m_state->currentCol, m_state->currentRow);
}

/*
 * Fills the cell's background, then draws arrows in the text colour as the type parameter selects.
 */
#include "todo/grid/CGridType8.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiDefs.h"

namespace {

// A 7-pixel-high triangle of vertical lines whose point is at `tipX`.
void Arrow(CDC* dc, int tipX, int cy, bool right) {
    // The lines are 1, 3, 5 and 7 pixels high going away from the tip. LineTo leaves out its end
    // point, hence the + 1.
    for (int i = 0; i < 4; ++i) {
        int x = right ? tipX - i : tipX + i;
        dc->MoveTo(x, cy - i);
        dc->LineTo(x, cy + i + 1);
    }
}

} // namespace

int CGridType8::Draw(CDC* dc, RECT& rect, CGridCell& cell, int selected, int current) {
    COLORREF textColor, backColor;
    PickColors(cell, selected || current, 0, textColor, backColor);
    dc->FillSolidRect(&rect, backColor);
    if (rect.right - rect.left < 4)
        return 0;
    int param = cell.GetCellTypeEx();
    int cx = (rect.left + rect.right) / 2;
    int cy = (rect.top + rect.bottom) / 2;
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, textColor);
    CPen* old = dc->SelectObject(&pen);
    // Values outside these branches, such as 17 or 65, leave just the background. For a pair, tips
    // at cx - 2 and cx + 3 cover cx - 5 to cx - 2 and cx to cx + 3, one pixel apart.
    if (param <= 16) {
        Arrow(dc, cx + 1, cy, true);
    } else if (param == 32) {
        Arrow(dc, cx - 2, cy, false);
    } else if (param >= 33 && param <= 64) {
        Arrow(dc, cx - 2, cy, true);
        Arrow(dc, cx + 3, cy, true);
    } else if (param == 128) {
        Arrow(dc, cx - 3, cy, false);
        Arrow(dc, cx + 2, cy, false);
    }
    // The pen must be out of the DC before its destructor deletes it.
    dc->SelectObject(old);
    return 0;
}

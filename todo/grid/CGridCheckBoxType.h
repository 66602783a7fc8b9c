// Check box: a box whose mark shows that the cell's number is above 0, with
// the label beside it.  A click in the box or the space key toggles it.
#pragma once

#include "platform/gdi/CPen.h"
#include "todo/grid/CGridCellType.h"

class CGridCheckBoxType : public CGridCellType {
public:
    CGridCheckBoxType();
    int OnSysColorChange() override;
    int OnLClick(int col, int row, int down, const RECT& rect, POINT point) override;
    int OnDblClick(int col, int row, const RECT& rect, POINT point) override;
    int OnKeyDown(UINT& key) override;
    int Draw(CDC* dc, RECT& rect, CGridCell& cell, int selected, int current) override;

    // The side of the box in a cell of this height.
    static int BoxSide(int cellHeight);

private:
    int Toggle(int col, int row);
    void MakePens();

    CPen m_shadowPen;
    CPen m_lightPen;
    CPen m_facePen;
    CGridCell m_scratch;
};

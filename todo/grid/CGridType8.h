// Arrow glyphs: one or two small arrows pointing left or right, chosen by the
// cell's type parameter, centred in the cell; no text.
#pragma once

#include "todo/grid/CGridCellType.h"

class CGridType8 : public CGridCellType {
public:
    CGridType8() : CGridCellType(8, 0) {}
    int Draw(CDC* dc, RECT& rect, CGridCell& cell, int selected, int current) override;
};

// Percent bar: the cell's text read as a whole number from 0 to 100, drawn
// as a bar in the highlight colours with the value written across it.
#pragma once

#include "todo/grid/CGridCellType.h"

class CGridPercentType : public CGridCellType {
public:
    CGridPercentType() : CGridCellType(5, 0) {}
    int Draw(CDC* dc, RECT& rect, CGridCell& cell, int selected, int current) override;
};

// Font-fit: the text drawn in the largest bold font whose text fits the
// cell's width, never taller than the cell.
#pragma once

#include "todo/grid/CGridCellType.h"

class CGridFontFitType : public CGridCellType {
public:
    CGridFontFitType() : CGridCellType(4, 1) {}
    int Draw(CDC* dc, RECT& rect, CGridCell& cell, int selected, int current) override;

    // The font height at which `text` fits `width` and `height` in the DC's
    // face; 0 for an empty text.
    static int FitHeight(CDC* dc, const CString& text, int width, int height);
};

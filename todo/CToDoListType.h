// The to-do grid's date columns: the text type's drawing and keys, and an
// editor that sits low in a tall row.
#pragma once

#include "todo/CToDoTextType.h"

class CToDoListType : public CToDoTextType {
public:
    static constexpr int kId = 10000;

    explicit CToDoListType(CToDoGrid* grid) : CToDoTextType(grid, kId) {}

    int AdjustCellRect(RECT& rect) override;
};

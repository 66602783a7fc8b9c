// The to-do grid's text column: a bullet at the cell's left (the plain
// bullet squeezed to 15 pixels, any other picture kept in proportion), the
// text after it, and Tab and Shift+Tab moving along the rows (in every
// column) and out of the grid: before the first cell to the view's Close
// button, past the last one to its Print button.
#pragma once

#include "todo/grid/CGridCellType.h"

class CToDoGrid;

class CToDoTextType : public CGridCellType {
public:
    static constexpr int kId = 10001;
    static constexpr int kBulletWidth = 15;

    explicit CToDoTextType(CToDoGrid* grid, int id = kId);

    // The bitmap drawn 15 pixels wide ("TODO_BUL").
    void SetNarrowBitmap(HBITMAP bitmap) { m_narrow = bitmap; }
    // The width a bitmap takes at the cell's left, the 4-pixel gap included;
    // 0 without one.
    int BitmapWidth(HBITMAP bitmap, int cellWidth, int cellHeight) const;

    int Draw(CDC* dc, RECT& rect, CGridCell& cell, int selected, int current) override;
    int AdjustCellRect(RECT& rect) override;
    int OnKeyDown(UINT& key) override;

protected:
    CToDoGrid* m_todo;
    HBITMAP m_narrow = nullptr;
};

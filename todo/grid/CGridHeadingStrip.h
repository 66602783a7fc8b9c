// What the row and the column headings share, written once along an axis:
// finding the heading under the pointer, the divider drag that sizes a row
// or column, and the clicks each reports to the grid.  A strip names its
// own rows or columns through the hooks below.
#pragma once

#include "todo/grid/CGridCell.h"
#include "todo/grid/CGridHeadingWnd.h"

class CGridHeadingStrip : public CGridHeadingWnd {
public:
    // The row or column at `pos` along the strip; -1 past the last.
    int IndexAt(int pos) const;

protected:
    CGridHeadingStrip(GridState* state, CGridCtrl* grid, int section, bool rows, LPCSTR sizeCursor)
        : CGridHeadingWnd(state, grid, section, rows ? -1 : 0, rows ? 0 : -1), m_rows(rows),
          m_sizeCursor(sizeCursor) {}

    // The first row or column shown, how many there are and how long one is.
    virtual int First() const = 0;
    virtual int Count() const = 0;
    virtual int Extent(int index) const = 0;
    // Every row of one height: a drag sets that height for all.
    virtual bool Uniform() const { return false; }
    virtual void StoreExtent(int index, int extent) = 0;
    virtual int OnCanSize(int index) = 0;
    virtual void OnSizing(int index, int& extent) = 0;
    virtual void OnSized(int index, int& extent) = 0;
    virtual void SetExtent(int index, int extent) = 0;
    virtual void OnDblClick(int index) = 0;

    void CellAt(CPoint point, int& col, int& row) const override;
    void BeginSizing(CPoint point) override;
    void EndSizing() override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;

    CGridCell m_cell;

private:
    int Along(CPoint point) const { return m_rows ? point.y : point.x; }

    bool m_rows;
    LPCSTR m_sizeCursor;
    int m_sizeIndex = 0;
    int m_startExtent = 0;
    int m_startPos = 0;
};

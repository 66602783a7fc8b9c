// The column headings: paints the heading cells and sizes columns when a
// divider between them is dragged.
#pragma once

#include "todo/grid/CGridHeadingStrip.h"

class CGridTopHeading : public CGridHeadingStrip {
public:
    CGridTopHeading(GridState* state, CGridCtrl* grid);

    void Update();
    void Paint(CDC* dc) override;
    // The column under x; -1 past the last.
    int ColFromX(int x) const { return IndexAt(x); }

protected:
    int First() const override;
    int Count() const override;
    int Extent(int col) const override;
    void StoreExtent(int col, int width) override;
    int OnCanSize(int col) override;
    void OnSizing(int col, int& width) override;
    void OnSized(int col, int& width) override;
    void SetExtent(int col, int width) override;
    void OnClick(int col, int row, int down) override;
    void OnDblClick(int col) override;
    void OnRClick(int col, int row, int down) override;

private:
    int m_lastLeft = -1;
};

// The row headings: paints the heading cells and sizes rows when a
// divider between them is dragged.
#pragma once

#include "todo/grid/CGridHeadingStrip.h"

class CGridSideHeading : public CGridHeadingStrip {
public:
    CGridSideHeading(GridState* state, CGridCtrl* grid);

    void Update();
    void Paint(CDC* dc) override;
    // The row under y; -1 past the last.
    int RowFromY(int y) const { return IndexAt(y); }

protected:
    int First() const override;
    int Count() const override;
    int Extent(int row) const override;
    bool Uniform() const override;
    void StoreExtent(int row, int height) override;
    int OnCanSize(int row) override;
    void OnSizing(int row, int& height) override;
    void OnSized(int row, int& height) override;
    void SetExtent(int row, int height) override;
    void OnClick(int col, int row, int down) override;
    void OnDblClick(int row) override;
    void OnRClick(int col, int row, int down) override;

private:
    int m_lastTop = -1;
    int m_lastCurrent = -1;
};

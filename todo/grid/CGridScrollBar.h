// What the grid's two scroll bars share: the bar's window, and the way a
// scroll code moves the grid's left column or top row, keeps the keys in the
// cell area and shows the scroll hint while the thumb is dragged.
#pragma once

#include "platform/framework/CScrollBar.h"

class CGridCtrl;
struct GridState;

class CGridScrollBar : public CScrollBar {
public:
    BOOL Create(CWnd* parent, UINT id);
    void OnScroll(UINT code, int pos);
    // The column or row a thumb position names.
    virtual int IndexAt(int pos) const { return pos; }
    // Per cent of the way along at a thumb position.
    virtual int PercentAt(int pos) const = 0;

protected:
    CGridScrollBar(GridState* state, CGridCtrl* grid, bool vertical)
        : m_state(state), m_grid(grid), m_vertical(vertical) {}

    // The bar's range 0..max with a page of `page`.
    void SetRange(int max, int page);

    GridState* m_state;
    CGridCtrl* m_grid;

private:
    // A line, page or end move (the grid's move codes 0 to 5).
    void Move(int how);
    void ScrollTo(int pos);
    void ShowHint(int pos);

    bool m_vertical;
};

// What the grid's two scroll bars share: the bar's window, and the way a
// scroll code moves the grid, keeps the keys in the cell area and shows the
// scroll hint while the thumb is dragged.  Each bar names its own moves.
#pragma once

#include "platform/framework/CScrollBar.h"

class CGridCtrl;
class CGridScrollHint;
struct GridState;

class CGridScrollBar : public CScrollBar {
public:
    BOOL Create(CWnd* parent, UINT id);
    void OnScroll(UINT code, int pos);

protected:
    CGridScrollBar(GridState* state, CGridCtrl* grid, DWORD barStyle)
        : m_state(state), m_grid(grid), m_barStyle(barStyle) {}

    // A line, page or end move (the grid's move codes 0 to 5).
    virtual void Move(int how) = 0;
    // The thumb was let go, or is dragged with live scrolling, at `pos`.
    virtual void ScrollTo(int pos) = 0;
    virtual bool HintOn() const = 0;
    virtual bool ScrollsWhileTracking() const = 0;
    // Fills and places the hint for `pos`; `cursor` and `bar` are in the
    // grid's client coordinates.
    virtual void PlaceHint(CGridScrollHint& hint, int pos, POINT cursor, const RECT& bar) = 0;

    // The bar's range 0..max with a page of `page`.
    void SetRange(int max, int page);

    GridState* m_state;
    CGridCtrl* m_grid;

private:
    DWORD m_barStyle;
};

// The grid's horizontal scroll bar: positions are left columns; shows the
// scroll hint while tracking.
#pragma once

#include "platform/framework/CScrollBar.h"

class CGridCtrl;
struct GridState;

class CGridHScroll : public CScrollBar {
public:
    CGridHScroll(GridState* state, CGridCtrl* grid) : m_state(state), m_grid(grid) {}

    BOOL Create(CWnd* parent, UINT id);
    void Update();
    void OnScroll(UINT code, int pos);
    int PercentAt(int pos) const;

private:
    GridState* m_state;
    CGridCtrl* m_grid;
    int m_count = -1;
    int m_page = -1;
    int m_left = -1;
};

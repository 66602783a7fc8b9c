// The grid's vertical scroll bar: maps bar positions to top rows, on a
// 0..1000 scale past 1000 rows, and shows the scroll hint while tracking.
#pragma once

#include "platform/framework/CScrollBar.h"

class CGridCtrl;
struct GridState;

class CGridVScroll : public CScrollBar {
public:
    CGridVScroll(GridState* state, CGridCtrl* grid) : m_state(state), m_grid(grid) {}

    BOOL Create(CWnd* parent, UINT id);
    void Update();
    void OnScroll(UINT code, int pos);
    // The row and per cent a thumb position names.
    int RowAt(int pos) const;
    int PercentAt(int pos) const;

private:
    GridState* m_state;
    CGridCtrl* m_grid;
    int m_count = -1;
    int m_mode = -1;
    int m_page = -1;
    int m_top = -1;
    double m_posToBar = 1.0;
    double m_barToRow = 1.0;
};

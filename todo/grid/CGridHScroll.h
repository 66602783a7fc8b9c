// The grid's horizontal scroll bar: positions are left columns; shows the
// scroll hint while tracking.
#pragma once

#include "todo/grid/CGridScrollBar.h"

class CGridHScroll : public CGridScrollBar {
public:
    CGridHScroll(GridState* state, CGridCtrl* grid);

    void Update();
    int PercentAt(int pos) const override;

private:
    int m_count = -1;
    int m_page = -1;
    int m_left = -1;
};

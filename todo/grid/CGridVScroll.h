// The grid's vertical scroll bar: maps bar positions to top rows, on a
// 0..1000 scale past 1000 rows, and shows the scroll hint while tracking.
#pragma once

#include "todo/grid/CGridScrollBar.h"

class CGridVScroll : public CGridScrollBar {
public:
    CGridVScroll(GridState* state, CGridCtrl* grid);

    void Update();
    // The row and per cent a thumb position names.
    int RowAt(int pos) const;
    int IndexAt(int pos) const override { return RowAt(pos); }
    int PercentAt(int pos) const override;

private:
    int m_count = -1;
    int m_mode = -1;
    int m_page = -1;
    int m_top = -1;
    double m_posToBar = 1.0;
    double m_barToRow = 1.0;
};

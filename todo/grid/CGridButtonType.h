// Spin button (type id 6): a button of two halves at the cell's right end;
// each press of a half is reported to the grid's OnCellTypeNotify, code 16
// for the upper half and 17 for the lower.
#pragma once

#include "todo/grid/CGridEndButtonType.h"

class CGridButtonType : public CGridEndButtonType {
public:
    static constexpr int kId = 6;
    static constexpr int kUpPressed = 16;
    static constexpr int kDownPressed = 17;

    CGridButtonType();

    int OnLClick(int col, int row, int down, const RECT& rect, POINT point) override;
    int OnDblClick(int col, int row, const RECT& rect, POINT point) override;
    int OnKeyDown(UINT& key) override;
    int Draw(CDC* dc, RECT& rect, CGridCell& cell, int selected, int current) override;
    // Presses the hit half again inside the remembered rectangle, releases
    // both outside it.
    void HitButton(POINT point);

    int HitHalf() const { return m_hit; }

private:
    int m_downPressed = 0;
    int m_upPressed = 0;
    int m_hit = 0;
};

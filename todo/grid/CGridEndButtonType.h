// What the cell types that draw a button at the cell's right end share:
// the button's width and colours, the cell's text kept clear of it, and
// drawing the button's face, the line beside it and its arrows.
#pragma once

#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "todo/grid/CGridCellType.h"

class CGdiObject;

class CGridEndButtonType : public CGridCellType {
public:
    int AdjustCellRect(RECT& rect) override;
    int OnSysColorChange() override;

    int ButtonWidth() const { return m_buttonWidth; }

protected:
    explicit CGridEndButtonType(int id);

    static bool Inside(const RECT& r, POINT p);
    // The button's strip at the right end of the cell `rect`.
    RECT Strip(const RECT& rect) const;
    // A raised (or sunken) face filled with the button colour.
    void DrawFace(CDC* dc, const RECT& face, bool sunken);
    // The line left of the strip in the button colour; leaves the black pen
    // selected for the arrows and returns what was selected before.
    CGdiObject* BeginGlyphs(CDC* dc, const RECT& strip);
    // A three-line arrow five pixels wide, drawn top line first from
    // (x0, y0).
    static void DrawArrow(CDC* dc, int x0, int y0, bool up);
    // The base text drawing in what is left of the cell beside the button.
    int DrawBeside(CDC* dc, const RECT& rect, CGridCell& cell, int selected, int current);

    CPen m_pen;
    CBrush m_brush;
    int m_buttonWidth;
    RECT m_button = {0, 0, 0, 0};
    int m_col = -1, m_row = -1;

private:
    void MakeTools();
};

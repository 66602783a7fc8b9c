/*
 * Divides a cell between its text and a button strip at the right end, and paints the strip. The
 * text gives up the button width plus one pixel, and the separator line is drawn in that pixel.
 * The pen and brush hold system colours, so they are made in the constructor and again on a colour
 * change.
 */
#include "todo/grid/CGridEndButtonType.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/SystemMetrics.h"
#include "todo/grid/CGridCtrl.h"

namespace {

void Line(CDC* dc, int x1, int y1, int x2, int y2) {
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

} // namespace

CGridEndButtonType::CGridEndButtonType(int id)
    : CGridCellType(id, 1), m_buttonWidth(::GetSystemMetrics(SM_CXVSCROLL)) {
    MakeTools();
}

// Frees the old handles first, so a colour change does not leak them.
void CGridEndButtonType::MakeTools() {
    m_pen.DeleteObject();
    m_brush.DeleteObject();
    m_pen.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNFACE));
    m_brush.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
}

int CGridEndButtonType::OnSysColorChange() {
    MakeTools();
    return 1;
}

int CGridEndButtonType::AdjustCellRect(RECT& rect) {
    rect.right -= m_buttonWidth + 1;
    return 0;
}

bool CGridEndButtonType::Inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

RECT CGridEndButtonType::Strip(const RECT& rect) const {
    return {rect.right - m_buttonWidth, rect.top, rect.right, rect.bottom};
}

void CGridEndButtonType::DrawFace(CDC* dc, const RECT& face, bool sunken) {
    RECT inner;
    m_grid->DrawBorder(dc, face, inner, sunken ? CGridCell::BorderSunken : CGridCell::BorderRaised);
    dc->FillRect(&inner, &m_brush);
}

// The caller must select the returned object back once its glyphs are drawn. `m_pen` is already
// out of the DC by then, so MakeTools can delete it.
CGdiObject* CGridEndButtonType::BeginGlyphs(CDC* dc, const RECT& strip) {
    CGdiObject* old = dc->SelectObject(&m_pen);
    Line(dc, strip.left - 1, strip.top, strip.left - 1, strip.bottom);
    dc->SelectStockObject(BLACK_PEN);
    return old;
}

void CGridEndButtonType::DrawArrow(CDC* dc, int x0, int y0, bool up) {
    for (int k = 0; k < 3; ++k) {
        // LineTo leaves out its end pixel, so the up arrow's insets 2, 1, 0 draw 1, 3 and 5
        // pixels; the down arrow draws them in reverse.
        int inset = up ? 2 - k : k;
        Line(dc, x0 + inset, y0 + k, x0 + 5 - inset, y0 + k);
    }
}

int CGridEndButtonType::DrawBeside(CDC* dc, const RECT& rect, CGridCell& cell, int selected,
                                   int current) {
    RECT rest = rect;
    rest.right -= m_buttonWidth + 1;
    return CGridCellType::Draw(dc, rest, cell, selected, current);
}

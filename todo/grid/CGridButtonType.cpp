#include "todo/grid/CGridButtonType.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/gdi/SystemMetrics.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/GridState.h"

namespace {

bool Inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void Line(CDC* dc, int x1, int y1, int x2, int y2) {
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

} // namespace

CGridButtonType::CGridButtonType()
    : CGridCellType(kId, 1), m_buttonWidth(::GetSystemMetrics(SM_CXVSCROLL)) {
    MakeTools();
}

void CGridButtonType::MakeTools() {
    m_pen.DeleteObject();
    m_brush.DeleteObject();
    m_pen.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNFACE));
    m_brush.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
}

int CGridButtonType::OnSysColorChange() {
    MakeTools();
    return 1;
}

int CGridButtonType::AdjustCellRect(RECT& rect) {
    rect.right -= m_buttonWidth + 1;
    return 0;
}

int CGridButtonType::OnLClick(int col, int row, int down, const RECT& rect, POINT point) {
    if (!down) {
        if (m_upPressed || m_downPressed) {
            m_upPressed = m_downPressed = 0;
            m_hit = 0;
            m_grid->RedrawCell(col, row);
            return -2;
        }
        return 0;
    }
    if (point.x < rect.right - m_buttonWidth)
        return 0;
    m_button = {rect.right - m_buttonWidth, rect.top, rect.right, rect.bottom};
    m_col = col;
    m_row = row;
    int middle = rect.top + (rect.bottom - rect.top) / 2;
    if (point.y < middle) {
        m_upPressed = 1;
        m_hit = 1;
        m_button.bottom = middle;
        m_grid->OnCellTypeNotify(kId, col, row, kUpPressed, 0);
    } else {
        m_downPressed = 1;
        m_hit = 2;
        m_button.top = middle;
        m_grid->OnCellTypeNotify(kId, col, row, kDownPressed, 0);
    }
    m_grid->RedrawCell(col, row);
    return -2;
}

int CGridButtonType::OnDblClick(int col, int row, const RECT& rect, POINT point) {
    return OnLClick(col, row, 1, rect, point);
}

int CGridButtonType::OnKeyDown(UINT&) {
    return -1;
}

void CGridButtonType::HitButton(POINT point) {
    int up = 0, down = 0;
    if (Inside(m_button, point)) {
        up = m_hit == 1;
        down = m_hit == 2;
    }
    if (up != m_upPressed || down != m_downPressed) {
        m_upPressed = up;
        m_downPressed = down;
        m_grid->RedrawCell(m_col, m_row);
    }
}

int CGridButtonType::Draw(CDC* dc, RECT& rect, CGridCell& cell, int selected, int current) {
    int height = rect.bottom - rect.top;
    int half = height / 2;
    int stripLeft = rect.right - m_buttonWidth;
    RECT halves[2] = {{stripLeft, rect.top, rect.right, rect.top + half},
                      {stripLeft, rect.top + half, rect.right, rect.bottom}};
    int pressed[2] = {m_upPressed, m_downPressed};
    for (int i = 0; i < 2; ++i) {
        RECT inner;
        m_grid->DrawBorder(dc, halves[i], inner,
                           pressed[i] && current ? CGridCell::BorderSunken
                                                 : CGridCell::BorderRaised);
        dc->FillRect(&inner, &m_brush);
    }
    CGdiObject* old = dc->SelectObject(&m_pen);
    Line(dc, stripLeft - 1, rect.top, stripLeft - 1, rect.bottom);
    dc->SelectStockObject(BLACK_PEN);
    if (height > 9) {
        int x0 = stripLeft + (m_buttonWidth - 5) / 2;
        int y0 = rect.top + (half - 3) / 2;
        Line(dc, x0 + 2, y0, x0 + 3, y0);
        Line(dc, x0 + 1, y0 + 1, x0 + 4, y0 + 1);
        Line(dc, x0, y0 + 2, x0 + 5, y0 + 2);
        y0 = rect.top + half + (half - 3) / 2 + 1;
        Line(dc, x0, y0, x0 + 5, y0);
        Line(dc, x0 + 1, y0 + 1, x0 + 4, y0 + 1);
        Line(dc, x0 + 2, y0 + 2, x0 + 3, y0 + 2);
    }
    if (old)
        dc->SelectObject(old);
    RECT rest = rect;
    rest.right -= m_buttonWidth + 1;
    return CGridCellType::Draw(dc, rest, cell, selected, current);
}

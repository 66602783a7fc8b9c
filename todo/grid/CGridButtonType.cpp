/*
 * Tracks and paints a two-part button at a cell's right end. A press in OnLClick picks the half,
 * keeps its rectangle and cell, and notifies the grid; HitButton then follows the pointer against
 * that rectangle, and Draw shows the flags. The press state belongs to the type object, not to a
 * cell, so it holds one press at a time.
 */
#include "todo/grid/CGridButtonType.h"

#include "platform/gdi/CDC.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/GridState.h"

CGridButtonType::CGridButtonType() : CGridEndButtonType(kId) {}

int CGridButtonType::OnLClick(int col, int row, int down, const RECT& rect, POINT point) {
    // A release is claimed with -2 only if a half still shows pressed.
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

// The key stays unchanged, so the arrows still move the current cell.
int CGridButtonType::OnKeyDown(UINT&) {
    return -1;
}

void CGridButtonType::HitButton(POINT point) {
    int up = 0, down = 0;
    if (Inside(m_button, point)) {
        up = m_hit == 1;
        down = m_hit == 2;
    }
    // Redraws only on a change, not on every pointer move.
    if (up != m_upPressed || down != m_downPressed) {
        m_upPressed = up;
        m_downPressed = down;
        m_grid->RedrawCell(m_col, m_row);
    }
}

int CGridButtonType::Draw(CDC* dc, RECT& rect, CGridCell& cell, int selected, int current) {
    int height = rect.bottom - rect.top;
    int half = height / 2;
    RECT strip = Strip(rect);
    // For an odd height the lower half gets the spare pixel: 21 splits into 10 and 11.
    RECT halves[2] = {{strip.left, rect.top, rect.right, rect.top + half},
                      {strip.left, rect.top + half, rect.right, rect.bottom}};
    int pressed[2] = {m_upPressed, m_downPressed};
    // The flags are shared by the cells of this type, so only the current cell may show them.
    for (int i = 0; i < 2; ++i)
        DrawFace(dc, halves[i], pressed[i] && current);
    CGdiObject* old = BeginGlyphs(dc, strip);
    if (height > 9) {
        int x0 = strip.left + (m_buttonWidth - 5) / 2;
        DrawArrow(dc, x0, rect.top + (half - 3) / 2, true);
        DrawArrow(dc, x0, rect.top + half + (half - 3) / 2 + 1, false);
    }
    if (old)
        dc->SelectObject(old);
    return DrawBeside(dc, rect, cell, selected, current);
}

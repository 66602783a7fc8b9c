#include "todo/CToDoListType.h"

#include "platform/window/VirtualKeys.h"
#include "todo/CToDoGrid.h"
#include "todo/grid/GridState.h"

int CToDoListType::AdjustCellRect(RECT& rect) {
    if (!m_state)
        return 1;
    if (m_state->defRowHeight >= rect.bottom - rect.top)
        return 0;
    rect.top = (rect.top + rect.bottom) / 2 + 3;
    return 0;
}

int CToDoListType::OnKeyDown(UINT& key) {
    if (key != VK_TAB || !m_grid || !m_state)
        return -1;
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    const int col = m_state->currentCol;
    const int row = m_state->currentRow;
    key = 0;
    if (shift) {
        m_grid->GotoCol(col - 1);
    } else if (col == 2 && row >= m_state->numRows - 1) {
        if (m_todo)
            m_todo->LeaveTo(TRUE);
    } else if (col == 2) {
        m_grid->GotoCell(0, row + 1);
    } else {
        m_grid->GotoCol(col + 1);
    }
    return 0;
}

/*
 * Moves the date editor down in tall rows: 100..140 becomes 123..140.
 */
#include "todo/CToDoListType.h"

#include "todo/grid/GridState.h"

int CToDoListType::AdjustCellRect(RECT& rect) {
    if (!m_state)
        return 1;
    if (m_state->defRowHeight >= rect.bottom - rect.top)
        return 0;
    rect.top = (rect.top + rect.bottom) / 2 + 3;
    return 0;
}

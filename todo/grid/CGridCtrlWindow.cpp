// The grid as a window: its children, their layout and the redraw paths.
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/CGridDrawHints.h"

CGridDrawHints* CGridCtrl::RedrawHints() {
    return nullptr;
}

void CGridCtrl::PlaceChildren(int, int) {}

void CGridCtrl::AddRedrawHint(int left, int top, int right, int bottom) {
    if (CGridDrawHints* hints = RedrawHints())
        hints->AddRange(left, top, right, bottom);
}

void CGridCtrl::FontChanged() {}

int CGridCtrl::DoubleBufferChanged() {
    return 0;
}

void CGridCtrl::UpdateChildren() {}

int CGridCtrl::RedrawAll() {
    return 0;
}

int CGridCtrl::RedrawCell(int col, int row) {
    return RedrawRange(col, row, col, row);
}

int CGridCtrl::RedrawRow(int row) {
    return RedrawRange(m_gs.leftCol, row, m_gs.numCols - 1, row);
}

int CGridCtrl::RedrawCol(int col) {
    return RedrawRange(col, m_gs.topRow, col, m_gs.numRows - 1);
}

int CGridCtrl::RedrawRange(int col1, int row1, int col2, int row2) {
    AddRedrawHint(col1, row1, col2, row2);
    return 0;
}

int CGridCtrl::EmptyMenu() {
    while (m_popupMenu.GetMenuItemCount() > 0)
        m_popupMenu.DeleteMenu(0, MF_BYPOSITION);
    return 0;
}

int CGridCtrl::AddMenuItem(UINT id, LPCTSTR text) {
    BOOL ok = (!text || !*text) ? m_popupMenu.AppendMenu(MF_SEPARATOR, 0, nullptr)
                                : m_popupMenu.AppendMenu(MF_STRING, id, text);
    return ok ? 0 : 1;
}

int CGridCtrl::RemoveMenuItem(UINT id) {
    return m_popupMenu.DeleteMenu(id, MF_BYCOMMAND) ? 0 : 1;
}

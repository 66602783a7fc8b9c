// The list a drop-list cell opens under itself: a choice made with the
// mouse or Enter is stored into the cell; losing the focus closes it.
#pragma once

#include "platform/framework/CListBox.h"

class CGridCtrl;

class CGridListBox : public CListBox {
public:
    static constexpr UINT kChildId = 123;

    CGridListBox(CGridCtrl* grid, int* col, int* row) : m_grid(grid), m_col(col), m_row(row) {}

    // Stores the selected item's text into the cell the list is open for.
    void Commit();
    int IsOpen() const { return m_open; }
    void SetGrid(CGridCtrl* grid) { m_grid = grid; }

    void OnSetFocus(CWnd* old) override;
    void OnKillFocus(CWnd* next) override;
    int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    void Close();

    CGridCtrl* m_grid;
    int m_open = 0;
    int* m_col;
    int* m_row;
    int m_committed = 0;
};

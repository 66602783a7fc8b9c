// The row headings: paints the heading cells and sizes rows when a
// divider between them is dragged.
#pragma once

#include "platform/framework/CWnd.h"
#include "todo/grid/CGridCell.h"

class CGridCtrl;
struct GridState;

class CGridSideHeading : public CWnd {
public:
    CGridSideHeading(GridState* state, CGridCtrl* grid) : m_state(state), m_grid(grid) {}

    BOOL Create(CWnd* parent, UINT id);
    void Update();
    void Paint(CDC* dc);
    // The row under y; -1 past the last.
    int RowFromY(int y) const;
    int IsSizing() const { return m_sizing; }
    int IsOnDivider() const { return m_onDivider; }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    GridState* m_state;
    CGridCtrl* m_grid;
    CGridCell m_cell;
    int m_sizing = 0;
    int m_onDivider = 0;
    int m_sizeRow = 0;
    int m_startHeight = 0;
    int m_startY = 0;
    int m_menuRow = 0;
    int m_lastTop = -1;
    int m_lastCurrent = -1;
};

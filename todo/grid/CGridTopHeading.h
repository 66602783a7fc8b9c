// The column headings: paints the heading cells and sizes columns when a
// divider between them is dragged.
#pragma once

#include "platform/framework/CWnd.h"
#include "todo/grid/CGridCell.h"

class CGridCtrl;
struct GridState;

class CGridTopHeading : public CWnd {
public:
    CGridTopHeading(GridState* state, CGridCtrl* grid) : m_state(state), m_grid(grid) {}

    BOOL Create(CWnd* parent, UINT id);
    void Update();
    void Paint(CDC* dc);
    // The column under x; -1 past the last.
    int ColFromX(int x) const;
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
    int m_sizeCol = 0;
    int m_startWidth = 0;
    int m_startX = 0;
    int m_menuCol = 0;
    int m_lastLeft = -1;
};

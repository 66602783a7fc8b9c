// The corner button: paints the corner cells and sizes both headings when
// its bottom or right edge is dragged.
#pragma once

#include "platform/framework/CWnd.h"

class CGridCtrl;
struct GridState;

class CGridCornerBtn : public CWnd {
public:
    CGridCornerBtn(GridState* state, CGridCtrl* grid) : m_state(state), m_grid(grid) {}

    BOOL Create(CWnd* parent, UINT id);
    void Update() {}
    void Paint(CDC* dc);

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
    int m_sizing = 0;
    int m_onDivider = 0;
    int m_sizeHeight = 0;
    int m_sizeWidth = 0;
};

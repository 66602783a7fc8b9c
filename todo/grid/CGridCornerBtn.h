// The corner button: paints the corner cells and sizes both headings when
// its bottom or right edge is dragged.
#pragma once

#include "todo/grid/CGridHeadingWnd.h"

class CGridCornerBtn : public CGridHeadingWnd {
public:
    CGridCornerBtn(GridState* state, CGridCtrl* grid);

    void Update() {}
    void Paint(CDC* dc) override;

protected:
    void OnClick(int col, int row, int down) override;
    void OnRClick(int col, int row, int down) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void EndSizing() override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;

private:
    int m_sizeHeight = 0;
    int m_sizeWidth = 0;
};

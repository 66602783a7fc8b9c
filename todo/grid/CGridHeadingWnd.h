// What the heading strips and the corner button share: the window each is
// created as, painting through its own Paint, a press that either begins a
// drag on a divider or is reported as a click, a right click reported and
// then opening the grid's pop-up menu, and the command that menu sends back.
#pragma once

#include "platform/framework/CWnd.h"

class CDC;
class CGridCtrl;
struct GridState;

class CGridHeadingWnd : public CWnd {
public:
    BOOL Create(CWnd* parent, UINT id);
    virtual void Paint(CDC* dc) = 0;
    int IsSizing() const { return m_sizing; }
    int IsOnDivider() const { return m_onDivider; }

protected:
    // `section` is the grid's section the window paints and reports for;
    // `menuCol` and `menuRow` what a menu command names before any menu
    // opened.
    CGridHeadingWnd(GridState* state, CGridCtrl* grid, int section, int menuCol, int menuRow)
        : m_state(state), m_grid(grid), m_section(section), m_menuCol(menuCol), m_menuRow(menuRow) {
    }

    // The heading cell under `point`: -1 for what the window is not.
    virtual void CellAt(CPoint /*point*/, int& col, int& row) const { col = row = -1; }
    // A drag begins on the divider the pointer is on.
    virtual void BeginSizing(CPoint /*point*/) {}
    // The drag on a divider ends where the pointer took it.
    virtual void EndSizing() { m_sizing = 0; }
    virtual void OnClick(int col, int row, int down) = 0;
    virtual void OnRClick(int col, int row, int down) = 0;

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    GridState* m_state;
    CGridCtrl* m_grid;
    int m_section;
    int m_sizing = 0;
    int m_onDivider = 0;

private:
    int m_menuCol;
    int m_menuRow;
};

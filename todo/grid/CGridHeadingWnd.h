// What the heading strips and the corner button share: the window each is
// created as, painting through its own Paint, the grid's pop-up menu that a
// right click opens and the command that menu sends back, and the cell area
// taking the focus when a drag begins.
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

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Opens the grid's pop-up menu for the cell at `point` when the grid
    // has menus on and lets this cell have one.
    void OpenPopupMenu(int col, int row, CPoint point);
    // A drag begins: the cell area takes the keys.
    void FocusArea();

    GridState* m_state;
    CGridCtrl* m_grid;
    int m_section;
    int m_sizing = 0;
    int m_onDivider = 0;

private:
    int m_menuCol;
    int m_menuRow;
};

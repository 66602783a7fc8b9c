// The grid's cell area: paints the cells named in its redraw hints, and on a
// move of the view scrolls its pixels and paints only what was uncovered.
#pragma once

#include <vector>

#include "platform/framework/CWnd.h"
#include "platform/gdi/CBitmap.h"
#include "todo/grid/CGridCell.h"
#include "todo/grid/CGridDrawHints.h"
#include "todo/grid/CGridEdit.h"

class CDC;
class CGridCellType;
class CGridCtrl;
struct GridState;

class CGridArea : public CWnd {
public:
    CGridArea(GridState* state, CGridCtrl* grid)
        : m_state(state), m_grid(grid), m_edit(state, grid) {}
    ~CGridArea() override;

    BOOL Create(CWnd* parent, UINT id);
    CGridDrawHints& Hints() { return m_hints; }

    // Paints every hinted cell into `dc` and empties the hints.
    void PaintHints(CDC* dc);
    void DrawCell(CDC* dc, const RECT& rect, int col, int row);
    // Each adds to the hints and paints at once; null paints on the window.
    void RedrawRange(int left, int top, int right, int bottom, CDC* dc = nullptr);
    // After the current cell or the view moved: scrolls and repaints what
    // changed.  Null paints on the window.
    void UpdateView(CDC* dc = nullptr);
    // 1 when the off-screen bitmap can not be made (buffering stays off).
    int SetDoubleBuffer(int on);
    int HasFocusFlag() const { return m_hasFocus; }

    // Opens the in-cell editor on the current cell; 0 when it is open, 1
    // when editing was refused.  A first character above 0 is typed.
    int StartEdit(int firstChar);
    CGridEdit& Editor() { return m_edit; }
    int IsButtonDown() const { return m_buttonDown; }
    CGridCellType* MouseOwner() const { return m_mouseOwner; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnSetFocus(CWnd* old) override;
    void OnKillFocus(CWnd* next) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;
    UINT OnGetDlgCode() override;
    int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

private:
    // One pass of the drag loop's scrolling for a pointer off the cells.
    void DragScrollStep(CPoint point);
    // The drag loop; false when the grid went away inside it.
    bool DragLoop(CPoint point);
    void RightButton(CPoint point, int down);
    // Reads a cell with defaults into the scratch cell.
    void GetCell(int col, int row);
    // Runs `paint` on `target`, through the off-screen bitmap when buffering.
    template <class Paint> void Paint(CDC* target, Paint paint);
    int RowAtY(int y) const;
    int ColAtX(int x) const;
    void FillBackground(CDC* dc, const RECT& r);
    // Plain grid lines of the cells of one paint, joined end to end and
    // drawn once at its end: a paint of the whole area then draws one line
    // per row and column rather than two per cell.
    struct Segment {
        int along, from, to;
    };
    void DrawGridLines(CDC* dc);
    bool m_batchLines = false;
    std::vector<Segment> m_vertical;
    std::vector<Segment> m_horizontal;

    GridState* m_state;
    CGridCtrl* m_grid;
    int m_buttonDown = 0;
    CGridCell m_cell;
    CGridDrawHints m_hints;
    CBitmap m_buffer;
    int m_doubleBuffer = 0;
    RECT m_client = {0, 0, 0, 0};
    int m_forcePaint = 0;
    int m_hasFocus = 0;
    CGridEdit m_edit;
    CGridCellType* m_mouseOwner = nullptr;
    int m_menuCol = -1, m_menuRow = -1;
    // Set while the drag loop runs; the window's end marks it so the loop
    // stops without touching a destroyed grid.
    bool* m_gone = nullptr;
};

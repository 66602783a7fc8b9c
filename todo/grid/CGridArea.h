// The grid's cell area: paints the cells named in its redraw hints, and on a
// move of the view scrolls its pixels and paints only what was uncovered.
#pragma once

#include <vector>

#include "platform/framework/CWnd.h"
#include "platform/gdi/CBitmap.h"
#include "todo/grid/CGridCell.h"
#include "todo/grid/CGridDrawHints.h"

class CDC;
class CGridCtrl;
struct GridState;

class CGridArea : public CWnd {
public:
    CGridArea(GridState* state, CGridCtrl* grid) : m_state(state), m_grid(grid) {}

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

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnSetFocus(CWnd* old) override;
    void OnKillFocus(CWnd* next) override;

private:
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
};

// How a cell is drawn and how it answers clicks and keys.  The base type
// draws text with alignment, colours, font, bitmap, word wrap or an
// ellipsis, and ignores input.  Input operations answer -1 when they did not
// handle the event and -2 when they did and want every mouse move until the
// button is released.
#pragma once

#include "platform/core/WinTypes.h"
#include "todo/grid/CGridCell.h"

class CDC;
class CGridCtrl;
struct GridState;

class CGridCellType {
public:
    explicit CGridCellType(int id = 0, int editable = 1) : m_id(id), m_editable(editable) {}
    CGridCellType(const CGridCellType&) = delete;
    CGridCellType& operator=(const CGridCellType&) = delete;
    virtual ~CGridCellType() = default;

    void Attach(GridState* state, CGridCtrl* grid) {
        m_state = state;
        m_grid = grid;
    }
    int IsEditable() const { return m_editable; }
    void SetEditable(int on) { m_editable = on; }
    void SetDrawLabel(int on) { m_drawLabel = on; }
    int HasFocus() const { return m_hasFocus; }

    virtual int GetID() const { return m_id; }
    virtual int AdjustCellRect(RECT& /*rect*/) { return 1; }
    virtual int SetParam(long /*a*/, long /*b*/) { return -1; }
    virtual int OnSysColorChange() { return 1; }
    virtual int OnLClick(int /*col*/, int /*row*/, int /*down*/, const RECT& /*rect*/,
                         POINT /*point*/) {
        return -1;
    }
    virtual int OnRClick(int /*col*/, int /*row*/, int /*down*/, const RECT& /*rect*/,
                         POINT /*point*/) {
        return -1;
    }
    virtual int OnDblClick(int /*col*/, int /*row*/, const RECT& /*rect*/, POINT /*point*/) {
        return -1;
    }
    virtual int OnKeyDown(UINT& /*key*/) { return -1; }
    virtual int OnChar(UINT& /*key*/) { return -1; }
    virtual int OnMouseMove(POINT /*point*/, UINT /*flags*/) { return -1; }
    virtual int Draw(CDC* dc, RECT& rect, CGridCell& cell, int selected, int current);
    virtual int Print(CDC* dc, RECT& rect, CGridCell& cell, int width, int height);
    virtual int OnGotFocus(int col, int row, CGridCell& cell);
    virtual int OnLostFocus(int col, int row, CGridCell& cell);
    virtual int MeasureText(CDC* dc, SIZE& size, CGridCell& cell);

protected:
    // The text and background colours a cell is drawn in.
    void PickColors(const CGridCell& cell, int selected, int current, COLORREF& text,
                    COLORREF& back) const;
    // Draws the cell's bitmap at the rectangle's left; the width it took.
    int DrawBitmap(CDC* dc, const RECT& rect, const CGridCell& cell, COLORREF back);
    // The base drawing with the string given.
    int DrawString(CDC* dc, RECT& rect, CGridCell& cell, const CString& text, int selected,
                   int current);

    int m_id;
    int m_editable;
    int m_drawLabel = 0;
    int m_hasFocus = 0;
    int m_focusCol = 0, m_focusRow = 0;
    GridState* m_state = nullptr;
    CGridCtrl* m_grid = nullptr;
};

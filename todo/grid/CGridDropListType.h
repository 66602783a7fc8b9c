// Drop list (type id 2): a button at the cell's right end opens a list of
// the choices held in the cell's label, one per line, under the cell; the
// chosen text is stored into the cell.  Type parameter bit 0x10 shows the
// button only on the current cell.
#pragma once

#include <vector>

#include "platform/core/CString.h"
#include "todo/grid/CGridEndButtonType.h"
#include "todo/grid/CGridListBox.h"

class CGridDropListType : public CGridEndButtonType {
public:
    static constexpr int kId = 2;
    static constexpr int kMaxShown = 15;
    static constexpr int kButtonOnCurrentOnly = 0x10;

    CGridDropListType();
    ~CGridDropListType() override;

    int OnLClick(int col, int row, int down, const RECT& rect, POINT point) override;
    int OnDblClick(int col, int row, const RECT& rect, POINT point) override;
    int OnKeyDown(UINT& key) override;
    int OnMouseMove(POINT point, UINT flags) override;
    int OnLostFocus(int col, int row, CGridCell& cell) override;
    int Draw(CDC* dc, RECT& rect, CGridCell& cell, int selected, int current) override;

    // Opens the list for the current cell; 1 when it is open already.
    int OpenList();
    // Each piece of `choices` that ends with a newline.
    static std::vector<CString> SplitChoices(const CString& choices);

    CGridListBox& List() { return m_list; }
    int OpenCol() const { return m_col; }
    int OpenRow() const { return m_row; }
    int IsPressed() const { return m_pressed; }

private:
    int Press(int col, int row, const RECT& rect, POINT point);

    int m_pressed = 0;
    CGridListBox m_list;
};

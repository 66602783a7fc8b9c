// The cells, or whole rows, the user has selected: an ordered list of
// rectangles, each selecting or deselecting.  The last rectangle that holds
// a cell decides whether it is selected.
#pragma once

#include <vector>

struct GridState;
class CGridDrawHints;

class CGridMultiSelect {
public:
    enum Mode { Off = 0, Cells = 1, Rows = 2 };

    explicit CGridMultiSelect(const GridState* state = nullptr) : m_state(state) {}

    int SetMode(int mode);
    int GetMode() const { return m_mode; }
    int ClearSelection();
    int StartRange(int col, int row);
    int ExtendRange(int col, int row);
    int ToggleCell(int col, int row);
    int GetAnchor(int& col, int& row) const;
    int IsSelected(int col, int row) const;
    int IsBuilding() const { return m_building; }
    int AddToDrawHints(CGridDrawHints& hints) const;
    int EnumFirst(int& col, int& row);
    int EnumNext(int& col, int& row);

    struct Range {
        int anchorCol, farCol, anchorRow, farRow;
        int left, right, top, bottom;
        int selected;
    };
    const std::vector<Range>& Ranges() const { return m_ranges; }

private:
    int ColArg(int col) const { return m_mode == Rows ? 1 : col; }
    int Scan(int& col, int& row);

    std::vector<Range> m_ranges;
    int m_anchorCol = 0;
    int m_anchorRow = 0;
    int m_building = 0;
    int m_buildIndex = -1;
    int m_mode = Off;
    int m_enumLeft = 0, m_enumTop = 0, m_enumRight = 0, m_enumBottom = 0;
    int m_nextCol = 0, m_nextRow = 0;
    int m_enumStarted = 0;
    const GridState* m_state;
};

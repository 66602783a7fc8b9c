// The cells the cell area must repaint, as a list of ranges, and the joined
// blocks already drawn in the paint under way, so each is drawn once.
#pragma once

#include <vector>

class CGridDrawHints {
public:
    void AddRange(int left, int top, int right, int bottom);
    void AddCell(int col, int row) { AddRange(col, row, col, row); }
    bool Contains(int col, int row) const;
    // The union of all ranges; false when there is none.
    bool GetBounds(int& left, int& top, int& right, int& bottom) const;
    bool IsDrawn(int col, int row) const;
    void MarkDrawn(int col, int row);
    void Clear();
    bool IsEmpty() const { return m_ranges.empty(); }

    struct Range {
        int left, top, right, bottom;
    };
    const std::vector<Range>& Ranges() const { return m_ranges; }

private:
    std::vector<Range> m_ranges;
    std::vector<std::pair<int, int>> m_drawn;
};

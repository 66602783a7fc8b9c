// The cells the cell area must repaint, as a list of ranges, and the joined
// blocks already drawn in the paint under way, so each is drawn once.
#pragma once

#include <algorithm>
#include <vector>

class CGridDrawHints {
public:
    void AddRange(int left, int top, int right, int bottom);
    void AddCell(int col, int row) { AddRange(col, row, col, row); }
    bool Contains(int col, int row) const;
    // The union of all ranges; false when there is none.
    bool GetBounds(int& left, int& top, int& right, int& bottom) const;
    // The union of any list of ranges with left, top, right and bottom.
    template <class R>
    static bool BoundsOf(const std::vector<R>& ranges, int& left, int& top, int& right,
                         int& bottom) {
        if (ranges.empty())
            return false;
        left = ranges[0].left;
        top = ranges[0].top;
        right = ranges[0].right;
        bottom = ranges[0].bottom;
        for (const R& r : ranges) {
            left = std::min(left, r.left);
            top = std::min(top, r.top);
            right = std::max(right, r.right);
            bottom = std::max(bottom, r.bottom);
        }
        return true;
    }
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

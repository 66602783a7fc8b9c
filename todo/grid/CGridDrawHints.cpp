/*
 * Repaint ranges and drawn blocks are kept in two plain lists that are searched from the front,
 * and Clear empties both together.
 */
#include "todo/grid/CGridDrawHints.h"

#include <algorithm>

// Overlapping and repeated ranges are kept as given.
void CGridDrawHints::AddRange(int left, int top, int right, int bottom) {
    m_ranges.push_back({left, top, right, bottom});
}

// Both ends count: a range from 2 to 4 holds columns 2, 3 and 4.
bool CGridDrawHints::Contains(int col, int row) const {
    return std::any_of(m_ranges.begin(), m_ranges.end(), [&](const Range& r) {
        return col >= r.left && col <= r.right && row >= r.top && row <= r.bottom;
    });
}

bool CGridDrawHints::GetBounds(int& left, int& top, int& right, int& bottom) const {
    return BoundsOf(m_ranges, left, top, right, bottom);
}

bool CGridDrawHints::IsDrawn(int col, int row) const {
    return std::find(m_drawn.begin(), m_drawn.end(), std::make_pair(col, row)) != m_drawn.end();
}

void CGridDrawHints::MarkDrawn(int col, int row) {
    m_drawn.emplace_back(col, row);
}

void CGridDrawHints::Clear() {
    m_ranges.clear();
    m_drawn.clear();
}

// An area of whole pixels kept as y-banded, non-overlapping rectangles in a
// canonical form, so two equal areas compare equal rectangle by rectangle.
// Regions, clipping and update areas are all built on it.
#pragma once

#include <vector>

#include "platform/core/WinTypes.h"

class RectRegion {
public:
    RectRegion() = default;
    explicit RectRegion(const RECT& r);
    // Rows of spans (one rectangle per row and span), e.g. from rasterising
    // an ellipse or polygon; the rows may overlap and come in any order.
    static RectRegion FromRects(const std::vector<RECT>& rects);

    // mode is RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF or RGN_COPY.
    static RectRegion Combine(const RectRegion& a, const RectRegion& b, int mode);

    bool IsEmpty() const { return m_rects.empty(); }
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Complexity() const;
    RECT Box() const;
    bool Contains(int x, int y) const;
    bool Intersects(const RECT& r) const;
    void Offset(int dx, int dy);
    const std::vector<RECT>& Rects() const { return m_rects; }
    bool operator==(const RectRegion& o) const;

private:
    std::vector<RECT> m_rects;
};

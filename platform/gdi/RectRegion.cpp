/*
 * Does set arithmetic on pixel areas held as lists of half-open rectangles. Combine cuts both
 * operands into bands at every top and bottom edge, finds the spans each covers in a band, applies
 * the mode cell by cell and passes the rows to Canonical, which joins equal bands that touch.
 * Equal areas thus end up as equal lists, which the comparison operator relies on. FromRects takes
 * the same route to normalise arbitrary rectangles, while the queries simply scan the list.
 */
#include "platform/gdi/RectRegion.h"

#include <algorithm>

#include "platform/gdi/GdiDefs.h"

namespace {

// Covers l up to but not including r, like the horizontal extent of a RECT.
struct Span {
    LONG l, r;
};

// Spans of `rects` that cover the row starting at y, merged and sorted.
std::vector<Span> RowSpans(const std::vector<RECT>& rects, LONG y) {
    std::vector<Span> spans;
    for (const RECT& r : rects)
        if (r.top <= y && y < r.bottom && r.left < r.right)
            spans.push_back({r.left, r.right});
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.l < b.l; });
    std::vector<Span> merged;
    for (const Span& s : spans) {
        // Spans that merely touch are joined too: [0,5) and [5,9) become [0,9). The larger right
        // end is kept because a later span may lie wholly inside the one before it.
        if (!merged.empty() && s.l <= merged.back().r)
            merged.back().r = std::max(merged.back().r, s.r);
        else
            merged.push_back(s);
    }
    return merged;
}

bool Inside(const std::vector<Span>& spans, LONG x) {
    for (const Span& s : spans)
        if (s.l <= x && x < s.r)
            return true;
    return false;
}

// Decides whether a cell belongs to the result, given whether each operand covers it. An unknown
// mode keeps the first operand's area.
bool Apply(bool a, bool b, int mode) {
    switch (mode) {
    case RGN_AND:
        return a && b;
    case RGN_OR:
        return a || b;
    case RGN_XOR:
        return a != b;
    case RGN_DIFF:
        return a && !b;
    default:
        return a;
    }
}

// Builds the canonical list from rows of spans: bands with the same spans
// that touch are merged into one.
std::vector<RECT>
Canonical(const std::vector<std::pair<std::pair<LONG, LONG>, std::vector<Span>>>& rows) {
    std::vector<RECT> out;
    std::vector<Span> prevSpans;
    size_t prevStart = 0;
    LONG prevBottom = 0;
    bool havePrev = false;
    for (const auto& row : rows) {
        LONG top = row.first.first, bottom = row.first.second;
        const std::vector<Span>& spans = row.second;
        // An empty row adds no rectangle and ends the current run, so bands above and below a gap
        // stay separate.
        if (spans.empty()) {
            havePrev = false;
            continue;
        }
        // Joining needs the rows in top to bottom order, since only the band directly before is
        // compared.
        bool same = havePrev && prevBottom == top && spans.size() == prevSpans.size();
        if (same)
            for (size_t i = 0; i < spans.size(); ++i)
                if (spans[i].l != prevSpans[i].l || spans[i].r != prevSpans[i].r)
                    same = false;
        if (same) {
            // The rectangles from prevStart on form the previous band, and lowering their bottoms
            // extends it. Rows 0 to 5 and 5 to 9 that both hold [0,10) become one rectangle from 0
            // to 9.
            for (size_t i = prevStart; i < out.size(); ++i)
                out[i].bottom = bottom;
        } else {
            prevStart = out.size();
            for (const Span& s : spans)
                out.push_back({s.l, top, s.r, bottom});
            prevSpans = spans;
            havePrev = true;
        }
        prevBottom = bottom;
    }
    return out;
}

} // namespace

// An empty or inverted rectangle gives an empty region, so the list never receives a rectangle
// without area here.
RectRegion::RectRegion(const RECT& r) {
    if (r.left < r.right && r.top < r.bottom)
        m_rects.push_back(r);
}

RectRegion RectRegion::FromRects(const std::vector<RECT>& rects) {
    RectRegion empty;
    RectRegion src;
    // The raw list may overlap and be unordered for the moment; the union with an empty region
    // below brings it into canonical form.
    src.m_rects = rects;
    return Combine(src, empty, RGN_OR);
}

RectRegion RectRegion::Combine(const RectRegion& a, const RectRegion& b, int mode) {
    if (mode == RGN_COPY)
        return a;
    // Clipping one rectangle by another is the common case on every drawing
    // call; it needs no banding.
    if (mode == RGN_AND && (a.m_rects.empty() || b.m_rects.empty()))
        return RectRegion();
    if (mode == RGN_AND && a.m_rects.size() == 1 && b.m_rects.size() == 1) {
        const RECT &p = a.m_rects.front(), &q = b.m_rects.front();
        // Rectangles that do not overlap give a left not below the right, or a top not below the
        // bottom, and the constructor turns that into an empty region.
        return RectRegion(RECT{std::max(p.left, q.left), std::max(p.top, q.top),
                               std::min(p.right, q.right), std::min(p.bottom, q.bottom)});
    }
    std::vector<LONG> ys, xs;
    for (const auto* set : {&a.m_rects, &b.m_rects})
        for (const RECT& r : *set) {
            if (r.left >= r.right || r.top >= r.bottom)
                continue;
            ys.push_back(r.top), ys.push_back(r.bottom);
            xs.push_back(r.left), xs.push_back(r.right);
        }
    // No edge lies between two neighbouring values, so testing the top left corner of a cell
    // settles the whole cell. The union of (0,0,10,10) and (5,5,15,15) has cuts at 0, 5, 10 and 15
    // both ways and gives three bands: [0,10), [0,15) and [5,15).
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<std::pair<std::pair<LONG, LONG>, std::vector<Span>>> rows;
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        std::vector<Span> sa = RowSpans(a.m_rects, ys[j]);
        std::vector<Span> sb = RowSpans(b.m_rects, ys[j]);
        std::vector<Span> spans;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            if (!Apply(Inside(sa, xs[i]), Inside(sb, xs[i]), mode))
                continue;
            // Neighbouring covered cells grow one span. Without this, the same area could be split
            // differently depending on the operands' edges and would no longer compare equal.
            if (!spans.empty() && spans.back().r == xs[i])
                spans.back().r = xs[i + 1];
            else
                spans.push_back({xs[i], xs[i + 1]});
        }
        rows.push_back({{ys[j], ys[j + 1]}, std::move(spans)});
    }
    RectRegion out;
    out.m_rects = Canonical(rows);
    return out;
}

int RectRegion::Complexity() const {
    if (m_rects.empty())
        return NULLREGION;
    return m_rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT RectRegion::Box() const {
    if (m_rects.empty())
        return RECT{0, 0, 0, 0};
    RECT box = m_rects.front();
    for (const RECT& r : m_rects) {
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    return box;
}

// The right and bottom edges are outside, so a point shared by two touching rectangles belongs to
// just one of them.
bool RectRegion::Contains(int x, int y) const {
    for (const RECT& r : m_rects)
        if (r.left <= x && x < r.right && r.top <= y && y < r.bottom)
            return true;
    return false;
}

bool RectRegion::Intersects(const RECT& o) const {
    // The strict comparison means that rectangles sharing only an edge do not intersect, and that
    // an empty or inverted one intersects nothing.
    for (const RECT& r : m_rects)
        if (std::max(r.left, o.left) < std::min(r.right, o.right) &&
            std::max(r.top, o.top) < std::min(r.bottom, o.bottom))
            return true;
    return false;
}

// Moving all rectangles by the same amount keeps their order and banding, so the list needs no
// rebuilding.
void RectRegion::Offset(int dx, int dy) {
    for (RECT& r : m_rects)
        r.left += dx, r.right += dx, r.top += dy, r.bottom += dy;
}

bool RectRegion::operator==(const RectRegion& o) const {
    if (m_rects.size() != o.m_rects.size())
        return false;
    for (size_t i = 0; i < m_rects.size(); ++i) {
        const RECT &a = m_rects[i], &b = o.m_rects[i];
        if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom)
            return false;
    }
    return true;
}

/*
 * Builds regions as lists of rectangles and keeps them behind GDI handles. Curved and polygonal
 * shapes are cut into rows one pixel high, each sampled at its vertical centre, and the rows are
 * joined into one area. That area is wrapped in shared region data and entered in the handle
 * table. The free functions and the class methods then look the data up by handle and change it in
 * place, so a region must be created before it can be set, combined or moved.
 */
#include "platform/gdi/CRgn.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/internal/GdiHandleTable.h"

namespace {

std::shared_ptr<gdi::RegionData> RegionOf(HGDIOBJ h) {
    return GdiHandleTable::Get<gdi::RegionData>(h, OBJ_REGION);
}

HRGN NewRegion(const RectRegion& r) {
    auto d = std::make_shared<gdi::RegionData>();
    d->region = r;
    return static_cast<HRGN>(GdiHandleTable::Add(d));
}

// Sorts the corners so that left <= right and top <= bottom: (10, 20, 4, 5) becomes (4, 5, 10,
// 20).
RECT Normal(int l, int t, int r, int b) {
    return RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

} // namespace

RectRegion CRgn::Ellipse(const RECT& rc) {
    std::vector<RECT> rows;
    double cx = (rc.left + rc.right) / 2.0, cy = (rc.top + rc.bottom) / 2.0;
    double rx = (rc.right - rc.left) / 2.0, ry = (rc.bottom - rc.top) / 2.0;
    if (rx <= 0 || ry <= 0)
        return RectRegion();
    for (LONG y = rc.top; y < rc.bottom; ++y) {
        // A row counts by its centre, hence the 0.5. In a 4 by 4 box at 0,0 the first row has dy =
        // -0.75 and a half-width of about 1.32, so it runs from 1 to 3; the next has dy = -0.25
        // and runs from 0 to 4.
        double dy = (y + 0.5 - cy) / ry;
        if (dy * dy >= 1)
            continue;
        double dx = rx * std::sqrt(1 - dy * dy);
        LONG l = static_cast<LONG>(std::lround(cx - dx)),
             r = static_cast<LONG>(std::lround(cx + dx));
        if (l < r)
            rows.push_back({l, y, r, y + 1});
    }
    return RectRegion::FromRects(rows);
}

RectRegion CRgn::RoundRect(const RECT& rc, int w, int h) {
    // The corner ellipse can't be larger than the rectangle, so the top and bottom curves never
    // overlap. Below 2 units either way the corners stay square.
    w = std::min<int>(std::abs(w), rc.right - rc.left);
    h = std::min<int>(std::abs(h), rc.bottom - rc.top);
    if (w < 2 || h < 2)
        return RectRegion(rc);
    std::vector<RECT> rows;
    double rx = w / 2.0, ry = h / 2.0;
    for (LONG y = rc.top; y < rc.bottom; ++y) {
        double yc = y + 0.5, inset = 0;
        double dyTop = rc.top + ry - yc, dyBottom = yc - (rc.bottom - ry);
        // At most one of the two distances is positive, as ry is at most half the height. Rows
        // between the curves have neither and keep inset 0. With 4 by 4 corners the top row has dy
        // = 1.5 and t = 0.75, an inset of 0.68 that rounds to 1.
        double dy = std::max(dyTop, dyBottom);
        if (dy > 0) {
            double t = dy / ry;
            inset = rx - rx * std::sqrt(std::max(0.0, 1 - t * t));
        }
        LONG l = rc.left + static_cast<LONG>(std::lround(inset));
        LONG r = rc.right - static_cast<LONG>(std::lround(inset));
        if (l < r)
            rows.push_back({l, y, r, y + 1});
    }
    return RectRegion::FromRects(rows);
}

RectRegion CRgn::Polygon(const POINT* pts, int count, int fillMode) {
    if (!pts || count < 3)
        return RectRegion();
    LONG top = pts[0].y, bottom = pts[0].y;
    for (int i = 1; i < count; ++i)
        top = std::min(top, pts[i].y), bottom = std::max(bottom, pts[i].y);
    std::vector<RECT> rows;
    std::vector<std::pair<double, int>> xs;
    for (LONG y = top; y < bottom; ++y) {
        double yc = y + 0.5;
        xs.clear();
        for (int i = 0; i < count; ++i) {
            // The modulo joins the last point to the first, so callers need not repeat the
            // starting point.
            POINT a = pts[i], b = pts[(i + 1) % count];
            if (a.y == b.y)
                continue;
            // The direction must be taken before the swap below, which makes each edge run
            // downwards and would lose it.
            int dir = a.y < b.y ? 1 : -1;
            if (a.y > b.y)
                std::swap(a, b);
            // Vertices lie on whole coordinates and rows are sampled at halves, so a row never
            // passes through a vertex and no crossing is counted twice.
            if (yc < a.y || yc >= b.y)
                continue;
            xs.push_back({a.x + (yc - a.y) * (b.x - a.x) / double(b.y - a.y), dir});
        }
        std::sort(xs.begin(), xs.end());
        int wind = 0;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            wind += xs[i].second;
            // For two nested squares drawn in the same direction, wind runs 1, 2, 1 and WINDING
            // fills all three spans; the alternate rule fills spans 0 and 2 and leaves the inner
            // square open.
            bool inside = fillMode == WINDING ? wind != 0 : (i % 2) == 0;
            if (!inside)
                continue;
            LONG l = static_cast<LONG>(std::lround(xs[i].first));
            LONG r = static_cast<LONG>(std::lround(xs[i + 1].first));
            if (l < r)
                rows.push_back({l, y, r, y + 1});
        }
    }
    return RectRegion::FromRects(rows);
}

HRGN CreateRectRgn(int l, int t, int r, int b) {
    return NewRegion(RectRegion(Normal(l, t, r, b)));
}

HRGN CreateRectRgnIndirect(LPCRECT r) {
    return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr;
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
    auto d = RegionOf(dest), da = RegionOf(a), db = RegionOf(b);
    // The destination needs a region of its own beforehand, since only its contents are replaced.
    // The second source may be missing for RGN_COPY alone.
    if (!d || !da || (mode != RGN_COPY && !db))
        return ERROR;
    d->region = RectRegion::Combine(da->region, mode == RGN_COPY ? RectRegion() : db->region, mode);
    return d->region.Complexity();
}

int GetRgnBox(HRGN h, LPRECT r) {
    auto d = RegionOf(h);
    if (!d || !r)
        return ERROR;
    *r = d->region.Box();
    return d->region.Complexity();
}

BOOL PtInRegion(HRGN h, int x, int y) {
    auto d = RegionOf(h);
    return d && d->region.Contains(x, y);
}

BOOL CRgn::CreateRectRgn(int l, int t, int r, int b) {
    return Attach(::CreateRectRgn(l, t, r, b));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT r) {
    return Attach(::CreateRectRgnIndirect(r));
}

BOOL CRgn::CreateEllipticRgn(int l, int t, int r, int b) {
    return Attach(NewRegion(Ellipse(Normal(l, t, r, b))));
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT r) {
    return r ? CreateEllipticRgn(r->left, r->top, r->right, r->bottom) : FALSE;
}

BOOL CRgn::CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
    return Attach(NewRegion(RoundRect(Normal(l, t, r, b), w, h)));
}

// Null points or fewer than three still create a region, an empty one.
BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    return Attach(NewRegion(Polygon(points, count, fillMode)));
}

BOOL CRgn::CreateFromRegion(const RectRegion& region) {
    return Attach(NewRegion(region));
}

void CRgn::SetRectRgn(int l, int t, int r, int b) {
    // The data behind the handle changes, so whoever uses the same handle sees the new rectangle.
    // Without a region nothing happens.
    if (auto d = RegionOf(m_hObject))
        d->region = RectRegion(Normal(l, t, r, b));
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
    return ::CombineRgn(*this, a ? static_cast<HRGN>(*a) : nullptr,
                        b ? static_cast<HRGN>(*b) : nullptr, mode);
}

int CRgn::CopyRgn(const CRgn* src) {
    return CombineRgn(src, nullptr, RGN_COPY);
}

BOOL CRgn::EqualRgn(const CRgn* other) const {
    auto a = RegionOf(m_hObject);
    auto b = other ? RegionOf(other->m_hObject) : nullptr;
    // Two objects without regions do not compare equal: both must have one.
    return a && b && a->region == b->region;
}

int CRgn::OffsetRgn(int dx, int dy) {
    auto d = RegionOf(m_hObject);
    if (!d)
        return ERROR;
    d->region.Offset(dx, dy);
    return d->region.Complexity();
}

int CRgn::GetRgnBox(LPRECT r) const {
    return ::GetRgnBox(*this, r);
}

BOOL CRgn::PtInRegion(int x, int y) const {
    return ::PtInRegion(*this, x, y);
}

BOOL CRgn::RectInRegion(LPCRECT r) const {
    auto d = RegionOf(m_hObject);
    return d && r && d->region.Intersects(*r);
}

RectRegion CRgn::Region() const {
    auto d = RegionOf(m_hObject);
    // Returned by value, so changing the result leaves the region behind the handle as it was.
    return d ? d->region : RectRegion();
}

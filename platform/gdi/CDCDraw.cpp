// Lines, shapes, rectangles, pixels and flood fills.  Shapes are turned into
// pixel areas in device units first, so the screen, bitmaps and printed
// pages all get the same pixels.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>

#include "platform/gdi/CDC.h"
#include "platform/gdi/SystemMetrics.h"
#include "platform/gdi/internal/DCLog.h"
#include "platform/gdi/internal/DCPainter.h"
#include "platform/gdi/internal/GdiHandleTable.h"

using platform::DCData;
using platform::DCLog;
using platform::DCPainter;
using platform::Paint;

namespace {

std::string Pt(POINT p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// Dash patterns of cosmetic pens, in pixels: on, off, on, off...
const std::vector<int>& DashPattern(int style) {
    // The empty kSolid stands for an unbroken line, and Stroker::Segment tests for it with
    // empty(). PS_INSIDEFRAME and unlisted styles get it too, through the default case.
    static const std::vector<int> kSolid, kDash{18, 6}, kDot{3, 3}, kDashDot{9, 6, 3, 6},
        kDashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH:
        return kDash;
    case PS_DOT:
        return kDot;
    case PS_DASHDOT:
        return kDashDot;
    case PS_DASHDOTDOT:
        return kDashDotDot;
    default:
        return kSolid;
    }
}

// The pen as Stroker resolves it. When null is set the other fields keep their defaults and mean
// nothing, so test null first.
struct PenInfo {
    bool null = false;
    int style = PS_SOLID;
    int width = 1; // device pixels
    COLORREF color = 0;
};

// Collects the pixels of one or more segments and paints them together in Flush; nothing reaches
// the device context before that, and the destructor does not flush. The dash position runs on
// from segment to segment, so one Stroker should serve a whole connected outline.
class Stroker {
public:
    Stroker(const CDC& dc, DCData& d) : m_d(d) {
        const gdi::PenData* p = d.a.penData.get();
        if (!p || (p->pen.lopnStyle & PS_STYLE_MASK) == PS_NULL) {
            m_pen.null = true;
            return;
        }
        m_pen.style = p->pen.lopnStyle & PS_STYLE_MASK;
        m_pen.color = p->pen.lopnColor;
        // Only the pen's x width counts. It is put in both fields so that it can be mapped as a
        // size, and just cx is read back.
        SIZE s{p->pen.lopnWidth.x, p->pen.lopnWidth.x};
        dc.LPtoDP(&s);
        // A width that maps to zero or less still gives a one-pixel line, so later code may rely
        // on width being at least 1.
        m_pen.width = std::max<int>(1, s.cx);
        // The test needs the device width, so it comes after the mapping: a dashed pen of logical
        // width 1 turns solid where the mapping makes it two pixels wide.
        if (m_pen.width > 1 && m_pen.style != PS_INSIDEFRAME)
            m_pen.style = PS_SOLID; // wide pens are always solid
    }
    const PenInfo& Pen() const { return m_pen; }

    // A segment from a to b, b itself excluded, as the window system draws.
    void Segment(POINT a, POINT b) {
        if (m_pen.null)
            return;
        // Wide segments include their end point under a round cap; leaving out b applies only to
        // one-pixel pens.
        if (m_pen.width > 1) {
            Wide(a, b);
            return;
        }
        const std::vector<int>& dash = DashPattern(m_pen.style);
        // A solid straight line copied onto pixels is a one-pixel-wide
        // rectangle: every pixel gets the pen's colour whatever the order.
        if (dash.empty() && (a.x == b.x || a.y == b.y) && m_d.a.rop2 == R2_COPYPEN &&
            DCPainter::RasterSurface(m_d)) {
            // The box first holds both ends, with right and bottom excluded, and is then trimmed
            // at b. From (2,5) to (6,5) it is 2,5,7,6 and right drops to 6, leaving x 2 to 5.
            // Drawn the other way, left rises to 3, leaving x 3 to 6.
            RECT r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1,
                   std::max(a.y, b.y) + 1};
            // b itself is left out.
            if (a.y == b.y && b.x > a.x)
                --r.right;
            else if (a.y == b.y && b.x < a.x)
                ++r.left;
            else if (b.y > a.y)
                --r.bottom;
            else if (b.y < a.y)
                ++r.top;
            else
                return; // a segment to its own start draws nothing
            m_lines.push_back(r);
            return;
        }
        // Bresenham's line for all directions, with dy kept negative so that err balances both
        // axes. From (0,0) to (3,1), dx is 3, dy is -1 and err starts at 2; the pixels are (0,0),
        // (1,0) and (2,1), and the walk stops on reaching (3,1).
        int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
        int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
        int err = dx + dy;
        POINT p = a;
        // The loop ends before b is stored. A following segment that starts at b draws that pixel,
        // so a shared corner is combined with the surface once, which matters for modes such as
        // R2_XORPEN.
        while (p.x != b.x || p.y != b.y) {
            bool on = true;
            if (!dash.empty()) {
                int total = 0;
                for (int v : dash)
                    total += v;
                // The position counts pixels since this Stroker was made and wraps at the
                // pattern's length. For PS_DASHDOT the length is 24; position 16 passes the 9 and
                // the 6, leaving 1, which falls in the third run. Even indexes are drawn runs, so
                // the pixel is on.
                int pos = m_dashPos++ % total;
                for (size_t i = 0; i < dash.size(); ++i) {
                    if (pos < dash[i]) {
                        on = (i % 2) == 0;
                        break;
                    }
                    pos -= dash[i];
                }
            }
            if (on) {
                m_points.push_back(p);
                m_colors.push_back(m_pen.color);
            } else if (m_d.a.bkMode == OPAQUE) {
                // Gaps take the background colour in OPAQUE mode; in any other mode they add no
                // pixel and the surface shows through.
                m_points.push_back(p);
                m_colors.push_back(m_d.a.bk);
            }
            // The doubled error is taken once, before either axis moves, so both tests judge the
            // same state and a diagonal step can move x and y together.
            int e2 = 2 * err;
            if (e2 >= dy)
                err += dy, p.x += sx;
            if (e2 <= dx)
                err += dx, p.y += sy;
        }
    }

    void Flush() {
        // Paints what was gathered and empties the lists, but leaves the dash position alone. The
        // wide pieces are joined into one region first, because caps and bodies overlap and
        // painting them one by one would cancel pixels in an XOR mode. The straight lines can go
        // singly, as Segment stores them only for R2_COPYPEN.
        DCPainter painter(m_d);
        if (!m_points.empty())
            painter.Plot(m_points, m_colors, m_d.a.rop2);
        for (const RECT& r : m_lines)
            painter.FillRegion(RectRegion(r), Paint::FromColor(m_pen.color), m_d.a.rop2);
        if (!m_wide.empty())
            painter.FillRegion(RectRegion::FromRects(m_wide), Paint::FromColor(m_pen.color),
                               m_d.a.rop2);
        m_points.clear();
        m_colors.clear();
        m_lines.clear();
        m_wide.clear();
    }

private:
    void Wide(POINT a, POINT b) {
        int w = m_pen.width;
        // A box w pixels across, set round the point. For w = 5 it runs from -2 to 3 and for w = 4
        // from -2 to 2, right and bottom excluded.
        RECT disk{-w / 2, -w / 2, w - w / 2, w - w / 2};
        for (POINT p : {a, b}) {
            RECT r{disk.left + p.x, disk.top + p.y, disk.right + p.x, disk.bottom + p.y};
            RectRegion dot = CRgn::Ellipse(r);
            m_wide.insert(m_wide.end(), dot.Rects().begin(), dot.Rects().end());
        }
        double len = std::hypot(double(b.x - a.x), double(b.y - a.y));
        // A segment without length has no direction to divide by; the round dot already stored is
        // its whole picture.
        if (len == 0)
            return;
        // (nx, ny) is half the pen's width at right angles to the segment. From (0,0) to (10,0)
        // with w = 4 it is (0,2), so the body's corners are (0,2), (10,2), (10,-2) and (0,-2).
        double nx = -(b.y - a.y) / len * w / 2.0, ny = (b.x - a.x) / len * w / 2.0;
        POINT q[4] = {
            {static_cast<LONG>(std::lround(a.x + nx)), static_cast<LONG>(std::lround(a.y + ny))},
            {static_cast<LONG>(std::lround(b.x + nx)), static_cast<LONG>(std::lround(b.y + ny))},
            {static_cast<LONG>(std::lround(b.x - nx)), static_cast<LONG>(std::lround(b.y - ny))},
            {static_cast<LONG>(std::lround(a.x - nx)), static_cast<LONG>(std::lround(a.y - ny))}};
        RectRegion body = CRgn::Polygon(q, 4, WINDING);
        m_wide.insert(m_wide.end(), body.Rects().begin(), body.Rects().end());
    }

    DCData& m_d;
    PenInfo m_pen;
    int m_dashPos = 0;
    // m_points and m_colors run in parallel: each push to one needs a push to the other.
    std::vector<POINT> m_points;
    std::vector<COLORREF> m_colors;
    std::vector<RECT> m_lines; // solid straight lines on pixels
    std::vector<RECT> m_wide;
};

// Maps a logical box to device pixels. Normalizing comes after the mapping, because an axis that
// runs the other way swaps the edges even of a box that was in order.
CRect DeviceRect(const CDC& dc, int l, int t, int r, int b) {
    CRect rc(l, t, r, b);
    dc.LPtoDP(&rc);
    rc.NormalizeRect();
    return rc;
}

// Maps a region rectangle by rectangle. Neighbours that share a logical edge get the same device
// edge, so scaling opens no gap between them.
RectRegion DeviceRegion(const CDC& dc, const RectRegion& logical) {
    std::vector<RECT> rects;
    for (const RECT& r : logical.Rects())
        rects.push_back(DeviceRect(dc, r.left, r.top, r.right, r.bottom));
    return RectRegion::FromRects(rects);
}

// Where a pen's outline lies: wide pens straddle the shape's edge, half
// outside; PS_INSIDEFRAME and one-pixel pens keep within it.
CRect PenFrame(const CRect& rc, const PenInfo& pen) {
    if (pen.width <= 1 || pen.style == PS_INSIDEFRAME)
        return rc;
    // The frame grows by width - 1 in all, the odd pixel going to the left and top. A box from 10
    // to 20 with a pen of 3 gives 9 to 21; with a pen of 4 it gives 8 to 21. Callers then shrink
    // the frame by the full width to find the inside.
    return CRect(rc.left - pen.width / 2, rc.top - pen.width / 2, rc.right + (pen.width - 1) / 2,
                 rc.bottom + (pen.width - 1) / 2);
}

// The pixels round an ellipse inscribed in rc (right and bottom excluded),
// in order, for styled pens to walk.
std::vector<POINT> EllipseOutline(const CRect& rc) {
    // Centre and radii refer to pixel positions, hence the - 1: a box from 0 to 10 has centre 4.5
    // and radius 4.5, so the outline touches pixels 0 and 9.
    double cx = (rc.left + rc.right - 1) / 2.0, cy = (rc.top + rc.bottom - 1) / 2.0;
    double rx = (rc.Width() - 1) / 2.0, ry = (rc.Height() - 1) / 2.0;
    // 4 * (rx + ry) is the perimeter of the box through the outermost pixels, which is no shorter
    // than the ellipse's. A 10 by 10 box takes 36 steps. Where neighbouring points still lie
    // apart, the segments drawn between them close the gap.
    int steps = std::max(16, static_cast<int>(4 * (rx + ry)));
    std::vector<POINT> out;
    for (int i = 0; i < steps; ++i) {
        double a = 2 * M_PI * i / steps;
        POINT p{static_cast<LONG>(std::lround(cx + rx * std::cos(a))),
                static_cast<LONG>(std::lround(cy + ry * std::sin(a)))};
        if (out.empty() || p.x != out.back().x || p.y != out.back().y)
            out.push_back(p);
    }
    // Rounding can bring the last points back onto the first. They are dropped because the caller
    // closes the ring itself, but one point is kept for a one-pixel box.
    while (out.size() > 1 && out.back().x == out.front().x && out.back().y == out.front().y)
        out.pop_back();
    return out;
}

// Fills `fill` with the brush and `outline` with the pen.
void PaintShape(DCData& d, const RectRegion& fill, const RectRegion& outline, COLORREF pen,
                bool penNull) {
    // Both regions are combined using the DC's raster mode, so callers pass an outline that does
    // not overlap the fill; a shared pixel would be combined twice. With penNull set, outline and
    // pen are ignored.
    DCPainter painter(d);
    painter.FillRegion(fill, Paint::FromBrush(d, d.a.brushData.get()), d.a.rop2);
    if (!penNull)
        painter.FillRegion(outline, Paint::FromColor(pen), d.a.rop2);
}

// The box's corners in order, for styled pens to walk.
std::vector<POINT> RectOutline(const CRect& rc) {
    // Right and bottom lie outside the box, so the last pixel column and row are one less.
    return {{rc.left, rc.top},
            {rc.right - 1, rc.top},
            {rc.right - 1, rc.bottom - 1},
            {rc.left, rc.bottom - 1}};
}

// Gives a plain rectangle the same signature as CRgn::Ellipse, so that PaintFigure can take either
// as its shape.
RectRegion RectShape(const RECT& r) {
    return RectRegion(r);
}

// A rectangle or an ellipse in its device box rc, `shape` giving the pixels
// a box holds and `outline` the points round it: without a pen the fill
// stops one pixel short on the right and bottom; a one-pixel styled pen runs
// round the outline as on a line; any other pen paints a ring of its width
// round the fill.
void PaintFigure(const CDC& dc, DCData& d, const CRect& rc, RectRegion (*shape)(const RECT&),
                 std::vector<POINT> (*outline)(const CRect&)) {
    Stroker s(dc, d);
    const auto& pen = s.Pen();
    if (pen.null) {
        CRect f(rc.left, rc.top, rc.right - 1, rc.bottom - 1);
        PaintShape(d, shape(f), RectRegion(), 0, true);
        return;
    }
    if (pen.width == 1 && pen.style != PS_SOLID && pen.style != PS_INSIDEFRAME) {
        // The fill keeps one pixel inside the box, leaving the edge to the dashed ring; in
        // TRANSPARENT mode the ring's gaps therefore show the old surface, not the brush.
        CRect inner = rc;
        inner.DeflateRect(1, 1);
        PaintShape(d, shape(inner), RectRegion(), 0, true);
        std::vector<POINT> ring = outline(rc);
        // The modulo joins the last point to the first. Each segment omits its end, which the next
        // one draws as its start, and the shared Stroker carries the dashes round the corners.
        for (size_t i = 0; i < ring.size(); ++i)
            s.Segment(ring[i], ring[(i + 1) % ring.size()]);
        s.Flush();
        return;
    }
    CRect frame = PenFrame(rc, pen);
    CRect inner = frame;
    inner.DeflateRect(pen.width, pen.width);
    // The pen's ring is the outer shape less this fill, so the two meet without a gap and without
    // overlap. A pen of 3 on a box from 10 to 20 has its frame at 9 to 21 and the fill at 12 to
    // 18.
    RectRegion fill = shape(inner);
    PaintShape(d, fill, RectRegion::Combine(shape(frame), fill, RGN_DIFF), pen.color, false);
}

} // namespace

// The position is kept in logical units and mapped only when LineTo draws, so a change of mapping
// in between also moves the line's start.
CPoint CDC::MoveTo(int x, int y) {
    if (!Data())
        return CPoint();
    CPoint old(Data()->a.cp);
    Data()->a.cp = POINT{x, y};
    return old;
}

CPoint CDC::GetCurrentPosition() const {
    return Data() ? CPoint(Data()->a.cp) : CPoint();
}

BOOL CDC::LineTo(int x, int y) {
    DCData* d = Data();
    if (!d)
        return FALSE;
    // The logical points are logged first, since LPtoDP overwrites them in place.
    POINT pts[2] = {d->a.cp, {x, y}};
    if (Logging())
        Log("LineTo " + Pt(pts[0]) + " " + Pt(pts[1]) + " " + DCLog::Pen(*d));
    LPtoDP(pts, 2);
    Stroker s(*this, *d);
    s.Segment(pts[0], pts[1]);
    s.Flush();
    // The new position is the logical end point, whose pixel a thin pen has not drawn; the next
    // LineTo starts with it. Each call makes its own Stroker, so dashes begin afresh here, unlike
    // in Polyline.
    d->a.cp = POINT{x, y};
    return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count) {
    DCData* d = Data();
    if (!d || !points || count < 2)
        return FALSE;
    if (Logging()) {
        std::string line = "Polyline";
        for (int i = 0; i < count; ++i)
            line += ' ' + Pt(points[i]);
        Log(line + " " + DCLog::Pen(*d));
    }
    std::vector<POINT> dev(points, points + count);
    LPtoDP(dev.data(), count);
    // One Stroker for all segments keeps the dash pattern running through the corners. With a thin
    // pen the very last point stays undrawn.
    Stroker s(*this, *d);
    for (int i = 0; i + 1 < count; ++i)
        s.Segment(dev[i], dev[i + 1]);
    s.Flush();
    return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count) {
    INT counts[1] = {count};
    return PolyPolygon(points, counts, 1);
}

BOOL CDC::PolyPolygon(const POINT* points, const INT* counts, int polygons) {
    DCData* d = Data();
    if (!d || !points || !counts || polygons < 1)
        return FALSE;
    int total = 0;
    for (int k = 0; k < polygons; ++k) {
        // A single polygon with fewer than two points rejects the whole call, before anything is
        // logged or painted.
        if (counts[k] < 2)
            return FALSE;
        total += counts[k];
    }
    if (Logging()) {
        std::string line = polygons == 1 ? "Polygon" : "PolyPolygon";
        for (int k = 0, at = 0; k < polygons; ++k) {
            for (int i = 0; i < counts[k]; ++i)
                line += ' ' + Pt(points[at + i]);
            at += counts[k];
            if (k + 1 < polygons)
                line += " |";
        }
        Log(line + " " + DCLog::Pen(*d) + " " + DCLog::Brush(*d));
    }
    std::vector<POINT> dev(points, points + total);
    LPtoDP(dev.data(), total);
    // Alternate filling works across the polygons too: overlaps cancel.
    RectRegion fill;
    // at is the index of polygon k's first point in the flat array. It must be advanced before k,
    // or the next polygon's count would be added instead.
    for (int k = 0, at = 0; k < polygons; at += counts[k], ++k) {
        RectRegion part = CRgn::Polygon(&dev[at], counts[k], d->a.polyFill);
        fill = RectRegion::Combine(fill, part, d->a.polyFill == WINDING ? RGN_OR : RGN_XOR);
    }
    {
        DCPainter painter(*d);
        painter.FillRegion(fill, Paint::FromBrush(*d, d->a.brushData.get()), d->a.rop2);
    }
    Stroker s(*this, *d);
    // The modulo stays within one polygon, closing each on its own first point. The Stroker is
    // shared, so the dash pattern carries on from one polygon to the next.
    for (int k = 0, at = 0; k < polygons; at += counts[k], ++k)
        for (int i = 0; i < counts[k]; ++i)
            s.Segment(dev[at + i], dev[at + (i + 1) % counts[k]]);
    s.Flush();
    return TRUE;
}

BOOL CDC::Rectangle(int l, int t, int r, int b) {
    DCData* d = Data();
    if (!d)
        return FALSE;
    if (Logging())
        Log("Rectangle " + DCLog::Rect(RECT{l, t, r, b}) + " " + DCLog::Pen(*d) + " " +
            DCLog::Brush(*d));
    PaintFigure(*this, *d, DeviceRect(*this, l, t, r, b), RectShape, RectOutline);
    return TRUE;
}

BOOL CDC::RoundRect(int l, int t, int r, int b, int w, int h) {
    DCData* d = Data();
    if (!d)
        return FALSE;
    if (Logging())
        Log("RoundRect " + DCLog::Rect(RECT{l, t, r, b}) + " " + std::to_string(w) + "," +
            std::to_string(h) + " " + DCLog::Pen(*d) + " " + DCLog::Brush(*d));
    CRect rc = DeviceRect(*this, l, t, r, b);
    SIZE corner{w, h};
    LPtoDP(&corner);
    Stroker s(*this, *d);
    const auto& pen = s.Pen();
    if (pen.null) {
        CRect f(rc.left, rc.top, rc.right - 1, rc.bottom - 1);
        PaintShape(*d, CRgn::RoundRect(f, corner.cx, corner.cy), RectRegion(), 0, true);
        return TRUE;
    }
    CRect frame = PenFrame(rc, pen);
    CRect inner = frame;
    inner.DeflateRect(pen.width, pen.width);
    // The corner ellipses grow and shrink with the boxes so that the ring's edges stay parallel.
    // With a pen of 5 and corners of 20, grow is 4: the outer corners are 24, and the inner ones
    // 24 - 10 = 14.
    int grow = frame.Width() - rc.Width();
    RectRegion outer = CRgn::RoundRect(frame, corner.cx + grow, corner.cy + grow);
    RectRegion fill =
        CRgn::RoundRect(inner, corner.cx + grow - 2 * pen.width, corner.cy + grow - 2 * pen.width);
    PaintShape(*d, fill, RectRegion::Combine(outer, fill, RGN_DIFF), pen.color, false);
    return TRUE;
}

BOOL CDC::Ellipse(int l, int t, int r, int b) {
    DCData* d = Data();
    if (!d)
        return FALSE;
    if (Logging())
        Log("Ellipse " + DCLog::Rect(RECT{l, t, r, b}) + " " + DCLog::Pen(*d) + " " +
            DCLog::Brush(*d));
    PaintFigure(*this, *d, DeviceRect(*this, l, t, r, b), CRgn::Ellipse, EllipseOutline);
    return TRUE;
}

void CDC::FillRect(LPCRECT r, CBrush* brush) {
    DCData* d = Data();
    if (!d || !r || !brush)
        return;
    // The lookup may give no brush data, so b is checked before its style is read.
    auto b = GdiHandleTable::Get<gdi::BrushData>(brush->m_hObject, OBJ_BRUSH);
    if (Logging()) {
        std::string line = "FillRect " + DCLog::Rect(*r) + " " + DCLog::Brush(b.get());
        // A pattern lies on the page from the brush origin on.
        if (b && b->brush.lbStyle == BS_PATTERN)
            line +=
                " org=" + std::to_string(d->a.brushOrg.x) + "," + std::to_string(d->a.brushOrg.y);
        Log(line);
    }
    // The brush is copied with R2_COPYPEN whatever raster mode the DC has set; the shapes above
    // follow the DC's mode.
    DCPainter painter(*d);
    painter.FillRegion(RectRegion(DeviceRect(*this, r->left, r->top, r->right, r->bottom)),
                       Paint::FromBrush(*d, b.get()), R2_COPYPEN);
}

void CDC::FillSolidRect(LPCRECT r, COLORREF c) {
    if (r)
        FillSolidRect(r->left, r->top, r->right - r->left, r->bottom - r->top, c);
}

// Leaves the background colour set to `c`, as callers of the framework
// have always seen.
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF c) {
    DCData* d = Data();
    if (!d)
        return;
    SetBkColor(c);
    if (Logging())
        Log("FillSolidRect " + DCLog::Rect(RECT{x, y, x + cx, y + cy}) + " " + DCLog::Color(c));
    DCPainter painter(*d);
    painter.FillRegion(RectRegion(DeviceRect(*this, x, y, x + cx, y + cy)), Paint::FromColor(c),
                       R2_COPYPEN);
}

void CDC::FrameRect(LPCRECT r, CBrush* brush) {
    DCData* d = Data();
    if (!d || !r || !brush)
        return;
    auto b = GdiHandleTable::Get<gdi::BrushData>(brush->m_hObject, OBJ_BRUSH);
    if (Logging())
        Log("FrameRect " + DCLog::Rect(*r) + " " + DCLog::Brush(b.get()));
    CRect rc = DeviceRect(*this, r->left, r->top, r->right, r->bottom);
    // The frame is one logical unit thick, measured separately for each axis, but never thinner
    // than one device pixel.
    SIZE unit{1, 1};
    LPtoDP(&unit);
    CRect inner = rc;
    inner.DeflateRect(std::max<int>(1, unit.cx), std::max<int>(1, unit.cy));
    DCPainter painter(*d);
    painter.FillRegion(RectRegion::Combine(RectRegion(rc), RectRegion(inner), RGN_DIFF),
                       Paint::FromBrush(*d, b.get()), R2_COPYPEN);
}

void CDC::InvertRect(LPCRECT r) {
    DCData* d = Data();
    if (!d || !r)
        return;
    if (Logging())
        Log("InvertRect " + DCLog::Rect(*r));
    // R2_NOT flips the pixels already there and takes no account of the source, so the colour 0
    // has no effect.
    DCPainter painter(*d);
    painter.FillRegion(RectRegion(DeviceRect(*this, r->left, r->top, r->right, r->bottom)),
                       Paint::FromColor(0), R2_NOT);
}

// Every other pixel of the outline inverted; drawing it twice restores the
// pixels.
void CDC::DrawFocusRect(LPCRECT r) {
    DCData* d = Data();
    if (!d || !r)
        return;
    if (Logging())
        Log("DrawFocusRect " + DCLog::Rect(*r));
    CRect rc = DeviceRect(*this, r->left, r->top, r->right, r->bottom);
    if (rc.IsRectEmpty())
        return;
    std::vector<POINT> pts;
    auto add = [&](int x, int y) {
        // The choice depends on the device position and not on the distance from the corner, so a
        // second call with the same box and mapping hits exactly the same pixels.
        if (((x + y) & 1) == 0)
            pts.push_back(POINT{x, y});
    };
    for (int x = rc.left; x < rc.right; ++x) {
        add(x, rc.top);
        // In a box one row high, top and bottom are the same row. Adding it twice would invert its
        // pixels twice and leave nothing to see. The right column below has the same guard.
        if (rc.bottom - 1 > rc.top)
            add(x, rc.bottom - 1);
    }
    // The rows above already hold the corners, so the columns start and stop one pixel inside
    // them.
    for (int y = rc.top + 1; y < rc.bottom - 1; ++y) {
        add(rc.left, y);
        if (rc.right - 1 > rc.left)
            add(rc.right - 1, y);
    }
    DCPainter painter(*d);
    painter.Plot(pts, 0, R2_NOT);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF tl, COLORREF br) {
    if (r)
        Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, tl, br);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF tl, COLORREF br) {
    // The top and left strips stop one short, so the top right and bottom left corners belong to
    // br. For 10 by 6 at the origin, the top covers x 0 to 8 and the right column y 0 to 5. The
    // DC's background colour is left at br, the last colour filled.
    FillSolidRect(x, y, cx - 1, 1, tl);
    FillSolidRect(x, y, 1, cy - 1, tl);
    FillSolidRect(x + cx - 1, y, 1, cy, br);
    FillSolidRect(x, y + cy - 1, cx, 1, br);
}

BOOL CDC::DrawEdge(LPRECT r, UINT edge, UINT flags) {
    DCData* d = Data();
    if (!d || !r)
        return FALSE;
    if (Logging())
        Log("DrawEdge " + DCLog::Rect(*r) + " " + std::to_string(edge) + " " +
            std::to_string(flags));
    // A working copy in logical units. Each call of line draws one ring and moves rc inside it, so
    // the outer ring must come before the inner one; BF_MIDDLE then fills what is left, and
    // BF_ADJUST hands it back to the caller.
    CRect rc(r);
    auto line = [&](COLORREF tl, COLORREF br) {
        DCPainter painter(*d);
        auto fill = [&](int l, int t, int rr, int b, COLORREF c) {
            painter.FillRegion(RectRegion(DeviceRect(*this, l, t, rr, b)), Paint::FromColor(c),
                               R2_COPYPEN);
        };
        // Right and bottom are painted last and so win the corners they share with top and left.
        if (flags & BF_LEFT)
            fill(rc.left, rc.top, rc.left + 1, rc.bottom, tl);
        if (flags & BF_TOP)
            fill(rc.left, rc.top, rc.right, rc.top + 1, tl);
        if (flags & BF_RIGHT)
            fill(rc.right - 1, rc.top, rc.right, rc.bottom, br);
        if (flags & BF_BOTTOM)
            fill(rc.left, rc.bottom - 1, rc.right, rc.bottom, br);
        // The sides move in only after all four strips are drawn, as the strips use the full box.
        // A side whose flag is missing stays put.
        if (flags & BF_LEFT)
            rc.left++;
        if (flags & BF_TOP)
            rc.top++;
        if (flags & BF_RIGHT)
            rc.right--;
        if (flags & BF_BOTTOM)
            rc.bottom--;
    };
    COLORREF light = GetSysColor(COLOR_3DLIGHT), hi = GetSysColor(COLOR_BTNHIGHLIGHT),
             shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
    if (flags & (BF_FLAT | BF_MONO)) {
        COLORREF c = (flags & BF_MONO) ? dark : shadow;
        if (edge & BDR_OUTER)
            line(c, c);
        if (edge & BDR_INNER)
            line(flags & BF_MONO ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE),
                 flags & BF_MONO ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE));
    } else {
        // At most one colour pair is used per ring, raised winning if both bits are set.
        // EDGE_ETCHED, for example, combines a sunken outer and a raised inner ring: shadow over
        // highlight, then highlight over shadow.
        if (edge & BDR_RAISEDOUTER)
            line(light, dark);
        else if (edge & BDR_SUNKENOUTER)
            line(shadow, hi);
        if (edge & BDR_RAISEDINNER)
            line(hi, shadow);
        else if (edge & BDR_SUNKENINNER)
            line(dark, light);
    }
    if (flags & BF_MIDDLE) {
        DCPainter painter(*d);
        painter.FillRegion(RectRegion(DeviceRect(*this, rc.left, rc.top, rc.right, rc.bottom)),
                           Paint::FromColor(GetSysColor(COLOR_BTNFACE)), R2_COPYPEN);
    }
    if (flags & BF_ADJUST)
        *r = rc;
    return TRUE;
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush) {
    DCData* d = Data();
    if (!d || !region || !brush)
        return FALSE;
    auto b = GdiHandleTable::Get<gdi::BrushData>(brush->m_hObject, OBJ_BRUSH);
    if (Logging())
        Log("FillRgn " + DCLog::Rect(region->Region().Box()) + " " + DCLog::Brush(b.get()));
    DCPainter painter(*d);
    painter.FillRegion(DeviceRegion(*this, region->Region()), Paint::FromBrush(*d, b.get()),
                       R2_COPYPEN);
    return TRUE;
}

BOOL CDC::PaintRgn(CRgn* region) {
    DCData* d = Data();
    if (!d || !region)
        return FALSE;
    if (Logging())
        Log("PaintRgn " + DCLog::Rect(region->Region().Box()) + " " + DCLog::Brush(*d));
    // Unlike FillRgn, this takes both the brush and the raster mode from the DC.
    DCPainter painter(*d);
    painter.FillRegion(DeviceRegion(*this, region->Region()),
                       Paint::FromBrush(*d, d->a.brushData.get()), d->a.rop2);
    return TRUE;
}

BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int w, int h) {
    DCData* d = Data();
    // Sizes below 1 must be refused: w and h are also the loop steps below, and a step of zero
    // would never end.
    if (!d || !region || !brush || w < 1 || h < 1)
        return FALSE;
    auto b = GdiHandleTable::Get<gdi::BrushData>(brush->m_hObject, OBJ_BRUSH);
    if (Logging())
        Log("FrameRgn " + DCLog::Rect(region->Region().Box()) + " " + DCLog::Brush(b.get()));
    RectRegion area = DeviceRegion(*this, region->Region());
    // The frame is what the area loses when shrunk by w and h on every side.
    RectRegion shrunk = area;
    // The offsets are -w, 0 and w by -h, 0 and h. A pixel survives only if all nine copies cover
    // it. For a square from 0 to 10 with w = h = 2, the copies leave 2 to 8, so the frame is two
    // pixels thick.
    for (int dx = -w; dx <= w; dx += w)
        for (int dy = -h; dy <= h; dy += h) {
            RectRegion moved = area;
            moved.Offset(dx, dy);
            shrunk = RectRegion::Combine(shrunk, moved, RGN_AND);
        }
    DCPainter painter(*d);
    painter.FillRegion(RectRegion::Combine(area, shrunk, RGN_DIFF), Paint::FromBrush(*d, b.get()),
                       R2_COPYPEN);
    return TRUE;
}

BOOL CDC::InvertRgn(CRgn* region) {
    DCData* d = Data();
    if (!d || !region)
        return FALSE;
    if (Logging())
        Log("InvertRgn " + DCLog::Rect(region->Region().Box()));
    DCPainter painter(*d);
    painter.FillRegion(DeviceRegion(*this, region->Region()), Paint::FromColor(0), R2_NOT);
    return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF c) {
    DCData* d = Data();
    if (!d)
        return CLR_INVALID;
    if (Logging())
        Log("SetPixel " + Pt(POINT{x, y}) + " " + DCLog::Color(c));
    POINT p{x, y};
    LPtoDP(&p);
    DCPainter painter(*d);
    // On a raster surface a point without a pixel is refused before plotting. Other surfaces have
    // no pixels to ask for, so the point is plotted without this test.
    if (painter.Raster() && !painter.PixelAt(p.x, p.y))
        return CLR_INVALID;
    painter.Plot({p}, c, R2_COPYPEN);
    // Reports the colour as it ends up: reduced to one of two on a monochrome surface, otherwise c
    // without its top byte.
    return painter.Mono() ? DCPainter::ToColorRef(DCPainter::MonoOf(DCPainter::ToRGB(c)))
                          : (c & 0xFFFFFF);
}

COLORREF CDC::GetPixel(int x, int y) const {
    DCData* d = Data();
    if (!d)
        return CLR_INVALID;
    POINT p{x, y};
    LPtoDP(&p);
    DCPainter painter(*d);
    // Without a raster surface there is nothing to read back, and the result is CLR_INVALID, as
    // for a point that has no pixel.
    uint32_t* px = painter.Raster() ? painter.PixelAt(p.x, p.y) : nullptr;
    return px ? DCPainter::ToColorRef(*px) : CLR_INVALID;
}

BOOL CDC::FloodFill(int x, int y, COLORREF border) {
    return ExtFloodFill(x, y, border, FLOODFILLBORDER);
}

BOOL CDC::ExtFloodFill(int x, int y, COLORREF c, UINT type) {
    DCData* d = Data();
    if (!d)
        return FALSE;
    if (Logging())
        Log("ExtFloodFill " + Pt(POINT{x, y}) + " " + DCLog::Color(c) + " " + std::to_string(type) +
            " " + DCLog::Brush(*d));
    POINT start{x, y};
    LPtoDP(&start);
    std::vector<RECT> rows;
    {
        // This painter only reads pixels; its block ends before the one that paints is made.
        DCPainter painter(*d);
        if (!painter.Raster() || !painter.PixelAt(start.x, start.y))
            return FALSE;
        // The colour is converted to the surface's pixel layout once, so that fillable can compare
        // it directly with the low 24 bits of each pixel.
        uint32_t target = DCPainter::ToRGB(c);
        auto fillable = [&](int px, int py) {
            uint32_t* p = painter.PixelAt(px, py);
            if (!p)
                return false;
            uint32_t v = *p & 0xFFFFFF;
            return type == FLOODFILLSURFACE ? v == target : v != target;
        };
        // A start that is itself on the border, or not of the wanted surface colour, fills nothing
        // and fails. Past this point the start pixel at least qualifies.
        if (!fillable(start.x, start.y))
            return FALSE;
        // Span fill over a visited set, then paint once with the brush.
        RECT box = DCPainter::Visible(*d).Box();
        int bw = box.right - box.left, bh = box.bottom - box.top;
        if (bw <= 0 || bh <= 0)
            return FALSE;
        // One byte per pixel of the visible box, row by row: pixel (x, y) is at (y - top) * bw +
        // (x - left).
        std::vector<uint8_t> seen(static_cast<size_t>(bw) * bh, 0);
        std::deque<POINT> todo{start};
        while (!todo.empty()) {
            POINT p = todo.front();
            todo.pop_front();
            // Neighbours are queued unchecked and may lie a row outside the box, so this test must
            // come before seen is indexed.
            if (p.x < box.left || p.y < box.top || p.x >= box.right || p.y >= box.bottom)
                continue;
            if (seen[(p.y - box.top) * bw + (p.x - box.left)] || !fillable(p.x, p.y))
                continue;
            // One queued point claims its whole run. With fillable pixels 3 to 7 and a start at 5,
            // l becomes 3 and r 7; five pixels are marked, the ten above and below them are
            // queued, and the row is stored as 3 to 8. Since only direct neighbours are queued,
            // the fill does not slip through diagonal gaps.
            int l = p.x, r = p.x;
            while (l - 1 >= box.left && !seen[(p.y - box.top) * bw + (l - 1 - box.left)] &&
                   fillable(l - 1, p.y))
                --l;
            while (r + 1 < box.right && !seen[(p.y - box.top) * bw + (r + 1 - box.left)] &&
                   fillable(r + 1, p.y))
                ++r;
            for (int i = l; i <= r; ++i) {
                seen[(p.y - box.top) * bw + (i - box.left)] = 1;
                todo.push_back(POINT{i, p.y - 1});
                todo.push_back(POINT{i, p.y + 1});
            }
            rows.push_back(RECT{l, p.y, r + 1, p.y + 1});
        }
    }
    // Painting waits until the search is over, because fillable reads the same pixels that the
    // brush will change.
    DCPainter painter(*d);
    painter.FillRegion(RectRegion::FromRects(rows), Paint::FromBrush(*d, d->a.brushData.get()),
                       R2_COPYPEN);
    return TRUE;
}

// The handle form passes on to CDC::FillRect. It returns 0 only when the DC or brush object is
// missing; a null rectangle draws nothing but still returns 1.
int FillRect(HDC hdc, LPCRECT r, HBRUSH brush) {
    CDC* dc = CDC::FromHandle(hdc);
    CBrush* b = CBrush::FromHandle(brush);
    if (!dc || !b)
        return 0;
    dc->FillRect(r, b);
    return 1;
}

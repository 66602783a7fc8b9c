/*
 * Draws the message box icons from plain GDI shapes in a 32-pixel square whose top left corner the
 * caller gives. Has and Draw select by the same icon bits, so a kind added to one switch must be
 * added to the other, or the layout and the picture disagree. Information and Question draw their
 * marks over a shared Bubble, while Outlined supplies the pen and brush for filled shapes.
 */
#include "platform/framework/internal/MessageBoxIcon.h"

#include <initializer_list>

#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/window/MessageBoxDefs.h"

namespace platform {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// A shape outlined in black and filled with `fill`.
class Outlined {
public:
    Outlined(CDC& dc, COLORREF fill) : m_dc(dc), m_pen(PS_SOLID, 1, kBlack), m_brush(fill) {
        m_oldPen = m_dc.SelectObject(&m_pen);
        m_oldBrush = m_dc.SelectObject(&m_brush);
    }
    // Runs before the pen and brush members are destroyed; GDI objects must not be deleted while
    // still selected into a DC.
    ~Outlined() {
        m_dc.SelectObject(m_oldPen);
        m_dc.SelectObject(m_oldBrush);
    }
    Outlined(const Outlined&) = delete;
    Outlined& operator=(const Outlined&) = delete;

private:
    // Held by reference, so the DC must outlive this object.
    CDC& m_dc;
    CPen m_pen;
    CBrush m_brush;
    CPen* m_oldPen = nullptr;
    CBrush* m_oldBrush = nullptr;
};

// The white speech bubble behind the information and question marks.
void Bubble(CDC& dc, int x, int y) {
    Outlined o(dc, kWhite);
    // The tail comes first so that the ellipse covers its upper part; only the tip, down to y +
    // 31, shows below the bubble.
    POINT tail[] = {{x + 8, y + 22}, {x + 6, y + 31}, {x + 16, y + 25}};
    dc.Polygon(tail, 3);
    dc.Ellipse(x + 1, y + 1, x + 31, y + 27);
    // hide the tail's edge where it joins the bubble
    dc.FillSolidRect(x + 9, y + 23, 5, 2, kWhite);
}

void Information(CDC& dc, int x, int y) {
    Bubble(dc, x, y);
    dc.FillSolidRect(x + 14, y + 5, 4, 4, kBlue);   // the dot
    dc.FillSolidRect(x + 14, y + 11, 4, 11, kBlue); // the stem
    dc.FillSolidRect(x + 12, y + 11, 2, 2, kBlue);
    dc.FillSolidRect(x + 12, y + 20, 8, 2, kBlue);
}

void Question(CDC& dc, int x, int y) {
    Bubble(dc, x, y);
    CPen pen(PS_SOLID, 3, kBlue);
    CPen* old = dc.SelectObject(&pen);
    const POINT hook[] = {{11, 10}, {13, 6}, {19, 6}, {21, 9}, {21, 12}, {16, 15}, {16, 18}};
    dc.MoveTo(x + hook[0].x, y + hook[0].y);
    // The first pass draws to the point MoveTo has just set, so the visible hook starts with the
    // second.
    for (const POINT& p : hook)
        dc.LineTo(x + p.x, y + p.y);
    // The local pen has to be deselected before it goes out of scope.
    dc.SelectObject(old);
    dc.FillSolidRect(x + 15, y + 20, 3, 3, kBlue);
}

void Exclamation(CDC& dc, int x, int y) {
    {
        Outlined o(dc, kYellow);
        POINT triangle[] = {{x + 16, y + 1}, {x + 31, y + 30}, {x + 1, y + 30}};
        dc.Polygon(triangle, 3);
    }
    dc.FillSolidRect(x + 14, y + 9, 4, 12, kBlack);
    dc.FillSolidRect(x + 14, y + 24, 4, 3, kBlack);
}

void Stop(CDC& dc, int x, int y) {
    {
        // The block ends the outline's life before the cross is drawn, so `old` below is the
        // caller's own pen.
        Outlined o(dc, kRed);
        dc.Ellipse(x + 1, y + 1, x + 31, y + 31);
    }
    CPen pen(PS_SOLID, 4, kWhite);
    CPen* old = dc.SelectObject(&pen);
    // The strokes run from 10 to 22 both ways, centred on 16 and well inside the circle.
    dc.MoveTo(x + 10, y + 10);
    dc.LineTo(x + 22, y + 22);
    dc.MoveTo(x + 22, y + 10);
    dc.LineTo(x + 10, y + 22);
    dc.SelectObject(old);
}

} // namespace

bool MessageBoxIcon::Has(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONINFORMATION:
    case MB_ICONEXCLAMATION:
    case MB_ICONQUESTION:
    case MB_ICONSTOP:
        return true;
    default:
        return false;
    }
}

void MessageBoxIcon::Draw(CDC& dc, int x, int y, UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONINFORMATION:
        Information(dc, x, y);
        break;
    case MB_ICONEXCLAMATION:
        Exclamation(dc, x, y);
        break;
    case MB_ICONQUESTION:
        Question(dc, x, y);
        break;
    case MB_ICONSTOP:
        Stop(dc, x, y);
        break;
    // A type without an icon draws nothing, so callers need not ask Has first.
    default:
        break;
    }
}

} // namespace platform

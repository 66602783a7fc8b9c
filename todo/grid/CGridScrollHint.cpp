/*
 * Sizes, places and paints a small framed text window inside its parent. The text, font and
 * alignment are kept as state, and Move works out the rectangle from them through Place, so they
 * have to be set before it. Showing and hiding are separate from placing, and the window is
 * created hidden.
 */
#include "todo/grid/CGridScrollHint.h"

#include <algorithm>

#include "platform/framework/CClientDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiDefs.h"
#include "todo/grid/CGridCell.h"

BOOL CGridScrollHint::Create(CWnd* parent, UINT id) {
    if (!CWnd::Create(AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 80, 16), parent, id))
        return FALSE;
    CClientDC dc(this);
    m_lineHeight = dc.GetTextExtent("X").cy;
    return TRUE;
}

void CGridScrollHint::SetText(LPCTSTR text, BOOL redraw) {
    m_text = text;
    if (redraw && m_hWnd) {
        Invalidate();
        UpdateWindow();
    }
}

// Keeps the handle without taking ownership: measuring and painting select it again each time, so
// the font must outlive its use here. Before the window exists the handle is just stored.
void CGridScrollHint::SetFont(HFONT font) {
    m_font = font;
    if (!m_hWnd)
        return;
    CClientDC dc(this);
    CFont* old = font ? dc.SelectObject(CFont::FromHandle(font)) : nullptr;
    m_lineHeight = dc.GetTextExtent("X").cy + 3;
    if (old)
        dc.SelectObject(old);
}

int CGridScrollHint::TextWidth() const {
    if (!m_hWnd)
        return 0;
    CClientDC dc(const_cast<CGridScrollHint*>(this));
    CFont* old = m_font ? dc.SelectObject(CFont::FromHandle(m_font)) : nullptr;
    int w = dc.GetTextExtent(m_text).cx;
    if (old)
        dc.SelectObject(old);
    return w;
}

// The given point is in parent client coordinates, and minWidth keeps short texts from shrinking
// the hint.
RECT CGridScrollHint::Place(int x, int y, int minWidth) const {
    int width = std::max(minWidth, TextWidth() + 4);
    int height = m_lineHeight;
    RECT r;
    r.left = CGridCell::AlignedStart(m_align, false, x, x, width, 0);
    r.top = CGridCell::AlignedStart(m_align, true, y, y, height, 0);
    r.right = r.left + width;
    r.bottom = r.top + height;
    RECT parent = {0, 0, 0, 0};
    if (CWnd* p = GetParent())
        p->GetClientRect(&parent);
    // Right and bottom are fitted first, left and top last, so a hint larger than the parent keeps
    // its start in view. In a parent 200 wide, a hint at 150 to 230 moves to 120 to 200.
    if (r.right > parent.right) {
        r.left -= r.right - parent.right;
        r.right = parent.right;
    }
    if (r.bottom > parent.bottom) {
        r.top -= r.bottom - parent.bottom;
        r.bottom = parent.bottom;
    }
    if (r.left < 0) {
        r.right -= r.left;
        r.left = 0;
    }
    if (r.top < 0) {
        r.bottom -= r.top;
        r.top = 0;
    }
    return r;
}

void CGridScrollHint::Move(int x, int y, int minWidth) {
    RECT r = Place(x, y, minWidth);
    MoveWindow(&r, TRUE);
    // Paints at once, so the hint keeps up with the drag instead of waiting for the queue to
    // empty.
    UpdateWindow();
}

void CGridScrollHint::Show() {
    if (IsWindowVisible())
        return;
    // Our own z-order among the grid's children: the hint paints over them.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    UpdateWindow();
}

void CGridScrollHint::Hide() {
    if (IsWindowVisible())
        ShowWindow(SW_HIDE);
}

void CGridScrollHint::OnPaint() {
    CPaintDC dc(this);
    RECT r;
    GetClientRect(&r);
    CFont* old = m_font ? dc.SelectObject(CFont::FromHandle(m_font)) : nullptr;
    dc.FillSolidRect(&r, RGB(0, 0, 0));
    // The black fill shows through as a one-pixel frame, because the opaque text call covers just
    // this inner rectangle.
    RECT inner = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    dc.SetTextColor(m_textColor);
    dc.SetBkColor(m_backColor);
    dc.ExtTextOut(inner.left + 3, inner.top + 2 - 1, ETO_OPAQUE | ETO_CLIPPED, &inner, m_text,
                  nullptr);
    if (old)
        dc.SelectObject(old);
}

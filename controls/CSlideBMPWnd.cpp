/*
 * Moves a child window across its parent and repairs the parent's pixels by itself. A tick sets a
 * new position; OnWindowPosChanging first puts the saved background back at the old place, and
 * OnMove asks for a repaint. OnPaint then saves the background at the new place and draws the
 * picture over it. m_lastRect records where the saved background belongs and is empty until the
 * first paint.
 */
#include "controls/CSlideBMPWnd.h"

#include "controls/BitmapDC.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CPaintDC.h"

BEGIN_MESSAGE_MAP(CSlideBMPWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_MOVE()
ON_WM_ERASEBKGND()
ON_WM_WINDOWPOSCHANGING()
ON_MESSAGE(WM_ANIMATION_TICK, OnAnimationTick)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kKeyColour = RGB(255, 0, 255);

} // namespace

CSlideBMPWnd::~CSlideBMPWnd() {
    FreeBitmaps();
}

BOOL CSlideBMPWnd::Create(int startX, int startY, int endX, int endY, int steps, CWnd* pParent,
                          LPCTSTR bitmapName) {
    // The picture must be loaded before CreateEx, because OnCreate sizes its bitmaps from it.
    if (!m_library.LoadBitmap(bitmapName, m_image))
        return FALSE;
    m_start = CPoint(startX, startY);
    m_end = CPoint(endX, endY);
    m_nSteps = steps;
    return CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, startX, startY, m_image.GetWidth(),
                    m_image.GetHeight(), pParent ? pParent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(-1)));
}

int CSlideBMPWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    {
        CClientDC dc(this);
        m_hBackground = CreateCompatibleBitmap(dc.m_hDC, m_image.GetWidth(), m_image.GetHeight());
        m_hWork = CreateCompatibleBitmap(dc.m_hDC, m_image.GetWidth(), m_image.GetHeight());
    }
    if (!m_hBackground || !m_hWork) {
        FreeBitmaps();
        return -1;
    }
    m_lastRect.SetRectEmpty();
    const WORD oneTick[] = {1};
    if (!m_timer.Register(m_hWnd, 1, 1, oneTick)) {
        FreeBitmaps();
        return -1;
    }
    // A null window with no SWP_NOZORDER puts this one on top of its siblings.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNA);
    // Counting from 1 means that a step count of 1 or less never moves the window.
    m_nStep = 1;
    m_timer.Start(m_hWnd, 1);
    return 0;
}

void CSlideBMPWnd::FreeBitmaps() {
    if (m_hBackground)
        DeleteObject(m_hBackground);
    if (m_hWork)
        DeleteObject(m_hWork);
    m_hBackground = m_hWork = nullptr;
}

void CSlideBMPWnd::OnDestroy() {
    // The registry drops the entry on its next tick.
    FreeBitmaps();
    CWnd::OnDestroy();
}

BOOL CSlideBMPWnd::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CSlideBMPWnd::OnMove(int, int) {
    Invalidate(FALSE);
}

CRect CSlideBMPWnd::ParentRect() const {
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&rect);
    return rect;
}

LRESULT CSlideBMPWnd::OnAnimationTick(WPARAM, LPARAM) {
    if (m_nStep < m_nSteps) {
        ++m_nStep;
        // Worked out afresh from the start, so rounding does not build up and the last step lands
        // on the end. From 10 to 110 in 4 steps, the ticks give 60, 85 and 110.
        const int x = m_start.x + (m_end.x - m_start.x) * m_nStep / m_nSteps;
        const int y = m_start.y + (m_end.y - m_start.y) * m_nStep / m_nSteps;
        // SWP_NOREDRAW keeps Windows from repairing the uncovered strip; OnWindowPosChanging does
        // that.
        SetWindowPos(nullptr, x, y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    }
    return 0;
}

void CSlideBMPWnd::KeepBackground(const CRect& rect) {
    // At an unchanged place the screen may already show the picture, which must not be saved as
    // background.
    if (rect == m_lastRect || !m_hBackground || !m_hWork)
        return;
    CWnd* parent = GetParent();
    if (!parent)
        return;
    CClientDC parentDC(parent);
    const int w = m_image.GetWidth(), h = m_image.GetHeight();
    BitmapDC background(parentDC.m_hDC, m_hBackground);
    if (m_lastRect.IsRectEmpty()) {
        BitBlt(background.dc, 0, 0, w, h, parentDC.m_hDC, rect.left, rect.top, SRCCOPY);
    } else {
        // The screen at the new place shows the picture where the places
        // overlap: that part comes from the old background instead.
        BitmapDC work(parentDC.m_hDC, m_hWork);
        // The old background is copied aside before the next line overwrites it.
        BitBlt(work.dc, 0, 0, w, h, background.dc, 0, 0, SRCCOPY);
        BitBlt(background.dc, 0, 0, w, h, parentDC.m_hDC, rect.left, rect.top, SRCCOPY);
        CRect overlap;
        if (overlap.IntersectRect(&rect, &m_lastRect)) {
            // For a window 100 wide going from x 60 to 85, the overlap is 75 wide: it is read at
            // 25 in the old background and written at 0 in the new.
            BitBlt(background.dc, overlap.left - rect.left, overlap.top - rect.top, overlap.Width(),
                   overlap.Height(), work.dc, overlap.left - m_lastRect.left,
                   overlap.top - m_lastRect.top, SRCCOPY);
        }
    }
    m_lastRect = rect;
}

void CSlideBMPWnd::OnPaint() {
    CPaintDC dc(this);
    HPALETTE oldPalette = nullptr;
    if (m_image.GetPalette()) {
        oldPalette = SelectPalette(dc.m_hDC, m_image.GetPalette(), FALSE);
        RealizePalette(dc.m_hDC);
    }
    // Must come first: it reads the screen, which the drawing below covers.
    KeepBackground(ParentRect());
    if (m_hBackground && m_hWork) {
        const int w = m_image.GetWidth(), h = m_image.GetHeight();
        BitmapDC background(dc.m_hDC, m_hBackground);
        CDC work;
        work.CreateCompatibleDC(&dc);
        CBitmap* old = work.SelectObject(CBitmap::FromHandle(m_hWork));
        BitBlt(work.m_hDC, 0, 0, w, h, background.dc, 0, 0, SRCCOPY);
        m_image.DrawTransparent(&work, 0, 0, w, h, 0, 0, kKeyColour);
        dc.BitBlt(0, 0, w, h, &work, 0, 0, SRCCOPY);
        // m_hWork must be free again, since KeepBackground selects it into another DC on a later
        // paint.
        work.SelectObject(old);
    }
    if (oldPalette)
        SelectPalette(dc.m_hDC, oldPalette, FALSE);
}

void CSlideBMPWnd::OnWindowPosChanging(WINDOWPOS* lpwndpos) {
    CWnd::OnWindowPosChanging(lpwndpos);
    if ((lpwndpos->flags & SWP_NOMOVE) || m_lastRect.IsRectEmpty() || !m_hBackground)
        return;
    CWnd* parent = GetParent();
    if (!parent)
        return;
    // Put back what the picture covered, except where it is about to be.
    CClientDC parentDC(parent);
    // The size comes from m_lastRect because a move with SWP_NOSIZE carries no size. For a picture
    // 100 wide going from x 60 to 85 at the same y, only x 60 to 84 is restored.
    const CRect next(lpwndpos->x, lpwndpos->y, lpwndpos->x + m_lastRect.Width(),
                     lpwndpos->y + m_lastRect.Height());
    parentDC.ExcludeClipRect(&next);
    BitmapDC background(parentDC.m_hDC, m_hBackground);
    BitBlt(parentDC.m_hDC, m_lastRect.left, m_lastRect.top, m_lastRect.Width(), m_lastRect.Height(),
           background.dc, 0, 0, SRCCOPY);
}

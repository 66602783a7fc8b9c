/*
 * Runs a vertical scroll bar drawn from the tiles of one picture. Presses, timer ticks and drags
 * change the position through MoveTo, which clamps it, tells the notify window of a change and
 * repaints at once. The last mouse point is shared state: a press sets it, moves update it, and it
 * decides both how the arrows look and whether a held arrow repeats. Release or loss of the
 * capture sets it back to (-1, -1) and stops the timer.
 */
#include "controls/CBitmapScrollBar.h"

#include "controls/BufferedPaint.h"

#include "platform/framework/CPaintDC.h"
#include "platform/gdi/CBitmap.h"

BEGIN_MESSAGE_MAP(CBitmapScrollBar, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_CAPTURECHANGED()
ON_MESSAGE(WM_ANIMATION_TICK, OnAnimationTick)
END_MESSAGE_MAP()

namespace {

constexpr WORD kRepeatId = 1;
constexpr int kTile = CBitmapScrollBar::kTile;

} // namespace

BOOL CBitmapScrollBar::Create(const RECT& rect, CWnd* pParent, UINT nID) {
    // Loaded before the window is made, so a missing picture fails here and leaves no window
    // behind.
    if (!m_library.LoadBitmap("SPIN", m_image))
        return FALSE;
    return CWnd::Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, rect, pParent, nID);
}

int CBitmapScrollBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Serves a window that was created without the Create above; returning -1 makes the window's
    // creation fail.
    if (m_image.IsEmpty() && !m_library.LoadBitmap("SPIN", m_image))
        return -1;
    const WORD oneTick[] = {1};
    if (!m_timer.Register(m_hWnd, kRepeatId, 1, oneTick))
        return -1;
    return 0;
}

void CBitmapScrollBar::OnDestroy() {
    // The timer is registered under the window handle, so it is taken off while the handle still
    // exists.
    m_timer.Unregister(m_hWnd, kRepeatId);
    CWnd::OnDestroy();
}

int CBitmapScrollBar::Clamp(int position) const {
    if (position < m_nMin)
        return m_nMin;
    if (position > m_nMax)
        return m_nMax;
    return position;
}

void CBitmapScrollBar::SetRange(int minimum, int maximum) {
    SetRange(minimum, maximum, m_nPos);
}

void CBitmapScrollBar::SetRange(int minimum, int maximum, int position) {
    m_nMin = minimum;
    // A reversed range collapses to its minimum, (5, 2) becoming 5 to 5, so Clamp never meets a
    // maximum below the minimum.
    m_nMax = maximum < minimum ? minimum : maximum;
    m_nPos = Clamp(position);
    Redraw();
}

void CBitmapScrollBar::GetRange(int& minimum, int& maximum) const {
    minimum = m_nMin;
    maximum = m_nMax;
}

void CBitmapScrollBar::GetRange(int& minimum, int& maximum, int& position) const {
    GetRange(minimum, maximum);
    position = m_nPos;
}

// Notifies even when the position stays the same, unlike MoveTo, so a handler of WM_BITMAP_SCROLL
// must not answer by calling it.
void CBitmapScrollBar::SetPos(int position) {
    m_nPos = Clamp(position);
    Notify();
    Redraw();
}

void CBitmapScrollBar::SetTrack(BOOL track) {
    m_bTrack = track;
    Redraw();
}

int CBitmapScrollBar::GetPageSize() const {
    if (m_nPageSize > 0)
        return m_nPageSize;
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    // A page is one line step short of the client height, which keeps a strip of the previous view
    // in sight. Below two line steps the difference would be smaller than a line, so a line is
    // used.
    return client.Height() < 2 * kLineStep ? kLineStep : client.Height() - kLineStep;
}

CRect CBitmapScrollBar::GetUpArrowRect() const {
    return CRect(0, 0, kTile, kTile);
}

CRect CBitmapScrollBar::GetDownArrowRect() const {
    CRect client;
    GetClientRect(&client);
    return CRect(0, client.bottom - kTile, kTile, client.bottom);
}

CRect CBitmapScrollBar::GetTrackRect() const {
    CRect client;
    GetClientRect(&client);
    return CRect(client.left, client.top + kTile, client.right, client.bottom - kTile);
}

// Scales the position to the thumb's free travel, the track less the thumb and one pixel. With 80
// pixels of travel and a range of 0 to 200, position 50 puts the thumb 20 pixels below its highest
// place. The product is taken in long long so that a large range cannot overflow it.
int CBitmapScrollBar::GetThumbTop() const {
    const CRect track = GetTrackRect();
    const int range = m_nMax - m_nMin;
    int top = track.top + 1;
    // A thumb on an empty range, or on a track it cannot move in, stays at
    // the top rather than dividing by nothing.
    if (range > 0 && track.Height() > kTile + 1)
        top += static_cast<int>(static_cast<long long>(track.Height() - kTile - 1) *
                                (m_nPos - m_nMin) / range);
    if (top > track.bottom - kTile)
        top = track.bottom - kTile;
    // Tested last so that the top edge wins on a track too short for the thumb.
    if (top < track.top + 1)
        top = track.top + 1;
    return top;
}

// Gives a tile column counted from 1: 3 at the end of the range, 2 while the held mouse is over
// the arrow, 4 otherwise. With no press the point (-1, -1) lies outside the arrow.
int CBitmapScrollBar::GetUpArrowLook() const {
    if (m_nPos <= m_nMin)
        return 3;
    return GetUpArrowRect().PtInRect(LastPoint()) ? 2 : 4;
}

int CBitmapScrollBar::GetDownArrowLook() const {
    if (m_nPos >= m_nMax)
        return 3;
    return GetDownArrowRect().PtInRect(LastPoint()) ? 2 : 4;
}

void CBitmapScrollBar::Notify() {
    if (m_pNotifyWnd && m_pNotifyWnd->m_hWnd)
        m_pNotifyWnd->SendMessage(WM_BITMAP_SCROLL, static_cast<WPARAM>(GetDlgCtrlID()),
                                  static_cast<LPARAM>(m_nPos));
}

void CBitmapScrollBar::Redraw() {
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Returns TRUE only when the position needed no clamping. In a range of 0 to 100, asking for 105
// stores 100 and returns FALSE, which tells a press on an arrow not to start repeating.
BOOL CBitmapScrollBar::MoveTo(int position) {
    const int clamped = Clamp(position);
    if (clamped != m_nPos) {
        m_nPos = clamped;
        Notify();
    }
    Redraw();
    return clamped == position;
}

// Maps the track's first pixel row to the minimum and its last to the maximum: on a track 101 high
// with a range of 0 to 200, 25 pixels down gives 50. A y beyond the track is left for MoveTo to
// clamp.
void CBitmapScrollBar::DragTo(int y) {
    const CRect track = GetTrackRect();
    const int range = m_nMax - m_nMin;
    if (range <= 0 || track.Height() <= 1)
        return;
    MoveTo(m_nMin + static_cast<int>(static_cast<long long>(range) * (y - track.top) /
                                     (track.Height() - 1)));
}

void CBitmapScrollBar::OnLButtonDown(UINT, CPoint point) {
    m_nLastX = point.x;
    m_nLastY = point.y;
    // With the capture held, moves and the release still arrive when the mouse leaves the bar.
    SetCapture();
    if (GetUpArrowRect().PtInRect(point)) {
        if (m_nPos > m_nMin && MoveTo(m_nPos - kLineStep)) {
            m_bRepeating = TRUE;
            m_timer.Start(m_hWnd, kRepeatId);
        }
        Redraw();
        return;
    }
    if (GetDownArrowRect().PtInRect(point)) {
        if (m_nPos < m_nMax && MoveTo(m_nPos + kLineStep)) {
            m_bRepeating = TRUE;
            m_timer.Start(m_hWnd, kRepeatId);
        }
        Redraw();
        return;
    }
    const CRect track = GetTrackRect();
    if (!m_bTrack || !track.PtInRect(point) || m_nMax <= m_nMin || track.Height() <= 1)
        return;
    // A press on the thumb starts a drag; one below or above it moves a single page, as the timer
    // is started for the arrows alone.
    const int thumbTop = GetThumbTop();
    if (point.y >= thumbTop && point.y < thumbTop + kTile) {
        m_bDragging = TRUE;
        DragTo(point.y);
    } else if (point.y >= thumbTop + kTile) {
        MoveTo(m_nPos + GetPageSize());
    } else {
        MoveTo(m_nPos - GetPageSize());
    }
}

LRESULT CBitmapScrollBar::OnAnimationTick(WPARAM, LPARAM) {
    if (!m_bRepeating)
        return 0;
    // The point is read afresh at each tick, so sliding off the arrow pauses the repeat and
    // sliding back resumes it.
    const CPoint last = LastPoint();
    if (GetUpArrowRect().PtInRect(last) && m_nPos > m_nMin)
        MoveTo(m_nPos - kLineStep);
    else if (GetDownArrowRect().PtInRect(last) && m_nPos < m_nMax)
        MoveTo(m_nPos + kLineStep);
    return 0;
}

void CBitmapScrollBar::OnMouseMove(UINT, CPoint point) {
    // Without a press the point must stay unset, or merely passing over an arrow would draw it as
    // pressed.
    if (m_nLastX == -1 && m_nLastY == -1)
        return;
    m_nLastX = point.x;
    m_nLastY = point.y;
    if (m_bDragging)
        DragTo(point.y);
}

void CBitmapScrollBar::OnLButtonUp(UINT, CPoint) {
    // The press is cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once;
    // OnCaptureChanged then finds nothing left to end.
    m_bRepeating = FALSE;
    m_timer.Stop(m_hWnd, kRepeatId);
    m_nLastX = m_nLastY = -1;
    m_bDragging = FALSE;
    if (GetCapture() == this)
        ReleaseCapture();
    Redraw();
}

void CBitmapScrollBar::OnCaptureChanged(CWnd* pWnd) {
    // Losing the mouse to another window ends a press as a release would.
    if (pWnd != this && (m_bRepeating || m_bDragging || m_nLastX != -1)) {
        m_bRepeating = FALSE;
        m_timer.Stop(m_hWnd, kRepeatId);
        m_nLastX = m_nLastY = -1;
        m_bDragging = FALSE;
        Redraw();
    }
    CWnd::OnCaptureChanged(pWnd);
}

BOOL CBitmapScrollBar::OnEraseBkgnd(CDC*) {
    // Claims the erasing as done, so the background is not cleared separately before OnPaint,
    // which would flicker.
    return TRUE;
}

void CBitmapScrollBar::OnPaint() {
    BufferedPaint::Paint(*this, GetSysColor(COLOR_BTNFACE),
                         [this](CDC* memory, const CRect&) { DrawBar(memory); });
}

// The picture is a grid of kTile squares. Column 0 holds the track tile above the thumb; the
// columns after it hold the arrow looks 2 to 4, up arrows in the top row and down arrows in the
// second. Look 3 is therefore read from x = 2 * kTile.
void CBitmapScrollBar::DrawBar(CDC* pDC) {
    const CRect up = GetUpArrowRect();
    const CRect down = GetDownArrowRect();
    m_image.Draw(pDC, up.left, up.top, kTile, kTile, (GetUpArrowLook() - 1) * kTile, 0);
    if (m_bTrack) {
        const CRect track = GetTrackRect();
        for (int y = track.top; y < track.bottom; y += kTile) {
            // The last track tile is cut to the height left, so it does not run into the down
            // arrow.
            const int h = track.bottom - y < kTile ? track.bottom - y : kTile;
            m_image.Draw(pDC, track.left, y, kTile, h, 0, 0);
        }
        m_image.Draw(pDC, track.left, GetThumbTop(), kTile, kTile, 0, kTile);
    }
    m_image.Draw(pDC, down.left, down.top, kTile, kTile, (GetDownArrowLook() - 1) * kTile, kTile);
}

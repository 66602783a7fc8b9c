// A vertical scroll bar drawn from the 16 x 16 tiles of the named picture
// "SPIN": row 1 holds the track, then the up arrow pressed, disabled and
// normal; row 2 the thumb, then the down arrow pressed, disabled and normal.
// Holding an arrow repeats on the animation registry's ticks.  Every change
// of the position is sent to the notify window as WM_BITMAP_SCROLL (wParam
// the bar's control id, lParam the new position).
#pragma once

#include "controls/CAnimTimer.h"
#include "controls/CBMPLibrary.h"
#include "platform/core/CRect.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CWnd.h"

#define WM_BITMAP_SCROLL (WM_USER + 0x215)

class CBitmapScrollBar : public CWnd {
public:
    static constexpr int kTile = 16;
    static constexpr int kLineStep = 20;

    CBitmapScrollBar(const CBMPLibrary& library, CAnimTimer& timer)
        : m_library(library), m_timer(timer) {}
    ~CBitmapScrollBar() override = default;

    // Loads "SPIN" and makes the child window; FALSE when either fails.
    BOOL Create(const RECT& rect, CWnd* pParent, UINT nID);

    // A maximum below the minimum is raised to it; the position is kept in
    // the range.
    void SetRange(int minimum, int maximum);
    void SetRange(int minimum, int maximum, int position);
    void GetRange(int& minimum, int& maximum) const;
    void GetRange(int& minimum, int& maximum, int& position) const;
    // Clamps, notifies and redraws.
    void SetPos(int position);
    int GetPos() const { return m_nPos; }

    // Whether the track and thumb show and take clicks.
    void SetTrack(BOOL track);
    BOOL GetTrack() const { return m_bTrack; }
    void SetNotifyWnd(CWnd* pWnd) { m_pNotifyWnd = pWnd; }
    CWnd* GetNotifyWnd() const { return m_pNotifyWnd; }
    // The step of a click on the track beside the thumb; 0 (the default)
    // takes the client height less one line, or one line on a short bar.
    void SetPageSize(int page) { m_nPageSize = page; }
    int GetPageSize() const;

    // Geometry in client co-ordinates.
    CRect GetUpArrowRect() const;
    CRect GetDownArrowRect() const;
    CRect GetTrackRect() const;
    // The thumb's top: at the track's top for an empty range or a track too
    // short to move in.
    int GetThumbTop() const;

    // Which tile column an arrow shows: 1 track/thumb, 2 pressed, 3
    // disabled, 4 normal.
    int GetUpArrowLook() const;
    int GetDownArrowLook() const;
    BOOL IsDragging() const { return m_bDragging; }

protected:
    virtual void DrawBar(CDC* pDC);

    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;
    afx_msg LRESULT OnAnimationTick(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    int Clamp(int position) const;
    // Moves to `position` (clamped); notifies and redraws when it changed.
    // TRUE when the asked position was inside the range.
    BOOL MoveTo(int position);
    void DragTo(int y);
    void Notify();
    void Redraw();
    CPoint LastPoint() const { return CPoint(m_nLastX, m_nLastY); }

    const CBMPLibrary& m_library;
    CAnimTimer& m_timer;
    CBMPImage m_image;
    int m_nMin = 0;
    int m_nMax = 0;
    int m_nPos = 0;
    BOOL m_bTrack = FALSE;
    int m_nLastX = -1;
    int m_nLastY = -1;
    CWnd* m_pNotifyWnd = nullptr;
    BOOL m_bDragging = FALSE;
    int m_nPageSize = 0;
    BOOL m_bRepeating = FALSE;
};

// A named picture (magenta transparent) that glides in a straight line over
// its parent, from a start point to an end point in a number of animation
// ticks.  It keeps what the parent showed under it, so that it leaves no
// trail as it moves.
#pragma once

#include "controls/CAnimTimer.h"
#include "controls/CBMPLibrary.h"
#include "platform/core/CPoint.h"
#include "platform/core/CRect.h"
#include "platform/framework/AfxMessageMap.h"
#include "platform/framework/CWnd.h"

class CSlideBMPWnd : public CWnd {
public:
    // The pictures come from `library`; the ticks from `timer`.
    CSlideBMPWnd(const CBMPLibrary& library, CAnimTimer& timer)
        : m_library(library), m_timer(timer) {}
    ~CSlideBMPWnd() override;

    // Loads the picture and makes the child window at the start point; it
    // moves on every tick until it reaches the end point after steps - 1
    // ticks.  FALSE when the picture or the window cannot be had.
    BOOL Create(int startX, int startY, int endX, int endY, int steps, CWnd* pParent,
                LPCTSTR bitmapName);

    int GetStep() const { return m_nStep; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnDestroy() override;
    void OnPaint() override;
    void OnMove(int x, int y) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnWindowPosChanging(WINDOWPOS* lpwndpos) override;
    afx_msg LRESULT OnAnimationTick(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The window's rectangle in its parent's client co-ordinates.
    CRect ParentRect() const;
    // Brings the saved background up to date for the window at `rect`.
    void KeepBackground(const CRect& rect);
    void FreeBitmaps();

    const CBMPLibrary& m_library;
    CAnimTimer& m_timer;
    CBMPImage m_image;
    HBITMAP m_hBackground = nullptr;
    HBITMAP m_hWork = nullptr;
    CRect m_lastRect;
    CPoint m_start;
    CPoint m_end;
    int m_nSteps = 0;
    int m_nStep = 0;
};

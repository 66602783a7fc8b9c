// A view larger than its window: the document is laid out on a total size
// in logical units of a mapping mode, the window shows part of it, and
// scroll bars (shown only where the total does not fit) move the part.
// OnPrepareDC sets the mapping mode and, on the screen, the viewport
// origin for the scroll position, so OnDraw draws in document coordinates
// and prints unchanged.
#pragma once

#include "platform/framework/CView.h"

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    static const SIZE sizeDefault;

    // sizePage and sizeLine default to a tenth of the total and a tenth of
    // the page.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CPoint GetScrollPosition() const;       // logical units
    CPoint GetDeviceScrollPosition() const; // pixels
    void ScrollToPosition(POINT pt);        // logical units
    CSize GetTotalSize() const { return m_totalLog; }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    int GetMapMode() const { return m_nMapMode; }

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    // Scrolls by a device amount, kept within the total; FALSE when
    // nothing moved.
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void UpdateBars();
    int ScrollAmount(int bar, UINT code, UINT pos) const;

    int m_nMapMode = 0;
    CSize m_totalLog;
    CSize m_totalDev, m_pageDev, m_lineDev;
    bool m_bInsideUpdate = false;
};

/*
 * Scrolls a document larger than its window, with the position held by the scroll bars themselves,
 * in pixels. SetScrollSizes converts the logical sizes to pixels, and UpdateBars fits the bars to
 * them then and after a resize. Scroll messages, the wheel and ScrollToPosition turn their input
 * into a pixel offset for OnScrollBy, which clamps it and moves the window's contents. OnPrepareDC
 * reads the same position back to place the drawing.
 */
#include "platform/framework/CScrollView.h"

#include <algorithm>

#include "platform/framework/CClientDC.h"
#include "platform/gdi/CDC.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)

const SIZE CScrollView::sizeDefault = {0, 0};

namespace {

// A size in logical units of a mapping mode, in pixels of the screen.
CSize ToDevice(int mapMode, SIZE size) {
    // An information context is enough to convert units and needs no window. Modes with y pointing
    // up give a negative height, so both sides are made positive.
    CDC dc;
    dc.CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    dc.SetMapMode(mapMode);
    CSize s(size);
    dc.LPtoDP(&s);
    s.cx = std::abs(s.cx);
    s.cy = std::abs(s.cy);
    return s;
}

} // namespace

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage,
                                 const SIZE& sizeLine) {
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    m_totalDev = ToDevice(nMapMode, sizeTotal);
    m_pageDev = ToDevice(nMapMode, sizePage);
    m_lineDev = ToDevice(nMapMode, sizeLine);
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    // At least 1 pixel, so that a default line step is never 0: a total of 50 gives a page of 5,
    // and 5 / 10 would be 0.
    if (m_lineDev.cx == 0)
        m_lineDev.cx = std::max(1, m_pageDev.cx / 10);
    if (m_lineDev.cy == 0)
        m_lineDev.cy = std::max(1, m_pageDev.cy / 10);
    if (m_hWnd) {
        UpdateBars();
        Invalidate();
    }
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage,
                                       SIZE& sizeLine) const {
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

CPoint CScrollView::GetDeviceScrollPosition() const {
    if (!m_hWnd)
        return CPoint(0, 0);
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

CPoint CScrollView::GetScrollPosition() const {
    CPoint pt = GetDeviceScrollPosition();
    if (m_nMapMode != MM_TEXT && m_nMapMode != 0) {
        CDC dc;
        dc.CreateIC("DISPLAY", nullptr, nullptr, nullptr);
        dc.SetMapMode(m_nMapMode);
        dc.DPtoLP(&pt);
    }
    return pt;
}

void CScrollView::ScrollToPosition(POINT pt) {
    CPoint dev(pt);
    if (m_nMapMode != MM_TEXT && m_nMapMode != 0) {
        CDC dc;
        dc.CreateIC("DISPLAY", nullptr, nullptr, nullptr);
        dc.SetMapMode(m_nMapMode);
        dc.LPtoDP(&dev);
        // In modes where y points up the sign is flipped, while bar positions still count down
        // from 0.
        dev.y = std::abs(dev.y);
    }
    CPoint now = GetDeviceScrollPosition();
    OnScrollBy(CSize(dev.x - now.x, dev.y - now.y));
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    if (m_nMapMode)
        pDC->SetMapMode(m_nMapMode);
    if (!pDC->IsPrinting()) {
        CPoint pos = GetDeviceScrollPosition();
        // With the vertical bar at 300 the document's origin lands 300 pixels above the client's
        // top. The offset is in device units, whatever the mapping mode.
        pDC->SetViewportOrg(-pos.x, -pos.y);
    }
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::UpdateBars() {
    if (m_bInsideUpdate || !m_hWnd)
        return;
    // ShowScrollBar below can resize the client and so reach UpdateBars again through OnSize; the
    // flag makes that nested call return.
    m_bInsideUpdate = true;
    // The client size without bars decides which bars are needed; a bar
    // shown takes room from the other direction.
    CRect client;
    GetClientRect(&client);
    DWORD style = GetStyle();
    int width = client.Width() + ((style & WS_VSCROLL) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
    int height = client.Height() + ((style & WS_HSCROLL) ? ::GetSystemMetrics(SM_CYHSCROLL) : 0);
    bool needH = m_totalDev.cx > width;
    bool needV = m_totalDev.cy > height;
    if (needH)
        height -= ::GetSystemMetrics(SM_CYHSCROLL);
    if (needV)
        width -= ::GetSystemMetrics(SM_CXVSCROLL);
    // Tested again with the bars' room gone: a total 95 wide fits a client of 100, but not the 83
    // left beside a 17 pixel vertical bar.
    needH = m_totalDev.cx > width;
    needV = m_totalDev.cy > height;
    CPoint pos = GetDeviceScrollPosition();
    auto apply = [&](int bar, bool need, int total, int page, int current) {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        // The range is inclusive and a bar stops at nMax - nPage + 1: a total of 1000 with 300
        // visible gives 0 to 999 and a last position of 700, to which a current 900 is cut.
        si.nMax = need ? total - 1 : 0;
        si.nPage = need ? static_cast<UINT>(page) : 0;
        si.nPos = need ? std::clamp(current, 0, std::max(0, total - page)) : 0;
        ShowScrollBar(bar, need);
        SetScrollInfo(bar, &si, TRUE);
    };
    apply(SB_HORZ, needH, m_totalDev.cx, width, pos.x);
    apply(SB_VERT, needV, m_totalDev.cy, height, pos.y);
    // Clamping can move the position without ScrollWindow shifting the pixels, so the whole client
    // is then redrawn.
    CPoint now = GetDeviceScrollPosition();
    if (now != pos)
        Invalidate();
    m_bInsideUpdate = false;
}

void CScrollView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    UpdateBars();
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
    DWORD style = GetStyle();
    CPoint pos = GetDeviceScrollPosition();
    CPoint want = pos;
    if (style & WS_HSCROLL)
        want.x = std::clamp(pos.x + sizeScroll.cx, 0, GetScrollLimit(SB_HORZ));
    if (style & WS_VSCROLL)
        want.y = std::clamp(pos.y + sizeScroll.cy, 0, GetScrollLimit(SB_VERT));
    if (want == pos)
        return FALSE;
    if (bDoScroll) {
        // The pixels move opposite to the position: going from 0 to 20 shifts them 20 up. The
        // uncovered strip is painted later, when the bars already hold the position OnPrepareDC
        // reads.
        ScrollWindow(pos.x - want.x, pos.y - want.y);
        if (want.x != pos.x)
            SetScrollPos(SB_HORZ, want.x);
        if (want.y != pos.y)
            SetScrollPos(SB_VERT, want.y);
    }
    return TRUE;
}

int CScrollView::ScrollAmount(int bar, UINT code, UINT pos) const {
    int line = bar == SB_HORZ ? m_lineDev.cx : m_lineDev.cy;
    CRect client;
    GetClientRect(&client);
    int page = bar == SB_HORZ ? client.Width() : client.Height();
    int now = GetScrollPos(bar);
    switch (code) {
    case SB_LINEUP:
        return -line;
    case SB_LINEDOWN:
        return line;
    case SB_PAGEUP:
        return -page;
    case SB_PAGEDOWN:
        return page;
    case SB_TOP:
        return -now;
    case SB_BOTTOM:
        // May overshoot the last position; OnScrollBy clamps it.
        return (bar == SB_HORZ ? m_totalDev.cx : m_totalDev.cy) - now;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        return static_cast<int>(pos) - now;
    default:
        return 0;
    }
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // A non-null pScrollBar means a scroll bar control sent this, not the window's own bar.
    if (pScrollBar)
        return CView::OnHScroll(nSBCode, nPos, pScrollBar);
    OnScrollBy(CSize(ScrollAmount(SB_HORZ, nSBCode, nPos), 0));
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (pScrollBar)
        return CView::OnVScroll(nSBCode, nPos, pScrollBar);
    OnScrollBy(CSize(0, ScrollAmount(SB_VERT, nSBCode, nPos)));
}

BOOL CScrollView::OnMouseWheel(UINT, short zDelta, CPoint) {
    // Three lines a notch, as the system scrolls text.
    int lines = -zDelta / 120 * 3;
    // A delta of 120 gives -3 lines, which is up; one of 60 divides to 0 and moves nothing.
    if (lines == 0)
        return FALSE;
    if (GetStyle() & WS_VSCROLL)
        return OnScrollBy(CSize(0, lines * m_lineDev.cy));
    return OnScrollBy(CSize(lines * m_lineDev.cx, 0));
}

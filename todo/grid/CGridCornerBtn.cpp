/*
 * Paints the corner where the two headings meet and lets the user drag its edges to size them.
 * While no drag is on, OnMouseMove decides from the pointer's place which edges can be dragged and
 * sets the two size flags. These flags then choose the cursor and, once sizing has begun, which
 * heading follows the pointer.
 */
#include "todo/grid/CGridCornerBtn.h"

#include "platform/gdi/GdiDefs.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/GridState.h"

CGridCornerBtn::CGridCornerBtn(GridState* state, CGridCtrl* grid)
    : CGridHeadingWnd(state, grid, CGridCtrl::kSectionCorner, -1, -1) {}

void CGridCornerBtn::Paint(CDC* dc) {
    const GridState& s = *m_state;
    m_grid->OnPrepareSectionDC(dc, CGridCtrl::kSectionCorner);
    RECT client;
    GetClientRect(&client);
    CGridCell cell;
    int right = client.right;
    // The extra row headings are the first columns, laid from the right edge leftwards so the last
    // one touches the cells. The corner cell gets the width that remains.
    for (int k = s.extraRowHeadings - 1; k >= 0; --k) {
        int w = s.ColWidth(k);
        m_grid->PaintCell(dc, RECT{right - w, 0, right, client.bottom}, k, -1, cell, 0, 0);
        right -= w;
    }
    m_grid->PaintCell(dc, RECT{0, 0, right, client.bottom}, -1, -1, cell, 0, 0);
    dc->FillSolidRect(0, client.bottom - 1, client.right, 1, RGB(0, 0, 0));
    dc->FillSolidRect(client.right - 1, 0, 1, client.bottom, RGB(0, 0, 0));
}

void CGridCornerBtn::OnMouseMove(UINT, CPoint point) {
    GridState& s = *m_state;
    if (m_sizing) {
        // Painting is off while one or both headings change, each with its own layout;
        // SetPaintMode then redraws once.
        s.paintOn = 0;
        if (m_sizeHeight && point.y != s.topHeadingHeight)
            m_grid->SetTopHeadingHeight(point.y);
        if (m_sizeWidth && point.x != s.sideHeadingWidth)
            m_grid->SetSideHeadingWidth(point.x);
        m_grid->SetPaintMode(1);
        return;
    }
    if (s.sizingMode <= 0)
        return;
    RECT client;
    GetClientRect(&client);
    m_sizeHeight = m_sizeWidth = 0;
    // The 8-pixel corner zone is tested before the 5-pixel edges, which would otherwise claim it
    // for one direction.
    if (point.x > client.right - 8 && point.y > client.bottom - 8 &&
        m_grid->OnCanSizeTopHeading() && m_grid->OnCanSizeSideHeading()) {
        m_sizeHeight = m_sizeWidth = 1;
    } else if (point.y > client.bottom - 5 && m_grid->OnCanSizeTopHeading()) {
        m_sizeHeight = 1;
    } else if (point.x > client.right - 5 && m_grid->OnCanSizeSideHeading()) {
        m_sizeWidth = 1;
    }
    m_onDivider = m_sizeHeight || m_sizeWidth;
    // Called directly so the cursor changes with the flags at once.
    OnSetCursor(this, 0, 0);
}

void CGridCornerBtn::OnClick(int, int, int down) {
    m_grid->OnCornerLClick(down);
}

void CGridCornerBtn::OnRClick(int, int, int down) {
    m_grid->OnCornerRClick(down);
}

// A release ends either a drag or a click, and the mouse capture is given up in both cases.
void CGridCornerBtn::OnLButtonUp(UINT, CPoint) {
    if (m_sizing) {
        EndSizing();
    } else {
        m_grid->OnCornerLClick(0);
    }
    ::ReleaseCapture();
}

void CGridCornerBtn::EndSizing() {
    m_sizing = 0;
    m_grid->UpdateChildren();
}

void CGridCornerBtn::OnLButtonDblClk(UINT, CPoint) {
    m_grid->OnCornerDblClick();
}

BOOL CGridCornerBtn::OnSetCursor(CWnd*, UINT, UINT) {
    LPCSTR shape = m_sizeHeight && m_sizeWidth ? IDC_SIZENWSE
                   : m_sizeWidth               ? IDC_SIZEWE
                   : m_sizeHeight              ? IDC_SIZENS
                                               : IDC_ARROW;
    ::SetCursor(::LoadCursor(nullptr, shape));
    // TRUE stops further processing, which could set another cursor.
    return TRUE;
}

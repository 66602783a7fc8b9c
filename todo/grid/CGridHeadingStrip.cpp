/*
 * Turns pointer movement along one axis into sizing and click reports. Moving without a drag looks
 * for a divider and records its index and extent; a press then starts the drag, later moves store
 * new extents, and EndSizing commits the last one through the hooks and lays the grid out again.
 * Positions count from the first shown row or column.
 */
#include "todo/grid/CGridHeadingStrip.h"

#include <algorithm>

#include "todo/grid/CGridArea.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/GridState.h"

int CGridHeadingStrip::IndexAt(int pos) const {
    int end = 0;
    for (int i = First(); i < Count(); ++i) {
        end += Extent(i);
        if (pos < end)
            return i;
    }
    return -1;
}

void CGridHeadingStrip::OnMouseMove(UINT, CPoint point) {
    const int pos = Along(point);
    if (m_sizing) {
        int extent;
        // With uniform rows the pointer's distance is shared by the rows down to the dragged one:
        // the third shown row pulled to 90 makes each 30. Otherwise the extent changes by the
        // distance moved since the press.
        if (Uniform())
            extent = std::max(pos / (m_sizeIndex - First() + 1), 4);
        else
            extent = std::max(m_startExtent - (m_startPos - pos), 0);
        // The hook may change `extent`, so the comparison and the store come after it.
        OnSizing(m_sizeIndex, extent);
        if (extent != Extent(m_sizeIndex)) {
            StoreExtent(m_sizeIndex, extent);
            Invalidate(FALSE);
            UpdateWindow();
            // Only in mode 2 do the cells follow the drag; otherwise they wait for the Relayout in
            // EndSizing.
            if (m_state->sizingMode == 2 && m_grid->GetArea()) {
                m_grid->GetArea()->Invalidate(FALSE);
                m_grid->GetArea()->UpdateWindow();
            }
        }
        return;
    }
    if (Count() < 1)
        return;
    RECT client;
    GetClientRect(&client);
    const int clientEnd = m_rows ? client.bottom : client.right;
    int divider = 0;
    for (int i = First(); i < Count() && divider <= clientEnd; ++i) {
        divider += Extent(i);
        // The pointer counts as on a divider within two pixels to either side.
        if (divider - 3 < pos && pos < divider + 3) {
            int index = i;
            // A collapsed row or column under the divider is the one to
            // pull open.
            while (!Uniform() && index + 1 < Count() && Extent(index + 1) < 3)
                ++index;
            if (!OnCanSize(index) || m_state->sizingMode < 1)
                return;
            ::SetCursor(::LoadCursor(nullptr, m_sizeCursor));
            m_onDivider = 1;
            m_sizeIndex = index;
            m_startExtent = Extent(index);
            m_startPos = pos;
            return;
        }
        if (pos < divider)
            break;
    }
    if (m_onDivider) {
        m_onDivider = 0;
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    }
}

void CGridHeadingStrip::CellAt(CPoint point, int& col, int& row) const {
    const int index = IndexAt(Along(point));
    col = m_rows ? -1 : index;
    row = m_rows ? index : -1;
}

// Replaces the position noted while hovering, so the drag is measured from the press itself.
void CGridHeadingStrip::BeginSizing(CPoint point) {
    m_startPos = Along(point);
}

void CGridHeadingStrip::OnLButtonUp(UINT, CPoint point) {
    if (!m_sizing) {
        int col, row;
        CellAt(point, col, row);
        OnClick(col, row, 0);
        return;
    }
    // Must come before the release: ReleaseCapture sends a capture change, and OnCaptureChanged
    // would end a drag still marked as running a second time.
    EndSizing();
    ::ReleaseCapture();
}

void CGridHeadingStrip::EndSizing() {
    m_sizing = 0;
    m_onDivider = 0;
    int extent = Extent(m_sizeIndex);
    OnSized(m_sizeIndex, extent);
    SetExtent(m_sizeIndex, std::max(extent, 0));
    m_grid->Relayout();
}

void CGridHeadingStrip::OnLButtonDblClk(UINT, CPoint point) {
    if (!m_onDivider)
        OnDblClick(IndexAt(Along(point)));
}

// TRUE stops the default handling, which could set another cursor over this one.
BOOL CGridHeadingStrip::OnSetCursor(CWnd*, UINT, UINT) {
    ::SetCursor(::LoadCursor(nullptr, m_onDivider ? m_sizeCursor : IDC_ARROW));
    return TRUE;
}

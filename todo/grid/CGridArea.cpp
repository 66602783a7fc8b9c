/*
 * Paints the grid's cells in a child window and scrolls them. Changed cells are collected as
 * ranges in m_hints, and PaintHints draws those in view and empties the collection. Paint chooses
 * the surface: the window itself, or a bitmap that keeps the last picture and is then copied to
 * the window. DrawCell queues plain borders, which DrawGridLines draws after the cells. Position
 * and current cell come from the GridState shared with the control, whose prev fields tell
 * UpdateView what has moved.
 */
#include "todo/grid/CGridArea.h"

#include <algorithm>

#include "platform/framework/CClientDC.h"
#include "platform/framework/CPaintDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiDefs.h"
#include "platform/window/WinUser.h"
#include "todo/grid/CGridCtrl.h"
#include "todo/grid/GridState.h"

BOOL CGridArea::Create(CWnd* parent, UINT id) {
    // Without CS_DBLCLKS the window would get no double-click messages.
    return CWnd::Create(AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE,
                        CRect(0, 0, 1, 1), parent, id);
}

BOOL CGridArea::PreCreateWindow(CREATESTRUCT& cs) {
    // Clipping keeps the cell painting from running over child windows.
    cs.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    return CWnd::PreCreateWindow(cs);
}

BOOL CGridArea::OnEraseBkgnd(CDC*) {
    // Reports the background as erased, which avoids flicker; the cells and FillBackground cover
    // the area instead.
    return TRUE;
}

void CGridArea::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // Must be set before SetDoubleBuffer, which sizes the new bitmap by it.
    m_client = {0, 0, cx, cy};
    if (m_doubleBuffer)
        SetDoubleBuffer(1);
}

void CGridArea::OnSetFocus(CWnd* old) {
    CWnd::OnSetFocus(old);
    // Set before the redraw, because DrawCell reads it to decide on the focus frame.
    m_hasFocus = 1;
    m_state->currentCellMode = 1;
    RedrawRange(m_state->currentCol, m_state->currentRow, m_state->currentCol, m_state->currentRow);
}

void CGridArea::OnKillFocus(CWnd* next) {
    CWnd::OnKillFocus(next);
    m_hasFocus = 0;
    m_state->currentCellMode = 0;
    RedrawRange(m_state->currentCol, m_state->currentRow, m_state->currentCol, m_state->currentRow);
}

// Always drops the old bitmap first. If the new one can't be created it returns 1 and painting
// goes straight to the window.
int CGridArea::SetDoubleBuffer(int on) {
    m_buffer.DeleteObject();
    m_doubleBuffer = 0;
    if (!on)
        return 0;
    CClientDC dc(this);
    int w = std::max<int>(m_client.right, 1);
    int h = std::max<int>(m_client.bottom, 1);
    if (!m_buffer.CreateCompatibleBitmap(&dc, w, h))
        return 1;
    m_doubleBuffer = 1;
    if (!m_state->paintOn) {
        // PaintHints throws its hints away while painting is off, so this flag lets one pass
        // through to fill the new bitmap.
        m_forcePaint = 1;
        m_hints.AddRange(m_state->leftCol, m_state->topRow, m_state->numCols - 1,
                         m_state->numRows - 1);
        Paint(&dc, [&](CDC* target) { PaintHints(target); });
        m_forcePaint = 0;
    }
    return 0;
}

template <class PaintFn> void CGridArea::Paint(CDC* target, PaintFn paint) {
    if (!m_doubleBuffer) {
        paint(target);
        return;
    }
    CDC mem;
    mem.CreateCompatibleDC(target);
    CBitmap* old = mem.SelectObject(&m_buffer);
    paint(&mem);
    // The whole client area is copied, although `paint` may have drawn only a few cells: the
    // bitmap still holds the rest from earlier passes.
    target->BitBlt(0, 0, m_client.right, m_client.bottom, &mem, 0, 0, SRCCOPY);
    // m_buffer must leave the DC before SetDoubleBuffer can delete it, as GDI does not delete a
    // selected bitmap.
    mem.SelectObject(old);
}

void CGridArea::FillBackground(CDC* dc, const RECT& r) {
    COLORREF back = m_state->gridDefault.GetBackColor();
    dc->FillSolidRect(&r, back == CGridCell::kNoColor ? RGB(255, 255, 255) : back);
}

void CGridArea::OnPaint() {
    CPaintDC paintDC(this);
    const GridState& s = *m_state;
    Paint(&paintDC, [&](CDC* dc) {
        if (s.numCols == 0 || s.numRows == 0) {
            FillBackground(dc, m_client);
            return;
        }
        RECT box = paintDC.m_ps.rcPaint;
        int col = -1, row = -1;
        int left = -1, top = -1, right = -1, bottom = -1;
        // The range runs from the first cell of the box to the last cell of the grid; PaintHints
        // stops at the window's edges by itself.
        if (m_grid->GetCellFromPoint(box.left, box.top, col, row) == 0) {
            left = col;
            top = row;
            right = s.numCols - 1;
            bottom = s.numRows - 1;
        } else {
            if (box.right >= m_client.right)
                right = s.numCols - 1;
            if (box.bottom >= m_client.bottom)
                bottom = s.numRows - 1;
            // A box that starts past the cells still covers the fill beside
            // and below them.
            left = std::max(s.leftCol, ColAtX(box.left));
            top = std::max(s.topRow, RowAtY(box.top));
            right = s.numCols - 1;
            bottom = s.numRows - 1;
        }
        m_hints.AddRange(left, top, right, bottom);
        PaintHints(dc);
    });
}

// Adds up heights from the top visible row: with rows of 20 and topRow 5, y 45 gives row 7. A y
// past the cells gives the last row, and a grid without rows gives -1.
int CGridArea::RowAtY(int y) const {
    const GridState& s = *m_state;
    int top = 0;
    for (int r = s.topRow; r < s.numRows; ++r) {
        top += s.RowHeight(r);
        if (y < top)
            return r;
        if (top > m_client.bottom)
            break;
    }
    return s.numRows - 1;
}

int CGridArea::ColAtX(int x) const {
    const GridState& s = *m_state;
    int left = 0;
    for (int c = s.leftCol; c < s.numCols; ++c) {
        left += s.ColWidth(c);
        if (x < left)
            return c;
    }
    return s.numCols - 1;
}

void CGridArea::PaintHints(CDC* dc) {
    GridState& s = *m_state;
    m_grid->OnPrepareSectionDC(dc, CGridCtrl::kSectionCells);
    int left, top, right, bottom;
    if ((!s.paintOn && !m_forcePaint) || !m_hints.GetBounds(left, top, right, bottom)) {
        // Hints that come while painting is off are dropped, not kept for later.
        m_hints.Clear();
        return;
    }
    left = std::max(left, s.leftCol);
    top = std::max(top, s.topRow);
    right = std::min(right, s.numCols - 1);
    bottom = std::min(bottom, s.numRows - 1);
    CFont* oldFont = s.defFont ? dc->SelectObject(CFont::FromHandle(s.defFont)) : nullptr;
    m_batchLines = true;
    int width = m_client.right;
    int height = m_client.bottom;
    // RequestMoreRows can add rows during the loop. Once the count differs, every later cell is
    // drawn, hinted or not, as the new rows have no hints.
    int rowsAtStart = s.numRows;
    int y = 0;
    for (int r = s.topRow; r < top; ++r)
        y += s.RowHeight(r);
    int row = top;
    for (; row <= bottom && y < height; ++row) {
        int h = s.RowHeight(row);
        if (h == 0)
            continue;
        int x = 0;
        for (int c = s.leftCol; c < left; ++c)
            x += s.ColWidth(c);
        int col = left;
        for (; col <= right && x < width; ++col) {
            int w = s.ColWidth(col);
            if (w == 0)
                continue;
            if (m_hints.Contains(col, row) || s.numRows != rowsAtStart) {
                int start = 0, jc = 0, jr = 0;
                CGridCell raw;
                m_grid->GetCell(col, row, raw);
                // A joined block is drawn whole, from its start cell, and only once. With a block
                // starting at column 1, row 3, a hint on any of its cells draws that start cell,
                // and IsDrawn then skips the others.
                if (raw.GetJoin(start, jc, jr) == 0) {
                    int sc = start ? col : jc;
                    int sr = start ? row : jr;
                    if (!m_hints.IsDrawn(sc, sr)) {
                        m_hints.MarkDrawn(sc, sr);
                        RECT block;
                        m_grid->GetCellRect(sc, sr, block);
                        DrawCell(dc, block, sc, sr);
                    }
                } else {
                    DrawCell(dc, RECT{x, y, x + w, y + h}, col, row);
                }
            }
            x += w;
        }
        // The loop ran out of columns before the window's edge, so the rest of the row is filled.
        if (col >= s.numCols && x < width)
            FillBackground(dc, RECT{x, y, width, y + h});
        if (row == s.numRows - 1) {
            int before = s.numRows;
            // Reaching the last row asks for one more. When rows arrive, `bottom` moves down by
            // one so the loop goes on to the next row, which may ask again until the window is
            // full.
            m_grid->RequestMoreRows(1);
            if (s.numRows > before)
                ++bottom;
        }
        y += h;
    }
    if (row >= s.numRows && y < height)
        FillBackground(dc, RECT{0, y, width, height});
    // Lines come after all cells, so that no cell's fill covers its neighbour's border.
    m_batchLines = false;
    DrawGridLines(dc);
    if (oldFont)
        dc->SelectObject(oldFont);
    m_hints.Clear();
}

void CGridArea::DrawGridLines(CDC* dc) {
    if (m_vertical.empty() && m_horizontal.empty())
        return;
    // Sorting puts segments of one line side by side, and those that touch or overlap become one:
    // 0 to 20 and 20 to 40 at the same x give a single stroke from 0 to 40.
    auto merge = [](std::vector<Segment>& lines) {
        std::sort(lines.begin(), lines.end(), [](const Segment& a, const Segment& b) {
            return a.along != b.along ? a.along < b.along : a.from < b.from;
        });
        std::vector<Segment> out;
        for (const Segment& l : lines) {
            if (!out.empty() && out.back().along == l.along && l.from <= out.back().to)
                out.back().to = std::max(out.back().to, l.to);
            else
                out.push_back(l);
        }
        lines.swap(out);
    };
    merge(m_vertical);
    merge(m_horizontal);
    CGdiObject* old = dc->SelectStockObject(BLACK_PEN);
    for (const Segment& l : m_vertical) {
        dc->MoveTo(l.along, l.from);
        // LineTo leaves out its end point, which suits `to`, the first pixel past the cell.
        dc->LineTo(l.along, l.to);
    }
    for (const Segment& l : m_horizontal) {
        dc->MoveTo(l.from, l.along);
        dc->LineTo(l.to, l.along);
    }
    if (old)
        dc->SelectObject(old);
    m_vertical.clear();
    m_horizontal.clear();
}

void CGridArea::DrawCell(CDC* dc, const RECT& rect, int col, int row) {
    GridState& s = *m_state;
    bool current, highlighted = false;
    if (s.rowSelection) {
        // With row selection the current cell is not highlighted itself, only the rest of its row.
        current = row == s.currentRow && col == s.currentCol;
        highlighted = row == s.currentRow && !current;
    } else {
        current = row == s.currentRow && col == s.currentCol;
    }
    if (s.multiSelect && !current && m_grid->GetMultiSelect().IsSelected(col, row))
        highlighted = true;
    m_grid->GetCellWithDefaults(col, row, m_cell);
    RECT inner;
    int border = m_cell.GetBorder();
    // Only borders made of the four low bits are queued; any other value, 0 included, goes to
    // DrawBorder at once.
    if (m_batchLines && border > 0 && (border & ~0x0F) == 0) {
        inner = rect;
        m_grid->GetBorderInset(inner, border);
        if (border & CGridCell::BorderLeft)
            m_vertical.push_back({rect.left, rect.top, rect.bottom});
        if (border & CGridCell::BorderRight)
            m_vertical.push_back({rect.right - 1, rect.top, rect.bottom});
        if (border & CGridCell::BorderTop)
            m_horizontal.push_back({rect.top, rect.left, rect.right});
        if (border & CGridCell::BorderBottom)
            m_horizontal.push_back({rect.bottom - 1, rect.left, rect.right});
    } else {
        m_grid->DrawBorder(dc, rect, inner, border);
    }
    CFont* oldFont = nullptr;
    if (m_cell.GetFont())
        oldFont = dc->SelectObject(CFont::FromHandle(m_cell.GetFont()));
    else if (s.defFont)
        oldFont = dc->SelectObject(CFont::FromHandle(s.defFont));
    m_grid->GetCellType(m_cell.GetCellType())
        ->Draw(dc, inner, m_cell, highlighted ? 1 : 0, current ? 1 : 0);
    if (oldFont)
        dc->SelectObject(oldFont);
    if (current && (m_hasFocus || s.findDialogOpen)) {
        COLORREF old = dc->SetTextColor(RGB(0, 0, 0));
        // DrawFocusRect inverts pixels, so it relies on the cell having just been repainted; a
        // second call over the same frame would erase it. The inner rectangle makes the frame two
        // pixels thick.
        dc->DrawFocusRect(&inner);
        RECT in = {inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1};
        dc->DrawFocusRect(&in);
        dc->SetTextColor(old);
    }
}

void CGridArea::RedrawRange(int left, int top, int right, int bottom, CDC* dc) {
    m_hints.AddRange(left, top, right, bottom);
    if (dc) {
        Paint(dc, [&](CDC* target) { PaintHints(target); });
        return;
    }
    // Without a window the hints stay collected for a later pass.
    if (!m_hWnd)
        return;
    CClientDC client(this);
    Paint(&client, [&](CDC* target) { PaintHints(target); });
}

// Compares the state with its prev fields, moves the pixels that stay visible and redraws the
// rest. The prev fields are not updated here, so they must still hold the old position when this
// is called.
void CGridArea::UpdateView(CDC* target) {
    GridState& s = *m_state;
    if (s.topRow < 0 || s.leftCol < 0) {
        Invalidate(TRUE);
        return;
    }
    // A move or scroll ends an edit: the editor would float over another
    // cell.  Taking the focus stores the text into the edited cell.
    if (m_edit.GetSafeHwnd() && ::GetFocus() == m_edit.GetSafeHwnd())
        SetFocus();
    int height = m_client.bottom;
    int width = m_client.right;
    int dr = s.topRow - s.prevTopRow;
    int dcol = s.leftCol - s.prevLeftCol;
    int dx = 0, dy = 0;
    auto rows = [&](int from, int to) {
        int sum = 0;
        for (int r = std::max(from, 0); r < to && r < s.numRows; ++r) {
            sum += s.RowHeight(r);
            // The caller only needs to know that the distance exceeds the window, so a long jump
            // does not add up every row.
            if (sum > height)
                break;
        }
        return sum;
    };
    auto cols = [&](int from, int to) {
        int sum = 0;
        for (int c = std::max(from, 0); c < to && c < s.numCols; ++c)
            sum += s.ColWidth(c);
        return sum;
    };
    if (dr != 0) {
        int sum = dr > 0 ? rows(s.prevTopRow, s.topRow) : rows(s.topRow, s.prevTopRow);
        // Nothing on screen can be reused after a jump longer than the window, so all of it is
        // repainted.
        if (sum > height) {
            Invalidate(FALSE);
            return;
        }
        // From topRow 5 to 7 with rows of 20, the pixels move up 40 and the rows in the lowest 40
        // are hinted. RowAtY counts from the new topRow, so it gives rows as they lie after the
        // scroll.
        if (dr > 0)
            m_hints.AddRange(s.leftCol, RowAtY(height - sum), s.numCols - 1, s.numRows - 1);
        else
            m_hints.AddRange(s.leftCol, s.topRow, s.numCols - 1, RowAtY(sum));
        dy = dr > 0 ? -sum : sum;
    }
    if (dcol != 0) {
        int sum = dcol > 0 ? cols(s.prevLeftCol, s.leftCol) : cols(s.leftCol, s.prevLeftCol);
        if (sum > width) {
            Invalidate(FALSE);
            return;
        }
        if (dcol > 0)
            m_hints.AddRange(ColAtX(width - sum), s.topRow, s.numCols - 1, s.numRows - 1);
        else
            m_hints.AddRange(s.leftCol, s.topRow, ColAtX(sum), s.numRows - 1);
        dx = dcol > 0 ? -sum : sum;
    }

    bool cellMoved = s.currentRow != s.prevCurrentRow || s.currentCol != s.prevCurrentCol;
    bool scrolled = dr != 0 || dcol != 0;
    int lastCol = s.numCols - 1;
    int lastRow = s.numRows - 1;
    if (!cellMoved) {
        m_hints.AddCell(s.currentCol, s.currentRow);
    } else if (!scrolled) {
        // The highlight spans the row, so the old and the new row are redrawn in full.
        if (s.rowSelection) {
            m_hints.AddRange(s.leftCol, s.prevCurrentRow, lastCol, s.prevCurrentRow);
            m_hints.AddRange(s.leftCol, s.currentRow, lastCol, s.currentRow);
        } else {
            m_hints.AddCell(s.prevCurrentCol, s.prevCurrentRow);
            m_hints.AddCell(s.currentCol, s.currentRow);
        }
    } else {
        if (dr > 0)
            m_hints.AddRange(s.leftCol, s.prevCurrentRow, lastCol, lastRow);
        else if (dr < 0)
            m_hints.AddRange(s.leftCol, s.topRow, lastCol, s.prevCurrentRow);
        if (dcol > 0)
            m_hints.AddRange(s.prevCurrentCol, s.topRow, lastCol, lastRow);
        else if (dcol < 0)
            m_hints.AddRange(s.leftCol, s.topRow, s.prevCurrentCol, lastRow);
        m_hints.AddCell(s.prevCurrentCol, s.prevCurrentRow);
        m_hints.AddCell(s.currentCol, s.currentRow);
    }
    int anchorCol, anchorRow;
    if (s.multiSelect && m_grid->GetMultiSelect().GetAnchor(anchorCol, anchorRow) == 0) {
        // The selection reaches from the anchor to the current cell, so a move changes only the
        // columns and rows between the old and new positions. With the anchor at column 1, row 1,
        // moving from column 3 to 4 in row 3 hints columns 3 to 4 of rows 1 to 3, then columns 1
        // to 4 of row 3.
        int c1 = std::min(s.prevCurrentCol, s.currentCol);
        int c2 = std::max(s.prevCurrentCol, s.currentCol);
        int r1 = std::min({anchorRow, s.prevCurrentRow, s.currentRow});
        int r2 = std::max({anchorRow, s.prevCurrentRow, s.currentRow});
        int rc1 = std::min({anchorCol, s.prevCurrentCol, s.currentCol});
        int rc2 = std::max({anchorCol, s.prevCurrentCol, s.currentCol});
        int rr1 = std::min(s.prevCurrentRow, s.currentRow);
        int rr2 = std::max(s.prevCurrentRow, s.currentRow);
        if (s.rowSelection) {
            c1 = rc1 = s.leftCol;
            c2 = rc2 = lastCol;
        }
        m_hints.AddRange(c1, r1, c2, r2);
        m_hints.AddRange(rc1, rr1, rc2, rr2);
    }

    auto paint = [&](CDC* dc) {
        Paint(dc, [&](CDC* buffer) {
            // Scrolling comes first, as the hints describe the cells at their new places; drawn
            // earlier, they would be shifted along with the old pixels.
            if (dx || dy)
                buffer->ScrollDC(dx, dy, &m_client, &m_client, nullptr, nullptr);
            PaintHints(buffer);
        });
    };
    if (target) {
        paint(target);
    } else if (m_hWnd) {
        CClientDC client(this);
        paint(&client);
    }
}

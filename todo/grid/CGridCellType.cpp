/*
 * Draws a cell's text and optional bitmap, prints the cell through a memory bitmap, measures its
 * text and notes which cell has the focus. Draw picks text or label and hands it to DrawString,
 * which sets font and colours on the DC, puts the bitmap at the left and then writes the string.
 * Print runs the virtual Draw on a memory DC and stretches the result to the target. Attach has to
 * supply the grid state before the default font or the current-cell highlight can take effect.
 */
#include "todo/grid/CGridCellType.h"

#include <algorithm>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiDefs.h"
#include "todo/grid/GridState.h"

void CGridCellType::PickColors(const CGridCell& cell, int selected, int current, COLORREF& text,
                               COLORREF& back) const {
    // Bit 2 of the current-cell mode makes the current cell use the highlight colours even when it
    // is not selected.
    bool highlight = selected || (current && m_state && (m_state->currentCellMode & 2));
    text = highlight ? cell.GetHTextColor() : cell.GetTextColor();
    back = highlight ? cell.GetHBackColor() : cell.GetBackColor();
    // A cell drawn with no defaults under it still needs colours.
    if (text == CGridCell::kNoColor)
        text = RGB(0, 0, 0);
    if (back == CGridCell::kNoColor)
        back = RGB(255, 255, 255);
}

// Fits the bitmap into the cell less 2 pixels on each side, keeping its proportions, and returns
// the width used with both margins. A 100 x 50 bitmap in a cell 40 wide and 24 high first becomes
// 40 x 20 to fit the height, then 36 x 18 to fit the width, and 40 is returned. A missing or empty
// bitmap takes no room and gives 0.
int CGridCellType::DrawBitmap(CDC* dc, const RECT& rect, const CGridCell& cell, COLORREF back) {
    CBitmap* bitmap = static_cast<CBitmap*>(CGdiObject::FromHandle(cell.GetBitmap()));
    BITMAP bm = {};
    if (!bitmap || !bitmap->GetBitmap(&bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return 0;
    int height = rect.bottom - rect.top;
    int width = rect.right - rect.left;
    int w = bm.bmWidth;
    int h = bm.bmHeight;
    bool scaled = false;
    if (h > height - 4 && height > 4) {
        w = std::max(1, w * (height - 4) / h);
        h = height - 4;
        scaled = true;
    }
    if (w > width - 4 && width > 4) {
        h = std::max(1, h * (width - 4) / w);
        w = width - 4;
        scaled = true;
    }
    CDC mem;
    mem.CreateCompatibleDC(dc);
    CBitmap* old = mem.SelectObject(bitmap);
    // The top-left pixel's colour is the transparent one.
    CBrush brush;
    brush.CreateSolidBrush(back);
    CBrush* oldBrush = mem.SelectObject(&brush);
    mem.ExtFloodFill(0, 0, mem.GetPixel(0, 0), FLOODFILLSURFACE);
    // The local brush must be out of the DC before it is destroyed.
    mem.SelectObject(oldBrush);
    RECT strip = {rect.left, rect.top, rect.left + w + 4, rect.bottom};
    dc->FillSolidRect(&strip, back);
    int y = scaled ? rect.top + 2 : rect.top + (height - h) / 2;
    dc->StretchBlt(rect.left + 2, y, w, h, &mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    mem.SelectObject(old);
    return w + 4;
}

int CGridCellType::Draw(CDC* dc, RECT& rect, CGridCell& cell, int selected, int current) {
    // An unset parameter is -1, which has every bit set; raising it to 0 keeps it from switching
    // on every option.
    int param = std::max(cell.GetCellTypeEx(), 0);
    const CString& text = (m_drawLabel || (param & 8)) ? cell.GetLabel() : cell.GetText();
    return DrawString(dc, rect, cell, text, selected, current);
}

// Without a font of its own the cell is drawn in whatever font the DC already holds, so the caller
// selects the default one first. The DC's colours and font and the rectangle's left edge are put
// back before returning.
int CGridCellType::DrawString(CDC* dc, RECT& rect, CGridCell& cell, const CString& text,
                              int selected, int current) {
    int param = std::max(cell.GetCellTypeEx(), 0);
    CFont* oldFont = nullptr;
    if (cell.GetFont())
        oldFont = dc->SelectObject(CFont::FromHandle(cell.GetFont()));
    COLORREF textColor, backColor;
    PickColors(cell, selected, current, textColor, backColor);
    COLORREF oldText = dc->SetTextColor(textColor);
    COLORREF oldBack = dc->SetBkColor(backColor);
    int savedLeft = rect.left;
    // The text gets what is left of the rectangle, so alignment and clipping below start after the
    // bitmap.
    if (cell.GetBitmap())
        rect.left += DrawBitmap(dc, rect, cell, backColor);

    CSize extent = dc->GetTextExtent(text);
    int align = std::max(cell.GetAlignment(), 0);
    const int x = CGridCell::AlignedStart(align, false, rect.left, rect.right, extent.cx, 3);
    const int y = CGridCell::AlignedStart(align, true, rect.top, rect.bottom, extent.cy, 1);

    // Wrapping wins over the ellipsis when both bits are set. DrawText paints behind the words at
    // most, so the whole rectangle is filled first; the other branches fill through ETO_OPAQUE.
    if (param & 2) {
        dc->FillSolidRect(&rect, backColor);
        RECT wrap = rect;
        dc->DrawText(text, &wrap, DT_WORDBREAK | DT_NOPREFIX);
    } else if ((param & 4) && rect.right - rect.left < extent.cx + 6) {
        CSize dots = dc->GetTextExtent("...");
        // Room for the dots is cut off the right end. With a rectangle from 0 to 50, text 80 wide
        // and dots 9 wide, the text is clipped at 38 and the dots fill 38 to 50.
        int newRight = std::max(rect.right - (dots.cx + 3), savedLeft + 1);
        RECT clip = {rect.left, rect.top, newRight, rect.bottom};
        dc->ExtTextOut(rect.left + 3, y, ETO_CLIPPED | ETO_OPAQUE, &clip, text, nullptr);
        RECT dotsRect = {newRight, rect.top, newRight + 3 + dots.cx, rect.bottom};
        dc->ExtTextOut(newRight + 1, y, ETO_CLIPPED | ETO_OPAQUE, &dotsRect, "...", 3, nullptr);
    } else {
        dc->ExtTextOut(x, y, ETO_CLIPPED | ETO_OPAQUE, &rect, text, nullptr);
    }
    rect.left = savedLeft;
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
    if (oldFont)
        dc->SelectObject(oldFont);
    return 0;
}

// Width and height are the size the cell is drawn at, and the rectangle is the size it is
// stretched to on the target. Both are raised to at least 1 so the bitmap can be created.
int CGridCellType::Print(CDC* dc, RECT& rect, CGridCell& cell, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // A colour bitmap of its own rather than one like the target: a memory
    // DC made like a printer has no pixels to draw into, and every cell
    // would print black.
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    CBitmap* oldBitmap = mem.SelectObject(&bitmap);
    CFont* oldFont = nullptr;
    // A new memory DC holds the system font, so the grid's default has to be selected for cells
    // without their own.
    if (!cell.GetFont() && m_state && m_state->defFont)
        oldFont = mem.SelectObject(CFont::FromHandle(m_state->defFont));
    RECT inner = {0, 0, width, height};
    Draw(&mem, inner, cell, 0, 0);
    dc->StretchBlt(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, &mem, 0, 0,
                   width, height, SRCCOPY);
    if (oldFont)
        mem.SelectObject(oldFont);
    mem.SelectObject(oldBitmap);
    return 0;
}

int CGridCellType::OnGotFocus(int col, int row, CGridCell&) {
    m_hasFocus = 1;
    m_focusCol = col;
    m_focusRow = row;
    return 0;
}

// The focus column and row keep their last values; the flag alone tells whether they count.
int CGridCellType::OnLostFocus(int, int, CGridCell&) {
    m_hasFocus = 0;
    return 0;
}

// Measures the text, not the label, on one line and without margins. The font is the cell's, then
// the grid default, then the DC's own.
int CGridCellType::MeasureText(CDC* dc, SIZE& size, CGridCell& cell) {
    HFONT font = cell.GetFont() ? cell.GetFont() : (m_state ? m_state->defFont : nullptr);
    CFont* old = font ? dc->SelectObject(CFont::FromHandle(font)) : nullptr;
    CSize extent = dc->GetTextExtent(cell.GetText());
    size.cx = extent.cx;
    size.cy = extent.cy;
    if (old)
        dc->SelectObject(old);
    return 0;
}

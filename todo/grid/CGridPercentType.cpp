/*
 * Draws a percent cell by writing the same text twice at the same place, once clipped to the
 * filled part in highlight colours and once clipped to the rest in the cell's own colours. A
 * letter that straddles the bar's end is thus split cleanly between the two.
 */
#include "todo/grid/CGridPercentType.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiDefs.h"

int CGridPercentType::Draw(CDC* dc, RECT& rect, CGridCell& cell, int selected, int current) {
    // Text without a leading number reads as 0, and "150" is held to 100, so the bar stays inside
    // the cell.
    long value = std::clamp(std::atol(cell.GetText()), 0L, 100L);
    CString text;
    if (cell.GetCellTypeEx() == 1)
        text = cell.GetLabel();
    else
        text.Format("%% %ld", value);
    CFont* oldFont = nullptr;
    // The font goes in before the text is measured, or the alignment below would use the wrong
    // extent.
    if (cell.GetFont())
        oldFont = dc->SelectObject(CFont::FromHandle(cell.GetFont()));
    COLORREF textColor, backColor;
    PickColors(cell, selected, current, textColor, backColor);
    dc->FillSolidRect(&rect, backColor);

    CSize extent = dc->GetTextExtent(text);
    // A negative alignment becomes 0, because -1 would pass each of the bit tests below.
    int align = std::max(cell.GetAlignment(), 0);
    int x = (align & CGridCell::AlignCenter)  ? rect.left + (rect.right - rect.left - extent.cx) / 2
            : (align & CGridCell::AlignRight) ? rect.right - 3 - extent.cx
                                              : rect.left + 3;
    int y = (align & CGridCell::AlignVCenter)  ? rect.top + (rect.bottom - rect.top - extent.cy) / 2
            : (align & CGridCell::AlignBottom) ? rect.bottom - 1 - extent.cy
                                               : rect.top + 1;
    // A cell 200 pixels wide with value 45 fills 90 pixels.
    int barRight = rect.left + static_cast<int>((rect.right - rect.left) * value / 100);
    COLORREF hText =
        cell.GetHTextColor() == CGridCell::kNoColor ? RGB(255, 255, 255) : cell.GetHTextColor();
    COLORREF hBack =
        cell.GetHBackColor() == CGridCell::kNoColor ? RGB(0, 0, 128) : cell.GetHBackColor();
    COLORREF oldText = dc->SetTextColor(hText);
    COLORREF oldBack = dc->SetBkColor(hBack);
    // One pixel is left free above and below, where the background filled earlier shows through.
    RECT bar = {rect.left, rect.top + 1, barRight, rect.bottom - 1};
    if (bar.right > bar.left)
        dc->ExtTextOut(x, y, ETO_CLIPPED | ETO_OPAQUE, &bar, text, nullptr);
    if (value < 100) {
        dc->SetTextColor(textColor);
        dc->SetBkColor(backColor);
        RECT rest = {barRight, rect.top + 1, rect.right, rect.bottom - 1};
        dc->ExtTextOut(x, y, ETO_CLIPPED | ETO_OPAQUE, &rest, text, nullptr);
    }
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
    if (oldFont)
        dc->SelectObject(oldFont);
    return 0;
}

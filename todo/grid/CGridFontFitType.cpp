/*
 * Finds the font height at which a text fills its cell's width by guessing, scaling once and then
 * stepping, and draws with a temporary font of that height. Trial and final fonts are created with
 * the same settings, so the measured widths hold for the drawing.
 */
#include "todo/grid/CGridFontFitType.h"

#include <algorithm>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiDefs.h"

namespace {

CSize Measure(CDC* dc, const CString& face, int height, const CString& text) {
    CFont font;
    font.CreateFont(height, 0, 0, 0, FW_SEMIBOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
    CFont* old = dc->SelectObject(&font);
    CSize size = dc->GetTextExtent(text);
    // Deselected before `font` is destroyed, since GDI does not delete a font still selected into
    // a DC.
    dc->SelectObject(old);
    return size;
}

} // namespace

int CGridFontFitType::FitHeight(CDC* dc, const CString& text, int width, int cellHeight) {
    int n = text.GetLength();
    if (n == 0 || width <= 0)
        return 0;
    CString face;
    dc->GetTextFace(face);
    // First guess, one and a half times the room per character: width 100 and 10 characters give
    // 10 + 5 = 15.
    int height = std::max(width / n + (width / n) / 2, 1);
    CSize size = Measure(dc, face, height, text);
    // Text width grows roughly with height: 80 wide and 15 high in a width of 100 gives 15 * 100 /
    // 80 = 18.
    if (size.cx > 0)
        height = std::max(static_cast<int>(static_cast<long long>(size.cy) * width / size.cx), 1);
    size = Measure(dc, face, height, text);
    if (size.cx < width) {
        // Stops at the first height that reaches the width, hence the step back after it; 500
        // bounds the search.
        while (size.cx < width && height < 500)
            size = Measure(dc, face, ++height, text);
        --height;
    } else if (size.cx > width) {
        while (size.cx > width && height >= 2)
            size = Measure(dc, face, --height, text);
        --height;
    }
    if (height > cellHeight)
        height = cellHeight;
    // At least 2, so that 0 keeps meaning there was nothing to fit.
    return std::max(height, 2);
}

int CGridFontFitType::Draw(CDC* dc, RECT& rect, CGridCell& cell, int selected, int current) {
    int height = FitHeight(dc, cell.GetText(), rect.right - rect.left, rect.bottom - rect.top);
    if (height == 0) {
        // Nothing to fit: only the background.
        COLORREF textColor, backColor;
        PickColors(cell, selected, current, textColor, backColor);
        dc->FillSolidRect(&rect, backColor);
        return 0;
    }
    CString face;
    dc->GetTextFace(face);
    CFont fitted;
    fitted.CreateFont(height, 0, 0, 0, FW_SEMIBOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
    HFONT cellFont = cell.GetFont();
    cell.SetFont(static_cast<HFONT>(fitted.GetSafeHandle()));
    int result = DrawString(dc, rect, cell, cell.GetText(), selected, current);
    // The cell must not keep the handle of `fitted`, which dies with this call.
    cell.SetFont(cellFont);
    return result;
}

/*
 * Draws a scroll arrow as four one-pixel strips that grow from the tip, with the text or grey
 * system colour picked once for all of them.
 */
#include "platform/window/ScrollArrow.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/SystemMetrics.h"

namespace platform {

void DrawScrollArrow(CDC& dc, const RECT& r, ArrowDirection dir, bool enabled) {
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    COLORREF c = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    for (int i = 0; i < 4; ++i) {
        switch (dir) {
        case ArrowDirection::Up:
            // With cy at 10, strips 1, 3, 5 and 7 pixels wide land on rows 8 to 11, tip first.
            dc.FillSolidRect(cx - i, cy - 2 + i, 2 * i + 1, 1, c);
            break;
        case ArrowDirection::Down:
            dc.FillSolidRect(cx - i, cy + 1 - i, 2 * i + 1, 1, c);
            break;
        case ArrowDirection::Left:
            dc.FillSolidRect(cx - 2 + i, cy - i, 1, 2 * i + 1, c);
            break;
        case ArrowDirection::Right:
            dc.FillSolidRect(cx + 1 - i, cy - i, 1, 2 * i + 1, c);
            break;
        }
    }
}

} // namespace platform

/*
 * Cuts holes out of a rectangle by splitting the pieces left so far around each hole in turn,
 * which gives a list of rectangles that never overlap and is empty once the holes cover the area.
 */
#include "platform/display/internal/RectPieces.h"

#include <algorithm>

namespace platform {

std::vector<RECT> SubtractRects(const RECT& area, const std::vector<RECT>& holes) {
    std::vector<RECT> pieces;
    if (area.left < area.right && area.top < area.bottom)
        pieces.push_back(area);
    for (const RECT& h : holes) {
        if (h.left >= h.right || h.top >= h.bottom)
            continue;
        std::vector<RECT> next;
        for (const RECT& p : pieces) {
            if (h.left >= p.right || h.right <= p.left || h.top >= p.bottom || h.bottom <= p.top) {
                next.push_back(p);
                continue;
            }
            // Full-width bands above and below the hole, then what is left
            // beside it.
            LONG top = std::max(p.top, h.top), bottom = std::min(p.bottom, h.bottom);
            // Area 0,0-10,10 with hole 2,3-6,7 gives the bands 0,0-10,3 and 0,7-10,10, then the
            // sides 0,3-2,7 and 6,3-10,7; a hole that covers the piece adds nothing.
            if (p.top < h.top)
                next.push_back(RECT{p.left, p.top, p.right, h.top});
            if (h.bottom < p.bottom)
                next.push_back(RECT{p.left, h.bottom, p.right, p.bottom});
            if (p.left < h.left)
                next.push_back(RECT{p.left, top, h.left, bottom});
            if (h.right < p.right)
                next.push_back(RECT{h.right, top, p.right, bottom});
        }
        pieces.swap(next);
    }
    return pieces;
}

} // namespace platform

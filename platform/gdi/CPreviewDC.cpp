/*
 * Sets up a DC that carries a printer's capabilities but paints on a screen surface, then places
 * and scales the page there.
 */
#include "platform/gdi/CPreviewDC.h"

#include <cairo.h>

#include "platform/gdi/internal/DCData.h"

BOOL CPreviewDC::Create(CDC* printer, cairo_surface_t* screen, POINT pageOrigin, double scale,
                        const RECT* screenClip) {
    if (m_hDC || !printer || !printer->Data() || !screen || scale <= 0)
        return FALSE;
    auto* d = new platform::DCData;
    d->kind = platform::DCKind::Info;
    d->caps = printer->Data()->caps;
    Adopt(d);
    m_bPrinting = TRUE;
    if (!AttachToSurface(screen, POINT{0, 0}, screenClip))
        return FALSE;
    d->caps = printer->Data()->caps; // attaching took the screen's size
    // Must follow the restored caps, because the placement reads the printable-area offsets from
    // them.
    SetPagePlacement(pageOrigin, scale);
    return TRUE;
}

// May be called again after Create to move or zoom; a scale of zero or less leaves the old
// placement. At scale 0.25, 600 printer dots cover 150 pixels.
void CPreviewDC::SetPagePlacement(POINT pageOrigin, double scale) {
    platform::DCData* d = Data();
    if (!d || scale <= 0)
        return;
    d->scale = scale;
    d->offsetX = pageOrigin.x;
    d->offsetY = pageOrigin.y;
    // Device (0,0) is the corner of the printable area, as on paper.
    d->origin = POINT{d->caps.offsetX, d->caps.offsetY};
}

// Print preview: measures with a printer and draws on the screen.  Device
// units are the printer's dots, so layout code sees the printer's
// resolution, fonts and page; the page is painted scaled onto the screen
// surface at a given place and zoom.
#pragma once

#include "platform/gdi/CDC.h"

class CPreviewDC : public CDC {
public:
    // `printer`: the printer DC (or any DC) whose device is previewed; its
    // capabilities are copied.  The page's top-left corner lands at
    // `pageOrigin` on `screen` (surface pixels) and one printer dot is
    // `scale` pixels.  `screenClip` limits drawing, in surface pixels.
    BOOL Create(CDC* printer, cairo_surface_t* screen, POINT pageOrigin, double scale,
                const RECT* screenClip);
    // Moves or zooms the page on the screen.
    void SetPagePlacement(POINT pageOrigin, double scale);
};

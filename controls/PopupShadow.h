// The look the program's round pop-ups share (the start page's menus, the
// pages' notes): a box with rounded corners, drawn over a halftone shadow
// that darkens what lies below and to the right of it.
#pragma once

#include "platform/core/WinTypes.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"

class CDC;

class PopupShadow {
public:
    // Makes the checker brush of the shadow; FALSE when it cannot be made.
    BOOL Create();
    void Free();

    // Over what `dc` shows in a pop-up of `w` by `h` pixels: the shadow,
    // then the box with a black edge filled with `body`; the box leaves the
    // right and bottom 8 pixels to the shadow.  What `dc` had selected stays
    // selected.
    void Draw(CDC* dc, int w, int h, COLORREF body);

private:
    CBitmap m_checker;
    CBrush m_brush;
};

/*
 * Draws a rectangle's outline as one continuous path, changing pens halfway.
 */
#include "controls/TwoToneFrame.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"

void DrawTwoToneFrame(CDC* dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    CPen first(PS_SOLID, 1, topLeft);
    CPen second(PS_SOLID, 1, bottomRight);
    CPen* old = dc->SelectObject(&first);
    dc->MoveTo(r.left, r.bottom);
    dc->LineTo(r.left, r.top);
    dc->LineTo(r.right, r.top);
    dc->SelectObject(&second);
    // Goes on from the top right corner. LineTo leaves out its end point, so that corner takes the
    // second colour and the bottom left keeps the first.
    dc->LineTo(r.right, r.bottom);
    dc->LineTo(r.left, r.bottom);
    dc->SelectObject(old);
}

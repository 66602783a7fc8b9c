/*
 * The mouse handlers only change the count and invalidate the window; OnPaint redraws the whole
 * row from that count.
 */
#include "platform/demo/DemoClickPad.h"

#include "platform/framework/CPaintDC.h"

void CDemoClickPad::OnLButtonDown(UINT, CPoint) {
    ++clicks;
    Invalidate();
}

void CDemoClickPad::OnLButtonDblClk(UINT, CPoint) {
    clicks = 0;
    Invalidate();
}

void CDemoClickPad::OnPaint() {
    CPaintDC dc(this);
    for (int i = 0; i < clicks; ++i)
        dc.FillSolidRect(4 + i * 12, 4, 10, 10, RGB(200, 0, 0));
}

/*
 * The timer set at creation advances the count, and OnPaint turns it into a bar length.
 */
#include "platform/demo/DemoTicker.h"

#include "platform/framework/CPaintDC.h"

int CDemoTicker::OnCreate(LPCREATESTRUCT cs) {
    SetTimer(1, 100, nullptr);
    return CWnd::OnCreate(cs);
}

void CDemoTicker::OnTimer(UINT_PTR) {
    ++ticks;
    Invalidate();
}

void CDemoTicker::OnPaint() {
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    int steps = r.Width() / 10;
    // The extra one lets the full bar show before it restarts: with 31 steps, tick 31 fills it and
    // tick 32 gives 0.
    int shown = steps > 0 ? ticks % (steps + 1) : 0;
    dc.FillSolidRect(0, 0, shown * 10, r.Height(), RGB(0, 128, 0));
}

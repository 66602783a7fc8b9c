// Demo window: a bar that grows by one step on every tick of its 100 ms
// timer, starting over when it reaches the end.
#pragma once

#include "platform/framework/CWnd.h"

class CDemoTicker : public CWnd {
public:
    int ticks = 0;

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnTimer(UINT_PTR id) override;
    void OnPaint() override;
};

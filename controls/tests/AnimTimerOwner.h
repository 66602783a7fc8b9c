// The program's main window as the animation tests need it: as the main
// frame does, it hands its timer to the animation registry.
#pragma once

#include "controls/CAnimTimer.h"
#include "platform/framework/CWnd.h"

namespace ctltest {

// Ticks `registry` for the main window's timer message; false for any other
// message, and while there is no registry.
inline bool TickRegistry(CAnimTimer* registry, UINT message, WPARAM wParam) {
    return message == WM_TIMER && CAnimTimer::TickFor(registry, wParam);
}

// An owner window standing in for the main frame.
class AnimTimerOwner : public CWnd {
public:
    CAnimTimer* timer = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (TickRegistry(timer, message, wParam))
            return 0;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace ctltest

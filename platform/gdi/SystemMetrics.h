// System colours and metrics, fixed to the classic desktop defaults so that
// every layout is the same on every machine.  The screen size follows the
// virtual screen, which the window layer sets.
#pragma once

#include "platform/gdi/GdiDefs.h"

namespace platform {

class SystemMetrics {
public:
    static void SetScreenSize(int width, int height);
};

} // namespace platform

DWORD GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);
int GetSystemMetrics(int index);

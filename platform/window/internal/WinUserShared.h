// What the sources of WinUser.h's functions share: the window system they
// work on and a window's record by its handle.
#pragma once

#include "platform/window/WindowSystem.h"

namespace platform::winuser {

inline WindowSystem& WS() {
    return WindowSystem::Get();
}

inline WindowRecord* Rec(HWND h) {
    return WS().Find(h);
}

} // namespace platform::winuser

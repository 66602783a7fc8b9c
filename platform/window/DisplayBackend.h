// The one seam between the virtual screen and a real display.  Headless runs
// have no backend at all; an interactive run shows the screen through one.
#pragma once

#include <cstdint>

#include "platform/core/WinTypes.h"
#include "platform/window/InputEvent.h"

namespace platform {

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    // Copies the virtual screen's pixels to the display.  `pixels` are
    // 32-bit 0x00RRGGBB values (cairo's RGB24), `stride` bytes a row;
    // `dirty` is the part that changed since the last call.
    virtual void Present(const uint8_t* pixels, int width, int height, int stride,
                         const RECT& dirty) = 0;
    // The next event the OS has, without waiting; false when there is none.
    virtual bool PollEvent(InputEvent& ev) = 0;
    // Waits at most `timeoutMs` of real time for an event.  Only the
    // interactive message pump calls this, when it has nothing to do.
    virtual bool WaitEvent(InputEvent& ev, int timeoutMs) = 0;
    // Shows one of the standard cursors (IDC_* numbers) or a program cursor.
    virtual void SetCursorShape(int idc) = 0;
    // Puts the display's window in front of the others (the program asked
    // for the foreground, as a second start does of the running copy).
    virtual void BringToFront() {}
};

} // namespace platform

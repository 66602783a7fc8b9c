// The one seam between the virtual screen and a real display.  Headless runs
// have no backend at all; an interactive run shows the screen through one.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/window/InputEvent.h"
#include "platform/window/TopLevelView.h"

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

    // A backend that shows each top-level window as a window of the desktop
    // says so here; the window layer then tells it, before each Present,
    // which top-levels are shown (`tops`, topmost first).  True asks for
    // the whole screen to be presented again (a new OS window has nothing
    // in it yet).
    virtual bool ShowsTopLevels() const { return false; }
    virtual bool SyncTopLevels(const std::vector<TopLevelView>& tops) {
        (void)tops;
        return false;
    }
};

} // namespace platform

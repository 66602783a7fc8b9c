// What makes a run interactive: the virtual screen shown in an SDL window
// (the window is the screen's size, so a main frame that fills the work
// area fills it) with the OS input feeding the queue, and the OS clipboard
// in place of the in-memory one.  Open gives null, leaving the run
// headless, when no window can be shown (no display at all, for one).
// Destroying it goes back to headless.
#pragma once

#include <memory>
#include <string>

#include "platform/display/SdlDisplay.h"

namespace platform {

class InteractiveDisplay {
public:
    static std::unique_ptr<InteractiveDisplay> Open(const std::string& title, std::string& error);
    ~InteractiveDisplay();
    InteractiveDisplay(const InteractiveDisplay&) = delete;
    InteractiveDisplay& operator=(const InteractiveDisplay&) = delete;

    SdlDisplay& Display() { return *m_display; }

private:
    explicit InteractiveDisplay(std::unique_ptr<SdlDisplay> display);

    std::unique_ptr<SdlDisplay> m_display;
};

} // namespace platform

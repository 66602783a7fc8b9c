// What the demo programs share: their options, and a screen shown in a real
// window when there is a display, or headless on a frozen clock otherwise.
#pragma once

#include <memory>
#include <string>

#include "platform/display/InteractiveDisplay.h"

class CDemoSession {
public:
    // Reads `[--headless] [--screenshot FILE]`; false (usage printed) on
    // anything else.
    bool ParseArguments(int argc, char** argv);
    // Resets the virtual screen and opens the display titled `title`,
    // unless headless was asked for or there is no display; headless, the
    // clock is frozen so the scripted session repeats exactly.
    void Open(const char* title);
    bool Interactive() const { return m_display != nullptr; }

    std::string screenshot;

private:
    bool m_headless = false;
    std::unique_ptr<platform::InteractiveDisplay> m_display;
};

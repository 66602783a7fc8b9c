// What makes a run interactive: the program's windows shown as windows of
// the real desktop (the virtual screen takes the desktop's size and work
// area, and every shown top-level gets an OS window of its own) with the OS
// input feeding the queue, and the OS clipboard in place of the in-memory
// one.  Open gives null, leaving the run headless, when no window can be
// shown (no display at all, for one).  Destroying it goes back to headless.
#pragma once

#include <memory>
#include <string>

namespace platform {

class SdlDesktopDisplay;

class InteractiveDisplay {
public:
    // `title` is the application's name ("Quorvane").
    static std::unique_ptr<InteractiveDisplay> Open(const std::string& title, std::string& error);
    ~InteractiveDisplay();
    InteractiveDisplay(const InteractiveDisplay&) = delete;
    InteractiveDisplay& operator=(const InteractiveDisplay&) = delete;

    SdlDesktopDisplay& Display();

private:
    explicit InteractiveDisplay(std::unique_ptr<SdlDesktopDisplay> display);

    std::unique_ptr<SdlDesktopDisplay> m_display;
};

} // namespace platform

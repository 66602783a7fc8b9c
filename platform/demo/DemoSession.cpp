/*
 * Reads the demo options, then prepares the virtual screen and either a real display or a frozen
 * clock. ParseArguments has to run before Open, which acts on the headless flag it sets.
 */
#include "platform/demo/DemoSession.h"
#include "platform/framework/CWnd.h"

#include <cstdio>
#include <cstring>

#include "platform/core/Clock.h"
#include "platform/window/Desktop.h"

bool CDemoSession::ParseArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            m_headless = true;
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            // Takes the next argument as the file name and skips it in the loop; with no argument
            // left, the option ends in the usage message.
            screenshot = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--headless] [--screenshot FILE]\n", argv[0]);
            return false;
        }
    }
    return true;
}

void CDemoSession::Open(const char* title) {
    AfxInstallWindowHooks();
    platform::Desktop::Reset(640, 480);
    if (!m_headless) {
        std::string error;
        // A failure leaves m_display null, which also leads to the frozen clock below.
        m_display = platform::InteractiveDisplay::Open(title, error);
        if (!m_display)
            std::printf("No display to show a window on (%s); running headless instead.\n",
                        error.c_str());
    }
    if (!m_display) {
        // Headless, time moves only as the script says, from before any
        // window starts a timer.
        SYSTEMTIME start{2024, 5, 0, 6, 9, 0, 0, 0};
        platform::Clock::Freeze(start, 10000);
    }
}

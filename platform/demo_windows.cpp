// The platform demo in a real window: `make run` starts it until the
// program itself exists.  Without a display (or with --headless) it plays a
// short scripted session on the virtual screen instead and saves what the
// screen shows, so the run still shows the window layer at work.
//
//   platform_demo_windows [--headless] [--screenshot FILE]
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/InteractiveDisplay.h"
#include "platform/demo/DemoFrame.h"

using platform::Desktop;

namespace {

// What a user might do in the first second: click the pad twice, type in
// the field, let the timer run.
void PlayScript(CDemoFrame& frame) {
    Desktop::PumpUntilIdle();
    POINT pad = Desktop::ScreenPoint(frame.pad.m_hWnd, 5, 5);
    Desktop::Click(pad.x, pad.y);
    Desktop::Advance(1000); // apart, so not a double click
    Desktop::Click(pad.x + 12, pad.y);
    POINT typing = Desktop::ScreenPoint(frame.typing.m_hWnd, 50, 10);
    Desktop::Click(typing.x, typing.y);
    Desktop::Type("Hello from the headless demo");
    Desktop::Advance(1000);
}

} // namespace

int main(int argc, char** argv) {
    bool headless = false;
    std::string screenshot = "demo_windows.png";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--headless] [--screenshot FILE]\n", argv[0]);
            return 2;
        }
    }

    Desktop::Reset(640, 480);
    std::unique_ptr<platform::InteractiveDisplay> display;
    if (!headless) {
        std::string error;
        display = platform::InteractiveDisplay::Open(CDemoFrame::kTitle, error);
        if (!display)
            std::printf("No display to show a window on (%s); running headless instead.\n",
                        error.c_str());
    }

    if (!display) {
        // Headless, time moves only as the script says, from before the
        // frame starts its timer.
        SYSTEMTIME start{2024, 5, 0, 6, 9, 0, 0, 0};
        platform::Clock::Freeze(start, 10000);
    }

    CDemoFrame frame;
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    if (!frame.CreateFrame(work)) {
        std::fprintf(stderr, "The demo frame could not be created.\n");
        return 1;
    }
    if (display)
        return Desktop::RunUntilQuit();

    PlayScript(frame);
    if (!Desktop::SaveScreenshot(screenshot)) {
        std::fprintf(stderr, "Could not save the screen to %s.\n", screenshot.c_str());
        return 1;
    }
    std::printf("Clicks %d, typed \"%s\", timer ticks %d; the screen is in %s.\n", frame.pad.clicks,
                static_cast<LPCTSTR>(frame.typing.text), frame.ticker.ticks, screenshot.c_str());
    frame.DestroyWindow();
    return 0;
}

// The platform demo in a real window, built on demand (target
// platform_demo_windows) to try the window layer apart from the program,
// which `make run` starts.  Without a display (or with --headless) it plays a
// short scripted session on the virtual screen instead and saves what the
// screen shows, so the run still shows the window layer at work.
//
//   platform_demo_windows [--headless] [--screenshot FILE]
#include <cstdio>
#include <string>

#include "platform/demo/DemoFrame.h"
#include "platform/demo/DemoSession.h"
#include "platform/window/Desktop.h"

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
    CDemoSession session;
    session.screenshot = "demo_windows.png";
    if (!session.ParseArguments(argc, argv))
        return 2;
    session.Open(CDemoFrame::kTitle);

    CDemoFrame frame;
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    if (!frame.CreateFrame(work)) {
        std::fprintf(stderr, "The demo frame could not be created.\n");
        return 1;
    }
    if (session.Interactive())
        return Desktop::RunUntilQuit();

    PlayScript(frame);
    const std::string& screenshot = session.screenshot;
    if (!Desktop::SaveScreenshot(screenshot)) {
        std::fprintf(stderr, "Could not save the screen to %s.\n", screenshot.c_str());
        return 1;
    }
    std::printf("Clicks %d, typed \"%s\", timer ticks %d; the screen is in %s.\n", frame.pad.clicks,
                static_cast<LPCTSTR>(frame.typing.text), frame.ticker.ticks, screenshot.c_str());
    frame.DestroyWindow();
    return 0;
}

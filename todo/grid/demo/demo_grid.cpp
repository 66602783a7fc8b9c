// The grid demo in a real window, or headless without a display (or with
// --headless): a short scripted session on the virtual screen whose last
// screen is saved.
//
//   grid_demo [--headless] [--screenshot FILE]
#include <cstdio>
#include <string>

#include "platform/demo/DemoSession.h"
#include "platform/window/Desktop.h"
#include "todo/grid/demo/GridDemoFrame.h"

using platform::Desktop;

int main(int argc, char** argv) {
    CDemoSession session;
    session.screenshot = "grid_demo.png";
    if (!session.ParseArguments(argc, argv))
        return 2;
    session.Open(CGridDemoFrame::kTitle);

    CGridDemoFrame frame;
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    if (!frame.CreateFrame(work)) {
        std::fprintf(stderr, "The grid demo frame could not be created.\n");
        return 1;
    }
    if (session.Interactive())
        return Desktop::RunUntilQuit();

    Desktop::PumpUntilIdle();
    frame.grid.MoveTopRow(1);
    Desktop::PumpUntilIdle();
    if (!Desktop::SaveScreenshot(session.screenshot)) {
        std::fprintf(stderr, "Could not save the screen to %s.\n", session.screenshot.c_str());
        return 1;
    }
    std::printf("The grid shows %d rows from row %d; the screen is in %s.\n",
                frame.grid.GetNumberRows(), frame.grid.GetTopRow() + 1, session.screenshot.c_str());
    frame.DestroyWindow();
    return 0;
}

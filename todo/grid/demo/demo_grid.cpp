// The grid demo in a real window, or headless without a display (or with
// --headless): scripted sessions on the virtual screen, each checked and
// each leaving a screen beside the last one: typing in place, a copy and
// paste round trip, find and replace, printing to PDF and the print
// preview.
//
//   grid_demo [--headless] [--screenshot FILE]
#include <cstdio>
#include <string>

#include "platform/demo/DemoSession.h"
#include "platform/testing/DialogDriver.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Desktop.h"
#include "todo/grid/demo/GridDemoFrame.h"
#include "todo/grid/demo/GridDemoScripts.h"

using platform::Desktop;

namespace {

// "grid_demo.png" with "edit" gives "grid_demo-edit.png".
std::string Beside(const std::string& shot, const char* step) {
    size_t dot = shot.rfind('.');
    if (dot == std::string::npos)
        return shot + "-" + step;
    return shot.substr(0, dot) + "-" + step + shot.substr(dot);
}

bool Step(const char* name, const std::string& why, const std::string& shot) {
    Desktop::PumpUntilIdle();
    Desktop::SaveScreenshot(Beside(shot, name));
    if (!why.empty()) {
        std::fprintf(stderr, "%s: %s\n", name, why.c_str());
        return false;
    }
    std::printf("%s: passed; the screen is in %s.\n", name, Beside(shot, name).c_str());
    return true;
}

} // namespace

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
    CGridDemoScripts scripts(frame);
    bool ok = Step("edit", scripts.Editing(), session.screenshot);
    ok = Step("copy-paste", scripts.CopyAndPaste(), session.screenshot) && ok;
    ok = Step("find-replace", scripts.FindAndReplace(), session.screenshot) && ok;
    std::string pdf;
    ok = Step("print", scripts.PrintToPdf("grid_demo_pdf", pdf), session.screenshot) && ok;
    if (!pdf.empty())
        std::printf("The grid printed to %s.\n", pdf.c_str());

    // The preview pages on once, and its screen is kept.
    std::string previewShot = Beside(session.screenshot, "preview");
    platform::DialogDriver::Script({
        [] { platform::DialogDriver::Click("&Next"); },
        [&] { Desktop::SaveScreenshot(previewShot); },
        [] { platform::DialogDriver::Click("Close"); },
    });
    frame.grid.PrintPreview(CGridPrint::kRepeatColHeadings, 0, 0, 5, 99);
    std::printf("preview: the screen is in %s.\n", previewShot.c_str());

    frame.grid.MoveTopRow(1);
    Desktop::PumpUntilIdle();
    if (!Desktop::SaveScreenshot(session.screenshot)) {
        std::fprintf(stderr, "Could not save the screen to %s.\n", session.screenshot.c_str());
        return 1;
    }
    std::printf("The grid shows %d rows from row %d; the screen is in %s.\n",
                frame.grid.GetNumberRows(), frame.grid.GetTopRow() + 1, session.screenshot.c_str());
    frame.DestroyWindow();
    // What the copy left on the clipboard is not the demo's to keep.
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::CloseClipboard();
    return ok ? 0 : 1;
}

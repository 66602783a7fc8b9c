// The demo: a small window with children that paint, take clicks, keys and
// timers, driven headless end to end; its screenshot is kept for a look.
// The demo program itself runs headless too, as `make run` does without a
// display.
#include "platform/testing/WindowTestUtil.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/demo/DemoFrame.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/TempDir.h"

using platform::Desktop;

namespace demo_window_test {

using DemoWindow = wtest::WindowTest;

TEST_F(DemoWindow, ChildrenPaintTakeClicksKeysAndTimersAndTheScreenIsSaved) {
    CDemoFrame frame;
    ASSERT_TRUE(frame.CreateFrame(CRect(20, 20, 380, 220)));
    Desktop::PumpUntilIdle();
    EXPECT_EQ(Desktop::FindByText("QOR window demo"), frame.m_hWnd);
    EXPECT_EQ(Desktop::FindById(frame.m_hWnd, 2), frame.typing.m_hWnd);
    char face[64] = {};
    GetClassName(frame.m_hWnd, face, sizeof face);
    EXPECT_EQ(Desktop::FindByClass(face), frame.m_hWnd);

    POINT pad = Desktop::ScreenPoint(frame.pad.m_hWnd, 5, 5);
    Desktop::Click(pad.x, pad.y);
    Desktop::Click(pad.x + 30, pad.y);
    POINT typing = Desktop::ScreenPoint(frame.typing.m_hWnd, 50, 10);
    Desktop::Click(typing.x, typing.y);
    Desktop::Type("Hellp");
    Desktop::Key(VK_BACK);
    Desktop::Type("o!");
    Desktop::Advance(300);

    EXPECT_EQ(frame.pad.clicks, 2);
    EXPECT_EQ(CWnd::GetFocus(), &frame.typing);
    EXPECT_STREQ(frame.typing.text, "Hello!");
    EXPECT_EQ(frame.ticker.ticks, 3);
    // Two red squares, the bar three steps long, the frame's face around.
    POINT sq = Desktop::ScreenPoint(frame.pad.m_hWnd, 4 + 12 + 5, 8);
    EXPECT_EQ(Desktop::Pixel(sq.x, sq.y), RGB(200, 0, 0));
    POINT none = Desktop::ScreenPoint(frame.pad.m_hWnd, 4 + 24 + 5, 8);
    EXPECT_EQ(Desktop::Pixel(none.x, none.y), GetSysColor(COLOR_WINDOW));
    POINT bar = Desktop::ScreenPoint(frame.ticker.m_hWnd, 29, 5);
    EXPECT_EQ(Desktop::Pixel(bar.x, bar.y), RGB(0, 128, 0));
    POINT past = Desktop::ScreenPoint(frame.ticker.m_hWnd, 31, 5);
    EXPECT_EQ(Desktop::Pixel(past.x, past.y), GetSysColor(COLOR_WINDOW));
    POINT face1 = Desktop::ScreenPoint(frame.m_hWnd, 5, 5);
    EXPECT_EQ(Desktop::Pixel(face1.x, face1.y), GetSysColor(COLOR_BTNFACE));
    // Some text was drawn in the typing pad (dark pixels on white).
    int dark = 0;
    POINT t0 = Desktop::ScreenPoint(frame.typing.m_hWnd, 0, 0);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 60; ++x)
            dark += GetRValue(Desktop::Pixel(t0.x + x, t0.y + y)) < 100;
    EXPECT_GT(dark, 20);

    // Written under a name of this process's own and then moved into place,
    // as copies of this test in other checkouts may save theirs at once.
    std::filesystem::path dir = ::testing::TempDir();
    std::filesystem::path own = dir / ("qor-demo-window-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(Desktop::SaveScreenshot(own.string()));
    EXPECT_GT(std::filesystem::file_size(own), 1000u);
    std::filesystem::rename(own, dir / "qor-demo-window.png");
}

TEST_F(DemoWindow, ADoubleClickClearsThePadAndClosingTheFrameEndsTheLoop) {
    CDemoFrame frame;
    ASSERT_TRUE(frame.CreateFrame(CRect(0, 0, 400, 300)));
    Desktop::PumpUntilIdle();
    POINT pad = Desktop::ScreenPoint(frame.pad.m_hWnd, 5, 5);
    Desktop::Click(pad.x, pad.y);
    Desktop::Advance(1000);
    Desktop::DoubleClick(pad.x, pad.y);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(frame.pad.clicks, 0);
    EXPECT_EQ(Desktop::Pixel(pad.x, pad.y), GetSysColor(COLOR_WINDOW));

    frame.SendMessage(WM_CLOSE);
    Desktop::PumpUntilIdle();
    EXPECT_EQ(frame.m_hWnd, nullptr);
    int code = -1;
    EXPECT_TRUE(Desktop::QuitPending(&code));
    EXPECT_EQ(code, 0);
}

// Runs the demo program under `environment` (VAR=value ...); its exit code
// and what it printed.
int RunDemo(const std::string& environment, const std::string& arguments, std::string& output,
            const char* program = "platform_demo_windows") {
    const char* bin = std::getenv("QOR_BIN_DIR");
    // Bounded, should a display turn up after all and the demo wait for a user.
    std::string command =
        "env " + environment + " timeout 60 " + (bin ? bin : ".") + "/" + program + " " + arguments;
    return ctest::RunShell(command, output);
}

TEST(DemoProgram, RunsHeadlessWithoutADisplayAndSavesTheScreen) {
    struct Case {
        const char* environment;
        const char* options;
        bool saysNoDisplay;
    } cases[] = {
        {"", "--headless", false},
        // What `make run` meets on a machine with no display at all: SDL
        // either fails or offers only a driver that shows nothing.
        {"SDL_VIDEODRIVER=no_such_driver", "", true},
        {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "", true},
    };
    // A folder of its own: copies of this test in other checkouts may run at once.
    TempDir dir;
    std::filesystem::path shot = dir.file("demo.png");
    for (const Case& c : cases) {
        std::filesystem::remove(shot);
        std::string output;
        EXPECT_EQ(RunDemo(c.environment, std::string(c.options) + " --screenshot " + shot.string(),
                          output),
                  0)
            << c.environment;
        EXPECT_EQ(output.find("No display") != std::string::npos, c.saysNoDisplay) << output;
        // Two clicks, the typed text and two seconds of 100 ms ticks.
        EXPECT_NE(output.find("Clicks 2, typed \"Hello from the headless demo\", timer ticks 20;"),
                  std::string::npos)
            << output;
        ASSERT_TRUE(std::filesystem::exists(shot)) << output;
        EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    }
    std::string output;
    EXPECT_EQ(RunDemo("", "--no-such-option", output), 2);
}

// The dialog demo fills every standard control in as a user would and reads
// the values back through data exchange when OK is pressed.
TEST(DemoProgram, TheControlsDialogIsFilledInAndReadBack) {
    std::filesystem::path shot = std::filesystem::path(::testing::TempDir()) /
                                 ("qor-demo-dialog-" + std::to_string(::getpid()) + ".png");
    std::string output;
    ASSERT_EQ(
        RunDemo("", "--headless --screenshot " + shot.string(), output, "platform_demo_dialog"), 0)
        << output;
    EXPECT_NE(output.find("OK: \"Corner Bakery\", 12 employees, partnership with a home office, "
                          "New York, Accrual, year ends in month 6; notes \"Opens in spring; lease "
                          "signed.\"."),
              std::string::npos)
        << output;
    ASSERT_TRUE(std::filesystem::exists(shot)) << output;
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    std::filesystem::remove(shot);
}

} // namespace demo_window_test

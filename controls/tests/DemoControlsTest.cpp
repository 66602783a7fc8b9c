// The controls demo program runs headless as `make run` would without a
// display: its script drives every control and saves the screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/testing/ChildProcess.h"
#include "platform/testing/TempDir.h"

TEST(DemoControls, TheScriptDrivesEveryControlAndSavesTheScreens) {
    const char* bin = std::getenv("QOR_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    TempDir dir;
    const std::string shot = dir.path() + "/controls.png";
    std::string output;
    const int code = ctest::RunShell(std::string("timeout 120 ") + bin +
                                         "/controls_demo_controls --headless --screenshot " + shot,
                                     output);
    ASSERT_EQ(code, 0) << output;
    // "cash" is known and comes back as "Cash" without a dialog; the pop
    // button asks and the dialog's "Accrual" comes back.
    EXPECT_NE(output.find("Pick gave \"Cash\"\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Pick gave \"Accrual\"\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Menu chose 32772\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("box:"), std::string::npos) << output;
    for (int step = 1; step <= 6; ++step)
        EXPECT_TRUE(
            std::filesystem::exists(dir.path() + "/controls_" + std::to_string(step) + ".png"))
            << step;
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/controls_menu.png"));
}

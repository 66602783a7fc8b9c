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
    // No toolbar button is left blank, as if broken.
    EXPECT_NE(output.find("Toolbar buttons with pictures: 3 of 3\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Toolbar: Command 32771; Print grey\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("box:"), std::string::npos) << output;
    // The pickers: an amount regrouped while typed and written as currency
    // on leaving, a negative amount read back with its sign, the keypad's
    // 2 + 3 x 4 =, a clicked day, a completed state code, the masks.
    for (const char* line :
         {"Currency while typing \"1,234,567\"\n", "Currency shows \"$1,234,567.00\"\n",
          "Currency shows \"-$12.50\", GetValue gives -12.5\n", "Keypad open\n",
          "Keypad closed, the field shows \"$20.00\"\n",
          "Calendar closed, the field shows \"05/20/2024\"\n",
          "State shows \"NE\" with 1 to 2 selected\n", "Free list shows \"C corporation\"\n",
          "Masks show \"555-1234\" and \"AB-12\"\n"})
        EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
    for (int step = 1; step <= 11; ++step)
        EXPECT_TRUE(
            std::filesystem::exists(dir.path() + "/controls_" + std::to_string(step) + ".png"))
            << step;
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/controls_menu.png"));
}

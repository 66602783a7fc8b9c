// The program started where its settings folder takes no file (a read-only
// home, a settings path that is not a folder) still starts, and leaves no
// file of its start behind in the folders it used instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/testing/ProgramFolder.h"

namespace settings_folder_run_test {

namespace fs = std::filesystem;

TEST(SettingsFolderRun, ASettingsFolderThatTakesNoFileDoesNotEndTheStart) {
    const fs::path bin = QOR_APP_BIN_DIR;
    const fs::path dir = NewRunFolder("qor_settings_folder");
    // Not a folder at all: nothing can be made in it, whoever runs the test.
    fs::remove_all(dir / "windows");
    std::ofstream(dir / "windows") << "not a folder";

    std::string output;
    EXPECT_EQ(RunProgramHeadless(bin, dir, "idle\nadvance 600\nidle\nquit\n", "", output), 0)
        << output;
    EXPECT_EQ(output.find("Failed to load"), std::string::npos) << output;
    EXPECT_EQ(ReadText(dir / "windows"), "not a folder");
    EXPECT_FALSE(fs::exists(dir / "runtime" / "QOR.FOT"));
    fs::remove_all(dir);
}

} // namespace settings_folder_run_test

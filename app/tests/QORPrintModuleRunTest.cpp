// The program started from a copy of its folder that lacks the print module
// ends its start with the module's message.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/testing/ProgramFolder.h"
#include "platform/testing/ChildProcess.h"

namespace qor_print_module_run_test {

namespace fs = std::filesystem;

TEST(QORPrintModuleRun, AFolderWithoutThePrintModuleEndsTheStart) {
    const fs::path bin = QOR_APP_BIN_DIR;
    ASSERT_TRUE(fs::exists(bin / "libqorprt.so"));
    const fs::path dir = bin.parent_path() / ("qor_noprint_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "program");
    fs::create_directories(dir / "windows");
    PlaceProgramFolder(bin, dir / "program", {"libqorprt.so"});
    std::ofstream(dir / "run.script") << "idle\nquit\n";

    std::string output;
    const std::string command =
        "cd " + (dir / "program").string() +
        " && env -u QOR_MODULE_DIR QOR_WINDIR=" + (dir / "windows").string() +
        " QOR_INSTANCE_DIR=" + (dir / "copies").string() +
        " XDG_RUNTIME_DIR=" + (dir / "windows").string() +
        " XDG_DATA_HOME=" + (dir / "data").string() + " timeout 60 ./QOR --headless --script " +
        (dir / "run.script").string() + " 2>&1";
    ctest::RunShell(command, output);
    EXPECT_NE(output.find("Failed to load QOR print module!"), std::string::npos) << output;

    // With the module back in place the same folder starts.
    fs::copy_file(bin / "libqorprt.so", dir / "program" / "libqorprt.so");
    output.clear();
    EXPECT_EQ(ctest::RunShell(command, output), 0) << output;
    EXPECT_EQ(output.find("Failed to load"), std::string::npos) << output;
    fs::remove_all(dir);
}

} // namespace qor_print_module_run_test

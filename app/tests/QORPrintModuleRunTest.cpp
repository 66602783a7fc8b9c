// The program started from a copy of its folder that lacks the print module
// ends its start with the module's message.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

// Hard links where the file system allows them: the program is large.
void Place(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::create_hard_link(from, to, error);
    if (error)
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

} // namespace

TEST(QORPrintModuleRun, AFolderWithoutThePrintModuleEndsTheStart) {
    const fs::path bin = QOR_APP_BIN_DIR;
    ASSERT_TRUE(fs::exists(bin / "libqorprt.so"));
    const fs::path dir = bin.parent_path() / ("qor_noprint_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "program");
    fs::create_directories(dir / "windows");
    for (const auto& entry : fs::directory_iterator(bin)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != "libqorprt.so" && name != "QOROPEN.$$$")
            Place(entry.path(), dir / "program" / name);
    }
    std::ofstream(dir / "run.script") << "idle\nquit\n";

    std::string output;
    const std::string command =
        "cd " + (dir / "program").string() +
        " && env -u QOR_MODULE_DIR QOR_WINDIR=" + (dir / "windows").string() +
        " QOR_INSTANCE_DIR=" + (dir / "copies").string() +
        " timeout 60 ./QOR --headless --script " + (dir / "run.script").string() + " 2>&1";
    ctest::RunShell(command, output);
    EXPECT_NE(output.find("Failed to load QOR print module!"), std::string::npos) << output;

    // With the module back in place the same folder starts.
    Place(bin / "libqorprt.so", dir / "program" / "libqorprt.so");
    output.clear();
    EXPECT_EQ(ctest::RunShell(command, output), 0) << output;
    EXPECT_EQ(output.find("Failed to load"), std::string::npos) << output;
    fs::remove_all(dir);
}

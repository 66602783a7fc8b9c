// The program itself, run headless by a script on the sample business: the
// splash over the main frame first, then the frame alone; the frame's
// picture is kept in the test output.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/testing/ProgramFolder.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/ScratchRoot.h"

namespace qor_run_test {

namespace fs = std::filesystem;

std::vector<std::string> TopLevelWindows(const fs::path& dump) {
    std::ifstream in(dump);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != ' ')
            out.push_back(line);
    return out;
}

TEST(QORRun, AScriptedHeadlessRunShowsTheSplashThenTheMainFrame) {
    const fs::path bin = QOR_APP_BIN_DIR;
    ASSERT_TRUE(fs::exists(bin / "QOR"));
    ASSERT_TRUE(fs::exists(bin / "Sample.qor"));
    const fs::path dir = ScratchRoot() / ("qor_run_" + std::to_string(::getpid()));
    fs::create_directories(dir / "windows");

    // A new business: the splash stays until the program is idle again after
    // its time (here after a menu command).
    std::string output;
    EXPECT_EQ(RunProgramHeadless(QOR_APP_BIN_DIR, dir,
                                 "idle\ndump " + (dir / "start.txt").string() +
                                     "\nadvance 600\ncommand 32783\nidle\ndump " +
                                     (dir / "later.txt").string() + "\nquit\n",
                                 "", output),
              0)
        << output;
    const auto start = TopLevelWindows(dir / "start.txt");
    const auto later = TopLevelWindows(dir / "later.txt");
    ASSERT_EQ(start.size(), 2u) << "the splash over the frame";
    ASSERT_EQ(later.size(), 1u) << "the splash closed after its time";
    EXPECT_NE(later[0].find("\"Untitled - Quorvane\""), std::string::npos) << later[0];

    // A key closes it at once.
    output.clear();
    EXPECT_EQ(
        RunProgramHeadless(QOR_APP_BIN_DIR, dir,
                           "idle\nkey SHIFT\nidle\ndump " + (dir / "key.txt").string() + "\nquit\n",
                           "", output),
        0)
        << output;
    EXPECT_EQ(TopLevelWindows(dir / "key.txt").size(), 1u);

    // The sample business: the start-up step after the open closes the splash.
    output.clear();
    EXPECT_EQ(RunProgramHeadless(QOR_APP_BIN_DIR, dir,
                                 "idle\ndump " + (dir / "opened.txt").string() + "\nscreenshot " +
                                     (dir / "frame.png").string() + "\nquit\n",
                                 "Sample.qor", output),
              0)
        << output;
    // Its owner's item is past due, so the reminders come up over the frame.
    const auto opened = TopLevelWindows(dir / "opened.txt");
    ASSERT_EQ(opened.size(), 2u);
    const std::string both = opened[0] + "\n" + opened[1];
    EXPECT_NE(both.find("\"Sample.qor - Quorvane\" 80,60,720,540"), std::string::npos) << both;
    EXPECT_NE(both.find("\"Reminder\""), std::string::npos) << both;
    ASSERT_TRUE(fs::exists(dir / "frame.png")) << output;
    EXPECT_GT(fs::file_size(dir / "frame.png"), 1000u);
    // The lock file goes with the program.
    EXPECT_FALSE(fs::exists(bin / "QOROPEN.$$$"));

    // Kept beside the test binaries, under a name of this process's own
    // first, as copies of this test in other checkouts may save theirs at once.
    const fs::path keep = bin.parent_path() / "test-output";
    fs::create_directories(keep);
    const fs::path own = keep / ("qor-main-frame-" + std::to_string(::getpid()) + ".png");
    fs::copy_file(dir / "frame.png", own, fs::copy_options::overwrite_existing);
    fs::rename(own, keep / "qor-main-frame.png");
    fs::remove_all(dir);
}

} // namespace qor_run_test

// The program run headless on the sample business: the start page comes up
// with the first-run slide, a click on a stage shows it and the saved file
// keeps it; the next run opens on that stage without the slide.
#include <gtest/gtest.h>

#include <strings.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/testing/ProgramFolder.h"

namespace qor_start_page_run_test {

namespace fs = std::filesystem;

// The dump's line of the control `id`.
std::string Line(const std::string& dump, int id) {
    const size_t at = dump.find("id=" + std::to_string(id) + " ");
    if (at == std::string::npos)
        return "";
    const size_t begin = dump.rfind('\n', at);
    return dump.substr(begin + 1, dump.find('\n', at) - begin - 1);
}

TEST(QORStartPageRun, TheStageChosenIsSavedAndTheSlidePlaysOnce) {
    const fs::path dir = NewRunFolder("qor_start");
    fs::copy_file(fs::path(QOR_APP_BIN_DIR) / "Sample.qor", dir / "Start.qor");
    // The sample's past-due item would bring up the reminders over the page.
    std::ofstream(dir / "windows" / "qor.ini") << "[Reminders]\r\nUse Reminders=0\r\n";
    const fs::path first = dir / "first.txt", second = dir / "second.txt";
    // The frame sits at (80, 60) on the headless screen; the view's client
    // area starts at (84, 102), so "Operating" (22, 270) is clicked inside.
    std::string output;
    ASSERT_EQ(RunProgramHeadless(QOR_APP_BIN_DIR, dir,
                                 "idle\nadvance 600\nidle\ndump " + first.string() +
                                     "\nclick 150 400\nidle\ncommand ID_FILE_SAVE\nidle\nquit\n",
                                 (dir / "Start.qor").string(), output),
              0)
        << output;
    const std::string shown = ReadText(first);
    EXPECT_NE(Line(shown, 1051).find(" visible"), std::string::npos) << shown;
    EXPECT_NE(Line(shown, 1063).find(" hidden"), std::string::npos) << shown;
    EXPECT_NE(shown.find("id=-1 "), std::string::npos) << "the START slide: " << shown;
    std::string ini;
    for (const auto& entry : fs::directory_iterator(dir / "windows"))
        if (::strcasecmp(entry.path().filename().c_str(), "qor.ini") == 0)
            ini = ReadText(entry.path());
    EXPECT_NE(ini.find("IntroDisplayed=1"), std::string::npos) << ini;
    // The named value: its name, a length of 4 and the stage.
    EXPECT_NE(ReadText(dir / "Start.qor").find(std::string("PUZ_MODE\x04\0\x03\0\0\0", 14)),
              std::string::npos);

    ASSERT_EQ(RunProgramHeadless(QOR_APP_BIN_DIR, dir,
                                 "idle\nadvance 600\nidle\ndump " + second.string() + "\nquit\n",
                                 (dir / "Start.qor").string(), output),
              0)
        << output;
    const std::string again = ReadText(second);
    EXPECT_NE(Line(again, 1063).find(" visible"), std::string::npos) << again;
    EXPECT_NE(Line(again, 1051).find(" hidden"), std::string::npos) << again;
    EXPECT_EQ(again.find("id=-1 "), std::string::npos) << again;
    fs::remove_all(dir);
}

} // namespace qor_start_page_run_test

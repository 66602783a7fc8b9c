/*
 * Tests where the Windows directory lives, how Windows paths map to host paths, and how settings
 * files are replaced on disk. The directory tests change environment variables, so their fixture
 * saves these first and restores them afterwards. The replacement tests fail each file call in
 * turn, then check the file's content and the names left in its folder, and also cover symbolic
 * links and temporaries of other processes.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/core/IniFile.h"
#include "platform/core/Profile.h"
#include "platform/core/SystemPaths.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FaultyFileOps.h"
#include "platform/testing/FileBytes.h"
#include "platform/testing/TempDir.h"
#include "platform/testing/TempWindowsDir.h"

namespace system_paths_test {

// Restores the variables the Windows directory depends on.
struct Environment : TempWindowsDir {
    void SetUp() override {
        TempWindowsDir::SetUp();
        for (const char* name : {"XDG_CONFIG_HOME", "HOME"}) {
            const char* v = std::getenv(name);
            // The flag keeps an unset variable apart from one set to an empty string, as both are
            // stored with an empty value.
            saved.push_back({name, v ? v : "", v != nullptr});
        }
    }
    void TearDown() override {
        for (auto& s : saved)
            s.had ? ::setenv(s.name, s.value.c_str(), 1) : ::unsetenv(s.name);
        TempWindowsDir::TearDown();
    }
    struct Saved {
        const char* name;
        std::string value;
        bool had;
    };
    std::vector<Saved> saved;
};

TEST_F(Environment, WindowsDirectoryIsCreatedWithTheDateSettings) {
    std::string nested = m_dir + "/a/b/windows";
    ::setenv("QOR_WINDIR", (nested + "/").c_str(), 1);
    // None of the three nested folders exists yet, and the trailing slash given in the variable
    // must not appear in the result.
    EXPECT_EQ(platform::WindowsDirectory(), nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    char buf[32];
    // The result is the length without the terminator: "M/d/yy" has 6 characters. No settings were
    // written by the test, so the value comes from the WIN.INI made along with the directory.
    EXPECT_EQ(GetProfileString("intl", "sShortDate", "", buf, sizeof buf), 6u);
    EXPECT_STREQ(buf, "M/d/yy");

    // A WIN.INI of the user's own is left as it is.
    WriteFile("a/b/windows/WIN.INI", "[intl]\r\nsDate=.\r\n");
    // The section is stored as "intl" and asked for as "Intl", so matching ignores case. The
    // length 1 shows that the line ending is not part of the value.
    EXPECT_EQ(GetProfileString("Intl", "sDate", "", buf, sizeof buf), 1u);
    EXPECT_STREQ(buf, ".");
}

TEST_F(Environment, WithoutOverrideItLivesInTheUsersConfigFolder) {
    ::unsetenv("QOR_WINDIR");
    ::setenv("XDG_CONFIG_HOME", (m_dir + "/xdg").c_str(), 1);
    // XDG_CONFIG_HOME comes first; when it is unset, the .config folder under HOME takes its
    // place.
    EXPECT_EQ(platform::WindowsDirectory(), m_dir + "/xdg/quorvane/windows");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", (m_dir + "/home").c_str(), 1);
    EXPECT_EQ(platform::WindowsDirectory(), m_dir + "/home/.config/quorvane/windows");
    EXPECT_TRUE(std::filesystem::exists(m_dir + "/home/.config/quorvane/windows/WIN.INI"));
}

TEST(SystemPaths, RootedAndRelativeWindowsPaths) {
    // A path is rooted when a slash of either kind comes first or directly after the drive. "C:x"
    // has a drive but no slash and so counts as relative.
    struct {
        const char* path;
        bool rooted;
    } cases[] = {{"C:\\x", true}, {"c:/x", true},    {"\\x", true},  {"/x", true},
                 {"x", false},    {"dir\\x", false}, {"C:x", false}, {"", false}};
    for (auto& c : cases)
        EXPECT_EQ(platform::IsRootedPath(c.path), c.rooted) << c.path;
    // The drive letter is dropped in both calls. The relative rest is joined to the base, while a
    // rooted path ignores the base and has its backslashes turned round.
    EXPECT_EQ(platform::ToHostPath("C:x.ini", "/nonexistent/base"), "/nonexistent/base/x.ini");
    EXPECT_EQ(platform::ToHostPath("D:\\nonexistent\\y.ini", "/base"), "/nonexistent/y.ini");
}

// Sorted because directory order is unspecified and callers compare the whole list.
std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using ctest::ReadAll;

TEST(WriteFileReplacing, AFailedCallAtAnyStepLeavesTheOldSettingsOrTheNewOnesWhole) {
    TempDir dir;
    const std::string ini = dir.file("QOR.INI");
    platform::IniFile settings;
    settings.Set("Settings", "Size", std::string(5000, 's'));
    FaultyFileOps counting;
    dir.write("QOR.INI", "[Settings]\r\nSize=old\r\n");
    // A clean save gives the number of calls of each kind, and the file it leaves is the reference
    // for the new text.
    ASSERT_TRUE(settings.Save(ini, counting));
    const std::string newText = ReadAll(ini);
    for (FaultyFileOps::Call call : FaultyFileOps::kCalls) {
        for (int nth = 1; nth <= counting.Seen(call); ++nth) {
            const std::string what =
                FaultyFileOps::Name(call) + std::string(" #") + std::to_string(nth);
            // Written again for every round, because a round with a failed folder sync leaves the
            // new text behind.
            dir.write("QOR.INI", "[Settings]\r\nSize=old\r\n");
            FaultyFileOps failing(call, nth);
            EXPECT_FALSE(settings.Save(ini, failing)) << what;
            const std::string onDisk = ReadAll(ini);
            // By the time the folder is synced the new file is already in place, so the new text
            // is on disk although Save reports failure. Any earlier failure must leave the old
            // text.
            if (call == FaultyFileOps::kSyncFolder) {
                EXPECT_EQ(onDisk, newText) << what;
            } else {
                EXPECT_EQ(onDisk, "[Settings]\r\nSize=old\r\n") << what;
            }
            EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"QOR.INI"}) << what;
        }
    }
}

TEST(WriteFileReplacing, WritesThroughALinkAndClearsTemporariesOfEndedProcesses) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("real"));
    dir.write("real/QOR.INI", "[A]\r\n");
    ASSERT_EQ(::symlink("real/QOR.INI", dir.file("QOR.INI").c_str()), 0);
    pid_t dead = ctest::Spawn([] { return 0; });
    ctest::ExitCode(dead);
    // A temporary is named after its file, then ".tmp" and the id of the process writing it.
    // Process 1 is running, so the second name stands for a write in progress.
    const std::string stale = "QOR.INI.tmp" + std::to_string(dead);
    const std::string running = "QOR.INI.tmp1";
    // Both are put beside the real file, not beside the link, since that is the folder the write
    // has to clear.
    dir.write("real/" + stale, "[half");
    dir.write("real/" + running, "[being written");

    ASSERT_TRUE(platform::WriteFileReplacing(dir.file("QOR.INI"), "[B]\r\n"));
    struct stat st {};
    ASSERT_EQ(::lstat(dir.file("QOR.INI").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadAll(dir.file("real/QOR.INI")), "[B]\r\n");
    // The ended process's temporary is gone, the running one's remains, and the write left none of
    // its own.
    EXPECT_EQ(FolderNames(dir.file("real")), (std::vector<std::string>{"QOR.INI", running}));
}

} // namespace system_paths_test

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/core/Profile.h"
#include "platform/core/SystemPaths.h"
#include "platform/testing/TempWindowsDir.h"

namespace {

// Restores the variables the Windows directory depends on.
struct Environment : TempWindowsDir {
    void SetUp() override {
        TempWindowsDir::SetUp();
        for (const char* name : {"XDG_CONFIG_HOME", "HOME"}) {
            const char* v = std::getenv(name);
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

} // namespace

TEST_F(Environment, WindowsDirectoryIsCreatedWithTheDateSettings) {
    std::string nested = m_dir + "/a/b/windows";
    ::setenv("QOR_WINDIR", (nested + "/").c_str(), 1);
    EXPECT_EQ(platform::WindowsDirectory(), nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    char buf[32];
    EXPECT_EQ(GetProfileString("intl", "sShortDate", "", buf, sizeof buf), 6u);
    EXPECT_STREQ(buf, "M/d/yy");

    // A WIN.INI of the user's own is left as it is.
    WriteFile("a/b/windows/WIN.INI", "[intl]\r\nsDate=.\r\n");
    EXPECT_EQ(GetProfileString("Intl", "sDate", "", buf, sizeof buf), 1u);
    EXPECT_STREQ(buf, ".");
}

TEST_F(Environment, WithoutOverrideItLivesInTheUsersConfigFolder) {
    ::unsetenv("QOR_WINDIR");
    ::setenv("XDG_CONFIG_HOME", (m_dir + "/xdg").c_str(), 1);
    EXPECT_EQ(platform::WindowsDirectory(), m_dir + "/xdg/quorvane/windows");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", (m_dir + "/home").c_str(), 1);
    EXPECT_EQ(platform::WindowsDirectory(), m_dir + "/home/.config/quorvane/windows");
    EXPECT_TRUE(std::filesystem::exists(m_dir + "/home/.config/quorvane/windows/WIN.INI"));
}

TEST(SystemPaths, RootedAndRelativeWindowsPaths) {
    struct {
        const char* path;
        bool rooted;
    } cases[] = {{"C:\\x", true}, {"c:/x", true},    {"\\x", true},  {"/x", true},
                 {"x", false},    {"dir\\x", false}, {"C:x", false}, {"", false}};
    for (auto& c : cases)
        EXPECT_EQ(platform::IsRootedPath(c.path), c.rooted) << c.path;
    EXPECT_EQ(platform::ToHostPath("C:x.ini", "/nonexistent/base"), "/nonexistent/base/x.ini");
    EXPECT_EQ(platform::ToHostPath("D:\\nonexistent\\y.ini", "/base"), "/nonexistent/y.ini");
}

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "platform/framework/CCommandLineInfo.h"
#include "platform/testing/TempDir.h"

namespace command_line_info_test {

struct ShellCase {
    std::vector<std::string> args;
    int command;
    const char* file;
    const char* printer;
    const char* driver;
    const char* port;
    BOOL splash;
};

TEST(CommandLineInfo, ShellCommandFollowsArguments) {
    const ShellCase cases[] = {
        {{}, CCommandLineInfo::FileNew, "", "", "", "", TRUE},
        {{"C:\\Biz\\acme.qor"}, CCommandLineInfo::FileOpen, "C:\\Biz\\acme.qor", "", "", "", TRUE},
        {{"/p", "a.qor"}, CCommandLineInfo::FilePrint, "a.qor", "", "", "", TRUE},
        {{"-P", "a.qor"}, CCommandLineInfo::FilePrint, "a.qor", "", "", "", TRUE},
        {{"/pt", "a.qor", "Laser", "drv", "LPT1:"},
         CCommandLineInfo::FilePrintTo,
         "a.qor",
         "Laser",
         "drv",
         "LPT1:",
         TRUE},
        {{"/dde"}, CCommandLineInfo::FileDDE, "", "", "", "", FALSE},
        {{"/Unregister"}, CCommandLineInfo::AppUnregister, "", "", "", "", TRUE},
        // An unknown flag changes nothing; a second plain argument is ignored.
        {{"/TODOLIST"}, CCommandLineInfo::FileNew, "", "", "", "", TRUE},
        {{"a.qor", "b.qor"}, CCommandLineInfo::FileOpen, "a.qor", "", "", "", TRUE},
        // Host paths begin with a slash too; a flag may hold slashes.
        {{"/tmp/new.qor"}, CCommandLineInfo::FileOpen, "/tmp/new.qor", "", "", "", TRUE},
        {{"/p", "/tmp/a.qor"}, CCommandLineInfo::FilePrint, "/tmp/a.qor", "", "", "", TRUE},
        {{"/TODOLIST/4/2"}, CCommandLineInfo::FileNew, "", "", "", "", TRUE},
    };
    for (const ShellCase& c : cases) {
        CCommandLineInfo info;
        info.ParseArguments(c.args);
        std::string where = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(info.m_nShellCommand, c.command) << where;
        EXPECT_STREQ(info.m_strFileName, c.file) << where;
        EXPECT_STREQ(info.m_strPrinterName, c.printer) << where;
        EXPECT_STREQ(info.m_strDriverName, c.driver) << where;
        EXPECT_STREQ(info.m_strPortName, c.port) << where;
        EXPECT_EQ(info.m_bShowSplash, c.splash) << where;
    }
}

TEST(CommandLineInfo, HostPathThroughAFolderWithAccentsIsAFile) {
    // The arguments reach the parser in the program's code page; the folders
    // on disk are named in UTF-8.
    TempDir dir;
    const struct {
        const char* native; // folder made on disk
        const char* named;  // as the program holds it
    } cases[] = {
        {"Caf\u00E9 \u20AC", "Caf\xE9 \x80"},
        {"M\u00FCller/S\u00F6hne", "M\xFCller/S\xF6hne"},
        // Letters without a code-page form reach the program as '?'.
        {"\u4E1A\u52A1", "??"},
    };
    for (const auto& c : cases) {
        std::filesystem::create_directories(dir.file(c.native));
        const std::string arg = dir.path() + "/" + c.named + "/biz.qor";
        CCommandLineInfo info;
        info.ParseArguments({arg});
        EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen) << c.named;
        EXPECT_STREQ(info.m_strFileName, arg.c_str()) << c.named;
    }
}

TEST(CommandLineInfo, FrameworkOptionsLeaveTheProgramsCommandLine) {
    auto a = platform::FrameworkArguments::Split(
        {"--headless", "/TODOLIST", "--script", "run me.txt", "C:\\My Files\\a.qor"});
    EXPECT_TRUE(a.headless);
    EXPECT_EQ(a.script, "run me.txt");
    EXPECT_EQ(a.rest, (std::vector<std::string>{"/TODOLIST", "C:\\My Files\\a.qor"}));
    // The program compares the start of this text, so it begins with its own
    // first argument.
    EXPECT_EQ(a.raw, "/TODOLIST \"C:\\My Files\\a.qor\"");

    auto plain = platform::FrameworkArguments::Split({"/TODOLIST"});
    EXPECT_FALSE(plain.headless);
    EXPECT_EQ(plain.raw, "/TODOLIST");
    EXPECT_THROW(platform::FrameworkArguments::Split({"--script"}), std::invalid_argument);
}

} // namespace command_line_info_test

/*
 * Checks how programs are found and started: from a command line, from the registry's open
 * commands, and from the extension list in WIN.INI. Each test works in a Windows directory of its
 * own, and a recording launcher takes the place of the real one, so a start is judged by the
 * request it produced. The remaining tests cover version lookup, file searches, path shortening
 * and the current directory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/util/PathHelpers.h"
#include "platform/core/FileApi.h"
#include "platform/core/Process.h"
#include "platform/core/ProcessLauncher.h"
#include "platform/core/Profile.h"
#include "platform/core/Registry.h"
#include "platform/core/SystemPaths.h"
#include "platform/core/VersionInfo.h"
#include "platform/testing/TempWindowsDir.h"

namespace program_lookup_test {

// Starts nothing: it stores the request and reports success, so RunProgram takes its normal path.
struct Recorder : platform::ProcessLauncher {
    platform::LaunchResult Launch(const platform::LaunchRequest& r) override {
        launches.push_back(r);
        platform::LaunchResult result;
        result.started = true;
        result.processId = 100;
        return result;
    }
    bool Wait(int, DWORD, DWORD&) override { return false; }
    void Release(int) override {}

    std::vector<platform::LaunchRequest> launches;
};

// A Windows directory of its own (WIN.INI and the registry) with a few
// programs in it, in folders of mixed letter case.
struct ProgramLookup : TempWindowsDir {
    void SetUp() override {
        TempWindowsDir::SetUp();
        // The launcher is shared by the whole process, so the previous one is kept for TearDown.
        // Leaving the recorder installed would leave a pointer to a member of a destroyed fixture.
        previous = platform::SetProcessLauncher(&recorder);
        std::filesystem::create_directories(Path("Program Files/Word Pro"));
        WriteFile("Program Files/Word Pro/WordPro.exe", "");
        WriteFile("Program Files/Word Pro/notes.txt", "");
        WriteFile("Wordpad.exe", "");
    }
    void TearDown() override {
        platform::SetProcessLauncher(previous);
        TempWindowsDir::TearDown();
    }
    CString Win(const std::string& relative) const {
        return CString((platform::ToWindowsForm(m_dir) + "\\" + relative).c_str());
    }
    // A failed ASSERT leaves just this helper, not the calling test, and requires the void return
    // type. The length is given without the terminating null.
    static void SetClass(const char* subKey, const CString& value) {
        ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, subKey, REG_SZ, value,
                              static_cast<DWORD>(value.GetLength())),
                  ERROR_SUCCESS);
    }
    static CString Upper(CString s) {
        s.MakeUpper();
        return s;
    }

    Recorder recorder;
    platform::ProcessLauncher* previous = nullptr;
};

TEST_F(ProgramLookup, RunProgramKeepsTheArguments) {
    const CString program = Win("Program Files\\Word Pro\\WordPro.exe");
    // Spelled in the wrong letter case on purpose: an argument that names an existing file must
    // reach the program with its real path on disk.
    const CString doc = Win("program files\\word pro\\NOTES.TXT");
    // The first and last commands leave the program unquoted although its path contains blanks, so
    // the end of the program name has to be found by looking for an existing file.
    const struct {
        CString command;
        std::vector<std::string> arguments;
    } cases[] = {
        {program + " /p \"" + doc + '"', {"/p", Path("Program Files/Word Pro/notes.txt")}},
        {'"' + program + "\" -n \"two words\"", {"-n", "two words"}},
        {Upper(program), {}},
        // No fixed-size buffer cuts a long command short.
        {program + " " + CString('x', 400), {std::string(400, 'x')}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.GetString());
        recorder.launches.clear();
        // As with WinExec, values above 31 mean success and those up to 31 are errors.
        EXPECT_GT(RunProgram(c.command, SW_SHOWNORMAL), 31u);
        ASSERT_EQ(recorder.launches.size(), 1u);
        const auto& r = recorder.launches[0];
        EXPECT_EQ(r.program, Path("Program Files/Word Pro/WordPro.exe"));
        EXPECT_EQ(r.show, SW_SHOWNORMAL);
        // The request has one entry ahead of the command's own arguments, hence the + 1 here and
        // in the loop.
        ASSERT_EQ(r.arguments.size(), c.arguments.size() + 1);
        for (size_t i = 0; i < c.arguments.size(); ++i)
            EXPECT_EQ(r.arguments[i + 1], c.arguments[i]);
    }
    recorder.launches.clear();
    EXPECT_LE(RunProgram(Win("Program Files\\Nothing.exe /x"), SW_SHOWNORMAL), 31u);
    // A program that cannot be found must fail before the launcher is asked.
    EXPECT_TRUE(recorder.launches.empty());
}

TEST_F(ProgramLookup, OpenCommandsFromTheRegistry) {
    const CString program = Win("Program Files\\Word Pro\\WordPro.exe");
    // Quotes, switches and the %1 placeholder must all be cut away, leaving the program's path. A
    // command whose program is not on disk counts as not found.
    const struct {
        CString command;
        BOOL found;
    } cases[] = {
        {'"' + program + "\" \"%1\"", TRUE},
        {program + " %1", TRUE},
        {program + " /p", TRUE},
        {program + " -n \"%1\"", TRUE},
        {'"' + program + '"', TRUE},
        {Win("Program Files\\Word Pro\\Missing.exe %1"), FALSE},
        {"", FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.GetString());
        SetClass("WordPro.Document\\shell\\open\\command", c.command);
        // The old content proves that a failed lookup clears the output instead of leaving it.
        CString out("junk");
        EXPECT_EQ(GetOpenCommand(out, "WordPro.Document"), c.found);
        // The path comes back in capitals, whatever case the registry or the disk uses.
        EXPECT_EQ(out, c.found ? Upper(program) : CString());
    }
    CString out;
    EXPECT_FALSE(GetOpenCommand(out, "No.Such.Type"));
    EXPECT_FALSE(GetOpenCommand(out, nullptr));
}

TEST_F(ProgramLookup, ProgramForAnExtension) {
    // The lookup takes two steps: the extension names a class, and the class holds the open
    // command.
    SetClass(".WPD", "WordPro.Document");
    SetClass("WordPro.Document\\shell\\open\\command",
             Win("Program Files\\Word Pro\\WordPro.exe") + " \"%1\"");
    CString out;
    for (const char* ext : {"wpd", ".wpd", ".WPD"}) {
        EXPECT_TRUE(FindProgramForExtension(out, ext)) << ext;
        EXPECT_EQ(out, Upper(Win("Program Files\\Word Pro\\WordPro.exe")));
    }

    // Nothing registered: WIN.INI names the program, in the Windows directory
    // when it has no folder.
    WriteFile("WIN.INI", "[Extensions]\r\nwri=wordpad.exe ^.wri\r\n"
                         "lst=" +
                             std::string(Win("Program Files\\Word Pro\\WordPro.exe")) +
                             " ^.lst\r\nzzz=gone.exe ^.zzz\r\n");
    EXPECT_TRUE(FindProgramForExtension(out, "wri"));
    EXPECT_EQ(out, Upper(Win("Wordpad.exe")));
    EXPECT_TRUE(FindProgramForExtension(out, ".LST"));
    EXPECT_EQ(out, Upper(Win("Program Files\\Word Pro\\WordPro.exe")));
    // An entry alone is not enough: gone.exe does not exist, so the lookup fails and clears out.
    EXPECT_FALSE(FindProgramForExtension(out, "zzz"));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(FindProgramForExtension(out, "none"));
    EXPECT_FALSE(FindProgramForExtension(out, ""));
}

TEST_F(ProgramLookup, ProductVersionOfAFile) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, QOR_FILE_VERSIONS_KEY, &key), ERROR_SUCCESS);
    const char* version = "2.1.3.4 3.5.7.9";
    // Here the size counts the terminating null, which REG_SZ data should include. The value is
    // named after the file without its folder.
    RegSetValueEx(key, "WORDPRO.EXE", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                  static_cast<DWORD>(std::strlen(version) + 1));
    RegCloseKey(key);
    EXPECT_EQ(GetFileProductVersion(Win("Program Files\\Word Pro\\WordPro.exe")), 0x00030005u);
    // A file without an entry, a missing file and a null path all give 0.
    EXPECT_EQ(GetFileProductVersion(Win("Wordpad.exe")), 0u);
    EXPECT_EQ(GetFileProductVersion(Win("Missing.exe")), 0u);
    EXPECT_EQ(GetFileProductVersion(nullptr), 0u);
}

TEST_F(ProgramLookup, FindsFilesOneAtATime) {
    std::filesystem::create_directories(Path("Forms"));
    WriteFile("Forms/b.XWD", "");
    WriteFile("Forms/A.xwd", "");
    WriteFile("Forms/c.txt", "");
    const CString pattern = Win("FORMS\\*.XWD");
    const CString folder = Win("FORMS\\");
    std::vector<std::string> found;
    CString out;
    // No search handle is passed, so the position is kept between the calls and just one search
    // can run at a time.
    for (BOOL more = FindFirstMatch(pattern, out); more; more = FindNextMatch(out))
        found.push_back(out.GetString());
    // A.xwd comes first although b.XWD was written first. The folder keeps the pattern's spelling,
    // while the names keep the disk's.
    EXPECT_EQ(found, (std::vector<std::string>{std::string(folder + "A.xwd"),
                                               std::string(folder + "b.XWD")}));
    EXPECT_EQ(out, "");
    // Asking again after the end stays FALSE and does not restart the search.
    EXPECT_FALSE(FindNextMatch(out));

    EXPECT_FALSE(FindFirstMatch(Win("Forms\\*.none"), out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(FindNextMatch(out));
    // A new search ends the one before it.
    EXPECT_TRUE(FindFirstMatch(pattern, out));
    EXPECT_TRUE(FindFirstMatch(Win("Forms\\c.*"), out));
    EXPECT_EQ(out, Win("Forms\\c.txt"));
    EXPECT_FALSE(FindNextMatch(out));
}

TEST_F(ProgramLookup, ShortPathsAndTheProgramDirectory) {
    CString path = Win("program files\\word pro\\wordpro.exe");
    ShortenPath(path);
    EXPECT_EQ(path, Upper(Win("Program Files\\Word Pro\\WordPro.exe")));
    // A path that does not exist cannot be looked up on disk and is just put in capitals.
    path = "c:\\not\\there.txt";
    ShortenPath(path);
    EXPECT_EQ(path, "C:\\NOT\\THERE.TXT");

    // The current directory belongs to the whole process, so it is saved here and put back at the
    // end for the tests that follow.
    char before[4096];
    ASSERT_GT(GetCurrentDirectory(sizeof before, before), 0u);
    SetProgramDirCurrent();
    char now[4096];
    ASSERT_GT(GetCurrentDirectory(sizeof now, now), 0u);
    CString dir;
    GetProgramDir(dir);
    EXPECT_EQ(CString(now) + "\\", dir);
    SetCurrentDirectory(before);
}

} // namespace program_lookup_test

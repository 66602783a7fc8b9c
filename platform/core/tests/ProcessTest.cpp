/*
 * Checks command-line splitting and the Windows calls that start programs: WinExec, ShellExecute
 * and CreateProcess. In the Launches fixture a call resolves its program, arguments and folder,
 * then hands a LaunchRequest to the Recorder, which notes it and starts nothing; the tests read
 * the request back through Last(). The recorder and a changed PATH are put in place by SetUp and
 * must be taken out again by TearDown. RealLaunch works without the recorder and starts real
 * processes, so it needs the host's /bin/sh and /bin/true.
 */
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/core/CommandLine.h"
#include "platform/core/Process.h"
#include "platform/core/ProcessLauncher.h"
#include "platform/core/ShellFileTypes.h"
#include "platform/core/SystemPaths.h"
#include "platform/testing/ScratchRoot.h"
#include "platform/testing/TempWindowsDir.h"

namespace process_test {

// A launcher that only takes notes. Tests steer it through two fields: a nonzero fail makes a
// launch report that error, and finished decides whether an endless wait succeeds.
struct Recorder : platform::ProcessLauncher {
    platform::LaunchResult Launch(const platform::LaunchRequest& r) override {
        launches.push_back(r);
        platform::LaunchResult result;
        result.started = fail == 0;
        result.error = fail;
        // The size is taken after the push, so the first launch gets 4001 and the second 4002;
        // tests name these numbers when they check releases.
        result.processId = 4000 + static_cast<int>(launches.size());
        return result;
    }
    bool Wait(int processId, DWORD milliseconds, DWORD& exitCode) override {
        waits.push_back(processId);
        // Only an INFINITE wait on a finished program succeeds. A timed one returns false even
        // when finished is set, and exitCode stays untouched.
        if (!finished || milliseconds != INFINITE)
            return false;
        exitCode = 7;
        return true;
    }
    void Release(int processId) override { released.push_back(processId); }

    std::vector<platform::LaunchRequest> launches;
    std::vector<int> waits, released;
    DWORD fail = 0;
    bool finished = false;
};

// Installs the recorder and lays out a small Windows directory: a program in a folder with a blank
// in its name, NOTEPAD.EXE at the top, a document, and an xdg-open that comes first on PATH.
struct Launches : TempWindowsDir {
    void SetUp() override {
        TempWindowsDir::SetUp();
        previous = platform::SetProcessLauncher(&recorder);
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        std::filesystem::create_directories(Path("Program Files/Rudovi"));
        std::filesystem::create_directories(Path("bin"));
        std::filesystem::create_directories(Path("Letters"));
        WriteFile("Program Files/Rudovi/Rudovi.exe", "");
        WriteFile("NOTEPAD.EXE", "");
        WriteFile("Letters/Hire.rtf", "{\\rtf}");
        WriteFile("bin/xdg-open", "");
        std::filesystem::permissions(Path("bin/xdg-open"), std::filesystem::perms::owner_all);
        ::setenv("PATH", (Path("bin") + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override {
        // The recorder is a member of the fixture, so the launcher pointer must be put back before
        // the fixture is destroyed.
        platform::SetProcessLauncher(previous);
        ::setenv("PATH", oldPath.c_str(), 1);
        TempWindowsDir::TearDown();
    }
    // The temporary folder as the program's code writes paths.
    std::string Win(const std::string& rel) const {
        return platform::ToWindowsForm(m_dir) + "\\" + rel;
    }
    // Needs at least one recorded launch. A call that fails before reaching the launcher leaves
    // this at the earlier request.
    const platform::LaunchRequest& Last() const { return recorder.launches.back(); }

    Recorder recorder;
    platform::ProcessLauncher* previous = nullptr;
    std::string oldPath;
};

typedef std::vector<std::string> Args;

// Backslashes matter only before a quote: there each pair gives one backslash, and an odd one left
// over makes the quote literal. So two before a quote give one and the quote closes the argument,
// while three give a backslash and a quote. A doubled quote inside quotes gives one quote, empty
// quotes give an empty argument, and blanks alone give none.
TEST(CommandLine, SplitsByTheWindowsRules) {
    struct {
        const char* line;
        Args args;
    } cases[] = {
        {"a b\t c", {"a", "b", "c"}},
        {"\"a b\" c", {"a b", "c"}},
        {"C:\\dir\\x.exe \\\\server\\share", {"C:\\dir\\x.exe", "\\\\server\\share"}},
        {"\"a\\\\\" b", {"a\\", "b"}},
        {"a\\\\\\\"b", {"a\\\"b"}},
        {"\"a\"\"b\" c", {"a\"b", "c"}},
        {"\"\" x", {"", "x"}},
        {"ab\"c d\"e", {"abc de"}},
        {"  ", {}},
    };
    for (auto& c : cases)
        EXPECT_EQ(platform::SplitCommandLine(c.line), c.args) << c.line;
    std::string rest;
    EXPECT_EQ(platform::FirstToken("  \"C:\\a b\\x.exe\" -q", rest), "C:\\a b\\x.exe");
    EXPECT_EQ(rest, " -q");
}

TEST_F(Launches, WinExecFindsProgramsWithBlanksAndPassesHostPaths) {
    // The program path has a blank and no quotes. Cutting at the first blank would look for a file
    // named Program, so WinExec has to try longer pieces of the line until one names a file.
    std::string line = Win("Program Files\\RUDOVI\\RUDOVI.EXE") + " /open " +
                       Win("LETTERS\\HIRE.RTF") + " \"two words\"";
    EXPECT_GT(WinExec(line.c_str(), SW_SHOWNORMAL), 31u);
    ASSERT_EQ(recorder.launches.size(), 1u);
    EXPECT_EQ(Last().program, Path("Program Files/Rudovi/Rudovi.exe"));
    // Argument 0 stays as the caller wrote it. A later one becomes a host path when it names an
    // existing file, so HIRE.RTF turns into Letters/Hire.rtf, while /open and the quoted text pass
    // unchanged.
    EXPECT_EQ(Last().arguments, (Args{Win("Program Files\\RUDOVI\\RUDOVI.EXE"), "/open",
                                      Path("Letters/Hire.rtf"), "two words"}));
    EXPECT_EQ(Last().show, SW_SHOWNORMAL);
    // Nobody waits for a WinExec program.
    EXPECT_EQ(recorder.released, std::vector<int>{4001});

    // Bare names: the Windows directory, then the host's programs.
    EXPECT_GT(WinExec("notepad.exe readme.txt", SW_SHOW), 31u);
    EXPECT_EQ(Last().program, Path("NOTEPAD.EXE"));
    // The Windows directory has nothing of this name, so PATH is searched with the .EXE dropped
    // and case ignored, which finds bin/xdg-open.
    EXPECT_GT(WinExec("XDG-OPEN.EXE x", SW_SHOW), 31u);
    EXPECT_EQ(Last().program, Path("bin/xdg-open"));
}

TEST_F(Launches, WinExecReportsWhatWentWrong) {
    EXPECT_EQ(WinExec(Win("NOPE.EXE").c_str(), SW_SHOW), static_cast<UINT>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(WinExec(Win("NODIR\\NOPE.EXE").c_str(), SW_SHOW),
              static_cast<UINT>(ERROR_PATH_NOT_FOUND));
    recorder.fail = ERROR_BAD_FORMAT;
    // The bare name is found as NOTEPAD.EXE and reaches the launcher, whose error becomes the
    // return value. Nothing started, so nothing is released.
    EXPECT_EQ(WinExec("notepad", SW_SHOW), static_cast<UINT>(ERROR_BAD_FORMAT));
    EXPECT_TRUE(recorder.released.empty());
}

TEST_F(Launches, ShellExecuteRunsProgramsAndOpensDocumentsByAssociation) {
    // The returned HINSTANCE is really a number: above 32 means success, anything else is an error
    // code.
    auto ok = [](HINSTANCE h) { return reinterpret_cast<INT_PTR>(h) > 32; };
    std::string exe = Win("PROGRAM FILES\\Rudovi\\rudovi.exe");
    EXPECT_TRUE(ok(ShellExecute(nullptr, "open", exe.c_str(), Win("Letters\\Hire.rtf").c_str(),
                                Win("Letters").c_str(), SW_SHOWNORMAL)));
    EXPECT_EQ(Last().program, Path("Program Files/Rudovi/Rudovi.exe"));
    EXPECT_EQ(Last().arguments, (Args{exe, Path("Letters/Hire.rtf")}));
    EXPECT_EQ(Last().directory, Path("Letters"));

    // No association: the desktop's opener.
    EXPECT_TRUE(ok(ShellExecute(nullptr, nullptr, Win("letters\\hire.RTF").c_str(), nullptr,
                                nullptr, SW_SHOWNORMAL)));
    EXPECT_EQ(Last().arguments, (Args{"xdg-open", Path("Letters/Hire.rtf")}));
    EXPECT_TRUE(ok(ShellExecute(nullptr, nullptr, "http://example.com/net/online.asp?ln=3", nullptr,
                                nullptr, SW_SHOWNORMAL)));
    EXPECT_EQ(Last().arguments, (Args{"xdg-open", "http://example.com/net/online.asp?ln=3"}));

    // With one registered, its open command.
    RegSetValue(HKEY_CLASSES_ROOT, ".rtf", REG_SZ, "Rudovi.Document", 0);
    // The lookup goes from .rtf to the class Rudovi.Document and on to its open command. The
    // program path is quoted for its blank, and %1 is replaced by the document's host path.
    std::string command = "\"" + exe + "\" /p \"%1\"";
    RegSetValue(HKEY_CLASSES_ROOT, "Rudovi.Document\\shell\\open\\command", REG_SZ, command.c_str(),
                0);
    // This command has no %1, so the address is appended as a last argument.
    RegSetValue(HKEY_CLASSES_ROOT, "http\\shell\\open\\command", REG_SZ, "notepad.exe", 0);
    EXPECT_TRUE(ok(ShellExecute(nullptr, "open", Win("Letters\\Hire.rtf").c_str(), nullptr, nullptr,
                                SW_SHOWNORMAL)));
    EXPECT_EQ(Last().program, Path("Program Files/Rudovi/Rudovi.exe"));
    EXPECT_EQ(Last().arguments, (Args{exe, "/p", Path("Letters/Hire.rtf")}));
    EXPECT_TRUE(ok(ShellExecute(nullptr, nullptr, "http://x/", nullptr, nullptr, SW_SHOW)));
    EXPECT_EQ(Last().program, Path("NOTEPAD.EXE"));
    EXPECT_EQ(Last().arguments, (Args{"notepad.exe", "http://x/"}));
}

// A program the user picked (a word processor for the letters) runs when
// the host would run it, whatever its name; a document that only carries
// the execute bit is still opened, not run.
TEST_F(Launches, ShellExecuteRunsAHostProgramWhateverItsName) {
    auto ok = [](HINSTANCE h) { return reinterpret_cast<INT_PTR>(h) > 32; };
    struct Case {
        const char* file;
        const char* bytes;
        bool runs;
    };
    // All these files get the execute bit, so their first bytes have to tell: #! and the ELF mark
    // run, other text goes to xdg-open. The ELF literal is split because E is a hex digit and
    // would be read as part of the \x7f escape.
    const Case cases[] = {
        {"fakewp.sh", "#!/bin/sh\nexit 0\n", true},
        {"Writer.AppImage",
         "\x7f"
         "ELF\x02\x01",
         true},
        {"soffice.bin", "#!/usr/bin/env python3\n", true},
        {"notes.txt", "Dear Sir,\n", false},
        {"hire.rtf", "{\\rtf1}", false},
    };
    for (const Case& c : cases) {
        WriteFile(std::string("bin/") + c.file, c.bytes);
        std::filesystem::permissions(Path(std::string("bin/") + c.file),
                                     std::filesystem::perms::owner_all);
        const std::string program = Win(std::string("bin\\") + c.file);
        ASSERT_TRUE(ok(ShellExecute(nullptr, "open", program.c_str(),
                                    ("\"" + Win("Letters\\Hire.rtf") + "\"").c_str(), nullptr,
                                    SW_SHOWNORMAL)))
            << c.file;
        if (c.runs) {
            EXPECT_EQ(Last().program, Path(std::string("bin/") + c.file)) << c.file;
            EXPECT_EQ(Last().arguments, (Args{program, Path("Letters/Hire.rtf")})) << c.file;
        } else {
            EXPECT_EQ(Last().arguments[0], "xdg-open") << c.file;
            EXPECT_EQ(Last().arguments[1], Path(std::string("bin/") + c.file)) << c.file;
        }
    }
}

TEST_F(Launches, ShellExecuteFailuresAreSmallNumbers) {
    auto result = [](HINSTANCE h) { return reinterpret_cast<INT_PTR>(h); };
    EXPECT_EQ(result(ShellExecute(nullptr, nullptr, Win("missing.doc").c_str(), nullptr, nullptr,
                                  SW_SHOW)),
              SE_ERR_FNF);
    // No print command is registered, and xdg-open can only open, so the request is refused rather
    // than handed over.
    EXPECT_EQ(result(ShellExecute(nullptr, "print", Win("Letters\\Hire.rtf").c_str(), nullptr,
                                  nullptr, SW_SHOW)),
              SE_ERR_NOASSOC);
    EXPECT_EQ(result(ShellExecute(nullptr, nullptr, "notepad.exe", nullptr, Win("nodir").c_str(),
                                  SW_SHOW)),
              SE_ERR_PNF);
    ::setenv("PATH", "/nonexistent", 1);
    // With xdg-open out of reach the address has no opener left. The notepad.exe call below still
    // gets to the launcher, as that program lies in the Windows directory and needs no PATH.
    EXPECT_EQ(result(ShellExecute(nullptr, nullptr, "http://x/", nullptr, nullptr, SW_SHOW)),
              SE_ERR_NOASSOC);
    recorder.fail = ERROR_ACCESS_DENIED;
    EXPECT_EQ(result(ShellExecute(nullptr, nullptr, "notepad.exe", nullptr, nullptr, SW_SHOW)),
              SE_ERR_ACCESSDENIED);
}

TEST_F(Launches, RegisteredBusinessFileTypeOpensInTheProgram) {
    auto classes = [](const char* sub) {
        char buf[260] = "";
        LONG size = sizeof buf;
        return RegQueryValue(HKEY_CLASSES_ROOT, sub, buf, &size) == ERROR_SUCCESS
                   ? std::string(buf)
                   : std::string("<none>");
    };
    // An empty file without an extension, yet it is launched below, because the registered command
    // names it as the program.
    WriteFile("Program Files/Rudovi/QOR", "");
    WriteFile("Letters/ACME.QOR", "");
    const std::string exe = Win("Program Files\\Rudovi\\QOR");
    const platform::ShellFileType qor{"QOR.Document", "QOR Document", ".qor"};
    ASSERT_TRUE(platform::RegisterShellFileType(qor, exe.c_str(), TRUE));
    EXPECT_EQ(classes(".QOR"), "QOR.Document");
    EXPECT_EQ(classes("QOR.Document"), "QOR Document");
    EXPECT_EQ(classes("QOR.Document\\DefaultIcon"), exe + ",1");
    EXPECT_EQ(classes("QOR.Document\\shell\\open\\command"), "\"" + exe + "\" \"%1\"");
    EXPECT_EQ(classes("QOR.Document\\shell\\print\\command"), "\"" + exe + "\" /p \"%1\"");
    EXPECT_EQ(classes("QOR.Document\\shell\\printto\\command"),
              "\"" + exe + "\" /pt \"%1\" \"%2\" \"%3\" \"%4\"");

    // The shell now opens a business file in the program, blanks and all.
    auto ok = [](HINSTANCE h) { return reinterpret_cast<INT_PTR>(h) > 32; };
    ASSERT_TRUE(ok(ShellExecute(nullptr, "open", Win("letters\\acme.qor").c_str(), nullptr, nullptr,
                                SW_SHOWNORMAL)));
    EXPECT_EQ(Last().program, Path("Program Files/Rudovi/QOR"));
    EXPECT_EQ(Last().arguments, (Args{exe, Path("Letters/ACME.QOR")}));

    // Registering again is harmless; an extension the user gave to another
    // program stays with it, and a type without print verbs gets none.
    RegSetValue(HKEY_CLASSES_ROOT, ".rtf", REG_SZ, "Rudovi.Document", 0);
    // The empty description falls back to the type's own name, as the check on QOR.Letter shows.
    // FALSE leaves out the print verbs.
    const platform::ShellFileType letter{"QOR.Letter", "", ".rtf"};
    EXPECT_TRUE(platform::RegisterShellFileType(letter, exe.c_str(), FALSE));
    EXPECT_TRUE(platform::RegisterShellFileType(qor, exe.c_str(), TRUE));
    EXPECT_EQ(classes(".rtf"), "Rudovi.Document");
    EXPECT_EQ(classes("QOR.Letter"), "QOR.Letter");
    EXPECT_EQ(classes("QOR.Letter\\shell\\print\\command"), "<none>");
    EXPECT_EQ(classes(".qor"), "QOR.Document");

    // A registry file that cannot be written back is a failure, not success.
    WriteFile("REGISTRY.TXT", "[HKEY_CURRENT_USER\\A\r\n");
    // The header lacks its closing bracket. The registry will not write over text it could not
    // fully read, so registration must report failure and leave the file byte for byte.
    EXPECT_FALSE(platform::RegisterShellFileType(qor, exe.c_str(), TRUE));
    EXPECT_EQ(ReadFile("REGISTRY.TXT"), "[HKEY_CURRENT_USER\\A\r\n");
}

TEST_F(Launches, CreateProcessHandsBackHandlesThatWaitAndClose) {
    STARTUPINFO si;
    GetStartupInfo(&si);
    EXPECT_EQ(si.cb, sizeof si);
    si.wShowWindow = SW_RESTORE;
    PROCESS_INFORMATION pi{};
    std::string program = Win("Program Files\\Rudovi\\Rudovi.exe");
    // CreateProcess takes a writable command line, hence an array and not a literal. The program
    // is named separately here, so the short PROGRA~1 form only becomes argument 0.
    char line[] = "C:\\PROGRA~1\\RUDOVI\\RUDOVI.EXE http://example.com/";
    // Each entry ends in a NUL; the literal's own terminator after the last one gives the second
    // NUL that ends the block.
    char env[] = "A=1\0B=two\0";
    ASSERT_TRUE(
        CreateProcess(program.c_str(), line, nullptr, nullptr, FALSE, 0, env, nullptr, &si, &pi));
    EXPECT_EQ(Last().program, Path("Program Files/Rudovi/Rudovi.exe"));
    EXPECT_EQ(Last().arguments, (Args{"C:\\PROGRA~1\\RUDOVI\\RUDOVI.EXE", "http://example.com/"}));
    EXPECT_EQ(Last().environment, (Args{"A=1", "B=two"}));
    EXPECT_EQ(Last().show, SW_RESTORE);
    EXPECT_EQ(pi.dwProcessId, 4001u);

    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    recorder.finished = true;
    // Both handles belong to the same launch: the wait goes through hThread, and the exit code 7
    // is then read through hProcess.
    EXPECT_EQ(WaitForSingleObject(pi.hThread, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_TRUE(CloseHandle(pi.hProcess));
    EXPECT_TRUE(CloseHandle(pi.hThread));
    EXPECT_FALSE(CloseHandle(pi.hThread));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), static_cast<DWORD>(WAIT_FAILED));
    // It was waited for, so there is nothing left to release.
    EXPECT_TRUE(recorder.released.empty());

    // Long paths are their own short form, so the command line may repeat the
    // program unquoted, blanks and all.
    std::string repeated = program + " http://example.com/";
    // Kept because the next call overwrites pi. If the value were reused, an old handle could act
    // on the new process.
    HANDLE closed = pi.hProcess;
    ASSERT_TRUE(CreateProcess(program.c_str(), repeated.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &si, &pi));
    // A closed handle never comes to name the next process.
    EXPECT_NE(pi.hProcess, closed);
    EXPECT_NE(pi.hThread, closed);
    EXPECT_EQ(WaitForSingleObject(closed, 0), static_cast<DWORD>(WAIT_FAILED));
    EXPECT_EQ(Last().arguments, (Args{program, "http://example.com/"}));
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    recorder.released.clear();

    // Without an application name the command line names the program.
    char line2[] = "notepad.exe \"a b\"";
    ASSERT_TRUE(
        CreateProcess(nullptr, line2, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    EXPECT_EQ(Last().program, Path("NOTEPAD.EXE"));
    EXPECT_EQ(Last().arguments, (Args{"notepad.exe", "a b"}));
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // Two handles were closed without a wait, yet the program is released once. 4003 is the third
    // launch.
    EXPECT_EQ(recorder.released, std::vector<int>{4003});

    char line3[] = "nothing.exe";
    // Cleared first so that an old error code cannot pass for this one.
    SetLastError(0);
    EXPECT_FALSE(
        CreateProcess(nullptr, line3, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(RealLaunch, RunsWithoutAShellAndCollectsTheExitCode) {
    STARTUPINFO si;
    GetStartupInfo(&si);
    PROCESS_INFORMATION pi{};
    // The argument would run a command if anything went through a shell.
    char line[] = "\\bin\\sh -c \"exit 3\"";
    ASSERT_TRUE(
        CreateProcess(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    // The wait collects the exit status. A 3 shows that the quoted text reached sh as one
    // argument; split in two, sh would run a plain exit and return 0.
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, 3u);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);

    std::string marker = (ScratchRoot() / "qor_no_shell_XXXXXX").string();
    // mkstemp fills in the Xs in place and creates the file. It is removed at once, so it can only
    // be there later if touch really ran.
    int fd = ::mkstemp(marker.data());
    ASSERT_GE(fd, 0);
    ::close(fd);
    ::unlink(marker.c_str());
    // /bin/true ignores its arguments. A shell would end the command at the semicolon and run
    // touch, making the marker.
    std::string echo = std::string("\\bin\\true ; touch ") + marker;
    ASSERT_TRUE(CreateProcess(nullptr, echo.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &si, &pi));
    // Waiting comes first: a look for the marker while the program still ran could come too early.
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_FALSE(std::filesystem::exists(marker));
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
}

} // namespace process_test

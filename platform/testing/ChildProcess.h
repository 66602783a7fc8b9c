// Real child processes for tests of what passes between running copies:
// starting one, its exit code, and a one-shot signal between parent and
// child that the waiting side blocks on (no sleeping, no polling); and shell
// commands run to the end with what they print.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace ctest {

// A child process running `body`; its exit code is what `body` returns.
inline pid_t Spawn(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    return pid;
}

// Waits for the child; a signal that killed it shows as 100 + its number.
inline int ExitCode(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Runs `command` through the shell and appends what it writes to its
// standard output to `output`; its exit code, or -1 when it could not be run
// or did not exit.
inline int RunShell(const std::string& command, std::string& output) {
    FILE* p = ::popen(command.c_str(), "r");
    if (!p)
        return -1;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        output.append(buf, n);
    const int status = ::pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What `command` writes to its standard output, whatever its exit code.
inline std::string ShellOutput(const std::string& command) {
    std::string output;
    RunShell(command, output);
    return output;
}

// Whether the shell finds `tool` on the search path.
inline bool HaveTool(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The text of a PDF file with its layout kept (poppler's pdftotext); empty
// when the tool is missing.
inline std::string PdfText(const std::string& pdf) {
    return ShellOutput("pdftotext -layout '" + pdf + "' -");
}

struct Signal {
    int fds[2] = {-1, -1};
    Signal() { EXPECT_EQ(::pipe(fds), 0); }
    ~Signal() {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    void Raise() { EXPECT_EQ(::write(fds[1], "r", 1), 1); }
    // False when every writer is gone without raising it.
    bool Wait() {
        char c;
        return ::read(fds[0], &c, 1) == 1;
    }
};

} // namespace ctest

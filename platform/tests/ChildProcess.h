// Real child processes for tests of what passes between running copies:
// starting one, its exit code, and a one-shot signal between parent and
// child that the waiting side blocks on (no sleeping, no polling).
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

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

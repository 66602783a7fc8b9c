/*
 * Starts programs with posix_spawn and collects their exit states, behind a replaceable launcher
 * pointer. Launch yields a process id, which the caller later passes to Wait for an exit code or
 * to Release to give it up. Released ids sit in a mutex-guarded set that is swept without blocking
 * on each Launch and Release.
 */
#include "platform/core/ProcessLauncher.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include "platform/core/WinError.h"

extern char** environ;

namespace platform {

const char kDefaultOpener[] = "xdg-open";

namespace {

DWORD ErrorFromErrno(int e) {
    switch (e) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED;
    case ENOEXEC:
        return ERROR_BAD_FORMAT;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_INVALID_FUNCTION;
    }
}

// The result borrows the strings' storage, so the source vector must outlive it unchanged. The
// closing null ends the array for posix_spawn.
std::vector<char*> Pointers(const std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (const std::string& s : strings)
        out.push_back(const_cast<char*>(s.c_str()));
    out.push_back(nullptr);
    return out;
}

// Programs nobody waits for are reaped whenever the launcher is next used,
// so they do not linger as zombies.
class PosixLauncher : public ProcessLauncher {
public:
    LaunchResult Launch(const LaunchRequest& r) override {
        ReapReleased();
        LaunchResult result;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // File actions run in the child in the order added, so relative redirection paths are
        // opened from the new directory.
        if (!r.directory.empty())
            posix_spawn_file_actions_addchdir_np(&actions, r.directory.c_str());
        if (!r.standardInput.empty())
            posix_spawn_file_actions_addopen(&actions, 0, r.standardInput.c_str(), O_RDONLY, 0);
        if (!r.standardOutput.empty())
            posix_spawn_file_actions_addopen(&actions, 1, r.standardOutput.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (!r.standardError.empty())
            posix_spawn_file_actions_addopen(&actions, 2, r.standardError.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> argv = Pointers(r.arguments);
        std::vector<char*> envp = Pointers(r.environment);
        pid_t pid = 0;
        // The error is the return value, not errno.
        int e = posix_spawn(&pid, r.program.c_str(), &actions, nullptr, argv.data(),
                            r.environment.empty() ? environ : envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (e != 0) {
            result.error = ErrorFromErrno(e);
            return result;
        }
        result.started = true;
        result.processId = pid;
        return result;
    }

    bool Wait(int processId, DWORD milliseconds, DWORD& exitCode) override {
        int status = 0;
        // An unlimited wait blocks in waitpid; others poll every 10 ms. With 25 ms the checks fall
        // at 0, 10, 20 and 30, and the last gives up. Zero checks once.
        for (DWORD waited = 0;; waited += 10) {
            pid_t done = ::waitpid(processId, &status, milliseconds == 0xFFFFFFFF ? 0 : WNOHANG);
            if (done == processId)
                break;
            if (done < 0 && errno != EINTR)
                return false;
            if (done == 0 && waited >= milliseconds)
                return false;
            if (done == 0) {
                timespec ts{0, 10 * 1000 * 1000};
                ::nanosleep(&ts, nullptr);
            }
        }
        // A process ended by a signal reports 128 plus its number, so signal 9 gives 137.
        exitCode = WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status))
                                     : static_cast<DWORD>(128 + WTERMSIG(status));
        return true;
    }

    void Release(int processId) override {
        std::lock_guard<std::mutex> guard(m_lock);
        m_released.insert(processId);
        ReapLocked();
    }

private:
    void ReapReleased() {
        std::lock_guard<std::mutex> guard(m_lock);
        ReapLocked();
    }
    // The caller must hold m_lock. Release calls this directly because ReapReleased would lock the
    // same non-recursive mutex twice.
    void ReapLocked() {
        for (auto it = m_released.begin(); it != m_released.end();) {
            int status = 0;
            // Asks for one id at a time, so the status of a process still being waited for is not
            // taken. An id that waitpid rejects is dropped too.
            pid_t done = ::waitpid(*it, &status, WNOHANG);
            it = done == 0 ? std::next(it) : m_released.erase(it);
        }
    }

    std::mutex m_lock;
    std::set<int> m_released;
};

PosixLauncher& DefaultLauncher() {
    static PosixLauncher launcher;
    return launcher;
}

// Null stands for the default launcher.
std::atomic<ProcessLauncher*> g_launcher{nullptr};

} // namespace

// The default is returned as a real pointer, so a caller can restore whatever it got back without
// a special case.
ProcessLauncher* SetProcessLauncher(ProcessLauncher* launcher) {
    ProcessLauncher* old = g_launcher.exchange(launcher);
    return old ? old : &DefaultLauncher();
}

ProcessLauncher& CurrentProcessLauncher() {
    ProcessLauncher* l = g_launcher.load();
    return l ? *l : DefaultLauncher();
}

} // namespace platform

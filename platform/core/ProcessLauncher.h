// The one seam through which the system starts other programs.  WinExec,
// ShellExecute and CreateProcess resolve the program and its arguments and
// hand them here; the default launcher runs them with posix_spawn (an
// argument vector, never through a shell).  Tests install a launcher of
// their own to record launches instead of running anything.
#pragma once

#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

namespace platform {

struct LaunchRequest {
    std::string program;                  // host path of the file to run
    std::vector<std::string> arguments;   // argv, argv[0] included (UTF-8)
    std::string directory;                // host folder to start in; "" = ours
    std::vector<std::string> environment; // "NAME=value"; empty = ours
    int show = 0;                         // the SW_ value asked for
    // Host files for the child's standard input, output and error; "" =
    // ours.  Output files are created or replaced.
    std::string standardInput;
    std::string standardOutput;
    std::string standardError;
};

struct LaunchResult {
    bool started = false;
    int processId = 0;
    DWORD error = 0; // a Windows error code when not started
};

class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    virtual LaunchResult Launch(const LaunchRequest& request) = 0;
    // Waits up to `milliseconds` (0xFFFFFFFF: without limit) for the process
    // to end; true with its exit code when it has.
    virtual bool Wait(int processId, DWORD milliseconds, DWORD& exitCode) = 0;
    // The process will not be waited for again; its resources may go.
    virtual void Release(int processId) = 0;
};

// Installs `launcher` (not owned) and returns the previous one; NULL puts
// back the default.
ProcessLauncher* SetProcessLauncher(ProcessLauncher* launcher);
ProcessLauncher& CurrentProcessLauncher();

// The program that opens documents and addresses with no registered command.
extern const char kDefaultOpener[];

} // namespace platform

/*
 * Finds the CUPS command line programs, builds their arguments and runs each one with a time
 * limit. Listing collects the program's output through a temporary file, while submitting only
 * needs the exit code. Failures come back as false with a message in the caller's error string.
 */
#include "platform/gdi/CupsQueues.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/core/ProcessLauncher.h"

namespace platform {

namespace {

// lp normally answers at once; a spooler that hangs must not hang the
// program for ever.
constexpr DWORD kSubmitWaitMs = 60 * 1000;
constexpr DWORD kListWaitMs = 10 * 1000;

// Succeeds only if the program starts, ends within waitMs and returns 0. The arguments must not be
// empty, because the first one names the program in the messages.
bool Run(LaunchRequest request, DWORD waitMs, std::string& error) {
    ProcessLauncher& launcher = CurrentProcessLauncher();
    LaunchResult started = launcher.Launch(request);
    if (!started.started) {
        error = "cannot start " + request.program;
        return false;
    }
    DWORD code = 0;
    bool ended = launcher.Wait(started.processId, waitMs, code);
    // Released before the result is judged, so a process that timed out is released as well.
    launcher.Release(started.processId);
    if (!ended) {
        error = request.arguments.front() + " did not finish";
        return false;
    }
    if (code != 0) {
        error = request.arguments.front() + " failed with exit code " + std::to_string(code);
        return false;
    }
    return true;
}

} // namespace

std::string CupsQueues::FindProgram(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty())
            continue;
        std::string candidate = dir + "/" + program;
        // Directories usually pass the X_OK test too, as it means searchable for them, so they are
        // ruled out separately.
        if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate))
            return candidate;
    }
    return std::string();
}

std::string CupsQueues::TemporaryFile(const char* suffix) {
    std::error_code ec;
    std::string dir = std::filesystem::temp_directory_path(ec).string();
    if (ec || dir.empty())
        dir = "/tmp";
    std::string name = dir + "/qor-job-XXXXXX" + suffix;
    // mkstemps replaces the six X in place and needs the suffix length to find them, 4 for ".txt".
    // It also creates the file, which reserves the name after the descriptor is closed; the caller
    // has to delete it.
    int fd = ::mkstemps(name.data(), static_cast<int>(std::strlen(suffix)));
    if (fd < 0)
        return std::string();
    ::close(fd);
    return name;
}

std::vector<std::string> CupsQueues::List() {
    std::vector<std::string> queues;
    LaunchRequest r;
    r.program = FindProgram("lpstat");
    if (r.program.empty())
        return queues;
    std::string output = TemporaryFile(".txt");
    if (output.empty())
        return queues;
    r.arguments = {"lpstat", "-e"};
    r.standardOutput = output;
    r.standardError = "/dev/null";
    std::string error;
    // On failure or timeout the output is not read, so no partial list is returned.
    if (Run(r, kListWaitMs, error)) {
        std::ifstream in(output);
        std::string line;
        while (std::getline(in, line)) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
                line.pop_back();
            if (!line.empty())
                queues.push_back(line);
        }
    }
    std::error_code ec;
    // Done whether or not the command succeeded. The error code form keeps a failed removal from
    // throwing.
    std::filesystem::remove(output, ec);
    return queues;
}

bool CupsQueues::SubmitDocument(const std::string& queue, const std::string& title,
                                const std::string& file, std::string& error) {
    LaunchRequest r;
    r.program = FindProgram("lp");
    if (!r.program.empty()) {
        r.arguments = {"lp", "-d", queue, "-t", title, file};
    } else {
        r.program = FindProgram("lpr");
        if (r.program.empty()) {
            error = "neither lp nor lpr is installed";
            return false;
        }
        r.arguments = {"lpr", "-P", queue, "-T", title, file};
    }
    return Run(r, kSubmitWaitMs, error);
}

bool CupsQueues::SubmitRaw(const std::string& queue, const std::string& file, std::string& error) {
    LaunchRequest r;
    r.program = FindProgram("lp");
    // There is no fall back to lpr here, unlike for documents.
    if (r.program.empty()) {
        error = "lp is not installed";
        return false;
    }
    r.arguments = {"lp", "-d", queue, "-o", "raw"};
    r.standardInput = file;
    return Run(r, kSubmitWaitMs, error);
}

} // namespace platform

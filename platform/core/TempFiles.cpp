/*
 * Names, finds and removes the temporaries that savers leave beside a file. StaleTemps reads the
 * writer's process id back out of each matching name in the folder and keeps those whose process
 * has ended. RemoveStaleTemps then rebuilds the names with TempNameFor, so the parsing and the
 * naming must stay in step.
 */
#include "platform/core/TempFiles.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/core/FileOps.h"

namespace platform {

std::string FollowLinks(const std::string& hostPath) {
    std::string path = hostPath;
    // As many hops as the system itself follows before it calls it a loop.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        // The extra byte tells a whole target from a cut one: a result that fills the buffer may
        // be truncated, and the path reached so far is returned instead.
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
        ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<size_t>(n) >= target.size())
            return path;
        target.resize(static_cast<size_t>(n));
        path = target[0] == '/' ? target : FolderOf(path) + "/" + target;
    }
    return hostPath;
}

std::string TempNameFor(const std::string& hostPath, const std::string& marker, pid_t pid) {
    return hostPath + marker + std::to_string(pid);
}

bool ProcessHasEnded(pid_t pid) {
    // kill reads 0 and negative ids as process groups, so they are refused first. Signal 0 sends
    // nothing and only checks that the id exists.
    if (pid <= 0)
        return false;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

std::vector<pid_t> StaleTemps(const std::string& hostPath, const std::string& marker) {
    // One marker gives one list even when the folder cannot be opened, so front() has an element.
    return StaleTemps(hostPath, std::vector<std::string>{marker}).front();
}

std::vector<std::vector<pid_t>> StaleTemps(const std::string& hostPath,
                                           const std::vector<std::string>& markers) {
    std::vector<std::vector<pid_t>> stale(markers.size());
    const size_t slash = hostPath.rfind('/');
    const std::string name = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
    DIR* dir = ::opendir(FolderOf(hostPath).c_str());
    if (!dir)
        return stale;
    while (dirent* entry = ::readdir(dir)) {
        const char* found = entry->d_name;
        if (std::strncmp(found, name.c_str(), name.size()) != 0)
            continue;
        for (size_t m = 0; m < markers.size(); ++m) {
            const std::string& marker = markers[m];
            const char* digits = found + name.size();
            if (std::strncmp(digits, marker.c_str(), marker.size()) != 0)
                continue;
            digits += marker.size();
            // A first digit of 1 to 9 rules out signs, blanks and leading zeros, so the id turns
            // back into the same file name. Nine digits at most fit a 32-bit pid_t.
            if (*digits < '1' || *digits > '9' || std::strlen(digits) > 9)
                continue;
            char* end = nullptr;
            long pid = std::strtol(digits, &end, 10);
            if (*end == '\0' && ProcessHasEnded(static_cast<pid_t>(pid)))
                stale[m].push_back(static_cast<pid_t>(pid));
        }
    }
    ::closedir(dir);
    return stale;
}

void RemoveStaleTemps(const std::string& hostPath, const std::string& marker) {
    for (pid_t pid : StaleTemps(hostPath, marker))
        ::unlink(TempNameFor(hostPath, marker, pid).c_str());
}

} // namespace platform

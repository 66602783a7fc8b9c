/*
 * Forwards each operation to its system call, while WriteAll builds a complete write on the
 * virtual Write, so a substitute FileOps sees every attempt. The shared System object holds no
 * data.
 */
#include "platform/core/FileOps.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {

ssize_t FileOps::Write(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}

int FileOps::Fsync(int fd) {
    return ::fsync(fd);
}

int FileOps::Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str());
}

int FileOps::SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    int result = ::fsync(fd);
    // Saved at once, as close may overwrite errno before the caller reads it.
    int err = errno;
    ::close(fd);
    // Some file systems cannot flush a folder; that is no failed save.
    if (result != 0 && err == EINVAL)
        return 0;
    errno = err;
    return result;
}

FileOps& FileOps::System() {
    static FileOps system;
    return system;
}

int WriteAll(FileOps& ops, int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ops.Write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno ? errno : EIO;
        }
        // Retrying a write that takes nothing could loop for ever, so it ends as a full disk.
        if (n == 0)
            return ENOSPC;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

std::string FolderOf(const std::string& hostPath) {
    size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // The root keeps its slash: "/a.ini" gives "/", while "/etc/a.ini" gives "/etc".
    return slash == 0 ? "/" : hostPath.substr(0, slash);
}

} // namespace platform

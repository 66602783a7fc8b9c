#include "platform/core/FileOps.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

namespace platform {

ssize_t FileOps::Write(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}

ssize_t FileOps::WriteGathered(int fd, const struct iovec* pieces, int count) {
    for (int i = 0; i < count; ++i) {
        if (pieces[i].iov_len > 0)
            return Write(fd, pieces[i].iov_base, pieces[i].iov_len);
    }
    return 0;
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
    int err = errno;
    ::close(fd);
    // Some file systems cannot flush a folder; that is no failed save.
    if (result != 0 && err == EINVAL)
        return 0;
    errno = err;
    return result;
}

namespace {

class SystemFileOps : public FileOps {
public:
    ssize_t WriteGathered(int fd, const struct iovec* pieces, int count) override {
        return ::writev(fd, pieces, count);
    }
};

} // namespace

FileOps& FileOps::System() {
    static SystemFileOps system;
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
        if (n == 0)
            return ENOSPC;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

int WriteAllGathered(FileOps& ops, int fd, const struct iovec* pieces, size_t count) {
    // The pieces are the caller's; a short write moves along a copy of them.
    std::vector<struct iovec> left(pieces, pieces + count);
    size_t next = 0;
    while (next < left.size()) {
        if (left[next].iov_len == 0) {
            ++next;
            continue;
        }
        const int batch = static_cast<int>(std::min<size_t>(left.size() - next, IOV_MAX));
        ssize_t n = ops.WriteGathered(fd, left.data() + next, batch);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno ? errno : EIO;
        }
        if (n == 0)
            return ENOSPC;
        size_t done = static_cast<size_t>(n);
        while (done > 0 && next < left.size()) {
            const size_t step = std::min(done, left[next].iov_len);
            left[next].iov_base = static_cast<char*>(left[next].iov_base) + step;
            left[next].iov_len -= step;
            done -= step;
            if (left[next].iov_len == 0)
                ++next;
        }
    }
    return 0;
}

std::string FolderOf(const std::string& hostPath) {
    size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : hostPath.substr(0, slash);
}

} // namespace platform

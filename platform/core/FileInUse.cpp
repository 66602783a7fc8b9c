#include "platform/core/FileInUse.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int UnlinkUnlessInUse(const std::string& hostPath) {
    // The probe holds the lock across the unlink, so nobody can take the file
    // in between.  A file that cannot be opened for the probe (a link that
    // points nowhere, no read permission) has no lock of ours on it.
    int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? EWOULDBLOCK : err;
    }
    int result = ::unlink(hostPath.c_str()) == 0 ? 0 : errno;
    if (fd >= 0)
        ::close(fd);
    return result;
}

} // namespace platform

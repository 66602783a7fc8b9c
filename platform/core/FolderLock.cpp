/*
 * Opens the folder that holds the file and waits there for an exclusive flock, kept until
 * destruction.
 */
#include "platform/core/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

FolderLock::FolderLock(const std::string& hostFile) {
    size_t slash = hostFile.rfind('/');
    // For "/a.ini" the slash is at 0, and a length of 1 keeps "/" instead of an empty name.
    std::string folder = slash == std::string::npos ? "." : hostFile.substr(0, slash ? slash : 1);
    m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    // A signal can interrupt the wait, which then starts again.
    while (::flock(m_fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
    }
}

FolderLock::~FolderLock() {
    if (m_fd >= 0)
        ::close(m_fd); // closing the only descriptor releases the lock
}

} // namespace platform

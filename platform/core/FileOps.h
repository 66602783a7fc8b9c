// The file-system calls a save stakes the user's data on, behind one seam:
// writing, flushing to the disk, renaming into place and making the rename
// itself durable.  Savers take a FileOps (the system's by default), so a
// test can make any one of these calls fail and check that the file on disk
// is still whole.  Each call returns as the system call does: a count or 0
// on success, -1 with errno set on failure.
#pragma once

#include <sys/types.h>

#include <string>

namespace platform {

class FileOps {
public:
    virtual ~FileOps() = default;
    virtual ssize_t Write(int fd, const void* data, size_t size);
    virtual int Fsync(int fd);
    virtual int Rename(const std::string& from, const std::string& to);
    // Flushes the folder's entries, so a rename in it survives a power cut.
    virtual int SyncFolder(const std::string& folder);

    // The system's own calls.
    static FileOps& System();
};

// Writes all `size` bytes through `ops`, going on after short writes and
// interruptions.  0, or the errno that stopped it (ENOSPC for a write that
// wrote nothing).
int WriteAll(FileOps& ops, int fd, const void* data, size_t size);

// The folder part of a host path ("." for a bare name).
std::string FolderOf(const std::string& hostPath);

} // namespace platform

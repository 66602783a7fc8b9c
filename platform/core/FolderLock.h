// Holds an exclusive lock on the folder of a settings file (the INI files and
// the registry file in the Windows directory) while a change is read,
// applied and written back, so that two processes changing the same file at
// once both keep their change, as the system's profile functions guarantee.
// Readers need no lock: a write replaces the file whole (WriteFileReplacing).
//
// Never nest two of these in one thread: the second would wait for the first.
// When the folder cannot be opened the change goes ahead unlocked.
#pragma once

#include <string>

namespace platform {

class FolderLock {
public:
    explicit FolderLock(const std::string& hostFile);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_fd = -1;
};

} // namespace platform

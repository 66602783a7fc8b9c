// What a file or folder looked like on disk when it was last read: one
// replaced (a save that renames over it) gets a new inode, one rewritten in
// place a new size or time.  File times are coarser than the moment a read
// takes, so a file read this close to its last change may change again
// without its stamp moving: such a read is not trusted by its stamp.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace platform {

class FileStamp {
public:
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modified = 0; // nanoseconds
    int64_t changed = 0;

    // File times are coarser than this: a change within it may not show.
    static constexpr int64_t kTimeGrain = 100 * 1000000LL;

    // The stamp of `path` as it is now (following links); `exists` is false
    // when it cannot be read.
    static FileStamp Of(const std::string& path);
    // The wall clock in nanoseconds, to note when a file was read.
    static int64_t Now();

    // Whether what was read at `readAt` under this stamp still stands for
    // the file whose stamp is now `now`.
    bool StillCurrent(const FileStamp& now, int64_t readAt) const {
        return *this == now && modified + kTimeGrain < readAt;
    }

    bool operator==(const FileStamp&) const = default;
};

} // namespace platform

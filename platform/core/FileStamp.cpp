/*
 * Takes a file's stamp from a single stat call and reads the wall clock on the same nanosecond
 * scale, so that StillCurrent can compare the two.
 */
#include "platform/core/FileStamp.h"

#include <sys/stat.h>

#include <ctime>

namespace platform {

namespace {

int64_t StampNanoseconds(const timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

} // namespace

FileStamp FileStamp::Of(const std::string& path) {
    FileStamp stamp;
    struct stat st;
    // The default stamp goes back, so two stamps of a missing file compare equal.
    if (::stat(path.c_str(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = StampNanoseconds(st.st_mtim);
    stamp.changed = StampNanoseconds(st.st_ctim);
    return stamp;
}

int64_t FileStamp::Now() {
    timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    return StampNanoseconds(now);
}

} // namespace platform

/*
 * Resolves the per-user Windows directory and the program's own location, converts between the two
 * path forms, and reads or replaces whole files. Conversion goes through PathResolver in both
 * directions, and a relative path is joined to its base in Windows form before it is resolved. The
 * Windows directory is worked out afresh from the environment on each call, and created and seeded
 * on the way. Writing takes link following and temporary names from TempFiles and its write, flush
 * and rename steps from FileOps; the order of those steps matters.
 */
#include "platform/core/SystemPaths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/core/Cp1252.h"
#include "platform/core/PathResolver.h"
#include "platform/core/TempFiles.h"

namespace platform {
namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Cuts the path at each '/' and at its end, so "/a/b" makes "/a" and then "/a/b". The scan starts
// at 1 so that a leading '/' does not give an empty name. A part that exists (EEXIST) is passed
// over; another error ends the work without a report.
void MakeDirectories(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            std::string part = path.substr(0, i);
            if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
                return;
        }
    }
}

// Dates and extension look-ups read WIN.INI; a fresh folder gets the
// settings a US installation starts with.
void SeedWinIni(const std::string& dir) {
    std::string path = dir + "/WIN.INI";
    if (Exists(path))
        return;
    static const char kDefault[] = "[intl]\r\n"
                                   "sDate=/\r\n"
                                   "sShortDate=M/d/yy\r\n"
                                   "sLongDate=dddd, MMMM dd, yyyy\r\n"
                                   "\r\n"
                                   "[Extensions]\r\n";
    // O_EXCL makes the open fail when another process created the file after the check above, so
    // its settings are not overwritten.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return;
    // sizeof counts the literal's terminator, which must not reach the file.
    ssize_t n = ::write(fd, kDefault, sizeof kDefault - 1);
    (void)n;
    ::close(fd);
}

// The size has to leave room for the terminator: a text of 10 characters needs 11, and a size of
// 10 returns 11 with the buffer untouched. A null buffer also just asks for the size.
UINT CopyOut(const std::string& s, LPSTR buffer, UINT size) {
    if (!buffer || size <= s.size())
        return static_cast<UINT>(s.size() + 1);
    std::memcpy(buffer, s.c_str(), s.size() + 1);
    return static_cast<UINT>(s.size());
}

} // namespace

std::string WindowsDirectory() {
    std::string dir;
    if (const char* env = std::getenv("QOR_WINDIR"); env && *env) {
        dir = env;
    } else {
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        if (xdg && *xdg) {
            dir = xdg;
        } else {
            const char* home = std::getenv("HOME");
            dir = std::string(home && *home ? home : "/tmp") + "/.config";
        }
        dir += "/quorvane/windows";
    }
    // Callers append "/NAME" to the result. The size test keeps "/" itself from becoming empty.
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    if (!Exists(dir))
        MakeDirectories(dir);
    SeedWinIni(dir);
    return dir;
}

std::string ProgramPath() {
    std::vector<char> buf(4096);
    // readlink writes no terminator, so the string is built from the length it returns. On failure
    // the path is empty, which ProgramDirectory turns into ".".
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0)
        return std::string();
    return std::string(buf.data(), static_cast<size_t>(n));
}

std::string ProgramDirectory() {
    std::string path = ProgramPath();
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ToWindowsForm(const std::string& hostPath) {
    return PathResolver::ToWindows(hostPath).str();
}

bool IsRootedPath(const std::string& p) {
    if (p.size() >= 2 && p[1] == ':' && cp1252::IsAlpha(static_cast<unsigned char>(p[0])))
        return p.size() > 2 && (p[2] == '\\' || p[2] == '/');
    return !p.empty() && (p[0] == '\\' || p[0] == '/');
}

std::string ToHostPath(const std::string& windowsPath, const std::string& relativeBase) {
    if (relativeBase.empty() || IsRootedPath(windowsPath))
        return PathResolver::ToNative(windowsPath.c_str());
    std::string relative = windowsPath;
    // The base folder supplies the root, so the drive of a form like "C:x" is dropped: with the
    // base "/work" it resolves as "\work\x".
    if (relative.size() >= 2 && relative[1] == ':')
        relative.erase(0, 2);
    return PathResolver::ToNative((ToWindowsForm(relativeBase) + "\\" + relative).c_str());
}

bool ReadWholeFile(const std::string& hostPath, std::string& bytes) {
    int readError = 0;
    return ReadWholeFile(hostPath, bytes, readError);
}

// `bytes` is assigned only after the end of the file was reached, so a failed read leaves the
// caller's content as it was. An empty file is a success with no bytes.
bool ReadWholeFile(const std::string& hostPath, std::string& bytes, int& readError) {
    readError = 0;
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // Straight into the one buffer, sized by the file; a file that grows
    // meanwhile (or reports no size) is read on to its end.
    std::string data;
    // One byte more than the size, so the read that finds the end needs no
    // larger buffer.
    data.resize(st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 4096);
    size_t have = 0;
    bool ok = true;
    for (;;) {
        // With a full buffer the next read would ask for 0 bytes, get 0 and look like the end of
        // the file. A steady 10-byte file has an 11-byte buffer: one read takes 10, the next asks
        // for 1 and gets 0.
        if (have == data.size())
            data.resize(data.size() + 4096);
        const ssize_t n = ::read(fd, data.data() + have, data.size() - have);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Taken before close, which may change errno.
            readError = errno ? errno : EIO;
            ok = false;
            break;
        }
        if (n == 0)
            break;
        have += static_cast<size_t>(n);
    }
    ::close(fd);
    if (!ok)
        return false;
    data.resize(have);
    bytes = std::move(data);
    return true;
}

bool WriteFileReplacing(const std::string& hostPath, const std::string& bytes, FileOps& ops) {
    return WriteFileReplacing(hostPath, bytes.data(), bytes.size(), ops);
}

bool WriteFileReplacing(const std::string& hostPath, const void* data, size_t size, FileOps& ops) {
    // Through a link the file it points to is replaced, and the link stays.
    const std::string real = FollowLinks(hostPath);
    // Temporaries stand beside the link's target, so the clean-up and the new name both use the
    // followed path.
    RemoveStaleTemps(real, kReplaceMarker);
    const std::string tmp = TempNameFor(real, kReplaceMarker, ::getpid());
    // A leftover that bears this process's own id is not stale, since the process is running;
    // O_TRUNC empties it for reuse.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // A private settings file stays private.
    struct stat st;
    if (::stat(real.c_str(), &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
    // The data is flushed before the rename; otherwise a crash could leave the final name on a
    // file whose content never reached the disk.
    bool ok = WriteAll(ops, fd, data, size) == 0 && ops.Fsync(fd) == 0;
    if (::close(fd) != 0 && errno != EINTR)
        ok = false;
    if (!ok || ops.Rename(tmp, real) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename is a change to the folder, so the folder is flushed too before success is
    // reported.
    return ops.SyncFolder(FolderOf(real)) == 0;
}

} // namespace platform

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
    return platform::CopyOut(platform::ToWindowsForm(platform::WindowsDirectory()), buffer, size);
}

UINT GetSystemDirectory(LPSTR buffer, UINT size) {
    return GetWindowsDirectory(buffer, size);
}

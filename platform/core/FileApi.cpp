/*
 * Carries out Windows file calls with POSIX ones. A path is first turned into its native form,
 * where an empty result means failure, and the outcome becomes a BOOL, a length or a handle. Paths
 * handed back to the caller go through CopyOut, which applies the length rule in one place. A
 * search is a listing taken whole by FindFirstFile, stepped through by FindNextFile and freed by
 * FindClose.
 */
#include "platform/core/FileApi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/core/DirSearch.h"
#include "platform/core/FileInUse.h"
#include "platform/core/PathResolver.h"

namespace {

// A null or short buffer is left untouched and the needed size returned. For a path of 6
// characters, size 6 returns 7 and copies nothing; size 7 copies 7 bytes, terminator included, and
// returns 6.
DWORD CopyOut(const CString& s, LPTSTR buffer, DWORD size) {
    DWORD len = static_cast<DWORD>(s.GetLength());
    if (buffer == nullptr || size <= len)
        return len + 1;
    std::memcpy(buffer, s.GetString(), len + 1);
    return len;
}

// Uses lstat, so a link counts as existing even when it points nowhere, and MoveFile will not
// rename over it.
bool Exists(const std::string& native) {
    struct stat st;
    return ::lstat(native.c_str(), &st) == 0;
}

// The user's own folder in a shared temporary folder, made if need be.
// Files go there under fixed names ("QORFORM.$$$"), and in a folder every
// user writes to, another user could put a link of that name first and
// have the program write through it.  A name another user holds, or a
// link, is passed over for the next; empty when ten are taken.
std::string OwnFolderUnder(const std::string& base) {
    const std::string stem = base + "qor-" + std::to_string(::getuid());
    for (int i = 0; i < 10; ++i) {
        // For user 1000 the names tried are "qor-1000", then "qor-1000.1" up to "qor-1000.9".
        const std::string dir = i == 0 ? stem : stem + "." + std::to_string(i);
        ::mkdir(dir.c_str(), 0700);
        struct stat st;
        // The check after mkdir decides, not mkdir's result, as the folder may be left from an
        // earlier run. It must be lstat: stat would follow a link and report the folder behind it.
        if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
            continue;
        // A folder of ours that is open to group or others is narrowed to 0700; if that fails, the
        // next name is tried.
        if ((st.st_mode & 077) != 0 && ::chmod(dir.c_str(), 0700) != 0)
            continue;
        return dir + '/';
    }
    return std::string();
}

FILETIME ToFileTime(time_t t) {
    // Seconds between 1601-01-01 and 1970-01-01.
    constexpr unsigned long long kEpochDelta = 11644473600ULL;
    // FILETIME counts units of 100 nanoseconds, ten million to the second. Time 0 gives
    // 0x019DB1DED53E8000, split into high 0x019DB1DE and low 0xD53E8000.
    unsigned long long v = (static_cast<unsigned long long>(t) + kEpochDelta) * 10000000ULL;
    return FILETIME{static_cast<DWORD>(v & 0xFFFFFFFF), static_cast<DWORD>(v >> 32)};
}

bool CopyContents(const std::string& from, const std::string& to, bool failIfExists) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st;
    // A folder can be opened for reading, so it is turned away here, before the destination is
    // created or emptied.
    if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(in);
        return false;
    }
    // O_EXCL makes the test for an existing file and its creation one step, so no other process
    // can slip a file in between.
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
    int out = ::open(to.c_str(), flags, st.st_mode & 0777);
    if (out < 0) {
        ::close(in);
        return false;
    }
    char buf[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Zero bytes read is the end of the file; a negative count is an error and fails the
            // copy.
            ok = n == 0;
            break;
        }
        for (ssize_t done = 0; done < n;) {
            // A write may take fewer bytes than asked, so `done` marks where the rest of the
            // buffer starts.
            ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            done += w;
        }
        if (!ok)
            break;
    }
    ::close(in);
    // Some file systems report a failed write only at close, so its result counts towards success.
    if (::close(out) != 0)
        ok = false;
    if (!ok)
        ::unlink(to.c_str()); // leave no half-copied file behind
    return ok;
}

// What a search HANDLE points to. `next` is the index of the match FindNextFile hands out; the
// caller owns the object until FindClose.
struct FindHandle {
    DirSearch search;
    size_t next = 0;
};

void FillFindData(const DirSearch::Match& m, LPWIN32_FIND_DATA data) {
    std::memset(data, 0, sizeof *data);
    DWORD attr = 0;
    if (m.isDirectory)
        attr |= FILE_ATTRIBUTE_DIRECTORY;
    if (m.isReadOnly)
        attr |= FILE_ATTRIBUTE_READONLY;
    if (m.isHidden)
        attr |= FILE_ATTRIBUTE_HIDDEN;
    // FILE_ATTRIBUTE_NORMAL is reported only when no other attribute is set, never combined with
    // one.
    data->dwFileAttributes = attr ? attr : FILE_ATTRIBUTE_NORMAL;
    data->ftCreationTime = ToFileTime(m.ctime);
    data->ftLastAccessTime = ToFileTime(m.atime);
    data->ftLastWriteTime = ToFileTime(m.mtime);
    // The 64-bit size is split in two: 5368709120 bytes (5 GB) gives high 1 and low 0x40000000.
    data->nFileSizeHigh = static_cast<DWORD>(m.size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(m.size & 0xFFFFFFFF);
    std::snprintf(data->cFileName, sizeof data->cFileName, "%s", m.name.GetString());
}

} // namespace

BOOL DeleteFile(LPCTSTR lpFileName) {
    std::string native = PathResolver::ToNative(lpFileName);
    struct stat st;
    // lstat judges the name itself, so a link to a folder can be deleted as a file, while a real
    // folder is refused and left to RemoveDirectory.
    if (native.empty() || ::lstat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return FALSE;
    return platform::UnlinkUnlessInUse(native) == 0;
}

BOOL CopyFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, BOOL bFailIfExists) {
    std::string from = PathResolver::ToNative(lpExistingFileName);
    std::string to = PathResolver::ToNative(lpNewFileName);
    if (from.empty() || to.empty())
        return FALSE;
    if (from == to)
        return FALSE; // copying onto itself would truncate the source
    return CopyContents(from, to, bFailIfExists) ? TRUE : FALSE;
}

BOOL MoveFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName) {
    std::string from = PathResolver::ToNative(lpExistingFileName);
    std::string to = PathResolver::ToNative(lpNewFileName);
    if (from.empty() || to.empty() || !Exists(from))
        return FALSE;
    // Must come before the next test, which would find the file itself at the destination and
    // refuse the move.
    if (from == to)
        return TRUE;
    // rename replaces an existing file silently, so the destination is checked first.
    if (Exists(to))
        return FALSE;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

DWORD GetFileAttributes(LPCTSTR lpFileName) {
    std::string native = PathResolver::ToNative(lpFileName);
    struct stat st;
    if (native.empty() || ::stat(native.c_str(), &st) != 0)
        return INVALID_FILE_ATTRIBUTES;
    DWORD attr = 0;
    if (S_ISDIR(st.st_mode))
        attr |= FILE_ATTRIBUTE_DIRECTORY;
    if (!(st.st_mode & S_IWUSR))
        attr |= FILE_ATTRIBUTE_READONLY;
    return attr ? attr : FILE_ATTRIBUTE_NORMAL;
}

BOOL SetFileAttributes(LPCTSTR lpFileName, DWORD dwFileAttributes) {
    std::string native = PathResolver::ToNative(lpFileName);
    struct stat st;
    if (native.empty() || ::stat(native.c_str(), &st) != 0)
        return FALSE;
    // Drops the file type bits and keeps the permission and special bits, which chmod would
    // otherwise reset.
    mode_t mode = st.st_mode & 07777;
    // Read-only takes write access from everyone, but clearing it gives it back to the owner
    // alone: 0664 becomes 0444, then 0644.
    if (dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    return ::chmod(native.c_str(), mode) == 0;
}

BOOL CreateDirectory(LPCTSTR lpPathName, void*) {
    std::string native = PathResolver::ToNative(lpPathName);
    return !native.empty() && ::mkdir(native.c_str(), 0777) == 0;
}

BOOL RemoveDirectory(LPCTSTR lpPathName) {
    std::string native = PathResolver::ToNative(lpPathName);
    return !native.empty() && ::rmdir(native.c_str()) == 0;
}

DWORD GetCurrentDirectory(DWORD nBufferLength, LPTSTR lpBuffer) {
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd) == nullptr)
        return 0;
    return CopyOut(PathResolver::ToWindows(cwd), lpBuffer, nBufferLength);
}

BOOL SetCurrentDirectory(LPCTSTR lpPathName) {
    std::string native = PathResolver::ToNative(lpPathName);
    // chdir acts on the whole process, so relative paths in every thread start from the new folder
    // afterwards.
    return !native.empty() && ::chdir(native.c_str()) == 0;
}

DWORD GetTempPath(DWORD nBufferLength, LPTSTR lpBuffer) {
    const char* env = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, which also keeps `base` non-empty for the back() call
    // below.
    std::string base = env && *env ? env : "/tmp";
    if (base.back() != '/')
        base += '/';
    const std::string dir = OwnFolderUnder(base);
    if (dir.empty())
        return 0;
    return CopyOut(PathResolver::ToWindows(dir), lpBuffer, nBufferLength);
}

UINT GetTempFileName(LPCTSTR lpPathName, LPCTSTR lpPrefixString, UINT uUnique,
                     LPTSTR lpTempFileName) {
    if (lpPathName == nullptr || lpTempFileName == nullptr)
        return 0;
    CString base(lpPathName);
    if (!base.IsEmpty() && base[base.GetLength() - 1] != '\\' && base[base.GetLength() - 1] != '/')
        base += '\\';
    CString prefix = CString(lpPrefixString ? lpPrefixString : "").Left(3);
    auto nameFor = [&](UINT n) {
        CString s;
        // Folder "C:\T", prefix "QORX" and number 0x1A2B give "C:\T\QOR1A2B.TMP". Only the low 16
        // bits of the number are used.
        s.Format("%s%s%X.TMP", base.GetString(), prefix.GetString(), n & 0xFFFF);
        return s;
    };
    // With a number from the caller the name is only put together; no file is created and none is
    // looked for.
    if (uUnique != 0) {
        CString name = nameFor(uUnique);
        std::snprintf(lpTempFileName, MAX_PATH, "%s", name.GetString());
        return uUnique & 0xFFFF;
    }
    UINT start = static_cast<UINT>(::getpid()) ^ static_cast<UINT>(time(nullptr));
    for (UINT i = 0; i < 0xFFFF; ++i) {
        // Keeps the number within 1 to 0xFFFF, since a return of 0 means failure. After 0xFFFF the
        // count goes on at 1.
        UINT n = ((start + i) % 0xFFFF) + 1;
        CString name = nameFor(n);
        std::string native = PathResolver::ToNative(name);
        // O_EXCL claims the name by creating the file, so two processes cannot be given the same
        // one. The empty file stays for the caller.
        int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            std::snprintf(lpTempFileName, MAX_PATH, "%s", name.GetString());
            return n;
        }
        // Only a taken name is worth another number; an error such as a missing folder would just
        // repeat.
        if (errno != EEXIST)
            return 0;
    }
    return 0;
}

DWORD GetShortPathName(LPCTSTR lpszLongPath, LPTSTR lpszShortPath, DWORD cchBuffer) {
    if (lpszLongPath == nullptr || !Exists(PathResolver::ToNative(lpszLongPath)))
        return 0;
    return CopyOut(CString(lpszLongPath), lpszShortPath, cchBuffer);
}

DWORD GetFullPathName(LPCTSTR lpFileName, DWORD nBufferLength, LPTSTR lpBuffer,
                      LPTSTR* lpFilePart) {
    if (lpFileName == nullptr || *lpFileName == '\0')
        return 0;
    CString full = PathResolver::FullPath(lpFileName);
    DWORD n = CopyOut(full, lpBuffer, nBufferLength);
    // The file part points into the caller's buffer, so it is set only when the path was really
    // copied there. "C:\QOR\A.XWD" gives "A.XWD"; a path ending in a backslash gives null.
    if (lpFilePart != nullptr && lpBuffer != nullptr && n < nBufferLength) {
        char* slash = std::strrchr(lpBuffer, '\\');
        *lpFilePart = slash && slash[1] ? slash + 1 : nullptr;
    }
    return n;
}

HANDLE FindFirstFile(LPCTSTR lpFileName, LPWIN32_FIND_DATA lpFindFileData) {
    auto* h = new FindHandle;
    // Success from Start means at least one match, so index 0 below exists. On failure the handle
    // is freed here and the caller has nothing to close.
    if (!h->search.Start(lpFileName)) {
        delete h;
        return INVALID_HANDLE_VALUE;
    }
    FillFindData(h->search.Matches()[0], lpFindFileData);
    h->next = 1;
    return h;
}

BOOL FindNextFile(HANDLE hFindFile, LPWIN32_FIND_DATA lpFindFileData) {
    // INVALID_HANDLE_VALUE is not null but points to no object, so both values are stopped before
    // the cast.
    if (hFindFile == nullptr || hFindFile == INVALID_HANDLE_VALUE)
        return FALSE;
    auto* h = static_cast<FindHandle*>(hFindFile);
    if (h->next >= h->search.Matches().size())
        return FALSE;
    FillFindData(h->search.Matches()[h->next++], lpFindFileData);
    return TRUE;
}

BOOL FindClose(HANDLE hFindFile) {
    if (hFindFile == nullptr || hFindFile == INVALID_HANDLE_VALUE)
        return FALSE;
    delete static_cast<FindHandle*>(hFindFile);
    return TRUE;
}

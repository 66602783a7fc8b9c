/*
 * Implements a file over a POSIX descriptor, translating program paths with PathResolver and
 * turning errno values into CFileException. The opening constructor and Open share one path down
 * to OpenHostDescriptor, which stores a descriptor in m_hFile only after the lock and truncation
 * have succeeded. Reading, writing and positioning first check m_hFile against hFileNull and throw
 * invalidFile when nothing is open. Close and Abort both reset it, but only Close reports an
 * error.
 */
#include "platform/core/CFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/FileInUse.h"
#include "platform/core/PathResolver.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

// ENOENT for a file whose folder is missing is a bad path, not a missing file.
int RefineNotFound(int err, const std::string& native) {
    if (err != ENOENT)
        return err;
    size_t slash = native.find_last_of('/');
    // A bare name, or a file directly under the root, has no separate folder to test.
    if (slash == std::string::npos || slash == 0)
        return err;
    struct stat st;
    // For "/a/b/c.txt" this tests "/a/b". If that is missing, ENOTDIR makes ErrnoToException
    // answer badPath instead of fileNotFound.
    if (::stat(native.substr(0, slash).c_str(), &st) != 0)
        return ENOTDIR;
    return err;
}

} // namespace

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
    OpenOrThrow(lpszFileName, nOpenFlags);
}

void CFile::OpenOrThrow(LPCTSTR lpszFileName, UINT nOpenFlags) {
    // This local object only collects the details. The one thrown is a separate heap object,
    // because the catcher frees it with Delete.
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile() {
    // Close can throw, and an exception leaving a destructor would end the program, so the silent
    // Abort is used.
    if (m_hFile != hFileNull)
        Abort();
}

int CFile::OpenDescriptor(LPCTSTR lpszFileName, UINT nOpenFlags) {
    return OpenHostDescriptor(PathResolver::ToNative(lpszFileName), nOpenFlags);
}

// Returns 0 with m_hFile set, or an errno with m_hFile untouched. Each failure after open closes
// the new descriptor first, so none leaks.
int CFile::OpenHostDescriptor(const std::string& native, UINT nOpenFlags) {
    int flags = O_CLOEXEC;
    // The low two bits hold the access mode; anything but modeWrite or modeReadWrite opens for
    // reading.
    switch (nOpenFlags & 3) {
    case modeWrite:
        flags |= O_WRONLY;
        break;
    case modeReadWrite:
        flags |= O_RDWR;
        break;
    default:
        flags |= O_RDONLY;
        break;
    }
    if (nOpenFlags & modeCreate)
        flags |= O_CREAT;
    if (native.empty())
        return ENOENT;
    int fd = ::open(native.c_str(), flags, 0666);
    if (fd < 0)
        return RefineNotFound(errno, native);
    // open(2) accepts a directory for reading, so directories are turned away here and end up as
    // accessDenied.
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return EACCES;
    }
    int lock = 0;
    // Mask 0x70 isolates the sharing bits: modeCreate | modeWrite | shareExclusive is 0x1011,
    // which leaves 0x10. shareCompat and shareDenyNone take no lock. flock is advisory, so it
    // holds back only openers that ask for a lock too.
    switch (nOpenFlags & 0x70) {
    case shareExclusive:
        lock = LOCK_EX;
        break;
    case shareDenyWrite:
    case shareDenyRead:
        lock = LOCK_SH;
        break;
    default:
        break;
    }
    if (lock != 0 && ::flock(fd, lock | LOCK_NB) != 0) {
        // Saved before close, which may overwrite errno.
        int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? EWOULDBLOCK : err;
    }
    // Truncate only once the lock is ours: a file another process holds
    // exclusively must come through untouched.
    if ((nOpenFlags & modeCreate) && !(nOpenFlags & modeNoTruncate) && (nOpenFlags & 3) != 0 &&
        ::ftruncate(fd, 0) != 0) {
        int err = errno;
        ::close(fd);
        return err;
    }
    m_hFile = fd;
    return 0;
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    // Reopening drops the earlier file, and its lock, without reporting a close error.
    if (m_hFile != hFileNull)
        Abort();
    // The file keeps its full name, so GetFilePath does not depend on the
    // current folder staying the same.
    m_strFileName = PathResolver::FullPath(lpszFileName);
    int err = OpenDescriptor(lpszFileName, nOpenFlags);
    if (err == 0) {
        m_bCloseOnDelete = TRUE;
        return TRUE;
    }
    // The exception gets the name as the caller wrote it, while m_strFileName keeps the full path.
    if (pError) {
        pError->m_cause = CFileException::ErrnoToException(err);
        pError->m_lOsError = err;
        pError->m_strFileName = lpszFileName;
    }
    return FALSE;
}

void CFile::ThrowErrno(int nErrno) const {
    CFileException::ThrowErrno(nErrno, m_strFileName);
}

// read(2) may deliver less than asked, for example 60 of 100 bytes and then 40, so the loop goes
// on until the count is met or the file ends.
UINT CFile::Read(void* lpBuf, UINT nCount) {
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    UINT done = 0;
    char* p = static_cast<char*>(lpBuf);
    while (done < nCount) {
        ssize_t n = ::read(m_hFile, p + done, nCount - done);
        if (n < 0) {
            // A signal interrupted the call before any data moved, so it is simply repeated.
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (n == 0)
            break;
        done += static_cast<UINT>(n);
    }
    return done;
}

// After a failure part way through, the bytes already written stay in the file and the exception
// does not tell how many there were.
void CFile::Write(const void* lpBuf, UINT nCount) {
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    UINT done = 0;
    const char* p = static_cast<const char*>(lpBuf);
    while (done < nCount) {
        ssize_t n = ::write(m_hFile, p + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        // A write that moves nothing would keep the loop spinning, so it is reported as a full
        // disk.
        if (n == 0)
            AfxThrowFileException(CFileException::diskFull, ENOSPC, m_strFileName);
        done += static_cast<UINT>(n);
    }
}

LONG CFile::Seek(LONG lOff, UINT nFrom) {
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    // Any origin other than current or end counts from the beginning.
    int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
    off_t pos = ::lseek(m_hFile, lOff, whence);
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return static_cast<LONG>(pos);
}

DWORD CFile::GetPosition() const {
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    // Seeking by 0 from the current place reports the position without moving it.
    off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return static_cast<DWORD>(pos);
}

DWORD CFile::GetLength() const {
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    struct stat st;
    if (::fstat(m_hFile, &st) != 0)
        ThrowErrno(errno);
    return static_cast<DWORD>(st.st_size);
}

void CFile::SetLength(DWORD dwNewLen) {
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    // Growing the file fills the new part with zeros. The file position does not move, even when
    // the file becomes shorter than it.
    if (::ftruncate(m_hFile, static_cast<off_t>(dwNewLen)) != 0)
        ThrowErrno(errno);
}

// Writes go straight to the system, so there is nothing of ours to flush.
void CFile::Flush() {}

void CFile::Close() {
    // The field is cleared before close(2), so that a throw below leaves the object closed.
    // Otherwise the destructor would close the same number again, which may by then belong to
    // another file.
    int fd = m_hFile;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    if (fd != hFileNull && ::close(fd) != 0 && errno != EINTR)
        ThrowErrno(errno);
}

void CFile::Abort() {
    if (m_hFile != hFileNull)
        ::close(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
}

// The last separator of the three kinds wins, so "C:a.txt" gives "a.txt". With none, cut is -1 and
// Mid(0) returns the whole name.
CString CFile::GetFileName() const {
    CString path = GetFilePath();
    int cut =
        std::max(path.ReverseFind('\\'), std::max(path.ReverseFind('/'), path.ReverseFind(':')));
    return path.Mid(cut + 1);
}

CString CFile::GetFileTitle() const {
    CString name = GetFileName();
    // Only the last extension goes: "notes.tar.gz" becomes "notes.tar".
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

namespace {

BOOL FillStatus(const struct stat& st, LPCTSTR lpszName, CFileStatus& rStatus) {
    rStatus.m_ctime = st.st_ctime;
    rStatus.m_mtime = st.st_mtime;
    rStatus.m_atime = st.st_atime;
    rStatus.m_size = static_cast<LONG>(st.st_size);
    rStatus.m_attribute = S_ISDIR(st.st_mode) ? CFile::directory : CFile::normal;
    // The owner's write bit alone decides this, whoever runs the program.
    if (!(st.st_mode & S_IWUSR))
        rStatus.m_attribute |= CFile::readOnly;
    CString full = PathResolver::FullPath(lpszName);
    std::snprintf(rStatus.m_szFullName, sizeof rStatus.m_szFullName, "%s", full.GetString());
    return TRUE;
}

} // namespace

// Size, times and attributes come from the open descriptor, so they stay right even if the file
// was renamed meanwhile; the name is the stored one.
BOOL CFile::GetStatus(CFileStatus& rStatus) const {
    struct stat st;
    if (m_hFile == hFileNull || ::fstat(m_hFile, &st) != 0)
        return FALSE;
    return FillStatus(st, m_strFileName, rStatus);
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus) {
    struct stat st;
    if (::stat(PathResolver::ToNative(lpszFileName).c_str(), &st) != 0)
        return FALSE;
    return FillStatus(st, lpszFileName, rStatus);
}

// Errors carry the old name, even when the new one is the obstacle. lstat does not follow links,
// so a dangling link at the target counts as existing. Equal native paths skip that test, since
// the file would be its own obstacle.
void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
    std::string from = PathResolver::ToNative(lpszOldName);
    std::string to = PathResolver::ToNative(lpszNewName);
    struct stat st;
    // Renaming onto an existing file fails, as on the system the program
    // was written for; rename(2) would silently replace it.
    if (from != to && ::lstat(to.c_str(), &st) == 0)
        CFileException::ThrowErrno(EEXIST, lpszOldName);
    if (::rename(from.c_str(), to.c_str()) != 0)
        CFileException::ThrowErrno(RefineNotFound(errno, from), lpszOldName);
}

void CFile::Remove(LPCTSTR lpszFileName) {
    std::string native = PathResolver::ToNative(lpszFileName);
    // A missing folder is again told apart from a missing file, as in opening and renaming.
    if (int err = platform::UnlinkUnlessInUse(native); err != 0)
        CFileException::ThrowErrno(RefineNotFound(err, native), lpszFileName);
}

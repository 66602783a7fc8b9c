#include "platform/core/SafeFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "platform/core/PathResolver.h"
#include "platform/core/TempFiles.h"

namespace {

// The default temporary: a plain file whose writes go through the seam.
class OpsFile : public CFile {
public:
    explicit OpsFile(platform::FileOps& ops) : m_ops(ops) {}
    // Opens `hostPath` itself, under the document's name.
    BOOL OpenHost(const std::string& hostPath, LPCTSTR lpszName, UINT nOpenFlags,
                  CFileException* pError) {
        if (int err = OpenHostDescriptor(hostPath, nOpenFlags)) {
            pError->m_cause = CFileException::ErrnoToException(err);
            pError->m_lOsError = err;
            pError->m_strFileName = lpszName;
            return FALSE;
        }
        m_bCloseOnDelete = TRUE;
        m_strFileName = lpszName;
        return TRUE;
    }
    void Write(const void* lpBuf, UINT nCount) override {
        if (m_hFile == hFileNull)
            AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
        if (int err = platform::WriteAll(m_ops, m_hFile, lpBuf, nCount))
            ThrowErrno(err);
    }

private:
    platform::FileOps& m_ops;
};

bool WriterExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Puts the whole content of `from` into the existing file `to`, keeping its
// identity (its inode, so every hard link of it sees the content), and
// flushes it to the disk.  0 or an errno.
int CopyInto(platform::FileOps& ops, const std::string& from, const std::string& to,
             int extraFlags = 0, mode_t mode = 0) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    int out = ::open(to.c_str(), O_WRONLY | O_CLOEXEC | extraFlags, mode);
    if (out < 0) {
        int err = errno;
        ::close(in);
        return err;
    }
    int err = 0;
    off_t total = 0;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            err = errno;
            break;
        }
        if (n == 0)
            break;
        if ((err = platform::WriteAll(ops, out, buffer.data(), static_cast<size_t>(n))) != 0)
            break;
        total += n;
    }
    if (err == 0 && ::ftruncate(out, total) != 0)
        err = errno;
    if (err == 0 && ops.Fsync(out) != 0)
        err = errno ? errno : EIO;
    ::close(in);
    if (::close(out) != 0 && err == 0 && errno != EINTR)
        err = errno;
    return err;
}

} // namespace

CString SafeFileWriter::TempPathFor(LPCTSTR lpszTarget) {
    std::string real = platform::FollowLinks(PathResolver::ToNative(lpszTarget));
    return PathResolver::ToWindows(platform::TempNameFor(real, kTempMarker, ::getpid()));
}

SafeFileWriter::SafeFileWriter(LPCTSTR lpszTarget, Opener open, platform::FileOps* ops)
    : m_strTarget(lpszTarget), m_ops(ops ? ops : &platform::FileOps::System()) {
    CFileStatus status;
    if (CFile::GetStatus(lpszTarget, status)) {
        if (status.m_attribute & (CFile::readOnly | CFile::directory))
            AfxThrowFileException(CFileException::accessDenied, EACCES, lpszTarget);
    }
    std::string native = PathResolver::ToNative(lpszTarget);
    if (native.empty())
        AfxThrowFileException(CFileException::badPath, ENOENT, lpszTarget);
    m_real = platform::FollowLinks(native);
    RecoverLeftovers(lpszTarget, m_ops);
    m_temp = platform::TempNameFor(m_real, kTempMarker, ::getpid());
    m_strTemp = PathResolver::ToWindows(m_temp);

    const UINT flags = CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive;
    CFileException error;
    if (open) {
        m_file.reset(open(m_strTemp, flags, &error));
        // A name with letters the code page lacks comes back from it with
        // question marks, and the opener made the temporary under that
        // name: that file is the one to put in place or to remove.
        const std::string opened = PathResolver::ToNative(m_strTemp);
        if (m_file && opened != m_temp && WriterExists(opened))
            m_temp = opened;
    } else {
        auto file = std::make_unique<OpsFile>(*m_ops);
        // What fails while writing is a failed save of the document.
        if (file->OpenHost(m_temp, lpszTarget, flags, &error))
            m_file = std::move(file);
    }
    if (!m_file) {
        // The error names the document, not the temporary the user never sees.
        AfxThrowFileException(error.m_cause == CFileException::none ? CFileException::generic
                                                                    : error.m_cause,
                              error.m_lOsError, lpszTarget);
    }
}

SafeFileWriter::~SafeFileWriter() {
    if (!m_done)
        Abandon();
}

void SafeFileWriter::Abandon() {
    m_done = true;
    if (m_file)
        m_file->Abort();
    if (!m_keepTemp)
        ::unlink(m_temp.c_str());
}

void SafeFileWriter::Commit() {
    try {
        m_file->Flush();
        struct stat st;
        const bool exists = ::stat(m_real.c_str(), &st) == 0;
        const int fd = m_file->m_hFile;
        // The new file takes the old one's permissions: a private document
        // stays private after a save.
        if (fd != CFile::hFileNull && exists)
            ::fchmod(fd, st.st_mode & 07777);
        // What goes in place must be on the disk first.
        if (fd != CFile::hFileNull && m_ops->Fsync(fd) != 0 && errno != EINVAL)
            CFileException::ThrowErrno(errno, m_strTarget);
        m_file->Close();
        if (exists && S_ISREG(st.st_mode) && st.st_nlink > 1)
            ReplaceInPlace();
        else
            ReplaceByRename();
        m_done = true;
    } catch (CException*) {
        Abandon();
        throw;
    }
}

void SafeFileWriter::ReplaceByRename() {
    if (m_ops->Rename(m_temp, m_real) != 0)
        CFileException::ThrowErrno(errno, m_strTarget);
    // The new file is in place; until the folder is flushed a power cut
    // could still bring the old one back, so the save is not yet done.
    if (m_ops->SyncFolder(platform::FolderOf(m_real)) != 0)
        CFileException::ThrowErrno(errno, m_strTarget);
}

void SafeFileWriter::ReplaceInPlace() {
    // Aside only once the temporary is whole: a killed save that left both
    // behind is finished from the temporary (RecoverLeftovers).
    const std::string aside = platform::TempNameFor(m_real, kAsideMarker, ::getpid());
    if (int err = CopyInto(*m_ops, m_real, aside, O_CREAT | O_TRUNC, 0600)) {
        ::unlink(aside.c_str());
        CFileException::ThrowErrno(err, m_strTarget);
    }
    if (int err = CopyInto(*m_ops, m_temp, m_real)) {
        // The old content goes back where the new did not fit.
        if (CopyInto(*m_ops, aside, m_real) == 0)
            ::unlink(aside.c_str());
        else
            m_keepTemp = true; // the next open finishes the save from it
        CFileException::ThrowErrno(err, m_strTarget);
    }
    ::unlink(m_temp.c_str());
    ::unlink(aside.c_str());
}

void SafeFileWriter::Store(LPCTSTR lpszTarget, const std::function<void(CArchive&)>& store,
                           Opener open, platform::FileOps* ops) {
    SafeFileWriter out(lpszTarget, std::move(open), ops);
    {
        CArchive ar(&out.File(), CArchive::store | CArchive::bNoFlushOnDelete,
                    CArchive::kDocumentBuffer);
        try {
            store(ar);
            ar.Close();
        } catch (CException*) {
            ar.Abort();
            throw;
        }
    }
    out.Commit();
}

void SafeFileWriter::RecoverLeftovers(LPCTSTR lpszTarget, platform::FileOps* ops) {
    platform::FileOps& use = ops ? *ops : platform::FileOps::System();
    std::string native = PathResolver::ToNative(lpszTarget);
    if (native.empty())
        return;
    const std::string real = platform::FollowLinks(native);
    // One listing of the folder for both kinds of leftover.
    const auto stale =
        platform::StaleTemps(real, std::vector<std::string>{kAsideMarker, kTempMarker});
    for (pid_t pid : stale[0]) {
        const std::string temp = platform::TempNameFor(real, kTempMarker, pid);
        const std::string aside = platform::TempNameFor(real, kAsideMarker, pid);
        if (WriterExists(temp)) {
            // Killed while overwriting in place: the file may be torn, the
            // temporary is whole.
            if (CopyInto(use, temp, real) != 0)
                continue; // both stay for another try
            ::unlink(temp.c_str());
        }
        ::unlink(aside.c_str());
    }
    for (pid_t pid : stale[1]) {
        if (!WriterExists(platform::TempNameFor(real, kAsideMarker, pid)))
            ::unlink(platform::TempNameFor(real, kTempMarker, pid).c_str());
    }
}

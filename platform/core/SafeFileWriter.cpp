#include "platform/core/SafeFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/PathResolver.h"

CString SafeFileWriter::TempPathFor(LPCTSTR lpszTarget) {
    return CString(lpszTarget) + ".~sav";
}

SafeFileWriter::SafeFileWriter(LPCTSTR lpszTarget, Opener open)
    : m_strTarget(lpszTarget), m_strTemp(TempPathFor(lpszTarget)) {
    CFileStatus status;
    if (CFile::GetStatus(lpszTarget, status)) {
        if (status.m_attribute & (CFile::readOnly | CFile::directory))
            AfxThrowFileException(CFileException::accessDenied, EACCES, lpszTarget);
    }
    const UINT flags = CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive;
    CFileException error;
    if (open) {
        m_file.reset(open(m_strTemp, flags, &error));
    } else {
        auto file = std::make_unique<CFile>();
        if (file->Open(m_strTemp, flags, &error))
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
    std::remove(PathResolver::ToNative(m_strTemp).c_str());
}

void SafeFileWriter::Commit() {
    try {
        m_file->Flush();
        // The new file takes the old one's permissions: a private document
        // stays private after a save.
        struct stat st;
        if (m_file->m_hFile != CFile::hFileNull &&
            ::stat(PathResolver::ToNative(m_strTarget).c_str(), &st) == 0)
            ::fchmod(m_file->m_hFile, st.st_mode & 07777);
        // What the rename puts in place must be on the disk first.
        if (m_file->m_hFile != CFile::hFileNull && ::fsync(m_file->m_hFile) != 0 && errno != EINVAL)
            CFileException::ThrowErrno(errno, m_strTarget);
        m_file->Close();
        std::string from = PathResolver::ToNative(m_strTemp);
        std::string to = PathResolver::ToNative(m_strTarget);
        if (::rename(from.c_str(), to.c_str()) != 0)
            CFileException::ThrowErrno(errno, m_strTarget);
        m_done = true;
    } catch (CException*) {
        Abandon();
        throw;
    }
}

/*
 * Maps errno values to the framework's causes, words them and throws them by pointer. ThrowErrno
 * serves callers that hold a raw system number, and AfxThrowFileException those that already know
 * the cause. The number is kept in m_lOsError beside the cause, while the text from GetErrorText
 * uses only the cause and the file name.
 */
#include "platform/core/CFileException.h"

#include <cerrno>

#include "platform/core/PathResolver.h"

IMPLEMENT_DYNAMIC(CFileException, CException)

namespace {

LPCTSTR FileCauseText(int cause) {
    switch (cause) {
    case CFileException::none:
        return "No error occurred.";
    case CFileException::fileNotFound:
        return "The file could not be located.";
    case CFileException::badPath:
        return "All or part of the path is invalid.";
    case CFileException::tooManyOpenFiles:
        return "The permitted number of open files was exceeded.";
    case CFileException::accessDenied:
        return "The file could not be accessed.";
    case CFileException::invalidFile:
        return "There was an attempt to use an invalid file handle.";
    case CFileException::removeCurrentDir:
        return "The current working directory cannot be removed.";
    case CFileException::directoryFull:
        return "There are no more directory entries.";
    case CFileException::badSeek:
        return "There was an error trying to set the file pointer.";
    case CFileException::hardIO:
        return "There was a hardware error.";
    case CFileException::sharingViolation:
        return "The file is in use by another program.";
    case CFileException::lockViolation:
        return "There was an attempt to lock a region that was already locked.";
    case CFileException::diskFull:
        return "The disk is full.";
    case CFileException::endOfFile:
        return "The end of file was reached.";
    // Reached by generic and by any code outside the enum.
    default:
        return "An unspecified error occurred.";
    }
}

} // namespace

CString CFileException::GetErrorText() const {
    CString text;
    if (m_strFileName.IsEmpty())
        text = FileCauseText(m_cause);
    else
        text = PathResolver::ToDisplay(m_strFileName) + ": " + FileCauseText(m_cause);
    return text;
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) {
    if (pnHelpContext)
        *pnHelpContext = 0;
    return CopyMessage(GetErrorText(), lpszError, nMaxError);
}

// Several numbers share one cause, so the mapping cannot be reversed: ENOSPC, EDQUOT and EFBIG all
// give diskFull. Code that needs the exact reason must read m_lOsError.
int CFileException::ErrnoToException(int nErrno) {
    switch (nErrno) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    // CFile also substitutes ENOTDIR for ENOENT when the file's folder is missing.
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    // CFile::Rename raises EEXIST itself when the target name is taken.
    case EEXIST:
    case ETXTBSY:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EBUSY:
        return removeCurrentDir;
    case ESPIPE:
    case EINVAL:
        return badSeek;
    case EIO:
        return hardIO;
    // This is what flock reports under LOCK_NB when another holder has the lock. On Linux EAGAIN
    // has the same value, so a separate case for it would not compile.
    case EWOULDBLOCK:
        return sharingViolation;
    case EDEADLK:
    case ENOLCK:
        return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default:
        return generic;
    }
}

void CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName) {
    AfxThrowFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
    // Must come from new, because the catcher ends it with Delete.
    throw new CFileException(cause, lOsError, lpszFileName);
}

/*
 * Puts a C stream on top of the descriptor that CFile::Open delivers; from then on reading and
 * writing go through the stream. GetChar does the text-mode translation for reading, and text-mode
 * Read and both ReadString overloads draw from it; WriteString goes through Write. Closing the
 * stream closes the descriptor too, so Close and Abort clear both members together. Stream
 * failures are thrown as file exceptions, while Open reports through its result and pError.
 */
#include "platform/core/CStdioFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {
constexpr int kCtrlZ = 0x1A;
} // namespace

// Open is virtual: called from here it is this class's.
CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
    OpenOrThrow(lpszFileName, nOpenFlags);
}

// Abort ignores a failed final write, so a caller that must know whether the data arrived calls
// Close first.
CStdioFile::~CStdioFile() {
    if (m_pStream != nullptr)
        Abort();
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    if (m_pStream != nullptr)
        Abort();
    // The text and binary bits concern this class alone and are removed before the base opens the
    // descriptor.
    if (!CFile::Open(lpszFileName, nOpenFlags & ~typeText & ~typeBinary, pError))
        return FALSE;
    const char* mode = "rb";
    switch (nOpenFlags & 3) {
    case modeWrite:
        // With fdopen, "w" does not truncate; whether the file is emptied was settled when the
        // descriptor was opened.
        mode = "wb";
        break;
    case modeReadWrite:
        mode = "r+b";
        break;
    default:
        break;
    }
    m_pStream = ::fdopen(m_hFile, mode);
    if (m_pStream == nullptr) {
        // Saved at once, because closing the descriptor may change errno. The qualified call picks
        // the base version, as there is no stream to close yet.
        int err = errno;
        CFile::Abort();
        if (pError) {
            pError->m_cause = CFileException::ErrnoToException(err);
            pError->m_lOsError = err;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_bText = !(nOpenFlags & typeBinary);
    return TRUE;
}

void CStdioFile::ThrowStreamError() {
    // errno is read before clearerr can disturb it, and 0 becomes EIO so that the exception
    // carries a real error. Clearing the flag keeps this failure from being reported again by a
    // later ferror.
    int err = errno ? errno : EIO;
    ::clearerr(m_pStream);
    ThrowErrno(err);
}

int CStdioFile::GetChar() {
    int c = ::getc(m_pStream);
    if (c == EOF) {
        if (::ferror(m_pStream))
            ThrowStreamError();
        return EOF;
    }
    if (!m_bText)
        return c;
    // The Ctrl-Z is pushed back, so the next call meets it again and the end of the text stays the
    // end.
    if (c == kCtrlZ) {
        ::ungetc(c, m_pStream);
        return EOF;
    }
    // A CR disappears only in front of LF. Otherwise the character after it is pushed back and the
    // CR is returned: CR CR LF reads as CR, LF.
    if (c == '\r') {
        int next = ::getc(m_pStream);
        if (next == '\n')
            return '\n';
        if (next != EOF)
            ::ungetc(next, m_pStream);
    }
    return c;
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
    if (m_pStream == nullptr)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    if (!m_bText) {
        size_t n = ::fread(lpBuf, 1, nCount, m_pStream);
        if (n < nCount && ::ferror(m_pStream))
            ThrowStreamError();
        return static_cast<UINT>(n);
    }
    // nCount and the result count translated characters: the four bytes A CR LF B fill three
    // places.
    char* p = static_cast<char*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        int c = GetChar();
        if (c == EOF)
            break;
        p[done++] = static_cast<char>(c);
    }
    return done;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
    if (m_pStream == nullptr)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    const char* p = static_cast<const char*>(lpBuf);
    if (!m_bText) {
        if (::fwrite(p, 1, nCount, m_pStream) != nCount)
            ThrowStreamError();
        return;
    }
    for (UINT i = 0; i < nCount; ++i) {
        // Text is expected with bare LF line ends; a CR LF passed in would go out as CR CR LF.
        if (p[i] == '\n' && ::putc('\r', m_pStream) == EOF)
            ThrowStreamError();
        if (::putc(static_cast<unsigned char>(p[i]), m_pStream) == EOF)
            ThrowStreamError();
    }
}

void CStdioFile::WriteString(LPCTSTR lpsz) {
    if (lpsz == nullptr)
        AfxThrowFileException(CFileException::generic, EINVAL, m_strFileName);
    Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax) {
    if (m_pStream == nullptr)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    if (lpsz == nullptr || nMax == 0)
        return nullptr;
    UINT n = 0;
    // Keeps one place for the terminator: nMax 4 takes at most three characters, and the rest of a
    // longer line is left for the next call.
    while (n + 1 < nMax) {
        int c = GetChar();
        if (c == EOF)
            break;
        lpsz[n++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    lpsz[n] = '\0';
    return n == 0 ? nullptr : lpsz;
}

BOOL CStdioFile::ReadString(CString& rString) {
    if (m_pStream == nullptr)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    std::string line;
    // Tells an empty line from the end of the file: a lone LF gives an empty string and TRUE. A
    // last line without a newline also gives TRUE.
    bool any = false;
    for (;;) {
        int c = GetChar();
        if (c == EOF)
            break;
        any = true;
        if (c == '\n')
            break;
        line += static_cast<char>(c);
    }
    rString = CString(std::move(line));
    return any ? TRUE : FALSE;
}

LONG CStdioFile::Seek(LONG lOff, UINT nFrom) {
    if (m_pStream == nullptr)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
    if (::fseek(m_pStream, lOff, whence) != 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    // Positions are raw file bytes, so in text mode they run ahead of the number of characters
    // read.
    return static_cast<LONG>(::ftell(m_pStream));
}

DWORD CStdioFile::GetPosition() const {
    if (m_pStream == nullptr)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    long pos = ::ftell(m_pStream);
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return static_cast<DWORD>(pos);
}

DWORD CStdioFile::GetLength() const {
    if (m_pStream == nullptr)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    ::fflush(m_pStream);
    return CFile::GetLength();
}

void CStdioFile::SetLength(DWORD dwNewLen) {
    // Buffered bytes must reach the file before its size changes, or a later flush could write
    // them beyond the new end.
    Flush();
    CFile::SetLength(dwNewLen);
}

void CStdioFile::Flush() {
    if (m_pStream != nullptr && ::fflush(m_pStream) != 0)
        ThrowStreamError();
}

void CStdioFile::Close() {
    // The members are cleared before fclose, so the object is already closed if the error is
    // thrown. ThrowStreamError cannot serve here, because fclose ends the stream even when it
    // fails.
    FILE* stream = m_pStream;
    m_pStream = nullptr;
    m_hFile = hFileNull; // fclose closes the descriptor
    m_bCloseOnDelete = FALSE;
    if (stream != nullptr && ::fclose(stream) != 0)
        ThrowErrno(errno ? errno : EIO);
}

// Closes either the stream or the bare descriptor, not both, since fclose has already closed the
// descriptor. Errors are ignored and nothing is thrown.
void CStdioFile::Abort() {
    if (m_pStream != nullptr)
        ::fclose(m_pStream);
    else if (m_hFile != hFileNull)
        ::close(m_hFile);
    m_pStream = nullptr;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
}

// Unbuffered binary file on a path in the program's (Windows) form.
//
// Sharing: shareExclusive takes an exclusive flock on the open file and
// shareDenyWrite / shareDenyRead a shared one, both without waiting, so a
// second holder fails with CFileException::sharingViolation.  The lock dies
// with its process, so a file left behind by a crash never blocks.
#pragma once

#include <string>

#include "platform/core/CFileException.h"
#include "platform/core/CFileStatus.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000
    };
    enum Attribute {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20
    };
    enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };
    static constexpr int hFileNull = -1;

    CFile() = default;
    // Opens or throws CFileException.
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    // Returns the bytes read; fewer than asked at the end of the file.
    virtual UINT Read(void* lpBuf, UINT nCount);
    // Writes everything or throws (diskFull, hardIO, ...).
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual LONG Seek(LONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    DWORD SeekToEnd() { return static_cast<DWORD>(Seek(0, end)); }
    virtual DWORD GetLength() const;
    virtual void SetLength(DWORD dwNewLen);
    virtual DWORD GetPosition() const;
    virtual void Flush();
    virtual void Close();
    // Closes without throwing.
    virtual void Abort();

    virtual CString GetFilePath() const { return m_strFileName; }
    virtual void SetFilePath(LPCTSTR lpszNewName) { m_strFileName = lpszNewName; }
    CString GetFileName() const;
    CString GetFileTitle() const;
    BOOL GetStatus(CFileStatus& rStatus) const;
    BOOL IsOpen() const { return m_hFile != hFileNull; }

    static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
    static void Remove(LPCTSTR lpszFileName);
    static BOOL GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus);

    int m_hFile = hFileNull;

protected:
    // Open, or throw its CFileException: the opening constructors' work.
    void OpenOrThrow(LPCTSTR lpszFileName, UINT nOpenFlags);
    // Opens the descriptor with locking and truncation; 0 or an errno.
    int OpenDescriptor(LPCTSTR lpszFileName, UINT nOpenFlags);
    // The same for a path already in the host's own form: a name with
    // letters the code page lacks cannot make the round trip through it.
    int OpenHostDescriptor(const std::string& hostPath, UINT nOpenFlags);
    [[noreturn]] void ThrowErrno(int nErrno) const;

    CString m_strFileName;
    BOOL m_bCloseOnDelete = FALSE;
};

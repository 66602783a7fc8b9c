// Buffered file with line reading and writing.  Unless typeBinary is given it
// is a text file as the program's original platform knew it: reading turns
// CR LF into LF and stops at a Ctrl-Z, writing turns LF into CR LF.
#pragma once

#include <cstdio>

#include "platform/core/CFile.h"

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CStdioFile() override;

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    LONG Seek(LONG lOff, UINT nFrom) override;
    DWORD GetLength() const override;
    void SetLength(DWORD dwNewLen) override;
    DWORD GetPosition() const override;
    void Flush() override;
    void Close() override;
    void Abort() override;

    // Writes the text; in text mode each LF goes out as CR LF.
    virtual void WriteString(LPCTSTR lpsz);
    // Reads up to nMax - 1 characters, stopping after a newline (kept);
    // NULL at the end of the file.
    virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    // Reads one line without its newline; FALSE at the end of the file.
    virtual BOOL ReadString(CString& rString);

    FILE* m_pStream = nullptr;

private:
    // Next character after text-mode translation, or EOF.
    int GetChar();
    [[noreturn]] void ThrowStreamError();

    bool m_bText = false;
};

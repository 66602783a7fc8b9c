// A file whose reads and writes report failure by their result instead of
// raising, for the block copy and the download of print forms.
#pragma once

#include "platform/core/CStdioFile.h"

class CCopyFile : public CStdioFile {
public:
    CCopyFile() = default;
    ~CCopyFile() override;

    CString GetFilePath() const override;
    void SetFilePath(LPCTSTR lpszNewName) override;

    // Bytes read; 0 for no buffer, no count, a closed file or a failed read.
    UINT SafeRead(void* buffer, UINT count);
    // FALSE for no buffer, no count, a closed file or a failed write.
    BOOL SafeWrite(const void* buffer, UINT count);
    // One line of at most size - 1 characters (its newline kept); the
    // characters read, 0 at the end or on failure.
    UINT ReadLine(LPTSTR buffer, UINT size);

private:
    CString m_strPath;
};

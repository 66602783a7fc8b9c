/*
 * Wraps the throwing calls of CStdioFile so that a CFileException is deleted here and reaches the
 * caller as 0 or FALSE.
 */
#include "controls/util/CCopyFile.h"

#include <cstring>

CCopyFile::~CCopyFile() {
    // Abort closes without raising, where Close could throw out of the destructor.
    if (IsOpen())
        Abort();
}

CString CCopyFile::GetFilePath() const {
    return m_strPath.IsEmpty() ? CStdioFile::GetFilePath() : m_strPath;
}

void CCopyFile::SetFilePath(LPCTSTR lpszNewName) {
    m_strPath = lpszNewName;
    CStdioFile::SetFilePath(lpszNewName);
}

UINT CCopyFile::SafeRead(void* buffer, UINT count) {
    if (!buffer || count == 0 || !IsOpen())
        return 0;
    try {
        return Read(buffer, count);
    } catch (CFileException* e) {
        e->Delete();
        return 0;
    }
}

BOOL CCopyFile::SafeWrite(const void* buffer, UINT count) {
    if (!buffer || count == 0 || !IsOpen())
        return FALSE;
    try {
        Write(buffer, count);
        return TRUE;
    } catch (CFileException* e) {
        e->Delete();
        return FALSE;
    }
}

UINT CCopyFile::ReadLine(LPTSTR buffer, UINT size) {
    if (!buffer || size == 0)
        return 0;
    // Cleared first, so the caller holds an empty string when nothing is read.
    std::memset(buffer, 0, size);
    if (!IsOpen())
        return 0;
    try {
        const DWORD length = GetLength();
        if (length == 0 || GetPosition() >= length)
            return 0;
        if (!ReadString(buffer, size))
            return 0;
        // Counts up to the first null, so a null byte inside the line shortens the result.
        return static_cast<UINT>(std::strlen(buffer));
    } catch (CFileException* e) {
        e->Delete();
        // A failed read may have left part of a line behind.
        std::memset(buffer, 0, size);
        return 0;
    }
}

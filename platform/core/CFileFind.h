// Walks the files matching a pattern such as "C:\QOR\*.XWD":
//     BOOL more = ff.FindFile(pattern);
//     while (more) { more = ff.FindNextFile(); ... ff.GetFileName() ... }
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/DirSearch.h"

class CFileFind : public CObject {
    DECLARE_DYNAMIC(CFileFind)
public:
    CFileFind() = default;
    ~CFileFind() override = default;

    // FALSE when nothing matches; "*.*" when no pattern is given.
    virtual BOOL FindFile(LPCTSTR pstrName = nullptr, DWORD dwUnused = 0);
    // Moves to the next match; FALSE when the match it moved to is the last.
    virtual BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    // The pattern's folder as written, then the name.
    CString GetFilePath() const;
    CString GetFileTitle() const;
    CString GetRoot() const { return m_search.Root(); }
    unsigned long long GetLength() const;
    BOOL IsDirectory() const;
    BOOL IsDots() const;
    BOOL IsReadOnly() const;
    BOOL IsHidden() const;
    BOOL IsArchived() const { return !IsDirectory(); }
    BOOL IsNormal() const { return !IsDirectory() && !IsReadOnly() && !IsHidden(); }

private:
    const DirSearch::Match* Current() const;

    DirSearch m_search;
    int m_nCurrent = -1;
    bool m_bStarted = false;
};

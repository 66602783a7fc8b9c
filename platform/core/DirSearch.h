// One directory listing for a Windows-style pattern such as "C:\QOR\*.XWD":
// the folder part goes through PathResolver, the last part is a DOS wildcard
// matched ignoring letter case.  Shared by CFileFind, FindFirstFile and
// _findfirst.  Matches come sorted by name, "." and ".." first when the
// pattern takes them.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "platform/core/CString.h"

class DirSearch {
public:
    struct Match {
        CString name;       // Windows-1252
        std::string native; // full native path
        bool isDirectory = false;
        bool isReadOnly = false;
        bool isHidden = false;
        unsigned long long size = 0;
        time_t ctime = 0;
        time_t atime = 0;
        time_t mtime = 0;
    };

    // Lists the matches; FALSE when nothing matches or the folder is missing.
    BOOL Start(LPCTSTR lpszPattern);
    const std::vector<Match>& Matches() const { return m_matches; }
    // The pattern's folder part as the caller wrote it, up to and including
    // its last separator ("C:\QOR\" for "C:\QOR\*.XWD"; empty for "*.XWD").
    const CString& Root() const { return m_root; }

private:
    std::vector<Match> m_matches;
    CString m_root;
};

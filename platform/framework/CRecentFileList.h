// The recent-file list of the File menu: the last documents the user opened
// or saved, newest first, kept in the program's INI file under "Recent File
// List" as "File1" to "FileN".  Adding a path that is already listed (any
// letter case) moves it to the top; the oldest falls off the end.
//
// UpdateMenu replaces the menu item of the first entry's command (and the
// items of the other entries' commands) with "&1 name" to "&N name", or
// with a greyed "Recent File" when the list is empty.
#pragma once

#include <vector>

#include "platform/core/CString.h"
#include "platform/framework/Forward.h"
#include "platform/window/MenuDefs.h"

class CRecentFileList {
public:
    // nStart: the command of the first entry (ID_FILE_MRU_FILE1); the
    // entries are read from and written to `profile` (an INI file name).
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                    LPCTSTR lpszProfile);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return static_cast<int>(m_arrNames.size()); }
    // Empty for an unused entry.
    CString& operator[](int nIndex) { return m_arrNames.at(static_cast<size_t>(nIndex)); }
    const CString& operator[](int nIndex) const {
        return m_arrNames.at(static_cast<size_t>(nIndex));
    }

    // The path is made absolute first.
    virtual void Add(LPCTSTR lpszPathName);
    // Drops entry nIndex; the entries after it move up.
    virtual void Remove(int nIndex);
    virtual void ReadList();
    virtual void WriteList();
    // The text a menu shows for entry nIndex: its file name, or its full
    // path when bAtLeastName is FALSE.
    virtual BOOL GetDisplayName(CString& strName, int nIndex, BOOL bAtLeastName = TRUE) const;
    virtual void UpdateMenu(CCmdUI* pCmdUI);

    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;
    CString m_strProfile;
    CString m_strOriginal; // the menu text of an empty list

protected:
    std::vector<CString> m_arrNames;
};

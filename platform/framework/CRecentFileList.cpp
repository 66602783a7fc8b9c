/*
 * Keeps a fixed number of recent paths, newest first, with empty strings filling the unused
 * places. ReadList and WriteList carry them to and from a profile section under numbered keys, and
 * UpdateMenu rebuilds the matching run of menu items, whose command ids count up from m_nStart. An
 * entry's index therefore sets its key, its command and its shown number.
 */
#include "platform/framework/CRecentFileList.h"

#include "platform/core/PathResolver.h"
#include "platform/core/Profile.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CMenu.h"

// The size fixes how many entries and command ids the list has; zero or less makes a list that Add
// leaves empty.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat,
                                 int nSize, LPCTSTR lpszProfile)
    : m_nStart(nStart), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat),
      m_strProfile(lpszProfile), m_strOriginal("Recent File"),
      m_arrNames(static_cast<size_t>(nSize > 0 ? nSize : 0)) {}

void CRecentFileList::Add(LPCTSTR lpszPathName) {
    if (m_arrNames.empty() || !lpszPathName || !*lpszPathName)
        return;
    CString path = PathResolver::FullPath(lpszPathName);
    // The entry to give up: the same file listed further down, else the last.
    size_t drop = m_arrNames.size() - 1;
    for (size_t i = 0; i < m_arrNames.size(); ++i) {
        // The same file however it is written ("C:\x" and "\x", any case).
        if (!m_arrNames[i].IsEmpty() &&
            (m_arrNames[i].CompareNoCase(path) == 0 ||
             PathResolver::ToNative(m_arrNames[i]) == PathResolver::ToNative(path))) {
            drop = i;
            break;
        }
    }
    // Entries above the dropped one move down and those below stay. With A, B, C, D, adding C
    // drops index 2 and gives C, A, B, D; adding E drops D.
    for (size_t i = drop; i > 0; --i)
        m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = path;
}

void CRecentFileList::Remove(int nIndex) {
    if (nIndex < 0 || nIndex >= GetSize())
        return;
    m_arrNames.erase(m_arrNames.begin() + nIndex);
    // An empty entry at the end restores the fixed length.
    m_arrNames.emplace_back();
}

void CRecentFileList::ReadList() {
    char buffer[1024];
    for (size_t i = 0; i < m_arrNames.size(); ++i) {
        CString key;
        // Keys count from 1 while the list counts from 0; a missing key reads as an empty entry.
        key.Format(m_strEntryFormat, static_cast<int>(i + 1));
        GetPrivateProfileString(m_strSectionName, key, "", buffer, sizeof buffer, m_strProfile);
        m_arrNames[i] = buffer;
    }
}

void CRecentFileList::WriteList() {
    // The section is written whole, so entries dropped since the last
    // write do not linger under higher numbers.
    WritePrivateProfileString(m_strSectionName, nullptr, nullptr, m_strProfile);
    for (size_t i = 0; i < m_arrNames.size(); ++i) {
        if (m_arrNames[i].IsEmpty())
            continue;
        CString key;
        key.Format(m_strEntryFormat, static_cast<int>(i + 1));
        WritePrivateProfileString(m_strSectionName, key, m_arrNames[i], m_strProfile);
    }
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, BOOL bAtLeastName) const {
    if (nIndex < 0 || nIndex >= GetSize() || m_arrNames[static_cast<size_t>(nIndex)].IsEmpty())
        return FALSE;
    // Shown as the desktop shows paths.
    const CString path = PathResolver::ToDisplay(m_arrNames[static_cast<size_t>(nIndex)]);
    if (!bAtLeastName) {
        strName = path;
        return TRUE;
    }
    // Without a slash ReverseFind gives -1 and the whole path serves as the name.
    int cut = path.ReverseFind('/');
    strName = cut >= 0 ? path.Mid(cut + 1) : path;
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
    CMenu* pMenu = pCmdUI->m_pMenu;
    const bool empty = m_arrNames.empty() || m_arrNames[0].IsEmpty();
    // With no menu to rebuild, only the enabled state can follow the list.
    if (!pMenu) {
        pCmdUI->Enable(!empty);
        return;
    }
    // The list's place: the first item that carries one of its commands.
    const UINT last = m_nStart + static_cast<UINT>(m_arrNames.size());
    int place = -1;
    for (int i = 0; i < static_cast<int>(pMenu->GetMenuItemCount()); ++i) {
        UINT id = pMenu->GetMenuItemID(i);
        if (id >= m_nStart && id < last) {
            place = i;
            break;
        }
    }
    if (place < 0)
        return;
    // The place was noted first because these deletions remove the items that mark it. Ids with no
    // item are simply not found.
    for (UINT id = m_nStart; id < last; ++id)
        pMenu->DeleteMenu(id, MF_BYCOMMAND);
    if (empty) {
        // The greyed placeholder carries m_nStart, so the next update can find the list's place
        // again.
        pMenu->InsertMenu(static_cast<UINT>(place), MF_BYPOSITION | MF_STRING | MF_GRAYED, m_nStart,
                          m_strOriginal);
    } else {
        for (size_t i = 0; i < m_arrNames.size(); ++i) {
            CString name;
            if (!GetDisplayName(name, static_cast<int>(i)))
                break;
            // Files of one name in different folders are told apart by
            // their folders.
            for (size_t j = 0; j < m_arrNames.size(); ++j) {
                CString other;
                // For /a/x.txt and /b/x.txt both short names are x.txt, so each is shown with its
                // full path.
                if (j != i && GetDisplayName(other, static_cast<int>(j)) && other == name) {
                    GetDisplayName(name, static_cast<int>(i), FALSE);
                    break;
                }
            }
            // An "&" of the path is shown, not taken for a mnemonic.
            name.Replace("&", "&&");
            CString text;
            // The number is the mnemonic: the first entry reads "&1 x.txt". It is added after the
            // doubling above, which would otherwise spoil its "&".
            text.Format("&%d %s", static_cast<int>(i + 1), static_cast<LPCTSTR>(name));
            pMenu->InsertMenu(static_cast<UINT>(place) + static_cast<UINT>(i),
                              MF_BYPOSITION | MF_STRING, m_nStart + static_cast<UINT>(i), text);
        }
    }
    // Items were removed and inserted, so the count held in pCmdUI is brought up to date.
    pCmdUI->m_nIndexMax = static_cast<UINT>(pMenu->GetMenuItemCount());
    pCmdUI->m_bEnableChanged = TRUE;
}

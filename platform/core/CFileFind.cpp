/*
 * Steps a cursor, m_nCurrent, through the matches held by a DirSearch. FindFile starts a search
 * with the cursor before the first match, at -1, so FindNextFile must be called once before the
 * getters, which reach the match through Current and throw std::logic_error without one.
 */
#include "platform/core/CFileFind.h"

#include <stdexcept>

IMPLEMENT_DYNAMIC(CFileFind, CObject)

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD) {
    Close();
    m_bStarted = m_search.Start(pstrName ? pstrName : "*.*");
    return m_bStarted ? TRUE : FALSE;
}

BOOL CFileFind::FindNextFile() {
    if (!m_bStarted)
        return FALSE;
    int count = static_cast<int>(m_search.Matches().size());
    if (m_nCurrent + 1 < count)
        ++m_nCurrent;
    // Tells whether another match follows, not whether this step succeeded. With a single match
    // the first call moves onto it and returns FALSE, so a loop must handle the current match
    // before it stops.
    return m_nCurrent + 1 < count ? TRUE : FALSE;
}

void CFileFind::Close() {
    m_search = DirSearch();
    m_nCurrent = -1;
    m_bStarted = false;
}

const DirSearch::Match* CFileFind::Current() const {
    if (m_nCurrent < 0 || m_nCurrent >= static_cast<int>(m_search.Matches().size()))
        throw std::logic_error("CFileFind: FindNextFile has not been called");
    return &m_search.Matches()[static_cast<size_t>(m_nCurrent)];
}

CString CFileFind::GetFileName() const {
    return Current()->name;
}

CString CFileFind::GetFilePath() const {
    return m_search.Root() + Current()->name;
}

CString CFileFind::GetFileTitle() const {
    CString name = Current()->name;
    int dot = name.ReverseFind('.');
    // A leading dot does not start an extension: ".profile" stays whole, while "a.txt" gives "a".
    return dot <= 0 ? name : name.Left(dot);
}

unsigned long long CFileFind::GetLength() const {
    return Current()->size;
}
BOOL CFileFind::IsDirectory() const {
    return Current()->isDirectory;
}
BOOL CFileFind::IsReadOnly() const {
    return Current()->isReadOnly;
}
BOOL CFileFind::IsHidden() const {
    return Current()->isHidden;
}

BOOL CFileFind::IsDots() const {
    const CString& n = Current()->name;
    return Current()->isDirectory && (n == "." || n == "..");
}

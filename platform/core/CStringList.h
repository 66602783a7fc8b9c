// The framework's list of strings.
#pragma once

#include "platform/core/CListBase.h"
#include "platform/core/CString.h"

class CStringList : public CListBase<CString, const CString&> {
    DECLARE_SERIAL(CStringList)
public:
    explicit CStringList(int nBlockSize = 10) : CListBase(nBlockSize) {}
    // Exact, case-sensitive comparison.
    POSITION Find(LPCTSTR searchValue, POSITION startAfter = nullptr) const {
        CString key(searchValue);
        return FindIf([&key](const CString& s) { return s == key; }, startAfter);
    }
    // Stored as a count and each string; loading appends to the list.
    void Serialize(CArchive& ar) override;
};

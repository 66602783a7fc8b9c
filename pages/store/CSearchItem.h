// One saved result set of a search: the three search words, the operators
// joining words 2 and 3 (0 none, 1 And, 2 Or, 3 Not), the set's name, the
// selected and the first visible hit, and copies of the hits.
#pragma once

#include "pages/store/CBookMarkList.h"

class CSearchItem : public CObject {
    DECLARE_SERIAL(CSearchItem)
public:
    CSearchItem() = default;
    CSearchItem(const CSearchItem&) = delete;
    CSearchItem& operator=(const CSearchItem&) = delete;
    ~CSearchItem() override = default;

    CString m_strWord1;
    CString m_strWord2;
    CString m_strWord3;
    DWORD m_nOperator2 = 0;
    DWORD m_nOperator3 = 0;
    CString m_strName;
    DWORD m_nSelection = 0;
    DWORD m_nTop = 0;
    CBookMarkList m_hits;

    // The words, the operators as 16 bits each, the name, the selection and
    // top as 32 bits each, then the hits.
    void Serialize(CArchive& ar) override;
};

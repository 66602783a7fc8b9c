// One bookmark, or one hit of a search: a navigator path, the title of the
// page it shows, and its kind (1 marks a visited hit).
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

class CBookMarkItem : public CObject {
    DECLARE_SERIAL(CBookMarkItem)
public:
    CBookMarkItem() = default;
    CBookMarkItem(LPCTSTR location, LPCTSTR title, DWORD kind)
        : m_strLocation(location), m_strTitle(title), m_dwKind(kind) {}
    CBookMarkItem(const CBookMarkItem&) = delete;
    CBookMarkItem& operator=(const CBookMarkItem&) = delete;
    ~CBookMarkItem() override = default;

    const CString& GetLocation() const { return m_strLocation; }
    const CString& GetTitle() const { return m_strTitle; }
    DWORD GetKind() const { return m_dwKind; }
    void SetKind(DWORD kind) { m_dwKind = kind; }

    // Location, title, and the kind as one byte.
    void Serialize(CArchive& ar) override;

private:
    CString m_strLocation;
    CString m_strTitle;
    DWORD m_dwKind = 0;
};

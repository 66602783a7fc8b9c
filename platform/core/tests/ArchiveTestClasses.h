// Stored classes used by the archive tests.
#pragma once

#include "platform/core/CArchive.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"

// A CString and a WORD, schema 1.
class CTestItem : public CObject {
    DECLARE_SERIAL(CTestItem)
public:
    CString m_text;
    WORD m_value = 0;
    void Serialize(CArchive& ar) override;
};

// Another stored class, schema 0, for wrong-class checks.
class COtherItem : public CObject {
    DECLARE_SERIAL(COtherItem)
public:
    BYTE m_b = 0;
    void Serialize(CArchive& ar) override;
};

// Holds one child object it owns, so objects can nest.
class CNestItem : public CObject {
    DECLARE_SERIAL(CNestItem)
public:
    ~CNestItem() override { delete m_child; }
    CObject* m_child = nullptr;
    void Serialize(CArchive& ar) override;
};

// Reads older schemas itself: remembers the schema it was loaded with.
class CVersionedItem : public CObject {
    DECLARE_SERIAL(CVersionedItem)
public:
    UINT m_loadedSchema = 0;
    void Serialize(CArchive& ar) override;
};

// Known by name but not creatable.
class CDynamicOnly : public CObject {
    DECLARE_DYNAMIC(CDynamicOnly)
};

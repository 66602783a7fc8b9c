/*
 * Each stored class puts its fields out and takes them back in one fixed order, since the stream
 * holds no field names to match them by.
 */
#include "platform/core/tests/ArchiveTestClasses.h"

IMPLEMENT_SERIAL(CTestItem, CObject, 1)
IMPLEMENT_SERIAL(COtherItem, CObject, 0)
IMPLEMENT_SERIAL(CNestItem, CObject, 0)
IMPLEMENT_SERIAL(CVersionedItem, CObject, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_DYNAMIC(CDynamicOnly, CObject)

void CTestItem::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_text << m_value;
    else
        ar >> m_text >> m_value;
}

void COtherItem::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_b;
    else
        ar >> m_b;
}

void CNestItem::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_child;
    else
        ar >> m_child;
}

// Storing adds no bytes, so such an object's record ends with its class name.
void CVersionedItem::Serialize(CArchive& ar) {
    if (ar.IsLoading())
        m_loadedSchema = ar.GetObjectSchema();
}

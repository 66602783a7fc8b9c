/*
 * Stores and loads a bookmark's three fields in one fixed order, so both branches must change
 * together.
 */
#include "pages/store/CBookMarkItem.h"

#include "platform/core/CArchive.h"

IMPLEMENT_SERIAL(CBookMarkItem, CObject, 0)

void CBookMarkItem::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_strLocation << m_strTitle << static_cast<BYTE>(m_dwKind);
        return;
    }
    BYTE kind = 0;
    ar >> m_strLocation >> m_strTitle >> kind;
    m_dwKind = kind;
}

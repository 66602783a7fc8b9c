/*
 * Stores and loads one result set, with both branches naming the fields in the same order, since
 * the archive holds no field names; the hits handle either direction themselves.
 */
#include "pages/store/CSearchItem.h"

#include "platform/core/CArchive.h"

IMPLEMENT_SERIAL(CSearchItem, CObject, 0)

void CSearchItem::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_strWord1 << m_strWord2 << m_strWord3;
        ar << static_cast<WORD>(m_nOperator2) << static_cast<WORD>(m_nOperator3);
        ar << m_strName << m_nSelection << m_nTop;
    } else {
        // The operators take 16 bits in the archive, so they are read into WORDs and then widened.
        WORD op2 = 0, op3 = 0;
        ar >> m_strWord1 >> m_strWord2 >> m_strWord3 >> op2 >> op3;
        ar >> m_strName >> m_nSelection >> m_nTop;
        m_nOperator2 = op2;
        m_nOperator3 = op3;
    }
    m_hits.Serialize(ar);
}

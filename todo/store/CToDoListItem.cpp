#include "todo/store/CToDoListItem.h"

#include "controls/util/CDate.h"
#include "platform/core/CArchive.h"

IMPLEMENT_SERIAL(CToDoListItem, CObject, 0)

CString CToDoListItem::DateText(DWORD day) {
    if (day == 0)
        return CString();
    char buffer[81];
    CDate::Format(CDate(day), buffer, sizeof buffer, CDate::STYLE_SHORT_YYYY);
    return CString(buffer);
}

void CToDoListItem::SetDueDate(LPCTSTR text) {
    CDate::FromText(text, m_dwDueDate, 0);
}

void CToDoListItem::SetDoneDate(LPCTSTR text) {
    CDate::FromText(text, m_dwDoneDate, 0);
    m_nDone = m_dwDoneDate != 0 ? 1 : 0;
}

void CToDoListItem::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_strText << m_strLink << m_dwDueDate << m_dwDoneDate << m_strReserved;
        ar << static_cast<WORD>(m_nReserved1) << static_cast<WORD>(m_nDone)
           << static_cast<WORD>(m_nShown) << static_cast<WORD>(m_nUserAdded) << m_wReserved2;
        ar << m_strNote;
        return;
    }
    WORD reserved1 = 0, done = 0, shown = 0, userAdded = 0;
    ar >> m_strText >> m_strLink >> m_dwDueDate >> m_dwDoneDate >> m_strReserved;
    ar >> reserved1 >> done >> shown >> userAdded >> m_wReserved2;
    ar >> m_strNote;
    m_nReserved1 = reserved1;
    m_nDone = done;
    m_nShown = shown;
    m_nUserAdded = userAdded;
}

/*
 * Holds one to-do item, turns its dates into text and back, and stores its fields in a fixed
 * order. Two texts live in a separate block that MakeRare creates on first need; a missing block
 * reads as two empty texts.
 */
#include "todo/store/CToDoListItem.h"

#include <utility>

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

const CString& CToDoListItem::GetNote() const {
    // The function returns a reference, so the empty text must outlive the call.
    static const CString kNone;
    return m_pRare ? m_pRare->note : kNone;
}

void CToDoListItem::SetNote(LPCTSTR note) {
    // An existing block takes an empty note too, which clears the old one; without a block an
    // empty note allocates nothing.
    if (m_pRare || (note != nullptr && *note != '\0'))
        MakeRare().note = note;
}

CToDoListItem::Rare& CToDoListItem::MakeRare() {
    if (!m_pRare)
        m_pRare = std::make_unique<Rare>();
    return *m_pRare;
}

void CToDoListItem::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        const CString none;
        ar << m_strText << m_strLink << m_dwDueDate << m_dwDoneDate
           << (m_pRare ? m_pRare->reserved : none);
        ar << m_nReserved1 << m_nDone << m_nShown << m_nUserAdded << m_wReserved2;
        ar << (m_pRare ? m_pRare->note : none);
        return;
    }
    CString reserved, note;
    // Must read in exactly the order and types written above.
    ar >> m_strText >> m_strLink >> m_dwDueDate >> m_dwDoneDate >> reserved;
    ar >> m_nReserved1 >> m_nDone >> m_nShown >> m_nUserAdded >> m_wReserved2;
    ar >> note;
    if (!reserved.IsEmpty() || !note.IsEmpty()) {
        Rare& rare = MakeRare();
        rare.reserved = std::move(reserved);
        rare.note = std::move(note);
    } else {
        m_pRare.reset();
    }
}

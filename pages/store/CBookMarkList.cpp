/*
 * Keeps the list sorted by inserting each new item at its place, so finding a place or a title is
 * a plain walk from the head. Lookups turn an index or a title into a POSITION, and the methods
 * that remove one item hand that POSITION to DeleteAt, which frees the object and its node
 * together. CopyFrom enters items through Add and so sorts and filters them again, while loading
 * appends them untouched.
 */
#include "pages/store/CBookMarkList.h"

#include "platform/core/CArchive.h"
#include "platform/core/OwnedObjectReader.h"

IMPLEMENT_SERIAL(CBookMarkList, CObList, 0)

CBookMarkItem* CBookMarkList::GetItem(int index) const {
    POSITION pos = FindIndex(index);
    return pos ? static_cast<CBookMarkItem*>(GetAt(pos)) : nullptr;
}

BOOL CBookMarkList::Add(LPCTSTR location, LPCTSTR title, DWORD kind) {
    POSITION insertBefore = nullptr;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on before the comparison, so the position of the compared item is kept
        // for InsertBefore.
        POSITION at = pos;
        const int order =
            static_cast<CBookMarkItem*>(GetNext(pos))->GetTitle().CompareNoCase(title);
        if (order == 0)
            return FALSE;
        // The first greater title ends the walk: adding "B" to A, c passes A and stops at c. While
        // the list is sorted, an equal title could only stand before this point.
        if (order > 0) {
            insertBefore = at;
            break;
        }
    }
    auto* item = new CBookMarkItem(location, title, kind);
    if (insertBefore)
        InsertBefore(insertBefore, item);
    else
        AddTail(item);
    // A refused title has returned by now. The test is needed because calling an empty
    // std::function throws.
    if (m_modified)
        m_modified();
    return TRUE;
}

BOOL CBookMarkList::GetTitle(int index, CString& title) const {
    const CBookMarkItem* item = GetItem(index);
    title = item ? item->GetTitle() : CString();
    return item != nullptr;
}

BOOL CBookMarkList::GetLocation(int index, CString& location) const {
    const CBookMarkItem* item = GetItem(index);
    location = item ? item->GetLocation() : CString();
    return item != nullptr;
}

BOOL CBookMarkList::SetKind(int index, DWORD kind) {
    CBookMarkItem* item = GetItem(index);
    if (item)
        item->SetKind(kind);
    return item != nullptr;
}

DWORD CBookMarkList::GetKind(int index) const {
    const CBookMarkItem* item = GetItem(index);
    return item ? item->GetKind() : 0;
}

BOOL CBookMarkList::RemoveAt(int index) {
    return DeleteAt(FindIndex(index));
}

BOOL CBookMarkList::DeleteAt(POSITION pos) {
    if (pos == nullptr)
        return FALSE;
    // GetAt needs the list node, so the object goes first and the node after it.
    delete GetAt(pos);
    CObList::RemoveAt(pos);
    return TRUE;
}

POSITION CBookMarkList::FindTitle(LPCTSTR title) const {
    return FindIf(
        [title](CObject* p) {
            return static_cast<CBookMarkItem*>(p)->GetTitle().CompareNoCase(title) == 0;
        },
        nullptr);
}

BOOL CBookMarkList::RemoveTitle(LPCTSTR title) {
    return DeleteAt(FindTitle(title));
}

BOOL CBookMarkList::HasTitle(LPCTSTR title) const {
    return FindTitle(title) != nullptr;
}

void CBookMarkList::CopyFrom(const CBookMarkList& other) {
    // Copying a list onto itself would otherwise delete the items before they are read.
    if (&other == this)
        return;
    RemoveAll();
    for (POSITION pos = other.GetHeadPosition(); pos != nullptr;) {
        const auto* item = static_cast<const CBookMarkItem*>(other.GetNext(pos));
        Add(item->GetLocation(), item->GetTitle(), item->GetKind());
    }
}

void CBookMarkList::RemoveAll() {
    for (POSITION pos = GetHeadPosition(); pos != nullptr;)
        delete GetNext(pos);
    CObList::RemoveAll();
}

void CBookMarkList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        CObList::Serialize(ar);
        return;
    }
    // AddTail, unlike Add, neither compares titles nor calls the hook.
    platform::ReadOwnedObjects(ar, RUNTIME_CLASS(CBookMarkItem),
                               [this](CObject* item) { AddTail(item); });
}

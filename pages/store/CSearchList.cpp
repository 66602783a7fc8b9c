/*
 * Keeps result sets in name order and moves a search's state between SearchState and the stored
 * items. Saving builds a complete CSearchItem with its own copies of the hits before linking it
 * in, and restoring copies them out again, so neither side shares items with the other. The last
 * search takes the same path under the reserved name, after its predecessor is removed. The
 * modified hook is copied into the hits of sets saved or loaded later, so it has to be set before
 * them.
 */
#include "pages/store/CSearchList.h"

#include <memory>

#include "platform/core/CArchive.h"
#include "platform/core/OwnedObjectReader.h"

IMPLEMENT_SERIAL(CSearchList, CObList, 0)

CSearchItem* CSearchList::GetItem(int index) const {
    POSITION pos = FindIndex(index);
    return pos ? static_cast<CSearchItem*>(GetAt(pos)) : nullptr;
}

BOOL CSearchList::FindByName(LPCTSTR name, int& index) const {
    index = 0;
    // index counts the items passed, so on a match it is the 0-based place of the one just
    // compared.
    for (POSITION pos = GetHeadPosition(); pos != nullptr; ++index) {
        if (static_cast<CSearchItem*>(GetNext(pos))->m_strName.CompareNoCase(name) == 0)
            return TRUE;
    }
    index = -1;
    return FALSE;
}

BOOL CSearchList::SaveResult(const SearchState& state, LPCTSTR name, const CBookMarkList& hits) {
    auto item = std::make_unique<CSearchItem>();
    item->m_strWord1 = state.word1;
    item->m_strWord2 = state.word2;
    item->m_strWord3 = state.word3;
    item->m_nOperator2 = state.operator2;
    item->m_nOperator3 = state.operator3;
    item->m_strName = name;
    item->m_nSelection = state.selection;
    item->m_nTop = state.top;
    // The hook goes in before the copy, because CopyFrom calls it through Add for each hit it
    // enters.
    item->m_hits.SetModifiedHook(m_modified);
    item->m_hits.CopyFrom(hits);

    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        POSITION at = pos;
        // Strictly greater, so a set with an equal name goes behind those already there.
        if (static_cast<CSearchItem*>(GetNext(pos))->m_strName.CompareNoCase(name) > 0) {
            // release hands the set to the list, which deletes it from then on.
            InsertBefore(at, item.release());
            return TRUE;
        }
    }
    AddTail(item.release());
    return TRUE;
}

BOOL CSearchList::Restore(int index, SearchState& state, CString& name, CBookMarkList& hits) const {
    const CSearchItem* item = GetItem(index);
    if (item == nullptr) {
        state = SearchState();
        name.Empty();
        hits.RemoveAll();
        return FALSE;
    }
    state.word1 = item->m_strWord1;
    state.word2 = item->m_strWord2;
    state.word3 = item->m_strWord3;
    state.operator2 = item->m_nOperator2;
    state.operator3 = item->m_nOperator3;
    state.selection = item->m_nSelection;
    state.top = item->m_nTop;
    name = item->m_strName;
    hits.CopyFrom(item->m_hits);
    return TRUE;
}

BOOL CSearchList::RemoveByName(LPCTSTR name) {
    int index = -1;
    if (!FindByName(name, index))
        return FALSE;
    POSITION pos = FindIndex(index);
    delete GetAt(pos);
    CObList::RemoveAt(pos);
    return TRUE;
}

BOOL CSearchList::GetNameAt(int index, CString& name) const {
    const CSearchItem* item = GetItem(index);
    name = item ? item->m_strName : CString();
    return item != nullptr;
}

void CSearchList::SaveLastSearch(const SearchState& state, const CBookMarkList& hits) {
    // SaveResult would keep an older set beside the new one, so the previous last search is
    // removed first.
    RemoveByName(kLastSearchName);
    SaveResult(state, kLastSearchName, hits);
    m_strName = kLastSearchName;
}

int CSearchList::GetSavedCount() const {
    int index = -1;
    return GetCount() - (FindByName(kLastSearchName, index) ? 1 : 0);
}

void CSearchList::RemoveAll() {
    for (POSITION pos = GetHeadPosition(); pos != nullptr;)
        delete GetNext(pos);
    CObList::RemoveAll();
    for (CStringArray& history : m_history)
        history.RemoveAll();
    m_strName.Empty();
}

void CSearchList::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_strName;
    else
        ar >> m_strName;
    for (CStringArray& history : m_history)
        history.Serialize(ar);
    if (ar.IsStoring()) {
        CObList::Serialize(ar);
        return;
    }
    platform::ReadOwnedObjects(ar, RUNTIME_CLASS(CSearchItem), [this](CObject* item) {
        // A loaded set starts without a hook, so it receives the list's here.
        static_cast<CSearchItem*>(item)->m_hits.SetModifiedHook(m_modified);
        AddTail(item);
    });
}

// The business's saved search results, kept in order of name ignoring case,
// with the drop-down histories of the search dialog's three word boxes and
// the name of the set the dialog shows when it opens.  The last unsaved
// search is an item of its own under a reserved name that is never counted
// as saved.
#pragma once

#include <functional>

#include "pages/store/CSearchItem.h"
#include "platform/core/CStringArray.h"

// The state of a search as the search dialog saves and restores it.
struct SearchState {
    CString word1;
    CString word2;
    CString word3;
    DWORD operator2 = 0;
    DWORD operator3 = 0;
    DWORD selection = 0;
    DWORD top = 0;
};

class CSearchList : public CObList {
    DECLARE_SERIAL(CSearchList)
public:
    static constexpr const char* kLastSearchName = "QOR_LAST_SEARCH12345678901234567890";

    CSearchList() : CObList(10) {}
    ~CSearchList() override { RemoveAll(); }

    // Passed on to the hits of every set saved from now on: saving a set
    // marks the document modified.
    void SetModifiedHook(std::function<void()> hook) { m_modified = std::move(hook); }

    // 0-based index of the set of that name (ignoring case); FALSE and -1
    // when there is none.
    BOOL FindByName(LPCTSTR name, int& index) const;
    // A new set with copies of everything, before the first set whose name
    // is greater; an older set of the same name stays (callers remove it).
    BOOL SaveResult(const SearchState& state, LPCTSTR name, const CBookMarkList& hits);
    // The set at `index`; FALSE with an empty state and no hits when there
    // is none.
    BOOL Restore(int index, SearchState& state, CString& name, CBookMarkList& hits) const;
    BOOL RemoveByName(LPCTSTR name);
    BOOL GetNameAt(int index, CString& name) const;
    // Keeps the state under the reserved name, which becomes the current one.
    void SaveLastSearch(const SearchState& state, const CBookMarkList& hits);
    // The sets the user saved, not counting the last unsaved search.
    int GetSavedCount() const;

    void SetName(LPCTSTR name) { m_strName = name; }
    const CString& GetName() const { return m_strName; }
    // The word boxes' histories, 0 to 2, most recent first.
    CStringArray& GetHistory(int box) { return m_history[box]; }
    const CStringArray& GetHistory(int box) const { return m_history[box]; }

    CSearchItem* GetItem(int index) const;
    // Deletes every set and empties the histories and the name.
    void RemoveAll();

    // The current name, the three histories, then the sets as objects.
    void Serialize(CArchive& ar) override;

private:
    CString m_strName;
    CStringArray m_history[3];
    std::function<void()> m_modified;
};

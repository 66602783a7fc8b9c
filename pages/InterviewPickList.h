// The pick list a LIST input offers: the main resource file's "PICK<n>"
// entry, a run of NUL-terminated texts whose first is a header and whose
// end is an empty text.  Items are "value: name" or a plain value; a state
// list (the one that holds "AL: Alabama") shows the names alone.
#pragma once

#include <string>
#include <vector>

#include "platform/core/CString.h"

class InterviewPickList {
public:
    // Reads the entry's bytes and nothing beyond them: a list without its
    // closing empty text, or whose last text lacks its NUL, ends where the
    // bytes end.  FALSE, with no items, when the bytes hold no header.
    BOOL Parse(const std::string& bytes);
    void Clear();

    BOOL IsStateList() const { return m_stateList; }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    const CString& GetItem(int index) const { return m_items[static_cast<size_t>(index)]; }
    // What the combo box shows for an item.
    CString GetShownText(int index) const;
    // The item's value: the part before ": ", or the whole item.
    static CString ValueOf(const CString& item);
    // The item whose value equals the stored answer exactly; -1 when none.
    int FindAnswer(const CString& answer) const;
    // The answer to store for the text the combo box shows.  An empty text
    // stays empty: every state item contains it, yet nothing was chosen.
    CString AnswerFromShown(const CString& shown) const;

private:
    std::vector<CString> m_items;
    BOOL m_stateList = FALSE;
};

// One pick list as the main resource file keeps it ("PICK" + number): a
// run of NUL-terminated texts, the first the dialog's title, each further one
// an item, "value: description" or a plain value.  The value is what a field
// stores.
#pragma once

#include <string>
#include <vector>

#include "platform/core/CString.h"

class PickEntry {
public:
    // FALSE, leaving the entry empty, when the bytes hold no title (nothing,
    // or only NULs).  A last text without its NUL still counts.
    BOOL Parse(const std::string& bytes);

    const CString& GetTitle() const { return m_title; }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    const CString& GetItem(int index) const { return m_items[static_cast<size_t>(index)]; }

    // The part before ": ", or the whole item.
    static CString ValueOf(const CString& item);
    // The part after ": ", or nothing.
    static CString DescriptionOf(const CString& item);
    // The first item whose value equals `text`, ignoring case; -1 if none.
    int Find(LPCTSTR text) const;

private:
    CString m_title;
    std::vector<CString> m_items;
};

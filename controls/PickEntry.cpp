/*
 * Splits a block of NUL-terminated texts into a title and items, then answers lookups on the
 * items' value part.
 */
#include "controls/PickEntry.h"

BOOL PickEntry::Parse(const std::string& bytes) {
    m_title.Empty();
    m_items.clear();
    std::vector<CString> texts;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\0', start);
        // Without a closing NUL the text runs to the end of the bytes, and the next start lies
        // past them, ending the loop.
        if (end == std::string::npos)
            end = bytes.size();
        texts.emplace_back(bytes.substr(start, end - start).c_str());
        start = end + 1;
    }
    // Padding NULs at the end are no items.
    while (!texts.empty() && texts.back().IsEmpty())
        texts.pop_back();
    if (texts.empty())
        return FALSE;
    m_title = texts.front();
    m_items.assign(texts.begin() + 1, texts.end());
    return TRUE;
}

CString PickEntry::ValueOf(const CString& item) {
    // The first ": " divides: "A: b: c" has the value "A" and the description "b: c".
    const int at = item.Find(": ");
    return at < 0 ? item : item.Left(at);
}

CString PickEntry::DescriptionOf(const CString& item) {
    const int at = item.Find(": ");
    return at < 0 ? CString() : item.Mid(at + 2);
}

int PickEntry::Find(LPCTSTR text) const {
    if (!text)
        return -1;
    // Compares values alone, so a description never matches; of equal values the first wins.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (ValueOf(m_items[i]).CompareNoCase(text) == 0)
            return static_cast<int>(i);
    return -1;
}

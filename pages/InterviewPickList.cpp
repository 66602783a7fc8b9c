/*
 * Cuts a resource entry into list items and translates between an item, the text shown for it and
 * the answer stored for it. Parse must run first: it fills the items and settles whether they form
 * a state list, and the lookups only read both. ValueOf alone defines what an answer is, so
 * FindAnswer and AnswerFromShown agree.
 */
#include "pages/InterviewPickList.h"

void InterviewPickList::Clear() {
    m_items.clear();
    m_stateList = FALSE;
}

BOOL InterviewPickList::Parse(const std::string& bytes) {
    Clear();
    size_t start = 0;
    bool header = true;
    bool any = false;
    while (start < bytes.size()) {
        size_t end = bytes.find('\0', start);
        if (end == std::string::npos)
            end = bytes.size();
        if (end == start)
            break; // the empty text that closes the list
        const CString text(bytes.substr(start, end - start).c_str());
        if (header)
            header = false;
        else
            m_items.push_back(text);
        any = true;
        start = end + 1;
    }
    if (!any)
        return FALSE;
    // Only the item right after the header decides; the same text further down does not make a
    // state list.
    m_stateList = !m_items.empty() && m_items.front().Find("AL: Alabama") >= 0;
    return TRUE;
}

CString InterviewPickList::ValueOf(const CString& item) {
    const int at = item.Find(": ");
    return at < 0 ? item : item.Left(at);
}

CString InterviewPickList::GetShownText(int index) const {
    const CString& item = GetItem(index);
    if (!m_stateList)
        return item;
    // "AL: Alabama" is shown as "Alabama": the 2 steps over the colon and the blank.
    const int at = item.Find(": ");
    return at < 0 ? item : item.Mid(at + 2);
}

int InterviewPickList::FindAnswer(const CString& answer) const {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (ValueOf(m_items[i]) == answer)
            return static_cast<int>(i);
    }
    return -1;
}

CString InterviewPickList::AnswerFromShown(const CString& shown) const {
    if (shown.IsEmpty())
        return CString();
    CString text = shown;
    if (m_stateList) {
        for (const CString& item : m_items) {
            if (item.Find(shown) >= 0) {
                text = item;
                break;
            }
        }
    }
    return ValueOf(text);
}

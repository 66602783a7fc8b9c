/*
 * Tracks nested lists in two parallel arrays indexed by level and makes the label of each new
 * item. Push opens a level with its counter at 0, NextItem counts before it labels, and Pop
 * returns to the outer list, whose numbering goes on where it stopped. Level 0 stands for no list
 * and is never counted.
 */
#include "pages/HTMLListStack.h"

namespace {

// Three characters a cell: a digit, a point and a blank up to 9, then two
// digits and a point.
constexpr char kNumberTable[] = "1. 2. 3. 4. 5. 6. 7. 8. 9. 10.11.12.13.14.15.16."
                                "17.18.19.20.21.22.23.24.25.26.27.28.29.30.31.32.";
// The terminating null is left out: 32 labels of 3 characters make 96.
static_assert(sizeof kNumberTable - 1 == 3 * HTMLListStack::kNumberLabels);

} // namespace

void HTMLListStack::Reset() {
    m_level = 0;
    m_ignored = 0;
    m_type[0] = HTML_LIST_NONE;
    m_counter[0] = 0;
}

BOOL HTMLListStack::Push(WORD type) {
    if (m_level >= kLevels) {
        ++m_ignored;
        return FALSE;
    }
    ++m_level;
    m_type[m_level] = type;
    m_counter[m_level] = 0;
    return TRUE;
}

BOOL HTMLListStack::Pop() {
    // Ignored lists are the innermost ones, so their closes must be used up before a real level is
    // left.
    if (m_ignored > 0) {
        --m_ignored;
        return FALSE;
    }
    if (m_level == 0)
        return FALSE;
    --m_level;
    return TRUE;
}

BOOL HTMLListStack::HasLabels() const {
    const WORD type = GetType();
    return type >= HTML_LIST_BULLET && type <= HTML_LIST_CAPITAL_LETTERS;
}

CString HTMLListStack::NextItem() {
    if (m_level == 0)
        return CString();
    WORD& counter = m_counter[m_level];
    // The counter stops at 65535; wrapping to 0 would pass the limit checks below and index before
    // the table.
    if (counter < 0xFFFF)
        ++counter;
    switch (m_type[m_level]) {
    case HTML_LIST_BULLET:
        return CString('\x95', 1);
    case HTML_LIST_NUMBERS:
        // Item 10 starts at 3 * 9 = 27, where "10." stands.
        if (counter <= kNumberLabels)
            return CString(kNumberTable + 3 * (counter - 1), 3);
        break;
    case HTML_LIST_SMALL_LETTERS:
    case HTML_LIST_CAPITAL_LETTERS:
        if (counter <= kLetterLabels) {
            const char first = m_type[m_level] == HTML_LIST_SMALL_LETTERS ? 'a' : 'A';
            const char label[2] = {static_cast<char>(first + counter - 1), '.'};
            return CString(label, 2);
        }
        break;
    default:
        break;
    }
    return CString();
}

WORD HTMLListStack::OrderedType(LPCTSTR typeValue) {
    if (typeValue && *typeValue == 'a')
        return HTML_LIST_SMALL_LETTERS;
    if (typeValue && *typeValue == 'A')
        return HTML_LIST_CAPITAL_LETTERS;
    return HTML_LIST_NUMBERS;
}

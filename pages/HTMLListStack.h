// The lists open at a point of a page: their kind and how many items each
// has counted, with the label of the next item.  Levels beyond the fixed
// depth are ignored (with the close tags that match them), and items past
// the end of the label tables get no label.
#pragma once

#include "platform/core/CString.h"

enum HTMLListType : WORD {
    HTML_LIST_NONE = 0,
    HTML_LIST_BULLET = 1,
    HTML_LIST_NUMBERS = 2,
    HTML_LIST_SMALL_LETTERS = 3,
    HTML_LIST_CAPITAL_LETTERS = 4,
    HTML_LIST_DEFINITION = 5,
};

class HTMLListStack {
public:
    static constexpr int kLevels = 31;
    static constexpr int kNumberLabels = 32;
    static constexpr int kLetterLabels = 26;

    void Reset();
    // Opens a list one level deeper; FALSE when the levels are used up and
    // the list is ignored (its items then belong to the list around it).
    BOOL Push(WORD type);
    // Closes the innermost list; FALSE when no list is open or the close
    // matches an ignored list.
    BOOL Pop();
    int GetLevel() const { return m_level; }
    WORD GetType() const { return m_type[m_level]; }
    WORD GetCounter() const { return m_counter[m_level]; }
    // Bullet, numbered and lettered lists label their items.
    BOOL HasLabels() const;
    // Counts one more item of the innermost list and gives its label: the
    // bullet 0x95, "1. " to "32.", "a." to "z." or "A." to "Z."; empty for a
    // definition list, outside any list and past the end of the tables.
    CString NextItem();

    // The list type that an <OL tag's TYPE value asks for.
    static WORD OrderedType(LPCTSTR typeValue);

private:
    int m_level = 0;
    int m_ignored = 0;
    WORD m_type[kLevels + 1] = {};
    WORD m_counter[kLevels + 1] = {};
};

// The items and selection of a list box (and of a combo box's list), with
// Windows' rules: sorted insertion in the window system's string order,
// LB_FINDSTRING's prefix search that starts after an item and wraps, the
// single, multiple (LBS_MULTIPLESEL) and extended (LBS_EXTENDEDSEL)
// selection rules for mouse and keys, item data, the top index, item
// heights and tab stops in dialog units.  The list-box window draws from
// it and turns the `true` of a user action into LBN_SELCHANGE.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/window/ListBoxDefs.h"

namespace platform {

class ListBoxModel {
public:
    // Orders two items of an owner-drawn list without strings (the list box
    // asks its owner with WM_COMPAREITEM): <0, 0 or >0.
    using CompareItems = std::function<int(ULONG_PTR a, ULONG_PTR b)>;

    explicit ListBoxModel(DWORD style = 0);
    DWORD Style() const { return m_style; }
    // Owner-drawn lists without LBS_HASSTRINGS keep item data, not text.
    bool HasStrings() const;
    bool IsSingleSel() const { return !(m_style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)); }
    void SetCompareItems(const CompareItems& compare) { m_compare = compare; }

    // LB_ADDSTRING (sorted when LBS_SORT), LB_INSERTSTRING (-1: at the
    // end); both return the new index or LB_ERR.  `data` is the item data
    // (the lParam itself for an owner-drawn list without strings).
    int AddString(const std::string& text, ULONG_PTR data = 0);
    int InsertString(int index, const std::string& text, ULONG_PTR data = 0);
    // LB_DELETESTRING: the number of items left, or LB_ERR.
    int DeleteString(int index);
    void ResetContent();

    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsValid(int index) const { return index >= 0 && index < Count(); }
    // LB_GETTEXT / LB_GETTEXTLEN; LB_ERR for a bad index.
    int GetText(int index, std::string& text) const;
    int GetTextLen(int index) const;
    const std::string& Text(int index) const { return m_items.at(static_cast<size_t>(index)).text; }
    // LB_GETITEMDATA (LB_ERR for a bad index) and LB_SETITEMDATA.
    LRESULT GetItemData(int index) const;
    int SetItemData(int index, ULONG_PTR data);

    // LB_FINDSTRING / LB_FINDSTRINGEXACT: the search starts with the item
    // after `start` (-1: the first), wraps to the top and stops before
    // `start` again; letter case does not count.  Without strings, the
    // item data equal to `data` is looked for instead.
    int FindString(int start, const std::string& prefix) const;
    int FindStringExact(int start, const std::string& text) const;
    int FindData(int start, ULONG_PTR data) const;
    // LB_SELECTSTRING: finds by prefix and selects (single selection).
    int SelectString(int start, const std::string& prefix);

    // Single selection: LB_GETCURSEL is the selected item or LB_ERR; in a
    // multiple-selection list it is the item with the focus rectangle.
    int GetCurSel() const;
    // LB_SETCURSEL: -1 clears; LB_ERR back for -1, a bad index, or a list
    // that selects several.
    int SetCurSel(int index);
    // LB_SETSEL (index -1: every item), LB_GETSEL, LB_GETSELCOUNT,
    // LB_GETSELITEMS, LB_SELITEMRANGE: multiple selection only (LB_ERR in a
    // single-selection list, except LB_GETSEL).
    int SetSel(bool select, int index);
    int GetSel(int index) const;
    int GetSelCount() const;
    std::vector<int> GetSelItems() const;
    int SelItemRange(bool select, int first, int last);
    int CaretIndex() const { return m_caret; }
    int SetCaretIndex(int index);
    int AnchorIndex() const { return m_anchor; }
    int SetAnchorIndex(int index);

    // The user's actions; true when the selection changed (LBN_SELCHANGE).
    bool Click(int index, bool shift, bool ctrl);
    bool KeyDown(UINT vk, bool shift, bool ctrl);
    // A typed character: the next item after the caret whose text starts
    // with it (wrapping).
    bool CharKey(unsigned char ch);

    // Scrolling.  Items in view sets the page for Page Up and Page Down;
    // the caret is kept in view after every user action.
    // A taller view shows the items above its top rather than leave rows
    // empty at the bottom.
    void SetItemsInView(int count) {
        m_inView = count < 1 ? 1 : count;
        if (m_top > 0 && m_top > Count() - m_inView)
            m_top = Count() - m_inView > 0 ? Count() - m_inView : 0;
    }
    int ItemsInView() const { return m_inView; }
    int TopIndex() const { return m_top; }
    int SetTopIndex(int index);
    void EnsureVisible(int index);

    // LB_SETITEMHEIGHT / LB_GETITEMHEIGHT; each item has its own height in
    // an LBS_OWNERDRAWVARIABLE list, one height serves all otherwise.
    int SetItemHeight(int index, int height);
    int GetItemHeight(int index) const;
    // The item at a y within the list's client area (from the top item),
    // or -1 below the last.
    int ItemFromY(int y) const;
    // Top of an item relative to the top item (negative above it).
    int ItemTop(int index) const;

    // LB_SETTABSTOPS: none gives a stop every 32 dialog units, one value a
    // stop every that many, several those stops.  Stops in pixels for a
    // horizontal dialog base unit.
    void SetTabStops(const std::vector<int>& dialogUnits);
    std::vector<int> TabStopPixels(int baseUnitX, int count) const;

private:
    struct Item {
        std::string text;
        ULONG_PTR data = 0;
        bool selected = false;
        int height = 0;
    };

    int Compare(const Item& a, const Item& b) const;
    bool Matches(int index, const std::string& text, bool exact) const;
    int Search(int start, const std::function<bool(int)>& match) const;
    std::vector<bool> Selection() const;
    void SelectOnly(int index);
    // Selects `index` alone, the anchor of the next extended selection.
    void SelectAnchored(int index);
    // Turns the selection of `index` over; it anchors the next extended
    // selection.
    void ToggleAnchored(int index);
    // The caret goes to `index`, which is scrolled into view; true when the
    // selection is no longer `before`.
    bool CaretTo(int index, const std::vector<bool>& before);
    void SelectRange(int from, int to, bool clearOthers);
    bool MoveTo(int index, bool shift, bool ctrl);
    int InsertAt(int index, Item item);

    DWORD m_style;
    std::vector<Item> m_items;
    CompareItems m_compare;
    int m_caret = -1;
    int m_anchor = -1;
    int m_top = 0;
    int m_inView = 1;
    int m_itemHeight = 13;
    std::vector<int> m_tabStops;
};

} // namespace platform

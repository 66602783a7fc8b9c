/*
 * Keeps the contents, selection, caret and scroll position of a list box as plain data and turns
 * clicks and keys into changes of that data. No window is touched here: the input methods return
 * whether the selection changed, so the caller can act on it. Insertion and deletion renumber the
 * caret and the anchor to match the items. Clicks, arrow keys and typed characters change the
 * selection through small helpers and end in CaretTo, which scrolls the caret into view. The style
 * bits decide which selection rules apply, and refused calls return LB_ERR.
 */
#include "platform/stdcontrols/internal/ListBoxModel.h"

#include <algorithm>

#include "platform/core/Collation.h"
#include "platform/core/Cp1252.h"
#include "platform/window/VirtualKeys.h"

namespace platform {

namespace {

// Tests whether a begins with b, ignoring case, so an empty b matches any item. Matches adds a
// length test when the whole text has to agree.
bool SameNoCase(const std::string& a, size_t aLen, const std::string& b) {
    if (aLen < b.size())
        return false;
    // The casts keep bytes from 0x80 up from reaching ToUpper as negative numbers.
    for (size_t i = 0; i < b.size(); ++i)
        if (cp1252::ToUpper(static_cast<unsigned char>(a[i])) !=
            cp1252::ToUpper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

ListBoxModel::ListBoxModel(DWORD style) : m_style(style) {}

// An owner-drawn list keeps texts only if LBS_HASSTRINGS is set as well. Without it the items
// carry just their data value, and text searches and character keys are refused.
bool ListBoxModel::HasStrings() const {
    return !(m_style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (m_style & LBS_HASSTRINGS);
}

int ListBoxModel::Compare(const Item& a, const Item& b) const {
    if (HasStrings())
        return Collation::CompareNoCase(a.text.c_str(), b.text.c_str());
    // Without a comparer all items count as equal; AddString then appends instead of sorting.
    return m_compare ? m_compare(a.data, b.data) : 0;
}

// ---------------------------------------------------------------- items

int ListBoxModel::InsertAt(int index, Item item) {
    item.height = m_itemHeight;
    m_items.insert(m_items.begin() + index, std::move(item));
    // The caret stays on its item: at 2, an insertion at 1 moves it to 3. The count already
    // includes the new item, so the first item of an empty list leaves the caret at 0 instead of
    // pushing it past the end.
    if (m_caret >= index && Count() > 1)
        ++m_caret;
    // An anchor of -1, meaning none, is below any insertion index and so stays -1.
    if (m_anchor >= index)
        ++m_anchor;
    if (m_caret < 0)
        m_caret = 0;
    return index;
}

// Returns the index where the item landed, which under LBS_SORT need not be the end. The binary
// search relies on the items already being in Compare order.
int ListBoxModel::AddString(const std::string& text, ULONG_PTR data) {
    Item item{HasStrings() ? text : std::string(), data, false, 0};
    int index = Count();
    bool sortable = HasStrings() || m_compare;
    if ((m_style & LBS_SORT) && sortable) {
        // after the items that sort equal, as they were added
        auto it =
            std::upper_bound(m_items.begin(), m_items.end(), item,
                             [this](const Item& a, const Item& b) { return Compare(a, b) < 0; });
        index = static_cast<int>(it - m_items.begin());
    }
    return InsertAt(index, std::move(item));
}

// Puts the item exactly where asked, even under LBS_SORT; -1 appends, and an index equal to the
// count is accepted too.
int ListBoxModel::InsertString(int index, const std::string& text, ULONG_PTR data) {
    if (index == -1)
        index = Count();
    if (index < 0 || index > Count())
        return LB_ERR;
    return InsertAt(index, Item{HasStrings() ? text : std::string(), data, false, 0});
}

int ListBoxModel::DeleteString(int index) {
    if (!IsValid(index))
        return LB_ERR;
    m_items.erase(m_items.begin() + index);
    // A caret on the deleted item keeps its number and so lands on the item that followed. With
    // the caret at 4, deleting 1 gives 3, while deleting 4 leaves 4.
    if (m_caret > index)
        --m_caret;
    if (m_anchor > index)
        --m_anchor;
    // Deleting the last item can leave the indexes past the end. In an emptied list the caret and
    // the top become 0, and the anchor becomes -1.
    int last = std::max(0, Count() - 1);
    m_caret = std::min(m_caret, last);
    m_anchor = std::min(m_anchor, Count() - 1);
    m_top = std::clamp(m_top, 0, last);
    return Count();
}

void ListBoxModel::ResetContent() {
    m_items.clear();
    m_caret = 0;
    m_anchor = -1;
    m_top = 0;
}

// On a bad index the caller's text is left as it was.
int ListBoxModel::GetText(int index, std::string& text) const {
    if (!IsValid(index))
        return LB_ERR;
    text = m_items[static_cast<size_t>(index)].text;
    return static_cast<int>(text.size());
}

int ListBoxModel::GetTextLen(int index) const {
    return IsValid(index) ? static_cast<int>(m_items[static_cast<size_t>(index)].text.size())
                          : LB_ERR;
}

// A stored value equal to LB_ERR cannot be told from a failed call by the result alone.
LRESULT ListBoxModel::GetItemData(int index) const {
    return IsValid(index) ? static_cast<LRESULT>(m_items[static_cast<size_t>(index)].data) : LB_ERR;
}

int ListBoxModel::SetItemData(int index, ULONG_PTR data) {
    if (!IsValid(index))
        return LB_ERR;
    m_items[static_cast<size_t>(index)].data = data;
    return LB_OKAY;
}

// ---------------------------------------------------------------- finding

int ListBoxModel::Search(int start, const std::function<bool(int)>& match) const {
    int n = Count();
    if (n == 0)
        return LB_ERR;
    // The search begins after start and wraps, so start itself is tried last: with 5 items and
    // start 3 the order is 4, 0, 1, 2, 3. A start outside the list begins at 0.
    int begin = start < 0 || start >= n ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        int i = (begin + k) % n;
        if (match(i))
            return i;
    }
    return LB_ERR;
}

bool ListBoxModel::Matches(int index, const std::string& text, bool exact) const {
    const std::string& item = m_items[static_cast<size_t>(index)].text;
    if (exact && item.size() != text.size())
        return false;
    return SameNoCase(item, item.size(), text);
}

int ListBoxModel::FindString(int start, const std::string& prefix) const {
    if (!HasStrings())
        return LB_ERR;
    return Search(start, [&](int i) { return Matches(i, prefix, false); });
}

int ListBoxModel::FindStringExact(int start, const std::string& text) const {
    if (!HasStrings())
        return LB_ERR;
    return Search(start, [&](int i) { return Matches(i, text, true); });
}

int ListBoxModel::FindData(int start, ULONG_PTR data) const {
    return Search(start, [&](int i) { return m_items[static_cast<size_t>(i)].data == data; });
}

int ListBoxModel::SelectString(int start, const std::string& prefix) {
    int found = FindString(start, prefix);
    // A multiple-selection list is refused even when the text was found, and its selection stays
    // as it was.
    if (found == LB_ERR || !IsSingleSel())
        return LB_ERR;
    return SetCurSel(found);
}

// ---------------------------------------------------------------- selection

std::vector<bool> ListBoxModel::Selection() const {
    std::vector<bool> out;
    out.reserve(m_items.size());
    for (const Item& i : m_items)
        out.push_back(i.selected);
    return out;
}

// An index that no item has, such as -1, clears the whole selection.
void ListBoxModel::SelectOnly(int index) {
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i].selected = static_cast<int>(i) == index;
}

void ListBoxModel::SelectRange(int from, int to, bool clearOthers) {
    // With no anchor set yet, the range shrinks to the one item at to.
    if (from < 0)
        from = to;
    int lo = std::min(from, to), hi = std::max(from, to);
    for (int i = 0; i < Count(); ++i) {
        bool in = i >= lo && i <= hi;
        if (in || clearOthers)
            m_items[static_cast<size_t>(i)].selected = in;
    }
}

// In a list that is not single-selection this is the caret, whether or not that item is selected.
// A single-selection list gives LB_ERR while nothing is selected.
int ListBoxModel::GetCurSel() const {
    if (!IsSingleSel())
        return Count() > 0 ? m_caret : LB_ERR;
    for (int i = 0; i < Count(); ++i)
        if (m_items[static_cast<size_t>(i)].selected)
            return i;
    return LB_ERR;
}

int ListBoxModel::SetCurSel(int index) {
    if (!IsSingleSel())
        return LB_ERR;
    // A bad index, -1 included, still clears the selection before LB_ERR is returned; the caret
    // and the anchor stay put.
    if (!IsValid(index)) {
        SelectOnly(-1);
        return LB_ERR;
    }
    SelectOnly(index);
    m_caret = m_anchor = index;
    EnsureVisible(index);
    return index;
}

// Index -1 applies select to all items. Neither the caret nor the anchor follows the change.
int ListBoxModel::SetSel(bool select, int index) {
    if (IsSingleSel())
        return LB_ERR;
    if (index == -1) {
        for (Item& i : m_items)
            i.selected = select;
        return LB_OKAY;
    }
    if (!IsValid(index))
        return LB_ERR;
    m_items[static_cast<size_t>(index)].selected = select;
    return LB_OKAY;
}

int ListBoxModel::GetSel(int index) const {
    if (!IsValid(index))
        return LB_ERR;
    return m_items[static_cast<size_t>(index)].selected ? 1 : 0;
}

int ListBoxModel::GetSelCount() const {
    if (IsSingleSel())
        return LB_ERR;
    return static_cast<int>(
        std::count_if(m_items.begin(), m_items.end(), [](const Item& i) { return i.selected; }));
}

std::vector<int> ListBoxModel::GetSelItems() const {
    std::vector<int> out;
    for (int i = 0; i < Count(); ++i)
        if (m_items[static_cast<size_t>(i)].selected)
            out.push_back(i);
    return out;
}

int ListBoxModel::SelItemRange(bool select, int first, int last) {
    if (IsSingleSel() || Count() == 0)
        return LB_ERR;
    // Ends outside the list are pulled in and may come in either order: with 10 items, 20 and 8
    // cover items 8 and 9.
    first = std::clamp(first, 0, Count() - 1);
    last = std::clamp(last, 0, Count() - 1);
    for (int i = std::min(first, last); i <= std::max(first, last); ++i)
        m_items[static_cast<size_t>(i)].selected = select;
    return LB_OKAY;
}

int ListBoxModel::SetCaretIndex(int index) {
    if (!IsValid(index))
        return LB_ERR;
    m_caret = index;
    EnsureVisible(index);
    return LB_OKAY;
}

int ListBoxModel::SetAnchorIndex(int index) {
    if (!IsValid(index))
        return LB_ERR;
    m_anchor = index;
    return LB_OKAY;
}

// ---------------------------------------------------------------- user input

void ListBoxModel::SelectAnchored(int index) {
    SelectOnly(index);
    m_anchor = index;
}

void ListBoxModel::ToggleAnchored(int index) {
    m_items[static_cast<size_t>(index)].selected = !m_items[static_cast<size_t>(index)].selected;
    m_anchor = index;
}

// Finishes a click or a move. The result compares the selection with the copy taken before the
// change, so moving the caret alone, or clicking the item already selected alone, returns false.
bool ListBoxModel::CaretTo(int index, const std::vector<bool>& before) {
    m_caret = index;
    EnsureVisible(index);
    return before != Selection();
}

bool ListBoxModel::Click(int index, bool shift, bool ctrl) {
    if (!IsValid(index))
        return false;
    std::vector<bool> before = Selection();
    // LBS_EXTENDEDSEL is tested before LBS_MULTIPLESEL, so it wins when both bits are set.
    if (m_style & LBS_NOSEL) {
        // no selection at all
    } else if (m_style & LBS_EXTENDEDSEL) {
        if (shift) {
            // The anchor is not moved, so further shift clicks stretch or shrink the range from
            // the same item. Holding ctrl as well keeps the items outside the range selected.
            SelectRange(m_anchor, index, !ctrl);
        } else if (ctrl) {
            ToggleAnchored(index);
        } else {
            SelectAnchored(index);
        }
    } else if (m_style & LBS_MULTIPLESEL) {
        ToggleAnchored(index);
    } else {
        SelectAnchored(index);
    }
    return CaretTo(index, before);
}

// Unlike Click, this leaves the selection alone in an LBS_MULTIPLESEL list and on ctrl in an
// extended one; there the space key does the toggling. The index is not checked, so callers must
// pass a valid one.
bool ListBoxModel::MoveTo(int index, bool shift, bool ctrl) {
    std::vector<bool> before = Selection();
    if (m_style & LBS_NOSEL) {
        // the caret moves alone
    } else if (m_style & LBS_EXTENDEDSEL) {
        if (shift) {
            SelectRange(m_anchor, index, true);
        } else if (!ctrl) {
            SelectAnchored(index);
        }
    } else if (!(m_style & LBS_MULTIPLESEL)) {
        SelectAnchored(index);
    }
    return CaretTo(index, before);
}

bool ListBoxModel::KeyDown(UINT vk, bool shift, bool ctrl) {
    int n = Count();
    if (n == 0)
        return false;
    // A page keeps one row of the old view: with 10 rows in view, page down from item 0 goes to
    // item 9. The minimum of 1 keeps the keys working in a very low list.
    int page = std::max(1, m_inView - 1);
    int caret = std::clamp(m_caret, 0, n - 1);
    // With nothing selected yet, the first arrow selects the item with the
    // focus rectangle rather than stepping past it.
    bool fresh = IsSingleSel() && GetCurSel() == LB_ERR;
    int target;
    switch (vk) {
    case VK_UP:
    case VK_LEFT:
        target = fresh ? caret : caret - 1;
        break;
    case VK_DOWN:
    case VK_RIGHT:
        target = fresh ? caret : caret + 1;
        break;
    case VK_PRIOR:
        target = caret - page;
        break;
    case VK_NEXT:
        target = caret + page;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = n - 1;
        break;
    case VK_SPACE: {
        // Space acts on the item at the caret without moving or scrolling, so MoveTo is bypassed.
        // A single-selection list ignores it here.
        if (IsSingleSel() || (m_style & LBS_NOSEL))
            return false;
        std::vector<bool> before = Selection();
        if ((m_style & LBS_MULTIPLESEL) || ctrl) {
            ToggleAnchored(caret);
        } else if (shift) {
            SelectRange(m_anchor, caret, true);
        } else {
            SelectAnchored(caret);
        }
        return before != Selection();
    }
    default:
        return false;
    }
    // Clamping makes steps past either end stop at the first or last item, and gives MoveTo the
    // valid index it needs.
    return MoveTo(std::clamp(target, 0, n - 1), shift, ctrl);
}

bool ListBoxModel::CharKey(unsigned char ch) {
    if (!HasStrings() || Count() == 0 || ch < 0x20)
        return false;
    // The search starts after the caret, so typing the same letter again steps through the items
    // that begin with it and then wraps around.
    int found = FindString(m_caret, std::string(1, static_cast<char>(ch)));
    if (found == LB_ERR)
        return false;
    return MoveTo(found, false, false);
}

// ---------------------------------------------------------------- scrolling

int ListBoxModel::SetTopIndex(int index) {
    if (!IsValid(index))
        return LB_ERR;
    // The last page stays full: with 20 items and 6 in view the top goes no further than 14.
    m_top = std::min(index, std::max(0, Count() - m_inView));
    return LB_OKAY;
}

// Scrolls by the least amount needed: with 6 in view and the top at 0, item 9 brings the top to 4,
// which makes it the last row shown.
void ListBoxModel::EnsureVisible(int index) {
    if (!IsValid(index))
        return;
    if (index < m_top)
        m_top = index;
    else if (index >= m_top + m_inView)
        m_top = index - m_inView + 1;
}

int ListBoxModel::SetItemHeight(int index, int height) {
    if (height <= 0 || height > 255)
        return LB_ERR;
    if (m_style & LBS_OWNERDRAWVARIABLE) {
        if (!IsValid(index))
            return LB_ERR;
        m_items[static_cast<size_t>(index)].height = height;
        return LB_OKAY;
    }
    // The index is ignored here. Both the common height, used for later insertions, and the
    // existing items must change, or ItemFromY and ItemTop would add up stale heights.
    m_itemHeight = height;
    for (Item& i : m_items)
        i.height = height;
    return LB_OKAY;
}

int ListBoxModel::GetItemHeight(int index) const {
    if (m_style & LBS_OWNERDRAWVARIABLE)
        return IsValid(index) ? m_items[static_cast<size_t>(index)].height : LB_ERR;
    return m_itemHeight;
}

// Maps y, counted from the top of the first item in view, to an item. With heights of 16, y 15 is
// the top item and y 16 the next; space below the last item gives -1.
int ListBoxModel::ItemFromY(int y) const {
    if (y < 0)
        return -1;
    int top = 0;
    for (int i = m_top; i < Count(); ++i) {
        top += m_items[static_cast<size_t>(i)].height;
        if (y < top)
            return i;
    }
    return -1;
}

int ListBoxModel::ItemTop(int index) const {
    int y = 0;
    for (int i = m_top; i < index && i < Count(); ++i)
        y += m_items[static_cast<size_t>(i)].height;
    // Items scrolled off above get negative positions: with the top at 3 and heights of 16, item 1
    // is at -32.
    for (int i = index; i < m_top && i >= 0; ++i)
        y -= m_items[static_cast<size_t>(i)].height;
    return y;
}

void ListBoxModel::SetTabStops(const std::vector<int>& dialogUnits) {
    m_tabStops = dialogUnits;
}

std::vector<int> ListBoxModel::TabStopPixels(int baseUnitX, int count) const {
    // A dialog unit is a quarter of the base unit, and adding 2 rounds to the nearest pixel: 5
    // units at base 7 give 37 / 4 = 9.
    auto pixels = [baseUnitX](int du) { return (du * baseUnitX + 2) / 4; };
    std::vector<int> out;
    // Two or more stops are taken as listed, and count is ignored. A single stop is an interval,
    // repeated count times.
    if (m_tabStops.size() > 1) {
        for (int du : m_tabStops)
            out.push_back(pixels(du));
        return out;
    }
    int every = m_tabStops.empty() ? 32 : m_tabStops[0];
    // Scaling the product rather than adding up rounded steps keeps rounding errors from piling
    // up. An interval of zero or less yields no stops.
    for (int k = 1; k <= count && every > 0; ++k)
        out.push_back(pixels(every * k));
    return out;
}

} // namespace platform

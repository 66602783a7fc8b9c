/*
 * Checks the rules of a list box on plain model objects, with no window, along with the string
 * order that sorted lists rely on. Tests fill a model in a given style, drive it through calls
 * that mirror the list box messages or through keys, characters and clicks, and read back items,
 * selection, caret and scroll position. All of these live in the one model and affect each other,
 * so the steps within a test depend on their order. Message-like calls answer LB_ERR for a bad
 * index or an unsuitable style, while keys and clicks answer whether the selection changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Collation.h"
#include "platform/stdcontrols/internal/ListBoxModel.h"
#include "platform/window/VirtualKeys.h"

using platform::Collation;
using platform::ListBoxModel;

namespace list_box_model_test {

// Brings a comparison result down to -1, 0 or 1, so the table does not depend on its size.
int Sign(int v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

// Items go in through AddString, so with LBS_SORT they end up in sorted order, not in the order
// given.
ListBoxModel Filled(DWORD style, const std::vector<std::string>& items) {
    ListBoxModel m(style);
    for (const std::string& s : items)
        m.AddString(s);
    return m;
}

std::vector<std::string> Texts(const ListBoxModel& m) {
    std::vector<std::string> out;
    for (int i = 0; i < m.Count(); ++i)
        out.push_back(m.Text(i));
    return out;
}

TEST(Collation, OrdersAsTheWindowSystemSortsLists) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Underscore sorts before digits and digits before letters. Accents and hyphens only break
    // ties: résumé follows resume but precedes resumf, and co-op falls between coop and coopa. A
    // blank does count, putting "a b" before "ab". Digits compare one by one, so "Item 10"
    // precedes "item 9".
    const Case cases[] = {
        {"apple", "Banana", -1},
        {"ABC", "abc", 0},
        {"abc", "abd", -1},
        {"_x", "1", -1},
        {"9", "a", -1},
        {"Zeta", "\xE1pex", 1},
        {"resume", "r\xE9sum\xE9", -1},
        {"r\xE9sum\xE9", "resumf", -1},
        {"coop", "co-op", -1},
        {"co-op", "coopa", -1},
        {"a b", "ab", -1},
        {"\xC6sop", "Aesop", 1},
        {"", "a", -1},
        {"Item 10", "item 9", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(Collation::CompareNoCase(c.a, c.b)), c.sign) << c.a << " vs " << c.b;
        // The swapped pair must give the opposite sign; a sort would be unreliable otherwise.
        EXPECT_EQ(Sign(Collation::CompareNoCase(c.b, c.a)), -c.sign) << c.b << " vs " << c.a;
    }
}

TEST(ListBoxItems, SortedInsertionAndPlainInsertion) {
    ListBoxModel sorted = Filled(LBS_SORT, {"banana", "Apple", "cherry", "apple2", "_misc", "10"});
    EXPECT_EQ(Texts(sorted),
              (std::vector<std::string>{"_misc", "10", "Apple", "apple2", "banana", "cherry"}));
    // an equal item goes after the ones already there
    EXPECT_EQ(sorted.AddString("APPLE", 7), 3);
    EXPECT_EQ(sorted.GetItemData(3), 7);

    ListBoxModel plain = Filled(0, {"b", "a"});
    EXPECT_EQ(plain.InsertString(0, "c"), 0);
    // Index -1 appends: the list holds c, b, a, so z lands at 3. An index past the end is refused,
    // not treated as an append.
    EXPECT_EQ(plain.InsertString(-1, "z"), 3);
    EXPECT_EQ(plain.InsertString(9, "bad"), LB_ERR);
    EXPECT_EQ(Texts(plain), (std::vector<std::string>{"c", "b", "a", "z"}));
    // The result is the number of items left, 4 - 1 = 3, so index 3 no longer exists on the next
    // line.
    EXPECT_EQ(plain.DeleteString(1), 3);
    EXPECT_EQ(plain.DeleteString(3), LB_ERR);
    std::string text;
    EXPECT_EQ(plain.GetText(1, text), 1);
    EXPECT_EQ(text, "a");
    EXPECT_EQ(plain.GetText(5, text), LB_ERR);
    EXPECT_EQ(plain.GetTextLen(0), 1);
    EXPECT_EQ(plain.GetTextLen(-1), LB_ERR);
}

TEST(ListBoxItems, ItemDataIsPointerSized) {
    ListBoxModel m = Filled(0, {"one", "two"});
    // Needs more than 32 bits, so storing item data as an int would lose its upper half on a
    // 64-bit build.
    ULONG_PTR big = static_cast<ULONG_PTR>(0x12345678ABCDEF01ull);
    EXPECT_EQ(m.SetItemData(1, big), LB_OKAY);
    EXPECT_EQ(static_cast<ULONG_PTR>(m.GetItemData(1)), big);
    EXPECT_EQ(m.GetItemData(0), 0);
    EXPECT_EQ(m.SetItemData(2, 1), LB_ERR);
    EXPECT_EQ(m.GetItemData(2), LB_ERR);
}

TEST(ListBoxItems, OwnerDrawnWithoutStringsKeepsDataAndAsksForTheOrder) {
    ListBoxModel m(LBS_OWNERDRAWFIXED | LBS_SORT);
    EXPECT_FALSE(m.HasStrings());
    // Set before any item is added, because the position is decided on insertion. The data alone
    // gives the order: 30, 10, 20 end up as 10, 20, 30, and the text passed along is dropped.
    m.SetCompareItems([](ULONG_PTR a, ULONG_PTR b) { return a < b ? -1 : a > b ? 1 : 0; });
    m.AddString("ignored", 30);
    m.AddString("", 10);
    m.AddString("", 20);
    EXPECT_EQ(m.GetItemData(0), 10);
    EXPECT_EQ(m.GetItemData(2), 30);
    EXPECT_EQ(m.Text(2), "");
    EXPECT_EQ(m.FindData(-1, 20), 1);
    // An empty prefix would match any string, but here there are no strings to search.
    EXPECT_EQ(m.FindString(-1, ""), LB_ERR);
    EXPECT_TRUE(ListBoxModel(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS).HasStrings());
}

TEST(ListBoxFind, PrefixAndExactSearchesWrapAfterTheStart) {
    ListBoxModel m = Filled(0, {"Alpha", "beta", "Alphabet", "gamma"});
    struct Case {
        int start;
        const char* text;
        bool exact;
        int want;
    };
    // The search begins after the start index, wraps, and tries the start item last: "al" from 0
    // finds 2, from 2 it wraps to 0, and "beta" from 1 comes back to 1. A start past the end still
    // covers the list, and empty text matches the next item.
    const Case cases[] = {
        {-1, "al", false, 0},     {0, "al", false, 2},       {2, "AL", false, 0},
        {-1, "x", false, LB_ERR}, {-1, "ALPHABET", true, 2}, {-1, "alph", true, LB_ERR},
        {-1, "", false, 0},       {1, "", false, 2},         {1, "beta", false, 1},
        {99, "gam", false, 3},    {3, "alpha", true, 0},
    };
    for (const Case& c : cases) {
        int got = c.exact ? m.FindStringExact(c.start, c.text) : m.FindString(c.start, c.text);
        EXPECT_EQ(got, c.want) << c.start << " " << c.text;
    }
    EXPECT_EQ(ListBoxModel().FindString(-1, ""), LB_ERR);
    // Selection goes by prefix and begins after item 0, so Alphabet at 2 wins over the exact match
    // at 0.
    EXPECT_EQ(m.SelectString(0, "ALPHA"), 2);
    EXPECT_EQ(m.GetCurSel(), 2);
}

TEST(ListBoxSelection, SingleSelection) {
    ListBoxModel m = Filled(0, {"a", "b", "c", "d"});
    EXPECT_EQ(m.GetCurSel(), LB_ERR);
    EXPECT_EQ(m.SetCurSel(2), 2);
    EXPECT_EQ(m.GetCurSel(), 2);
    // LB_ERR is also the answer when -1 clears the selection as asked, so here it does not mean
    // failure.
    EXPECT_EQ(m.SetCurSel(-1), LB_ERR);
    EXPECT_EQ(m.GetCurSel(), LB_ERR);
    EXPECT_EQ(m.SetSel(true, 1), LB_ERR);
    EXPECT_EQ(m.GetSelCount(), LB_ERR);
    EXPECT_EQ(m.SelItemRange(true, 0, 1), LB_ERR);

    // the first arrow selects the focused item; later ones step
    EXPECT_TRUE(m.KeyDown(VK_DOWN, false, false));
    // Clearing the selection left the caret on 2, so the first Down selects 2 and the second moves
    // to 3. At the last item Down changes nothing and answers false.
    EXPECT_EQ(m.GetCurSel(), 2);
    EXPECT_TRUE(m.KeyDown(VK_DOWN, false, false));
    EXPECT_EQ(m.GetCurSel(), 3);
    EXPECT_FALSE(m.KeyDown(VK_DOWN, false, false));
    EXPECT_TRUE(m.KeyDown(VK_HOME, false, false));
    EXPECT_EQ(m.GetCurSel(), 0);
    EXPECT_TRUE(m.Click(1, false, false));
    EXPECT_FALSE(m.Click(1, false, false));
    EXPECT_FALSE(m.Click(7, false, false));
    EXPECT_EQ(m.GetSel(1), 1);
    EXPECT_EQ(m.GetSel(0), 0);
    EXPECT_EQ(m.GetSel(9), LB_ERR);
}

TEST(ListBoxSelection, SelectionFollowsItemsAcrossInsertAndDelete) {
    ListBoxModel m = Filled(0, {"a", "b", "c"});
    m.SetCurSel(2);
    m.InsertString(0, "new");
    // The selected "c" moves from 2 to 3 with the insertion before it and back to 2 with the
    // deletion. Deleting "c" itself leaves no selection instead of passing it to a neighbour.
    EXPECT_EQ(m.GetCurSel(), 3);
    m.DeleteString(1);
    EXPECT_EQ(m.GetCurSel(), 2);
    m.DeleteString(2);
    EXPECT_EQ(m.GetCurSel(), LB_ERR);
    m.ResetContent();
    EXPECT_EQ(m.Count(), 0);
    EXPECT_FALSE(m.KeyDown(VK_DOWN, false, false));
}

TEST(ListBoxSelection, MultipleSelectionToggles) {
    ListBoxModel m = Filled(LBS_MULTIPLESEL, {"a", "b", "c", "d"});
    EXPECT_TRUE(m.Click(1, false, false));
    EXPECT_TRUE(m.Click(3, false, false));
    EXPECT_EQ(m.GetSelItems(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(m.Click(1, false, false));
    EXPECT_EQ(m.GetSelItems(), (std::vector<int>{3}));
    // arrows move the focus only; space toggles the focused item
    EXPECT_FALSE(m.KeyDown(VK_UP, false, false));
    // In this style GetCurSel gives the caret, not a selected item: Up moved it from 1 to 0 while
    // only 3 is selected.
    EXPECT_EQ(m.GetCurSel(), 0);
    EXPECT_TRUE(m.KeyDown(VK_SPACE, false, false));
    EXPECT_EQ(m.GetSelCount(), 2);
    EXPECT_EQ(m.SetSel(true, -1), LB_OKAY);
    EXPECT_EQ(m.GetSelCount(), 4);
    // The range may be given backwards: 2 to 1 clears items 1 and 2, leaving 0 and 3.
    EXPECT_EQ(m.SelItemRange(false, 2, 1), LB_OKAY);
    EXPECT_EQ(m.GetSelItems(), (std::vector<int>{0, 3}));
    EXPECT_EQ(m.SetCurSel(1), LB_ERR);
    EXPECT_EQ(m.SetSel(true, 8), LB_ERR);
}

TEST(ListBoxSelection, ExtendedSelectionWithShiftAndCtrl) {
    ListBoxModel m = Filled(LBS_EXTENDEDSEL, {"0", "1", "2", "3", "4", "5", "6"});
    // Every row runs on the same model and starts from the selection, caret and anchor of the row
    // before, so rows cannot be reordered.
    struct Step {
        enum { Click, Key } kind;
        int indexOrVk;
        bool shift, ctrl;
        std::vector<int> selected;
        int caret;
    };
    // Shift selects from the anchor to the caret. The Ctrl click on 5 adds it and moves the anchor
    // there, so the Shift click on 4 leaves only 4 and 5. Ctrl with Shift adds the span to what is
    // selected. Ctrl+Up moves the caret alone from 6 to 5, where Ctrl+Space then removes item 5.
    const Step steps[] = {
        {Step::Click, 1, false, false, {1}, 1},
        {Step::Click, 3, true, false, {1, 2, 3}, 3},
        {Step::Click, 5, false, true, {1, 2, 3, 5}, 5},
        {Step::Click, 4, true, false, {4, 5}, 4},
        {Step::Click, 1, true, true, {1, 2, 3, 4, 5}, 1},
        {Step::Key, VK_DOWN, false, false, {2}, 2},
        {Step::Key, VK_DOWN, true, false, {2, 3}, 3},
        {Step::Key, VK_END, true, false, {2, 3, 4, 5, 6}, 6},
        {Step::Key, VK_UP, false, true, {2, 3, 4, 5, 6}, 5},
        {Step::Key, VK_SPACE, false, true, {2, 3, 4, 6}, 5},
        {Step::Key, VK_HOME, false, false, {0}, 0},
    };
    for (const Step& s : steps) {
        if (s.kind == Step::Click)
            m.Click(s.indexOrVk, s.shift, s.ctrl);
        else
            m.KeyDown(static_cast<UINT>(s.indexOrVk), s.shift, s.ctrl);
        EXPECT_EQ(m.GetSelItems(), s.selected) << s.indexOrVk;
        EXPECT_EQ(m.CaretIndex(), s.caret) << s.indexOrVk;
    }
}

TEST(ListBoxSelection, TypedCharactersFindTheNextItem) {
    ListBoxModel m = Filled(0, {"apple", "avocado", "banana"});
    m.SetCurSel(0);
    // The search starts after the current item, so repeating a letter cycles through its matches:
    // apple, avocado, then round to apple. A letter without a match leaves the selection alone.
    EXPECT_TRUE(m.CharKey('a'));
    EXPECT_EQ(m.GetCurSel(), 1);
    EXPECT_TRUE(m.CharKey('A'));
    EXPECT_EQ(m.GetCurSel(), 0);
    EXPECT_TRUE(m.CharKey('b'));
    EXPECT_EQ(m.GetCurSel(), 2);
    EXPECT_FALSE(m.CharKey('z'));
    EXPECT_EQ(m.GetCurSel(), 2);
}

TEST(ListBoxScrolling, TopIndexKeepsTheCaretInView) {
    ListBoxModel m = Filled(0, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    m.SetItemsInView(4);
    // With 10 items and 4 in view the highest top index is 10 - 4 = 6, so 8 is accepted and
    // lowered. 10 is not an item and is refused.
    EXPECT_EQ(m.SetTopIndex(8), LB_OKAY);
    EXPECT_EQ(m.TopIndex(), 6); // no empty room below the last item
    EXPECT_EQ(m.SetTopIndex(10), LB_ERR);
    m.KeyDown(VK_HOME, false, false);
    EXPECT_EQ(m.TopIndex(), 0);
    // A page moves by one less than the items in view: 0 to 3, then to 6. To show 6 as the last of
    // four rows, the top becomes 3.
    m.KeyDown(VK_NEXT, false, false);
    EXPECT_EQ(m.GetCurSel(), 3);
    m.KeyDown(VK_NEXT, false, false);
    EXPECT_EQ(m.GetCurSel(), 6);
    EXPECT_EQ(m.TopIndex(), 3);
    m.SetCurSel(1);
    // Item 1 lay above the top, so the list scrolls just far enough to make it the first row.
    EXPECT_EQ(m.TopIndex(), 1);
    m.KeyDown(VK_END, false, false);
    EXPECT_EQ(m.TopIndex(), 6);
}

TEST(ListBoxScrolling, ItemHeightsFixedAndVariable) {
    ListBoxModel fixed = Filled(0, {"a", "b", "c"});
    // With fixed heights one call sets all items, whatever the index. At 20 pixels each, y = 45
    // falls in item 2, and y = 60 is already below the last one.
    EXPECT_EQ(fixed.SetItemHeight(0, 20), LB_OKAY);
    EXPECT_EQ(fixed.GetItemHeight(2), 20);
    EXPECT_EQ(fixed.ItemFromY(45), 2);
    EXPECT_EQ(fixed.ItemFromY(60), -1);
    EXPECT_EQ(fixed.SetItemHeight(0, 256), LB_ERR);

    ListBoxModel var = Filled(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, {"a", "b", "c"});
    // The items start at 0, 10 and 30 and end at 60, so 29 is the last pixel row of item 1 and 30
    // the first of item 2.
    const int heights[] = {10, 20, 30};
    for (int i = 0; i < 3; ++i)
        var.SetItemHeight(i, heights[i]);
    EXPECT_EQ(var.GetItemHeight(1), 20);
    EXPECT_EQ(var.GetItemHeight(3), LB_ERR);
    EXPECT_EQ(var.ItemFromY(29), 1);
    EXPECT_EQ(var.ItemFromY(30), 2);
    EXPECT_EQ(var.ItemFromY(60), -1);
    EXPECT_EQ(var.ItemTop(2), 30);
    // With one item in view the top index may go up to 2; a larger view could pull the 1 set next
    // back towards 0. Positions count from the top item, which puts item 0 at -10.
    var.SetItemsInView(1);
    var.SetTopIndex(1);
    EXPECT_EQ(var.ItemTop(0), -10);
    EXPECT_EQ(var.ItemFromY(0), 1);
}

TEST(ListBoxTabs, StopsInDialogUnits) {
    ListBoxModel m;
    // The arguments are the average character width and the number of stops wanted. A dialog unit
    // is a quarter of that width, so the default of 32 units gives 32 * 6 / 4 = 48 pixels.
    EXPECT_EQ(m.TabStopPixels(6, 2), (std::vector<int>{48, 96}));
    m.SetTabStops({16});
    EXPECT_EQ(m.TabStopPixels(6, 3), (std::vector<int>{24, 48, 72}));
    m.SetTabStops({10, 30});
    // A single stop repeats at equal distances, but a list of several is used as it is, so only
    // two come back although five were asked for.
    EXPECT_EQ(m.TabStopPixels(6, 5), (std::vector<int>{15, 45}));
    m.SetTabStops({});
    // An empty list restores the default: 32 * 7 / 4 = 56.
    EXPECT_EQ(m.TabStopPixels(7, 1), (std::vector<int>{56}));
}

} // namespace list_box_model_test

/*
 * Tests saving, restoring and removing result sets in memory, then one archive checked in both
 * directions. The first test carries one list through all its steps, so later counts and indexes
 * depend on the sets saved and removed before them. State supplies the input, and Names reads back
 * the order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/store/CSearchList.h"
#include "platform/testing/ArchiveByteWriter.h"

using testbytes::ByteWriter;

namespace c_search_list_test {

std::vector<std::string> Names(const CSearchList& list) {
    std::vector<std::string> names;
    CString name;
    for (int i = 0; list.GetNameAt(i, name); ++i)
        names.push_back(name.str());
    return names;
}

SearchState State(const char* word) {
    SearchState state;
    // Only the first word varies between calls, so it tells which set was restored.
    state.word1 = word;
    state.word2 = "lease";
    state.operator2 = 1;
    state.selection = 2;
    state.top = 1;
    return state;
}

TEST(SearchList, SetsSortByNameAndTheLastSearchIsNotSaved) {
    CSearchList list;
    int modified = 0;
    list.SetModifiedHook([&] { ++modified; });
    CBookMarkList hits;
    hits.Add("/EXPHELP/F256/@HIGHLIGHT/lease", "Signing a lease", 0);
    hits.Add("/EXPHELP/F257/@HIGHLIGHT/lease", "Buying a business", 1);
    for (const char* name : {"cherry", "apple", "Banana"})
        ASSERT_TRUE(list.SaveResult(State(name), name, hits));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"apple", "Banana", "cherry"}));
    // Three sets of two hits each; filling hits itself is not counted, as that list has no hook.
    EXPECT_EQ(modified, 6); // every copied hit

    list.SaveLastSearch(State("rent"), hits);
    list.SaveLastSearch(State("rent again"), hits);
    // The second last search replaced the first, so three named sets and one reserved set make 4.
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetSavedCount(), 3);
    EXPECT_EQ(list.GetName(), CSearchList::kLastSearchName);

    int index = 0;
    ASSERT_TRUE(list.FindByName("BANANA", index));
    // The order is apple, Banana, cherry, then the reserved name, so Banana stands at 1.
    EXPECT_EQ(index, 1);
    SearchState state;
    CString name;
    CBookMarkList restored;
    ASSERT_TRUE(list.Restore(index, state, name, restored));
    EXPECT_EQ(name, "Banana");
    EXPECT_EQ(state.word1, "Banana");
    EXPECT_EQ(state.operator2, 1u);
    EXPECT_EQ(state.selection, 2u);
    EXPECT_EQ(restored.GetCount(), 2);
    EXPECT_EQ(restored.GetKind(0), 1u); // "Buying a business" sorts first

    // A stored set keeps its own copy of the hits.
    hits.RemoveAll();
    EXPECT_EQ(list.GetItem(1)->m_hits.GetCount(), 2);

    // state, name and restored still hold Banana's values here, so the checks below show that a
    // failed restore clears them.
    EXPECT_FALSE(list.Restore(9, state, name, restored));
    EXPECT_EQ(state.word1, "");
    EXPECT_EQ(name, "");
    EXPECT_EQ(restored.GetCount(), 0);

    EXPECT_TRUE(list.RemoveByName("APPLE"));
    EXPECT_FALSE(list.RemoveByName("apple"));
    EXPECT_FALSE(list.FindByName("apple", index));
    EXPECT_EQ(index, -1);
    // Banana, cherry and the last search remain, and the last search is not counted.
    EXPECT_EQ(list.GetSavedCount(), 2);
}

TEST(SearchList, StoredBytesBothWays) {
    ByteWriter file;
    file.str("Leases");                    // current name
    file.word(2).str("lease").str("rent"); // first word box
    file.word(0);                          // second
    file.word(1).str("office");            // third
    file.word(1).newClass("CSearchItem");  // one set
    // In order: the three words, the two operators, the set's name, the selection and the top.
    file.str("lease").str("office").str("").word(1).word(0).str("Leases").dword(1).dword(0);
    file.word(1).newClass("CBookMarkItem").str("/EXPHELP/F256/@HIGHLIGHT/lease");
    file.str("Signing a lease").byte(1);

    CSearchList list;
    testbytes::Load(list, file.s);
    EXPECT_EQ(list.GetName(), "Leases");
    ASSERT_EQ(list.GetHistory(0).GetSize(), 2);
    EXPECT_EQ(list.GetHistory(2)[0], "office");
    ASSERT_EQ(list.GetCount(), 1);
    const CSearchItem* item = list.GetItem(0);
    EXPECT_EQ(item->m_strWord2, "office");
    EXPECT_EQ(item->m_nOperator2, 1u);
    EXPECT_EQ(item->m_nSelection, 1u);
    EXPECT_EQ(item->m_hits.GetKind(0), 1u);
    // Storing what was loaded gives the same bytes, so a change to the format in one direction
    // alone is noticed.
    EXPECT_EQ(testbytes::Store(list), file.s);

    // Cut short anywhere after the name, the load fails.
    for (size_t cut : {size_t(8), size_t(30), file.s.size() - 1}) {
        CSearchList damaged;
        EXPECT_EQ(testbytes::LoadError(damaged, file.s.substr(0, cut)),
                  CArchiveException::endOfFile)
            << cut;
    }

    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetHistory(0).GetSize(), 0);
    EXPECT_EQ(list.GetName(), "");
}

} // namespace c_search_list_test

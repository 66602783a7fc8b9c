/*
 * Tests the list through its public methods and through archives written byte by byte. Titles
 * reads a whole list back for comparison, and counters in the modified hook show how many items
 * Add really entered. Damaged archives are each loaded into a fresh list and judged by the cause
 * of the exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/store/CBookMarkList.h"
#include "platform/testing/ArchiveByteWriter.h"

using testbytes::ByteWriter;

namespace c_book_mark_list_test {

std::vector<std::string> Titles(const CBookMarkList& list) {
    std::vector<std::string> titles;
    CString title;
    // GetTitle returns FALSE past the last item, which ends the loop without a count.
    for (int i = 0; list.GetTitle(i, title); ++i)
        titles.push_back(title.str());
    return titles;
}

TEST(BookMarkList, TitlesStayInOrderAndUniqueIgnoringCase) {
    CBookMarkList list;
    int modified = 0;
    list.SetModifiedHook([&] { ++modified; });
    EXPECT_TRUE(list.Add("/EXPHELP/B/@", "b", 0));
    EXPECT_TRUE(list.Add("/EXPHELP/A/@", "A", 0));
    EXPECT_TRUE(list.Add("/EXPHELP/C/@", "c", 1));
    EXPECT_FALSE(list.Add("/EXPHELP/X/@", "B", 0)); // a title in other case is refused
    EXPECT_EQ(Titles(list), (std::vector<std::string>{"A", "b", "c"}));
    // Four calls of Add, one of them refused, so the hook ran three times.
    EXPECT_EQ(modified, 3);

    CString text;
    EXPECT_TRUE(list.GetLocation(1, text));
    EXPECT_EQ(text, "/EXPHELP/B/@");
    EXPECT_EQ(list.GetKind(2), 1u);
    EXPECT_TRUE(list.SetKind(0, 1));
    EXPECT_EQ(list.GetKind(0), 1u);
    EXPECT_TRUE(list.HasTitle("C"));

    // Bad indexes give FALSE and empty results.
    EXPECT_FALSE(list.GetTitle(3, text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(list.GetLocation(-1, text));
    EXPECT_FALSE(list.SetKind(3, 1));
    EXPECT_EQ(list.GetKind(7), 0u);
    EXPECT_FALSE(list.RemoveAt(3));

    EXPECT_TRUE(list.RemoveTitle("B"));
    EXPECT_FALSE(list.RemoveTitle("B"));
    EXPECT_TRUE(list.RemoveAt(0));
    EXPECT_EQ(Titles(list), (std::vector<std::string>{"c"}));
}

TEST(BookMarkList, CopyGoesThroughAddAndDropsRepeatedTitles) {
    // Loaded lists keep the file's order, even one with a repeated title.
    ByteWriter file;
    // The first item brings its class name, and the later ones refer to that class by its index,
    // 1.
    file.word(3).newClass("CBookMarkItem").str("/EXPHELP/X/@").str("Same").byte(0);
    file.classRef(1).str("/EXPHELP/Y/@").str("SAME").byte(1);
    file.classRef(1).str("/EXPHELP/Z/@").str("Other").byte(0);
    CBookMarkList loaded;
    testbytes::Load(loaded, file.s);
    ASSERT_EQ(Titles(loaded), (std::vector<std::string>{"Same", "SAME", "Other"}));
    EXPECT_EQ(testbytes::Store(loaded), file.s);

    CBookMarkList copy;
    int modified = 0;
    copy.SetModifiedHook([&] { ++modified; });
    copy.Add("/old", "Old", 0);
    copy.CopyFrom(loaded);
    EXPECT_EQ(Titles(copy), (std::vector<std::string>{"Other", "Same"}));
    // One call for "Old" and one each for "Same" and "Other"; "SAME" is refused, and removing the
    // old item calls nothing.
    EXPECT_EQ(modified, 3);
    // Copying onto itself must leave the items alone.
    copy.CopyFrom(copy);
    EXPECT_EQ(copy.GetCount(), 2);
}

TEST(BookMarkList, DamagedListsAreRefused) {
    ByteWriter good;
    good.word(1).newClass("CBookMarkItem").str("/a").str("A").byte(0);
    ByteWriter twice = good;
    // The first byte is the low byte of the count, so the list now claims two items. Classes and
    // objects share one numbering: the class is 1 and the first item 2.
    twice.s[0] = 2;
    twice.word(2); // the first item again, by reference
    ByteWriter search;
    // A class that exists but is not the item class the list expects.
    search.word(1).newClass("CSearchList");
    const struct {
        const char* what;
        std::string bytes;
        int cause;
    } cases[] = {
        {"cut in a title", good.s.substr(0, good.s.size() - 3), CArchiveException::endOfFile},
        {"no kind", good.s.substr(0, good.s.size() - 1), CArchiveException::endOfFile},
        {"item twice", twice.s, CArchiveException::badIndex},
        {"other class", search.s, CArchiveException::badClass},
        {"unknown class", ByteWriter().word(1).newClass("CNoSuchThing").s,
         CArchiveException::badClass},
    };
    for (const auto& c : cases) {
        CBookMarkList list;
        EXPECT_EQ(testbytes::LoadError(list, c.bytes), c.cause) << c.what;
    }
}

} // namespace c_book_mark_list_test

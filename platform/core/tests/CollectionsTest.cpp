/*
 * Checks the array, list and map classes: element access, growth, walking by POSITION, and the
 * byte form in an archive. Arrays are addressed by index and throw std::out_of_range for a bad
 * one, while lists and maps are walked with a POSITION that is null at the end. The archive tests
 * store a container to bytes, compare them with a fixed sequence and load them back. The two Items
 * helpers flatten a string container into a vector, so that content and order are compared in one
 * step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/CByteArray.h"
#include "platform/core/CDWordArray.h"
#include "platform/core/CMapPtrToPtr.h"
#include "platform/core/CMapStringToOb.h"
#include "platform/core/CMapStringToPtr.h"
#include "platform/core/CMapStringToString.h"
#include "platform/core/CMapWordToOb.h"
#include "platform/core/CMapWordToPtr.h"
#include "platform/core/CObArray.h"
#include "platform/core/CObList.h"
#include "platform/core/CPtrArray.h"
#include "platform/core/CPtrList.h"
#include "platform/core/CStringArray.h"
#include "platform/core/CStringList.h"
#include "platform/core/CUIntArray.h"
#include "platform/core/CWordArray.h"
#include "platform/core/tests/ArchiveTestClasses.h"
#include "platform/testing/ArchiveTestUtil.h"

namespace collections_test {

// GetNext returns the current item and moves the position on, so the loop has no step of its own.
// The position turns null after the last item.
std::vector<CString> Items(const CStringList& list) {
    std::vector<CString> out;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        out.push_back(list.GetNext(pos));
    return out;
}

std::vector<CString> Items(const CStringArray& a) {
    std::vector<CString> out;
    for (int i = 0; i < a.GetSize(); ++i)
        out.push_back(a[i]);
    return out;
}

using V = std::vector<CString>;

TEST(CArrays, IndexOperations) {
    CStringArray a;
    EXPECT_EQ(a.GetUpperBound(), -1);
    EXPECT_EQ(a.Add("b"), 0);
    EXPECT_EQ(a.Add("d"), 1);
    a.InsertAt(0, "a");
    // The third argument repeats the item, so two "c" go in before "d".
    a.InsertAt(2, "c", 2);
    EXPECT_EQ(Items(a), (V{"a", "b", "c", "c", "d"}));
    a.RemoveAt(2);
    a.SetAt(0, "A");
    // ElementAt and the index operator return references, so the stored strings are changed in
    // place.
    a.ElementAt(1) += "!";
    a[3] = "D";
    EXPECT_EQ(Items(a), (V{"A", "b!", "c", "D"}));
    EXPECT_EQ(a.GetAt(2), "c");
    EXPECT_EQ(a.GetCount(), 4);
    EXPECT_EQ(a.GetUpperBound(), 3);

    // Growing fills the new places with empty strings, and shrinking drops items from the end.
    a.SetSize(6);
    EXPECT_EQ(a.GetAt(5), "");
    a.SetSize(2);
    EXPECT_EQ(Items(a), (V{"A", "b!"}));
    // Index 3 lies past the size of 2, so the array grows to 4 and the skipped place 2 is left
    // empty.
    a.SetAtGrow(3, "z");
    EXPECT_EQ(Items(a), (V{"A", "b!", "", "z"}));

    CStringArray b;
    b.Add("x");
    // Append returns the index of the first item it added, which is the old size.
    EXPECT_EQ(b.Append(a), 1);
    EXPECT_EQ(b.GetSize(), 5);
    EXPECT_EQ(b.Append(b), 5); // appending to itself doubles it
    EXPECT_EQ(b.GetSize(), 10);
    b.Copy(a);
    EXPECT_EQ(Items(b), Items(a));
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
    // On an empty array even index 0 is out of range.
    EXPECT_THROW(a.GetAt(0), std::out_of_range);
    EXPECT_THROW(a.RemoveAt(0), std::out_of_range);
    EXPECT_THROW(a.GetAt(-1), std::out_of_range);
}

TEST(CArrays, PointerAndNumberArrays) {
    int x = 0;
    CPtrArray p;
    p.Add(&x);
    EXPECT_EQ(p[0], &x);
    CUIntArray u;
    u.Add(7);
    u.InsertAt(0, 5);
    EXPECT_EQ(u[0], 5u);
    EXPECT_EQ(u[1], 7u);
    CObArray o;
    CTestItem item;
    o.Add(&item);
    EXPECT_EQ(o.GetAt(0), &item);
}

// The stored layout is fixed byte by byte, because data written earlier must stay readable. Each
// array begins with its count in two bytes, low byte first, and the values follow in the same byte
// order.
TEST(CArrays, StoredFormsAreCountThenValues) {
    CWordArray w;
    w.Add(0x1234);
    w.Add(0xABCD);
    EXPECT_EQ(StoreToBytes([&](CArchive& ar) { w.Serialize(ar); }),
              Bytes({0x02, 0x00, 0x34, 0x12, 0xCD, 0xAB}));
    CDWordArray d;
    d.Add(0x01020304);
    EXPECT_EQ(StoreToBytes([&](CArchive& ar) { d.Serialize(ar); }),
              Bytes({0x01, 0x00, 0x04, 0x03, 0x02, 0x01}));
    CByteArray b;
    b.Add(9);
    b.Add(0xFF);
    EXPECT_EQ(StoreToBytes([&](CArchive& ar) { b.Serialize(ar); }),
              Bytes({0x02, 0x00, 0x09, 0xFF}));
    CStringArray s;
    s.Add("ab");
    s.Add("");
    // In a string array each string has its length in front, one byte for these short ones, so the
    // empty string is a single 0.
    const std::string sGolden = Bytes({0x02, 0x00, 0x02, 'a', 'b', 0x00});
    EXPECT_EQ(StoreToBytes([&](CArchive& ar) { s.Serialize(ar); }), sGolden);

    // Loading replaces an array's contents.
    CWordArray w2;
    w2.Add(99);
    LoadFromBytes(Bytes({0x02, 0x00, 0x34, 0x12, 0xCD, 0xAB}),
                  [&](CArchive& ar) { w2.Serialize(ar); });
    ASSERT_EQ(w2.GetSize(), 2);
    EXPECT_EQ(w2[1], 0xABCD);
    CDWordArray d2;
    LoadFromBytes(Bytes({0x01, 0x00, 0x04, 0x03, 0x02, 0x01}),
                  [&](CArchive& ar) { d2.Serialize(ar); });
    EXPECT_EQ(d2[0], 0x01020304u);
    CByteArray b2;
    LoadFromBytes(Bytes({0x02, 0x00, 0x09, 0xFF}), [&](CArchive& ar) { b2.Serialize(ar); });
    EXPECT_EQ(b2[1], 0xFF);
    CStringArray s2;
    s2.Add("old");
    LoadFromBytes(sGolden, [&](CArchive& ar) { s2.Serialize(ar); });
    EXPECT_EQ(Items(s2), (V{"ab", ""}));

    // Larger than one read piece.
    CWordArray big;
    // Makes 10000 values of 2 bytes each. The products pass 65535 and wrap: the last is 69993 -
    // 65536 = 4457, so the check at the end casts in the same way.
    for (int i = 0; i < 10000; ++i)
        big.Add(static_cast<WORD>(i * 7));
    std::string stored = StoreToBytes([&](CArchive& ar) { big.Serialize(ar); });
    CWordArray bigBack;
    EXPECT_EQ(LoadFromBytes(stored, [&](CArchive& ar) { bigBack.Serialize(ar); }), 0u);
    ASSERT_EQ(bigBack.GetSize(), 10000);
    EXPECT_EQ(bigBack[9999], static_cast<WORD>(9999 * 7));
}

TEST(CLists, PositionWalksBothWays) {
    CStringList list;
    list.AddTail("b");
    list.AddHead("a");
    // The position returned for the new item is kept and used for the insertions further down.
    POSITION c = list.AddTail("c");
    EXPECT_EQ(Items(list), (V{"a", "b", "c"}));
    EXPECT_EQ(list.GetHead(), "a");
    EXPECT_EQ(list.GetTail(), "c");

    std::vector<CString> backwards;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        backwards.push_back(list.GetPrev(pos));
    EXPECT_EQ(backwards, (V{"c", "b", "a"}));

    list.InsertBefore(c, "b2");
    // Inserting after the tail and, below, before the head must also move the ends of the list.
    list.InsertAfter(c, "d");
    list.InsertBefore(list.GetHeadPosition(), "0");
    EXPECT_EQ(Items(list), (V{"0", "a", "b", "b2", "c", "d"}));
    list.SetAt(c, "C");
    EXPECT_EQ(list.GetAt(c), "C");
    EXPECT_EQ(list.Find("b2"), list.FindIndex(3));
    EXPECT_EQ(list.Find("B2"), nullptr); // case-sensitive
    // A search with a start position begins behind it, so the only "a" is not found again.
    EXPECT_EQ(list.Find("a", list.Find("a")), nullptr);
    // The six items have indexes 0 to 5; anything outside gives null and no exception.
    EXPECT_EQ(list.FindIndex(6), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    EXPECT_EQ(list.RemoveHead(), "0");
    EXPECT_EQ(list.RemoveTail(), "d");
    EXPECT_EQ(list.GetCount(), 4);
}

// A position belongs to its item. It must survive the removal of both neighbours and insertions
// elsewhere, and becomes invalid only when its own item goes.
TEST(CLists, PositionStaysValidWhileOthersChange) {
    CStringList list;
    for (const char* s : {"a", "b", "c", "d"})
        list.AddTail(s);
    POSITION b = list.Find("b");
    POSITION d = list.Find("d");
    list.RemoveAt(list.Find("c"));
    list.RemoveAt(list.Find("a"));
    list.AddHead("x");
    list.InsertAfter(b, "y");
    EXPECT_EQ(list.GetAt(b), "b");
    EXPECT_EQ(list.GetAt(d), "d");
    POSITION pos = b;
    // Moves only the copy, so b still names its own item.
    list.GetNext(pos);
    EXPECT_EQ(list.GetAt(pos), "y");
    EXPECT_EQ(Items(list), (V{"x", "b", "y", "d"}));

    // The usual remove-while-walking loop.
    for (POSITION p = list.GetHeadPosition(); p != nullptr;) {
        // The position is saved before GetNext moves on, because after the removal there would be
        // no item left to step from.
        POSITION here = p;
        if (list.GetNext(p) != "y")
            list.RemoveAt(here);
    }
    EXPECT_EQ(Items(list), (V{"y"}));
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_THROW(list.GetHead(), std::out_of_range);
}

TEST(CLists, NodesAreUsedAgainAcrossBlocksAndAfterEmptying) {
    // Thousands of strings (nodes from many blocks), every third removed
    // by its position while the rest keep theirs, the gaps filled again
    // from both ends and the middle, then the list emptied and filled anew.
    CStringList list(3);
    std::vector<POSITION> positions;
    for (int i = 0; i < 3000; ++i)
        positions.push_back(list.AddTail(CString(std::to_string(i).c_str())));
    for (int i = 0; i < 3000; i += 3)
        list.RemoveAt(positions[static_cast<size_t>(i)]);
    // Items 1, 4, 7 and so on were not removed, so their old positions must still lead to the same
    // text.
    for (int i = 1; i < 3000; i += 3)
        EXPECT_EQ(list.GetAt(positions[static_cast<size_t>(i)]), std::to_string(i).c_str());
    list.AddHead("head");
    // Neither 1 nor 2999 is divisible by 3, so both items are still there to anchor an insertion.
    list.InsertAfter(positions[1], "after 1");
    list.InsertBefore(positions[2999], "before 2999");
    list.AddTail("tail");
    // One third of 3000 is gone, which leaves 2000, and four items were added.
    ASSERT_EQ(list.GetCount(), 2000 + 4);
    std::vector<std::string> walked;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        walked.push_back(list.GetNext(pos).str());
    EXPECT_EQ(walked[0], "head");
    EXPECT_EQ(walked[1], "1");
    EXPECT_EQ(walked[2], "after 1");
    EXPECT_EQ(walked[3], "2");
    EXPECT_EQ(walked[walked.size() - 3], "before 2999");
    EXPECT_EQ(walked[walked.size() - 2], "2999");
    EXPECT_EQ(walked.back(), "tail");
    // The list is emptied one item at a time here and in one go by RemoveAll below; it must be
    // usable after both.
    while (!list.IsEmpty())
        list.RemoveHead();
    list.AddTail("again");
    list.RemoveAll();
    // Each item goes in front of the one before, so the last number, 99, ends up as the head.
    for (int i = 0; i < 100; ++i)
        list.AddHead(CString(std::to_string(i).c_str()));
    EXPECT_EQ(list.GetHead(), "99");
    EXPECT_EQ(list.GetTail(), "0");
    EXPECT_EQ(list.GetCount(), 100);
}

TEST(CLists, AppendingListsKeepsOrderEvenOntoItself) {
    CStringList a, b;
    a.AddTail("1");
    a.AddTail("2");
    b.AddTail("x");
    b.AddTail(&a);
    // The whole list goes in front in its own order. Adding its items to the head one by one would
    // turn it round to "2", "1".
    b.AddHead(&a);
    EXPECT_EQ(Items(b), (V{"1", "2", "x", "1", "2"}));
    // The source grows while it is being copied, so the copy must stop at the original items. Each
    // call doubles the list: 2, then 4, then 8.
    a.AddTail(&a);
    a.AddHead(&a);
    EXPECT_EQ(Items(a), (V{"1", "2", "1", "2", "1", "2", "1", "2"}));
}

TEST(CLists, PointerListsFindByIdentity) {
    CTestItem i1, i2;
    CObList obs;
    obs.AddTail(&i1);
    POSITION p2 = obs.AddTail(&i2);
    // The items are compared by address, so the second object is found and not the first.
    EXPECT_EQ(obs.Find(&i2), p2);
    int n = 0;
    CPtrList ptrs;
    ptrs.AddTail(&n);
    EXPECT_NE(ptrs.Find(&n), nullptr);
    EXPECT_EQ(ptrs.Find(&i1), nullptr);
}

TEST(CLists, StringListStoredFormAndLoadAppends) {
    CStringList list;
    list.AddTail("one");
    list.AddTail("");
    const std::string golden = Bytes({0x02, 0x00, 0x03, 'o', 'n', 'e', 0x00});
    EXPECT_EQ(StoreToBytes([&](CArchive& ar) { list.Serialize(ar); }), golden);
    // Loading a list adds to what is already there, unlike the arrays above, which are replaced.
    CStringList back;
    back.AddTail("kept");
    LoadFromBytes(golden, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(Items(back), (V{"kept", "one", ""}));
}

TEST(CMaps, StringKeysAreCaseSensitive) {
    CMapStringToString m;
    m.SetAt("Key", "v1");
    // The index operator creates a missing entry, and the assignment then fills it.
    m["key"] = "v2";
    CString v;
    EXPECT_TRUE(m.Lookup("Key", v));
    EXPECT_EQ(v, "v1");
    EXPECT_TRUE(m.Lookup("key", v));
    EXPECT_EQ(v, "v2");
    EXPECT_FALSE(m.Lookup("KEY", v));
    // Setting an existing key replaces its value, so the count stays at 2.
    m.SetAt("Key", "v3");
    EXPECT_EQ(m.GetCount(), 2);
    EXPECT_TRUE(m.RemoveKey("key"));
    // Removing a key that is not there returns false and changes nothing.
    EXPECT_FALSE(m.RemoveKey("key"));
    EXPECT_EQ(m.GetCount(), 1);

    CMapStringToOb ob;
    CTestItem item;
    ob.SetAt("a", &item);
    CObject* found = nullptr;
    EXPECT_TRUE(ob.Lookup("a", found));
    EXPECT_EQ(found, &item);
    CMapStringToPtr ptr;
    ptr["p"] = &item;
    void* pv = nullptr;
    EXPECT_TRUE(ptr.Lookup("p", pv));
    EXPECT_EQ(pv, &item);
}

TEST(CMaps, WalkVisitsEveryEntryOnceAndSurvivesRemovingTheCurrentOne) {
    CMapWordToPtr m;
    // The table size is set while the map is still empty.
    m.InitHashTable(10);
    int values[5];
    for (WORD k = 1; k <= 5; ++k)
        m.SetAt(k, &values[k - 1]);
    std::vector<WORD> seen;
    for (POSITION pos = m.GetStartPosition(); pos != nullptr;) {
        WORD key;
        void* value;
        // Fills in key and value and moves the position to the following entry, or to null after
        // the last.
        m.GetNextAssoc(pos, key, value);
        EXPECT_EQ(value, &values[key - 1]);
        seen.push_back(key);
        if (key % 2 == 0)
            m.RemoveKey(key); // the position already names the next entry
    }
    EXPECT_EQ(seen, (std::vector<WORD>{1, 2, 3, 4, 5}));
    // Keys 2 and 4 were removed during the walk, which leaves 1, 3 and 5.
    EXPECT_EQ(m.GetCount(), 3);
    m.RemoveAll();
    EXPECT_EQ(m.GetStartPosition(), nullptr);

    CMapWordToOb wo;
    CTestItem item;
    wo[3] = &item;
    CObject* o = nullptr;
    EXPECT_TRUE(wo.Lookup(3, o));
    EXPECT_FALSE(wo.Lookup(4, o));
    CMapPtrToPtr pp;
    // The key is the address itself, so the lookup must pass the same pointer.
    pp[&item] = &values[0];
    void* out = nullptr;
    EXPECT_TRUE(pp.Lookup(&item, out));
    EXPECT_EQ(out, &values[0]);
}

} // namespace collections_test

/*
 * Pins down the bytes CArchive writes and reads: streams spelled out by hand are compared with
 * what StoreToBytes gives and fed to LoadFromBytes to get the values back. The object tests follow
 * the numbering that classes and objects share within one stream. The damage tests cut or alter
 * streams and look at the cause and offset of the exception CatchArchive hands over. Objects made
 * by a load belong to the test, which has to delete a shared one once. The mode tests use a
 * CMemFile directly, because they look at the file's length and position.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "platform/core/CObArray.h"
#include "platform/core/CObList.h"
#include "platform/core/CStringArray.h"
#include "platform/core/CWordArray.h"
#include "platform/core/tests/ArchiveTestClasses.h"
#include "platform/testing/ArchiveTestUtil.h"

namespace c_archive_test {

// Deletes the objects a test list ends up holding (each only once).
void DeleteAll(CObList& list) {
    // A loaded list can hold one object at several places, as the golden list does at positions 0
    // and 2, so deleting by position would free it twice. Nulls are skipped.
    std::set<CObject*> seen;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CObject* p = list.GetNext(pos);
        if (p && seen.insert(p).second)
            delete p;
    }
    // The list still holds the freed pointers at this point, so it is emptied before anyone can
    // follow them.
    list.RemoveAll();
}

// The list of four from the golden stream below: two items, a second
// reference to the first, and a null.
const std::string kGoldenList =
    Bytes({0x04, 0x00,                          // count 4
           0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}) // new class, schema 1, name length 9
    + "CTestItem" +
    Bytes({0x02, 'a', 'b', 0x34, 0x12, // first item: "ab", 0x1234
           0x01, 0x80,                 // class reference to index 1
           0x00, 0x78, 0x56,           // second item: "", 0x5678
           0x02, 0x00,                 // the first item again (index 2)
           0x00, 0x00});               // null

// Gives back the exception that loading threw, or null when `fn` ran to its end. The caller owns
// the result and must free it with Delete(), not `delete`, which is why the tests wrap it in a
// unique_ptr with its own deleter. Exceptions of other types pass through.
CArchiveException* CatchArchive(const std::string& bytes,
                                const std::function<void(CArchive&)>& fn) {
    try {
        LoadFromBytes(bytes, fn);
    } catch (CArchiveException* e) {
        return e;
    }
    return nullptr;
}

TEST(CArchiveFormat, NumbersAreLittleEndianBothWays) {
    // The values are picked so that byte order and sign both show: -2 as a LONG is 0xFFFFFFFE,
    // 1.5f is 0x3FC00000 and -0.25 is 0xBFD0000000000000, each with its lowest byte first. The
    // fields take 26 bytes with no padding between them.
    const std::string golden =
        Bytes({0xAB,                                           // BYTE
               0x34, 0x12,                                     // WORD
               0xFE, 0xFF, 0xFF, 0xFF,                         // LONG -2
               0x78, 0x56, 0x34, 0x12,                         // DWORD
               0x00, 0x00, 0xC0, 0x3F,                         // float 1.5
               0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0xBF, // double -0.25
               0x01,                                           // bool
               0xFF, 0xFF});                                   // short -1
    std::string stored = StoreToBytes([](CArchive& ar) {
        ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x1234) << static_cast<LONG>(-2)
           << static_cast<DWORD>(0x12345678) << 1.5f << -0.25 << true << static_cast<short>(-1);
    });
    EXPECT_EQ(stored, golden);

    BYTE b;
    WORD w;
    LONG l;
    DWORD dw;
    float f;
    double d;
    bool flag;
    short s;
    // The fields carry no type marks, so the variables must be read in the order and with the
    // widths of the golden bytes; one wrong width would shift everything after it.
    size_t left = LoadFromBytes(
        golden, [&](CArchive& ar) { ar >> b >> w >> l >> dw >> f >> d >> flag >> s; });
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(l, -2);
    EXPECT_EQ(dw, 0x12345678u);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -0.25);
    EXPECT_TRUE(flag);
    EXPECT_EQ(s, -1);
}

TEST(CArchiveFormat, StringLengthPrefixesAtEachBoundary) {
    struct Case {
        size_t length;
        std::string prefix;
    };
    // Lengths up to 254 take one byte. 0xFF then announces a WORD, so 255 itself already needs the
    // longer form. A WORD of 0xFFFF announces a DWORD. 0xFFFE also takes the DWORD form although
    // it would fit a WORD, because FF FE FF is the mark of a wide string.
    const Case cases[] = {
        {0, Bytes({0x00})},
        {3, Bytes({0x03})},
        {254, Bytes({0xFE})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {0xFFFD, Bytes({0xFF, 0xFD, 0xFF})},
        {0xFFFE, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {0x12345, Bytes({0xFF, 0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string text(c.length, 'x');
        // The guard matters for the empty string, where length - 1 would wrap round to a huge
        // index.
        if (c.length)
            text[c.length - 1] = '\xE9'; // Windows-1252 bytes pass unchanged
        std::string stored = StoreToBytes([&](CArchive& ar) { ar << CString(text); });
        EXPECT_EQ(stored, c.prefix + text);
        CString back;
        EXPECT_EQ(LoadFromBytes(stored, [&](CArchive& ar) { ar >> back; }), 0u);
        EXPECT_EQ(back.str(), text);
    }
}

TEST(CArchiveFormat, CountsUseWordThenEscapedDword) {
    // 0xFFFF is the escape to a DWORD, so a count of exactly 0xFFFF has to be written as the
    // escape plus four bytes. 0xFFFE still fits the plain WORD here, unlike in a string length.
    const std::pair<DWORD, std::string> cases[] = {
        {0, Bytes({0x00, 0x00})},
        {0xFFFE, Bytes({0xFE, 0xFF})},
        {0xFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {0x10000, Bytes({0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00})},
    };
    for (const auto& c : cases) {
        const DWORD count = c.first;
        SCOPED_TRACE(count);
        EXPECT_EQ(StoreToBytes([&](CArchive& ar) { ar.WriteCount(count); }), c.second);
        DWORD back = 0;
        LoadFromBytes(c.second, [&](CArchive& ar) { back = ar.ReadCount(); });
        EXPECT_EQ(back, count);
    }
}

TEST(CArchiveObjects, GoldenObjectListReadsAndWritesBackIdentically) {
    CObList list;
    // Classes and objects draw their indexes from one sequence starting at 1: CTestItem gets 1,
    // the first item 2 and the second 3. The tag 0x8001 is therefore class 1 with the top bit set,
    // and the tag 0x0002 is the first item.
    LoadFromBytes(kGoldenList, [&](CArchive& ar) { list.Serialize(ar); });
    ASSERT_EQ(list.GetCount(), 4);
    auto* first = dynamic_cast<CTestItem*>(list.GetAt(list.FindIndex(0)));
    auto* second = dynamic_cast<CTestItem*>(list.GetAt(list.FindIndex(1)));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->m_text, "ab");
    EXPECT_EQ(first->m_value, 0x1234);
    EXPECT_EQ(second->m_text, "");
    EXPECT_EQ(second->m_value, 0x5678);
    EXPECT_EQ(list.GetAt(list.FindIndex(2)), first); // shared reference, not a copy
    EXPECT_EQ(list.GetAt(list.FindIndex(3)), nullptr);

    // Byte equality needs the list to be intact: the third entry becomes a two-byte reference
    // again because it is the same pointer as the first.
    EXPECT_EQ(StoreToBytes([&](CArchive& ar) { list.Serialize(ar); }), kGoldenList);
    DeleteAll(list);
}

TEST(CArchiveObjects, TypedReadChecksTheClass) {
    // Skips the two count bytes and takes the first item alone: 6 bytes of tag, schema and name
    // length, 9 of name, and 5 of fields (length, "ab", WORD).
    const std::string one = kGoldenList.substr(2, 6 + 9 + 5);
    CTestItem* item = nullptr;
    LoadFromBytes(one, [&](CArchive& ar) { ar >> item; });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_value, 0x1234);
    delete item;

    COtherItem* other = nullptr;
    // The same well-formed record is read into a pointer of an unrelated class. The refusal must
    // come as an exception and leave the caller's pointer null, so that no object of the wrong
    // type gets out.
    std::unique_ptr<CArchiveException, void (*)(CArchiveException*)> e(
        CatchArchive(one, [&](CArchive& ar) { ar >> other; }),
        [](CArchiveException* p) { p->Delete(); });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_cause, CArchiveException::badClass);
    EXPECT_EQ(other, nullptr);
}

TEST(CArchiveObjects, RuntimeClassesCreateByNameAndKnowTheirBases) {
    // CreateObject hands over a new object that the caller owns; the class is known here only by
    // its name, as when a stream is loaded.
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CTestItem"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CTestItem)));
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(made->IsKindOf(RUNTIME_CLASS(COtherItem)));
    EXPECT_TRUE(made->IsSerializable());
    EXPECT_EQ(RUNTIME_CLASS(CTestItem)->m_wSchema, 1u);
    EXPECT_EQ(RUNTIME_CLASS(CTestItem)->m_pBaseClass, RUNTIME_CLASS(CObject));
    EXPECT_EQ(CRuntimeClass::FromName("CTestItem"), RUNTIME_CLASS(CTestItem));
    EXPECT_EQ(CRuntimeClass::FromName("ctestitem"), nullptr); // class names are exact
    // DECLARE_DYNAMIC gives a class a name but no way to create it, so creation gives null just as
    // it does for an unknown name.
    EXPECT_EQ(CRuntimeClass::CreateObject("CDynamicOnly"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("NoSuchClass"), nullptr);
    CDynamicOnly dyn;
    EXPECT_FALSE(dyn.IsSerializable());
    EXPECT_STREQ(dyn.GetRuntimeClass()->m_lpszClassName, "CDynamicOnly");

    // Storing one would write a record that cannot be loaded again.
    CMemFile mf;
    CArchive ar(&mf, CArchive::store);
    int cause = -1;
    try {
        ar << &dyn;
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CArchiveException::badClass);
    // The archive buffers its output, so it is closed before the length is taken; otherwise bytes
    // still waiting in the buffer would go unseen. Length 0 then shows that the class was refused
    // before its tag was written.
    ar.Close();
    EXPECT_EQ(mf.GetLength(), 0u);
}

TEST(CArchiveObjects, VersionableClassLoadsOlderSchemaAndSeesIt) {
    // The record names schema 2 while the class is at 3 (name length 0x0E is 14).
    // VERSIONABLE_SCHEMA lets the load go on where a plain class would give badSchema, and
    // Serialize keeps the number it was told. No field bytes follow the name.
    const std::string stream = Bytes({0xFF, 0xFF, 0x02, 0x00, 0x0E, 0x00}) + "CVersionedItem";
    CObject* p = nullptr;
    LoadFromBytes(stream, [&](CArchive& ar) { ar >> p; });
    auto* item = dynamic_cast<CVersionedItem*>(p);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_loadedSchema, 2u);
    delete p;
    // Stored with the class's own schema, without the versionable flag.
    CVersionedItem fresh;
    EXPECT_EQ(StoreToBytes([&](CArchive& ar) { ar << &fresh; }),
              Bytes({0xFF, 0xFF, 0x03, 0x00, 0x0E, 0x00}) + "CVersionedItem");
}

TEST(CArchiveObjects, BigTagsPastTheWordRange) {
    // 0x7FFF objects fill the word-sized index range; later references to
    // objects and to a class first seen there need the escaped forms.
    CObArray items;
    // 0x7FFF as a WORD is itself the escape for big tags, so plain object tags end at 0x7FFE.
    const int n = 0x7FFF;
    for (int i = 0; i < n; ++i)
        items.Add(new CTestItem);
    auto* late = new COtherItem;
    late->m_b = 7;
    auto* late2 = new COtherItem;
    std::string stored = StoreToBytes([&](CArchive& ar) {
        items.Serialize(ar);
        // The order brings out each form: late introduces its class, late2 refers to that class by
        // a big tag, the second late is a big object reference, and items[5] shows that low
        // indexes still use the short tag.
        ar << late << late2 << late << items[5];
    });
    // Indexes: class 1, items 2..0x8000; COtherItem class 0x8001, late 0x8002,
    // late2 0x8003.
    const std::string tail = Bytes({0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00}) + "COtherItem" +
                             Bytes({0x07,                               // late
                                    0xFF, 0x7F, 0x01, 0x80, 0x00, 0x80, // class 0x8001, big
                                    0x00,                               // late2
                                    0xFF, 0x7F, 0x02, 0x80, 0x00, 0x00, // late again, big
                                    0x07, 0x00});                       // items[5]: index 7
    // Without this the subtraction on the next line would wrap for a short stream. In the tail, a
    // big class reference carries its flag in the top bit of the DWORD: index 0x8001 becomes
    // 0x80008001, stored as 01 80 00 80.
    ASSERT_GE(stored.size(), tail.size());
    EXPECT_EQ(stored.substr(stored.size() - tail.size()), tail);

    CObArray loaded;
    CObject *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    EXPECT_EQ(LoadFromBytes(stored,
                            [&](CArchive& ar) {
                                loaded.Serialize(ar);
                                // Reading into plain CObject pointers accepts any class, so one
                                // chain takes both kinds of object and the references.
                                ar >> a >> b >> c >> d;
                            }),
              0u);
    ASSERT_EQ(loaded.GetSize(), n);
    EXPECT_EQ(a, c);
    EXPECT_EQ(dynamic_cast<COtherItem*>(a)->m_b, 7);
    EXPECT_NE(b, a);
    EXPECT_EQ(d, loaded[5]);
    // c and d are left out of the deletes below, because they are the same objects as a and
    // loaded[5].
    for (int i = 0; i < n; ++i) {
        delete items[i];
        delete loaded[i];
    }
    delete late;
    delete late2;
    delete a;
    delete b;
}

TEST(CArchiveDamage, TruncationAtEveryByteThrowsEndOfFileWithOffset) {
    // Each length from 0 up to one byte short of the whole is tried, so the cut falls inside the
    // count, the class header, the name, the fields and the later tags in turn.
    for (size_t len = 0; len < kGoldenList.size(); ++len) {
        SCOPED_TRACE(len);
        CObList list;
        std::unique_ptr<CArchiveException, void (*)(CArchiveException*)> e(
            CatchArchive(kGoldenList.substr(0, len), [&](CArchive& ar) { list.Serialize(ar); }),
            [](CArchiveException* p) { p->Delete(); });
        // Comes before the assertions, since a failing ASSERT leaves the test at once and would
        // leak the objects that were loaded before the cut.
        DeleteAll(list);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
        EXPECT_GE(e->m_nOffset, 0);
        EXPECT_LE(e->m_nOffset, static_cast<LONGLONG>(len));
    }
}

TEST(CArchiveDamage, ReportsCauseDetailAndOffset) {
    // Count 1, then a class reference to an index that was never defined.
    std::unique_ptr<CArchiveException, void (*)(CArchiveException*)> e(
        CatchArchive(Bytes({0x01, 0x00, 0x05, 0x80}),
                     [](CArchive& ar) {
                         CObList list;
                         list.Serialize(ar);
                     }),
        [](CArchiveException* p) { p->Delete(); });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_cause, CArchiveException::badIndex);
    EXPECT_EQ(e->m_nOffset, 4);
    char text[200];
    EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
    EXPECT_NE(std::string(text).find("offset 4"), std::string::npos) << text;
    EXPECT_NE(std::string(text).find("class reference"), std::string::npos) << text;
}

TEST(CArchiveDamage, BadTagsClassesAndSchemas) {
    struct Case {
        const char* what;
        std::string bytes;
        int cause;
    };
    // A complete item with empty text and value 0. After it the map holds the class at index 1 and
    // the object at index 2, so 0x0001 names a class where an object is wanted, and 0x8002 names
    // an object where a class is wanted.
    const std::string newTestItem =
        Bytes({0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}) + "CTestItem" + Bytes({0x00, 0x00, 0x00});
    // The numbers in each row make it fail for one reason: the long name's length 0x40 is matched
    // by 64 real characters, so it does not fail for lack of data, and the wide string keeps just
    // the 15 header bytes so that its mark stands where the item's text begins.
    const Case cases[] = {
        {"class reference to nothing", Bytes({0x01, 0x80}), CArchiveException::badIndex},
        {"class index 0", Bytes({0x00, 0x80}), CArchiveException::badIndex},
        {"object reference past the map", Bytes({0x05, 0x00}), CArchiveException::badIndex},
        {"big object reference past the map", Bytes({0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}),
         CArchiveException::badIndex},
        {"object reference naming a class", newTestItem + Bytes({0x01, 0x00}),
         CArchiveException::badIndex},
        {"class reference naming an object", newTestItem + Bytes({0x02, 0x80}),
         CArchiveException::badIndex},
        {"unknown class", Bytes({0xFF, 0xFF, 0x00, 0x00, 0x05, 0x00}) + "CNope",
         CArchiveException::badClass},
        {"class name too long", Bytes({0xFF, 0xFF, 0x00, 0x00, 0x40, 0x00}) + std::string(64, 'C'),
         CArchiveException::badClass},
        {"wrong schema", Bytes({0xFF, 0xFF, 0x02, 0x00, 0x09, 0x00}) + "CTestItem",
         CArchiveException::badSchema},
        {"class not creatable", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0C, 0x00}) + "CDynamicOnly",
         CArchiveException::badClass},
        {"wide string", newTestItem.substr(0, 15) + Bytes({0xFF, 0xFE, 0xFF, 0x00}),
         CArchiveException::badSchema},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CArchiveException, void (*)(CArchiveException*)> e(
            CatchArchive(c.bytes,
                         [](CArchive& ar) {
                             CObject* first = nullptr;
                             // Two reads are needed because some rows fail only at the tag after a
                             // good object. That first object is already the test's own when the
                             // second read throws, so it is deleted here; when the first read
                             // throws, the pointer is still null and the delete does nothing.
                             try {
                                 ar >> first;
                                 CObject* second = nullptr;
                                 ar >> second;
                             } catch (...) {
                                 delete first;
                                 throw;
                             }
                             delete first;
                         }),
            [](CArchiveException* p) { p->Delete(); });
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_cause, c.cause);
        EXPECT_GE(e->m_nOffset, 0);
    }
}

TEST(CArchiveDamage, HugeCountsAndLengthsFailWithoutReservingMemory) {
    const std::string huge = Bytes({0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF}); // count 0xFFFFFFF0
    {
        // One string of length 1 follows the huge count. The load has to grow the array as
        // elements arrive, then stop at the missing second one.
        CStringArray a;
        std::unique_ptr<CArchiveException, void (*)(CArchiveException*)> e(
            CatchArchive(huge + Bytes({0x01, 'x'}), [&](CArchive& ar) { a.Serialize(ar); }),
            [](CArchiveException* p) { p->Delete(); });
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
        EXPECT_EQ(a.GetSize(), 1); // what did arrive is kept
    }
    {
        // Twice this count is 0x1FFFFFFE0 bytes, more than 32 bits can hold, so a size worked out
        // in a DWORD would come out wrong.
        CWordArray a;
        std::unique_ptr<CArchiveException, void (*)(CArchiveException*)> e(
            CatchArchive(huge + Bytes({0x01, 0x00}), [&](CArchive& ar) { a.Serialize(ar); }),
            [](CArchiveException* p) { p->Delete(); });
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
    }
    {
        // The seven FF bytes are the length 0xFFFFFFFF in its longest form: one byte, a WORD and a
        // DWORD. Two characters follow, yet the offset reported is 7, where the text starts, and
        // not 9, where the data ends.
        CString s;
        std::unique_ptr<CArchiveException, void (*)(CArchiveException*)> e(
            CatchArchive(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'}),
                         [&](CArchive& ar) { ar >> s; }),
            [](CArchiveException* p) { p->Delete(); });
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
        EXPECT_EQ(e->m_nOffset, 7);
    }
}

TEST(CArchiveDamage, DeepNestingStopsBeforeTheStackDoes) {
    // Reading a CNestItem reads its child in turn, so each 01 80 (a new object of class 1) goes
    // one level deeper, 5001 levels in all. The cause must be generic: endOfFile would mean that
    // the load had followed the nesting right down to the end of the stream.
    std::string stream = Bytes({0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00}) + "CNestItem";
    for (int i = 0; i < 5000; ++i)
        stream += Bytes({0x01, 0x80});
    std::unique_ptr<CArchiveException, void (*)(CArchiveException*)> e(
        CatchArchive(stream,
                     [](CArchive& ar) {
                         CObject* p = nullptr;
                         ar >> p;
                         delete p;
                     }),
        [](CArchiveException* p) { p->Delete(); });
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_cause, CArchiveException::generic);

    // Moderate nesting is fine and round-trips.
    CNestItem outer;
    // The children must come from the heap, since each CNestItem deletes its child. The outer one
    // may live on the stack because nothing owns it.
    outer.m_child = new CNestItem;
    static_cast<CNestItem*>(outer.m_child)->m_child = new CTestItem;
    std::string stored = StoreToBytes([&](CArchive& ar) { ar << &outer; });
    CObject* back = nullptr;
    LoadFromBytes(stored, [&](CArchive& ar) { ar >> back; });
    auto* n1 = dynamic_cast<CNestItem*>(back);
    ASSERT_NE(n1, nullptr);
    auto* n2 = dynamic_cast<CNestItem*>(n1->m_child);
    ASSERT_NE(n2, nullptr);
    EXPECT_NE(dynamic_cast<CTestItem*>(n2->m_child), nullptr);
    // Frees the whole chain, as each destructor deletes the next object.
    delete back;
}

TEST(CArchiveModes, WrongDirectionAndRawAccess) {
    CMemFile mf;
    CArchive ar(&mf, CArchive::store);
    EXPECT_TRUE(ar.IsStoring());
    EXPECT_FALSE(ar.IsLoading());
    EXPECT_EQ(ar.GetFile(), &mf);
    // The refused read must leave the storing archive usable and add nothing to the file; the
    // length of 22 further down depends on that.
    BYTE b;
    try {
        ar >> b;
        FAIL() << "reading a storing archive must throw";
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::writeOnly);
        e->Delete();
    }
    ar.WriteString("line one\r\nline two\n");
    ar.Write("xyz", 3);
    // The 22 bytes are 10 for the first line with CR LF, 9 for the second with LF alone, and 3 raw
    // ones. WriteString adds neither a length nor a line end of its own.
    ar.Flush();
    EXPECT_EQ(mf.GetLength(), 22u); // Flush hands everything to the file

    mf.SeekToBegin();
    CArchive in(&mf, CArchive::load);
    CString line;
    // Both line endings are taken off, CR LF as well as a bare LF, so the two lines come back
    // alike.
    EXPECT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, "line one");
    EXPECT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, "line two");
    // Zeroed so that the three bytes read are followed by a terminator, which the string
    // comparison below relies on; Read adds none.
    char raw[10] = {};
    EXPECT_EQ(in.Read(raw, sizeof raw), 3u); // short read at the end
    EXPECT_STREQ(raw, "xyz");
    // With nothing left to read, ReadString reports the end by returning FALSE and does not throw,
    // unlike the field operators.
    EXPECT_FALSE(in.ReadString(line));
    try {
        in << static_cast<BYTE>(1);
        FAIL() << "writing a loading archive must throw";
    } catch (CArchiveException* e) {
        EXPECT_EQ(e->m_cause, CArchiveException::readOnly);
        e->Delete();
    }
}

TEST(CArchiveModes, FlushWhileLoadingGivesBackReadAhead) {
    CMemFile mf;
    // The size is given because the second byte is zero, which would end the text early for
    // anything that measured it.
    mf.Write("\x05\x00tail", 6);
    mf.SeekToBegin();
    CArchive ar(&mf, CArchive::load);
    WORD w;
    ar >> w;
    EXPECT_EQ(w, 5);
    // The archive may have taken all six bytes into its buffer to serve one WORD. Flush has to
    // move the file back to offset 2, or the direct read below would miss "tail".
    ar.Flush();
    EXPECT_EQ(mf.GetPosition(), 2u); // the file stands where the reader stopped
    char rest[4];
    EXPECT_EQ(mf.Read(rest, 4), 4u);
    EXPECT_EQ(std::string(rest, 4), "tail");
}

// Fields are taken from the read buffer in place when it holds them and
// through the general read when they run past its end: both ways give the
// same values, the same offsets, and the same offset of a field cut off.
TEST(CArchiveFormat, FieldsReadTheSameWhereverTheBufferEnds) {
    const CString shortText("Call the bank about the line of credit");
    const CString longText(CString('x', 300)); // longer than the whole buffer
    // Each round moves the fields one byte further, so the end of the 128-byte buffer used below
    // falls at different places. With 127 leading bytes the WORD has one byte on each side of it;
    // with 123 to 125 the DWORD is split; with 84 to 120 the 38 characters of the short text are.
    for (int lead = 0; lead < 140; ++lead) {
        SCOPED_TRACE(lead);
        // Offsets noted while storing serve as the expected ones for loading. With no leading
        // bytes the first three are 2, 6 and 45: the text takes one length byte and 38 characters.
        std::vector<LONGLONG> ends; // the offset after each field
        const std::string bytes = StoreToBytes([&](CArchive& ar) {
            for (int i = 0; i < lead; ++i)
                ar << static_cast<BYTE>(i);
            ar << static_cast<WORD>(0xBEEF);
            ends.push_back(ar.GetOffset());
            ar << static_cast<DWORD>(0x12345678);
            ends.push_back(ar.GetOffset());
            ar << shortText;
            ends.push_back(ar.GetOffset());
            ar << longText << CString();
            ends.push_back(ar.GetOffset());
        });
        // The ASSERT inside leaves only this lambda, not the test, so a wrong lead byte shows up
        // again as missing offsets in the comparison below.
        auto readAll = [&](CArchive& ar, std::vector<LONGLONG>& offsets) {
            BYTE b = 0;
            for (int i = 0; i < lead; ++i) {
                ar >> b;
                ASSERT_EQ(b, static_cast<BYTE>(i));
            }
            WORD w = 0;
            DWORD dw = 0;
            // `empty` starts with text in it, so finding it empty proves that the zero length was
            // read and applied.
            CString a, c, empty("not read");
            ar >> w;
            offsets.push_back(ar.GetOffset());
            ar >> dw;
            offsets.push_back(ar.GetOffset());
            ar >> a;
            offsets.push_back(ar.GetOffset());
            ar >> c >> empty;
            offsets.push_back(ar.GetOffset());
            EXPECT_EQ(w, 0xBEEF);
            EXPECT_EQ(dw, 0x12345678u);
            EXPECT_EQ(a, shortText);
            EXPECT_EQ(c, longText);
            EXPECT_TRUE(empty.IsEmpty());
        };
        std::vector<LONGLONG> offsets;
        // CMemFile wants a writable buffer and `bytes` is const, so it gets a copy, declared first
        // so that it outlives the file.
        std::string copy = bytes;
        CMemFile mf(reinterpret_cast<BYTE*>(copy.data()), static_cast<UINT>(copy.size()));
        {
            // The small buffer is the point of this read: the 300 characters cannot fit into it
            // and must be gathered over several fills. The inner block ends the archive before its
            // file.
            CArchive ar(&mf, CArchive::load, 128);
            readAll(ar, offsets);
        }
        EXPECT_EQ(offsets, ends);
        // Cut inside the short text: the error names where its text began.
        const size_t textAt = static_cast<size_t>(ends[1]) + 1;
        std::unique_ptr<CArchiveException, void (*)(CArchiveException*)> e(
            CatchArchive(bytes.substr(0, textAt + 5),
                         [&](CArchive& ar) {
                             // The throw comes at the short text, before the value checks at the
                             // end of readAll, so the offsets gathered up to then are of no use.
                             std::vector<LONGLONG> ignored;
                             readAll(ar, ignored);
                         }),
            [](CArchiveException* p) { p->Delete(); });
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
        EXPECT_EQ(e->m_nOffset, static_cast<LONGLONG>(textAt));
    }
}

} // namespace c_archive_test

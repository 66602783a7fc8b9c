/*
 * Tests the store of named byte values and the lists that are kept with it. Values go in by name
 * and length and come back as raw bytes, as a fixed-size variable or as text, and the walk
 * functions step through the names in order. Stored and Load pass a whole store through an archive
 * in memory, so that the tests can compare, cut or build the saved bytes. The rules checked
 * throughout are that a value's stored length counts and that a failed read leaves the caller's
 * variable unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/CQORDataObject.h"
#include "platform/core/CArchive.h"
#include "platform/core/CMemFile.h"

TEST(DataObject, ValuesAreReplacedWholeAndMayBeEmpty) {
    CQORDataObject store;
    ASSERT_TRUE(store.SetValue("PUZ_MODE", "abcdef", 6));
    ASSERT_TRUE(store.SetValue("PUZ_MODE", "xy", 2));
    // The shorter value replaces the longer one completely; nothing of "cdef" stays behind.
    EXPECT_EQ(store.GetValueSize("PUZ_MODE"), 2);
    char buffer[2] = {};
    ASSERT_TRUE(store.GetValue("PUZ_MODE", buffer));
    // The bytes come without a NUL, so the length has to be given here.
    EXPECT_EQ(std::string(buffer, 2), "xy");
    EXPECT_EQ(store.GetValueText("PUZ_MODE"), "xy");

    // A null pointer is accepted with length 0. The value then exists but is empty, which HasValue
    // can tell from a missing one, while GetValueText gives "" for both.
    ASSERT_TRUE(store.SetValue("EMPTY", nullptr, 0));
    EXPECT_TRUE(store.HasValue("EMPTY"));
    EXPECT_EQ(store.GetValueSize("EMPTY"), 0);
    EXPECT_FALSE(store.HasValue("empty")); // names are exact
    EXPECT_FALSE(store.GetValue("Missing", buffer));
    EXPECT_EQ(store.GetValueText("Missing"), "");

    EXPECT_TRUE(store.RemoveValue("EMPTY"));
    EXPECT_FALSE(store.RemoveValue("EMPTY"));
    store.RemoveAll();
    EXPECT_EQ(store.GetValueCount(), 0);
}

TEST(DataObject, WalksCompareInUpperCase) {
    CQORDataObject store;
    // Added out of order and with one name in lower case, so the order of the walk cannot come
    // from the order of adding.
    for (const char* name : {"MOD_FD 002 001", "MOD_FD 001 002", "MOD_FD 001 001", "mod_fd 001 003",
                             "MOD_ND 001 001 001 001"})
        store.SetValue(name, "v", 1);
    CString stored;
    // FindNameAfter goes strictly past the given name, which makes it the step of a loop.
    // FindNameAtOrAfter may return the name itself and so serves as its start.
    EXPECT_EQ(store.FindNameAfter("MOD_FD 001 001"), "MOD_FD 001 002");
    EXPECT_EQ(store.FindNameAfter("MOD_FD 001 002", &stored), "MOD_FD 001 003");
    EXPECT_EQ(stored, "mod_fd 001 003"); // the key it is stored under
    EXPECT_EQ(store.FindNameAtOrAfter("mod_fd 001 002"), "MOD_FD 001 002");
    // The name asked for need not exist; the walk goes to the next one in order, even under
    // another prefix.
    EXPECT_EQ(store.FindNameAtOrAfter("MOD_FD 003"), "MOD_ND 001 001 001 001");
    // An empty result marks the end, and the stored key is cleared with it.
    EXPECT_EQ(store.FindNameAfter("MOD_ND 001 001 001 001", &stored), "");
    EXPECT_EQ(stored, "");

    // Names equal but for case are two values, both found by the walk.
    store.SetValue("Mod_Fd 001 003", "w", 1);
    EXPECT_EQ(store.GetValueCount(), 6);
    // The result is in upper case, but RemoveValue needs the exact name, so the key in stored has
    // to be used. After the first removal the same search finds the other spelling, and after the
    // second it moves on to 002 001.
    store.FindNameAtOrAfter("MOD_FD 001 003", &stored);
    ASSERT_TRUE(store.RemoveValue(stored));
    EXPECT_EQ(store.FindNameAtOrAfter("MOD_FD 001 003", &stored), "MOD_FD 001 003");
    ASSERT_TRUE(store.RemoveValue(stored));
    EXPECT_EQ(store.FindNameAtOrAfter("MOD_FD 001 003"), "MOD_FD 002 001");
}

namespace cqor_data_object_test {

// Returns the bytes a store saves. The archive is closed before the file is measured, since it may
// still hold buffered data; the file then has to go back to its start, because writing left it at
// the end.
std::vector<BYTE> Stored(CQORDataObject& store) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Fills a store from saved bytes. They are taken by value because the memory file wants a buffer
// it may write to, so the caller's copy stays as it was. An archive exception passes through to
// the caller.
void Load(CQORDataObject& store, std::vector<BYTE> bytes) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    store.Serialize(ar);
}

TEST(DataObject, StoredFormRoundTripsAndDamageEmptiesTheStore) {
    CQORDataObject store;
    // The last byte is zero, so this value survives just if its length is saved and not found by a
    // NUL.
    store.SetValue("MOD_FS", "\x01\x02\x00", 3);
    store.SetValue("EMPTY", nullptr, 0);
    // 300 characters do not fit a one-byte length, which brings in the longer form of the counted
    // string.
    store.SetValue(std::string(300, 'N').c_str(), "long name", 9);
    const auto bytes = Stored(store);
    // Count, then a name as a counted string, its WORD length, its bytes.
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 3);
    // The count takes four bytes, lowest first: 3, 0, 0, 0.
    EXPECT_EQ(bytes[1] | bytes[2] | bytes[3], 0);

    CQORDataObject loaded;
    // Loading replaces the content, so this value must be gone afterwards.
    loaded.SetValue("STALE", "x", 1);
    Load(loaded, bytes);
    EXPECT_EQ(loaded.GetValueCount(), 3);
    EXPECT_FALSE(loaded.HasValue("STALE"));
    EXPECT_EQ(loaded.GetValueSize("MOD_FS"), 3);
    EXPECT_TRUE(loaded.HasValue("EMPTY"));
    EXPECT_EQ(loaded.GetValueText(std::string(300, 'N').c_str()), "long name");

    // Cut anywhere inside, the file throws and nothing of it stays.
    for (size_t cut : {size_t(2), size_t(6), bytes.size() - 1}) {
        // A cut at 2 falls inside the count, one at 6 inside the first entry, and the last one
        // misses a single byte at the very end.
        CQORDataObject damaged;
        bool threw = false;
        try {
            Load(damaged, std::vector<BYTE>(bytes.begin(), bytes.begin() + cut));
        } catch (CArchiveException* e) {
            threw = true;
            EXPECT_GE(e->m_nOffset, 0);
            // These exceptions are thrown as pointers, so the handler that ends one also has to
            // free it.
            e->Delete();
        }
        EXPECT_TRUE(threw) << cut;
        EXPECT_EQ(damaged.GetValueCount(), 0) << cut;
    }
}

TEST(DataObject, NamesHoldingANulAreKeptWhole) {
    // Two names that differ only after a NUL byte: count 2, each name a
    // counted string, its WORD length and its bytes; then three empty lists.
    CQORDataObject empty;
    // The saved form of an empty store supplies the bytes of the three lists. Its first four bytes
    // are the count of values and are skipped when the rest is appended below.
    const std::vector<BYTE> lists = Stored(empty);
    std::vector<BYTE> bytes = {2, 0, 0, 0};
    for (const char* tail : {"X", "Y"}) {
        // The length 3 is needed, as the string would otherwise end before the NUL. The name is
        // then four bytes, 'A', 'B', 0, 'X'.
        const std::string name = std::string("AB\0", 3) + tail;
        // One entry takes 8 bytes: the name's length 4, its four bytes, the value's length as 1
        // and 0, and one byte of value.
        bytes.push_back(static_cast<BYTE>(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
        bytes.push_back(1);
        bytes.push_back(0);
        bytes.push_back(static_cast<BYTE>(tail[0]));
    }
    bytes.insert(bytes.end(), lists.begin() + 4, lists.end());
    CQORDataObject store;
    Load(store, bytes);
    // Names cut at the NUL would both be "AB" and leave one value.
    EXPECT_EQ(store.GetValueCount(), 2);
    // Saved again, the file holds both as they were.
    EXPECT_EQ(Stored(store), bytes);
}

TEST(DataObject, FixedSizeTargetsTakeOnlyValuesOfTheirSize) {
    CQORDataObject store;
    const DWORD two = 2;
    store.SetValue("PUZ_MODE", &two, sizeof two);
    store.SetValue("SHORT", "ab", 2);
    store.SetValue("LONG", "0123456789", 10);
    // A pattern that no value here contains, so that even a partial write would show.
    DWORD target = 0xDEADBEEF;
    EXPECT_TRUE(store.GetValue("PUZ_MODE", target));
    EXPECT_EQ(target, 2u);
    target = 0xDEADBEEF;
    EXPECT_FALSE(store.GetValue("SHORT", target)); // shorter: absent, untouched
    EXPECT_FALSE(store.GetValue("LONG", target));  // longer: never written past the target
    EXPECT_EQ(target, 0xDEADBEEF);

    // Stored bytes and the stage read from them, lowest byte first. A four-byte 3 is taken as it
    // is; 0, 4 and the largest number fall back to 1, and so does a 2 stored in two or five bytes.
    const struct {
        const char* bytes;
        WORD length;
        DWORD stage;
    } stages[] = {
        {"\x01\x00\x00\x00", 4, 1},     {"\x03\x00\x00\x00", 4, 3}, {"\x00\x00\x00\x00", 4, 1},
        {"\x04\x00\x00\x00", 4, 1},     {"\xff\xff\xff\xff", 4, 1}, {"\x02\x00", 2, 1},
        {"\x02\x00\x00\x00\x00", 5, 1},
    };
    for (const auto& s : stages) {
        store.SetValue("PUZ_MODE", s.bytes, s.length);
        EXPECT_EQ(store.GetStartPageStage(), s.stage) << int(s.bytes[0]) << " / " << s.length;
    }
    store.RemoveValue("PUZ_MODE");
    // A missing value gives the same first stage as an unusable one.
    EXPECT_EQ(store.GetStartPageStage(), 1u);
}

TEST(DataObject, TextsEndAtTheStoredLengthOrTheirNul) {
    CQORDataObject store;
    // Ten bytes: "Acme", its NUL, "junk" and the NUL of the literal. The text ends at the first
    // NUL, before the stored length is used up.
    store.SetValue("TFD_COMPANY", "Acme\0junk", 10);
    store.SetValue("TFD_OWNER", "Pat", 3); // no NUL stored
    EXPECT_EQ(store.GetValueText("TFD_COMPANY"), "Acme");
    EXPECT_EQ(store.GetValueText("TFD_OWNER"), "Pat");
    // Without a stored NUL the length is the only limit, and nothing behind the three bytes may be
    // read.
    EXPECT_EQ(store.GetValueText("TFD_OWNER").GetLength(), 3);
}

TEST(DataObject, RemoveAllEmptiesTheListsToo) {
    CQORDataObject store;
    int modified = 0;
    // Counts the changes reported. Setting a value and adding a to-do item do not call the hook,
    // which is why two is expected below.
    store.SetModifiedHook([&] { ++modified; });
    store.SetValue("A", "x", 1);
    store.GetToDoList()->AddItem("Call the bank", "");
    store.GetBookMarkList()->Add("/EXPHELP/F203/@", "Financial controls", 0);
    // A list of the test's own, not connected to the store, so adding to it reports no change.
    CBookMarkList hits;
    hits.Add("/EXPHELP/F256/@", "Lease", 0);
    store.GetSearchList()->SaveResult(SearchState(), "Leases", hits);
    EXPECT_EQ(modified, 2); // the bookmark and the saved hit
    store.RemoveAll();
    EXPECT_EQ(store.GetValueCount(), 0);
    EXPECT_EQ(store.GetToDoList()->GetCount(), 0);
    EXPECT_EQ(store.GetBookMarkList()->GetCount(), 0);
    EXPECT_EQ(store.GetSearchList()->GetCount(), 0);
}

} // namespace cqor_data_object_test

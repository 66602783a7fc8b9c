/*
 * Tests the store of named values from two sides: single values, found by exact name, and the
 * ordered walk, which compares names in upper case and returns them so. The walk's second argument
 * gives the stored spelling, which RemoveValue needs.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/CQORDataObject.h"

TEST(DataObject, ValuesAreReplacedWholeAndMayBeEmpty) {
    CQORDataObject store;
    ASSERT_TRUE(store.SetValue("PUZ_MODE", "abcdef", 6));
    // The second value is shorter, so bytes left from the first would show in the size or text.
    ASSERT_TRUE(store.SetValue("PUZ_MODE", "xy", 2));
    EXPECT_EQ(store.GetValueSize("PUZ_MODE"), 2);
    char buffer[8] = {};
    ASSERT_TRUE(store.GetValue("PUZ_MODE", buffer));
    EXPECT_EQ(std::string(buffer), "xy");
    EXPECT_EQ(store.GetValueText("PUZ_MODE"), "xy");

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
    for (const char* name : {"MOD_FD 002 001", "MOD_FD 001 002", "MOD_FD 001 001", "mod_fd 001 003",
                             "MOD_ND 001 001 001 001"})
        store.SetValue(name, "v", 1);
    CString stored;
    EXPECT_EQ(store.FindNameAfter("MOD_FD 001 001"), "MOD_FD 001 002");
    EXPECT_EQ(store.FindNameAfter("MOD_FD 001 002", &stored), "MOD_FD 001 003");
    EXPECT_EQ(stored, "mod_fd 001 003"); // the key it is stored under
    EXPECT_EQ(store.FindNameAtOrAfter("mod_fd 001 002"), "MOD_FD 001 002");
    // With no third MOD_FD group the walk runs on into other names, so a caller must check the
    // prefix itself.
    EXPECT_EQ(store.FindNameAtOrAfter("MOD_FD 003"), "MOD_ND 001 001 001 001");
    EXPECT_EQ(store.FindNameAfter("MOD_ND 001 001 001 001", &stored), "");
    EXPECT_EQ(stored, "");

    // Names equal but for case are two values, both found by the walk.
    store.SetValue("Mod_Fd 001 003", "w", 1);
    EXPECT_EQ(store.GetValueCount(), 6);
    store.FindNameAtOrAfter("MOD_FD 001 003", &stored);
    // Removing by the stored spelling takes one twin; the next search must still find the other.
    ASSERT_TRUE(store.RemoveValue(stored));
    EXPECT_EQ(store.FindNameAtOrAfter("MOD_FD 001 003", &stored), "MOD_FD 001 003");
    ASSERT_TRUE(store.RemoveValue(stored));
    EXPECT_EQ(store.FindNameAtOrAfter("MOD_FD 001 003"), "MOD_FD 002 001");
}

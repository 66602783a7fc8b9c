/*
 * Checks the global atom table: names are counted and matched without case, and "#" numbers stand
 * for themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GlobalAtom.h"

TEST(GlobalAtom, NamesCountAndCompareWithoutCase) {
    const ATOM a = GlobalAddAtom("Value_2");
    ASSERT_GE(a, 0xC000);
    EXPECT_EQ(GlobalAddAtom("VALUE_2"), a);
    EXPECT_EQ(GlobalFindAtom("value_2"), a);
    char name[16];
    EXPECT_EQ(GlobalGetAtomName(a, name, sizeof name), 7u);
    EXPECT_STREQ(name, "Value_2");
    // Four bytes hold three characters and the nul, and the count leaves out the nul.
    EXPECT_EQ(GlobalGetAtomName(a, name, 4), 3u);
    EXPECT_STREQ(name, "Val");
    EXPECT_EQ(GlobalDeleteAtom(a), 0);
    EXPECT_EQ(GlobalFindAtom("Value_2"), a); // added twice, deleted once
    EXPECT_EQ(GlobalDeleteAtom(a), 0);
    EXPECT_EQ(GlobalFindAtom("Value_2"), 0);
    EXPECT_EQ(GlobalGetAtomName(a, name, sizeof name), 0u);
    // Zero means success here; a failure hands the atom back.
    EXPECT_EQ(GlobalDeleteAtom(a), a); // no such atom
}

TEST(GlobalAtom, IntegerAtomsAndBadNames) {
    EXPECT_EQ(GlobalAddAtom("#42"), 42);
    char name[8];
    EXPECT_EQ(GlobalGetAtomName(42, name, sizeof name), 3u);
    EXPECT_STREQ(name, "#42");
    EXPECT_EQ(GlobalAddAtom(""), 0);
    EXPECT_EQ(GlobalAddAtom(nullptr), 0);
    // One character over the longest name allowed, 255.
    EXPECT_EQ(GlobalAddAtom(std::string(256, 'x').c_str()), 0);
    const ATOM zero = GlobalAddAtom("#0"); // not an integer atom: a name
    EXPECT_GE(zero, 0xC000);
    // The table outlives the test, so the name is removed.
    GlobalDeleteAtom(zero);
}

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/HandleTable.h"

using platform::HandleTable;

namespace handle_table_test {

HANDLE Handle(uintptr_t n) {
    return reinterpret_cast<HANDLE>(n);
}

uintptr_t Number(HANDLE h) {
    return reinterpret_cast<uintptr_t>(h);
}

TEST(HandleTable, HandsOutHandlesFromItsCounterAndFindsEachObject) {
    HandleTable<std::string> table(0x4D000);
    HANDLE a = table.Add("a");
    HANDLE b = table.Add("b");
    EXPECT_EQ(Number(a), 0x4D000u);
    EXPECT_EQ(Number(b), 0x4D001u);
    ASSERT_NE(table.Find(a), nullptr);
    EXPECT_EQ(*table.Find(a), "a");
    EXPECT_EQ(*table.Find(b), "b");
    EXPECT_EQ(table.Size(), 2u);

    // An object stays where it is while others come and go.
    std::string* kept = table.Find(a);
    for (int i = 0; i < 100; ++i)
        table.Remove(table.Add(std::to_string(i)));
    EXPECT_EQ(table.Find(a), kept);
}

TEST(HandleTable, NullUnknownAndRemovedHandlesFindNothing) {
    HandleTable<int> table(0xACC000);
    HANDLE h = table.Add(7);
    EXPECT_EQ(table.Find(nullptr), nullptr);
    EXPECT_EQ(table.Find(Handle(0xACC000 + 1)), nullptr);
    EXPECT_EQ(table.Find(Handle(0xACC000 - 1)), nullptr);

    EXPECT_TRUE(table.Remove(h));
    EXPECT_EQ(table.Find(h), nullptr);
    EXPECT_FALSE(table.Remove(h)); // a second removal is refused
    EXPECT_FALSE(table.Remove(nullptr));
    EXPECT_EQ(table.Size(), 0u);

    // A new object never takes the handle of one removed before it.
    HANDLE next = table.Add(8);
    EXPECT_NE(next, h);
    EXPECT_EQ(table.Find(h), nullptr);
}

TEST(HandleTable, AWrappingCounterSkipsTheHandlesStillLive) {
    // Odd handles 0x11, 0x13, 0x15, 0x17, then round again.
    HandleTable<int> table(0x11, 2, 4);
    HANDLE first = table.Add(1);
    HANDLE second = table.Add(2);
    table.Remove(second);
    HANDLE third = table.Add(3);
    HANDLE fourth = table.Add(4);
    EXPECT_EQ(Number(fourth), 0x17u);
    // Round again: 0x11 is still live, 0x13 was freed.
    HANDLE fifth = table.Add(5);
    EXPECT_EQ(Number(fifth), 0x13u);
    EXPECT_EQ(*table.Find(first), 1);
    EXPECT_EQ(*table.Find(third), 3);
    EXPECT_EQ(*table.Find(fifth), 5);

    // Every handle live: the table says so rather than sharing one.
    EXPECT_EQ(table.Add(6), nullptr);
    EXPECT_EQ(table.Size(), 4u);
    EXPECT_EQ(*table.Find(first), 1);
}

TEST(HandleTable, HandlesChosenByTheCallerAreNotHandedOutAgain) {
    HandleTable<int> table(0x20);
    EXPECT_TRUE(table.AddAt(Handle(0x21), 1));
    EXPECT_FALSE(table.AddAt(Handle(0x21), 2)); // taken: the first stays
    EXPECT_FALSE(table.AddAt(nullptr, 3));
    EXPECT_EQ(*table.Find(Handle(0x21)), 1);

    EXPECT_EQ(Number(table.Add(4)), 0x20u);
    EXPECT_EQ(Number(table.Add(5)), 0x22u); // 0x21 is live
    EXPECT_EQ(*table.Find(Handle(0x21)), 1);
}

TEST(HandleTable, ARefusedObjectIsNotLost) {
    HandleTable<std::unique_ptr<int>> table(0x30);
    ASSERT_TRUE(table.AddAt(Handle(0x30), std::make_unique<int>(1)));
    // The counter's first handle is taken; the object goes under the next.
    HANDLE h = table.Add(std::make_unique<int>(2));
    ASSERT_NE(table.Find(h), nullptr);
    ASSERT_NE(*table.Find(h), nullptr);
    EXPECT_EQ(**table.Find(h), 2);
}

TEST(HandleTable, FindHandleGivesTheFirstObjectThatMatches) {
    HandleTable<std::string> table(0x100);
    table.Add("x");
    HANDLE y = table.Add("y");
    table.Add("y");
    EXPECT_EQ(table.FindHandle([](const std::string& s) { return s == "y"; }), y);
    EXPECT_EQ(table.FindHandle([](const std::string& s) { return s == "z"; }), nullptr);
}

// Hooks are called newest first: the walk goes from the highest handle down.
TEST(HandleTable, FindLastHandleWalksDownFromTheEndOrBelowAHandle) {
    HandleTable<std::string> table(0x100);
    HANDLE older = table.Add("y");
    HANDLE x = table.Add("x");
    HANDLE newer = table.Add("y");
    const auto isY = [](const std::string& s) { return s == "y"; };
    EXPECT_EQ(table.FindLastHandle(isY), newer);
    EXPECT_EQ(table.FindLastHandle(isY, newer), older);
    EXPECT_EQ(table.FindLastHandle(isY, x), older);
    EXPECT_EQ(table.FindLastHandle(isY, older), nullptr);
    table.Remove(newer);
    EXPECT_EQ(table.FindLastHandle(isY), older);
    EXPECT_EQ(table.FindLastHandle([](const std::string& s) { return s == "z"; }), nullptr);
}

TEST(HandleTable, HandlesAbove32BitsKeepEveryBit) {
    if (sizeof(uintptr_t) < 8)
        GTEST_SKIP() << "32-bit handles";
    const uintptr_t high = (static_cast<uintptr_t>(1) << 32) + 0x10;
    HandleTable<int, HMENU> table(high);
    HMENU a = table.Add(1);
    HMENU b = table.Add(2);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a), high);
    EXPECT_EQ(*table.Find(a), 1);
    EXPECT_EQ(*table.Find(b), 2);
    // The same low 32 bits name nothing.
    EXPECT_EQ(table.Find(reinterpret_cast<HMENU>(static_cast<uintptr_t>(0x10))), nullptr);
}

} // namespace handle_table_test

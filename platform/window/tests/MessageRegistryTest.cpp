/*
 * Checks the table that gives message names their ids, counting up from 0xC000 in order of first
 * registration, with 0 for failure. The first two tests own their table, so they can expect exact
 * ids; the last uses the process-wide one through RegisterWindowMessage and compares ids with each
 * other.
 */
#include <gtest/gtest.h>

#include "platform/window/WinUser.h"
#include "platform/window/internal/MessageRegistry.h"

using platform::MessageRegistry;

namespace message_registry_test {

TEST(MessageRegistry, SameNameInAnyCaseGetsTheSameId) {
    MessageRegistry r;
    UINT show = r.Register("QOR_SHOWAPP");
    UINT todo = r.Register("QOR_START_TODO");
    EXPECT_EQ(show, 0xC000u);
    EXPECT_EQ(todo, 0xC001u);
    EXPECT_EQ(r.Register("qor_showapp"), show);
    EXPECT_EQ(r.Register("Qor_Start_Todo"), todo);
    EXPECT_EQ(r.Register("Caf\xC9"), 0xC002u);
    EXPECT_EQ(r.Register("caf\xE9"), 0xC002u); // Windows-1252 letters fold too
    EXPECT_EQ(r.Find("QOR_SHOWAPP"), show);
    EXPECT_EQ(r.Find("unknown"), 0u);
    EXPECT_EQ(r.NameOf(show), "QOR_SHOWAPP"); // as first registered
    EXPECT_EQ(r.NameOf(0xC0FF), "");
    EXPECT_EQ(r.NameOf(0x400), "");
    EXPECT_EQ(r.Register(""), 0u);
}

TEST(MessageRegistry, RunsOutAfterTheLastId) {
    MessageRegistry r;
    UINT last = 0;
    // Ids 0xC000 to 0xFFFF make 16384 names, so i runs to 16383 and fills the table exactly.
    for (UINT i = 0; i <= MessageRegistry::kLast - MessageRegistry::kFirst; ++i)
        last = r.Register("m" + std::to_string(i));
    EXPECT_EQ(last, 0xFFFFu);
    EXPECT_EQ(r.Register("one too many"), 0u);
    EXPECT_EQ(r.Register("M5"), 0xC005u); // known names still answer
}

TEST(MessageRegistry, ProcessWideFunction) {
    UINT id = RegisterWindowMessage("registry test message");
    EXPECT_TRUE(MessageRegistry::IsRegistered(id));
    EXPECT_EQ(RegisterWindowMessage("REGISTRY TEST MESSAGE"), id);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}

} // namespace message_registry_test

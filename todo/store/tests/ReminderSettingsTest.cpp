/*
 * Puts reminder INI files into a private Windows directory, reads them through ReminderSettings
 * and checks which entries are due on 12 December 2026. Read loads the switch and the total first;
 * IsAnythingDue and ReadDueEntries then have to agree. The last test runs the whole path, from a
 * CToDoItemList's export back to the due entries.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controls/util/CDate.h"
#include "platform/testing/FileBytes.h"
#include "todo/store/CToDoItemList.h"
#include "todo/store/ReminderSettings.h"
#include "todo/store/tests/ToDoFixture.h"

namespace reminder_settings_test {

std::string Fixture(const std::string& name) {
    return ctest::ReadAll(std::string(QOR_SOURCE_DIR) + "/todo/store/tests/fixtures/" + name);
}

using ReminderDue = ToDoFixture;

TEST_F(ReminderDue, TheExportedRemindersAreDueByTheHorizon) {
    // The fixtures hold day numbers counted from 12 December 2026.
    ASSERT_EQ(CDate::ToJulian(12, 12, 2026), 2461387u);
    struct Case {
        const char* fixture;
        std::vector<std::string> due; // "index text"
    };
    // An expected string is the index, a blank and the text, so "1 " stands for entry 1 with an
    // empty text.
    const Case cases[] = {
        {"due_in_10.ini", {"0 File the quarterly estimate"}},
        {"due_in_11.ini", {}},
        {"past_due.ini", {"1 Pay the sales tax"}},
        {"months.ini", {"0 Within a month"}},
        {"years.ini", {"1 Within a year"}},
        {"reminders_off.ini", {}},
        {"total_above_entries.ini", {"1 ", "2 "}},
        {"gap_below_last.ini", {"1 ", "2 No date of its own", "3 ", "4 ", "5 ", "6 ", "7 ", "8 "}},
        {"total_negative.ini", {}},
        {"date_not_a_number.ini", {"0 Odd date"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        WriteFile("qor.ini", Fixture(c.fixture));
        ReminderSettings settings;
        settings.Read();
        EXPECT_EQ(settings.IsAnythingDue(), c.due.empty() ? FALSE : TRUE);
        std::vector<std::string> due;
        for (const ReminderEntry& e : settings.ReadDueEntries())
            due.push_back(std::to_string(e.index) + " " + e.text.GetString());
        EXPECT_EQ(due, c.due);
    }
}

TEST_F(ReminderDue, AHugeTotalIsWalkedOnlyUpToTheGuard) {
    // Two entries present, neither due: every missing one below the guard
    // is due, as a missing date reads as day 0.
    WriteFile("qor.ini", Fixture("total_too_large.ini"));
    ReminderSettings settings;
    settings.Read();
    EXPECT_EQ(settings.m_nReminderTotal, 2000000000);
    EXPECT_TRUE(settings.IsAnythingDue());
    const auto due = settings.ReadDueEntries();
    // The total says 2000000000, but the walk ends at index kMaxWalk - 1. Entries 0 and 1 are not
    // due, which leaves kMaxWalk - 2 results, from index 2 on.
    ASSERT_EQ(due.size(), static_cast<size_t>(ReminderSettings::kMaxWalk - 2));
    EXPECT_EQ(due.front().index, 2);
    EXPECT_EQ(due.back().index, ReminderSettings::kMaxWalk - 1);
    EXPECT_EQ(due.front().date, 0);
    EXPECT_TRUE(due.back().text.IsEmpty());
}

TEST_F(ReminderDue, NoFileOrSectionMeansNothingIsDue) {
    ReminderSettings settings;
    settings.Read();
    EXPECT_FALSE(settings.m_bUseReminders);
    EXPECT_EQ(settings.m_nReminderTotal, 0);
    EXPECT_FALSE(settings.IsAnythingDue());
    // Now the file exists but has no Reminders section; reading again into the same object must
    // still find nothing due.
    WriteFile("qor.ini", "[Settings]\r\nPrintType=4\r\n");
    settings.Read();
    EXPECT_FALSE(settings.IsAnythingDue());
}

TEST_F(ReminderDue, TheListsOwnExportIsReadBack) {
    CToDoItemList list;
    list.AddItem("Due soon", "");
    // 12/20/26 lies 8 days ahead and 3/1/27 lies 79. The test sets no horizon, so it relies on the
    // list's default falling between the two.
    list.GetItem(0)->SetDueDate("12/20/26");
    list.AddItem("Due late", "");
    list.GetItem(1)->SetDueDate("3/1/27");
    list.SetUseReminders(TRUE);
    // The export comes after the items and the switch are set, as ReminderSettings sees only what
    // has reached qor.ini.
    list.WriteReminders();
    ReminderSettings settings;
    settings.Read();
    const auto due = settings.ReadDueEntries();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].text, "Due soon");
    EXPECT_EQ(due[0].date, static_cast<LONG>(CDate::ToJulian(12, 20, 2026)));
}

} // namespace reminder_settings_test

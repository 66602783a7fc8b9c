/*
 * Tests the to-do list, its items, the INI export and the stored byte format. Item and Texts build
 * the lists and flatten them for comparison, and Day gives the expected day numbers. The expected
 * horizons hold only when today is 12 December 2026, so the fixture's clock has to say so. Storage
 * tests compare whole byte strings built by hand, which makes a changed field order or width show
 * up at once.
 */
#include <string>
#include <vector>

#include "controls/util/CDate.h"
#include "platform/core/CObList.h"
#include "platform/core/Profile.h"
#include "platform/testing/ArchiveByteWriter.h"
#include "todo/store/CToDoItemList.h"
#include "todo/store/ReminderDate.h"
#include "todo/store/tests/ToDoFixture.h"

using testbytes::ByteWriter;

namespace c_to_do_item_list_test {

// Takes month, day, year in the order of ToJulian.
DWORD Day(int month, int day, int year) {
    return CDate::ToJulian(static_cast<WORD>(month), static_cast<WORD>(day),
                           static_cast<WORD>(year));
}

// An item as the grid would leave it: dates typed as text, "-" for none.
CToDoListItem* Item(const char* text, const char* due = "-", const char* done = "-",
                    bool shown = true) {
    // The caller gets a bare pointer; adding it to a list hands it over, and the list's destructor
    // deletes it.
    auto* item = new CToDoListItem;
    item->SetText(text);
    if (std::string(due) != "-")
        item->SetDueDate(due);
    // Goes through the text setter so that the done flag is set along with the date.
    if (std::string(done) != "-")
        item->SetDoneDate(done);
    item->SetShown(shown);
    return item;
}

std::vector<std::string> Texts(const CToDoItemList& list) {
    std::vector<std::string> texts;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        texts.push_back(static_cast<CToDoListItem*>(list.CObList::GetNext(pos))->GetText().str());
    return texts;
}

using ToDoList = ToDoFixture;

TEST_F(ToDoList, ItemDatesFollowTheirTexts) {
    CToDoListItem item;
    EXPECT_TRUE(item.IsShown());
    EXPECT_EQ(item.GetDueDateText(), "");
    item.SetDueDate("1/5/2027");
    EXPECT_EQ(item.GetDueDate(), Day(1, 5, 2027));
    EXPECT_EQ(item.GetDueDateText(), "1/5/2027");
    item.SetDoneDate("12/1/2026");
    EXPECT_TRUE(item.IsDone());
    EXPECT_EQ(item.GetDoneDate(), Day(12, 1, 2026));
    // Follows a valid date on purpose: a text that is no date has to clear both the day and the
    // done flag, not leave the old ones.
    item.SetDoneDate("not a date");
    EXPECT_FALSE(item.IsDone());
    EXPECT_EQ(item.GetDoneDate(), 0u);
    EXPECT_EQ(item.GetDoneDateText(), "");
}

TEST_F(ToDoList, OptionsComeFromTheIniFileAndMoveTheHorizon) {
    {
        CToDoItemList defaults;
        EXPECT_TRUE(defaults.GetUseReminders());
        EXPECT_EQ(defaults.GetReminderUnits(), 10);
        EXPECT_EQ(defaults.GetReminderType(), 0);
        EXPECT_EQ(defaults.GetItemSecond(), 1);
        // Type 0 counts days: 12 December plus the default 10 is 22 December.
        EXPECT_EQ(defaults.GetReminderDate(), Day(12, 22, 2026));
        EXPECT_TRUE(CToDoItemList::GetAscendingDate());
    }
    // Keys left out here, such as the secondary sort, fall back to their defaults. The file must
    // be in place before the next list is made, as the constructor reads it.
    WriteFile("qor.ini", "[Reminders]\nUse Reminders=0\nReminder Units=2\nReminder Type=1\n"
                         "Ascending Date=0\nPrimary Sort=1\nDue Second=0\nRemove Done Items=1\n");
    CToDoItemList list;
    EXPECT_FALSE(list.GetUseReminders());
    EXPECT_TRUE(list.GetRemoveDoneItems());
    EXPECT_FALSE(CToDoItemList::GetAscendingDate());
    EXPECT_EQ(CToDoItemList::GetPrimarySort(), CToDoItemList::SORT_DUE);
    // Type 1 counts weeks: 12 + 7 * 2 = 26.
    EXPECT_EQ(list.GetReminderDate(), Day(12, 26, 2026)); // two weeks
    list.SetReminderType(REMINDER_MONTHS);
    // The 2 units stay and now count months: December plus 2 is February of the next year, same
    // day.
    EXPECT_EQ(list.GetReminderDate(), Day(2, 12, 2027));
    list.SetReminderUnits(1);
    EXPECT_EQ(list.GetReminderDate(), Day(1, 12, 2027));

    // Changes the file without telling the list, whose own flag remains off until it reads the key
    // again.
    WritePrivateProfileString("Reminders", "Use Reminders", "1", "qor.ini");
    EXPECT_TRUE(list.ReadUseReminders());
    EXPECT_TRUE(list.GetUseReminders());
}

// Runs each pair of keys and direction over the same six items. Under text with secondary 1, "a"
// (1 March) precedes "A" (1 April), and descending dates swap just these two. With secondary 0
// their done dates are both 0, so "A" stays first, as it was added first.
TEST_F(ToDoList, SortTable) {
    struct Case {
        BYTE primary;
        BYTE secondary;
        bool ascending;
        std::vector<std::string> expected;
    };
    // a and A tie on their text ignoring case and differ by dates; "open"
    // has no due date; "done" is completed; "hidden" is not a row.
    const Case cases[] = {
        {0, 1, true, {"a", "A", "b", "open", "done", "hidden"}},
        {0, 1, false, {"A", "a", "b", "open", "done", "hidden"}},
        {0, 0, true, {"A", "a", "b", "open", "done", "hidden"}},
        // a and b tie on their due dates and done dates: they keep their order.
        {1, 1, true, {"open", "b", "a", "A", "done", "hidden"}},
        {1, 1, false, {"A", "b", "a", "open", "done", "hidden"}},
        // Equal due dates: a case-sensitive text order, never reversed.
        {1, 0, true, {"open", "a", "b", "A", "done", "hidden"}},
        {2, 0, false, {"A", "a", "b", "open", "done", "hidden"}},
    };
    for (const auto& c : cases) {
        // A new list for each case gives the same starting order, which matters because ties are
        // settled by it.
        CToDoItemList list;
        // Added first although it must end last, so a sort that ignored hidden items would fail.
        list.AddTail(Item("hidden", "1/1/2027", "-", false));
        // Its due date is the earliest real one, which would put it ahead of the dated open items
        // if the done state were not compared first.
        list.AddTail(Item("done", "1/1/2020", "2/2/2026"));
        list.AddTail(Item("b", "3/1/2027"));
        list.AddTail(Item("A", "4/1/2027", "-"));
        list.AddTail(Item("open"));
        list.AddTail(Item("a", "3/1/2027"));
        // The secondary key for a primary is the list's own.
        list.SetItemSecond(c.secondary);
        list.SetDueSecond(c.secondary);
        list.SetDoneSecond(c.secondary);
        // Has to come after the list is made, because the constructor loads the direction from the
        // INI file again.
        CToDoItemList::SetAscendingDate(c.ascending);
        list.Sort(c.primary);
        // Shows that Sort took the list's own secondary key over into the program's settings.
        EXPECT_EQ(CToDoItemList::GetSecondarySort(), c.secondary);
        EXPECT_EQ(Texts(list), c.expected) << "primary " << int(c.primary) << " secondary "
                                           << int(c.secondary) << " ascending " << c.ascending;
    }
}

TEST_F(ToDoList, RowsOpenItemsAndLookups) {
    CToDoItemList list;
    list.AddTail(Item("first", "1/2/2027"));
    list.AddTail(Item("second", "-", "12/1/2026"));
    // Has no done date either, so only its being hidden keeps it out of the open count below.
    list.AddTail(Item("gone", "-", "-", false));
    list.GetItem(0)->SetNote("remember");
    EXPECT_EQ(list.GetRowCount(), 2);
    // Of the three, "second" is done and "gone" is hidden, which leaves "first".
    EXPECT_EQ(list.GetOpenCount(), 1);
    EXPECT_TRUE(list.HasNote(0));
    EXPECT_FALSE(list.HasNote(1));
    EXPECT_EQ(list.GetDueDate(0), Day(1, 2, 2027));
    EXPECT_EQ(list.GetDoneDate(1), Day(12, 1, 2026));
    EXPECT_EQ(list.GetText(2), "gone");
    // Past the end everything is empty.
    EXPECT_FALSE(list.HasNote(3));
    EXPECT_EQ(list.GetDueDate(3), 0u);
    // A negative index is treated like one past the end.
    EXPECT_EQ(list.GetText(-1), "");

    int index = 0;
    EXPECT_TRUE(list.FindItem("second", index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(list.FindItem("SECOND", index)); // exact text only
    // The index was 1 from the search before, so the -1 proves that a failed search overwrites it.
    EXPECT_EQ(index, -1);
}

TEST_F(ToDoList, GeneratorRefreshesItsOwnItemsOnly) {
    CToDoItemList list;
    ASSERT_EQ(list.AddItem("File taxes", "/FORM/1/1/0"), 1);
    // Hiding and dating the item first shows that the next AddItem refreshes the link without
    // touching either.
    list.GetItem(0)->SetShown(FALSE);
    list.GetItem(0)->SetDueDate("4/15/2027");
    ASSERT_EQ(list.AddItem("File taxes", "/FORM/2/1/0"), 1);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetItem(0)->GetLink(), "/FORM/2/1/0");
    EXPECT_FALSE(list.GetItem(0)->IsShown()); // a hidden item stays hidden
    EXPECT_EQ(list.GetItem(0)->GetDueDate(), Day(4, 15, 2027));

    // Once marked as the user's, the item no longer matches in AddItem, so the same text now makes
    // a second item.
    list.GetItem(0)->SetUserAdded(TRUE);
    ASSERT_EQ(list.AddItem("File taxes", "/FORM/3/1/0"), 1);
    ASSERT_EQ(list.GetCount(), 2);
    // The user's item keeps the link it had; the third link went to the new item.
    EXPECT_EQ(list.GetItem(0)->GetLink(), "/FORM/2/1/0");
    EXPECT_FALSE(list.GetItem(1)->IsUserAdded());
    EXPECT_TRUE(list.GetItem(1)->IsShown());

    // The user's item of the same text stands first: every later run (each
    // time the list is opened) refreshes the generated one behind it instead
    // of adding one more.
    for (int run = 0; run < 3; ++run)
        ASSERT_EQ(list.AddItem("File taxes", "/FORM/4/1/0"), 1);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetItem(0)->GetLink(), "/FORM/2/1/0");
    EXPECT_EQ(list.GetItem(1)->GetLink(), "/FORM/4/1/0");
}

TEST_F(ToDoList, SavingExportsOpenDatedItems) {
    // Entry 5 stands for a leftover of an earlier export, and 3 units differ from the default of
    // 10, so finding 3 after the save proves that the value was read and written back.
    WriteFile("qor.ini", "[Reminders]\nToDo String5=stale\nReminder Units=3\n");
    CToDoItemList list;
    list.AddTail(Item("Due and hidden", "1/2/2027", "-", false));
    list.AddTail(Item("No date"));
    list.AddTail(Item("Completed", "1/3/2027", "1/1/2027"));
    list.AddTail(Item("Due", "1/4/2027"));
    testbytes::Store(list);

    // Two of the four qualify: the hidden item counts, the undated and the completed one do not.
    EXPECT_EQ(Ini("Reminder Total"), "2");
    EXPECT_EQ(Ini("ToDo String0"), "Due and hidden");
    EXPECT_EQ(Ini("ToDo Date0"), std::to_string(Day(1, 2, 2027)));
    // The fourth item gets number 1, since numbers count exported items and not list positions.
    EXPECT_EQ(Ini("ToDo String1"), "Due");
    EXPECT_EQ(Ini("ToDo Date1"), std::to_string(Day(1, 4, 2027)));
    EXPECT_EQ(Ini("ToDo String5"), "stale"); // readers go by the total
    for (const char* key : {"Use Reminders", "Reminder Units", "Reminder Type", "Ascending Date",
                            "Display ToDo", "Primary Sort", "Secondary Sort", "Item Second",
                            "Due Second", "Done Second", "Remove Done Items"})
        EXPECT_NE(Ini(key, "missing"), "missing") << key;
    EXPECT_EQ(Ini("Reminder Units"), "3");

    // A text that holds line breaks keeps its entry: each break is a blank.
    CToDoItemList broken;
    broken.AddTail(Item("Call the bank\r\nabout the loan", "1/5/2027"));
    // Covers a line feed and a carriage return that stand alone; the item before it covers the
    // pair, which must give one blank and not two.
    broken.AddTail(Item("Line\nfeed\rand return", "1/6/2027"));
    testbytes::Store(broken);
    EXPECT_EQ(Ini("Reminder Total"), "2");
    EXPECT_EQ(Ini("ToDo String0"), "Call the bank about the loan");
    EXPECT_EQ(Ini("ToDo Date0"), std::to_string(Day(1, 5, 2027)));
    EXPECT_EQ(Ini("ToDo String1"), "Line feed and return");

    CToDoItemList empty;
    const std::string stored = testbytes::Store(empty);
    // An empty list is stored as its 16-bit count of zero and nothing more.
    EXPECT_EQ(stored, std::string(2, '\0'));
    // The total of 2 from the save before must be replaced, or its entries would still be read as
    // reminders.
    EXPECT_EQ(Ini("Reminder Total"), "0");
}

TEST_F(ToDoList, StoredItemsAreByteExactBothWays) {
    const std::string name = "CToDoListItem";
    ByteWriter golden;
    // The item count comes first, then the class with its name, which is spelled out only for the
    // first item of that class.
    golden.word(2).newClass(name);
    golden.str("Call the bank").str("/EXPHELP/F203/@").dword(Day(1, 5, 2027)).dword(0).str("");
    // The five words are reserved, done, shown, user-added and reserved: this item is open, shown
    // and the user's.
    golden.word(0).word(0).word(1).word(1).word(0).str("Ask about fees");
    // The second item names its class by the number 1 that the class got when it was first stored.
    golden.classRef(1);
    golden.str("Lease").str("").dword(0).dword(Day(12, 1, 2026)).str("");
    // The reverse of the first item's flags: done, hidden and not added by the user.
    golden.word(0).word(1).word(0).word(0).word(0).str("");

    CToDoItemList list;
    testbytes::Load(list, golden.s);
    ASSERT_EQ(list.GetCount(), 2);
    const CToDoListItem* first = list.GetItem(0);
    EXPECT_EQ(first->GetLink(), "/EXPHELP/F203/@");
    EXPECT_EQ(first->GetDueDate(), Day(1, 5, 2027));
    EXPECT_TRUE(first->IsUserAdded());
    EXPECT_EQ(first->GetNote(), "Ask about fees");
    const CToDoListItem* second = list.GetItem(1);
    EXPECT_TRUE(second->IsDone());
    EXPECT_FALSE(second->IsShown());
    // Storing what was loaded must give back the same bytes, so reading and writing agree on every
    // field.
    EXPECT_EQ(testbytes::Store(list), golden.s);
}

TEST_F(ToDoList, ReservedTextsAndNotesSurviveLoadingStoringAndEditing) {
    // A reserved text and words the program never sets are written back
    // as they were read; a note can be set, changed and cleared.
    // The two items' bytes, the first with the note given.
    auto stored = [](const char* firstNote) {
        ByteWriter bytes;
        bytes.word(2).newClass("CToDoListItem");
        bytes.str("Renew the permit").str("").dword(0).dword(0).str("kept as read");
        // The reserved words hold 7 and 9 because a zero would look the same whether it was kept
        // or lost.
        bytes.word(7).word(0).word(1).word(0).word(9).str(firstNote);
        bytes.classRef(1);
        bytes.str("File the return").str("").dword(0).dword(0).str("");
        bytes.word(0).word(0).word(1).word(1).word(0).str("");
        return bytes;
    };
    const ByteWriter golden = stored("");

    CToDoItemList list;
    testbytes::Load(list, golden.s);
    ASSERT_EQ(list.GetCount(), 2);
    // The reserved text alone makes the item hold its separate block, so HasNote has to look at
    // the note and not just at the block.
    EXPECT_FALSE(list.GetItem(0)->HasNote());
    EXPECT_EQ(list.GetItem(0)->GetNote(), "");
    EXPECT_EQ(testbytes::Store(list), golden.s);

    CToDoListItem* second = list.GetItem(1);
    // This item was loaded without a block, so setting the note creates one.
    second->SetNote("Ask the accountant");
    EXPECT_TRUE(second->HasNote());
    EXPECT_EQ(second->GetNote(), "Ask the accountant");
    second->SetNote("");
    EXPECT_FALSE(second->HasNote());
    // A null note is accepted as well and reads back as empty, here with the block already
    // present.
    second->SetNote(nullptr);
    EXPECT_EQ(second->GetNote(), "");
    // The block still exists but both its texts are empty, and it must be stored exactly like no
    // block at all.
    EXPECT_EQ(testbytes::Store(list), golden.s);

    list.GetItem(0)->SetNote("by the first");
    // The new note shares its block with the reserved text, which has to come through unchanged.
    EXPECT_EQ(testbytes::Store(list), stored("by the first").s);
}

TEST_F(ToDoList, DamagedListsAreRefused) {
    // One valid item, from which the first three damaged inputs are made.
    ByteWriter one;
    one.word(1).newClass("CToDoListItem").str("x").str("").dword(0).dword(0).str("");
    one.word(0).word(0).word(1).word(0).word(0).str("");
    struct Case {
        const char* what;
        std::string bytes;
        int cause;
    };
    ByteWriter reference = one;
    // Raises the low byte of the count from 1 to 2, so that a second object is expected.
    reference.s[0] = 2;
    // The class took number 1 and the item number 2, so this points back at the same item.
    // Accepting it would put one pointer into the list twice, and RemoveAll would delete it twice.
    reference.word(2); // the first item again, by reference
    ByteWriter null;
    // A count of one followed by the tag 0, which stands for a null object. The list's methods use
    // each item without a null check, so it must not get in.
    null.word(1).word(0);
    ByteWriter wrongClass;
    // A class the archive can name, but not that of a to-do item; the list casts its members to
    // CToDoListItem without checking.
    wrongClass.word(1).newClass("CObList").word(0);
    const Case cases[] = {
        {"cut short", one.s.substr(0, one.s.size() - 3), CArchiveException::endOfFile},
        {"count too high", std::string("\x05\x00", 2) + one.s.substr(2),
         CArchiveException::endOfFile},
        {"item twice", reference.s, CArchiveException::badIndex},
        {"null item", null.s, CArchiveException::badIndex},
        {"other class", wrongClass.s, CArchiveException::badClass},
    };
    for (const auto& c : cases) {
        CToDoItemList list;
        // Both the refusal and its cause are checked, so an input turned down for a different
        // reason fails too.
        EXPECT_EQ(testbytes::LoadError(list, c.bytes), c.cause) << c.what;
        list.RemoveAll(); // what was read before the damage is the list's to free
    }
}

} // namespace c_to_do_item_list_test

// The job list: sorted insertion, the task walk over copy rules,
// conditions and selections, the statement walk over the document's values,
// and tasks whose stored counts do not fit their entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/testing/HolderFixture.h"
#include "printing/CPrintItemList.h"
#include "printing/PrintTaskEntry.h"
#include "printing/tests/PrintBytes.h"

namespace print_job_list_test {

// Checks how the print list is filled and how a task entry is parsed. The ordering test adds
// hand-made items straight to the list, while the fixture tests write task bytes into an overlay,
// bind, store the numbers and values that decide what prints, then call LoadTask and read the
// result back item by item. That order of steps matters, because binding resets the module and
// would wipe anything stored earlier. The last test hands raw bytes to the parser with neither
// list nor holder.
PrintItem Item(WORD type, WORD flags, WORD form) {
    PrintItem item{};
    item.type = type;
    item.flags = flags;
    item.form = form;
    return item;
}

// Item numbers start at 1, so the loop runs up to and including the count. The form number serves
// as a label that shows where each item ended up.
std::vector<WORD> Forms(const CPrintItemList& list) {
    std::vector<WORD> out;
    for (WORD n = 1; n <= list.GetCount(); ++n) {
        PrintItem item;
        list.GetItem(n, &item);
        out.push_back(item.form);
    }
    return out;
}

TEST(PrintItemList, KeepsPagesThenFlaggedPagesThenStatementsEachInInsertionOrder) {
    CPrintItemList list(nullptr);
    // Each item's form is its insertion position, so the expected order can be read directly. Item
    // 7 stays with the plain pages because PRINT_FLAG_1 does not move it, and statement 1 stays
    // ahead of 4 although its type is higher: type plays no part in the order.
    const PrintItem items[] = {
        Item(5, PRINT_FLAG_STATEMENT, 1),
        Item(1, PRINT_FLAG_2, 2),
        Item(1, 0, 3),
        Item(4, PRINT_FLAG_STATEMENT, 4),
        Item(1, 0, 5),
        Item(1, PRINT_FLAG_2, 6),
        Item(1, PRINT_FLAG_1, 7),
    };
    for (const PrintItem& item : items)
        ASSERT_EQ(list.AddItem(&item), 1);
    EXPECT_EQ(Forms(list), (std::vector<WORD>{3, 5, 7, 2, 6, 1, 4}));

    PrintItem out;
    // The list holds seven items, so 8 is out of range. Filling the struct with a nonzero pattern
    // first proves that GetItem clears it rather than leaving it untouched.
    std::memset(&out, 0xAB, sizeof out);
    list.GetItem(8, &out);
    EXPECT_EQ(+out.type, 0);
    EXPECT_EQ(+out.holder, nullptr);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
}

class PrintTaskLoad : public HolderFixture {
protected:
    void SetUp() override {
        HolderFixture::SetUp();
        // The order of these calls matters: main becomes form 1 and side form 2, and later tests
        // rely on that with literals such as "TASK1" and "5 2/3 1.9".
        main = module.AddForm("I0QOUSMA", {2, 2}, 2);
        side = module.AddForm("I0QOUSSD", {2, 2}, 2, 1); // copies 1-2 kind 1, 3 kind 2
    }
    void WriteTask(WORD form, const std::vector<PrintBytes>& records,
                   const std::vector<PrintBytes>& ranges = {}) {
        PrintBytes task;
        // Both counts come first, then all records, then all ranges. The entry is named after the
        // form, so form 1 is stored as TASK1.
        task.W(static_cast<int>(records.size())).W(static_cast<int>(ranges.size()));
        for (const auto& r : records)
            task.Raw(r.s);
        for (const auto& r : ranges)
            task.Raw(r.s);
        WriteOvl("QORPRT.OVL", {{"TASK" + std::to_string(form), task.s}});
    }
    WORD main = 0, side = 0;
};

TEST_F(PrintTaskLoad, ACopyRuleDataAConditionAndTheSelectionDecideEachPage) {
    struct Case {
        const char* what;
        int copySpec;
        std::vector<int> sideData; // copies of the side form holding data
        int conditionValue;        // -1: no condition
        WORD selection;
        std::vector<int> targets; // copies of the side form that print
        WORD flags;               // flags of the first entry
    };
    // With data in copies 2 and 3, rule 2001 picks 2 and rule 2002 picks 3; with data in 3 alone,
    // nothing follows the first copy and 2002 gives no page. PRINT_FLAG_CONDITION marks pages that
    // qualified by themselves; those added only by 0x20 or 0x40 carry 0. Rows without targets
    // never reach the flags check.
    const Case cases[] = {
        {"0: the task copy only", 0, {1, 3}, -1, 0, {1}, PRINT_FLAG_CONDITION},
        {"2: that copy only", 2, {1, 2, 3}, -1, 0, {2}, PRINT_FLAG_CONDITION},
        {"1001: kind-1 copies", 1001, {1, 2, 3}, -1, 0, {1, 2}, PRINT_FLAG_CONDITION},
        {"1002: kind-2 copies", 1002, {1, 2, 3}, -1, 0, {3}, PRINT_FLAG_CONDITION},
        {"2001: the first existing copy", 2001, {2, 3}, -1, 0, {2}, PRINT_FLAG_CONDITION},
        {"2002: the copies after it", 2002, {2, 3}, -1, 0, {3}, PRINT_FLAG_CONDITION},
        {"2002: none when the first is the last", 2002, {3}, -1, 0, {}, 0},
        {"a false condition drops the page", 0, {1}, 0, 0, {}, 0},
        {"a true condition keeps it", 0, {1}, 5, 0, {1}, PRINT_FLAG_CONDITION},
        {"0x20 adds it despite the condition", 0, {1}, 0, PRINT_SELECT_ANY_CONDITION, {1}, 0},
        {"0x40 adds even copies without data", 1, {}, -1, PRINT_SELECT_ALL, {1, 2, 3}, 0},
        {"a laser selection skips a text-only record", 0, {1}, -1, PRINT_SELECT_LASER, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int condition = c.conditionValue < 0 ? 0 : 1;
        WriteTask(main,
                  {TaskRecord("L1", "", 0, TASK_KIND_TEXT, side, c.copySpec, condition, 2, 1)});
        Bind(); // binding resets the module, so the values come after it
        module.copies.clear();
        module.SetNumber(main, 1, 2, 1, 1);
        // The number stored here at 2, 1 matches the last two arguments of the task record, so one
        // value both gives the copy its data and settles the condition: 0 makes it false, 5 true.
        // Rows without a condition store 1.
        for (int copy : c.sideData)
            module.SetNumber(side, static_cast<BYTE>(copy), 2, 1,
                             c.conditionValue < 0 ? 1 : c.conditionValue);
        CPrintItemList list(&holder);
        ASSERT_EQ(list.LoadTask(1, main, 1, c.selection, nullptr), 1)
            << list.LastError().Describe();
        std::vector<int> targets;
        for (WORD n = 1; n <= list.GetCount(); ++n) {
            PrintItem item;
            list.GetItem(n, &item);
            EXPECT_EQ(+item.targetForm, side);
            EXPECT_EQ(+item.type, PRINT_ITEM_TEXT);
            EXPECT_EQ(+item.print, 1u);
            EXPECT_EQ(+item.holder, &holder);
            EXPECT_STREQ(item.layoutName, "L1");
            if (n == 1) {
                EXPECT_EQ(+item.flags, c.flags);
            }
            targets.push_back(item.targetCopy);
        }
        EXPECT_EQ(targets, c.targets);
        // The next row writes a new overlay and binds again, so the holder is released first.
        holder.Unload();
    }
}

TEST_F(PrintTaskLoad, LaserSelectionsGiveTypesThreeAndTwoAndCopyTheKindFlags) {
    // L1 names a laser form and L2 does not, so L2 comes out as a text page despite its laser
    // kind. L2 is also listed first, because L1's second flag places it after the unflagged pages.
    WriteTask(main, {TaskRecord("L1", "LASER1", 0, TASK_KIND_LASER | TASK_KIND_FLAG2, main, 0),
                     TaskRecord("L2", "", 0, TASK_KIND_LASER | TASK_KIND_FLAG1, main, 0),
                     TaskRecord("L3", "X", 2, TASK_KIND_LASER, main, 0)});
    Bind();
    module.SetNumber(main, 1, 2, 1, 1);
    CPrintItemList list(&holder);
    ASSERT_EQ(list.LoadTask(1, main, 1, PRINT_SELECT_LASER | PRINT_SELECT_GRAPHIC, nullptr), 1);
    ASSERT_EQ(list.GetCount(), 2); // the set-2 record is not for set 1
    PrintItem item;
    list.GetItem(1, &item);
    EXPECT_EQ(+item.type, PRINT_ITEM_TEXT);
    EXPECT_STREQ(item.layoutName, "L2");
    EXPECT_EQ(+item.flags, PRINT_FLAG_1 | PRINT_FLAG_CONDITION);
    list.GetItem(2, &item);
    EXPECT_EQ(+item.type, PRINT_ITEM_LASER);
    EXPECT_STREQ(item.laserName, "LASER1");
    EXPECT_EQ(+item.flags, PRINT_FLAG_2 | PRINT_FLAG_CONDITION);

    ASSERT_EQ(list.LoadTask(1, main, 1, PRINT_SELECT_GRAPHIC, nullptr), 1);
    // Loading adds to the list instead of replacing it, so the two items of the first load are
    // still there. The new flagged page goes behind the flagged laser page, which makes it item 4.
    // The load flags, by contrast, are those of the latest call alone.
    list.GetItem(4, &item);
    EXPECT_EQ(+item.type, PRINT_ITEM_GRAPHIC);
    EXPECT_EQ(list.GetLoadFlags(), PRINT_SELECT_GRAPHIC);
}

TEST_F(PrintTaskLoad, AMissingTaskFailsWithAnEmptyList) {
    Bind();
    module.SetNumber(main, 1, 2, 1, 1);
    CPrintItemList list(&holder);
    // An item placed beforehand shows that a failed load also removes what the list already held.
    const PrintItem item = Item(1, 0, 9);
    list.AddItem(&item);
    EXPECT_EQ(list.LoadTask(1, main, 1, 0, nullptr), 0);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_NE(list.LastError().cause.find("TASK1"), std::string::npos);
    EXPECT_FALSE(holder.GetPrintFile() && holder.GetPrintFile()->IsOpen());
}

TEST_F(PrintTaskLoad, StatementsFollowThePagesByNameWithinTheCopyAndTheRanges) {
    // The range covers copies 2 to 3 of the side form. The task's own form and copy need no range.
    WriteTask(main, {TaskRecord("L1", "", 0, TASK_KIND_TEXT, main, 0)},
              {PrintBytes().W(side).B(2).B(3)});
    Bind();
    module.SetNumber(main, 1, 2, 1, 1);
    module.SetNumber(side, 2, 2, 1, 1);
    module.SetNumber(side, 3, 2, 1, 1);
    const std::string none = "x";
    // The four numbers in a name are form, copy, part and field. They are stored out of order to
    // show that the walk sorts by name, which also puts the BD statements before the ND one.
    // "MOD_BD 001 002 001 001" drops out because copy 2 of form 1 is neither the task's copy nor
    // in a range, and the MOD_BC name yields no statement.
    for (const char* name :
         {"MOD_BD 001 001 002 007", "MOD_BD 001 001 001 003", "MOD_BD 001 002 001 001",
          "MOD_ND 001 001 002 004", "MOD_BD 002 003 001 009", "MOD_BC 001 001 001 001"})
        values.SetValue(name, none.data(), 1);
    CPrintItemList list(&holder);
    ASSERT_EQ(list.LoadTask(1, main, 1, 0, nullptr), 1);
    std::vector<std::string> got;
    for (WORD n = 1; n <= list.GetCount(); ++n) {
        PrintItem item;
        list.GetItem(n, &item);
        got.push_back(std::to_string(item.type) + " " + std::to_string(item.form) + "/" +
                      std::to_string(item.copy) + " " + std::to_string(item.statementPart) + "." +
                      std::to_string(item.statementField));
    }
    EXPECT_EQ(got, (std::vector<std::string>{"1 1/1 0.0", "5 1/1 1.3", "5 1/1 2.7", "5 2/3 1.9",
                                             "4 1/1 2.4"}));
}

TEST(PrintTaskEntry, CountsThatDoNotFitTheEntryFailWithCauseAndOffset) {
    struct Case {
        const char* what;
        std::string bytes;
        size_t offset;
        const char* cause;
    };
    const std::string record = TaskRecord("L", "M", 0, 4, 1, 0).s;
    // A record takes 40 bytes and a range 4, after 4 bytes of counts: two records need 4 + 80 =
    // 84, one of each needs 48, and 65535 of each need 4 + 65535 * 44 = 2883544. The last row also
    // shows that the sum does not wrap at 16 bits.
    const Case cases[] = {
        {"empty", "", 0, "ends inside the record count"},
        {"one byte", std::string(1, '\1'), 0, "ends inside the record count"},
        {"two records, one present", PrintBytes().W(2).W(0).Raw(record).s, 0, "need 84 bytes"},
        {"a range missing", PrintBytes().W(1).W(1).Raw(record).s, 0, "need 48 bytes"},
        {"65535 records", PrintBytes().W(0xFFFF).W(0xFFFF).s, 0, "need 2883544 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintTaskEntry task;
        PrintDataError error;
        EXPECT_FALSE(
            task.Parse(reinterpret_cast<const BYTE*>(c.bytes.data()), c.bytes.size(), error));
        EXPECT_EQ(error.offset, c.offset);
        EXPECT_NE(error.cause.find(c.cause), std::string::npos) << error.cause;
        // A failed parse leaves no partial records, even where the first record was complete.
        EXPECT_TRUE(task.records.empty());
    }
    // Names that fill their ten bytes are read within them.
    const std::string full =
        PrintBytes().W(1).W(0).Raw(TaskRecord("ABCDEFGHIJ", "KLMNOPQRST", 0, 4, 1, 0).s).s;
    PrintTaskEntry task;
    PrintDataError error;
    ASSERT_TRUE(task.Parse(reinterpret_cast<const BYTE*>(full.data()), full.size(), error));
    // No zero byte ends a name of full length, so the parser has to stop at the field's width.
    EXPECT_EQ(task.records[0].layoutName, "ABCDEFGHIJ");
    EXPECT_EQ(task.records[0].laserName, "KLMNOPQRST");
}

} // namespace print_job_list_test

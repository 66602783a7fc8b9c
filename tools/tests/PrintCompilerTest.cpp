// prtc: the compiled bytes of each block, and the faults it reports with
// their file and line.
#include <gtest/gtest.h>

#include <string>

#include "printing/FormLayoutEntry.h"
#include "printing/PrintTaskEntry.h"
#include "printing/RowMapEntry.h"
#include "tools/PrintCompiler.h"

namespace print_compiler_test {

// Holds one block of each kind, with references that all resolve: the task names P7 and L7, the
// layout uses map 1, and the laser form list names L7. In the raw string the backslashes reach the
// compiler unchanged.
const char* kSource = R"(# a comment
task TASK7
    record layout=P7 laser=L7 set=1 kind=0x0C target=7 copies=2001 condid=3 condtype=2 condfield=4
    range form=9 first=0 last=0
end
layout P7
    lines count=4
    textlines count=6
    copies form=9 first=1 last=2
    row form=1 copy=1 copy2=3 type=2 field=0
    map n=1
    field line=2 col=10 width=12 form=7 type=2 field=1 flags=0x1001 decimals=2 row=1 code=2012
    mark line=1 col=3 attr=0x04
    text line=1 col=1 "A \"quoted\" title"
    textonly line=5 col=2 "only\x41"
end
map MAP1
    id n=1
    limit key=4 form=7 copy=1 type=2 field=3
    source key=4 form=9 first=1 last=3 fieldid=2 type=2 field=1
        column form=9 type=1 field=1
        column form=0 copy=1 copy2=9 type=1 decimals=2
    source key=5 form=10 first=0 last=0 fieldid=1 type=2 field=1
        column form=10 type=1 field=1
        column form=10 type=2 field=2
end
pcl L7
    \eE\e&a10h20V
    Text\f
end
lsrforms
    form "Seven" laser=L7
end
)";

// Gives a view into the string, not a copy, so the string must outlive the pointer. The entries
// stay in the compiler, which lives to the end of the test.
const BYTE* Bytes(const std::string& s) {
    return reinterpret_cast<const BYTE*>(s.data());
}

TEST(PrintCompiler, CompilesEveryBlockIntoEntriesTheProgramReads) {
    prtc::PrintCompiler compiler;
    // Compile reads the blocks; Check then looks up the names they use. It comes second because a
    // block may name one that follows later.
    ASSERT_TRUE(compiler.Compile("test.prt", kSource)) << compiler.Error();
    ASSERT_TRUE(compiler.Check()) << compiler.Error();
    const auto& entries = compiler.Entries();
    ASSERT_EQ(entries.size(), 5u);

    PrintTaskEntry task;
    PrintDataError error;
    // The program's own entry classes parse the result, so a difference between what is written
    // and what is read shows up here.
    ASSERT_TRUE(task.Parse(Bytes(entries.at("TASK7")), entries.at("TASK7").size(), error));
    ASSERT_EQ(task.records.size(), 1u);
    const PrintTaskRecord& r = task.records[0];
    EXPECT_EQ(r.layoutName, "P7");
    EXPECT_EQ(r.laserName, "L7");
    EXPECT_EQ(r.printSet, 1);
    EXPECT_EQ(r.kind, 0x0C);
    EXPECT_EQ(r.copySpec, 2001);
    EXPECT_EQ(r.conditionFieldId, 3);
    EXPECT_EQ(r.conditionType, 2);
    EXPECT_EQ(r.conditionField, 4);
    ASSERT_EQ(task.ranges.size(), 1u);
    EXPECT_EQ(task.ranges[0].form, 9);

    FormLayoutEntry layout;
    ASSERT_TRUE(layout.Parse(Bytes(entries.at("P7")), entries.at("P7").size(), error));
    EXPECT_EQ(layout.LaserLines(), 4);
    EXPECT_EQ(layout.TextLines(), 6);
    ASSERT_EQ(layout.fields.size(), 1u);
    EXPECT_EQ(layout.fields[0].column, 10);
    // flags=0x1001 is split into bytes, and this one holds the upper: 0x1001 >> 8 is 0x10.
    EXPECT_EQ(layout.fields[0].flagsB, 0x10);
    // The unary plus makes a temporary value, so the comparison does not bind a reference to the
    // field itself.
    EXPECT_EQ(+layout.fields[0].formCode, 2012);
    EXPECT_EQ(+layout.fields[0].row, 1);
    ASSERT_EQ(layout.fixedText.size(), 1u);
    EXPECT_EQ(layout.fixedText[0].text, "A \"quoted\" title");
    // The escape \x41 in the source becomes the single letter A.
    EXPECT_EQ(layout.textOnly[0].text, "onlyA");
    EXPECT_EQ(layout.maps, std::vector<WORD>{1});

    RowMapEntry map;
    ASSERT_TRUE(map.Parse(Bytes(entries.at("MAP1")), entries.at("MAP1").size(), error));
    EXPECT_EQ(map.mapId, 1);
    ASSERT_EQ(map.sources.size(), 2u);
    // Indexes are source first, then column, both from 0: this is the second column of the second
    // source, given as field=2.
    EXPECT_EQ(+map.columns[1][1].address.field, 2);
    EXPECT_EQ(map.columns[0][1].decimals, 2);

    // The literal is split because E is a hex digit and would be taken into the escape \x1B. The
    // expected text also shows that indents and line breaks of a pcl block are dropped.
    EXPECT_EQ(entries.at("L7"), "\x1B"
                                "E\x1B&a10h20VText\f");
    ASSERT_EQ(entries.at("LSRFORMS").size(), 192u);
    // The string comparison stops at the first zero, so the title must be ended by one inside the
    // 192 bytes.
    EXPECT_STREQ(entries.at("LSRFORMS").c_str(), "Seven");
}

TEST(PrintCompiler, FaultsNameTheirFileAndLine) {
    struct Case {
        const char* source;
        const char* error;
    };
    // Lines count from 1. A fault found when a block closes may carry another line than its cause:
    // the missing column is reported at the end line, 5, while the unmatched limit key and the
    // missing end are reported at the block's first line.
    const Case cases[] = {
        {"task T\nrecord layout=P kind=4 target=1\nend\n", "a.prt:2: \"record\" needs copies="},
        {"layout P\nfield line=2 col=1 width=3 form=1 type=1\nfield line=1 col=1 width=3 form=1 "
         "type=1\nend\n",
         "a.prt:3: records of an area must be sorted by line (1 after 2)"},
        {"layout P\nfield line=1 col=1 width=3 form=1 type=1 row=1\nend\n",
         "a.prt:2: row=1 but only 0 rows come before it"},
        {"map MAP1\nsource key=1 form=2 first=1 last=1 fieldid=1 type=2 field=1\ncolumn form=2 "
         "type=1\nsource key=1 form=3 first=1 last=1 fieldid=1 type=2 field=1\nend\n",
         "a.prt:5: every source needs 1 columns"},
        {"map MAP1\nlimit key=9 form=1 type=2\nend\n", "a.prt:1: no source has the limit's key 9"},
        {"layout P\ntext line=1 col=1 \"open\nend\n", "a.prt:2: a text is not closed"},
        {"layout P\nfield line=300 col=1 width=3 form=1 type=1\nend\n",
         "a.prt:2: line=300 is outside 1 to 255"},
        {"pcl L\n\\q\nend\n", "a.prt:2: unknown escape \\q"},
        {"layout P\nlines count=2\n", "a.prt:1: the layout block P has no \"end\""},
        {"record layout=P\n", "a.prt:1: \"record\" where a block should begin"},
        {"layout P\nend\nlayout P\nend\n", "a.prt:3: entry P is already defined at a.prt:1"},
        {"lsrforms\nform laser=X\nend\n", "a.prt:2: \"form\" needs a quoted title"},
    };
    for (const Case& c : cases) {
        // A fresh compiler for each source keeps entries and errors of earlier cases out.
        prtc::PrintCompiler compiler;
        EXPECT_FALSE(compiler.Compile("a.prt", c.source)) << c.source;
        // rfind with position 0 matches at the start alone, so the message must begin with the
        // expected text but may go on after it.
        EXPECT_EQ(compiler.Error().rfind(c.error, 0), 0u) << compiler.Error();
    }
}

TEST(PrintCompiler, ReferencesToMissingEntriesFailTheCheck) {
    const std::pair<const char*, const char*> cases[] = {
        {"task TASK1\nrecord layout=NOPE kind=4 target=1 copies=0\nend\n",
         "b.prt:2: the layout NOPE is not defined"},
        {"layout P\nmap n=4\nend\n", "b.prt:2: the row map MAP4 is not defined"},
        {"lsrforms\nform \"x\" laser=GONE\nend\n", "b.prt:2: the laser form GONE is not defined"},
    };
    for (const auto& [source, error] : cases) {
        prtc::PrintCompiler compiler;
        // A missing name is no fault for Compile, since other sources could still define it. Check
        // reports it afterwards and still knows the line where it was used.
        ASSERT_TRUE(compiler.Compile("b.prt", source)) << compiler.Error();
        EXPECT_FALSE(compiler.Check());
        EXPECT_EQ(compiler.Error(), error);
    }
}

} // namespace print_compiler_test

/*
 * Builds small binary form layouts with WevBuilder, loads them through FormLayout::Assign and
 * checks what can be read back or why the load is refused. Sample keeps the offset of each record
 * it builds, so a test can compare offsets with Records() or patch single bytes of the finished
 * entry. Damage is done to the built bytes, after Build() and before Load(), so it reaches the
 * loader just as a bad file would.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "forms/FormLayout.h"
#include "forms/tests/WevBuilder.h"

using namespace layout;

namespace form_layout_test {

// The byte count is passed along explicitly, because the entry is binary and may contain zero
// bytes.
BOOL Load(FormLayout& l, const std::string& bytes, CString& error) {
    return l.Assign(bytes.data(), static_cast<DWORD>(bytes.size()), error);
}

// A page with a text, two linked fields, an option pair and an end stop.
struct Sample {
    WevBuilder b;
    // Offsets of the records from the start of the built entry; adding an OFF_ constant gives the
    // byte to patch.
    WORD text, f1, f2, o1, o2, end;
    Sample() {
        text = b.Text(0, {10, 10, 200, 30}, WevBuilder::Items().Run(0, "Name", 40).Tab(8));
        f1 = b.Field(TYPE_TEXT_FIELD, 30, {60, 10, 300, 24}, 1, 1);
        f2 = b.Field(TYPE_NUMBER, 12, {60, 30, 300, 44}, 2, 1, 0, 2);
        o1 = b.Field(TYPE_OPTION, 1, {10, 50, 20, 60}, 3, 1);
        o2 = b.Field(TYPE_OPTION, 1, {30, 50, 40, 60}, 4, 2);
        end = b.EndStop({10, 70, 30, 80});
        // Links are set once both ends exist, since the offsets are known only after the records
        // are added. The fields point at each other as next and previous, and the two options name
        // each other as one group.
        b.Link(f1, OFF_NEXT, f2);
        b.Link(f2, OFF_PREV, f1);
        b.Link(o1, OFF_RANGE, o2);
        b.Link(o2, OFF_RANGE, o1);
        b.Link(text, OFF_TEXT_LINK, f1);
        b.SetFirstField(f1);
        // The first pair is given larger value first on purpose: GetPointPairs() must return it as
        // 100, 300, while 10, 20 stays as it is.
        b.Points({{300, 100}, {10, 20}});
    }
};

// The size follows from the type in the high byte plus a length word: 0x0105 with length 3 gives
// 32 + 3 = 35, and 0x2100 with length 20 gives 14 + 20 = 34. Types 0x22 to 0x25 and 0x29 stay at
// 12 whatever the length, and an unknown type gives 0. The top two bits do not count, so 0x4105
// has the size of 0x0105.
TEST(FormLayout, RecordSizesFollowTheTypeTable) {
    struct Case {
        WORD typeWord;
        WORD word5;
        WORD word16;
        WORD size;
    } cases[] = {
        {0x0105, 3, 0, 35},  {0x0900, 0, 0, 32}, {0x2700, 7, 0, 39}, {0x2000, 9, 5, 45},
        {0x2100, 20, 0, 34}, {0x2200, 9, 0, 12}, {0x2312, 9, 0, 12}, {0x2400, 0, 0, 12},
        {0x2500, 0, 0, 12},  {0x2900, 0, 0, 12}, {0x0a00, 9, 0, 0},  {0x2600, 9, 0, 0},
        {0x2800, 9, 0, 0},   {0x3f00, 9, 0, 0},  {0x4105, 3, 0, 35}, {0x8100, 1, 0, 33},
    };
    for (const Case& c : cases) {
        // Words are stored low byte first, the type at 0, word5 at 10 and word16 at 32. The values
        // fit one byte, so the high bytes stay zero. The largest size, 45, exceeds this buffer, so
        // the size has to come from the header alone.
        BYTE rec[40] = {};
        rec[0] = static_cast<BYTE>(c.typeWord & 0xff);
        rec[1] = static_cast<BYTE>(c.typeWord >> 8);
        rec[10] = static_cast<BYTE>(c.word5);
        rec[32] = static_cast<BYTE>(c.word16);
        EXPECT_EQ(GetLayoutRecordSize(rec), c.size) << std::hex << c.typeWord;
    }
}

TEST(FormLayout, WalksEveryRecordAfterThePage) {
    Sample s;
    FormLayout l;
    CString error;
    ASSERT_TRUE(Load(l, s.b.Build(), error)) << error.GetString();
    // The page counts as a record, so six built records give seven, while Records() leaves the
    // page out.
    ASSERT_EQ(l.GetRecordCount(), 7);
    const std::vector<DWORD> expected = {s.text, s.f1, s.f2, s.o1, s.o2, s.end};
    EXPECT_EQ(l.Records(), expected);
    // An end stop counts as a field record although it takes no part in the field links of the
    // sample.
    EXPECT_TRUE(l.IsFieldRecord(s.end));
    EXPECT_FALSE(l.IsFieldRecord(s.text));
    EXPECT_EQ(l.FirstField(), s.f1);
    const auto pairs = l.GetPointPairs();
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0], std::make_pair(WORD(100), WORD(300)));
    EXPECT_EQ(pairs[1], std::make_pair(WORD(10), WORD(20)));
}

// With nothing added, the count of one stands for the page itself.
TEST(FormLayout, PageWithCountOneHasNothingToVisit) {
    WevBuilder b;
    FormLayout l;
    CString error;
    ASSERT_TRUE(Load(l, b.Build(), error)) << error.GetString();
    EXPECT_TRUE(l.Records().empty());
}

// The rule hits exactly 615; the neighbours 614 and 616 show that it is neither a limit nor a
// rounding.
TEST(FormLayout, RightEdge615IsShownAs614) {
    for (short right : {615, 614, 616, 600}) {
        WevBuilder b(right);
        FormLayout l;
        CString error;
        ASSERT_TRUE(Load(l, b.Build(), error));
        l.ApplyPageRule();
        EXPECT_EQ(l.PageRight(), right == 615 ? 614 : right);
    }
}

TEST(FormLayout, TextItemCountsOfZeroOrBelowVisitNothing) {
    // The count byte is taken as signed, so 0xff is -1 and 0x80 is -128, and neither may start a
    // long walk.
    for (BYTE n : {0x00, 0xff, 0x80}) {
        WevBuilder b;
        WevBuilder::Items items;
        items.Run(0, "abc", 20);
        const WORD t = b.Text(0, {0, 0, 100, 20}, items);
        std::string bytes = b.Build();
        // The real run stays in the record, so a loader or walker that ignored the count would
        // visit it.
        bytes[t + OFF_TEXT_BODY] = static_cast<char>(n);
        FormLayout l;
        CString error;
        ASSERT_TRUE(Load(l, bytes, error)) << error.GetString();
        int visited = 0;
        l.ForEachTextItem(t, [&](DWORD, BYTE) { ++visited; });
        EXPECT_EQ(visited, 0);
    }
}

// Each damaged layout is refused with its cause and the offset it lies at.
TEST(FormLayout, DamagedLayoutsAreRefusedWithCauseAndOffset) {
    // Each damage function gets the sample for its offsets and the built bytes to change; cause is
    // a piece of the message expected for it.
    struct Case {
        const char* what;
        std::function<void(Sample&, std::string&)> damage;
        const char* cause;
        // Where the fault lies, when the case names it: a fault found later
        // in the entry would be some other one.
        std::function<DWORD(const Sample&)> at = nullptr;
    } cases[] = {
        {"record count beyond the records", [](Sample&, std::string& b) { b[12] = 9; }, "record"},
        {"record count far beyond the entry", [](Sample&, std::string& b) { b[13] = 9; }, "record"},
        {"unknown record type", [](Sample& s, std::string& b) { b[s.o2 + 1] = 0x26; },
         "unknown type"},
        {"field tail past the end",
         [](Sample& s, std::string& b) {
             // The length word becomes 0x7fff, or 32767, far more than the entry holds.
             b[s.end + 10] = static_cast<char>(0xff);
             b[s.end + 11] = 0x7f;
         },
         "runs past the end"},
        {"next link into a text",
         [](Sample& s, std::string& b) { b[s.f1 + OFF_NEXT] = static_cast<char>(s.text); },
         "links to a record that is no field"},
        {"link into the middle of a field",
         [](Sample& s, std::string& b) { b[s.f2 + OFF_UP] = static_cast<char>(s.f1 + 2); },
         "links to a record that is no field"},
        {"option group link to a number field",
         [](Sample& s, std::string& b) { b[s.o1 + OFF_RANGE] = static_cast<char>(s.f2); },
         "no option"},
        {"first field not a field",
         [](Sample& s, std::string& b) { b[OFF_FIRST_FIELD] = static_cast<char>(s.text); },
         "first field"},
        {"text link into nothing", [](Sample& s, std::string& b) { b[s.text + OFF_TEXT_LINK] = 3; },
         "text links"},
        {"point table outside",
         [](Sample&, std::string& b) {
             // The table offset becomes 0x7ff0, or 32752, which lies beyond the small entry.
             b[OFF_POINT_TABLE] = static_cast<char>(0xf0);
             b[OFF_POINT_TABLE + 1] = 0x7f;
         },
         "point table lies outside"},
        {"point table count too large", [](Sample&, std::string& b) { b[b.size() - 10] = 99; },
         "point table runs past"},
        {"text run longer than its record",
         [](Sample& s, std::string& b) { b[s.text + OFF_TEXT_BODY + 2] = 100; },
         "text run runs past"},
        {"text item count beyond the body",
         [](Sample& s, std::string& b) { b[s.text + OFF_TEXT_BODY] = 5; }, "text item runs past"},
        {"text body so long that a 16-bit length wraps",
         [](Sample& s, std::string& b) {
             // The length becomes 0xfff7, or 65527. With the 14 fixed bytes of a text that makes
             // 65541, which would wrap to 5 in 16 bits and send the walk into the middle of the
             // text. The fault must therefore be reported at the text itself.
             b[s.text + OFF_TAIL] = static_cast<char>(0xf7);
             b[s.text + OFF_TAIL + 1] = static_cast<char>(0xff);
         },
         "a record runs past the end", [](const Sample& s) { return DWORD(s.text); }},
        {"page record too short", [](Sample&, std::string& b) { b[1] = 0x22; }, "page record"},
        {"page record cut off", [](Sample&, std::string& b) { b.resize(20); }, "page record"},
    };
    for (auto& c : cases) {
        // A fresh sample for each case keeps one damage from leaking into the next.
        Sample s;
        std::string bytes = s.b.Build();
        c.damage(s, bytes);
        FormLayout l;
        CString error;
        EXPECT_FALSE(Load(l, bytes, error)) << c.what;
        EXPECT_NE(std::string(error.GetString()).find(c.cause), std::string::npos)
            << c.what << ": " << error.GetString();
        EXPECT_NE(std::string(error.GetString()).find("offset"), std::string::npos) << c.what;
        // The closing bracket is part of the search, so offset 30 cannot be satisfied by 300.
        if (c.at) {
            EXPECT_NE(
                std::string(error.GetString()).find("(offset " + std::to_string(c.at(s)) + ")"),
                std::string::npos)
                << c.what << ": " << error.GetString();
        }
        // A refused load must leave no half-read records behind.
        EXPECT_TRUE(l.IsEmpty()) << c.what;
    }
}

// The limit is inclusive: 100 loads and 101 is refused.
TEST(FormLayout, DateWidthAbove100IsRefused) {
    for (BYTE width : {100, 101}) {
        WevBuilder b;
        b.Field(TYPE_DATE, 0, {0, 0, 50, 10}, 1, 1);
        std::string bytes = b.Build();
        // The date is the first record after the page, and byte 40 of the entry is its width. It
        // is patched after building so that the loader, not the builder, judges it.
        bytes[40] = static_cast<char>(width);
        FormLayout l;
        CString error;
        EXPECT_EQ(Load(l, bytes, error), width <= 100) << int(width);
    }
}

TEST(FormLayout, ReadsOutsideTheEntryGiveZero) {
    Sample s;
    FormLayout l;
    CString error;
    ASSERT_TRUE(Load(l, s.b.Build(), error));
    // A word at the last byte would need one byte past the end, so it reads as zero rather than as
    // half a value.
    EXPECT_EQ(l.Word(l.GetSize() - 1), 0);
    // Adding to the largest 32-bit offset wraps round to a small number, which a careless range
    // check would accept.
    EXPECT_EQ(l.Word(0xffffffffu), 0);
    EXPECT_EQ(l.Byte(l.GetSize()), 0);
    l.SetWord(l.GetSize() - 1, 0xffff); // ignored
    EXPECT_EQ(l.Byte(l.GetSize() - 1), BYTE(l.Data()[l.GetSize() - 1]));
}

// A text record without a body is followed at once by the next record, whose
// first byte must not be read as the text's item count.
TEST(FormLayout, TextWithoutBodyHasNoItems) {
    WevBuilder b;
    // Fourteen bytes are the fixed part of a text; the length word stays zero, so the next record
    // starts where a body would.
    std::vector<BYTE> bare(14, 0);
    bare[1] = TYPE_TEXT;
    bare[6] = 100;
    bare[8] = 20;
    const WORD t = b.Raw(bare);
    b.Shape(TYPE_BOX, 0x03, {0, 30, 100, 60}); // first byte 3: three "items"
    FormLayout l;
    CString error;
    ASSERT_TRUE(Load(l, b.Build(), error)) << error.GetString();
    int visited = 0;
    l.ForEachTextItem(t, [&](DWORD, BYTE) { ++visited; });
    EXPECT_EQ(visited, 0);
}

// The being-edited and refresh marks belong to a loaded copy; stored ones are
// dropped so that the record is painted and walked like any other.
TEST(FormLayout, StoredWindowMarksAreClearedAtLoad) {
    // Each mark is tried alone and then both together, so clearing one must not depend on the
    // other.
    for (WORD marks : {kBeingEdited, kRefreshMark, WORD(kBeingEdited | kRefreshMark)}) {
        WevBuilder b;
        const WORD f = b.Field(TYPE_NUMBER, 12, {60, 30, 300, 44}, 2, 1);
        const WORD t = b.Text(3, {0, 0, 100, 20}, WevBuilder::Items().Run(0, "Line", 30));
        std::string bytes = b.Build();
        // Both marks lie in the high byte of the type word, next to the type, hence the shift by 8
        // and the OR into the second byte.
        bytes[f + 1] = static_cast<char>(bytes[f + 1] | (marks >> 8));
        bytes[t + 1] = static_cast<char>(bytes[t + 1] | (marks >> 8));
        FormLayout l;
        CString error;
        ASSERT_TRUE(Load(l, bytes, error)) << error.GetString();
        // Only the marks go: the high byte is again the type 0x02 and the low byte the 12 given to
        // Field.
        EXPECT_EQ(l.Word(f), 0x020c) << std::hex << marks;
        EXPECT_EQ(l.Word(t), 0x2103) << std::hex << marks;
        EXPECT_TRUE(l.IsFieldRecord(f));
    }
}

} // namespace form_layout_test

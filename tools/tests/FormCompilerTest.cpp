/*
 * Compiles a small form source against a fixed set of fields and checks the result from three
 * sides. The loader must accept the bytes and find the records linked as expected, a dump must
 * compile back to identical bytes, and faulty sources must be refused with a message that tells
 * where. Resolve supplies the fields to every test, so the sources depend on form 7 and its four
 * names.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "forms/FormLayout.h"
#include "tools/FormCompiler.h"

namespace form_compiler_test {

// Form 7 has a text A, a number B with two decimals, and options X and Y in
// one group.
bool Resolve(WORD form, const std::string& name, formc::FieldInfo& out) {
    // Returning false is how the compiler learns that a field does not exist.
    if (form != 7)
        return false;
    struct Def {
        const char* name;
        BYTE type;
        WORD id, index, aux, next;
    } defs[] = {
        {"A", 1, 1, 1, 0, 0}, {"B", 2, 2, 1, 2, 0}, {"X", 6, 3, 1, 0, 4}, {"Y", 6, 4, 2, 0, 3}};
    for (const Def& d : defs) {
        // A field is found by its name or by its id, so "@2" is B as well.
        if (name != d.name && name != "@" + std::to_string(d.id))
            continue;
        out = {};
        out.type = d.type;
        out.id = d.id;
        out.index = d.index;
        out.aux = d.aux;
        out.groupNext = d.next;
        out.width = d.type == 1 ? 20 : 12;
        // Only B carries an attribute, so the layout test can tell that it reaches the right
        // record.
        out.attributes = d.id == 2 ? 1 : 0;
        return true;
    }
    return false;
}

// The hash sign starts a comment on the page line but belongs to the text inside the quotes.
const char kSource[] = "form 7\n"
                       "page 615 300 # the right edge shows as 614\n"
                       "text 10 10 200 16 colour 9 font 1 \"Sample # form\"\n"
                       "field A 100 40 200 16 display 8\n"
                       "field B 100 60 200 16 font 4\n"
                       "field X 10 80 12 12\n"
                       "field Y 30 80 12 12\n"
                       "box 5 5 600 290 pen 2 fill 1\n"
                       "rule 0 100 600 100 pen 1\n"
                       "area 0 110 50 20 colour 3\n"
                       "ellipse 60 110 20 20\n"
                       "end 10 270 20 12\n"
                       "points 0 300\n"
                       "getf B 2 1001 5\n";

TEST(FormCompiler, CompilesALayoutTheLoaderTakes) {
    const formc::Compiled c = formc::Compile(kSource, "sample.frm", Resolve);
    EXPECT_EQ(c.form, 7);
    FormLayout l;
    CString error;
    ASSERT_TRUE(l.Assign(c.wev.data(), static_cast<DWORD>(c.wev.size()), error))
        << error.GetString();
    // The lines from "text" to "end" make one record each; "points" and "getf" make none.
    ASSERT_EQ(l.Records().size(), 10u);
    // Record 0 is the text, so the four fields follow at 1 to 4 in source order.
    const DWORD a = l.Records()[1], b = l.Records()[2], x = l.Records()[3], y = l.Records()[4];
    EXPECT_EQ(l.FirstField(), a);
    EXPECT_EQ(l.Word(a + layout::OFF_NEXT), b);
    EXPECT_EQ(l.Word(b + layout::OFF_PREV), a);
    EXPECT_EQ(l.Word(x + layout::OFF_RANGE), y); // the option group as a ring
    EXPECT_EQ(l.Word(y + layout::OFF_RANGE), x);
    // The word that links the options of a group holds a plain number for B.
    EXPECT_EQ(l.Word(b + layout::OFF_RANGE), 2);
    EXPECT_EQ(l.Byte(b + layout::OFF_ATTRIBUTES), 1);
    EXPECT_EQ(l.Word(l.Records()[9] + layout::OFF_PREV), y); // the end stop ends the order
    EXPECT_EQ(c.getf.size(), 8u);
}

// The dump need not look like the source it came from. It only has to give the same bytes, and
// dumping those again must give the same text.
TEST(FormCompiler, DumpCompilesBackToTheSameEntries) {
    const formc::Compiled c = formc::Compile(kSource, "sample.frm", Resolve);
    const std::string text = formc::Dump(c.form, c.wev, c.getf);
    const formc::Compiled again = formc::Compile(text, "dump", Resolve);
    EXPECT_EQ(again.wev, c.wev) << text;
    EXPECT_EQ(again.getf, c.getf);
    EXPECT_EQ(formc::Dump(again.form, again.wev, again.getf), text);
}

TEST(FormCompiler, FaultsNameTheFileAndLine) {
    struct Case {
        const char* source;
        const char* message;
    } cases[] = {
        {"form 7\npage 600 300\nfield Q 1 1 1 1\n", "f.frm:3: form 7 has no field \"Q\""},
        {"form 7\npage 600 300\nfield X 1 1 1 1\n", "option group member 4"},
        {"form 7\npage 600 300\nfield A 1 1 1 1\nfield A 1 1 1 1\n", "f.frm:4:"},
        {"form 7\ntext 1 1 1 1 \"a\"\n", "f.frm:2: \"form\" and \"page\" come first"},
        {"form 7\npage 600 300\nbox 1 1 1\n", "f.frm:3: \"box\" needs 4 values"},
        {"form 7\npage 600 300\nbox 1 1 1 1 colour 2\n", "f.frm:3: unknown"},
        {"form 7\npage 600 300\ntext 1 1 1 1 \"open\n", "f.frm:3: a text has no closing"},
        {"form 7\npage 600 x\n", "f.frm:2:"},
        {"form 7\npage 600 300\nfield A 1 1 1 1 width 64\n", "f.frm:3: a field's width"},
    };
    for (const Case& c : cases) {
        try {
            formc::Compile(c.source, "f.frm", Resolve);
            ADD_FAILURE() << c.source;
        } catch (const std::runtime_error& e) {
            // On a mismatch the full message is printed, since the fragment alone would not show
            // what was reported.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

} // namespace form_compiler_test

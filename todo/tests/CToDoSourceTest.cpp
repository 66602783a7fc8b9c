#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "todo/tests/GeneratorFixture.h"

namespace c_to_do_source_test {

using Lines = std::vector<std::string>;

class Generator : public GeneratorFixture {
protected:
    // Runs the generator on a loose template in the program's folder.
    Lines FromLooseFile(const std::string& bytes) {
        WriteFile("TODOITEM.GEN", bytes);
        return Generate();
    }
    // Runs it on the template entry of the interview file.
    Lines FromEntry(const std::string& bytes) {
        WriteOvl("QORIVIEW.OVL", {{"ABOUT.TXT", "test file"}, {"TODOITEM", bytes}});
        return Generate();
    }

private:
    Lines Generate() {
        Bind();
        CToDoItemList list;
        CToDoSource source(&list);
        // EXPECT and not ASSERT, because an ASSERT returns without a value and does not compile in
        // a function that returns one.
        EXPECT_EQ(source.LoadItems("TODOITEM.GEN"), 1);
        return Dump(list);
    }
};

struct TemplateCase {
    const char* name;
    std::string bytes;
    Lines items;
};

TEST_F(Generator, TemplatesGiveTheirTextsWithTheLinkOfTheTagBefore) {
    const std::string lead(230, 'a');
    // Control characters 2, 127 and 0 stand between the words. The zero is why the case below
    // passes an explicit length: a string built from the bare pointer would end after "lease". The
    // sizeof is reduced by one to leave out the literal's own terminator.
    static const char kControls[] = "Sign\x02the\x7f"
                                    "lease\0now\n";
    const TemplateCase cases[] = {
        {"comments only", "<!-- one -->\n<! two >\n", {}},
        {"item tag and text",
         "<TODOITEM HREF=\"/EXPHELP/F203/@\">\nPut controls in place.\n",
         {"Put controls in place. | /EXPHELP/F203/@"}},
        {"two texts split by a comment",
         "<TODOITEM HREF=/EXPHELP/STARTCHK/RECORDS>\nFirst.<!-- c -->Second.\n",
         {"First. | /EXPHELP/STARTCHK/RECORDS", "Second. | /EXPHELP/STARTCHK/RECORDS"}},
        {"text lines join with a blank, tag lines without",
         "<TODOITEM\nHREF=/FORM/2/1>\nOne text\nover two lines\n",
         {"One text over two lines | /FORM/2/1"}},
        {"text before the first tag has no link",
         "Before any tag.\n<TODOITEM HREF=/FORMSLIST>\nAfter.\n",
         {"Before any tag. | ", "After. | /FORMSLIST"}},
        {"a tag without HREF clears the link",
         "<TODOITEM HREF=/FORMSLIST>A.<TODOITEM>B.\n",
         {"A. | /FORMSLIST", "B. | "}},
        {"HREF only at the tag's start or after a blank, quotes keep blanks",
         "<TODOITEM XHREF=/NO>A.<TODOITEM NAME=x HREF=\"/EXPHELP/A B/@\" REL=y>B.\n",
         {"A. | ", "B. | /EXPHELP/A B/@"}},
        {"the link stays for later texts",
         "<TODOITEM HREF=/FORMSLIST>A.<!x>B.\nC.\n",
         {"A. | /FORMSLIST", "B. C. | /FORMSLIST"}},
        {"blanks and control characters trimmed", "  \t\x01Padded.\x02  \n", {"Padded. | "}},
        {"carriage returns are line ends", "First\r\nSecond\r\n", {"First Second | "}},
        {"a last line without a line end is read",
         "<TODOITEM HREF=/FORMSLIST>\nLast.",
         {"Last. | /FORMSLIST"}},
        {"unknown tags are skipped, not stuck on", "<B>Bold</B> task\n", {"Bold | ", "task | "}},
        {"entities read as their characters, another & ends the text before it",
         "Save &amp invest & plan &gt more &lt less&\n",
         {"Save & invest | ", "& plan > more < less | ", "& | "}},
        {"an & that begins no entity is kept, no blank doubled",
         "<TODOITEM HREF=/FORMSLIST>Pay fees & taxes\n",
         {"Pay fees | /FORMSLIST", "& taxes | /FORMSLIST"}},
        {"control bytes inside a text read as blanks",
         std::string(kControls, sizeof kControls - 1),
         {"Sign the lease now | "}},
        {"an unclosed tag ends the walk",
         "Kept.\n<TODOITEM HREF=/FORMSLIST\nLost.\n",
         {"Kept. | "}},
        {"an unclosed unknown tag ends the walk", "Kept.<B Lost.\n", {"Kept. | "}},
        {"hostile fixture",
         GeneratorFixture::Fixture("hostile.gen"),
         {"Bold task | ", "Save & invest | ", "& plan > more | "}},
        {"a 300-character line keeps its link whole",
         GeneratorFixture::Fixture("longline.gen"),
         {"Lead text " + lead + " | ", "Keep your books. | /EXPHELP/STARTCHK/RECORDS"}},
    };
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one holder, so it is unloaded before the next template is written and
        // read.
        holder.Unload();
        EXPECT_EQ(FromLooseFile(c.bytes), c.items);
    }
}

TEST_F(Generator, EntryLinesEndAtCrLfAndTheUnendedLastLineIsIgnored) {
    // Entry lines end only at the pair \r\n: the lone \n stays inside "b\nc", and "d" is dropped
    // because no pair follows it.
    EXPECT_EQ(CToDoSource::SplitEntryLines("a\r\nb\nc\r\nd"), (Lines{"a", "b\nc"}));
    // File lines end at \n alone. The \r stays on "a\r", the empty line is kept, and the unended
    // "c" still counts.
    EXPECT_EQ(CToDoSource::SplitFileLines("a\r\nb\n\nc"), (Lines{"a\r", "b", "", "c"}));
    EXPECT_EQ(FromEntry(Fixture("nolastcrlf.entry")), (Lines{"A read task. | /EXPHELP/F203/@"}));
}

TEST_F(Generator, TextsAndLinksAreCutAtTheirLimits) {
    // Both lengths must stay above kMaxText and kMaxLink, or nothing is cut and the test proves
    // nothing.
    const std::string text(2000, 't');
    const std::string link(400, 'l');
    const Lines items = FromLooseFile("<TODOITEM HREF=" + link + ">" + text + "\n");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0], std::string(CToDoSource::kMaxText, 't') + " | " +
                            std::string(CToDoSource::kMaxLink, 'l'));

    // A cut that falls on a blank leaves no blank at the text's end; the
    // limit counts from the first character the text keeps.
    const std::string head(CToDoSource::kMaxText - 1, 'h');
    // Without the two leading blanks, the first kMaxText characters are head and one blank, and
    // trimming that blank leaves head. Had the leading blanks counted towards the limit, the last
    // h would be missing.
    EXPECT_EQ(FromLooseFile("  " + head + " tail\n"), (Lines{head + " | "}));
}

TEST_F(Generator, ExpandedTextPastSixtyFiveThousandCharactersIsReadToTheEnd) {
    std::string bytes;
    // A line is 100 characters plus the digits of its number, so 800 lines come to 82290, well
    // past the 65535 that a 16-bit length can hold.
    for (int i = 0; i < 800; ++i)
        bytes += "<TODOITEM HREF=/FORMSLIST>Task number " + std::to_string(i) + " " +
                 std::string(60, 'x') + "\n";
    WriteFile("TODOITEM.GEN", bytes);
    Bind();
    CToDoItemList list;
    CToDoSource source(&list);
    ASSERT_EQ(source.LoadItems("TODOITEM.GEN"), 1);
    EXPECT_GT(source.GetExpandedText().size(), 65535u);
    ASSERT_EQ(list.GetCount(), 800);
    // The last item is compared in full, as a count alone would not show a text cut short at the
    // end.
    EXPECT_EQ(std::string(list.GetText(799).GetString()),
              "Task number 799 " + std::string(60, 'x'));
}

TEST_F(Generator, ASecondRunRefreshesLinksAndAddsNothing) {
    WriteFile("TODOITEM.GEN", "<TODOITEM HREF=/FORMSLIST>A.\n<TODOITEM HREF=/FORM/2/1>B.\n");
    Bind();
    CToDoItemList list;
    CToDoSource source(&list);
    ASSERT_EQ(source.LoadItems("TODOITEM.GEN"), 1);
    // The link is spoiled and the other item hidden, so that the second run shows which of the two
    // it resets: the link is restored and the hidden state is kept.
    list.GetItem(0)->SetLink("/stale");
    list.GetItem(1)->SetShown(FALSE);
    CToDoListItem* mine = new CToDoListItem;
    mine->SetText("A.");
    mine->SetUserAdded(TRUE);
    list.AddTail(mine);
    // Matching goes by text among the generated items only. "A." and "B." are found again, so the
    // list stays at three items.
    ASSERT_EQ(source.LoadItems("TODOITEM.GEN"), 1);
    // The user's own "A." stays and is not the generated one.
    EXPECT_EQ(Dump(list), (Lines{"A. | /FORMSLIST", "B. | /FORM/2/1", "A. | "}));
    EXPECT_FALSE(list.GetItem(1)->IsShown());

    // A user's item of a text not yet generated gets a generated twin.
    CToDoItemList other;
    CToDoListItem* own = new CToDoListItem;
    own->SetText("B.");
    own->SetUserAdded(TRUE);
    other.AddTail(own);
    CToDoSource second(&other);
    ASSERT_EQ(second.LoadItems("TODOITEM.GEN"), 1);
    // The user's "B." keeps its place and its empty link; the generated items follow it in
    // template order.
    EXPECT_EQ(Dump(other), (Lines{"B. | ", "A. | /FORMSLIST", "B. | /FORM/2/1"}));
}

TEST_F(Generator, ALooseFileWinsOverTheEntry) {
    WriteOvl("QORIVIEW.OVL", {{"ABOUT.TXT", "test file"},
                              {"TODOITEM", "<TODOITEM HREF=/FORMSLIST>\r\nFrom the entry.\r\n"}});
    WriteFile("TODOITEM.GEN", Fixture("loose.gen"));
    Bind();
    // With the state answered as NY, the New York task is expected as well, so a loose template is
    // worked out against the answers like an entry.
    Answers("I0QOTXIN.1.ST1 = NY\n");
    CToDoItemList list;
    CToDoSource source(&list);
    ASSERT_EQ(source.LoadItems("TODOITEM.GEN"), 1);
    // The template name tells which source was used, apart from the texts it gave.
    EXPECT_EQ(source.GetTemplateName(), "TODOITEM.GEN");
    EXPECT_EQ(Dump(list), (Lines{"A task from the loose file. | /EXPHELP/F203/@",
                                 "A New York task from the loose file. | /EXPHELP/STARTCHK/@"}));
}

TEST_F(Generator, AMissingInterviewFileLeavesTheListAndSaysSo) {
    Bind();
    // The interview file is removed and no loose file was written, so neither source is left.
    std::filesystem::remove(Path("QORIVIEW.OVL"));
    CToDoItemList list;
    list.AddItem("Kept.", "/FORMSLIST");
    CToDoSource source(&list);
    EXPECT_EQ(source.LoadItems("TODOITEM.GEN"), 0);
    // Find returns -1 when the text is absent, so any other value means that the message was set.
    EXPECT_NE(holder.GetLastFileMessage().Find("Unable to open interview file"), -1);
    EXPECT_EQ(Dump(list), (Lines{"Kept. | /FORMSLIST"}));
    // A failed run leaves the template name empty, so a caller can't mistake it for a loaded one.
    EXPECT_TRUE(source.GetTemplateName().IsEmpty());

    // No entry in the file is no template either.
    WriteOvl("QORIVIEW.OVL", {{"ABOUT.TXT", "test file"}});
    EXPECT_EQ(source.LoadItems("TODOITEM.GEN"), 0);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST_F(Generator, TheSampleTemplateFollowsTheStartupInterview) {
    WriteOvl("QORIVIEW.OVL", {{"ABOUT.TXT", "test file"}, {"TODOITEM", SampleTemplate()}});
    Bind();
    // The answers must be in place before LoadItems, which picks the tasks by them.
    Answers(kNewYorkCorporation);
    CToDoItemList list;
    CToDoSource source(&list);
    ASSERT_EQ(source.LoadItems("TODOITEM.GEN"), 1);
    const Lines business = Dump(list);
    EXPECT_EQ(
        business,
        (Lines{
            "Read through the whole list before you start. | ",
            "Work through the startup checklist. | /EXPHELP/STARTCHK/@",
            "Keep this list up to date as your plans change. | /EXPHELP/STARTCHK/@",
            "Set up a system for keeping business records and receipts from the first day. | "
            "/EXPHELP/STARTCHK/RECORDS",
            "Put financial controls in place: who signs checks & who keeps the books. | "
            "/EXPHELP/F203/@",
            "Look through the forms list and pick the forms you need. | /FORMSLIST",
            "Apply for an Employer Identification Number before you pay your employees. | "
            "/CInterviewWin/I0QOUSEI.IVW/1/1",
            "Set up payroll records for each employee. | /FORM/2/1",
            "Obtain a Certificate of Authority from New York before you make taxable sales. | "
            "/EXPHELP/STARTCHK/@",
            "Hold the corporation's first board meeting and record the minutes. | "
            "/EXPHELP/F256/@",
        }));
    // With the same answers a second run must give the identical list: the texts are found again
    // and nothing is added or moved.
    ASSERT_EQ(source.LoadItems("TODOITEM.GEN"), 1);
    EXPECT_EQ(Dump(list), business);

    // The answers change: the next run follows them.
    Answers(kCaliforniaSoleProprietor);
    // A fresh list shows what the new answers give by themselves, with none of the earlier run's
    // items in it.
    CToDoItemList other;
    CToDoSource again(&other);
    ASSERT_EQ(again.LoadItems("TODOITEM.GEN"), 1);
    EXPECT_EQ(Dump(other),
              (Lines{
                  "Read through the whole list before you start. | ",
                  "Work through the startup checklist. | /EXPHELP/STARTCHK/@",
                  "Keep this list up to date as your plans change. | /EXPHELP/STARTCHK/@",
                  "Set up a system for keeping business records and receipts from the first day. | "
                  "/EXPHELP/STARTCHK/RECORDS",
                  "Put financial controls in place: who signs checks & who keeps the books. | "
                  "/EXPHELP/F203/@",
                  "Look through the forms list and pick the forms you need. | /FORMSLIST",
                  "Register with the California tax agency for a seller's permit. | "
                  "/EXPHELP/STARTCHK/@",
                  "Open a separate bank account for the business. | /EXPHELP/STARTCHK/@",
              }));

    // The same file after the answers changed (another name, another
    // state): a task both share stays one item.  A text is the item's key,
    // so one that took in an answer would leave its old self behind for
    // good, as nobody may delete a generated item.
    ASSERT_EQ(source.LoadItems("TODOITEM.GEN"), 1);
    // Six of the eight California tasks are already among the ten items and are matched by text,
    // so only two are appended, making twelve. The New York and corporation tasks stay, although
    // the present answers no longer give them.
    Lines both = business;
    both.push_back("Register with the California tax agency for a seller's permit. | "
                   "/EXPHELP/STARTCHK/@");
    both.push_back("Open a separate bank account for the business. | /EXPHELP/STARTCHK/@");
    EXPECT_EQ(Dump(list), both);
}

} // namespace c_to_do_source_test

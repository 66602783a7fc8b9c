/*
 * Drives a form module holder against a fake module object and resource files in the fixture's
 * directory. The tests of loading call Load themselves with an entry function. The others first
 * describe forms to the module, write any resource texts they need, call Bind and then ask the
 * holder for texts, titles and values. Module, holder and directory are shared within a test, so a
 * value set on the module shows in the holder's next answer, and call counts add up from one step
 * to the next.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/testing/HolderFixture.h"

namespace c_form_module_test {

// Module entry function that hands back no object. Load gets it in place of GetFakeModuleObject to
// reach the path where there is nothing to call.
void NullModuleObject(CModuleObject** object) {
    *object = nullptr;
}

// Builds the body of a text entry: each text followed by its NUL, so an empty text is a lone NUL
// that still takes up a place. {"1a", ""} gives the four bytes '1', 'a', 0, 0.
std::string Texts(std::initializer_list<const char*> texts) {
    std::string out;
    for (const char* t : texts)
        out += std::string(t) + '\0';
    return out;
}

using Holder = HolderFixture;

TEST_F(Holder, LoadReadsTheModulesFactsAndOpensTheFiles) {
    // The form numbers expected below are places in this order, counted from 1: I0QOTXIN is
    // second, I0QOAUTO third. None of the four names counts for GetForm1040, which stays 0.
    module.AddForm("I0QOUS10", {1}, 1);
    module.AddForm("I0QOTXIN", {1}, 1);
    module.AddForm("I0QOAUTO", {1}, 1);
    module.AddForm("I0QOUS40", {1}, 1);
    ASSERT_TRUE(holder.Load(GetFakeModuleObject, Dir().c_str()));
    EXPECT_EQ(holder.GetFormCount(), 4);
    EXPECT_EQ(holder.GetInterviewForm(), 2);
    EXPECT_EQ(holder.GetFormAuto(), 3);
    EXPECT_EQ(holder.GetForm1040(), 0);
    EXPECT_STREQ(holder.GetText7(), "C7");
    EXPECT_EQ(module.initCalls, 1);
    EXPECT_TRUE(module.Logged("Reset"));
    ASSERT_NE(holder.GetMainFile(), nullptr);
    EXPECT_TRUE(holder.GetHelpFile()->IsOpen());
    EXPECT_TRUE(holder.GetFormHelpFile()->IsOpen());
    // Load leaves these two files alone; they are opened on demand by OpenInterviewFile and
    // OpenPrintResources.
    EXPECT_EQ(holder.GetInterviewFile(), nullptr);
    EXPECT_EQ(holder.GetPrintFile(), nullptr);
    holder.Unload();
    // Unload must end a module that was started, once, and let go of the files as well.
    EXPECT_EQ(module.termCalls, 1);
    EXPECT_EQ(holder.GetMainFile(), nullptr);
    EXPECT_FALSE(holder.IsLoaded());
}

TEST_F(Holder, TextsTheModuleFillsEndInsideTheirBuffers) {
    module.hostileTexts = true; // writes every byte of a buffer, no end
    ASSERT_TRUE(holder.Load(GetFakeModuleObject, Dir().c_str()));
    // The four-character codes hold four characters and their end.
    EXPECT_STREQ(holder.GetText5(), "XXXX");
    EXPECT_STREQ(holder.GetText63(), "XXXX");
    // Each length is what remains for text once one byte is kept for the NUL, so a result one
    // longer would mean the end was written outside the buffer or not at all.
    EXPECT_EQ(std::strlen(holder.GetText7()), 19u);
    EXPECT_EQ(std::strlen(holder.GetText8()), 24u);
    EXPECT_EQ(std::strlen(holder.GetText19()), 29u);
    EXPECT_EQ(std::strlen(holder.GetText64()), 10u);
    char out[8];
    // Buffers of the caller follow the same rule: 8 bytes hold seven characters and the NUL.
    holder.GetTextValue(1, 1, 1, out, sizeof out);
    EXPECT_STREQ(out, "XXXXXXX");
    holder.GetPersonName2(out, sizeof out);
    EXPECT_STREQ(out, "XXXXXXX");
    // The size passed counts, not the size of the array: 3 leaves room for two characters.
    holder.GetFieldValue(1, 1, 1, 1, out, 3);
    EXPECT_STREQ(out, "XX");
}

TEST_F(Holder, FailedLoadsLeaveNothingBehind) {
    // No interface object: no operation is called.
    EXPECT_FALSE(holder.Load(NullModuleObject, Dir().c_str()));
    EXPECT_FALSE(holder.IsLoaded());

    // Init refuses: the module is not ended, since it never started.
    module.initResult = FALSE;
    EXPECT_FALSE(holder.Load(GetFakeModuleObject, Dir().c_str()));
    // The counts run through the whole test. One call here means that the load without an object
    // never reached Init.
    EXPECT_EQ(module.initCalls, 1);
    EXPECT_EQ(module.termCalls, 0);
    EXPECT_EQ(holder.GetMainFile(), nullptr);

    // A missing file after Init: the message names it, and the module ends.
    module.initResult = TRUE;
    std::filesystem::remove(Dir() + "QORFHELP.OVL");
    EXPECT_FALSE(holder.Load(GetFakeModuleObject, Dir().c_str()));
    EXPECT_EQ(module.termCalls, 1);
    EXPECT_EQ(holder.GetLastFileMessage(), ("Unable to open interview file " + Dir() +
                                            "QORFHELP.OVL.\n\nPlease re-install program.")
                                               .c_str());
    // The main file is dropped too, although it was the help file that could not be opened.
    EXPECT_EQ(holder.GetMainFile(), nullptr);
    EXPECT_EQ(holder.GetHelpFile(), nullptr);

    // A file that exists but is not a resource file fails without a message.
    WriteOvl("QORFHELP.OVL", {});
    // The help file has just been written again, so the main file, forced to 40 bytes, is the one
    // that fails this load.
    std::filesystem::resize_file(Dir() + "QOR.OVL", 40);
    EXPECT_FALSE(holder.Load(GetFakeModuleObject, Dir().c_str()));
    // Either no message or one that does not name this file will do. The text of the load before
    // would also pass, since "QORFHELP.OVL" does not contain "QOR.OVL".
    EXPECT_TRUE(holder.GetLastFileMessage().IsEmpty() ||
                holder.GetLastFileMessage().Find("QOR.OVL") < 0);
}

TEST_F(Holder, OnDemandFilesStayWhileOpensAreOutstanding) {
    Bind();
    ASSERT_TRUE(holder.OpenInterviewFile());
    CResourceFile* reader = holder.GetInterviewFile();
    ASSERT_TRUE(holder.OpenInterviewFile());
    EXPECT_EQ(holder.GetInterviewFile(), reader);
    // A second open shares the reader and raises its count, so two closes are needed before the
    // holder drops it.
    EXPECT_EQ(reader->GetOpenCount(), 2);
    holder.CloseInterviewFile();
    ASSERT_EQ(holder.GetInterviewFile(), reader); // still read by the other open
    // Asking for an entry shows that the reader is still usable after the first close, not merely
    // still pointed to.
    EXPECT_EQ(reader->GetEntrySize("ABOUT.TXT"), 9);
    holder.CloseInterviewFile();
    EXPECT_EQ(holder.GetInterviewFile(), nullptr);
    holder.CloseInterviewFile(); // unpaired close is harmless

    // Print resources follow another rule: closing shuts the file but keeps the reader object, and
    // the next open uses that same object again.
    ASSERT_TRUE(holder.OpenPrintResources());
    reader = holder.GetPrintFile();
    holder.ClosePrintResources();
    EXPECT_EQ(holder.GetPrintFile(), reader); // kept for the next open
    EXPECT_FALSE(reader->IsOpen());
    ASSERT_TRUE(holder.OpenPrintResources());
    EXPECT_TRUE(reader->IsOpen());

    // The interview reader was let go above, so this open has to go to the disk, where the file is
    // now gone.
    std::filesystem::remove(Dir() + "QORIVIEW.OVL");
    EXPECT_FALSE(holder.OpenInterviewFile());
    EXPECT_EQ(holder.GetLastFileMessage(), ("Unable to open interview file " + Dir() +
                                            "QORIVIEW.OVL.\n\nPlease re-install program.")
                                               .c_str());
}

TEST_F(Holder, FormAndFieldTexts) {
    // The list gives the number of fields of each type, from type 1: two of type 1, one of type 2.
    // Line texts are found by counting through these, as the cases below show.
    const WORD form = module.AddForm("I0QOUSAA", {2, 1}, 1);
    module.AddForm("I0QOUSBB", {1}, 1);
    WriteOvl("QOR.OVL", {{"LDSHFMDS", Texts({"First form", "Second form"})},
                         {"LINE1", Texts({"1a", "  2b", "", "3 total"})},
                         {"FHELP1", Texts({"FORMTOPIC", "", "FIELDTOPIC"})},
                         {"FRMNAMES", Texts({"A", "B   two  spaces", "", "hidden"})}});
    Bind();

    CString out = "old";
    holder.GetFormDescription(2, out);
    EXPECT_EQ(out, "Second form");
    // A number past the last description clears the string instead of leaving "Second form" in it.
    holder.GetFormDescription(3, out);
    EXPECT_EQ(out, "");

    // What three calls give for one field. GetFieldLine returns the text as stored and clears the
    // string when there is none; the other two drop leading spaces and leave the string alone when
    // there is none.
    struct Line {
        BYTE type;
        WORD field;
        const char* line;
        const char* caption;
        const char* text;
    };
    // A text's place is the number of fields of the earlier types plus the field number. Type 2,
    // field 2 is 2 + 2 = 4, "3 total"; type 3, field 2 is 3 + 2 = 5, past the four texts. An
    // indented text is captioned "line for", others "line".
    const Line lines[] = {
        {1, 1, "1a", "line 1a", "1a"},
        {1, 2, "  2b", "line for 2b", "2b"},
        {2, 1, "", "unchanged", "unchanged"}, // third text is empty
        {2, 2, "3 total", "line 3 total", "3 total"},
        {3, 2, "", "unchanged", "unchanged"}, // past the last text
        {0, 1, "", "unchanged", "unchanged"},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(testing::Message() << int(l.type) << "/" << l.field);
        holder.GetFieldLine(form, l.type, l.field, out);
        EXPECT_EQ(out, l.line);
        out = "unchanged";
        holder.GetLineCaption(form, l.type, l.field, out);
        EXPECT_EQ(out, l.caption);
        out = "unchanged";
        holder.GetFormLineText(form, l.type, l.field, out);
        EXPECT_EQ(out, l.text);
    }

    // FHELP1 holds the form's own topic first and then one text per field, so field 2 takes the
    // third text.
    holder.GetFormHelpTopic(form, 2);
    EXPECT_EQ(holder.GetCurrentHelpTopic(), "FIELDTOPIC");
    holder.GetFormHelpTopic(form, 1); // an empty text gives the form's topic
    EXPECT_EQ(holder.GetCurrentHelpTopic(), "FORMTOPIC");
    // Sets the field's topic again, so that the three calls after it have something they must
    // leave unchanged.
    holder.GetFormHelpTopic(form, 2);
    holder.GetFormHelpTopic(2, 1); // no entry: unchanged
    holder.GetFormHelpTopic(form, 2049);
    holder.GetFormHelpTopic(0, 0);
    EXPECT_EQ(holder.GetCurrentHelpTopic(), "FIELDTOPIC");

    holder.GetFormNameText(2, out);
    EXPECT_EQ(out, "B   two  spaces");
    holder.GetFormNameTextSingleSpaced(2, out);
    EXPECT_EQ(out, "B two spaces");
    // Names are counted from 1, yet 0 gives the first one too.
    holder.GetFormNameText(0, out);
    EXPECT_EQ(out, "A");
    holder.GetFormNameText(3, out); // the run ends at the empty text
    EXPECT_EQ(out, "");
}

// Advice pages keep their own path; every other topic is a form-help page.
TEST(FormHelp, TopicsBecomeTheirNavigatorPaths) {
    // An empty topic stays empty instead of becoming a bare "/FORMHELP/". EXPHEL is one letter
    // short of the advice prefix and so counts as a form-help page.
    struct Case {
        const char* topic;
        const char* path;
    };
    const Case cases[] = {{"", ""},
                          {"EXPHELP/F203", "/EXPHELP/F203"},
                          {"I0QOUSPL", "/FORMHELP/I0QOUSPL"},
                          {"I0QOUSPL#L6", "/FORMHELP/I0QOUSPL#L6"},
                          {"EXPHEL", "/FORMHELP/EXPHEL"}};
    for (const Case& c : cases)
        EXPECT_EQ(CFormModule::FormHelpPath(c.topic), c.path) << c.topic;
}

TEST_F(Holder, CopyTitles) {
    // Two copies for the first person, one for the spouse and one joint. Titles number the copies
    // within their group, so copy 3 of the form is the spouse's "Copy 1".
    const WORD persons = module.AddForm("I0QOUSPP", {1}, 2, 1, 1);
    const WORD plain = module.AddForm("I0QOUSQQ", {1}, 0);
    const WORD single = module.AddForm("I0QOUSRR", {1}, 0);
    // Form numbers start at 1 and this array at 0. A form with one plain copy gets no copy number
    // in its title.
    module.forms[plain - 1].plainCopies = 3;
    module.forms[single - 1].plainCopies = 1;
    WriteOvl("QOR.OVL", {{"LDSHFMDS", Texts({"Persons", "Plain", "Single"})}});
    Bind();
    // Only the first person has a name; a spouse without one is titled "Spouse".
    module.person1 = "Ann";
    module.surname1 = "Lee";
    struct Case {
        WORD form;
        BYTE copy;
        // Longest title wanted, or -1 for no limit from the caller. 12 keeps "Persons, Cop",
        // exactly twelve characters.
        int max;
        const char* title;
    };
    const Case cases[] = {
        {persons, 2, -1, "Persons, Copy 2  Ann Lee"},
        {persons, 3, -1, "Persons, Copy 1  Spouse"},
        {persons, 4, -1, "Persons, Copy 1  Joint"},
        {persons, 2, 12, "Persons, Cop"},
        {plain, 3, -1, "Plain, Copy 3"},
        {single, 1, -1, "Single"},
    };
    CString out;
    for (const auto& c : cases) {
        holder.GetFormCopyTitle(c.form, c.copy, out, c.max);
        EXPECT_EQ(out, c.title);
    }
    // An empty first name is enough to bring back the general word, even though the surname is
    // still "Lee".
    module.person1 = "";
    holder.GetFormCopyTitle(persons, 1, out, -1);
    EXPECT_EQ(out, "Persons, Copy 1  Taxpayer");
    module.person2 = std::string(200, 'N');
    module.surname2 = std::string(200, 'S');
    holder.GetFormCopyTitle(persons, 3, out, -1);
    // Even without a limit the title stops at 99 characters. "Persons, Copy 1  " takes 17 of them,
    // so three N complete the first 20.
    EXPECT_EQ(out.GetLength(), 99);
    EXPECT_EQ(out.Left(20), "Persons, Copy 1  NNN");
}

TEST_F(Holder, FieldValueTexts) {
    const WORD form = module.AddForm("I0QOUSAA", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 2, 1);
    Bind();
    module.SetText(form, 1, 1, 1, "text");
    // Numbers are handed over unsigned, but this one must come back as "-5".
    module.SetNumber(form, 1, 2, 1, static_cast<DWORD>(-5));
    // A date is held as a number of days: 146157 is 400 years (146097 days) and 60 days after
    // 1/1/1600, which gives 3/1/2000.
    module.SetNumber(form, 1, 3, 1, 146157);
    module.SetText(form, 1, 4, 1, "123456789");
    module.SetNumber(form, 1, 5, 1, 1);
    module.SetText(form, 1, 8, 1, "Retail");
    module.SetNumber(form, 1, 9, 1, 150);
    module.SetNumber(form, 2, 2, 1, 10);
    module.SetNumber(form, 3, 2, 1, 100);
    struct Case {
        // Numbers above 1000 ask for totals over copies: 1001 adds the first person's two, -5 + 10
        // = 5; 1002 gives the spouse's 100; 1004 adds all three, 105. A text has no total and
        // gives an empty string.
        WORD copy;
        BYTE type;
        const char* text;
    };
    const Case cases[] = {
        {1, 1, "text"}, {1, 2, "-5"},     {1, 3, "3/1/2000"}, {1, 4, "123456789"}, {1, 5, "1"},
        {1, 6, "0"},    {1, 8, "Retail"}, {1, 9, "150"},      {2, 3, ""},          {1, 11, ""},
        {1001, 2, "5"}, {1002, 2, "100"}, {1004, 2, "105"},   {1001, 1, ""},
    };
    CString out;
    for (const auto& c : cases) {
        // Old content shows whether a field without a value really clears the string.
        out = "old";
        holder.GetFieldValueText(form, c.copy, c.type, 1, out);
        EXPECT_EQ(out, c.text) << c.copy << "/" << int(c.type);
    }
}

// Each field type's value reaches the module through that type's own setter;
// a type without one stores nothing.
TEST_F(Holder, SetFieldValueStoresThroughTheSetterOfTheFieldsType) {
    module.AddForm("I0QOUS10", {1}, 1);
    Bind();
    // For these four types the value passed is a pointer to a text; for the rest it is the number
    // itself.
    const auto isText = [](BYTE type) {
        return type == FIELD_TEXT || type == FIELD_SSN || type == FIELD_PHONE || type == FIELD_PICK;
    };
    // Sized once and indexed by type, so no string moves while the module may still hold a pointer
    // to it. Place 0 is unused.
    std::vector<std::string> texts(FIELD_TYPE_LAST + 1);
    for (BYTE type = FIELD_TEXT; type <= FIELD_TYPE_LAST; ++type) {
        // A different value for each type, such as 22 for type 2, makes a call to the wrong setter
        // visible.
        texts[type] = std::to_string(type * 11);
        const DWORD_PTR value = isText(type) ? reinterpret_cast<DWORD_PTR>(texts[type].c_str())
                                             : static_cast<DWORD_PTR>(type * 11);
        EXPECT_TRUE(holder.SetFieldValue(1, 1, type, 3, value)) << int(type);
    }
    // Reading starts after the last store, so a store that overwrote another type's value would be
    // noticed.
    for (BYTE type = FIELD_TEXT; type <= FIELD_TYPE_LAST; ++type) {
        char out[32] = {};
        holder.GetFieldValue(1, 1, type, 3, out, sizeof out);
        EXPECT_EQ(std::string(out), texts[type]) << int(type);
    }
    for (BYTE type : {BYTE{0}, BYTE{FIELD_STATUS}, BYTE{0xFF}})
        EXPECT_FALSE(holder.SetFieldValue(1, 1, type, 4, 5)) << int(type);
}

} // namespace c_form_module_test

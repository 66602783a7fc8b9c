/*
 * Checks how a CBusinessProfile turns form answers into facts and how ExpandMacros rewrites text
 * lines with them. The fixture sets up an interview form, a second form for the field tags and a
 * file of pick lists; a test sets its answers, calls Load and then expands lines. ExpandMacros
 * takes one line at a time while the profile remembers the open conditional blocks, so the order
 * of lines matters and a block left open would affect the lines after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/CBusinessProfile.h"
#include "app/testing/HolderFixture.h"

namespace c_business_profile_test {

struct LineCase {
    const char* in;
    const char* out;
};

// Runs every case through the same profile, so the cases must not leave a conditional block open
// for the next one.
template <size_t N> void ExpectLines(CBusinessProfile& profile, const LineCase (&cases)[N]) {
    for (const auto& c : cases) {
        CString line(c.in);
        profile.ExpandMacros(line);
        EXPECT_EQ(line, c.out) << c.in;
    }
}

// Joins the texts with a NUL after each, the last included: "Retail" and "Other" become
// "Retail\0Other\0". The NUL is added as a character because a C string would end before it.
std::string Texts(std::initializer_list<const char*> texts) {
    std::string out;
    for (const char* t : texts)
        out += std::string(t) + '\0';
    return out;
}

class Profile : public HolderFixture {
protected:
    void SetUp() override {
        HolderFixture::SetUp();
        // Form and field ids count from 1 here, which is why Answer subtracts 1 before indexing
        // the module's vectors.
        m_form = module.AddForm("I0QOTXIN", {}, 1);
        Field("ST1", FIELD_PICK, 2);
        Field("A6", FIELD_TEXT);
        Field("A82", FIELD_PICK, 5);
        for (const char* f : {"A110", "A111", "A112", "A113", "A114", "A115"})
            Field(f, FIELD_CHECK);
        for (const char* f : {"A122", "A123", "A124"})
            Field(f, FIELD_CHECK);
        Field("A118", FIELD_NUMBER);
        for (const char* f : {"A108", "OA1", "A127", "A125", "A116"})
            Field(f, FIELD_CHECK);
        m_other = module.AddForm("I0QOUSAA", {}, 2);
        // The last argument makes this a number with two decimals: a stored 12345 is expected to
        // show as 123.45.
        m_amount = module.AddField(m_other, "AMOUNT", FIELD_NUMBER, 2);
        m_ssn = module.AddField(m_other, "SSN", FIELD_SSN);
        m_phone = module.AddField(m_other, "PHONE", FIELD_PHONE);
        m_note = module.AddField(m_other, "NOTE", FIELD_TEXT);
        // The first text of each list is its heading, and the choices follow. "Service" is the
        // second choice of PICK5, which matches the business code 2 expected after Load. A text
        // before the colon is the stored answer, as with "NY", and for states the text after it is
        // the name shown.
        WriteOvl("QOR.OVL",
                 {{"PICK2", Texts({"Select a State", "NJ: New Jersey", "NY: New York"})},
                  {"PICK5", Texts({"Business type", "Retail", "Service: Any services", "Other"})}});
        Bind();
    }

    // Keeps the new field's id under its name, so that Answer can find the type and number the
    // module gave it.
    void Field(const char* name, BYTE type, WORD range = 0) {
        m_ids[name] = module.AddField(m_form, name, type, range);
    }
    // Sets an answer of the Startup Interview, copy 1.
    void Answer(const char* name, const std::string& text) {
        const auto& f = module.forms[m_form - 1].fields[m_ids[name] - 1];
        module.SetText(m_form, 1, f.type, f.number, text);
    }
    void Answer(const char* name, DWORD number) {
        const auto& f = module.forms[m_form - 1].fields[m_ids[name] - 1];
        module.SetNumber(m_form, 1, f.type, f.number, number);
    }
    // A set of answers that fills most facts. A112 is the third of the checks A110 to A115 and
    // gives entity 3, and A123 is the second of A122 to A124 and gives gross receipts class 2.
    void AnswerAll() {
        Answer("ST1", "NY");
        Answer("A6", "A&B <Co>");
        Answer("A82", "Service");
        Answer("A112", 1);
        Answer("A123", 1);
        Answer("A118", 12);
        Answer("A108", 1);
        Answer("A127", 1);
        Answer("A116", 1);
    }
    // Expands the lines in order through one profile and returns one result for each, so that a
    // result's index is its line's index. A hidden line comes back as an empty string, not left
    // out.
    std::vector<std::string> Expand(CBusinessProfile& profile,
                                    const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const auto& l : lines) {
            CString line(l.c_str());
            profile.ExpandMacros(line);
            out.push_back(line.str());
        }
        return out;
    }

    WORD m_form = 0, m_other = 0, m_amount = 0, m_ssn = 0, m_phone = 0, m_note = 0;
    std::map<std::string, WORD> m_ids;
};

TEST_F(Profile, LoadTurnsAnswersIntoFacts) {
    AnswerAll();
    CBusinessProfile profile;
    profile.Load(0, 0);
    EXPECT_EQ(profile.GetStateCode(), "NY");
    EXPECT_EQ(profile.GetStateName(), "New York");
    // The special characters are escaped when the fact is loaded, and the escapes carry no closing
    // semicolon.
    EXPECT_EQ(profile.GetCompanyName(), "A&ampB &ltCo&gt");
    EXPECT_EQ(profile.GetBusinessType(), "Service");
    EXPECT_EQ(profile.GetBusinessCode(), 2);
    EXPECT_EQ(profile.GetEntity(), 3);
    EXPECT_EQ(profile.GetEntityName(), "Corporation");
    EXPECT_EQ(profile.GetGrossReceiptsClass(), 2);
    EXPECT_EQ(profile.GetGrossReceiptsText(), "over 5 million and under 10 million");
    EXPECT_EQ(profile.GetEmployees(), 12);
    EXPECT_TRUE(profile.IsBusinessExisting());
    EXPECT_FALSE(profile.IsSoleOwner());
    EXPECT_TRUE(profile.IsExporting());
    EXPECT_FALSE(profile.HasInventories());
    EXPECT_TRUE(profile.IsCloselyHeldCorporation());

    // Closely held needs a corporation.
    Answer("A112", 0u);
    Answer("A110", 1);
    // Loading the same profile again must replace the earlier entity. A116 is still checked, so
    // the closely held fact turns false only because the entity is no longer a corporation.
    profile.Load(0, 0);
    EXPECT_EQ(profile.GetEntityName(), "Sole Proprietor");
    EXPECT_FALSE(profile.IsCloselyHeldCorporation());
}

TEST_F(Profile, WithoutAnswersTheFactsAreEmpty) {
    Answer("ST1", "ZZ"); // not in the list
    CBusinessProfile profile;
    profile.Load(0, 0);
    // An unknown code gives a phrase that still reads well in a sentence, and {STATE} inserts the
    // same phrase.
    EXPECT_EQ(profile.GetStateName(), "your state");
    EXPECT_EQ(profile.GetEntity(), 0);
    EXPECT_EQ(profile.GetEntityName(), "");
    EXPECT_EQ(profile.GetBusinessCode(), 0);
    std::vector<std::string> lines = {"In {STATE} with {EMPLOYEES} people as {ENTITY}."};
    EXPECT_EQ(Expand(profile, lines),
              (std::vector<std::string>{"In your state with 0 people as ."}));
}

TEST_F(Profile, PlaceholdersAndFieldTags) {
    AnswerAll();
    module.SetNumber(m_other, 2, FIELD_NUMBER, 1, 12345);
    module.SetText(m_other, 1, FIELD_SSN, 1, "123456789");
    module.SetText(m_other, 1, FIELD_PHONE, 1, "5551234567");
    module.SetText(m_other, 1, FIELD_TEXT, 1, "x<y");
    // The size 25 counts the text without a terminating NUL. The value is stored under "TFD_" plus
    // the name that the tag gives, so NAME=PLAN reads TFD_PLAN.
    values.SetValue("TFD_PLAN", "line one\r\nline two & more", 25);
    CBusinessProfile profile;
    profile.Load(0, 0);
    // A field tag names form, copy and field: I0QOUSAA.2.AMOUNT reads copy 2. Digits stored bare
    // come out punctuated by field type, line breaks become <BR>, and a known tag that finds
    // nothing disappears, whereas an unknown one stays as written.
    const LineCase cases[] = {
        {"{COMPANY} in {STATE}, {STATE}", "A&ampB &ltCo&gt in New York, New York"},
        {"{BUSINESS_TYPE}/{ENTITY}/{GROSS_RECEIPTS}/{EMPLOYEES}",
         "Service/Corporation/over 5 million and under 10 million/12"},
        {"Amount: {FORM FIELD=I0QOUSAA.2.AMOUNT}.", "Amount: 123.45."},
        {"{FORM FIELD=I0QOUSAA.1.SSN} {FORM FIELD=I0QOUSAA.1.PHONE}", "123-45-6789 (555)123-4567"},
        {"[{FORM FIELD=I0QOUSAA.1.NOTE}]", "[x&lty]"},
        {"[{FORM FIELD=\"I0QOUSAA.1.NOTE\" STYLE=bold}]", "[x&lty]"},
        {"[{FORM STYLE=bold}]", "[]"},
        // A field that does not resolve shows nothing: form 0 is never asked.
        {"[{FORM FIELD=I0QOUSAA.1.NOSUCH}]", "[]"},
        {"{TEXTFIELD NAME=PLAN}", "line one <BR>line two &amp more"},
        {"[{TEXTFIELD NAME=MISSING}{TEXTFIELD}]", "[]"},
        {"{UNKNOWN} stays", "{UNKNOWN} stays"},
    };
    ExpectLines(profile, cases);
}

// Answers and field values are inserted as text: a tag inside them is never
// expanded, and a tag without its closing brace stays as it is.
TEST_F(Profile, HostileAnswersAreInsertedAsText) {
    Answer("A6", "{EMPLOYEES}{FORM FIELD=I0QOTXIN.1.A6}");
    Answer("A118", 7);
    // The value contains the very tag that inserts it, so expanding inserted text again would find
    // the same tag each time.
    values.SetValue("TFD_SELF", "{TEXTFIELD NAME=SELF}", 21);
    module.SetText(m_other, 1, FIELD_TEXT, 1, "{FORM FIELD=I0QOUSAA.1.NOTE}");
    CBusinessProfile profile;
    profile.Load(0, 0);
    // The last two lines have an unclosed tag. In the first of them the complete {EMPLOYEES}
    // before it is still replaced, by 7.
    const LineCase cases[] = {
        {"{COMPANY}", "{EMPLOYEES}{FORM FIELD=I0QOTXIN.1.A6}"},
        {"{TEXTFIELD NAME=SELF}!", "{TEXTFIELD NAME=SELF}!"},
        {"{FORM FIELD=I0QOUSAA.1.NOTE}", "{FORM FIELD=I0QOUSAA.1.NOTE}"},
        {"{EMPLOYEES} {FORM FIELD=I0QOUSAA.1.NOTE", "7 {FORM FIELD=I0QOUSAA.1.NOTE"},
        {"a {TEXTFIELD NAME=SELF", "a {TEXTFIELD NAME=SELF"},
    };
    ExpectLines(profile, cases);
}

TEST_F(Profile, ConditionalBlocks) {
    AnswerAll();
    module.SetNumber(m_other, 1, FIELD_NUMBER, 1, 5);
    module.SetText(m_other, 1, FIELD_TEXT, 1, "x");
    values.SetValue("TFD_GOAL", "grow", 4);
    // Present but of zero length, so that IF TEXTFIELD=EMPTY can be told apart from NONE, which
    // has no value at all; both hide the block.
    values.SetValue("TFD_EMPTY", "", 0);
    CBusinessProfile profile;
    profile.Load(0, 0);
    struct Case {
        const char* tag;
        bool shown;
    };
    // Unknown parts do not all fall the same way: an unknown operator hides the block, while an
    // unknown keyword or an IF without a condition shows it. The amount and the note are set in
    // copy 1 of I0QOUSAA only, so the FIELD and FORMSAVED tests succeed for copy 1 and fail for
    // copy 2.
    const Case cases[] = {
        {"{IFSTATES STATES=\"NJ NY\"}", true},
        {"{IFSTATES STATES=CA}", false},
        {"{IFNOTSTATES STATES=CA}", true},
        {"{IFNOTSTATES STATES=NY}", false},
        {"{IF CONDITION=\"EMPLOYEES >= 12\"}", true},
        {"{IF CONDITION=\"EMPLOYEES > 12\"}", false},
        {"{IF CONDITION=\"EMPLOYEES < 13\"}", true},
        {"{IF CONDITION=\"EMPLOYEES <= 11\"}", false},
        {"{IF CONDITION=\"EMPLOYEES != 12\"}", false},
        {"{IF CONDITION=\"EMPLOYEES =< 12\"}", false}, // unknown operator
        {"{IF CONDITION=\"BUSINESS_CODE = 2\"}", true},
        {"{IF CONDITION=\"GROSS = OVER_$5_MIL_AND_UNDER_$10_MIL\"}", true},
        {"{IF CONDITION=\"GROSS != $5_MIL_OR_UNDER\"}", true},
        {"{IF CONDITION=\"GROSS >= $5_MIL_OR_UNDER\"}", false}, // equality only
        {"{IF CONDITION=\"ENTITY = CORP\"}", true},
        {"{IF CONDITION=\"ENTITY = S_CORP\"}", false},
        {"{IF CONDITION=\"BUSINESS_EXISTS = 1\"}", true},
        {"{IF CONDITION=\"SOLE_OWNER = 1\"}", false},
        {"{IF CONDITION=\"CLOSELY-HELD_C_CORP != 0\"}", true},
        {"{IF CONDITION=\"EXPORTS = 1\"}", true},
        {"{IF CONDITION=\"INVENTORIES = 0\"}", true},
        {"{IF CONDITION=\"COLOUR = BLUE\"}", true}, // unknown keyword
        {"{IF TEXTFIELD=GOAL}", true},
        {"{IF TEXTFIELD=EMPTY}", false},
        {"{IF TEXTFIELD=NONE}", false},
        {"{IF FIELD=I0QOUSAA.1.AMOUNT}", true},
        {"{IF FIELD=I0QOUSAA.2.AMOUNT}", false},
        {"{IF FORMSAVED=I0QOUSAA.1}", true},
        {"{IF FORMSAVED=I0QOUSAA.2}", false},
        {"{IF FORMNOTSAVED=I0QOUSAA.2}", true},
        {"{IF FORMSAVED=NOFORM.1}", false},
        {"{IF}", true},
        {"{IF XCONDITION=\"EMPLOYEES = 0\"}", true}, // the name must stand alone
    };
    for (const auto& c : cases) {
        // The tag lines themselves expand to nothing, so only the body differs between cases.
        // "after" must show even when the block was hidden, which proves that {ENDIF} closed it.
        const auto out = Expand(profile, {c.tag, "body", "{ENDIF}", "after"});
        EXPECT_EQ(out, (std::vector<std::string>{"", c.shown ? "body" : "", "", "after"})) << c.tag;
        // Every case shares this profile, so a level left over here would distort the following
        // ones.
        EXPECT_EQ(profile.GetDepth(), 0);
    }
}

TEST_F(Profile, NestedBlocksInsideHiddenOnesStayHidden) {
    CBusinessProfile profile;
    profile.Load(0, 0); // no state known
    // The inner {IF} would show its body if it stood alone, but it inherits the hidden state, and
    // its {ENDIF} closes only the inner level, so "hidden again" stays hidden. The second {ENDIF}
    // near the end has no open block and must do nothing, since "shown" follows it.
    const auto out = Expand(profile, {
                                         "{IFSTATES STATES=NY}",
                                         "hidden",
                                         "{IF}",
                                         "still hidden",
                                         "{ENDIF}",
                                         "hidden again",
                                         "{ENDIF}",
                                         "{IFNOTSTATES STATES=\"NY CA\"}",
                                         "no state known",
                                         "{ENDIF}",
                                         "{ENDIF}",
                                         "shown",
                                     });
    EXPECT_EQ(out, (std::vector<std::string>{"", "", "", "", "", "", "", "", "no state known", "",
                                             "", "shown"}));
}

TEST_F(Profile, TheStackHoldsSixtyFourLevels) {
    CBusinessProfile profile;
    profile.Load(0, 0);
    // Indexes 0 to 63 open the 64 levels. After them come "level 64" at 64, one {IF} too many at
    // 65, its body at 66, its {ENDIF} at 67 and "back at 64" at 68.
    std::vector<std::string> lines(64, "{IF}");
    lines.push_back("level 64");
    lines.push_back("{IF}");
    lines.push_back("level 65");
    lines.push_back("{ENDIF}");
    lines.push_back("back at 64");
    const auto out = Expand(profile, lines);
    EXPECT_EQ(out[64], "level 64");
    EXPECT_EQ(out[66], ""); // beyond the stack: hidden, never written past it
    EXPECT_EQ(out[68], "back at 64");
    // The {ENDIF} at index 67 must be matched with the {IF} that found no room; if it closed a
    // stored level instead, the depth would be 63.
    EXPECT_EQ(profile.GetDepth(), 64);
    // Seventy closings against 64 open levels: the six extra ones must leave the depth at 0 rather
    // than take it below.
    for (int i = 0; i < 70; ++i)
        Expand(profile, {"{ENDIF}"});
    EXPECT_EQ(profile.GetDepth(), 0);
    // With every level closed, ordinary text passes through unchanged again.
    EXPECT_EQ(Expand(profile, {"plain"}), std::vector<std::string>{"plain"});
}

} // namespace c_business_profile_test

/*
 * Checks how interview answers are checked, stored in form fields or document values, read back,
 * and used to choose the next question. The first tests call the text helpers and the pick list
 * directly. The others use the Answers fixture, which loads a fake form module, binds a document
 * to it and gives both to one script object. Stores then show up in three places: the fake's data,
 * its call log and the count of modifications. Tests of the question path write a small script to
 * a scratch directory and parse it before asking for questions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "app/testing/FakeModule.h"
#include "app/testing/ResourceFiles.h"
#include "controls/util/DaySerial.h"
#include "pages/CInterviewScript.h"
#include "pages/InterviewAnswerText.h"
#include "pages/InterviewPickList.h"
#include "platform/testing/ScratchRoot.h"

namespace interview_answers_test {

// A fake module that also records the calls an answer makes after storing.
class LoggingModule : public FakeModule {
public:
    // The overrides write to the same log as the fake's setters, so a test can compare the order
    // of stores and notifications in one list.
    void FieldChanged(WORD form, BYTE copy, WORD field) override {
        log.push_back(Key("Changed", form, copy, field));
    }
    void SetFieldFlag(WORD form, BYTE copy, BYTE type, WORD field, BYTE op, DWORD value) override {
        // std::to_string turns the BYTE into its number; appended as it is, it would go in as a
        // single character.
        log.push_back(Key("Flag", form, copy, type, field) + " " + std::to_string(op) + " " +
                      std::to_string(value));
    }
    void FormOp(BYTE op, WORD form, BYTE copy, DWORD flag) override {
        log.push_back(Key("FormOp", op, form, copy, static_cast<int>(flag)));
    }
};

// Form 1 "I0QOTEST" holds one field of each type, named by type, plus a
// group of three option marks whose ring the tests set.
class Answers : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs the writable buffer of a
        // std::string, and the finished name is taken from the same string afterwards.
        std::string pattern = (ScratchRoot() / "qor_ivans_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        WriteBareOvlFiles(
            m_dir, {"QOR.OVL", "QOREHELP.OVL", "QORFHELP.OVL", "QORIVIEW.OVL", "QORPRT.OVL"});
        m_form = module.AddForm("I0QOTEST", {}, 1);
        // The order matters: stored values are looked up by type and by number within the type.
        // WHOLE and CENTS are numbers 1 and 2 of type 2, and OPTA to OPTC are 1 to 3 of type 6.
        // The last argument of the number and percent fields is their count of implied decimal
        // places.
        module.AddField(m_form, "TEXT", FIELD_TEXT);
        module.AddField(m_form, "WHOLE", FIELD_NUMBER, 0);
        module.AddField(m_form, "CENTS", FIELD_NUMBER, 2);
        module.AddField(m_form, "DATE", FIELD_DATE);
        module.AddField(m_form, "SSN", FIELD_SSN);
        module.AddField(m_form, "CHECK", FIELD_CHECK);
        m_a = module.AddField(m_form, "OPTA", FIELD_CHECK2);
        m_b = module.AddField(m_form, "OPTB", FIELD_CHECK2);
        m_c = module.AddField(m_form, "OPTC", FIELD_CHECK2);
        module.AddField(m_form, "PHONE", FIELD_PHONE);
        module.AddField(m_form, "PICK", FIELD_PICK, 5);
        module.AddField(m_form, "RATE", FIELD_PERCENT, 2);
        // Closes the ring: A leads to B, B to C and C back to A.
        SetRing(m_b, m_c, m_a);
        CurrentFakeModule() = &module;
        // The module that was set before is kept so that TearDown can put it back.
        m_previous = CFormModule::SetFormModule(&holder);
        ASSERT_TRUE(holder.Load(GetFakeModuleObject, (m_dir.string() + "/").c_str()));
        holder.BindDocument(&values);
        // Counts the script's reports of a change, so tests can tell one modification from none or
        // several.
        script.SetDocumentValues(&values, [this] { ++modified; });
    }
    // Undoes SetUp: the holder is unloaded while the fake is still current, and the directory goes
    // last.
    void TearDown() override {
        holder.Unload();
        CFormModule::SetFormModule(m_previous);
        CurrentFakeModule() = nullptr;
        std::filesystem::remove_all(m_dir);
    }

    // The next field of each of OPTA, OPTB and OPTC.
    void SetRing(WORD afterA, WORD afterB, WORD afterC) {
        // Forms and fields are numbered from 1 but kept from index 0. The numbers are stored
        // unchecked, which lets a test build rings that end at 0 or point outside the form.
        auto& fields = module.forms[m_form - 1].fields;
        fields[m_a - 1].range = afterA;
        fields[m_b - 1].range = afterB;
        fields[m_c - 1].range = afterC;
    }
    InterviewInput Input(const char* field) {
        InterviewInput input;
        ParseFieldReference(input.field, (std::string("I0QOTEST.1.") + field).c_str(), 1, 0);
        // A form of 0 means the reference did not resolve, so a misspelt field name is reported
        // here and not as a puzzling store failure later.
        EXPECT_NE(input.field.form, 0) << field;
        return input;
    }
    // An input with a name and no form field; its answer is kept in the document under "TFD_" and
    // the name.
    InterviewInput TextFieldInput(const char* name) {
        InterviewInput input;
        input.textField = name;
        return input;
    }
    // Puts the script through a real file because Read takes a path. The file name also becomes
    // part of the progress keys, so tests of those keys pass their own.
    int Parse(const std::string& text, WORD form = 1, BYTE copy = 1,
              const char* name = "TEST.IVW") {
        const auto path = m_dir / name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Read opens it.
        std::ofstream(path, std::ios::binary) << text;
        EXPECT_EQ(script.Read(path.string().c_str()), 1);
        script.SetFormCopy(form, copy);
        return script.Parse();
    }
    LoggingModule::Copy& Data() { return module.At(m_form, 1); }
    // Returns a reference, so tests use it both to plant a value without the script and to check
    // what the script stored.
    DWORD& Num(int type, int number) { return Data().numbers[{type, number}]; }
    std::string& Txt(int type, int number) { return Data().texts[{type, number}]; }

    LoggingModule module;
    CFormModule holder;
    CQORDataObject values;
    CInterviewScript script;
    int modified = 0;
    WORD m_form = 0, m_a = 0, m_b = 0, m_c = 0;

private:
    std::filesystem::path m_dir;
    CFormModule* m_previous = nullptr;
};

// The result is a whole number holding the implied places: "12.345" with 2 places is 1234.5,
// rounded away from zero to 1235. "21474836.47" just fits a LONG as 2147483647, and one cent more
// is refused. Brackets or a minus make the number negative. Text without digits reads as 0 and
// succeeds, so refusing it is left to InterviewAnswerProblem.
TEST(InterviewNumberOfText, ShiftsTheImpliedPlacesAndRoundsHalfAway) {
    const struct {
        const char* text;
        WORD decimals;
        BOOL ok;
        LONG value;
    } cases[] = {
        {"12.345", 2, TRUE, 1235},
        {"-12.345", 2, TRUE, -1235},
        {"12", 2, TRUE, 1200},
        {"", 2, TRUE, 0},
        {".5", 2, TRUE, 50},
        {"abc", 2, TRUE, 0},
        {"12.5", 0, TRUE, 13},
        {"-12.5", 0, TRUE, -13},
        {"0.005", 2, TRUE, 1},
        {"99999999999", 2, FALSE, 0},
        {"99999999999", 0, FALSE, 0},
        {"21474836.47", 2, TRUE, 2147483647},
        {"21474836.48", 2, FALSE, 0},
        {"inf", 0, FALSE, 0},
        {"nan", 2, FALSE, 0},
        // Amounts as they are copied from a statement keep every digit.
        {"1,234.56", 2, TRUE, 123456},
        {"$24,500.00", 2, TRUE, 2450000},
        {"-$1,234.56", 2, TRUE, -123456},
        {"$-1,234.56", 2, TRUE, -123456},
        {"(1,234.56)", 2, TRUE, -123456},
        {" 12 345.67 ", 2, TRUE, 1234567},
        {"9,999,999", 0, TRUE, 9999999},
        {"$(12.50)", 2, TRUE, -1250},
        {"7.65%", 2, TRUE, 765},
        {"15%", 2, TRUE, 1500},
    };
    for (const auto& c : cases) {
        // A value that no row expects, so a refused text must be seen to leave the caller's number
        // alone.
        LONG value = -7;
        EXPECT_EQ(InterviewNumberOfText(c.text, c.decimals, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -7) << c.text << " with " << c.decimals;
    }
}

// An empty result means the answer is accepted. The limit applies after the implied places are
// added: with 2 places "99999.99" becomes 9999999 and passes, while "100000" becomes 10000000 and
// fails. Text that is no number gets the general range message even over a percentage, as "half"
// does.
TEST(InterviewAnswerProblem, RefusesNumbersOutOfRangeAndDatesThatAreNone) {
    const char* range = "Number out of range.\nThe valid range is from -9,999,999 to 9,999,999.";
    const char* percent = "Number out of range.\nThe valid range is from 0 to 100.";
    const char* date = "Invalid date.\nThe valid format for a date is: mm/dd/yyyy.";
    const struct {
        WORD type;
        // The type of the form field behind the input, or 0 when there is none. A number input is
        // range-checked even then.
        int field;
        const char* text;
        WORD decimals;
        const char* problem;
    } cases[] = {
        {INPUT_NUMBER, FIELD_NUMBER, "9999999", 0, ""},
        {INPUT_NUMBER, FIELD_NUMBER, "-9999999", 0, ""},
        {INPUT_NUMBER, FIELD_NUMBER, "10000000", 0, range},
        {INPUT_NUMBER, 0, "-10000000", 0, range},
        // The range holds for the number as stored, with its implied places.
        {INPUT_NUMBER, FIELD_NUMBER, "99999.99", 2, ""},
        {INPUT_NUMBER, FIELD_NUMBER, "100000", 2, range},
        {INPUT_NUMBER, FIELD_NUMBER, "99999999999", 0, range},
        {INPUT_NUMBER, FIELD_NUMBER, "", 2, ""},
        // A percentage keeps to what the form takes.
        {INPUT_NUMBER, FIELD_PERCENT, "100", 2, ""},
        {INPUT_NUMBER, FIELD_PERCENT, "150", 2, percent},
        {INPUT_NUMBER, FIELD_PERCENT, "101", 0, percent},
        // Free text over an amount or a rate must read as one.
        {INPUT_TEXT, FIELD_NUMBER, "abc", 2, range},
        {INPUT_TEXT, FIELD_NUMBER, "12 apples", 0, range},
        {INPUT_TEXT, FIELD_NUMBER, "-", 0, range},
        {INPUT_TEXT, FIELD_NUMBER, "1.2.3", 2, range},
        {INPUT_TEXT, FIELD_NUMBER, "1e5", 0, range},
        {INPUT_TEXT, FIELD_NUMBER, "$(1,234.50)", 2, ""},
        {INPUT_TEXT, FIELD_NUMBER, "", 2, ""},
        {INPUT_TEXT, FIELD_PERCENT, "150%", 2, percent},
        {INPUT_TEXT, FIELD_PERCENT, "-5%", 2, percent},
        {INPUT_TEXT, FIELD_PERCENT, "100%", 2, ""},
        {INPUT_TEXT, FIELD_PERCENT, "7.65%", 2, ""},
        {INPUT_TEXT, FIELD_PERCENT, "half", 2, range},
        {INPUT_DATE, FIELD_DATE, "1/15/2026", 0, ""},
        {INPUT_DATE, FIELD_DATE, "  2/3/2026 ", 0, ""},
        {INPUT_DATE, FIELD_DATE, "   ", 0, ""},
        {INPUT_DATE, FIELD_DATE, "2/30/2026", 0, date},
        {INPUT_DATE, FIELD_DATE, "soon", 0, date},
        // Kinds whose controls keep their text in shape are not checked, nor
        // free text kept as text.
        {INPUT_CURRENCY, FIELD_NUMBER, "99999999999", 0, ""},
        {INPUT_TEXT, FIELD_TEXT, "soon", 0, ""},
        {INPUT_TEXT, 0, "soon", 0, ""},
        {INPUT_SSN, FIELD_SSN, "12", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(InterviewAnswerProblem(c.type, c.field, c.text, c.decimals).GetString(),
                     c.problem)
            << c.type << " " << c.field << " " << c.text;
}

// Short values are filled up with zeros and the sign stays in front: "5" gives "0.05" and "-5"
// gives "-0.05". An empty value stays empty and does not turn into a zero amount.
TEST(InterviewDecimalText, PutsThePointBeforeTheImpliedPlaces) {
    const struct {
        const char* stored;
        WORD decimals;
        const char* shown;
    } cases[] = {
        {"1235", 2, "12.35"}, {"5", 2, "0.05"}, {"-5", 2, "-0.05"}, {"35", 2, "0.35"},
        {"100", 2, "1.00"},   {"", 2, ""},      {"42", 0, "42"},    {"-", 2, ".-"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(InterviewDecimalText(c.stored, c.decimals).GetString(), c.shown) << c.stored;
}

// Blanks around the typed text and its case do not count. "CO" shares one letter with California
// and two with Colorado, so Colorado wins. Text that runs past an item, such as "alabamas", can
// still pick it; -1 means no match.
TEST(InterviewAutoComplete, PicksTheFirstLongestMatch) {
    const std::vector<CString> states = {"Alabama", "California", "Colorado"};
    EXPECT_EQ(InterviewAutoCompleteMatch("cal", states), 1);
    EXPECT_EQ(InterviewAutoCompleteMatch("  CO ", states), 2);
    EXPECT_EQ(InterviewAutoCompleteMatch("c", states), 1); // the first of equals
    EXPECT_EQ(InterviewAutoCompleteMatch("x", states), -1);
    EXPECT_EQ(InterviewAutoCompleteMatch("   ", states), -1);
    EXPECT_EQ(InterviewAutoCompleteMatch("alabamas", states), 0);
}

// Builds a pick list entry: a NUL after each text and, when closed, one more that forms the empty
// text ending the list.
std::string Entry(std::initializer_list<const char*> texts, bool closed = true) {
    std::string out;
    for (const char* t : texts)
        out += std::string(t) + '\0';
    if (closed)
        out += '\0';
    return out;
}

// The first text is the header and is not counted, so four texts give three items. The answer is
// the code before the colon, or the whole text when there is no code. A state list shows just the
// part after the code, so AnswerFromShown has to find the way back from "California" to "CA".
TEST(InterviewPickListTest, ReadsHeaderItemsAndStateLists) {
    InterviewPickList list;
    ASSERT_TRUE(
        list.Parse(Entry({"Select a State", "AL: Alabama", "CA: California", "CO: Colorado"})));
    EXPECT_TRUE(list.IsStateList());
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_STREQ(list.GetShownText(1).GetString(), "California");
    EXPECT_EQ(list.FindAnswer("CA"), 1);
    // Codes are compared with case, unlike the auto-complete match.
    EXPECT_EQ(list.FindAnswer("ca"), -1);
    EXPECT_STREQ(list.AnswerFromShown("California").GetString(), "CA");
    // Nothing chosen is no answer, though every item contains the empty text.
    EXPECT_STREQ(list.AnswerFromShown("").GetString(), "");

    ASSERT_TRUE(list.Parse(Entry({"Business type", "RT: Retail", "Plain item"})));
    EXPECT_FALSE(list.IsStateList());
    EXPECT_STREQ(list.GetShownText(0).GetString(), "RT: Retail");
    EXPECT_STREQ(list.AnswerFromShown("RT: Retail").GetString(), "RT");
    EXPECT_STREQ(list.AnswerFromShown("Plain item").GetString(), "Plain item");
    EXPECT_EQ(list.FindAnswer("Plain item"), 1);
}

TEST(InterviewPickListTest, EndsAtTheEmptyTextOrTheEntrysEnd) {
    InterviewPickList list;
    // The length is passed because the text contains NULs; without it the string would end after
    // "Head". "B: Hidden" follows the empty text and must not be counted.
    ASSERT_TRUE(list.Parse(std::string("Head\0A: One\0\0B: Hidden\0", 23)));
    EXPECT_EQ(list.GetCount(), 1);
    // No closing empty text, and a last text without its NUL.
    ASSERT_TRUE(list.Parse(std::string("Head\0A: One\0B: Two", 18)));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_STREQ(list.GetItem(1).GetString(), "B: Two");
    // An entry without a header is refused, and the two items of the previous list are gone
    // afterwards. A header alone is a valid list with no items.
    EXPECT_FALSE(list.Parse(std::string()));
    EXPECT_FALSE(list.Parse(std::string("\0Head\0", 6)));
    EXPECT_EQ(list.GetCount(), 0);
    ASSERT_TRUE(list.Parse(std::string("Head only")));
    EXPECT_EQ(list.GetCount(), 0);
}

// The type and number columns say where the fake keeps the value, and a null storedText marks a
// row that is checked as a number. Check fields turn a nonzero number into 1, so "3" is stored as
// 1.
TEST_F(Answers, StoresTextByTheFieldsType) {
    const struct {
        const char* field;
        const char* text;
        BYTE type;
        WORD number;
        const char* storedText; // text types
        DWORD storedNumber;     // number types
    } cases[] = {
        {"TEXT", "Acme Tools", 1, 1, "Acme Tools", 0},
        {"TEXT", "", 1, 1, "", 0},
        {"WHOLE", "1234.5", 2, 1, nullptr, 1235},
        {"WHOLE", "", 2, 1, nullptr, 0},
        {"CENTS", "12.345", 2, 2, nullptr, 1235},
        {"CENTS", "-5", 2, 2, nullptr, static_cast<DWORD>(-500)},
        {"DATE", "1/15/2026", 3, 1, nullptr, static_cast<DWORD>(ParseDate("1/15/2026"))},
        {"DATE", "  ", 3, 1, nullptr, 0},
        {"SSN", "123456789", 4, 1, "123456789", 0},
        {"CHECK", "3", 5, 1, nullptr, 1},
        {"CHECK", "0", 5, 1, nullptr, 0},
        {"OPTB", "1", 6, 2, nullptr, 1},
        {"PHONE", "5551234567", 7, 1, "5551234567", 0},
        {"PICK", "CA", 8, 1, "CA", 0},
        {"RATE", "7.5", 9, 1, nullptr, 750},
    };
    for (const auto& c : cases) {
        // Old values are planted first; otherwise the rows that store 0 or an empty text would
        // pass without a store.
        Num(c.type, c.number) = 99;
        Txt(c.type, c.number) = "old";
        const InterviewInput input = Input(c.field);
        ASSERT_TRUE(script.StoreTextAnswer(input, c.text)) << c.field << " " << c.text;
        if (c.storedText)
            EXPECT_EQ(Txt(c.type, c.number), c.storedText) << c.field;
        else
            EXPECT_EQ(Num(c.type, c.number), c.storedNumber) << c.field << c.text;
    }
    // One report per answer, even for OPTB, whose store also clears the other marks of its group.
    EXPECT_EQ(modified, static_cast<int>(std::size(cases)));
}

// The first two texts are too large for a LONG and the last two are no dates. A refused answer
// must leave the old value, the log and the modification count as they were.
TEST_F(Answers, RefusesNumbersAndDatesItCannotKeep) {
    Num(2, 2) = 4242;
    Num(3, 1) = 77;
    for (const auto& [field, text] :
         std::vector<std::pair<const char*, const char*>>{{"CENTS", "99999999999"},
                                                          {"WHOLE", "1e300"},
                                                          {"DATE", "13/45/2026"},
                                                          {"DATE", "soon"}}) {
        module.log.clear();
        EXPECT_FALSE(script.StoreTextAnswer(Input(field), text)) << field << " " << text;
        EXPECT_TRUE(module.log.empty()) << field << " " << text; // no setter, no change note
    }
    EXPECT_EQ(Num(2, 2), 4242u);
    EXPECT_EQ(Num(3, 1), 77u);
    EXPECT_EQ(modified, 0);
}

// The number is taken as already stored, with no shift for decimal places: -42 in CENTS stays -42,
// not -4200. Text fields get its decimal digits. A check field keeps it unchanged here, unlike in
// the text path.
TEST_F(Answers, StoresNumbersByTheFieldsType) {
    const struct {
        const char* field;
        BYTE type;
        WORD number;
        const char* storedText;
    } cases[] = {{"TEXT", 1, 1, "-42"},    {"SSN", 4, 1, "-42"},     {"PHONE", 7, 1, "-42"},
                 {"PICK", 8, 1, "-42"},    {"CENTS", 2, 2, nullptr}, {"DATE", 3, 1, nullptr},
                 {"CHECK", 5, 1, nullptr}, {"RATE", 9, 1, nullptr}};
    for (const auto& c : cases) {
        ASSERT_TRUE(script.StoreNumberAnswer(Input(c.field), -42)) << c.field;
        if (c.storedText)
            EXPECT_EQ(Txt(c.type, c.number), c.storedText) << c.field;
        else
            EXPECT_EQ(static_cast<LONG>(Num(c.type, c.number)), -42) << c.field;
    }
    // A number never goes to a free-text answer.
    EXPECT_FALSE(script.StoreNumberAnswer(TextFieldInput("GOAL"), 5));
    EXPECT_FALSE(values.HasValue("TFD_GOAL"));
}

// Reading as text puts the point back, so 5 in CENTS is "0.05" and -1250 in RATE is "-12.50",
// while reading as a number returns the stored -1250. A free-text answer that was never given
// reads as empty.
TEST_F(Answers, ReadsAnswersWithTheirImpliedPlaces) {
    Num(2, 2) = 5;
    Num(9, 1) = static_cast<DWORD>(-1250);
    Txt(1, 1) = "Acme";
    EXPECT_STREQ(script.GetAnswerText(Input("CENTS")).GetString(), "0.05");
    EXPECT_STREQ(script.GetAnswerText(Input("RATE")).GetString(), "-12.50");
    EXPECT_STREQ(script.GetAnswerText(Input("TEXT")).GetString(), "Acme");
    EXPECT_EQ(script.GetAnswerNumber(Input("RATE")), -1250);
    EXPECT_STREQ(script.GetAnswerText(TextFieldInput("GOAL")).GetString(), "");
}

TEST_F(Answers, CheckingAGroupMarkClearsAndNotifiesTheOthers) {
    Num(6, 2) = 1; // OPTB
    Num(6, 3) = 1; // OPTC
    module.log.clear();
    ASSERT_TRUE(script.StoreTextAnswer(Input("OPTA"), "1"));
    EXPECT_EQ(Num(6, 1), 1u);
    EXPECT_EQ(Num(6, 2), 0u);
    EXPECT_EQ(Num(6, 3), 0u);
    // The whole log is compared, so the order counts. The chosen mark is set first, then the
    // others are cleared along the ring, and the change notices follow at the end, when the group
    // is already settled. FormOp comes once, after the first store.
    const std::vector<std::string> expected = {
        FakeModule::Key("Set", 1, 1, 6, 1),
        FakeModule::Key("FormOp", FORMOP_CHANGED, 1, 1, 1),
        FakeModule::Key("Flag", 1, 1, 6, 1) + " 32 1",
        FakeModule::Key("Set", 1, 1, 6, 2),
        FakeModule::Key("Flag", 1, 1, 6, 2) + " 32 1",
        FakeModule::Key("Set", 1, 1, 6, 3),
        FakeModule::Key("Flag", 1, 1, 6, 3) + " 32 1",
        FakeModule::Key("Changed", 1, 1, m_a),
        FakeModule::Key("Changed", 1, 1, m_b),
        FakeModule::Key("Changed", 1, 1, m_c),
    };
    EXPECT_EQ(module.log, expected);

    // Clearing a mark leaves the others alone.
    Num(6, 2) = 1;
    module.log.clear();
    ASSERT_TRUE(script.StoreTextAnswer(Input("OPTA"), "0"));
    EXPECT_EQ(Num(6, 2), 1u);
    EXPECT_FALSE(module.Logged(FakeModule::Key("Changed", 1, 1, m_b)));
}

// The walk around the ring has to stop at a mark it has already met, at 0, or at a number beyond
// the form's 12 fields. In the first ring it goes from A to B to C and meets B again, so B and C
// are cleared once each.
TEST_F(Answers, AGroupRingThatNeverClosesStillEnds) {
    const struct {
        WORD afterA, afterB, afterC;
        std::vector<WORD> cleared;
    } rings[] = {
        {m_b, m_c, m_b, {m_b, m_c}}, // loops on B and C, never back to A
        {m_b, m_b, m_a, {m_b}},      // B names itself
        {m_b, 0, m_a, {m_b}},        // ends at 0
        {m_b, m_c, 200, {m_b, m_c}}, // leaves the form
    };
    for (const auto& r : rings) {
        SetRing(r.afterA, r.afterB, r.afterC);
        module.log.clear();
        ASSERT_TRUE(script.StoreNumberAnswer(Input("OPTA"), 1));
        std::vector<WORD> changed;
        for (const std::string& entry : module.log) {
            // Comparing rfind at position 0 tests whether the entry begins with "Changed". The
            // field is the last number of the key, and stoi skips the blank in front of it.
            if (entry.rfind("Changed", 0) == 0)
                changed.push_back(static_cast<WORD>(std::stoi(entry.substr(entry.rfind(' ')))));
        }
        std::vector<WORD> expected = {m_a};
        expected.insert(expected.end(), r.cleared.begin(), r.cleared.end());
        EXPECT_EQ(changed, expected);
    }
}

TEST_F(Answers, EmptyFreeTextRemovesItsKey) {
    ASSERT_TRUE(script.StoreTextAnswer(TextFieldInput("GOAL"), "Grow"));
    // Four letters and the closing NUL, which is stored with the text.
    ASSERT_EQ(values.GetValueSize("TFD_GOAL"), 5);
    std::string bytes(5, 'x');
    values.GetValue("TFD_GOAL", bytes.data());
    EXPECT_EQ(bytes, std::string("Grow\0", 5));
    EXPECT_STREQ(script.GetAnswerText(TextFieldInput("GOAL")).GetString(), "Grow");
    ASSERT_TRUE(script.StoreTextAnswer(TextFieldInput("GOAL"), ""));
    EXPECT_FALSE(values.HasValue("TFD_GOAL"));
    // Removing the key counts as a modification, just as storing it did.
    EXPECT_EQ(modified, 2);
}

// Five questions for the path tests. Q1 goes to Q3 when CHECK is set and otherwise to Q2; Q2's
// rule names a field that does not exist; Q3 ends the path before its second rule; Q4 and Q5 have
// no rules.
const char kRules[] = "<QUESTION NAME=Q1 STYLE=TOPIC><Q_HTML>One</Q_HTML>"
                      "<INPUT FIELD=I0QOTEST.1.CHECK TYPE=CHECK STYLE=UNDECIDED>"
                      "<NEXT FIELD=I0QOTEST.1.CHECK QUESTION=Q3><NEXT QUESTION=Q2></QUESTION>\n"
                      "<QUESTION NAME=Q2 STYLE=TOPIC><Q_HTML>Two</Q_HTML>"
                      "<NEXT FIELD=I0QOTEST.1.NOSUCH QUESTION=Q4></QUESTION>\n"
                      "<QUESTION NAME=Q3 STYLE=TOPIC><NEXT QUESTION=!END><NEXT QUESTION=Q4>"
                      "</QUESTION>\n"
                      "<QUESTION NAME=Q4 STYLE=TOPIC><Q_HTML>Four</Q_HTML></QUESTION>\n"
                      "<QUESTION NAME=Q5 STYLE=TOPIC><Q_HTML>Five</Q_HTML></QUESTION>\n";

// Rules are tried in their order and the first that applies wins. The name is overwritten on each
// call, and an empty one means the path ends.
TEST_F(Answers, RulesChooseTheNextQuestion) {
    ASSERT_EQ(Parse(kRules), 1);
    ASSERT_EQ(script.GetQuestionCount(), 5);
    CString name = "stale";
    script.NextByRules(name, 1);
    EXPECT_STREQ(name.GetString(), "Q2"); // CHECK is clear
    Num(5, 1) = 1;
    script.NextByRules(name, 1);
    EXPECT_STREQ(name.GetString(), "Q3");
    script.NextByRules(name, 2); // an unresolved FIELD is unconditional
    EXPECT_STREQ(name.GetString(), "Q4");
    script.NextByRules(name, 3); // "!END" first wins over a later rule
    EXPECT_STREQ(name.GetString(), "");
    script.NextByRules(name, 4); // no rule: the end of the path
    EXPECT_STREQ(name.GetString(), "");
    // The name is what follows the last slash. Questions count from 1, so 0 means not found, as
    // for "q3", whose case differs.
    EXPECT_EQ(script.FindQuestion("CInterviewWin/TEST.IVW/Q3"), 3);
    EXPECT_EQ(script.FindQuestion("q3"), 0);
    EXPECT_EQ(script.FindQuestion(""), 0);
}

TEST_F(Answers, NextTopicFollowsTheRulesAndStopsWithoutThem) {
    ASSERT_EQ(Parse(kRules), 1);
    std::vector<std::string> pages;
    CString page;
    // Carries the position from call to call: 0 stands before the first question, and after the
    // last topic it stays on that topic's number.
    WORD index = 0;
    while (script.NextTopic(page, index))
        pages.push_back(page.GetString());
    // Q1, then Q2 (CHECK clear), then Q4; Q3 lies off the path and Q5 after
    // a question without rules.
    EXPECT_EQ(pages, (std::vector<std::string>{"One", "Two", "Four"}));
    EXPECT_EQ(index, 4);
}

TEST_F(Answers, NextUnansweredEndsOnACycle) {
    ASSERT_EQ(Parse("<QUESTION NAME=A><INPUT FIELD=I0QOTEST.1.CHECK TYPE=CHECK STYLE=UNDECIDED>"
                    "<NEXT QUESTION=B></QUESTION>"
                    "<QUESTION NAME=B><INPUT FIELD=I0QOTEST.1.OPTA TYPE=CHECK STYLE=UNDECIDED>"
                    "<NEXT QUESTION=A></QUESTION>"),
              1);
    // Both questions start as answered, so a search that did not notice coming back to A would go
    // round for ever.
    script.SetProgress(1, 2);
    script.SetProgress(2, 2);
    CString name;
    EXPECT_FALSE(script.NextUnanswered(name, FALSE)); // A, B, A, ... all answered
    Num(6, 1) = 1;                                    // B's undecided mark is set
    EXPECT_TRUE(script.NextUnanswered(name, FALSE));
    EXPECT_STREQ(name.GetString(), "B");
    EXPECT_TRUE(script.IsUnanswered("B", TRUE));
    // A name that is not in the script does not count as unanswered.
    EXPECT_FALSE(script.IsUnanswered("C", FALSE));
}

TEST_F(Answers, ProgressKeysCarryTheFormWhenThereIsOne) {
    ASSERT_EQ(Parse(kRules, 1, 2, "Plan.ivw"), 1);
    script.SetCurrentQuestion(3);
    script.MarkShown();
    script.MarkAnswered();
    // The numbers in the key are form, copy and question, three digits each. The key for the last
    // question leaves out the question and holds its number as the value.
    EXPECT_STREQ(script.GetProgressKey(3).GetString(), "IVD_OPEN Plan.ivw 001 002 003");
    WORD word = 0;
    ASSERT_TRUE(values.GetValue("IVD_OPEN Plan.ivw 001 002 003", word));
    // Shown is 1 and answered is 2; both marks together make 3.
    EXPECT_EQ(word, 3);
    ASSERT_TRUE(values.GetValue("IVD_LAST Plan.ivw 001 002", word));
    EXPECT_EQ(word, 3);
    EXPECT_EQ(script.ReadLast(), 3);
    EXPECT_TRUE(script.IsShown(3));
    EXPECT_FALSE(script.IsShown(2));

    // With form 0 the key leaves out the copy as well as the form. The size of 2 below is one
    // WORD.
    ASSERT_EQ(Parse(kRules, 0, 1, "ABOUT.IVW"), 1);
    script.SetCurrentQuestion(2);
    script.MarkShown();
    EXPECT_EQ(values.GetValueSize("IVD_OPEN ABOUT.IVW 002"), 2);
    EXPECT_EQ(values.GetValueSize("IVD_LAST ABOUT.IVW"), 2);
    EXPECT_EQ(script.GetProgress(2), 1);
    // A word of another size is no progress.
    values.SetValue("IVD_OPEN ABOUT.IVW 004", "abc", 3);
    EXPECT_EQ(script.GetProgress(4), 0);
}

// The page functions clear their output when there is nothing to show, which is why the string
// starts as "stale". GetFirstInputField returns the field's number in the form, or -1 without a
// current question or an input.
TEST_F(Answers, PagesAndNamesOfTheCurrentQuestion) {
    ASSERT_EQ(Parse(kRules), 1);
    CString page = "stale";
    script.GetQuestionPage(page); // no question is current
    EXPECT_STREQ(page.GetString(), "");
    EXPECT_EQ(script.GetFirstInputField(), -1);
    script.SetCurrentQuestion(1);
    script.GetQuestionPage(page);
    EXPECT_STREQ(page.GetString(), "<HTML><BODY>One</BODY></HTML>");
    script.GetTipPage(page); // the question has none
    EXPECT_STREQ(page.GetString(), "");
    EXPECT_EQ(script.GetFirstInputField(), module.FindFieldId(m_form, "CHECK"));
    script.SetCurrentQuestion(2);
    EXPECT_EQ(script.GetFirstInputField(), -1);
    CString name;
    EXPECT_TRUE(script.GetQuestionName(4, name));
    EXPECT_STREQ(name.GetString(), "Q4");
    // A number past the last question fails and also clears the name left by the call before.
    EXPECT_FALSE(script.GetQuestionName(9, name));
    EXPECT_STREQ(name.GetString(), "");
}

} // namespace interview_answers_test

// Field references resolved through the holder: against the stand-in content
// module for names, copies and shown values, and against the in-memory fake
// for what an unresolved reference may ask of the module.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/core/CFormModule.h"
#include "app/core/CQORDataObject.h"
#include "app/core/FieldReference.h"
#include "app/testing/HolderFixture.h"
#include "platform/core/PathResolver.h"

namespace field_reference_test {

constexpr WORD kInterview = 109; // I0QOTXIN, one copy
constexpr WORD kAuto = 111;      // I0QOAUTO, three copies

class FieldRef : public ::testing::Test {
protected:
    void SetUp() override {
        // The variable is set before Load so that it is in place for whatever the load looks up.
        // The final 1 replaces a value inherited from the environment.
        setenv("QOR_MODULE_DIR", QOR_APP_BIN_DIR, 1);
        // ParseFieldReference, FormatFieldValue and GetFieldNumber take no module argument, so the
        // holder has to be installed as the current one. The previous holder is kept so that
        // TearDown can put it back.
        m_previous = CFormModule::SetFormModule(&holder);
        ASSERT_TRUE(holder.Load(PathResolver::ToWindows(QOR_APP_BIN_DIR) + "\\QORMOD.DLL"))
            << holder.GetLastFileMessage().GetString();
        holder.BindDocument(&store);
    }
    // GoogleTest runs this even when the assertion on Load fails, so the previous holder is
    // restored in that case too and no pointer to this fixture's holder stays installed.
    void TearDown() override {
        holder.Unload();
        CFormModule::SetFormModule(m_previous);
    }
    FieldReference Parse(const char* text, BYTE defaultCopy = 1, WORD defaultField = 0) {
        FieldReference ref;
        ref.form = 99; // the parse starts from a cleared record
        ParseFieldReference(ref, text, defaultCopy, defaultField);
        return ref;
    }
    CString Shown(const char* text) {
        CString out("junk");
        FormatFieldValue(out, Parse(text));
        return out;
    }
    // The value setters share one DWORD_PTR parameter that carries either a number or the address
    // of a text. The tests pass string literals, which live as long as the program.
    static DWORD_PTR Ptr(const char* text) { return reinterpret_cast<DWORD_PTR>(text); }

    CFormModule holder;
    // Declared after `holder` and so destroyed before it; TearDown has already unloaded the holder
    // by then.
    CQORDataObject store;

private:
    CFormModule* m_previous = nullptr;
};

// Looks at each number in the record, so a parse that fails halfway and leaves, say, the form
// number set does not pass as unresolved.
bool IsCleared(const FieldReference& r) {
    return r.form == 0 && r.copy == 0 && r.field == 0 && r.type == 0 && r.mappedField == 0 &&
           r.decimals == 0;
}

TEST_F(FieldRef, ResolvesFormCopyAndFieldByName) {
    const struct {
        const char* text;
        WORD form;
        BYTE copy;
        WORD field;
        BYTE type;
        // Counts fields of the same type within the form, while `field` counts them all. ID2 is
        // field 9 but the second SSN field, so its mapped number is 2. Values are stored and read
        // by this number.
        WORD mapped;
        // For a pick field this holds the number of its pick list instead of decimal places, which
        // is why ST1 shows 2 here and the pick list test passes the same member to LoadPickList.
        WORD decimals;
    } cases[] = {
        // A132 is the interview's 28th field and its first percentage.
        {"I0QOTXIN.1.A132", kInterview, 1, 28, FIELD_PERCENT, 1, 2},
        {"I0QOTXIN.1.ST1", kInterview, 1, 1, FIELD_PICK, 1, 2},
        {"I0QOTXIN.1.id2", kInterview, 1, 9, FIELD_SSN, 2, 0},
        // Every separator works, in any mix.
        {"I0QOAUTO,2,V5", kAuto, 2, 5, FIELD_NUMBER, 3, 2},
        {"I0QOAUTO\\3/V1", kAuto, 3, 1, FIELD_TEXT, 1, 0},
        // A missing or zero copy takes the default; a missing field the default field.
        {"I0QOAUTO.0.V4", kAuto, 2, 4, FIELD_PERCENT, 1, 2},
        {"I0QOAUTO..V4", kAuto, 2, 4, FIELD_PERCENT, 1, 2},
        {"I0QOAUTO.3", kAuto, 3, 2, FIELD_NUMBER, 1, 0},
        {"I0QOAUTO", kAuto, 2, 2, FIELD_NUMBER, 1, 0},
        // A copy beyond what a copy number holds is no copy: the default.
        {"I0QOAUTO.258.V1", kAuto, 2, 1, FIELD_TEXT, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Default copy 2 and default field 2 differ from the usual 1 and 0, so a default that was
        // not applied gives a visibly wrong result.
        const FieldReference r = Parse(c.text, 2, 2);
        EXPECT_EQ(r.form, c.form);
        EXPECT_EQ(r.copy, c.copy);
        EXPECT_EQ(r.field, c.field);
        EXPECT_EQ(r.type, c.type);
        EXPECT_EQ(r.mappedField, c.mapped);
        EXPECT_EQ(r.decimals, c.decimals);
    }
    // A trailing separator counts as naming a field: "I0QOAUTO.1." asks for an empty name and
    // fails, while "I0QOAUTO.3" without one takes the default field. Form names must match in
    // full, so the shortened I0QOAUT finds nothing, and defaults do not rescue a missing form.
    for (const char* unresolved :
         {"NOSUCHFM.1.V1", "I0QOAUTO.1.NOPE", "I0QOAUTO.1.", "", ".1.V1", "I0QOAUT.1.V1"}) {
        EXPECT_TRUE(IsCleared(Parse(unresolved, 2, 2))) << unresolved;
    }
    EXPECT_TRUE(IsCleared(Parse(nullptr)));
}

TEST_F(FieldRef, ShowsValuesPunctuatedByType) {
    const FieldReference ssn = Parse("I0QOTXIN.1.ID1");
    const FieldReference phone = Parse("I0QOTXIN.1.A130");
    const FieldReference margin = Parse("I0QOTXIN.1.A132");
    const FieldReference company = Parse("I0QOTXIN.1.A6");
    const struct {
        // A pointer to the member setter lets one table cover four value types, since the setters
        // have the same signature.
        void (CFormModule::*set)(WORD, BYTE, WORD, DWORD_PTR);
        const FieldReference& ref;
        // Negative numbers travel as unsigned values, so the reader has to turn them back into
        // signed ones for -5 to come out as "-.05".
        DWORD_PTR value;
        // Punctuation appears once a digit follows it: "123" stays bare, "1234" becomes "123-4"
        // and "5551" becomes "(555)1". An SSN or phone text with a character that is not a digit
        // is shown unchanged. Percentages get no zero before the point, so 99 with two decimals is
        // ".99".
        const char* shown;
    } cases[] = {
        {&CFormModule::SetSSNValue, ssn, Ptr("123456789"), "123-45-6789"},
        {&CFormModule::SetSSNValue, ssn, Ptr("12345"), "123-45"},
        {&CFormModule::SetSSNValue, ssn, Ptr("1234"), "123-4"},
        {&CFormModule::SetSSNValue, ssn, Ptr("123"), "123"},
        {&CFormModule::SetSSNValue, ssn, Ptr("123-45-6789"), "123-45-6789"},
        {&CFormModule::SetSSNValue, ssn, Ptr("12345678x"), "12345678x"},
        {&CFormModule::SetPhoneValue, phone, Ptr("5551234567"), "(555)123-4567"},
        {&CFormModule::SetPhoneValue, phone, Ptr("5551234"), "(555)123-4"},
        {&CFormModule::SetPhoneValue, phone, Ptr("5551"), "(555)1"},
        {&CFormModule::SetPhoneValue, phone, Ptr("555"), "555"},
        {&CFormModule::SetPhoneValue, phone, Ptr("555 1234"), "555 1234"},
        {&CFormModule::SetPercentValue, margin, 1250, "12.50"},
        {&CFormModule::SetPercentValue, margin, 99, ".99"},
        // Fewer digits than decimals: a fraction, with its zeros.
        {&CFormModule::SetPercentValue, margin, 5, ".05"},
        {&CFormModule::SetPercentValue, margin, static_cast<DWORD_PTR>(-5), "-.05"},
        {&CFormModule::SetPercentValue, margin, static_cast<DWORD_PTR>(-1250), "-12.50"},
        {&CFormModule::SetTextValue, company, Ptr("12345"), "12345"},
    };
    // Rows for the same field overwrite each other's value, so each one must be formatted before
    // the next is stored.
    for (const auto& c : cases) {
        (holder.*c.set)(c.ref.form, c.ref.copy, c.ref.mappedField, c.value);
        CString out("junk");
        FormatFieldValue(out, c.ref);
        EXPECT_EQ(out, c.shown) << c.shown;
    }
}

TEST_F(FieldRef, ReadsValuesAsNumbers) {
    const FieldReference company = Parse("I0QOTXIN.1.A6");
    const FieldReference employees = Parse("I0QOTXIN.1.A118");
    const FieldReference ssn = Parse("I0QOTXIN.1.ID1");
    holder.SetTextValue(kInterview, 1, company.mappedField, Ptr("42 trucks"));
    holder.SetNumberValue(kInterview, 1, employees.mappedField, 17);
    holder.SetSSNValue(kInterview, 1, ssn.mappedField, Ptr("012345678"));
    // A text counts as the number it begins with, and the rest is ignored.
    EXPECT_EQ(GetFieldNumber(company), 42);
    EXPECT_EQ(GetFieldNumber(employees), 17);
    // The leading zero must not select octal: read that way, parsing would stop at the 8 and give
    // 342391.
    EXPECT_EQ(GetFieldNumber(ssn), 12345678);

    // Each copy answers for itself.
    const FieldReference second = Parse("I0QOAUTO.2.V2");
    const FieldReference third = Parse("I0QOAUTO.3.V2");
    holder.SetNumberValue(kAuto, 2, second.mappedField, 1000);
    holder.SetNumberValue(kAuto, 3, third.mappedField, 250);
    // Both values are set before either is read, so a store that ignored the copy number would
    // return 250 here.
    EXPECT_EQ(GetFieldNumber(second), 1000);
    EXPECT_EQ(GetFieldNumber(third), 250);
    CString out;
    FormatFieldValue(out, third);
    EXPECT_EQ(out, "250");
}

TEST_F(FieldRef, PickListsComeFromTheMainResourceFile) {
    const FieldReference state = Parse("I0QOTXIN.1.ST1");
    std::string list;
    ASSERT_TRUE(LoadPickList(list, state.decimals));
    EXPECT_NE(list.find("NY"), std::string::npos);
    list = "junk";
    EXPECT_FALSE(LoadPickList(list, 9999));
    // A failed load also empties the string, so a caller never sees the list from an earlier call.
    EXPECT_TRUE(list.empty());
}

class UnresolvedRef : public HolderFixture {};

// Form 0 is no form: an unresolved reference gives an empty text and 0
// without the module ever being asked about it.
TEST_F(UnresolvedRef, NeverAsksTheModuleAboutForm0) {
    const WORD form = module.AddForm("I0QOTEST", {2, 2, 0, 1}, 1);
    Bind();
    // This gives the module a real answer of 7, so an unresolved reference that slipped through to
    // this field would not produce the expected 0.
    module.SetText(form, 1, FIELD_TEXT, 1, "7 apples");
    for (const char* text : {"I0QOTEST.1.NOPE", "NOSUCHFM.1.T1_1", ""}) {
        SCOPED_TRACE(text);
        FieldReference ref;
        ParseFieldReference(ref, text, 1, 1);
        ASSERT_EQ(ref.form, 0);
        // A cleared reference has type 0, so each type is forced in turn to show that form 0 is
        // refused whatever the type says.
        for (BYTE type : {FIELD_TEXT, FIELD_NUMBER, FIELD_SSN}) {
            ref.type = type;
            CString out("junk");
            FormatFieldValue(out, ref);
            EXPECT_EQ(out, "");
            EXPECT_EQ(GetFieldNumber(ref), 0);
        }
        // The first part of each key is a form number, so a key with 0 there means that form 0
        // reached the module.
        for (const auto& [key, copy] : module.copies)
            EXPECT_NE(key.first, 0) << "the module was asked about form 0";
    }
    // The same calls on the resolved field do reach the module.
    FieldReference ref;
    ParseFieldReference(ref, "I0QOTEST.1.T1_1", 1, 1);
    // Without this the zeros above would prove little, as a setup that never reached the module
    // would give them as well.
    EXPECT_EQ(GetFieldNumber(ref), 7);
}

} // namespace field_reference_test

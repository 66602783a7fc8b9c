// The stand-in module's own behaviour, on an instance of its class.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sample/module/CStandInModule.h"
#include "sample/module/DaySerial.h"
#include "sample/module/FormCatalogue.h"

using standin::CStandInModule;
using standin::FormCatalogue;

namespace stand_in_module_test {

constexpr WORD kIncome = 2;   // I0QOUSPL, person copies 2, 1, 1
constexpr WORD kSelfEmp = 3;  // I0QOUSSE
constexpr WORD kPayroll = 4;  // I0QOUSPY, quarters
constexpr WORD kEquip = 5;    // I0QOUSEQ
constexpr WORD kSalesTax = 7; // I0QOCASE: R3 = R1 of R2, R4 = R3 / 12
constexpr WORD kStartup = 109;
constexpr WORD kSummary = 110; // I0QO1040, sums other forms

// Each TEST_F gets its own fixture and so its own module, and no values carry over between tests.
// The helpers take field names and turn them into the per-type numbers that the getters and
// setters want.
struct Module : ::testing::Test {
    CStandInModule m;

    // Field number (per type) of a named field.
    WORD Index(WORD form, const char* name) {
        // Two steps: the name gives the field's id within the form, and the id gives its number
        // among the fields of its type. An unknown name gives id 0.
        return m.MapFieldNumber(form, m.FindFieldId(form, name));
    }
    // Only stores the value. Results that depend on it stay as they were until a test calls
    // FieldChanged. A negative value passes through DWORD unchanged in its bits and comes back
    // negative from GetNumberValue.
    void SetNumber(WORD form, BYTE copy, const char* name, LONG v) {
        m.SetNumberValue(form, copy, Index(form, name), static_cast<DWORD>(v));
    }
    LONG Number(WORD form, BYTE copy, const char* name) {
        return m.GetNumberValue(form, copy, Index(form, name));
    }
    // The field's type chooses the setter, and the text travels as a pointer in an integer.
    // Whatever is not text, SSN or phone goes to SetPickValue, so the name must belong to one of
    // the four text types.
    void SetText(WORD form, BYTE copy, const char* name, const char* text) {
        const WORD id = m.FindFieldId(form, name);
        const WORD index = m.MapFieldNumber(form, id);
        const auto p = reinterpret_cast<DWORD_PTR>(text);
        switch (m.GetFieldIdType(form, id)) {
        case FIELD_TEXT:
            m.SetTextValue(form, copy, index, p);
            break;
        case FIELD_SSN:
            m.SetSSNValue(form, copy, index, p);
            break;
        case FIELD_PHONE:
            m.SetPhoneValue(form, copy, index, p);
            break;
        default:
            m.SetPickValue(form, copy, index, p);
            break;
        }
    }
};

// What the program stores for one copy: ten u16 section lengths, then the
// values of types 1 to 9 and the status bytes.
std::vector<BYTE> SaveCopy(CModuleObject& m, WORD form, BYTE copy) {
    // The types whose values are texts, by type.
    using TextGetter = void (CModuleObject::*)(WORD, BYTE, WORD, char*, DWORD);
    // One table of member pointers serves both the read and the later choice of layout: a type
    // found here is written as a NUL-terminated text.
    const std::map<BYTE, TextGetter> textGetters = {
        {1, &CModuleObject::GetTextValue},
        {4, &CModuleObject::GetSSNValue},
        {7, &CModuleObject::GetPhoneValue},
        {8, &CModuleObject::GetPickValue},
    };
    // Sections 0 to 8 hold the values of types 1 to 9, and section 9 gathers the status bytes of
    // all of them.
    std::vector<BYTE> sections[10];
    char text[256];
    for (BYTE type = 1; type <= 9; ++type) {
        std::vector<BYTE>& s = sections[type - 1];
        const auto textGetter = textGetters.find(type);
        for (WORD f = 1; f <= m.GetFieldCount(form, type); ++f) {
            // The getters below widen to one DWORD, so numbers, dates, percents and marks share
            // the writing code.
            DWORD n = 0;
            text[0] = 0;
            if (textGetter != textGetters.end())
                (m.*textGetter->second)(form, copy, f, text, sizeof text);
            switch (type) {
            case 2:
                n = static_cast<DWORD>(m.GetNumberValue(form, copy, f));
                break;
            case 3:
                n = m.GetDateValue(form, copy, f);
                break;
            case 9:
                n = m.GetPercentValue(form, copy, f);
                break;
            case 5:
                n = m.GetCheckValue(form, copy, f);
                break;
            case 6:
                n = m.GetCheck2Value(form, copy, f);
                break;
            }
            // Three layouts: a text with its NUL ("CA" takes 3 bytes), a single byte for a check
            // or option, and four bytes, lowest first, for the rest. The number 4200 is written as
            // 104, 16, 0, 0.
            if (textGetter != textGetters.end())
                s.insert(s.end(), text, text + std::strlen(text) + 1);
            else if (type == 5 || type == 6)
                s.push_back(static_cast<BYTE>(n));
            else
                for (int i = 0; i < 4; ++i)
                    s.push_back(static_cast<BYTE>(n >> (8 * i)));
            // Appended in the same type and field order in which LoadCopy hands the status bytes
            // back. Changing either loop alone would give fields each other's flags.
            sections[9].push_back(m.GetFieldStatus(form, copy, type, f));
        }
    }
    std::vector<BYTE> out;
    for (const auto& s : sections) {
        // Lengths are stored low byte first: 300 becomes 44, 1. Two bytes hold at most 65535, so a
        // longer section would not be described correctly.
        out.push_back(static_cast<BYTE>(s.size() & 0xFF));
        out.push_back(static_cast<BYTE>(s.size() >> 8));
    }
    for (const auto& s : sections)
        out.insert(out.end(), s.begin(), s.end());
    return out;
}

// The program's restore walk, bounded by the section lengths.
void LoadCopy(CModuleObject& m, WORD form, BYTE copy, const std::vector<BYTE>& data) {
    // The copy is created before any value is set, so it is there even when the data holds
    // nothing. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(m.CreateCopy(form, copy));
    // Ten lengths of two bytes make a 20-byte header. With less than that there is nothing to
    // walk, and the copy stays created but without values.
    if (data.size() < 20)
        return;
    size_t at = 20;
    for (BYTE type = 1; type <= 10; ++type) {
        const size_t len = data[2 * (type - 1)] | (data[2 * (type - 1) + 1] << 8);
        // The stored length is not taken at its word: the end is held to the data at hand. If an
        // earlier length has already moved the start past the data, end is below at and the loops
        // do not run.
        const size_t end = std::min(at + len, data.size());
        if (type == 10) {
            // Status bytes carry no type or number of their own, so the walk follows the form's
            // field counts and stops when the section runs out. As the tenth section they are
            // restored after all the values are set.
            size_t p = at;
            for (BYTE t = 1; t <= 9; ++t)
                for (WORD f = 1; f <= m.GetFieldCount(form, t) && p < end; ++f)
                    m.RestoreField(form, copy, t, f, data[p++]);
            break;
        }
        WORD f = 1;
        // The position in the section drives the loop and f merely counts along, so a short
        // section sets the leading fields and leaves the later ones alone.
        for (size_t p = at; p < end; ++f) {
            if (type == 1 || type == 4 || type == 7 || type == 8) {
                // strnlen keeps a text without a NUL from being read past its section. The
                // std::string then supplies the terminator that the setters are given.
                std::string text(reinterpret_cast<const char*>(&data[p]),
                                 strnlen(reinterpret_cast<const char*>(&data[p]), end - p));
                // The pointer is good only as long as text lives, that is, for the setter call of
                // this round.
                const auto v = reinterpret_cast<DWORD_PTR>(text.c_str());
                if (type == 1)
                    m.SetTextValue(form, copy, f, v);
                else if (type == 4)
                    m.SetSSNValue(form, copy, f, v);
                else if (type == 7)
                    m.SetPhoneValue(form, copy, f, v);
                else
                    m.SetPickValue(form, copy, f, v);
                // Steps over the NUL as well. For an unterminated last text this lands one past
                // end, which the loop condition p < end takes as finished.
                p += text.size() + 1;
            } else if (type == 5 || type == 6) {
                if (type == 5)
                    m.SetCheckValue(form, copy, f, data[p]);
                else
                    m.SetCheck2Value(form, copy, f, data[p]);
                p += 1;
            } else {
                // A rest of one to three bytes cannot make a value and is dropped, which also
                // keeps the reads below inside the section.
                if (p + 4 > end)
                    break;
                // The top byte is widened to DWORD before the shift, as a byte of 128 or more
                // shifted by 24 would not fit a signed int.
                const DWORD n = data[p] | (data[p + 1] << 8) | (data[p + 2] << 16) |
                                (static_cast<DWORD>(data[p + 3]) << 24);
                if (type == 2)
                    m.SetNumberValue(form, copy, f, n);
                else if (type == 3)
                    m.SetDateValue(form, copy, f, n);
                else
                    m.SetPercentValue(form, copy, f, n);
                p += 4;
            }
        }
        // Moves on by the stored length and not by where the loop stopped, so leftover bytes in
        // one section do not shift the next.
        at += len;
    }
}

TEST_F(Module, CatalogueNamesFormsAsTheProgramExpects) {
    // The catalogue runs over 117 form numbers, of which the module lists 112. The loop below
    // still visits all 117 and skips those without a name.
    EXPECT_EQ(m.Query(QUERY_FORM_COUNT, 0, 0, 0, 0), 117u);
    EXPECT_EQ(m.Query(QUERY_FORMS_LISTED, 0, 0, 0, 0), 112u);
    // The code is passed by address in the first integer argument, and the form number is the
    // return value, 0 for an unknown code.
    const auto code = [&](const char* c) {
        return m.Query(QUERY_FORM_NUMBER, reinterpret_cast<DWORD_PTR>(c), 0, 0, 0);
    };
    EXPECT_EQ(code("TXIN"), 109u);
    EXPECT_EQ(code("1040"), 110u);
    EXPECT_EQ(code("AUTO"), 111u);
    EXPECT_EQ(code("NONE"), 0u);
    EXPECT_EQ(m.FindForm("I0QOTXIN"), 109);
    // The end page of an interview finds its form by the script's name.
    EXPECT_EQ(m.FindForm("I0QOUSSV"), 115);
    // A form name must match in case and in full: neither lower-case letters nor a name one
    // character short finds the form.
    EXPECT_EQ(m.FindForm("I0QOtxin"), 0);
    EXPECT_EQ(m.FindForm("I0QOTXI"), 0);
    EXPECT_EQ(m.FindForm(nullptr), 0);

    int federal = 0, states[2] = {0, 0};
    bool types[10] = {};
    for (WORD form = 1; form <= 117; ++form) {
        char name[9];
        // Filled with x beforehand, so an empty name for an unused number can only come from the
        // module's own terminator, not from a buffer that was zero already.
        std::memset(name, 'x', sizeof name);
        m.GetFormName(form, name, sizeof name);
        if (name[0] == 0)
            continue;
        // Eight characters and the NUL fill the nine-byte buffer exactly. The assertion also
        // guards the substr style reads of name that follow.
        ASSERT_EQ(std::strlen(name), 8u) << form;
        EXPECT_EQ(std::string(name, 4), "I0QO");
        EXPECT_EQ(m.FindForm(name), form);
        // Characters five and six carry the jurisdiction; in I0QOCASE they are CA.
        const std::string jur(name + 4, 2);
        federal += jur == "US";
        states[0] += jur == "CA";
        states[1] += jur == "NY";
        for (BYTE t = 1; t <= 9; ++t)
            types[t] |= m.GetFieldCount(form, t) > 0;
        // The count for FIELD_STATUS is the sum over types 1 to 9, one status byte per field.
        // SaveCopy's last section has the same length.
        WORD total = 0;
        for (BYTE t = 1; t <= 9; ++t)
            total += m.GetFieldCount(form, t);
        EXPECT_EQ(m.GetFieldCount(form, FIELD_STATUS), total);
    }
    EXPECT_GE(federal, 3);
    EXPECT_GE(states[0], 2);
    EXPECT_GE(states[1], 2);
    for (BYTE t = 1; t <= 9; ++t)
        EXPECT_TRUE(types[t]) << "no field of type " << int(t);
}

// The plan interviews need every kind of field between the two plan forms:
// a whole-dollar amount, 2-decimal numbers, and a three-member option ring.
TEST_F(Module, PlanFormsHoldEveryFieldType) {
    EXPECT_EQ(m.FindForm("I0QOUSBP"), 116);
    EXPECT_EQ(m.FindForm("I0QOUSMP"), 117);
    for (BYTE t = 1; t <= 9; ++t)
        EXPECT_GT(m.GetFieldCount(116, t) + m.GetFieldCount(117, t), 0) << "type " << int(t);
    // GetNextGroupField answers by the kind of field: the decimals of a number, the pick list's
    // number for a pick field, and the id of the next member for an option field.
    EXPECT_EQ(m.GetNextGroupField(116, m.FindFieldId(116, "BP3")), 0); // whole dollars
    EXPECT_EQ(m.GetNextGroupField(117, m.FindFieldId(117, "MP2")), 2); // cents
    EXPECT_EQ(m.GetNextGroupField(117, m.FindFieldId(117, "MP3")), 2); // hundredths
    EXPECT_EQ(m.GetNextGroupField(116, m.FindFieldId(116, "BP7")), 5); // PICK5
    EXPECT_EQ(m.GetNextGroupField(117, m.FindFieldId(117, "MP4")), 3); // PICK3
    const WORD one = m.FindFieldId(116, "BP9");
    WORD at = one;
    // Three steps from BP9 must lead back to it. The count of option fields checked below shows
    // that these three are all the form has.
    for (int i = 0; i < 3; ++i)
        at = m.GetNextGroupField(116, at);
    EXPECT_EQ(at, one) << "the owners group closes after three members";
    EXPECT_EQ(m.GetFieldCount(116, FIELD_CHECK2), 3);
}

TEST_F(Module, FieldIdsMapToTypesAndNumbers) {
    // The page macros reach the Startup Interview's answers by name.
    const WORD st1 = m.FindFieldId(kStartup, "ST1");
    EXPECT_EQ(m.GetFieldIdType(kStartup, st1), FIELD_PICK);
    EXPECT_EQ(m.MapFieldNumber(kStartup, st1), 1);
    EXPECT_EQ(m.GetNextGroupField(kStartup, st1), 2); // the states pick list
    // Field names are found in lower case too, unlike the form names that FindForm looks up.
    const WORD a6 = m.FindFieldId(kStartup, "a6");
    EXPECT_EQ(m.GetFieldIdType(kStartup, a6), FIELD_TEXT);
    EXPECT_EQ(m.MapFieldNumber(kStartup, a6), 1);
    // Entity and receipts: six and three option fields with rising numbers.
    const WORD a110 = m.FindFieldId(kStartup, "A110");
    for (WORD i = 0; i < 6; ++i)
        EXPECT_EQ(m.GetFieldIdType(kStartup, a110 + i), FIELD_CHECK2);
    EXPECT_EQ(m.MapFieldNumber(kStartup, a110 + 5), m.MapFieldNumber(kStartup, a110) + 5);
    EXPECT_EQ(m.GetFieldIdType(kStartup, m.FindFieldId(kStartup, "A118")), FIELD_NUMBER);
    for (const char* check : {"A108", "OA1", "A127", "A125", "A116"})
        EXPECT_EQ(m.GetFieldIdType(kStartup, m.FindFieldId(kStartup, check)), FIELD_CHECK) << check;
    // Groups are rings; numbers carry their decimals.
    WORD id = a110;
    for (int i = 0; i < 6; ++i)
        id = m.GetNextGroupField(kStartup, id);
    EXPECT_EQ(id, a110);
    EXPECT_EQ(m.GetNextGroupField(kIncome, m.FindFieldId(kIncome, "L1")), 0); // whole dollars
    EXPECT_EQ(m.GetNextGroupField(kIncome, m.FindFieldId(kIncome, "L11")), 2);
    // 0 stands for no field in all of these calls, so it can't be a valid id; asking for the type
    // of id 0 gives 0 again.
    EXPECT_EQ(m.FindFieldId(kStartup, "NOPE"), 0);
    EXPECT_EQ(m.FindFieldId(kStartup, nullptr), 0);
    EXPECT_EQ(m.GetFieldIdType(kStartup, 0), 0);
    // Asking for a field of a form number that has none gives 0 too.
    EXPECT_EQ(m.MapFieldNumber(12, 1), 0);
}

TEST_F(Module, RecalculatesOnFieldChangedAndKeepsOverrides) {
    SetNumber(kIncome, 1, "L1", 1000000); // $1,000,000 (whole dollars)
    SetNumber(kIncome, 1, "L2", 50000);
    SetNumber(kIncome, 1, "L4", 300000);
    SetNumber(kIncome, 1, "L6", 10000);
    SetNumber(kIncome, 1, "L7", 20000);
    SetNumber(kIncome, 1, "L8", 30000);
    EXPECT_EQ(Number(kIncome, 1, "L3"), 0); // nothing until told
    // One call works through the chain of results: L3 = 1000000 - 50000, L5 = L3 - 300000, L9 =
    // 10000 + 20000 + 30000, and L10 = L5 - L9 = 590000.
    m.FieldChanged(kIncome, 1, m.FindFieldId(kIncome, "L1"));
    EXPECT_EQ(Number(kIncome, 1, "L3"), 950000);
    EXPECT_EQ(Number(kIncome, 1, "L5"), 650000);
    EXPECT_EQ(Number(kIncome, 1, "L9"), 60000);
    EXPECT_EQ(Number(kIncome, 1, "L10"), 590000);
    // Gross margin 650000 / 950000 = 68.42 %.
    EXPECT_EQ(m.GetPercentValue(kIncome, 1, 1), 6842u);
    EXPECT_EQ(Number(kIncome, 2, "L3"), 0); // other copies untouched

    // An overridden result stays; clearing the override recalculates it.
    const WORD l3 = Index(kIncome, "L3");
    // The flag is set before the value. With it the recalculation keeps 700000 in L3 and still
    // uses it further on: L5 = 700000 - 300000.
    m.SetFieldFlag(kIncome, 1, FIELD_NUMBER, l3, FIELD_OVERRIDDEN, 1);
    SetNumber(kIncome, 1, "L3", 700000);
    m.FieldChanged(kIncome, 1, m.FindFieldId(kIncome, "L3"));
    EXPECT_EQ(Number(kIncome, 1, "L3"), 700000);
    EXPECT_EQ(Number(kIncome, 1, "L5"), 400000);
    // Clearing the flag recalculates by itself; there is no FieldChanged between this call and the
    // check of L3.
    m.SetFieldFlag(kIncome, 1, FIELD_NUMBER, l3, FIELD_OVERRIDDEN, 0);
    EXPECT_EQ(Number(kIncome, 1, "L3"), 950000);

    // Percent-of, constants and a division by zero.
    SetNumber(kSelfEmp, 1, "S1", 1000000);
    // Percents are held in hundredths: 1530 is 15.30 %, and 1000000 of it gives 153000. S4 is half
    // of that.
    m.SetPercentValue(kSelfEmp, 1, 1, 1530); // 15.30 %
    m.FieldChanged(kSelfEmp, 1, 1);
    EXPECT_EQ(Number(kSelfEmp, 1, "S3"), 153000);
    EXPECT_EQ(Number(kSelfEmp, 1, "S4"), 76500);
    m.FieldChanged(111, 1, 1); // vehicle: no miles, no percentage
    EXPECT_EQ(m.GetPercentValue(111, 1, 1), 0u);
}

// A result that divides is what a person would write down: to the nearest
// cent or hundredth of a percent, halves away from zero, never cut short.
TEST(StandInModule, DividingResultsRoundToTheNearestUnit) {
    // The inputs sit close to the rounding limits. In the third case L5 = 20000 - 8049 = 11951,
    // and 11951 / 20000 is 5975.5 hundredths of a percent, which becomes 5976. The fourth mirrors
    // it as a loss: rounding halves upward would give -5975 there, not -5976. R4 divides the R3
    // already rounded: 7257 / 12 = 604.75 becomes 605, where cutting off would leave 604.
    const struct {
        WORD form;
        std::vector<std::pair<const char*, LONG>> inputs;
        const char* result;
        LONG expected;
    } cases[] = {
        // Gross margin L11 = L5 / L3 (L3 = L1, L5 = L1 - L4).
        {kIncome, {{"L1", 100000}, {"L4", 40244}}, "L11", 5976}, // 59.756 %
        {kIncome, {{"L1", 30000}, {"L4", 12074}}, "L11", 5975},  // 59.753 %
        {kIncome, {{"L1", 20000}, {"L4", 8049}}, "L11", 5976},   // 59.755 %, a half
        {kIncome, {{"L1", 20000}, {"L4", 31951}}, "L11", -5976}, // a loss: -59.755 %
        {kSelfEmp, {{"S1", 1004}, {"S2", 1530}}, "S3", 154},     // 153.612
        {kSelfEmp, {{"S1", 1001}, {"S2", 1530}}, "S3", 153},     // 153.153
        {kSelfEmp, {{"S1", 1001}, {"S2", 1530}}, "S4", 77},      // half of 153
        {kSalesTax, {{"R1", 100100}, {"R2", 725}}, "R3", 7257},  // $72.5725
        {kSalesTax, {{"R1", 100100}, {"R2", 725}}, "R4", 605},   // $72.57 / 12 = $6.0475
        {kSalesTax, {{"R1", -100100}, {"R2", 725}}, "R4", -605}, // a refund
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.result) + " = " + std::to_string(c.expected));
        // A new module for each case, because they all write copy 1 and several use the same form.
        CStandInModule mod;
        for (const auto& [name, value] : c.inputs) {
            const WORD id = mod.FindFieldId(c.form, name);
            const WORD index = mod.MapFieldNumber(c.form, id);
            // The table mixes percents and numbers under one LONG, so the field's own type decides
            // which setter takes the value.
            if (mod.GetFieldIdType(c.form, id) == FIELD_PERCENT)
                mod.SetPercentValue(c.form, 1, index, static_cast<DWORD>(value));
            else
                mod.SetNumberValue(c.form, 1, index, static_cast<DWORD>(value));
        }
        // Called once, after all inputs are stored. It names a single field, yet the results
        // reflect the other inputs as well.
        mod.FieldChanged(c.form, 1, 1);
        const WORD id = mod.FindFieldId(c.form, c.result);
        const WORD index = mod.MapFieldNumber(c.form, id);
        // GetPercentValue returns an unsigned value; the cast back to LONG turns a loss into -5976
        // again.
        const LONG got = mod.GetFieldIdType(c.form, id) == FIELD_PERCENT
                             ? static_cast<LONG>(mod.GetPercentValue(c.form, 1, index))
                             : mod.GetNumberValue(c.form, 1, index);
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(Module, TransfersFeedTheSummaryAndKeepItsCopy) {
    SetNumber(kIncome, 1, "L1", 100000);
    m.FieldChanged(kIncome, 1, 1);
    SetNumber(kIncome, 3, "L1", 50000);
    m.FieldChanged(kIncome, 3, 1);
    // T1 adds L1 over the copies of the income form: 100000 from copy 1 and 50000 from copy 3. No
    // test line writes to the summary itself, yet its copy now counts as holding data.
    EXPECT_EQ(Number(kSummary, 1, "T1"), 150000);
    EXPECT_EQ(Number(kSummary, 1, "T6"), 150000);
    EXPECT_TRUE(m.QueryFormCopy(COPY_HAS_DATA, kSummary, 1));
    // The fed copy may not be deleted; ordinary copies may.
    EXPECT_TRUE(m.QueryFormCopy(COPY_LISTABLE, kSummary, 1));
    EXPECT_FALSE(m.QueryFormCopy(COPY_LISTABLE, kIncome, 1));
    EXPECT_FALSE(m.QueryFormCopy(COPY_LISTABLE, kIncome, 4));
    EXPECT_TRUE(m.QueryFormCopy(COPY_LISTABLE, kIncome, 5)); // no such slot

    // Deleting the summary: its data goes, then the sources' commit feeds it
    // again, which the program reports as a kept copy.
    m.RemoveCopy(kSummary, 1);
    m.FormOp(FORMOP_DATA_REMOVED, kSummary, 1, 0);
    m.ReleaseCopy(kSummary, 1);
    EXPECT_FALSE(m.QueryFormCopy(COPY_HAS_DATA, kSummary, 1));
    // Committing copy 1 alone brings back the full 150000, so the sum is taken over all source
    // copies and is not just increased by the committed one.
    m.CommitCopy(kIncome, 1);
    EXPECT_TRUE(m.QueryFormCopy(COPY_HAS_DATA, kSummary, 1));
    EXPECT_EQ(Number(kSummary, 1, "T1"), 150000);

    // Removing a source lowers the sum.
    m.RemoveCopy(kIncome, 3);
    EXPECT_EQ(Number(kSummary, 1, "T1"), 100000);
}

TEST_F(Module, CopiesClassesAndLabels) {
    // The copies of the persons add up to the total: 2 + 1 + 1 = 4. The slots follow the same
    // order, so copies 1 and 2 belong to the first person, 3 to the second and 4 to both.
    EXPECT_EQ(m.QueryForm(COPIES_FIRST_PERSON, kIncome), 2);
    EXPECT_EQ(m.QueryForm(COPIES_SECOND_PERSON, kIncome), 1);
    EXPECT_EQ(m.QueryForm(COPIES_JOINT, kIncome), 1);
    EXPECT_EQ(m.QueryForm(COPIES_ALL, kIncome), 4);
    EXPECT_EQ(m.QueryForm(COPIES_ALL, 50), 0); // an unused number
    const BYTE classes[] = {1, 1, 2, 3};
    const char* labels[] = {"Taxpayer", "Taxpayer", "Spouse", "Joint"};
    for (BYTE c = 1; c <= 4; ++c) {
        EXPECT_EQ(m.GetCopyClass(kIncome, c), classes[c - 1]);
        char label[32];
        m.GetCopyLabel(kIncome, c, label, 0, sizeof label);
        EXPECT_STREQ(label, labels[c - 1]);
    }
    char label[32];
    m.GetCopyLabel(kPayroll, 3, label, 0, sizeof label);
    EXPECT_STREQ(label, "3rd quarter");
    // Equipment copies are labelled by their own Q1 text, with a fixed text while it is empty.
    // Payroll copies are labelled by their position, whatever they hold.
    m.GetCopyLabel(kEquip, 2, label, 0, sizeof label);
    EXPECT_STREQ(label, "(no description)");
    SetText(kEquip, 2, "Q1", "Delivery van");
    m.GetCopyLabel(kEquip, 2, label, 0, sizeof label);
    EXPECT_STREQ(label, "Delivery van");

    // A copy exists once it holds data or was created; an empty one is
    // dropped by ReleaseCopy, one with data is not.
    EXPECT_FALSE(m.QueryFormCopy(COPY_EXISTS, kEquip, 3));
    // A result other than 0 says that the slot is valid, not that a copy is there: the next check
    // still finds none. Only CreateCopy or a stored value makes the copy exist.
    EXPECT_NE(m.OpenCopy(kEquip, 3), 0u);
    EXPECT_FALSE(m.QueryFormCopy(COPY_EXISTS, kEquip, 3));
    EXPECT_TRUE(m.CreateCopy(kEquip, 3));
    EXPECT_TRUE(m.QueryFormCopy(COPY_EXISTS, kEquip, 3));
    m.ReleaseCopy(kEquip, 3);
    EXPECT_FALSE(m.QueryFormCopy(COPY_EXISTS, kEquip, 3));
    m.ReleaseCopy(kEquip, 2);
    EXPECT_TRUE(m.QueryFormCopy(COPY_HAS_DATA, kEquip, 2));
    // Copies count from 1, so 0 is refused just like a slot beyond the form's last.
    EXPECT_EQ(m.OpenCopy(kEquip, 6), 0u);
    EXPECT_EQ(m.OpenCopy(kEquip, 0), 0u);
    EXPECT_FALSE(m.CreateCopy(50, 1));
    EXPECT_TRUE(m.FormQuery(FORM_SAVED_WITH_DOCUMENT, kEquip));
    EXPECT_FALSE(m.FormQuery(FORM_SAVED_WITH_DOCUMENT, 50));
    EXPECT_TRUE(m.FormQuery(FORM_CLEARED_BEFORE_PRINT, 113));
    EXPECT_FALSE(m.FormQuery(FORM_CLEARED_BEFORE_PRINT, kEquip));
}

TEST_F(Module, StatusBitsFlagsAndRestriction) {
    const WORD a11 = Index(1, "A11"); // restricted until A10 is checked
    // Nothing has been set yet: the bit comes from the state of A10 at the time of the call, and
    // goes away when the check is set, without a FieldChanged.
    EXPECT_EQ(m.GetFieldStatus(1, 1, FIELD_DATE, a11), FIELD_RESTRICTED);
    m.SetCheckValue(1, 1, Index(1, "A10"), 1);
    EXPECT_EQ(m.GetFieldStatus(1, 1, FIELD_DATE, a11), 0);

    const WORD a9 = Index(1, "A9");
    // Each flag is set without clearing those before it, so the status afterwards is the sum of
    // all five bits, 55.
    for (BYTE op :
         {FIELD_OVERRIDDEN, FIELD_ESTIMATED, FIELD_HAS_NOTE, FIELD_BOOKKEEPER, FIELD_ENTERED}) {
        m.SetFieldFlag(1, 1, FIELD_NUMBER, a9, op, 1);
        EXPECT_TRUE(m.TestFieldFlag(1, 1, FIELD_NUMBER, a9, op));
    }
    EXPECT_EQ(m.GetFieldStatus(1, 1, FIELD_NUMBER, a9), 1 | 2 | 4 | 16 | 32);
    m.SetFieldFlag(1, 1, FIELD_NUMBER, a9, FIELD_ESTIMATED, 0);
    EXPECT_EQ(m.GetFieldStatus(1, 1, FIELD_NUMBER, a9), 1 | 4 | 16 | 32);
    // "Restricted" is worked out, never stored.
    m.SetFieldFlag(1, 1, FIELD_NUMBER, a9, FIELD_RESTRICTED, 1);
    // 0xFF asks for all eight bits, but only the five stored flags are taken. The estimated bit,
    // 2, cleared above, is back, and the restricted one does not appear.
    m.RestoreField(1, 1, FIELD_NUMBER, a9, 0xFF);
    EXPECT_EQ(m.GetFieldStatus(1, 1, FIELD_NUMBER, a9), 1 | 2 | 4 | 16 | 32);
    // A field number that the form does not have reads as status 0 and causes no failure.
    EXPECT_EQ(m.GetFieldStatus(1, 1, FIELD_NUMBER, 99), 0);
}

TEST_F(Module, OptionGroupsHoldOneMark) {
    const WORD a110 = Index(kStartup, "A110");
    m.SetCheck2Value(kStartup, 1, a110, 1);
    // Marking one option clears the others of its ring, so the first one reads 0 afterwards. The 7
    // is kept as 1, not as given.
    m.SetCheck2Value(kStartup, 1, a110 + 2, 7); // any nonzero is a mark
    EXPECT_EQ(m.GetCheck2Value(kStartup, 1, a110), 0);
    EXPECT_EQ(m.GetCheck2Value(kStartup, 1, a110 + 2), 1);
    // The receipts group is separate.
    m.SetCheck2Value(kStartup, 1, Index(kStartup, "A122"), 1);
    EXPECT_EQ(m.GetCheck2Value(kStartup, 1, a110 + 2), 1);
    EXPECT_EQ(m.GetNumericValue(kStartup, 1, 1, FIELD_CHECK2, a110 + 2), 1u);
}

TEST_F(Module, PersonsComeFromTheStartupInterview) {
    char out[16];
    // One person is reported even before anything is filled in.
    EXPECT_EQ(m.GetPersonStatus(), 1u);
    SetText(kStartup, 1, "FN1", "Ada");
    SetText(kStartup, 1, "LN1", "Lovelace");
    SetText(kStartup, 1, "ID1", "123-45-6789");
    m.SetCheckValue(kStartup, 1, Index(kStartup, "MAR"), 1);
    SetText(kStartup, 1, "FN2", "Charles");
    EXPECT_EQ(m.GetPersonStatus(), 2u);
    m.GetPersonName1(out, sizeof out);
    EXPECT_STREQ(out, "Ada");
    m.GetPersonSurname1(out, sizeof out);
    EXPECT_STREQ(out, "Lovelace");
    m.GetPersonId1(out, sizeof out);
    // The SSN is kept as its nine digits; the dashes typed with it are gone.
    EXPECT_STREQ(out, "123456789");
    m.GetPersonName2(out, sizeof out);
    EXPECT_STREQ(out, "Charles");
    // A second person with only a first name still counts. The parts not filled in come back as
    // empty texts, so callers get a terminated buffer either way.
    m.GetPersonSurname2(out, sizeof out);
    EXPECT_STREQ(out, "");
    m.GetPersonId2(out, sizeof out);
    EXPECT_STREQ(out, "");
}

TEST_F(Module, ValuesAsTextAndRanges) {
    char out[64];
    // Dates are day numbers counted from 1/1/1600. 400 Gregorian years have 146097 days, which is
    // why that serial is 1/1/2000 below. Six such spans less one day make 876581, the last day of
    // 3999.
    m.SetDateValue(1, 1, Index(1, "A8"), 64468);
    m.GetFieldValue(1, 1, FIELD_DATE, Index(1, "A8"), out, sizeof out);
    EXPECT_STREQ(out, "7/4/1776");
    EXPECT_EQ(standin::FormatDaySerial(146097), "1/1/2000");
    EXPECT_EQ(standin::FormatDaySerial(876581), "12/31/3999");
    // Serial 0 would be 1/1/1600 by the count, but it stands for no date and prints as nothing.
    // The negative -4 is a marker with a text of its own and not a day before the start.
    EXPECT_EQ(standin::FormatDaySerial(0), "");
    EXPECT_EQ(standin::FormatDaySerial(-4), "INHERIT");
    SetNumber(1, 1, "A9", -12);
    m.GetFieldValue(1, 1, FIELD_NUMBER, Index(1, "A9"), out, sizeof out);
    EXPECT_STREQ(out, "-12");
    m.GetFieldValue(1, 1, FIELD_CHECK, Index(1, "A10"), out, sizeof out);
    // A check that is not set prints as an empty text, not as a zero.
    EXPECT_STREQ(out, "");
    m.SetCheckValue(1, 1, Index(1, "A10"), 1);
    m.GetFieldValue(1, 1, FIELD_CHECK, Index(1, "A10"), out, sizeof out);
    EXPECT_STREQ(out, "X");

    // A range of copies sums; a text counts as set.
    SetNumber(kIncome, 1, "L1", 5);
    SetNumber(kIncome, 2, "L1", 7);
    SetNumber(kIncome, 3, "L1", 11);
    const WORD l1 = Index(kIncome, "L1");
    // The two numbers after the form are the first and last copy: 5 + 7 = 12, and up to copy 4,
    // which is empty, 23. A last copy of 0 means the first copy alone, hence 7.
    EXPECT_EQ(m.GetNumericValue(kIncome, 1, 2, FIELD_NUMBER, l1), 12u);
    EXPECT_EQ(m.GetNumericValue(kIncome, 1, 4, FIELD_NUMBER, l1), 23u);
    EXPECT_EQ(m.GetNumericValue(kIncome, 2, 0, FIELD_NUMBER, l1), 7u);
    SetText(kStartup, 1, "ST1", "CA");
    EXPECT_EQ(m.GetNumericValue(kStartup, 1, 1, FIELD_PICK, 1), 1u);
}

// A text field's entry fits its box, but a value saved when the fields
// took 60 characters still loads whole; past that it is cut.
TEST_F(Module, ATextLongerThanItsBoxFromAnOlderFileLoadsWhole) {
    const std::string sixty(60, 'W');
    // Without this the test would prove nothing: with a box of 60 or more, keeping 60 characters
    // would be no exception.
    ASSERT_LT(
        standin::FormCatalogue::Get().Field(kStartup, m.FindFieldId(kStartup, "A6"))->maxLength,
        60);
    // 63 characters go in and 60 come out; the three of "cut" are the ones dropped.
    SetText(kStartup, 1, "A6", (sixty + "cut").c_str());
    char out[80] = {};
    m.GetTextValue(kStartup, 1, Index(kStartup, "A6"), out, sizeof out);
    EXPECT_EQ(std::string(out), sixty);
}

TEST_F(Module, TextsStayWithinTheFieldAndTheCallersBuffer) {
    // Longer than the state field's two characters, and not terminated
    // within them: the module reads no further than it keeps.
    const char state[3] = {'C', 'A', 'X'};
    m.SetPickValue(kStartup, 1, 1, reinterpret_cast<DWORD_PTR>(state));
    // Filled with marks and ended only at the last byte, so reading "CA" shows that the module
    // wrote a terminator behind the two characters.
    char out[8] = "#######";
    m.GetPickValue(kStartup, 1, 1, out, sizeof out);
    EXPECT_STREQ(out, "CA");

    SetText(kStartup, 1, "A6", "Quorvane Trading Company");
    char small[6];
    std::memset(small, '#', sizeof small);
    // The size counts the NUL: 5 bytes give four characters and the end. The sixth byte of the
    // array is outside the size given and must keep its mark.
    m.GetTextValue(kStartup, 1, Index(kStartup, "A6"), small, 5);
    EXPECT_STREQ(small, "Quor");
    EXPECT_EQ(small[5], '#');
    // With a size of 0 there is no room even for a NUL, so nothing may be written and the Q of the
    // last call stays.
    m.GetTextValue(kStartup, 1, Index(kStartup, "A6"), small, 0);
    EXPECT_EQ(small[0], 'Q');

    struct TextQuery {
        WORD code;
        DWORD size;
    };
    // Only the first element names its type, which is enough for the list to take the others as
    // TextQuery too. Code 7 comes twice, the second time with 3 bytes, to force a cut.
    for (const TextQuery q :
         {TextQuery{5, 4}, {63, 4}, {7, 20}, {8, 25}, {19, 30}, {64, 11}, {7, 3}}) {
        char buf[40];
        std::memset(buf, '#', sizeof buf);
        m.Query(q.code, reinterpret_cast<DWORD_PTR>(buf), q.size, 0, 0);
        // Bounded, because a missing NUL would send strlen past the buffer. A length below q.size
        // means that the terminator lies within the size given, and the byte right behind it must
        // be untouched.
        const size_t len = strnlen(buf, sizeof buf);
        EXPECT_LT(len, q.size) << q.code;
        EXPECT_GT(len, 0u) << q.code;
        EXPECT_EQ(buf[q.size], '#') << q.code;
    }
}

TEST_F(Module, StateAndCopiesSurviveSaveAndRestore) {
    SetText(kStartup, 1, "A6", "Smith & Sons");
    SetText(kStartup, 1, "ST1", "NY");
    SetText(kStartup, 1, "ID1", "987654321");
    SetText(kStartup, 1, "A130", "2125551234");
    m.SetDateValue(kStartup, 1, Index(kStartup, "A131"), 146097);
    m.SetPercentValue(kStartup, 1, 1, 1250);
    m.SetCheck2Value(kStartup, 1, Index(kStartup, "A113"), 1);
    m.SetCheckValue(kStartup, 1, Index(kStartup, "A108"), 1);
    SetNumber(kStartup, 1, "A118", 4);
    m.SetFieldFlag(kStartup, 1, FIELD_NUMBER, Index(kStartup, "A118"), FIELD_ESTIMATED, 1);
    SetNumber(kIncome, 3, "L1", 4200);
    // Feeds the summary, which puts a copy among the saved ones that no line here sets.
    m.FieldChanged(kIncome, 3, 1);
    // A created copy is saved although it has no values; it is one of the four counted below.
    m.CreateCopy(kEquip, 4); // exists, empty

    std::vector<BYTE> state(m.Query(QUERY_STATE_SIZE, 0, 0, 0, 0));
    m.GetState(state.data(), static_cast<WORD>(state.size()));
    struct Saved {
        WORD form;
        BYTE copy;
        std::vector<BYTE> data;
    };
    std::vector<Saved> saved;
    for (WORD form = 1; form <= 117; ++form)
        for (BYTE c = 1; c <= m.QueryForm(COPIES_ALL, form); ++c)
            if (m.QueryFormCopy(COPY_HAS_DATA, form, c)) {
                saved.push_back({form, c, SaveCopy(m, form, c)});
                // The module's size covers the contents of the sections only; the 20 bytes are the
                // ten lengths that SaveCopy puts in front.
                EXPECT_EQ(saved.back().data.size(), 20u + m.GetCopyDataSize(form, c));
            }
    ASSERT_EQ(saved.size(), 4u); // startup, income copy 3, summary, equipment copy 4

    CStandInModule other;
    // The state goes in after both resets. It says which copies there are, and the values follow
    // copy by copy from the saved data.
    other.ResetState();
    ASSERT_TRUE(other.Reset());
    other.SetState(state.data(), static_cast<WORD>(state.size()));
    for (const Saved& s : saved) {
        // Checked before LoadCopy, which creates the copy itself and would hide a state that did
        // not bring it back.
        EXPECT_TRUE(other.QueryFormCopy(COPY_HAS_DATA, s.form, s.copy));
        LoadCopy(other, s.form, s.copy, s.data);
        // Saving the restored copy again must give the same bytes, which covers values, status
        // bytes and section lengths in one comparison.
        EXPECT_EQ(SaveCopy(other, s.form, s.copy), s.data) << s.form << "/" << int(s.copy);
    }
    EXPECT_FALSE(other.QueryFormCopy(COPY_HAS_DATA, kIncome, 1));
    char out[32];
    other.GetTextValue(kStartup, 1, Index(kStartup, "A6"), out, sizeof out);
    EXPECT_STREQ(out, "Smith & Sons");
    EXPECT_TRUE(
        other.TestFieldFlag(kStartup, 1, FIELD_NUMBER, Index(kStartup, "A118"), FIELD_ESTIMATED));
}

TEST_F(Module, DamagedStateAndCopyDataRestoreWhatTheyCan) {
    std::vector<BYTE> state(CStandInModule::kStateSize);
    SetNumber(kIncome, 2, "L1", 1);
    m.GetState(state.data(), static_cast<WORD>(state.size()));

    // Wrong magic, short header, null buffer: the module stays as reset.
    std::vector<std::vector<BYTE>> bad = {state, {state.begin(), state.begin() + 5}, {}};
    bad[0][0] = 'X';
    for (auto& b : bad) {
        CStandInModule fresh;
        fresh.SetState(b.empty() ? nullptr : b.data(), static_cast<WORD>(b.size()));
        EXPECT_FALSE(fresh.QueryFormCopy(COPY_HAS_DATA, kIncome, 2));
    }
    // Cut after form 2, and a count above the catalogue with bits beyond
    // the form's slots: what is there is taken, the rest ignored.
    {
        CStandInModule fresh;
        // After the header the state has one byte per form, with a bit per copy. Two bytes past
        // the header are just enough for forms 1 and 2, the second being the income form.
        fresh.SetState(state.data(), CStandInModule::kStateHeader + 2);
        EXPECT_TRUE(fresh.QueryFormCopy(COPY_HAS_DATA, kIncome, 2));
    }
    {
        std::vector<BYTE> s = state;
        // Bytes 6 and 7 hold the count of forms, here raised to 65535, far beyond the 117 there
        // are.
        s[6] = 0xFF;
        s[7] = 0xFF;
        // All eight bits are set while the form has four slots: copies 1 to 4 appear and 5 does
        // not.
        s[CStandInModule::kStateHeader + kIncome - 1] = 0xFF;
        CStandInModule fresh;
        fresh.SetState(s.data(), static_cast<WORD>(s.size()));
        for (BYTE c = 1; c <= 4; ++c)
            EXPECT_TRUE(fresh.QueryFormCopy(COPY_HAS_DATA, kIncome, c));
        EXPECT_FALSE(fresh.QueryFormCopy(COPY_HAS_DATA, kIncome, 5));
        // A larger buffer than the state is filled with zeros past it.
        std::vector<BYTE> big(CStandInModule::kStateSize + 10, 0xAB);
        fresh.GetState(big.data(), static_cast<WORD>(big.size()));
        EXPECT_EQ(big.back(), 0);
    }

    // A copy whose sections are shorter than the form restores the fields
    // stored and leaves the others alone.
    SetNumber(kIncome, 2, "L2", 22);
    std::vector<BYTE> data = SaveCopy(m, kIncome, 2);
    CStandInModule fresh;
    SetNumber(kIncome, 2, "L1", 1);
    // The length of section 2 is cut to one number of 4 bytes, and the erase takes out numbers 2
    // to 13, 48 bytes, so the later sections still start where the lengths say. data[0] is only
    // the low byte of the text section's length, so this holds while that section is under 256
    // bytes.
    data[2] = 4; // section 2: only the first number
    data.erase(data.begin() + 20 + data[0] + 4, data.begin() + 20 + data[0] + 4 * 13);
    LoadCopy(fresh, kIncome, 2, data);
    // The first number is restored. The second was 22 when saved but is no longer in the data, so
    // it keeps the 0 of the new module.
    EXPECT_EQ(fresh.GetNumberValue(kIncome, 2, 1), 1);
    EXPECT_EQ(fresh.GetNumberValue(kIncome, 2, 2), 0);
}

} // namespace stand_in_module_test

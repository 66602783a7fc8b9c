/*
 * Builds the read-only table of forms and fields that the module works from, and answers lookups
 * in it. The constructor copies the hand-written specs into FormDef and FieldDef records and
 * numbers the fields. Resolve then turns the names in the specs into ids, group rings and transfer
 * links; it has to run second, because a transfer can name a form that stands later in the list.
 * Get creates the shared instance on first use, and the lookups return null for numbers that do
 * not exist. A spec naming an unknown field, form or calculation makes construction throw
 * std::logic_error.
 */
#include "sample/module/FormCatalogue.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace standin {

namespace {

// These codes select the list in idsByType and decide whether CStandInModule::Value uses its
// number or its text. Inserting a type in the middle would shift the codes after it, and a tenth
// type would also need the upper bound in FieldByIndex raised.
enum : BYTE { TEXT = 1, NUMBER, DATE, SSN, CHECK, CHECK2, PHONE, PICK, PERCENT };

// A field as written in the tables below.  `calc` is a keyword and its
// operands: "SUM a b ...", "DIFF a b ...", "PCT a b", "OF a b", "DIV a b"
// (field names of the same form, or #constants) or "XFER FORMNAME.FIELD".
// `restrict` names a field of the same form whose value 0 restricts this
// one.  Consecutive type-6 fields with the same `group` letter form one
// exclusive group.
struct FieldSpec {
    const char* name;
    BYTE type;
    const char* line;
    // The string defaults are empty rather than null because Resolve dereferences restrict and
    // builds a std::string from calc, and both would be undefined on a null pointer.
    const char* calc = "";
    // For NUMBER and PERCENT this is the count of decimals: with 2, an amount of 12.50 is held as
    // 1250. PICK values are text, so the number given there is not a count of decimals.
    WORD aux = 0;
    const char* restrict = "";
    // Letters are compared within one form only, so the 'e' groups of forms 1 and 109 are
    // separate. 0 means no group.
    char group = 0;
    // 0 means the type's default from DefaultMaxLength applies.
    WORD maxLength = 0;
};

struct FormSpec {
    // Must be unique and no larger than kFormCount. Resolve uses it as an index through at(),
    // which throws when it is too large, while a duplicate would silently replace the earlier form
    // in the lookup.
    WORD number;
    const char* name;
    const char* description;
    // In the two forms labelled by person, c1 to c3 add up to slots: 2 + 1 + 1 = 4 in form 2 and 1
    // + 1 + 0 = 2 in form 3. The other forms leave them at 0. slots must not pass 8, because the
    // saved state has one bit per copy in a single byte.
    BYTE c1, c2, c3, slots;
    CopyLabel label;
    // Position is meaningful: it becomes the field id, under which the module keeps its values.
    // Inserting a field in the middle renumbers those behind it, so a new field disturbs least at
    // the end.
    std::vector<FieldSpec> fields;
    bool clearedBeforePrint = false;
};

// Money amounts are whole cents (2 decimals), or whole dollars (0) where a
// statement's figures can pass 99,999.99 (what a 2-decimal field accepts)
// or a bookkeeper register may total them; percentages hundredths of a
// percent (2 decimals).
// clang-format off
const std::vector<FormSpec>& Specs() {
    // Every operand of a calculation stands earlier in its form than the field that uses it, as
    // with L3, then L5, then L10 in form 2. One pass in id order can therefore settle a form, and
    // new entries should keep to that order. Form numbers may have gaps; 112 and 114, for example,
    // are unused.
    static const std::vector<FormSpec> specs = {
        {1, "I0QOUSEI", "Form 1       Employer Identification Application", 0, 0, 0, 1, CopyLabel::None,
         {
             {"A1", TEXT, "1"},
             {"A2", TEXT, "2"},
             {"A3", TEXT, "3"},
             {"A4", TEXT, "4"},
             {"A5", PICK, "5", "", 2, "", 0, 2},
             {"A6", SSN, "6"},
             {"A7", PHONE, "7"},
             {"A8", DATE, "8"},
             {"A9", NUMBER, "9"},
             {"E1", CHECK2, " a sole proprietor", "", 0, "", 'e'},
             {"E2", CHECK2, " a partnership", "", 0, "", 'e'},
             {"E3", CHECK2, " a corporation", "", 0, "", 'e'},
             {"A10", CHECK, "10"},
             {"A11", DATE, "11", "", 0, "A10"},
         }},
        {2, "I0QOUSPL", "Form 2       Business Income Statement", 2, 1, 1, 4, CopyLabel::Person,
         {
             {"B1", TEXT, "A"},
             {"B2", PICK, "B", "", 3, "", 0, 10},
             {"L1", NUMBER, "1"},
             {"L2", NUMBER, "2"},
             {"L3", NUMBER, "3", "DIFF L1 L2"},
             {"L4", NUMBER, "4"},
             {"L5", NUMBER, "5", "DIFF L3 L4"},
             {"L6", NUMBER, "6"},
             {"L7", NUMBER, "7"},
             {"L8", NUMBER, "8"},
             {"L9", NUMBER, "9", "SUM L6 L7 L8"},
             {"L10", NUMBER, "10", "DIFF L5 L9"},
             {"L11", PERCENT, "11", "PCT L5 L3", 2},
             {"B3", CHECK, "C"},
             {"B4", DATE, "D"},
         }},
        {3, "I0QOUSSE", "Form 3       Self-Employment Tax Worksheet", 1, 1, 0, 2, CopyLabel::Person,
         {
             {"S1", NUMBER, "1"},
             {"S2", PERCENT, "2", "", 2},
             {"S3", NUMBER, "3", "OF S1 S2"},
             {"S4", NUMBER, "4", "OF S3 #5000"},
         }},
        {4, "I0QOUSPY", "Form 4       Quarterly Payroll Summary", 0, 0, 0, 4, CopyLabel::Quarter,
         {
             {"P1", DATE, "1"},
             {"P2", NUMBER, "2"},
             {"P3", NUMBER, "3", "", 2},
             {"P4", PERCENT, "4", "", 2},
             {"P5", NUMBER, "5", "OF P3 P4", 2},
             {"P6", NUMBER, "6", "", 2},
             {"P7", NUMBER, "7", "DIFF P5 P6", 2},
             {"P8", CHECK, " a final return"},
         }},
        {5, "I0QOUSEQ", "Form 5       Equipment and Asset List", 0, 0, 0, 5, CopyLabel::FirstText,
         {
             {"Q1", TEXT, "1"},
             {"Q2", DATE, "2"},
             {"Q3", NUMBER, "3", "", 2},
             {"Q4", PERCENT, "4", "", 2},
             {"Q5", NUMBER, "5", "OF Q3 Q4", 2},
             {"Q6", CHECK2, " new equipment", "", 0, "", 'n'},
             {"Q7", CHECK2, " used equipment", "", 0, "", 'n'},
         }},
        {6, "I0QOCARG", "California Business Registration", 0, 0, 0, 1, CopyLabel::None,
         {
             {"C1", TEXT, "1"},
             {"C2", TEXT, "2"},
             {"C3", SSN, "3"},
             {"C4", PHONE, "4"},
             {"C5", DATE, "5"},
             {"C6", PICK, "6", "", 4, "", 0, 20},
             {"C7", CHECK, "7"},
             {"C8", NUMBER, "8", "", 2, "C7"},
         }},
        {7, "I0QOCASE", "California Sales Tax Estimate", 0, 0, 0, 1, CopyLabel::None,
         {
             {"R1", NUMBER, "1", "", 2},
             {"R2", PERCENT, "2", "", 2},
             {"R3", NUMBER, "3", "OF R1 R2", 2},
             {"R4", NUMBER, "4", "DIV R3 #12", 2},
         }},
        {8, "I0QONYRG", "New York Business Registration", 0, 0, 0, 1, CopyLabel::None,
         {
             {"D1", TEXT, "1"},
             {"D2", TEXT, "2"},
             {"D3", SSN, "3"},
             {"D4", PHONE, "4"},
             {"D5", DATE, "5"},
             {"D6", PICK, "6", "", 6, "", 0, 20},
         }},
        {9, "I0QONYWT", "New York Withholding Registration", 0, 0, 0, 1, CopyLabel::None,
         {
             {"W1", NUMBER, "1"},
             {"W2", NUMBER, "2", "", 2},
             {"W3", PERCENT, "3", "", 2},
             {"W4", NUMBER, "4", "OF W2 W3", 2},
             {"W5", CHECK2, " weekly deposits", "", 0, "", 'd'},
             {"W6", CHECK2, " monthly deposits", "", 0, "", 'd'},
             {"W7", CHECK2, " quarterly deposits", "", 0, "", 'd'},
         }},
        {10, "I0QOUSC4", "Form 10      Cash Flow Forecast", 0, 0, 0, 1, CopyLabel::None,
         {
             {"CF1", TEXT, " the period of the forecast", "", 0, "", 0, 30},
             {"CF2", DATE, " the first day of the period"},
             {"CF3", NUMBER, "1"},
             {"CF4", NUMBER, "2"},
             {"CF5", NUMBER, "3"},
             {"CF6", NUMBER, "4", "SUM CF4 CF5"},
             {"CF7", NUMBER, "5"},
             {"CF8", NUMBER, "6"},
             {"CF9", NUMBER, "7"},
             {"CF10", NUMBER, "8", "SUM CF7 CF8 CF9"},
             {"CF11", NUMBER, "9", "DIFF CF6 CF10"},
             {"CF12", NUMBER, "10", "SUM CF3 CF11"},
             {"CF13", PERCENT, "11", "PCT CF10 CF6", 2},
         }},
        {109, "I0QOTXIN", "Startup Interview", 0, 0, 0, 1, CopyLabel::None,
         {
             {"ST1", PICK, " the state of the business", "", 2, "", 0, 2},
             {"A6", TEXT, " the company name"},
             {"FN1", TEXT, " the owner's first name", "", 0, "", 0, 15},
             {"LN1", TEXT, " the owner's last name", "", 0, "", 0, 15},
             {"ID1", SSN, " the owner's identification number"},
             {"MAR", CHECK, " a second owner (spouse)"},
             {"FN2", TEXT, " the second owner's first name", "", 0, "MAR", 0, 15},
             {"LN2", TEXT, " the second owner's last name", "", 0, "MAR", 0, 15},
             {"ID2", SSN, " the second owner's identification number", "", 0, "MAR"},
             {"A82", PICK, " the type of business", "", 5, "", 0, 20},
             {"A108", CHECK, " a business that exists"},
             {"OA1", CHECK, " a sole owner"},
             {"A110", CHECK2, " a sole proprietor", "", 0, "", 'e'},
             {"A111", CHECK2, " a partnership", "", 0, "", 'e'},
             {"A112", CHECK2, " a corporation", "", 0, "", 'e'},
             {"A113", CHECK2, " a limited liability company", "", 0, "", 'e'},
             {"A114", CHECK2, " a limited partnership", "", 0, "", 'e'},
             {"A115", CHECK2, " an S corporation", "", 0, "", 'e'},
             {"A116", CHECK, " a closely held corporation"},
             {"A118", NUMBER, " the number of employees"},
             {"A122", CHECK2, " receipts of 5 million or under", "", 0, "", 'g'},
             {"A123", CHECK2, " receipts over 5 and under 10 million", "", 0, "", 'g'},
             {"A124", CHECK2, " receipts over 10 million", "", 0, "", 'g'},
             {"A125", CHECK, " inventories"},
             {"A127", CHECK, " exports"},
             {"A130", PHONE, " the business telephone"},
             {"A131", DATE, " the planned opening date"},
             {"A132", PERCENT, " the expected profit margin", "", 2},
             {"DC1", CHECK, " the owner is deceased"},
             {"DC2", CHECK, " the second owner is deceased", "", 0, "MAR"},
             {"A6B", TEXT, " the second line of the company name", "", 0, "", 0, 30},
         }},
        {110, "I0QO1040", "Owner's Income Summary", 0, 0, 0, 1, CopyLabel::None,
         {
             {"T1", NUMBER, "1", "XFER I0QOUSPL.L10"},
             {"T2", NUMBER, "2", "XFER I0QOUSSE.S3"},
             {"T3", NUMBER, "3", "XFER I0QOUSSE.S4"},
             {"T4", NUMBER, "4", "DIFF T1 T3"},
             {"T5", NUMBER, "5"},
             {"T6", NUMBER, "6", "SUM T4 T5"},
         }},
        {111, "I0QOAUTO", "Vehicle Expense Worksheet", 0, 0, 0, 3, CopyLabel::FirstText,
         {
             {"V1", TEXT, "1", "", 0, "", 0, 30},
             {"V2", NUMBER, "2"},
             {"V3", NUMBER, "3"},
             {"V4", PERCENT, "4", "PCT V2 V3", 2},
             {"V5", NUMBER, "5", "", 2},
             {"V6", NUMBER, "6", "OF V5 V4", 2},
         }},
        {113, "I0QOLOGS", "Mileage Log", 0, 0, 0, 6, CopyLabel::FirstText,
         {
             {"M1", TEXT, "1", "", 0, "", 0, 30},
             {"M2", DATE, "2"},
             {"M3", NUMBER, "3"},
             {"M4", TEXT, "4"},
         },
         true},
        // The self-survey's answers, which the owner alone gives: plain
        // texts and whole numbers, nothing worked out.  The interview's end
        // page shows the description uncut under its buttons, so it is short.
        {115, "I0QOUSSV", "Self-Survey", 0, 0, 0, 1, CopyLabel::None,
         {
             {"SV1", TEXT, " the first reason for a business of your own", "", 0, "", 0, 60},
             {"SV2", TEXT, " the second reason", "", 0, "", 0, 60},
             {"SV3", TEXT, " the third reason", "", 0, "", 0, 60},
             {"SV4", NUMBER, " the hours a week you can give the business"},
             {"SV5", TEXT, " the people who will help you", "", 0, "", 0, 45},
             {"SV6", NUMBER, " the months you could live without a salary"},
         }},
        // The plan forms: between them every field type, including a
        // whole-dollar amount and a text that holds an EIN.
        {116, "I0QOUSBP", "Business Plan", 0, 0, 0, 1, CopyLabel::None,
         {
             {"BP1", TEXT, " the name of the business"},
             {"BP2", TEXT, " the employer identification number", "", 0, "", 0, 10},
             {"BP3", NUMBER, " the start-up capital in whole dollars"},
             {"BP4", DATE, " the date the plan starts"},
             {"BP5", SSN, " the principal owner's social security number"},
             {"BP6", PHONE, " the contact telephone"},
             {"BP7", PICK, " the type of business", "", 5, "", 0, 20},
             {"BP8", CHECK, " a loan is sought"},
             {"BP9", CHECK2, " one owner", "", 0, "", 'o'},
             {"BP10", CHECK2, " two or three owners", "", 0, "", 'o'},
             {"BP11", CHECK2, " four or more owners", "", 0, "", 'o'},
         }},
        {117, "I0QOUSMP", "Marketing Plan", 0, 0, 0, 1, CopyLabel::None,
         {
             {"MP1", TEXT, " the main product or service"},
             {"MP2", NUMBER, " the yearly advertising budget", "", 2},
             {"MP3", PERCENT, " the expected market share", "", 2},
             {"MP4", PICK, " the accounting method", "", 3, "", 0, 10},
             {"MP5", CHECK, " sales online"},
             {"MP6", CHECK, " a launch event"},
             {"MP7", DATE, " the launch date"},
         }},
    };
    return specs;
}
// clang-format on

WORD DefaultMaxLength(BYTE type) {
    // Types held as numbers fall to the default case and get 0, as they have no text to limit.
    switch (type) {
    case TEXT:
        return 30; // what a box of the usual 210 to 230 pixels holds
    case SSN:
        return 11; // nine digits, with room for the dashes of a typed number
    case PHONE:
        return 14;
    case PICK:
        return 30;
    default:
        return 0;
    }
}

} // namespace

// First pass: copies what can be taken over directly. calc, restrict and group are left in the
// specs, since they refer to fields that may not have been added yet.
FormCatalogue::FormCatalogue() {
    for (const FormSpec& spec : Specs()) {
        FormDef form;
        form.number = spec.number;
        form.name = spec.name;
        form.description = spec.description;
        form.personCopies[0] = spec.c1;
        form.personCopies[1] = spec.c2;
        form.personCopies[2] = spec.c3;
        form.slots = spec.slots;
        form.label = spec.label;
        form.clearedBeforePrint = spec.clearedBeforePrint;
        for (const FieldSpec& f : spec.fields) {
            FieldDef field;
            field.name = f.name;
            field.type = f.type;
            // Taken before the push_back below, so ids start at 1. That keeps 0 free to mean "no
            // field", which Resolve and Field both rely on.
            field.id = static_cast<WORD>(form.fields.size() + 1);
            form.idsByType[f.type].push_back(field.id);
            // Read after the id has been appended, so the index within a type also starts at 1. In
            // form 2, L1 is the third field but the first NUMBER: id 3, index 1. L11 has id 13
            // and, as the first PERCENT, index 1.
            field.index = static_cast<WORD>(form.idsByType[f.type].size());
            field.line = f.line;
            field.maxLength = f.maxLength ? f.maxLength : DefaultMaxLength(f.type);
            field.aux = f.aux;
            form.fields.push_back(field);
        }
        m_forms.push_back(std::move(form));
    }
    // From here on m_forms must not grow: Resolve keeps the addresses of its elements, and a
    // reallocation would leave m_byNumber and m_list dangling.
    Resolve();
}

// Second pass, meant to run once per catalogue: a repeat would append to m_list, operands and
// transferTargets again.
void FormCatalogue::Resolve() {
    // One entry more than kFormCount lets a form number serve directly as the index. Entry 0 and
    // the unused numbers stay null, which is how Form reports them as missing.
    m_byNumber.assign(kFormCount + 1, nullptr);
    for (const FormDef& f : m_forms) {
        m_byNumber.at(f.number) = &f;
        m_list.push_back(&f);
    }
    // The form is a parameter because names repeat between forms: A6 is an SSN in form 1 and a
    // TEXT in form 109. Throwing on an unknown name stops a misspelt operand from becoming id 0,
    // which would read as a constant.
    auto idOf = [this](const FormDef& form, const std::string& name) -> WORD {
        for (const FieldDef& f : form.fields)
            if (f.name == name)
                return f.id;
        throw std::logic_error("form " + form.name + " has no field " + name);
    };
    const std::vector<FormSpec>& specs = Specs();
    // i and k index the specs and the built records side by side. This holds only while the
    // constructor keeps the order of the specs and skips no entry.
    for (size_t i = 0; i < m_forms.size(); ++i) {
        FormDef& form = m_forms[i];
        for (size_t k = 0; k < form.fields.size(); ++k) {
            const FieldSpec& spec = specs[i].fields[k];
            FieldDef& field = form.fields[k];
            // In form 1, A11 names A10 and so gets restrictedUnless = 13, the id of A10.
            if (*spec.restrict)
                field.restrictedUnless = idOf(form, spec.restrict);
            if (spec.group) {
                // Ring: the next member with the same letter, else the first.
                WORD first = 0, next = 0;
                // Scans the whole form for the letter, noting the first member and the first one
                // after k. Neither type nor adjacency is tested here, so the table has to keep a
                // group to CHECK2 fields.
                for (size_t j = 0; j < form.fields.size(); ++j) {
                    if (specs[i].fields[j].group != spec.group)
                        continue;
                    if (!first)
                        first = form.fields[j].id;
                    if (j > k && !next)
                        next = form.fields[j].id;
                }
                // In form 1, E1, E2 and E3 have ids 10, 11 and 12, so their links are 11, 12 and
                // back to 10. Following them from any member visits the whole group; a group of
                // one would point to itself.
                field.groupNext = next ? next : first;
            }
            std::istringstream calc(spec.calc);
            std::string keyword, operand;
            calc >> keyword;
            // Fields without a calculation leave the loop body here, so restrictions and groups
            // have to be dealt with above.
            if (keyword.empty())
                continue;
            static const std::pair<const char*, CalcKind> kinds[] = {
                {"SUM", CalcKind::Sum},      {"DIFF", CalcKind::Difference},
                {"PCT", CalcKind::Percent},  {"OF", CalcKind::PercentOf},
                {"DIV", CalcKind::Quotient}, {"XFER", CalcKind::FormTransfer}};
            for (const auto& [word, kind] : kinds)
                if (keyword == word)
                    field.calc = kind;
            // calc is still None only if no keyword matched, so a new keyword needs an entry in
            // kinds as well as a CalcKind.
            if (field.calc == CalcKind::None)
                throw std::logic_error("unknown calculation " + keyword);
            // Operands are kept in written order, which matters for differences, percentages and
            // quotients: "DIFF L1 L2" becomes ids 3 and 4.
            while (calc >> operand) {
                if (field.calc == CalcKind::FormTransfer) {
                    // "I0QOUSPL.L10" splits into the form name and the field name, giving
                    // transferForm 2 and transferField 12. An XFER should have one operand, since
                    // a second would overwrite both.
                    const size_t dot = operand.find('.');
                    for (FormDef& source : m_forms) {
                        if (source.name != operand.substr(0, dot))
                            continue;
                        field.transferForm = source.number;
                        field.transferField = idOf(source, operand.substr(dot + 1));
                        // Records the reverse link, from the source to the form that draws on it,
                        // which is why the loop needs non-const access. Entries are not made
                        // unique: T2 and T3 both draw on form 3, so its list holds 110 twice.
                        source.transferTargets.push_back(form.number);
                    }
                    // No form has number 0, so a value still at 0 means that no form name matched.
                    if (!field.transferForm)
                        throw std::logic_error("no form for transfer " + operand);
                } else if (operand[0] == '#') {
                    // Field id 0 marks a constant. "OF S3 #5000" gives {3, 0} and {0, 5000}; the
                    // 5000 stands where other OF entries have a PERCENT field, so it is in
                    // hundredths and means 50.00 percent. The 12 in "DIV R3 #12" is a plain
                    // divisor. atol reports no errors, so a constant must be written as a plain
                    // integer.
                    field.operands.push_back(
                        Operand{0, static_cast<LONG>(std::atol(operand.c_str() + 1))});
                } else {
                    field.operands.push_back(Operand{idOf(form, operand), 0});
                }
            }
        }
    }
}

// The local static is built on the first call, and C++ guarantees that concurrent first calls
// build it once. If the constructor throws, the exception reaches the caller and the next call
// tries again.
const FormCatalogue& FormCatalogue::Get() {
    static const FormCatalogue catalogue;
    return catalogue;
}

// Null covers two cases: a number past the end of the table, and a gap inside it such as 0 or 112.
const FormDef* FormCatalogue::Form(WORD number) const {
    return number < m_byNumber.size() ? m_byNumber[number] : nullptr;
}

// Ids count from 1, so 0 is refused before the subtraction, and the last valid id equals the
// number of fields.
const FieldDef* FormCatalogue::Field(WORD form, WORD id) const {
    const FormDef* f = Form(form);
    if (!f || id == 0 || id > f->fields.size())
        return nullptr;
    return &f->fields[id - 1];
}

// The type is checked before it is used as a subscript, and a type with no fields in the form has
// an empty list, so every index for it gives null.
const FieldDef* FormCatalogue::FieldByIndex(WORD form, BYTE type, WORD index) const {
    const FormDef* f = Form(form);
    if (!f || type < 1 || type > 9 || index == 0 || index > f->idsByType[type].size())
        return nullptr;
    // Two steps, each shifting from 1-based to 0-based. Form 2, type NUMBER, index 5:
    // idsByType[2][4] holds id 7, and fields[6] is L5.
    return &f->fields[f->idsByType[type][index - 1] - 1];
}

} // namespace standin

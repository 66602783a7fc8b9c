// The forms that the stand-in content module knows: their names, copies and
// fields, with the calculations and restrictions that tie fields together.
// The catalogue is fixed at build time; sample/README.md lists it for the
// people and tests that rely on it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

namespace standin {

// Results that divide are rounded to the nearest unit, halves away from zero.
enum class CalcKind : BYTE {
    None,
    Sum,          // sum of the operands
    Difference,   // first operand less the others
    Percent,      // first / second, in hundredths of a percent (0 when second is 0)
    PercentOf,    // first * second / 10000: an amount times a percentage
    Quotient,     // first / second (0 when second is 0)
    FormTransfer, // sum of a field of another form over all its copies with data
};

enum class CopyLabel : BYTE {
    None,      // single-copy forms
    Person,    // "Taxpayer", "Spouse", "Joint" by person class
    Quarter,   // "1st quarter" to "4th quarter"
    FirstText, // the copy's first text field, or "(no description)"
};

// An operand of a calculation: a field of the same copy, or a constant.
struct Operand {
    WORD fieldId = 0;
    LONG constant = 0;
};

struct FieldDef {
    std::string name; // reference name, e.g. "A6"
    BYTE type = 0;    // 1 to 9
    WORD id = 0;      // from 1, the field's position in the form
    WORD index = 0;   // from 1, the field's position among the fields of its type
    std::string line; // line text, as the form's "LINE" entry holds it
    WORD maxLength = 0;
    // Decimals (types 2 and 9) or pick-list number (type 8).
    WORD aux = 0;
    CalcKind calc = CalcKind::None;
    std::vector<Operand> operands;
    WORD transferForm = 0; // FormTransfer: source form and field id
    WORD transferField = 0;
    // Restricted by other entries while this field of the same copy is 0.
    WORD restrictedUnless = 0;
    // Exclusive check-box group (type 6): the next member, walked as a ring.
    WORD groupNext = 0;
};

struct FormDef {
    WORD number = 0;
    std::string name;        // 8 characters
    std::string description; // at most 50 characters
    BYTE personCopies[3] = {0, 0, 0};
    BYTE slots = 1; // copy numbers run from 1 to this
    CopyLabel label = CopyLabel::None;
    bool clearedBeforePrint = false;
    std::vector<FieldDef> fields;      // by id - 1
    std::vector<WORD> idsByType[10];   // [type][index - 1] = id
    std::vector<WORD> transferTargets; // forms that sum fields of this one
};

class FormCatalogue {
public:
    static constexpr WORD kFormCount = 117;
    static constexpr WORD kListedForms = 112;
    static constexpr WORD kMaxSlots = 8;

    // The one catalogue; built on first use and never changed afterwards.
    static const FormCatalogue& Get();

    // Null for 0, numbers above the count and the unused numbers between.
    const FormDef* Form(WORD number) const;
    const FieldDef* Field(WORD form, WORD id) const;
    const FieldDef* FieldByIndex(WORD form, BYTE type, WORD index) const;
    const std::vector<const FormDef*>& Forms() const { return m_list; }

private:
    FormCatalogue();
    void Resolve();

    std::vector<FormDef> m_forms;
    std::vector<const FormDef*> m_byNumber; // [number]
    std::vector<const FormDef*> m_list;
};

} // namespace standin

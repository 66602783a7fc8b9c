/*
 * Keeps a set of forms in memory and answers the calls a content module gets: field values, flags,
 * copies, labels and results. The catalogue describes the forms; `m_forms` holds the entered data
 * as form, then copy, then one value per field, and nearly every call reaches it through Find or
 * FindValue. Setters store a value and mark the copy as having data but calculate nothing, so a
 * change must be followed by FieldChanged or CommitCopy, which recalculate the copy and then the
 * forms it transfers into. GetState and SetState carry just the marks of which copies have data,
 * not their values.
 */
#include "sample/module/CStandInModule.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "sample/module/DaySerial.h"

namespace standin {

namespace {

// Four bytes without a terminator, so they are copied and compared by length, not as a C string.
constexpr char kStateMagic[4] = {'Q', 'M', 'F', 'S'};
constexpr WORD kStateVersion = 1;
// The flags a caller may set or restore. FIELD_RESTRICTED is not among them, since GetFieldStatus
// works it out from another field on each call.
constexpr BYTE kStoredStatusBits =
    FIELD_OVERRIDDEN | FIELD_ESTIMATED | FIELD_HAS_NOTE | FIELD_BOOKKEEPER | FIELD_ENTERED;
// The form whose first copy supplies the persons' names and ids, and whose fields two of the
// numbered queries look up.
constexpr WORD kStartupForm = 109;
// Text fields once took this many characters; their entry now fits the box
// on the page, but a business file saved before still loads whole.
constexpr size_t kKeptText = 60;

// Writes `text` into the caller's buffer of `size` bytes, cut to fit, always
// terminated when there is room for the terminator.
void CopyOut(char* out, DWORD size, const std::string& text) {
    // A size of 0 must leave here: `size - 1` is unsigned and would wrap to a huge length.
    if (!out || size == 0)
        return;
    // One byte is held back for the terminator: "Taxpayer" into 5 bytes becomes "Taxp".
    const size_t n = std::min<size_t>(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

// These types keep their value in `text`; numbers, dates, percentages and marks keep it in
// `number`.
bool IsTextType(BYTE type) {
    return type == FIELD_TEXT || type == FIELD_SSN || type == FIELD_PHONE || type == FIELD_PICK;
}

// Sums and products are formed in 64 bits and held at the LONG limits when stored: 3000000000
// becomes 2147483647 instead of wrapping to a negative amount.
LONG Clamp(int64_t v) {
    return static_cast<LONG>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// a / b to the nearest unit, halves away from zero: a percentage or an
// amount in cents is what a person would write down, and 59.756 % is 59.76 %,
// not 59.75 %.  b is not 0.
int64_t RoundedQuotient(int64_t a, int64_t b) {
    // Division cuts toward zero and the rest takes the sign of `a`: -7 / 2 gives -3, rest -1.
    const int64_t quotient = a / b, rest = a % b;
    // Doubling the rest avoids halving an odd divisor. For 7 / 2 the doubled rest is 2, not below
    // 2, so 3 goes on to be rounded to 4.
    if (2 * (rest < 0 ? -rest : rest) < (b < 0 ? -b : b))
        return quotient;
    // The direction comes from the signs of the operands, because the quotient may be 0 and have
    // none: -1 / 2 must give -1.
    return (a < 0) == (b < 0) ? quotient + 1 : quotient - 1;
}

} // namespace

// The copies are laid out here already, so lookups work before Init is called.
CStandInModule::CStandInModule() : m_catalogue(FormCatalogue::Get()) {
    ClearAll();
}

// Rebuilds the whole table, so a pointer got from Find or FindValue must not be kept across this
// call.
void CStandInModule::ClearAll() {
    // The extra entry lets a form number serve directly as the index; entry 0 stays without
    // copies. A number the catalogue does not define also has none, which makes Find return null
    // for it.
    m_forms.assign(FormCatalogue::kFormCount + 1, {});
    for (const FormDef* f : m_catalogue.Forms()) {
        Copy empty;
        // One value per field, placed by field id: id 1 is at index 0.
        empty.values.resize(f->fields.size());
        m_forms[f->number].assign(f->slots, empty);
    }
}

// Copies count from 1. Null stands for an unknown form or a copy beyond its slots, but not for an
// empty copy: a slot exists whether or not it has data, so callers test `hasData` themselves.
CStandInModule::Copy* CStandInModule::Find(WORD form, BYTE copy) {
    if (form >= m_forms.size() || copy == 0 || copy > m_forms[form].size())
        return nullptr;
    return &m_forms[form][copy - 1];
}

// Turns a position among the fields of one type into the field's id, and the id into its value. On
// failure `def` is left untouched, so it may be used only after the result is checked.
CStandInModule::Value* CStandInModule::FindValue(WORD form, BYTE copy, BYTE type, WORD index,
                                                 const FieldDef** def) {
    Copy* c = Find(form, copy);
    const FieldDef* f = m_catalogue.FieldByIndex(form, type, index);
    if (!c || !f)
        return nullptr;
    if (def)
        *def = f;
    return &c->values[f->id - 1];
}

// --- Life cycle and global state ---

BOOL CStandInModule::Init(DWORD_PTR /*hInstance*/, DWORD /*reserved*/) {
    // Init, Term, Reset and ResetState all end in the same empty table; values from before do not
    // survive any of them.
    ClearAll();
    return TRUE;
}

void CStandInModule::Term() {
    ClearAll();
}

BOOL CStandInModule::Reset() {
    ClearAll();
    return TRUE;
}

void CStandInModule::ResetState() {
    ClearAll();
}

void CStandInModule::GetState(void* buffer, WORD size) {
    if (!buffer)
        return;
    BYTE state[kStateSize] = {};
    std::memcpy(state, kStateMagic, 4);
    // Version and form count are written low byte first, whatever the machine's own order;
    // SetState puts them together the same way.
    state[4] = kStateVersion & 0xFF;
    state[5] = kStateVersion >> 8;
    state[6] = FormCatalogue::kFormCount & 0xFF;
    state[7] = FormCatalogue::kFormCount >> 8;
    for (WORD form = 1; form <= FormCatalogue::kFormCount; ++form) {
        // Bit 0 stands for copy 1, bit 1 for copy 2, so a form with data in copies 1 and 3 gives 1
        // + 4 = 5.
        BYTE mask = 0;
        for (size_t c = 0; c < m_forms[form].size(); ++c)
            if (m_forms[form][c].hasData)
                mask |= static_cast<BYTE>(1u << c);
        state[kStateHeader + form - 1] = mask;
    }
    // The state is built at full size first, then cut to the caller's size; a larger buffer gets
    // zeros after it.
    std::memset(buffer, 0, size);
    std::memcpy(buffer, state, std::min<size_t>(size, kStateSize));
}

void CStandInModule::SetState(const void* buffer, WORD size) {
    // A state that is not ours, or is cut short, restores what it can and
    // leaves the rest as the reset left it.
    if (!buffer || size < kStateHeader)
        return;
    const BYTE* s = static_cast<const BYTE*>(buffer);
    // Another version is refused as a whole, since the layout after the header may differ.
    if (std::memcmp(s, kStateMagic, 4) != 0 || (s[4] | (s[5] << 8)) != kStateVersion)
        return;
    const size_t stored = static_cast<size_t>(s[6] | (s[7] << 8));
    // The smallest of three limits: the forms the state names, the forms known here, and the mask
    // bytes really present. The size check above keeps the last from going below 0. Forms after
    // `count` keep their marks.
    const size_t count = std::min({stored, static_cast<size_t>(FormCatalogue::kFormCount),
                                   static_cast<size_t>(size - kStateHeader)});
    for (size_t form = 1; form <= count; ++form) {
        // A clear bit takes the mark away as well as a set bit giving it. Values are untouched and
        // have to come through the setters.
        const BYTE mask = s[kStateHeader + form - 1];
        for (size_t c = 0; c < m_forms[form].size(); ++c)
            m_forms[form][c].hasData = (mask >> c) & 1;
    }
}

// --- Forms and copies ---

void CStandInModule::FormOp(BYTE op, WORD form, BYTE copy, DWORD flag) {
    Copy* c = Find(form, copy);
    if (!c)
        return;
    switch (op) {
    // Sets the mark only; a flag of 0 does not remove it. That is left to ReleaseCopy and
    // RemoveCopy.
    case FORMOP_CHANGED:
        if (flag)
            c->hasData = true;
        break;
    case FORMOP_COMMITTED:
        // The copy comes first, because the target forms add up its calculated results.
        Recalculate(form, copy);
        RecalculateTargets(form);
        break;
    case FORMOP_OPEN_CLOSE:
        c->open = flag != 0;
        break;
    default:
        // Taking in a supporting copy and removing a copy's data need
        // nothing more here: RemoveCopy has already dropped the data.
        break;
    }
}

BOOL CStandInModule::QueryFormCopy(BYTE kind, WORD form, BYTE copy) {
    Copy* c = Find(form, copy);
    switch (kind) {
    case COPY_HAS_DATA:
    case COPY_EXISTS:
        // Both questions get the same answer: an empty slot does not count as an existing copy.
        return c && c->hasData;
    case COPY_LISTABLE:
        // Nonzero keeps a copy from being created or deleted: copy numbers
        // the form does not have, and a copy that other forms transfer into
        // while they hold data.  Ordinary copies answer 0.
        return !c || (copy == 1 && IsFed(form));
    default:
        return FALSE;
    }
}

BYTE CStandInModule::QueryForm(BYTE code, WORD form) {
    const FormDef* f = m_catalogue.Form(form);
    if (!f)
        return 0;
    // The code less 1 is the index into `personCopies`, so the person codes must run without a gap
    // from 1.
    if (code >= COPIES_FIRST_PERSON && code <= COPIES_JOINT)
        return f->personCopies[code - 1];
    return code == COPIES_ALL ? f->slots : 0;
}

// Copies are ordered by person: first the first person's, then the second's, then the joint ones.
// With counts 2, 2 and 1, copies 1 and 2 are class 1, copies 3 and 4 class 2, copy 5 class 3. A
// form not divided by person gives 1. The copy number is not checked here.
BYTE CStandInModule::GetCopyClass(WORD form, BYTE copy) {
    const FormDef* f = m_catalogue.Form(form);
    if (!f || f->personCopies[0] + f->personCopies[1] + f->personCopies[2] == 0)
        return 1;
    if (copy <= f->personCopies[0])
        return 1;
    if (copy <= f->personCopies[0] + f->personCopies[1])
        return 2;
    return 3;
}

void CStandInModule::GetCopyLabel(WORD form, BYTE copy, char* out, DWORD /*reserved*/, DWORD size) {
    const FormDef* f = m_catalogue.Form(form);
    std::string label;
    // An unknown form or copy leaves the label empty, and the caller still gets a terminated
    // string.
    if (f && Find(form, copy)) {
        switch (f->label) {
        case CopyLabel::Person: {
            static const char* const kClasses[] = {"Taxpayer", "Spouse", "Joint"};
            const BYTE cls = GetCopyClass(form, copy);
            label = kClasses[cls >= 1 && cls <= 3 ? cls - 1 : 2];
            break;
        }
        case CopyLabel::Quarter: {
            static const char* const kQuarters[] = {"1st quarter", "2nd quarter", "3rd quarter",
                                                    "4th quarter"};
            // Find has already ruled out copy 0, so the index starts at 0; copies after the fourth
            // get an empty label.
            label = copy <= 4 ? kQuarters[copy - 1] : "";
            break;
        }
        case CopyLabel::FirstText:
            // The first text field names the copy. A form without text fields, or a blank first
            // one, falls through to the placeholder below, so a listed copy has something to show.
            label = f->idsByType[FIELD_TEXT].empty() ? std::string()
                                                     : ValueText(form, copy, FIELD_TEXT, 1);
            if (label.empty())
                label = "(no description)";
            break;
        case CopyLabel::None:
            break;
        }
    }
    CopyOut(out, size, label);
}

BOOL CStandInModule::FormQuery(BYTE code, WORD form) {
    const FormDef* f = m_catalogue.Form(form);
    if (!f)
        return FALSE;
    switch (code) {
    case FORM_SAVED_WITH_DOCUMENT:
    case FORM_PRINTABLE_A:
    case FORM_PRINTABLE_B:
        return TRUE;
    case FORM_CLEARED_BEFORE_PRINT:
        return f->clearedBeforePrint;
    default:
        return FALSE;
    }
}

// Every form prints on one page laid out by the form itself.
WORD CStandInModule::LookupPrintA(WORD item) {
    return m_catalogue.Form(item) ? 1 : 0;
}

// Matches LookupPrintA: page 1 is the one page, and its item is the form number itself.
WORD CStandInModule::LookupPrintB(WORD item, WORD arg) {
    return m_catalogue.Form(item) && arg == 1 ? item : 0;
}

WORD CStandInModule::FindForm(const char* name) {
    // The name must be exactly 8 characters. Looking at 9 is enough to tell a longer one, and no
    // more of the caller's memory is read.
    if (!name || strnlen(name, 9) != 8)
        return 0;
    for (const FormDef* f : m_catalogue.Forms())
        if (f->name.compare(0, 8, name, 8) == 0)
            return f->number;
    return 0;
}

void CStandInModule::GetFormName(WORD form, char* out, DWORD size) {
    const FormDef* f = m_catalogue.Form(form);
    CopyOut(out, size, f ? f->name : std::string());
}

// Nothing is allocated: a free slot is marked as in use. A copy number beyond the form's slots
// fails, and a copy already in use succeeds with its values kept.
BOOL CStandInModule::CreateCopy(WORD form, BYTE copy) {
    Copy* c = Find(form, copy);
    if (!c)
        return FALSE;
    c->hasData = true;
    return TRUE;
}

void CStandInModule::RemoveCopy(WORD form, BYTE copy) {
    Copy* c = Find(form, copy);
    if (!c)
        return;
    // Flags go with the values, so an override does not linger in the slot for the next copy
    // created there.
    for (Value& v : c->values)
        v = Value();
    // Must come before the targets are recalculated, since TransferSum leaves out copies without
    // data. With copies of 10000 and 5000, removing the second takes the transferred sum from
    // 15000 to 10000.
    c->hasData = false;
    RecalculateTargets(form);
}

DWORD CStandInModule::OpenCopy(WORD form, BYTE copy) {
    if (!Find(form, copy))
        return 0;
    // Brings transferred and calculated fields up to date before the copy is shown.
    Recalculate(form, copy);
    // The form number sits above the copy's byte: form 109, copy 2 gives 109 * 256 + 2 = 27906. A
    // found copy is at least 1, so 0 can mean failure.
    return (static_cast<DWORD>(form) << 8) | copy;
}

void CStandInModule::ReleaseCopy(WORD form, BYTE copy) {
    Copy* c = Find(form, copy);
    if (!c)
        return;
    // Takes the data mark back from a copy left blank. A single flag, such as a note, is enough to
    // keep it, while a calculated result of 0 counts as blank.
    for (const Value& v : c->values)
        if (v.number != 0 || !v.text.empty() || v.status != 0)
            return;
    c->hasData = false;
}

// The field number is not used: any change recalculates the whole copy, then the forms fed by it.
void CStandInModule::FieldChanged(WORD form, BYTE copy, WORD /*field*/) {
    if (!Find(form, copy))
        return;
    Recalculate(form, copy);
    RecalculateTargets(form);
}

void CStandInModule::CommitCopy(WORD form, BYTE copy) {
    if (!Find(form, copy))
        return;
    Recalculate(form, copy);
    RecalculateTargets(form);
}

// --- Calculation ---

void CStandInModule::Recalculate(WORD form, BYTE copy) {
    const FormDef* f = m_catalogue.Form(form);
    Copy* c = Find(form, copy);
    if (!f || !c)
        return;
    // An operand with field id 0 is a constant. Otherwise it is a field of this same copy; only
    // FormTransfer reaches into another form.
    auto operand = [c](const Operand& o) -> int64_t {
        return o.fieldId ? c->values[o.fieldId - 1].number : o.constant;
    };
    // Fields come in an order where a result follows its inputs; a second
    // pass settles a form written otherwise.
    for (int pass = 0; pass < 2; ++pass) {
        for (const FieldDef& field : f->fields) {
            if (field.calc == CalcKind::None)
                continue;
            Value& v = c->values[field.id - 1];
            // An overridden field keeps the number entered by hand, and later fields calculate
            // with that number.
            if (v.status & FIELD_OVERRIDDEN)
                continue;
            const std::vector<Operand>& ops = field.operands;
            // Stays 0 when a case lacks its operands or would divide by 0, so a blank divisor
            // shows 0 rather than an old result.
            int64_t result = 0;
            switch (field.calc) {
            case CalcKind::Sum:
                for (const Operand& o : ops)
                    result += operand(o);
                break;
            case CalcKind::Difference:
                // The first operand less all the others: 50000, 12000 and 3000 give 35000.
                result = ops.empty() ? 0 : operand(ops[0]);
                for (size_t i = 1; i < ops.size(); ++i)
                    result -= operand(ops[i]);
                break;
            case CalcKind::Percent:
                // Percentages are stored in hundredths of a percent, hence the factor 10000: 59756
                // of 100000 gives 5975.6, rounded to 5976, which is 59.76 %.
                if (ops.size() == 2 && operand(ops[1]) != 0)
                    result = RoundedQuotient(operand(ops[0]) * 10000, operand(ops[1]));
                break;
            case CalcKind::PercentOf:
                // The reverse of the case above: 20000 cents at 750, or 7.50 %, is 15000000 /
                // 10000 = 1500 cents.
                if (ops.size() == 2)
                    result = RoundedQuotient(operand(ops[0]) * operand(ops[1]), 10000);
                break;
            case CalcKind::Quotient:
                if (ops.size() == 2 && operand(ops[1]) != 0)
                    result = RoundedQuotient(operand(ops[0]), operand(ops[1]));
                break;
            case CalcKind::FormTransfer:
                // Reads what the source form has stored and does not calculate it, so the source
                // must be recalculated beforehand.
                result = TransferSum(field.transferForm, field.transferField);
                break;
            case CalcKind::None:
                break;
            }
            v.number = Clamp(result);
        }
    }
    // Transferred amounts put the first copy of a fed form in use without any entry by the user.
    // The mark is set even if the sum is 0, and is not taken back here when the sources empty.
    if (copy == 1 && IsFed(form))
        c->hasData = true;
}

void CStandInModule::RecalculateTargets(WORD form) {
    const FormDef* f = m_catalogue.Form(form);
    if (!f)
        return;
    // Takes in every copy of each target, with or without data. It goes one level deep: it does
    // not follow the targets' own targets.
    for (WORD target : f->transferTargets)
        for (size_t c = 1; c <= m_forms[target].size(); ++c)
            Recalculate(target, static_cast<BYTE>(c));
}

// `field` is a field id, not a position within a type. Copies without data are left out even if
// their slots hold numbers, and an unknown form or field adds up to 0.
LONG CStandInModule::TransferSum(WORD form, WORD field) const {
    int64_t sum = 0;
    if (form < m_forms.size())
        for (const Copy& c : m_forms[form])
            if (c.hasData && field >= 1 && field <= c.values.size())
                sum += c.values[field - 1].number;
    return Clamp(sum);
}

// Asks whether a source copy has data, not whether the amount is nonzero: a source full of zeros
// still feeds the form. It relies on each transfer naming a form number within the table.
bool CStandInModule::IsFed(WORD form) const {
    const FormDef* f = m_catalogue.Form(form);
    if (!f)
        return false;
    for (const FieldDef& field : f->fields) {
        if (field.calc != CalcKind::FormTransfer)
            continue;
        for (const Copy& c : m_forms[field.transferForm])
            if (c.hasData)
                return true;
    }
    return false;
}

// --- Field counts and values ---

WORD CStandInModule::GetFieldCount(WORD form, BYTE type) {
    const FormDef* f = m_catalogue.Form(form);
    if (!f)
        return 0;
    // The status type covers all fields of the form, whatever their own type; the other types
    // count their own fields, which is also the highest index a getter accepts.
    if (type == FIELD_STATUS)
        return static_cast<WORD>(f->fields.size());
    if (type < 1 || type > FIELD_TYPE_LAST)
        return 0;
    return static_cast<WORD>(f->idsByType[type].size());
}

WORD CStandInModule::GetCopyDataSize(WORD form, BYTE copy) {
    const FormDef* f = m_catalogue.Form(form);
    Copy* c = Find(form, copy);
    if (!f || !c)
        return 0;
    // Adds up value and status byte per field: a number (4 + 1), a check (1 + 1) and the text
    // "Main" (5 with its terminator, + 1) come to 13.
    size_t size = 0;
    for (const FieldDef& field : f->fields) {
        const Value& v = c->values[field.id - 1];
        switch (field.type) {
        case FIELD_NUMBER:
        case FIELD_DATE:
        case FIELD_PERCENT:
            size += 4;
            break;
        case FIELD_CHECK:
        case FIELD_CHECK2:
            size += 1;
            break;
        default:
            size += v.text.size() + 1;
            break;
        }
        size += 1; // its status byte
    }
    return static_cast<WORD>(size);
}

void CStandInModule::GetText(WORD form, BYTE copy, BYTE type, WORD index, char* out, DWORD size) {
    const Value* v = FindValue(form, copy, type, index);
    CopyOut(out, size, v ? v->text : std::string());
}

// An answer of 0 may mean a stored 0 or a field that does not exist; the caller cannot tell them
// apart.
LONG CStandInModule::GetNumber(WORD form, BYTE copy, BYTE type, WORD index) {
    const Value* v = FindValue(form, copy, type, index);
    return v ? v->number : 0;
}

std::string CStandInModule::ValueText(WORD form, BYTE copy, BYTE type, WORD index) {
    const Value* v = FindValue(form, copy, type, index);
    if (!v)
        return std::string();
    // The longest number, "-2147483648", takes 12 bytes with its terminator.
    char text[16];
    switch (type) {
    case FIELD_NUMBER:
    case FIELD_PERCENT:
        // The stored unit is written without a decimal point: 12345 cents comes out as "12345".
        std::snprintf(text, sizeof text, "%ld", static_cast<long>(v->number));
        return text;
    case FIELD_DATE:
        return FormatDaySerial(v->number);
    case FIELD_CHECK:
    case FIELD_CHECK2:
        return v->number ? "X" : "";
    default:
        return v->text;
    }
}

// In these terms the column is the field type and the row the field's index within that type.
void CStandInModule::GetFieldValue(WORD form, BYTE copy, BYTE column, WORD row, char* out,
                                   DWORD size) {
    CopyOut(out, size, ValueText(form, copy, column, row));
}

void CStandInModule::GetTextValue(WORD form, BYTE copy, WORD field, char* out, DWORD size) {
    GetText(form, copy, FIELD_TEXT, field, out, size);
}

LONG CStandInModule::GetNumberValue(WORD form, BYTE copy, WORD field) {
    return GetNumber(form, copy, FIELD_NUMBER, field);
}

DWORD CStandInModule::GetDateValue(WORD form, BYTE copy, WORD field) {
    return static_cast<DWORD>(GetNumber(form, copy, FIELD_DATE, field));
}

void CStandInModule::GetSSNValue(WORD form, BYTE copy, WORD field, char* out, DWORD size) {
    GetText(form, copy, FIELD_SSN, field, out, size);
}

BYTE CStandInModule::GetCheckValue(WORD form, BYTE copy, WORD field) {
    return static_cast<BYTE>(GetNumber(form, copy, FIELD_CHECK, field));
}

BYTE CStandInModule::GetCheck2Value(WORD form, BYTE copy, WORD field) {
    return static_cast<BYTE>(GetNumber(form, copy, FIELD_CHECK2, field));
}

void CStandInModule::GetPhoneValue(WORD form, BYTE copy, WORD field, char* out, DWORD size) {
    GetText(form, copy, FIELD_PHONE, field, out, size);
}

void CStandInModule::GetPickValue(WORD form, BYTE copy, WORD field, char* out, DWORD size) {
    GetText(form, copy, FIELD_PICK, field, out, size);
}

DWORD CStandInModule::GetPercentValue(WORD form, BYTE copy, WORD field) {
    return static_cast<DWORD>(GetNumber(form, copy, FIELD_PERCENT, field));
}

DWORD CStandInModule::GetNumericValue(WORD form, BYTE copy, BYTE part, BYTE type, WORD field) {
    // `part` is the last copy of a range that starts at `copy`.
    const BYTE last = std::max(copy, part);
    int64_t sum = 0;
    // The counter is wider than a BYTE because a range ending at 255 would otherwise wrap to 0 and
    // never finish. Copies the form does not have are skipped.
    for (unsigned c = copy; c <= last; ++c) {
        const Value* v = FindValue(form, static_cast<BYTE>(c), type, field);
        if (!v)
            continue;
        if (IsTextType(type)) {
            // A text counts by its leading number, and otherwise as 1 if anything is there: "12
            // units" adds 12, "Main" adds 1, a blank adds 0. So the sum can also tell how many
            // texts are filled in.
            const long n = std::atol(v->text.c_str());
            sum += n != 0 ? n : (v->text.empty() ? 0 : 1);
        } else {
            sum += v->number;
        }
    }
    return static_cast<DWORD>(Clamp(sum));
}

void CStandInModule::SetNumber(WORD form, BYTE copy, BYTE type, WORD index, LONG value) {
    const FieldDef* def = nullptr;
    Value* v = FindValue(form, copy, type, index, &def);
    if (!v)
        return;
    // Marks are brought to 0 or 1 so that sums over them count marks.
    if (type == FIELD_CHECK || type == FIELD_CHECK2)
        value = value != 0 ? 1 : 0;
    v->number = value;
    Copy* c = Find(form, copy);
    // Storing 0 marks the copy too; ReleaseCopy can undo this if the copy turns out blank.
    c->hasData = true;
    // The group's fields link in a ring. With ids 4, 5, 6 and back to 4, marking 5 clears 6, then
    // 4, and stops at 5 again; an id of 0 ends a chain that is not closed. Removing a mark leaves
    // the others alone.
    if (type == FIELD_CHECK2 && value && def->groupNext) {
        // One mark per group: the others of the ring are cleared.
        for (WORD id = def->groupNext; id != def->id && id != 0;
             id = m_catalogue.Field(form, id)->groupNext)
            c->values[id - 1].number = 0;
    }
}

// `value` carries a pointer to the characters, and null stores an empty text. The text is copied,
// so the caller's buffer is not needed afterwards.
void CStandInModule::SetText(WORD form, BYTE copy, BYTE type, WORD index, DWORD_PTR value) {
    const FieldDef* def = nullptr;
    Value* v = FindValue(form, copy, type, index, &def);
    if (!v)
        return;
    const char* text = reinterpret_cast<const char*>(value);
    // Only plain text gets the older allowance: a box of 35 characters keeps 60, a box of 80 keeps
    // 80. Ids, phones and picks are held to their own length.
    const size_t keep =
        type == FIELD_TEXT ? std::max<size_t>(def->maxLength, kKeptText) : def->maxLength;
    // Reads no further than `keep`, so a longer text is cut rather than refused.
    v->text = text ? std::string(text, strnlen(text, keep)) : std::string();
    Find(form, copy)->hasData = true;
}

void CStandInModule::SetTextValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) {
    SetText(form, copy, FIELD_TEXT, field, value);
}

void CStandInModule::SetNumberValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) {
    // The low 32 bits are taken as a signed number, so 0xFFFFFF9C arrives as -100.
    SetNumber(form, copy, FIELD_NUMBER, field, static_cast<LONG>(static_cast<DWORD>(value)));
}

void CStandInModule::SetDateValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) {
    SetNumber(form, copy, FIELD_DATE, field, static_cast<LONG>(static_cast<DWORD>(value)));
}

void CStandInModule::SetSSNValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) {
    SetText(form, copy, FIELD_SSN, field, value);
}

void CStandInModule::SetCheckValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) {
    // Only the low byte decides: 0x100 counts as no mark.
    SetNumber(form, copy, FIELD_CHECK, field, static_cast<LONG>(value & 0xFF));
}

void CStandInModule::SetCheck2Value(WORD form, BYTE copy, WORD field, DWORD_PTR value) {
    SetNumber(form, copy, FIELD_CHECK2, field, static_cast<LONG>(value & 0xFF));
}

void CStandInModule::SetPhoneValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) {
    SetText(form, copy, FIELD_PHONE, field, value);
}

void CStandInModule::SetPickValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) {
    SetText(form, copy, FIELD_PICK, field, value);
}

void CStandInModule::SetPercentValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) {
    SetNumber(form, copy, FIELD_PERCENT, field, static_cast<LONG>(static_cast<DWORD>(value)));
}

// --- Field states ---

BYTE CStandInModule::GetFieldStatus(WORD form, BYTE copy, BYTE type, WORD field) {
    const FieldDef* def = nullptr;
    const Value* v = FindValue(form, copy, type, field, &def);
    if (!v)
        return 0;
    BYTE status = v->status;
    // The restriction follows the controlling field of the same copy: while that is 0 the bit is
    // added to the answer, and once it is nonzero the bit is gone without anything being stored.
    if (def->restrictedUnless && Find(form, copy)->values[def->restrictedUnless - 1].number == 0)
        status |= FIELD_RESTRICTED;
    return status;
}

// With several bits in `bit`, one of them being set is enough. FIELD_RESTRICTED can be asked for
// too, since the test goes through GetFieldStatus.
BOOL CStandInModule::TestFieldFlag(WORD form, BYTE copy, BYTE type, WORD field, BYTE bit) {
    return (GetFieldStatus(form, copy, type, field) & bit) != 0;
}

void CStandInModule::SetFieldFlag(WORD form, BYTE copy, BYTE type, WORD field, BYTE op,
                                  DWORD value) {
    const FieldDef* def = nullptr;
    Value* v = FindValue(form, copy, type, field, &def);
    // One bit outside the stored ones rejects the whole call, even if the rest would be valid.
    if (!v || (op & kStoredStatusBits) != op || op == 0)
        return;
    if (value) {
        // Setting the override leaves the present number in place; from then on Recalculate passes
        // the field by.
        v->status |= op;
        Find(form, copy)->hasData = true;
    } else {
        v->status &= static_cast<BYTE>(~op);
        // A calculated field that loses its override shows the result again.
        if ((op & FIELD_OVERRIDDEN) && def->calc != CalcKind::None)
            Recalculate(form, copy);
    }
}

void CStandInModule::RestoreField(WORD form, BYTE copy, BYTE type, WORD field, BYTE status) {
    Value* v = FindValue(form, copy, type, field);
    // Replaces all flags at once and drops those not stored. Unlike SetFieldFlag it neither
    // recalculates nor marks the copy as having data.
    if (v)
        v->status = status & kStoredStatusBits;
}

// --- Persons (from the Startup Interview) ---

std::string CStandInModule::PersonText(const char* name) {
    // The name leads to an id, the id to a type and index, and these to the value as text. A name
    // the form lacks gives an empty text, the same as a blank field.
    const WORD id = FindFieldId(kStartupForm, name);
    const FieldDef* def = m_catalogue.Field(kStartupForm, id);
    return def ? ValueText(kStartupForm, 1, def->type, def->index) : std::string();
}

DWORD CStandInModule::GetPersonStatus() {
    // Any text in the field gives 2; a blank or absent field gives 1.
    return PersonText("MAR").empty() ? 1 : 2;
}

void CStandInModule::GetPersonName1(char* out, DWORD size) {
    CopyOut(out, size, PersonText("FN1"));
}

void CStandInModule::GetPersonSurname1(char* out, DWORD size) {
    CopyOut(out, size, PersonText("LN1"));
}

void CStandInModule::GetPersonName2(char* out, DWORD size) {
    CopyOut(out, size, PersonText("FN2"));
}

void CStandInModule::GetPersonSurname2(char* out, DWORD size) {
    CopyOut(out, size, PersonText("LN2"));
}

namespace {

// Drops separators and stops taking digits after nine: "12-3456789" becomes "123456789".
std::string Digits(const std::string& s) {
    std::string out;
    // The cast matters: isdigit is undefined for negative values, which a plain char above 127 may
    // have.
    for (char ch : s)
        if (std::isdigit(static_cast<unsigned char>(ch)) && out.size() < 9)
            out += ch;
    return out;
}

} // namespace

void CStandInModule::GetPersonId1(char* out, DWORD size) {
    CopyOut(out, size, Digits(PersonText("ID1")));
}

void CStandInModule::GetPersonId2(char* out, DWORD size) {
    CopyOut(out, size, Digits(PersonText("ID2")));
}

// --- Field ids ---

WORD CStandInModule::FindFieldId(WORD form, const char* name) {
    const FormDef* f = m_catalogue.Form(form);
    if (!f || !name)
        return 0;
    // Comparing one character past the name takes in the terminator, so "A6" does not match "A6B".
    // Case is ignored.
    for (const FieldDef& field : f->fields)
        if (strncasecmp(field.name.c_str(), name, field.name.size() + 1) == 0)
            return field.id;
    return 0;
}

BYTE CStandInModule::GetFieldIdType(WORD form, WORD fieldId) {
    const FieldDef* f = m_catalogue.Field(form, fieldId);
    return f ? f->type : 0;
}

// Converts a field id into the index within its type, which is what the typed getters and setters
// expect; 0 means no such field.
WORD CStandInModule::MapFieldNumber(WORD form, WORD fieldId) {
    const FieldDef* f = m_catalogue.Field(form, fieldId);
    return f ? f->index : 0;
}

WORD CStandInModule::GetNextGroupField(WORD form, WORD field) {
    // The field's auxiliary value: the next member of an option group, the
    // decimals of a number or percentage, the pick list of a choice.
    const FieldDef* f = m_catalogue.Field(form, field);
    if (!f)
        return 0;
    return f->type == FIELD_CHECK2 ? f->groupNext : f->aux;
}

// --- Numbered queries ---

namespace {

// The queries answered with a fixed text.
const struct {
    WORD query;
    const char* text;
} kFixedTexts[] = {
    {QUERY_TEXT_5, "1.0"},
    // The laser-form family of the sample forms.
    {QUERY_TEXT_63, "LX"},
    {QUERY_TEXT_7, "Quorvane Sample"},
    {QUERY_TEXT_8, "Stand-in content module"},
    {QUERY_TEXT_19, "Sample forms for testing"},
    {QUERY_TEXT_64, "2026-12-01"},
};

} // namespace

DWORD CStandInModule::Query(WORD code, DWORD_PTR a, DWORD_PTR b, DWORD_PTR /*c*/, DWORD_PTR /*d*/) {
    // What `a` and `b` mean depends on the code. They are a buffer and its size for the fixed
    // texts only; elsewhere `a` may be a plain number, so `text` must not be read before the code
    // is matched.
    char* text = reinterpret_cast<char*>(a);
    const DWORD size = static_cast<DWORD>(b);
    for (const auto& [query, fixed] : kFixedTexts)
        if (query == code) {
            CopyOut(text, size, fixed);
            return 1;
        }
    switch (code) {
    case QUERY_FORM_COUNT:
        return FormCatalogue::kFormCount;
    case QUERY_STATE_SIZE:
        return kStateSize;
    case QUERY_FORM_NUMBER: {
        const char* wanted = reinterpret_cast<const char*>(a);
        // Looks for the last four characters of an eight-character form name, where FindForm wants
        // all eight. Anything after the fourth character of `wanted` is ignored.
        if (!wanted || strnlen(wanted, 4) < 4)
            return 0;
        for (const FormDef* f : m_catalogue.Forms())
            if (f->name.compare(4, 4, wanted, 4) == 0)
                return f->number;
        return 0;
    }
    case QUERY_FORMS_LISTED:
        return FormCatalogue::kListedForms;
    case QUERY_PRINT_61:
        // Goes back through the form number query, so the answer follows the catalogue and is 0 if
        // it has no such form.
        return Query(QUERY_FORM_NUMBER, reinterpret_cast<DWORD_PTR>("1040"), 0, 0, 0);
    case QUERY_PRINT_62:
        return Query(QUERY_FORM_NUMBER, reinterpret_cast<DWORD_PTR>("AUTO"), 0, 0, 0);
    case QUERY_DECEASED_FIELD:
        // The deceased mark of the first (b = 1) or second (b = 2) owner.
        if (a != 1 || (b != 1 && b != 2))
            return 0;
        // The answer is the index within the field's type, not the field id, and 0 if the form has
        // no such field.
        return MapFieldNumber(kStartupForm, FindFieldId(kStartupForm, b == 1 ? "DC1" : "DC2"));
    case QUERY_NAME_LINE_FIELD:
        // The company name's first (a = 65) and second (a = 66) line.
        if (a != 65 && a != 66)
            return 0;
        return MapFieldNumber(kStartupForm, FindFieldId(kStartupForm, a == 65 ? "A6" : "A6B"));
    default:
        return 0;
    }
}

} // namespace standin

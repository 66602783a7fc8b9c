// The stand-in content module: form values per copy, field states, copies
// and the calculations of the forms in FormCatalogue, behind the program's
// interface object.  All data lives in memory; the program stores it in the
// business file through GetState and the per-copy values.
#pragma once

#include <string>
#include <vector>

#include "interfaces/CModuleObject.h"
#include "sample/module/FormCatalogue.h"

namespace standin {

// Values sit in a tree of form, copy and field, while the kind of each field and its calculation
// come from the shared catalogue. The interface has a getter and a setter named for each field
// type; the private helpers take the type as a parameter instead, so types kept in the same Value
// member can share one path.
class CStandInModule : public CModuleObject {
public:
    CStandInModule();
    virtual ~CStandInModule() = default;

    // Size of the global form state: magic, version, form count, then one
    // byte per form whose bit c - 1 marks copy c as holding data.
    static constexpr WORD kStateHeader = 8;
    // Grows with kFormCount, so a state saved under a smaller count is shorter than this. One byte
    // per form also caps a form at eight copies: copy 3 is bit 2, value 4.
    static constexpr WORD kStateSize = kStateHeader + FormCatalogue::kFormCount;

    BOOL Init(DWORD_PTR hInstance, DWORD reserved) override;
    void Term() override;
    void GetState(void* buffer, WORD size) override;
    void SetState(const void* buffer, WORD size) override;
    void FormOp(BYTE op, WORD form, BYTE copy, DWORD flag) override;
    BOOL QueryFormCopy(BYTE kind, WORD form, BYTE copy) override;
    BYTE QueryForm(BYTE code, WORD form) override;
    BYTE GetCopyClass(WORD form, BYTE copy) override;
    // reserved comes before size and both are DWORD, so swapped arguments still compile.
    void GetCopyLabel(WORD form, BYTE copy, char* out, DWORD reserved, DWORD size) override;
    void GetFieldValue(WORD form, BYTE copy, BYTE column, WORD row, char* out, DWORD size) override;
    BOOL FormQuery(BYTE code, WORD form) override;
    WORD LookupPrintA(WORD item) override;
    WORD LookupPrintB(WORD item, WORD arg) override;
    WORD FindForm(const char* name) override;
    void GetFormName(WORD form, char* out, DWORD size) override;
    BOOL Reset() override;
    void ResetState() override;
    BOOL CreateCopy(WORD form, BYTE copy) override;
    void RemoveCopy(WORD form, BYTE copy) override;
    DWORD OpenCopy(WORD form, BYTE copy) override;
    void ReleaseCopy(WORD form, BYTE copy) override;
    void FieldChanged(WORD form, BYTE copy, WORD field) override;
    void CommitCopy(WORD form, BYTE copy) override;
    WORD GetFieldCount(WORD form, BYTE type) override;
    WORD GetCopyDataSize(WORD form, BYTE copy) override;
    void GetTextValue(WORD form, BYTE copy, WORD field, char* out, DWORD size) override;
    LONG GetNumberValue(WORD form, BYTE copy, WORD field) override;
    DWORD GetDateValue(WORD form, BYTE copy, WORD field) override;
    void GetSSNValue(WORD form, BYTE copy, WORD field, char* out, DWORD size) override;
    BYTE GetCheckValue(WORD form, BYTE copy, WORD field) override;
    BYTE GetCheck2Value(WORD form, BYTE copy, WORD field) override;
    void GetPhoneValue(WORD form, BYTE copy, WORD field, char* out, DWORD size) override;
    void GetPickValue(WORD form, BYTE copy, WORD field, char* out, DWORD size) override;
    DWORD GetPercentValue(WORD form, BYTE copy, WORD field) override;
    DWORD GetNumericValue(WORD form, BYTE copy, BYTE part, BYTE type, WORD field) override;
    BOOL TestFieldFlag(WORD form, BYTE copy, BYTE type, WORD field, BYTE bit) override;
    BYTE GetFieldStatus(WORD form, BYTE copy, BYTE type, WORD field) override;
    void SetTextValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) override;
    void SetNumberValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) override;
    void SetDateValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) override;
    void SetSSNValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) override;
    void SetCheckValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) override;
    void SetCheck2Value(WORD form, BYTE copy, WORD field, DWORD_PTR value) override;
    void SetPhoneValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) override;
    void SetPickValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) override;
    void SetPercentValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) override;
    void SetFieldFlag(WORD form, BYTE copy, BYTE type, WORD field, BYTE op, DWORD value) override;
    void RestoreField(WORD form, BYTE copy, BYTE type, WORD field, BYTE status) override;
    DWORD GetPersonStatus() override;
    void GetPersonName1(char* out, DWORD size) override;
    void GetPersonSurname1(char* out, DWORD size) override;
    void GetPersonId1(char* out, DWORD size) override;
    void GetPersonName2(char* out, DWORD size) override;
    void GetPersonSurname2(char* out, DWORD size) override;
    void GetPersonId2(char* out, DWORD size) override;
    WORD FindFieldId(WORD form, const char* name) override;
    BYTE GetFieldIdType(WORD form, WORD fieldId) override;
    WORD MapFieldNumber(WORD form, WORD fieldId) override;
    WORD GetNextGroupField(WORD form, WORD field) override;
    DWORD Query(WORD code, DWORD_PTR a, DWORD_PTR b, DWORD_PTR c, DWORD_PTR d) override;

private:
    // One layout serves all nine field types, so a Value means something only together with the
    // type in its FieldDef.
    struct Value {
        LONG number = 0;  // types 2, 3, 5, 6, 9
        std::string text; // types 1, 4, 7, 8
        // Restriction depends on another field's current value, so a stored bit would go stale: in
        // form 1, A11 is restricted while A10 is 0.
        BYTE status = 0;  // stored bits; "restricted" is worked out on reading
    };
    struct Copy {
        bool hasData = false;
        bool open = false;
        // Runs parallel to FormDef::fields, so size and order must match the catalogue: L5 of form
        // 2 has id 7 and sits in values[6].
        std::vector<Value> values; // by field id - 1
    };

    Copy* Find(WORD form, BYTE copy);
    // type and index form the pair that FormCatalogue::FieldByIndex takes, not a field id: L5 of
    // form 2 is type 2, index 5, though its id is 7. A pointer into a copy's values is invalid
    // once that vector is resized.
    Value* FindValue(WORD form, BYTE copy, BYTE type, WORD index, const FieldDef** def = nullptr);
    void SetNumber(WORD form, BYTE copy, BYTE type, WORD index, LONG value);
    void SetText(WORD form, BYTE copy, BYTE type, WORD index, DWORD_PTR value);
    void GetText(WORD form, BYTE copy, BYTE type, WORD index, char* out, DWORD size);
    LONG GetNumber(WORD form, BYTE copy, BYTE type, WORD index);
    std::string ValueText(WORD form, BYTE copy, BYTE type, WORD index);
    std::string PersonText(const char* field);
    void Recalculate(WORD form, BYTE copy);
    // The catalogue lists the forms that draw on a form in transferTargets. In the present tables
    // only forms 2 and 3 have a target, form 110, which feeds no other form, so a chain ends after
    // one step.
    void RecalculateTargets(WORD form);
    // Takes no copy, as a transfer names only a form and a field: "XFER I0QOUSPL.L10" does not say
    // which of form 2's four slots is meant.
    LONG TransferSum(WORD form, WORD field) const;
    bool IsFed(WORD form) const;
    void ClearAll();

    const FormCatalogue& m_catalogue;
    // The form number is the index as it stands, but the copy is shifted by one: copy 1 of form 2
    // is m_forms[2][0]. Copy 0 has to be ruled out before the subtraction.
    std::vector<std::vector<Copy>> m_forms; // [form][copy - 1]
    bool m_initialized = false;
};

} // namespace standin

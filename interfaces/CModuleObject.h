// The content module's interface object.  The content module is a separate
// shared library that owns every form value, field state, copy of a form and
// calculation; the program reaches it only through this object, which the
// library's export GetModuleObject hands out and keeps for its whole life (the
// program never frees it).
//
// THE SLOT ORDER IS FIXED.  Modules are built apart from the program and are
// called through the virtual table, so the declarations below must keep their
// order, including the unused slots, and nothing may be inserted, removed or
// reordered.  The comment before each slot gives its position (from 1).
//
// Argument widths: u8 = BYTE, u16 = WORD, u32 = DWORD.  A parameter that may
// carry a pointer (the value of the Set*Value slots, the arguments of Query,
// the program's instance handle given to Init) is pointer-sized (DWORD_PTR).
//
// Texts cross as NUL-terminated Windows-1252 strings in buffers that the
// caller owns; nothing is allocated on one side and freed on the other.  Every
// slot that writes text also receives the size of the buffer in bytes,
// terminator included, and must write at most that many bytes, the NUL among
// them.
#pragma once

#include "platform/core/WinTypes.h"

// Field types.  FIELD_STATUS is used only with GetFieldCount, where it counts
// the status bytes of a copy (one per field of types 1 to 9).
enum : BYTE {
    FIELD_TEXT = 1,
    FIELD_NUMBER = 2,  // signed 32-bit
    FIELD_DATE = 3,    // day serial, 32-bit
    FIELD_SSN = 4,     // nine digits, text
    FIELD_CHECK = 5,   // 8-bit
    FIELD_CHECK2 = 6,  // one option mark of a group, 8-bit
    FIELD_PHONE = 7,   // text
    FIELD_PICK = 8,    // pick-list choice, text
    FIELD_PERCENT = 9, // 32-bit
    FIELD_STATUS = 10,
    FIELD_TYPE_LAST = 9,
};

// GetFieldStatus bits; SetFieldFlag ops use the same values.
enum : BYTE {
    FIELD_OVERRIDDEN = 1,
    FIELD_ESTIMATED = 2,
    FIELD_HAS_NOTE = 4,
    FIELD_RESTRICTED = 8,
    FIELD_BOOKKEEPER = 16,
    FIELD_ENTERED = 32,
};

// QueryFormCopy kinds.
enum : BYTE {
    COPY_HAS_DATA = 1,
    COPY_EXISTS = 4,
    COPY_LISTABLE = 128,
};

// FormOp ops.
enum : BYTE {
    FORMOP_SUPPORT_TAKEN = 2,
    FORMOP_CHANGED = 4,
    FORMOP_COMMITTED = 32,
    FORMOP_OPEN_CLOSE = 128,
    FORMOP_DATA_REMOVED = 255,
};

// QueryForm codes: copies of person class 1, 2, 3, and all copies.
enum : BYTE {
    COPIES_FIRST_PERSON = 1,
    COPIES_SECOND_PERSON = 2,
    COPIES_JOINT = 3,
    COPIES_ALL = 4,
};

// FormQuery codes.
enum : BYTE {
    FORM_SAVED_WITH_DOCUMENT = 1,
    FORM_CLEARED_BEFORE_PRINT = 8,
    FORM_PRINTABLE_A = 16,
    FORM_PRINTABLE_B = 32,
};

// Query codes the program uses.  The text codes receive the buffer in `a`
// and its size in bytes in `b`.
enum : WORD {
    QUERY_FORM_COUNT = 1,
    QUERY_STATE_SIZE = 2,
    QUERY_FORM_NUMBER = 3, // a = form code text ("TXIN", "1040", "AUTO")
    QUERY_TEXT_5 = 5,
    QUERY_TEXT_7 = 7,
    QUERY_TEXT_8 = 8,
    QUERY_FORMS_LISTED = 14,
    QUERY_TEXT_19 = 19,
    QUERY_PRINT_61 = 61,
    QUERY_PRINT_62 = 62,
    QUERY_TEXT_63 = 63,
    QUERY_TEXT_64 = 64,
    // Asked by the print module through the value callback: field numbers of
    // the Startup Interview's form.  69 with a = 1 and b = 1 or 2: the check
    // box that marks the first or second person deceased; 70 with a = 65 or
    // 66: the first or second line of the name printed on scan lines.
    QUERY_DECEASED_FIELD = 69,
    QUERY_NAME_LINE_FIELD = 70,
};

class CModuleObject {
public:
    // 1: prepares the module; FALSE fails the program's start.
    virtual BOOL Init(DWORD_PTR hInstance, DWORD reserved) = 0;
    // 2: ends the module before its library is freed.
    virtual void Term() = 0;
    // 3, 4
    virtual void Unused3() {}
    virtual void Unused4() {}
    // 5: copies the global form state (QUERY_STATE_SIZE bytes).
    virtual void GetState(void* buffer, WORD size) = 0;
    // 6: restores the global form state from such a buffer.
    virtual void SetState(const void* buffer, WORD size) = 0;
    // 7: a form event (FORMOP_*).
    virtual void FormOp(BYTE op, WORD form, BYTE copy, DWORD flag) = 0;
    // 8: nonzero when the copy passes the test `kind` (COPY_*).
    virtual BOOL QueryFormCopy(BYTE kind, WORD form, BYTE copy) = 0;
    // 9: copy counts of a form (COPIES_*).
    virtual BYTE QueryForm(BYTE code, WORD form) = 0;
    // 10: person class of a copy: 1 first person, 2 second, other joint.
    virtual BYTE GetCopyClass(WORD form, BYTE copy) = 0;
    // 11 to 14
    virtual void Unused11() {}
    virtual void Unused12() {}
    virtual void Unused13() {}
    virtual void Unused14() {}
    // 15: a label of the copy.
    virtual void GetCopyLabel(WORD form, BYTE copy, char* out, DWORD reserved, DWORD size) = 0;
    // 16: text of one cell of a field's table; field references ask it with
    // the field type as the column and the form's own field number as the row.
    virtual void GetFieldValue(WORD form, BYTE copy, BYTE column, WORD row, char* out,
                               DWORD size) = 0;
    // 17: per-form questions (FORM_*).
    virtual BOOL FormQuery(BYTE code, WORD form) = 0;
    // 18
    virtual void Unused18() {}
    // 19, 20: print-item lookups.
    virtual WORD LookupPrintA(WORD item) = 0;
    virtual WORD LookupPrintB(WORD item, WORD arg) = 0;
    // 21: form number of an 8-character form name, 0 when there is none.
    virtual WORD FindForm(const char* name) = 0;
    // 22
    virtual void Unused22() {}
    // 23: the form's 8-character name.
    virtual void GetFormName(WORD form, char* out, DWORD size) = 0;
    // 24: empties all form data; 25: first step of a reset, always followed
    // by Reset.
    virtual BOOL Reset() = 0;
    virtual void ResetState() = 0;
    // 26: makes the copy exist before its values are restored.
    virtual BOOL CreateCopy(WORD form, BYTE copy) = 0;
    // 27: drops the copy's data.
    virtual void RemoveCopy(WORD form, BYTE copy) = 0;
    // 28: opens the copy for display; 0 refuses it.
    virtual DWORD OpenCopy(WORD form, BYTE copy) = 0;
    // 29: for a copy that holds no data (before saving) and after a copy's
    // data was removed.
    virtual void ReleaseCopy(WORD form, BYTE copy) = 0;
    // 30: a field's value changed; the module recalculates.
    virtual void FieldChanged(WORD form, BYTE copy, WORD field) = 0;
    // 31: for a copy that holds data, before saving, and for every copy after
    // a copy was deleted.
    virtual void CommitCopy(WORD form, BYTE copy) = 0;
    // 32: number of fields of a type in the form (FIELD_STATUS: status bytes).
    virtual WORD GetFieldCount(WORD form, BYTE type) = 0;
    // 33: bytes that the copy's values and status bytes take when stored.
    virtual WORD GetCopyDataSize(WORD form, BYTE copy) = 0;
    // 34 to 42: field values by type.
    virtual void GetTextValue(WORD form, BYTE copy, WORD field, char* out, DWORD size) = 0;
    virtual LONG GetNumberValue(WORD form, BYTE copy, WORD field) = 0;
    virtual DWORD GetDateValue(WORD form, BYTE copy, WORD field) = 0;
    virtual void GetSSNValue(WORD form, BYTE copy, WORD field, char* out, DWORD size) = 0;
    virtual BYTE GetCheckValue(WORD form, BYTE copy, WORD field) = 0;
    virtual BYTE GetCheck2Value(WORD form, BYTE copy, WORD field) = 0;
    virtual void GetPhoneValue(WORD form, BYTE copy, WORD field, char* out, DWORD size) = 0;
    virtual void GetPickValue(WORD form, BYTE copy, WORD field, char* out, DWORD size) = 0;
    virtual DWORD GetPercentValue(WORD form, BYTE copy, WORD field) = 0;
    // 43: a field's value as a number, nonzero meaning "set", over the copies
    // `copy` to `part` (a single copy is passed as both).
    virtual DWORD GetNumericValue(WORD form, BYTE copy, BYTE part, BYTE type, WORD field) = 0;
    // 44: nonzero when the field's status has `bit`.
    virtual BOOL TestFieldFlag(WORD form, BYTE copy, BYTE type, WORD field, BYTE bit) = 0;
    // 45: status bits (FIELD_OVERRIDDEN and the others).
    virtual BYTE GetFieldStatus(WORD form, BYTE copy, BYTE type, WORD field) = 0;
    // 46 to 54: stores a value of field type 1 to 9; for the text types the
    // value is the address of a NUL-terminated text.
    virtual void SetTextValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) = 0;
    virtual void SetNumberValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) = 0;
    virtual void SetDateValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) = 0;
    virtual void SetSSNValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) = 0;
    virtual void SetCheckValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) = 0;
    virtual void SetCheck2Value(WORD form, BYTE copy, WORD field, DWORD_PTR value) = 0;
    virtual void SetPhoneValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) = 0;
    virtual void SetPickValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) = 0;
    virtual void SetPercentValue(WORD form, BYTE copy, WORD field, DWORD_PTR value) = 0;
    // 55: sets (value 1) or clears (value 0) a field state.
    virtual void SetFieldFlag(WORD form, BYTE copy, BYTE type, WORD field, BYTE op,
                              DWORD value) = 0;
    // 56: restores one field's status byte.
    virtual void RestoreField(WORD form, BYTE copy, BYTE type, WORD field, BYTE status) = 0;
    // 57: 2 when a second person is present.
    virtual DWORD GetPersonStatus() = 0;
    // 58 to 63: names and identification numbers of the two persons.
    virtual void GetPersonName1(char* out, DWORD size) = 0;
    virtual void GetPersonSurname1(char* out, DWORD size) = 0;
    virtual void GetPersonId1(char* out, DWORD size) = 0;
    virtual void GetPersonName2(char* out, DWORD size) = 0;
    virtual void GetPersonSurname2(char* out, DWORD size) = 0;
    virtual void GetPersonId2(char* out, DWORD size) = 0;
    // 64: field id of a named field, 0 when there is none.
    virtual WORD FindFieldId(WORD form, const char* name) = 0;
    // 65: field type of a field id.
    virtual BYTE GetFieldIdType(WORD form, WORD fieldId) = 0;
    // 66: the field number that the value slots take for a field id.
    virtual WORD MapFieldNumber(WORD form, WORD fieldId) = 0;
    // 67: next field of the field's exclusive check-box group (a ring).
    virtual WORD GetNextGroupField(WORD form, WORD field) = 0;
    // 68: numbered queries (QUERY_*); unused arguments are 0.
    virtual DWORD Query(WORD code, DWORD_PTR a, DWORD_PTR b, DWORD_PTR c, DWORD_PTR d) = 0;

protected:
    // The module owns the object; nobody deletes it through this interface.
    ~CModuleObject() = default;
};

// The module library's one export, by this name, with C linkage: fills
// *object with the module's interface object (null on failure).
#define QOR_MODULE_OBJECT_EXPORT "GetModuleObject"
typedef void (*QOR_GETMODULEOBJECT_PROC)(CModuleObject** object);

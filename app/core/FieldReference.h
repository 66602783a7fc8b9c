// A field named by text: a form name, a copy number and a field name joined
// by any of ",.\/" ("I0QOTXIN.1.ST1"), resolved through the content module,
// and the helpers that read such a field's value and a pick list.
#pragma once

#include <string>

#include "platform/core/CString.h"

struct FieldReference {
    WORD form = 0;
    BYTE copy = 0;
    WORD field = 0; // the module's field id
    BYTE type = 0;
    WORD mappedField = 0; // the number the value operations take
    // The module's range word: decimal places of a number or percent field,
    // the list number of a pick-list field.
    WORD decimals = 0;
};

// Fills `ref`, or leaves it all zero when the form or a named field does not
// resolve.  A missing or zero copy takes `defaultCopy`, a missing field part
// `defaultField`.
void ParseFieldReference(FieldReference& ref, LPCTSTR text, BYTE defaultCopy, WORD defaultField);
// The field's value as shown: decimals put in, identification and telephone
// numbers punctuated.
void FormatFieldValue(CString& out, const FieldReference& ref);
// The field's value as a number.
long GetFieldNumber(const FieldReference& ref);
// The entry "PICK<number>" of the main resource file: FALSE when it is
// missing, empty or unreadable.
BOOL LoadPickList(std::string& out, int number);

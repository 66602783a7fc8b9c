#include "app/core/FieldReference.h"

#include <cstdlib>
#include <vector>

#include "app/core/CFormModule.h"

namespace {

bool IsAllDigits(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}

// Puts the point before the last `decimals` digits.  A value with fewer
// digits than that is a fraction and gets its leading zeros (5 in hundredths
// is .05, not .5); a text that is no plain number only gets the point.
void PlaceDecimalPoint(CString& text, WORD decimals) {
    // No field holds more decimals than a 32-bit value has digits.
    const int places = decimals < 10 ? decimals : 10;
    const int sign = text[0] == '-' ? 1 : 0;
    if (IsAllDigits(text.Mid(sign))) {
        while (text.GetLength() - sign < places)
            text.Insert(sign, '0');
    }
    const int length = text.GetLength();
    text.Insert(length > places ? length - places : 0, '.');
}

} // namespace

void ParseFieldReference(FieldReference& ref, LPCTSTR text, BYTE defaultCopy, WORD defaultField) {
    ref = FieldReference();
    CFormModule* module = CFormModule::GetFormModule();
    if (!module || !text)
        return;
    std::vector<std::string> parts(1);
    for (const char* p = text; *p && parts.size() <= 3; ++p) {
        if (*p == ',' || *p == '.' || *p == '\\' || *p == '/')
            parts.emplace_back();
        else
            parts.back() += *p;
    }
    const WORD form = module->FindForm(parts[0].c_str());
    if (form == 0)
        return;
    BYTE copy = defaultCopy;
    if (parts.size() > 1) {
        const long n = std::atol(parts[1].c_str());
        if (n > 0 && n <= 255)
            copy = static_cast<BYTE>(n);
    }
    WORD field = defaultField;
    if (parts.size() > 2) {
        field = module->FindFieldId(form, parts[2].c_str());
        if (field == 0)
            return;
    }
    ref.form = form;
    ref.copy = copy;
    ref.field = field;
    ref.type = module->GetFieldIdType(form, field);
    ref.mappedField = module->MapFieldNumber(form, field);
    ref.decimals = module->GetNextGroupField(form, field);
}

void FormatFieldValue(CString& out, const FieldReference& ref) {
    out.Empty();
    CFormModule* module = CFormModule::GetFormModule();
    // A reference that did not resolve names no form: there is nothing to ask
    // the module about, and form 0 is no form of its.
    if (!module || ref.form == 0)
        return;
    char text[256];
    module->GetFieldValue(ref.form, ref.copy, ref.type, ref.mappedField, text, sizeof text);
    out = text;
    const int length = out.GetLength();
    switch (ref.type) {
    case 2:
    case 9:
        if (ref.decimals > 0 && length > 0)
            PlaceDecimalPoint(out, ref.decimals);
        break;
    case 4:
        if (IsAllDigits(out)) {
            if (length > 5)
                out.Insert(5, '-');
            if (length > 3)
                out.Insert(3, '-');
        }
        break;
    case 7:
        if (IsAllDigits(out)) {
            if (length > 6)
                out.Insert(6, '-');
            if (length > 3) {
                out.Insert(3, ')');
                out.Insert(0, '(');
            }
        }
        break;
    default:
        break;
    }
}

long GetFieldNumber(const FieldReference& ref) {
    CFormModule* module = CFormModule::GetFormModule();
    if (!module || ref.form == 0)
        return 0;
    switch (ref.type) {
    case 1:
    case 4:
    case 7:
    case 8: {
        char text[256];
        module->GetFieldValue(ref.form, ref.copy, ref.type, ref.mappedField, text, sizeof text);
        return std::atol(text);
    }
    default:
        return static_cast<LONG>(
            module->GetNumericValue(ref.form, ref.copy, ref.copy, ref.type, ref.mappedField));
    }
}

BOOL LoadPickList(std::string& out, int number) {
    out.clear();
    CFormModule* module = CFormModule::GetFormModule();
    CString name;
    name.Format("PICK%d", number);
    return module && module->ReadMainEntry(name, out);
}

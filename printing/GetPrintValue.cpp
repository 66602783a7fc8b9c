/*
 * Answers the print module's requests by translating a numeric code and up to five untyped
 * arguments into one call on the current form module. Numbers go back through StoreWord and texts
 * are written straight into the caller's buffer, while a few codes only carry out an action. The
 * row value request is the exception: it goes to the object passed in the first argument.
 */
#include "printing/GetPrintValue.h"

#include <cstring>

#include "app/core/CFormModule.h"
#include "printing/CPrintRowSource.h"

namespace {

// Writes four bytes whatever the name says, so a caller expecting a number must provide a full
// DWORD. The byte copy puts no alignment demand on `out`.
void StoreWord(void* out, DWORD value) {
    if (out)
        std::memcpy(out, &value, sizeof value);
}

// These three cut an argument down to the width the holder's method takes, dropping the higher
// bits: B of 0x1234 is 0x34.
WORD W(DWORD_PTR v) {
    return static_cast<WORD>(v);
}
BYTE B(DWORD_PTR v) {
    return static_cast<BYTE>(v);
}
DWORD D(DWORD_PTR v) {
    return static_cast<DWORD>(v);
}

} // namespace

// What `out` must point to depends on the code: a DWORD for numbers, kPrintAnswerSize bytes for
// texts, kPrintTextSize bytes for a row value.
extern "C" __attribute__((visibility("default"))) void GetPrintValue(WORD code, void* out,
                                                                     DWORD_PTR a, DWORD_PTR b,
                                                                     DWORD_PTR c, DWORD_PTR d,
                                                                     DWORD_PTR e) {
    CFormModule* holder = CFormModule::GetFormModule();
    if (!holder) {
        // With no form module, any code gets four zero bytes, which a caller expecting text reads
        // as an empty string.
        StoreWord(out, 0);
        return;
    }
    // Codes from PV_ALIAS_OFFSET + 1 to twice the offset fold onto 1 to the offset; the offset
    // itself is left as it is.
    if (code > PV_ALIAS_OFFSET && code <= 2 * PV_ALIAS_OFFSET)
        code = static_cast<WORD>(code - PV_ALIAS_OFFSET);
    // Text answers go into the module's work buffers.
    char* text = static_cast<char*>(out);
    const DWORD size = kPrintAnswerSize;
    const bool hasOut = out != nullptr;

    switch (code) {
    case PV_PERSON_STATUS:
        StoreWord(out, holder->GetPersonStatus());
        break;
    // Text cases test `out` themselves since the holder writes into it directly. Number cases
    // leave that to StoreWord, so their holder call runs even when `out` is null.
    case PV_PERSON_ID1:
        if (hasOut)
            holder->GetPersonId1(text, size);
        break;
    case PV_PERSON_ID2:
        if (hasOut)
            holder->GetPersonId2(text, size);
        break;
    case PV_PERSON_NAME1:
        if (hasOut)
            holder->GetPersonName1(text, size);
        break;
    case PV_PERSON_SURNAME1:
        if (hasOut)
            holder->GetPersonSurname1(text, size);
        break;
    case PV_PERSON_NAME2:
        if (hasOut)
            holder->GetPersonName2(text, size);
        break;
    case PV_PERSON_SURNAME2:
        if (hasOut)
            holder->GetPersonSurname2(text, size);
        break;
    // Here `out` works both ways: it brings the form code in and takes the number back,
    // overwriting the first four bytes of the code.
    case PV_FORM_NUMBER: {
        if (!hasOut)
            break;
        // The form code is read within the buffer the module hands over.
        char formCode[kPrintAnswerSize] = {};
        // At most kPrintAnswerSize - 1 bytes are copied into the zeroed array, so the code stays
        // terminated even if the caller's text is not.
        std::memcpy(formCode, text, strnlen(text, kPrintAnswerSize - 1));
        StoreWord(out, holder->GetFormNumber(formCode));
        break;
    }
    case PV_NUMBER_VALUE:
        StoreWord(out, static_cast<DWORD>(holder->GetNumberValue(W(a), B(b), W(c))));
        break;
    case PV_TEXT_VALUE:
        if (hasOut)
            holder->GetTextValue(W(a), B(b), W(c), text, size);
        break;
    case PV_PICK_VALUE:
        if (hasOut)
            holder->GetPickValue(W(a), B(b), W(c), text, size);
        break;
    case PV_SSN_VALUE:
        if (hasOut)
            holder->GetSSNValue(W(a), B(b), W(c), text, size);
        break;
    case PV_PHONE_VALUE:
        if (hasOut)
            holder->GetPhoneValue(W(a), B(b), W(c), text, size);
        break;
    case PV_CHECK_VALUE:
        StoreWord(out, holder->GetCheckValue(W(a), B(b), W(c)));
        break;
    case PV_DATE_VALUE:
        StoreWord(out, holder->GetDateValue(W(a), B(b), W(c)));
        break;
    case PV_PERCENT_VALUE:
        StoreWord(out, holder->GetPercentValue(W(a), B(b), W(c)));
        break;
    case PV_CHECK2_VALUE:
        StoreWord(out, holder->GetCheck2Value(W(a), B(b), W(c)));
        break;
    case PV_NUMERIC_VALUE:
        StoreWord(out, holder->GetNumericValue(W(a), B(b), B(c), B(d), W(e)));
        break;
    case PV_FIELD_VALUE:
        if (hasOut)
            holder->GetFieldValue(W(a), B(b), B(c), W(d), text, size);
        break;
    // For this code and the next the byte comes first and the word second, the reverse of the
    // value requests above.
    case PV_QUERY_FORM_COPY:
        StoreWord(out, static_cast<DWORD>(holder->QueryFormCopy(B(a), W(b), B(c))));
        break;
    case PV_FORM_OP:
        holder->FormOp(B(a), W(b), B(c), D(d));
        break;
    case PV_FORM_STATE:
        StoreWord(out, holder->OpenCopy(W(a), B(b)));
        break;
    case PV_REMOVE_COPY:
        holder->RemoveCopy(W(a), B(b));
        break;
    case PV_COMMIT_COPY:
        holder->CommitCopy(W(a), B(b));
        break;
    case PV_QUERY:
    case PV_QUERY2:
        StoreWord(out, holder->Query(W(a), D(b), D(c), D(d), D(e)));
        break;
    // The address in `out` becomes the query's second argument, so the others move along one
    // place: `b` is now the third, and `e` is not read.
    case PV_QUERY_OUT:
    case PV_QUERY_OUT2:
        holder->Query(W(a), reinterpret_cast<DWORD_PTR>(out), D(b), D(c), D(d));
        break;
    case PV_ROW_VALUE:
        if (!hasOut)
            break;
        // The caller's value buffer, sized for any printed text.
        text[0] = 0;
        // The integer is turned back without any pointer adjustment, so the caller must convert to
        // CPrintRowSource* before passing it as `a`.
        if (auto* source = reinterpret_cast<CPrintRowSource*>(a))
            source->GetRowValue(text, kPrintTextSize, reinterpret_cast<PrintFieldRecord*>(b));
        break;
    default:
        // Code 0, code 54 and anything past the table leave `out` alone.
        break;
    }
}

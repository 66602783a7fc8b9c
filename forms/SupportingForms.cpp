/*
 * Finds the forms that supply a field's value by scanning the GETF links. ListSupportingForms is
 * the plain scan over bytes; ReadSupportingForms feeds it from the module and passes each matching
 * link on as an announcement. FindSupportingForm builds the query, takes the first form listed and
 * has ResolveSupportingCopy turn the copy word into a copy when there are several.
 */
#include "forms/SupportingForms.h"

#include <functional>
#include <string>

#include "app/core/CFormModule.h"

namespace {

WORD WordAt(const std::string& bytes, size_t at) {
    // The casts to BYTE matter where char is signed: a byte of 0x80 or more would otherwise extend
    // its sign and set the high byte of the word.
    return static_cast<WORD>(static_cast<BYTE>(bytes[at]) |
                             (static_cast<BYTE>(bytes[at + 1]) << 8));
}

} // namespace

short ListSupportingForms(const std::string& bytes, SupportingFormQuery& query,
                          const std::function<void(WORD form, WORD copyWord)>& announce) {
    for (WORD& f : query.forms)
        f = 0;
    short count = 0;
    WORD previous = 0;
    for (size_t at = 0; at + 8 <= bytes.size(); at += 8) {
        if (WordAt(bytes, at) != query.fieldId)
            continue;
        const WORD form = WordAt(bytes, at + 2);
        const WORD copyWord = WordAt(bytes, at + 4);
        const WORD field = WordAt(bytes, at + 6);
        // Only neighbours among the matching links are merged: forms 5, 5, 7, 5 are listed as 5,
        // 7, 5. Links past the fiftieth form are still announced below.
        if (form != previous && count < SupportingFormQuery::kMaxForms) {
            query.forms[count] = form;
            query.fields[count] = field;
            query.copyWords[count] = copyWord;
            ++count;
        }
        previous = form;
        if (announce)
            announce(form, copyWord);
    }
    // With the list full this writes index 50, which is why forms has one slot more than
    // kMaxForms.
    query.forms[count] = 0xffff;
    return count;
}

short ReadSupportingForms(CFormModule* module, SupportingFormQuery& query) {
    if (!module || !module->GetMainFile())
        return 0;
    CString name;
    name.Format("GETF%u", static_cast<unsigned>(query.form));
    std::string bytes;
    if (!module->ReadMainEntry(name, bytes))
        return 0;
    // Sent ahead of the scan, so it cannot undo what the links announce one by one.
    module->FormOpOnAllCopies(FORMOP_SUPPORT_TAKEN);
    return ListSupportingForms(bytes, query, [&](WORD form, WORD copyWord) {
        // Copies and copy classes are bytes to the module: a word beyond
        // one names none it holds, and cutting it to a byte would announce
        // some other copy.
        if (copyWord == 0)
            module->FormOp(FORMOP_SUPPORT_TAKEN, form, query.copy, 1);
        else if (copyWord <= 1000) {
            if (copyWord <= 0xff)
                module->FormOp(FORMOP_SUPPORT_TAKEN, form, static_cast<BYTE>(copyWord), 1);
        } else if (copyWord - 1000 <= 0xff)
            module->FormOpOnCopies(FORMOP_SUPPORT_TAKEN, form, static_cast<BYTE>(copyWord - 1000),
                                   1);
    });
}

BYTE ResolveSupportingCopy(CFormModule* module, WORD form, BYTE current, WORD copyWord) {
    if (copyWord == 0)
        return current;
    // Words 256 to 1000 lie in the single-copy range but do not fit a BYTE, so they name no copy.
    if (copyWord <= 1000)
        return copyWord <= 255 ? static_cast<BYTE>(copyWord) : 0;
    if (!module || copyWord - 1000 > 255)
        return 0;
    BYTE first = 0, last = 0;
    module->GetCopyRange(static_cast<BYTE>(copyWord - 1000), form, first, last);
    if (first == 0)
        return 0;
    // The counter is an int because last may be 255: a BYTE would wrap to 0 and the loop would not
    // end.
    for (int c = first; c <= last; ++c)
        if (module->QueryFormCopy(COPY_EXISTS, form, static_cast<BYTE>(c)))
            return static_cast<BYTE>(c);
    return first;
}

BOOL FindSupportingForm(CFormModule* module, WORD form, BYTE copy, WORD fieldId, WORD& outForm,
                        BYTE& outCopy, WORD& outField) {
    SupportingFormQuery query;
    query.form = form;
    query.copy = copy;
    query.fieldId = fieldId;
    const short count = ReadSupportingForms(module, query);
    if (count <= 0)
        return FALSE;
    // A single supplier is opened on the current copy, whatever its link's
    // copy word says; with several, the first one's word picks the copy.
    BYTE target = copy;
    // A word of 1003 here asks for class 3 of the supplying form, not of the form being asked
    // about.
    if (count > 1) {
        target = ResolveSupportingCopy(module, query.forms[0], copy, query.copyWords[0]);
        if (target == 0)
            target = copy;
    }
    outForm = query.forms[0];
    outCopy = target;
    outField = query.fields[0];
    return TRUE;
}

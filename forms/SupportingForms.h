// The supporting-form links of a form ("GETF" + form number): 8-byte
// records naming, for a field of this form, the form and field that supply
// its value and which copy of that form.
#pragma once

#include <functional>
#include <string>

#include "platform/core/WinTypes.h"

class CFormModule;

struct SupportingFormQuery {
    static constexpr int kMaxForms = 50;

    // In: the field asked about.
    WORD form = 0;
    BYTE copy = 0;
    WORD fieldId = 0;
    // Out: the supporting forms in link order (followed by 0xffff), the
    // supplying field in each and the copy word of its link.
    WORD forms[kMaxForms + 1] = {};
    WORD fields[kMaxForms] = {};
    WORD copyWords[kMaxForms] = {};
};

// Lists the supporting forms of the query's field from the bytes of a
// "GETF" entry (whole 8-byte records; a cut one at the end is ignored), a
// form once where links to it follow each other; `announce` gets every
// matching link's form and copy word.  Returns how many forms were listed,
// at most 50.
short ListSupportingForms(const std::string& bytes, SupportingFormQuery& query,
                          const std::function<void(WORD form, WORD copyWord)>& announce);

// Lists the supporting forms of the query's field (a form once where links
// to it follow each other) and announces each supporting copy to the
// module.  Returns how many forms were listed, at most 50.
short ReadSupportingForms(CFormModule* module, SupportingFormQuery& query);

// The copy a link's copy word names: 0 the current copy, 1 to 1000 that copy,
// above 1000 the first existing copy of the class (word - 1000), or the
// class's first copy when none exists.  0 when the word names no copy.
BYTE ResolveSupportingCopy(CFormModule* module, WORD form, BYTE current, WORD copyWord);

// The first supporting form of a field, its copy and supplying field: the
// current copy when the field has one supporting form; with several, the copy
// the first one's link names (the current copy when it names none).
BOOL FindSupportingForm(CFormModule* module, WORD form, BYTE copy, WORD fieldId, WORD& outForm,
                        BYTE& outCopy, WORD& outField);

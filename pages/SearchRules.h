// The rules a search follows, whichever way it finds its pages: the three
// words and their operators, which resource-file entries are searched, how
// the word matches combine, and the navigator path of a hit.
#pragma once

#include <functional>

#include "platform/core/CString.h"

class CFormModule;

struct SearchQuery {
    CString words[3];
    // The operators joining words 2 and 3: 0 none, 1 And, 2 Or, 3 Not.
    int op2 = 0;
    int op3 = 0;
    // The business's state: form-help pages of other states are left out
    // (every one when empty).
    CString stateFilter;
};

struct SearchHit {
    CString location;
    CString title;
};

namespace SearchRules {

// "*" and "**" are refused before a search.
bool IsInvalidWord(const CString& word);
// The help file's pages that are never searched (the start page's hints
// and the plan's outline).
bool SkipsHelpEntry(const CString& name);
// Whether a form-help entry is searched under the state filter.
bool TakesFormHelpEntry(const CString& name, const CString& stateFilter);
// The result of the words' matches (matched[i] only counts for a word that
// is not empty).
bool Combine(const SearchQuery& query, const bool matched[3]);
// Escapes what would break the hit's path: "%", "/", "\" and "|".
CString EscapeWord(const CString& word);
// "/EXPHELP/<entry without extension>/@HIGHLIGHT/<word 1>[|word 2][|word 3]",
// words 2 and 3 only when they are set and matched.
CString HitLocation(const CString& entry, const SearchQuery& query, const bool matched[3]);

// Every entry the search walks, in its order: the help file by name, then
// the form-help file; `visit` gets the entry name and whether it is a
// form-help entry, and returns false to stop the walk.  Form-help entries
// are given whatever their state; the caller applies the filter.
void ForEachEntry(CFormModule* holder,
                  const std::function<bool(const CString& entry, bool formHelp)>& visit);

} // namespace SearchRules

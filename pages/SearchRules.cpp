/*
 * Holds the decisions of a search but not the matching of words against pages. ForEachEntry
 * supplies the entry names and the caller's `visit` does the work on each; Combine turns the three
 * word matches into one verdict, and HitLocation builds the path for an entry that passed. The
 * functions keep no state between calls.
 */
#include "pages/SearchRules.h"

#include "app/core/CFormModule.h"
#include "app/core/CResourceFile.h"

namespace SearchRules {

bool IsInvalidWord(const CString& word) {
    return word == "*" || word == "**";
}

bool SkipsHelpEntry(const CString& name) {
    return name == "PUZZLE" || name == "BUSPLAN";
}

bool TakesFormHelpEntry(const CString& name, const CString& stateFilter) {
    if (name == "I0QOUSBP" || name == "I0QOUSMP")
        return false;
    if (stateFilter.IsEmpty())
        return true;
    // The fifth and sixth characters name the jurisdiction. A shorter name yields an empty one,
    // which equals neither "US" nor the filter, so the entry is left out.
    const CString jurisdiction = name.GetLength() >= 6 ? name.Mid(4, 2) : CString();
    return jurisdiction == "US" || jurisdiction == stateFilter;
}

// Works strictly left to right, with no precedence: matches true, false, false joined by Or and
// then And give (true or false) and false, which is false. An empty first word starts the result
// as false.
bool Combine(const SearchQuery& query, const bool matched[3]) {
    bool r = !query.words[0].IsEmpty() && matched[0];
    const int ops[3] = {0, query.op2, query.op3};
    for (int i = 1; i < 3; ++i) {
        if (query.words[i].IsEmpty())
            continue;
        if (ops[i] == 1)
            r = r && matched[i];
        else if (ops[i] == 3)
            r = r && !matched[i];
        else
            r = r || matched[i];
    }
    return r;
}

CString EscapeWord(const CString& word) {
    CString out;
    for (int i = 0; i < word.GetLength(); ++i) {
        switch (word[i]) {
        // The escape sign is escaped too, so a typed "%2F" becomes "%252F" and stays distinct from
        // an escaped slash.
        case '%':
            out += "%25";
            break;
        case '/':
            out += "%2F";
            break;
        case '\\':
            out += "%5C";
            break;
        case '|':
            out += "%7C";
            break;
        default:
            out += word[i];
        }
    }
    return out;
}

CString HitLocation(const CString& entry, const SearchQuery& query, const bool matched[3]) {
    CString name = entry;
    if (const int dot = name.Find('.'); dot >= 0)
        name = name.Left(dot);
    CString location = "/EXPHELP/" + name + "/@HIGHLIGHT/" + EscapeWord(query.words[0]);
    for (int i = 1; i < 3; ++i)
        if (!query.words[i].IsEmpty() && matched[i])
            location += "|" + EscapeWord(query.words[i]);
    return location;
}

void ForEachEntry(CFormModule* holder,
                  const std::function<bool(const CString& entry, bool formHelp)>& visit) {
    if (!holder)
        return;
    CResourceFile* files[2] = {holder->GetHelpFile(), holder->GetFormHelpFile()};
    for (int f = 0; f < 2; ++f) {
        if (!files[f])
            continue;
        // A name with a blank added sorts just after the name itself, so each lookup moves on to
        // the following entry; an empty name ends the file.
        for (CString name = files[f]->FindNameAtOrAfter(" "); !name.IsEmpty();
             name = files[f]->FindNameAtOrAfter(name + " ")) {
            if (f == 0 && SkipsHelpEntry(name))
                continue;
            if (!visit(name, f == 1))
                return;
        }
    }
}

} // namespace SearchRules

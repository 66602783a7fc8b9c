/*
 * Holds one fixed table of names and codes and answers every query by a linear search or an index
 * into it. CodeOf and NameOf share the exact search in Lookup, while FindPrefix walks the table
 * itself. Searches stop before the end entry, but Name and Code can still return it by index.
 */
#include "controls/StateTable.h"

#include <strings.h>

#include <cstring>

namespace StateTable {

namespace {

struct Entry {
    const char* name;
    const char* code;
};

// The order decides which entry FindPrefix meets first. The size hangs on kCount: an extra row
// alone does not compile, and a larger kCount alone leaves null strings at the end and lets
// searches reach "ZZ".
const Entry kStates[kCount + 1] = {
    {"Alabama", "AL"},
    {"Alaska", "AK"},
    {"American Samoa", "AS"},
    {"Arizona", "AZ"},
    {"Arkansas", "AR"},
    {"California", "CA"},
    {"Colorado", "CO"},
    {"Connecticut", "CT"},
    {"Delaware", "DE"},
    {"District of Columbia", "DC"},
    {"Florida", "FL"},
    {"Georgia", "GA"},
    {"Guam", "GU"},
    {"Hawaii", "HI"},
    {"Idaho", "ID"},
    {"Illinois", "IL"},
    {"Indiana", "IN"},
    {"Iowa", "IA"},
    {"Kansas", "KS"},
    {"Kentucky", "KY"},
    {"Louisiana", "LA"},
    {"Maine", "ME"},
    {"Mariana Islands", "MP"},
    {"Maryland", "MD"},
    {"Massachusetts", "MA"},
    {"Michigan", "MI"},
    {"Minnesota", "MN"},
    {"Mississippi", "MS"},
    {"Missouri", "MO"},
    {"Montana", "MT"},
    {"Nebraska", "NE"},
    {"Nevada", "NV"},
    {"New Hampshire", "NH"},
    {"New Jersey", "NJ"},
    {"New Mexico", "NM"},
    {"New York", "NY"},
    {"North Carolina", "NC"},
    {"North Dakota", "ND"},
    {"Ohio", "OH"},
    {"Oklahoma", "OK"},
    {"Oregon", "OR"},
    {"Pennsylvania", "PA"},
    {"Puerto Rico", "PR"},
    {"Rhode Island", "RI"},
    {"South Carolina", "SC"},
    {"South Dakota", "SD"},
    {"Tennessee", "TN"},
    {"Texas", "TX"},
    {"Utah", "UT"},
    {"Vermont", "VT"},
    {"Virginia", "VA"},
    {"Virgin Islands", "VI"},
    {"Washington", "WA"},
    {"West Virginia", "WV"},
    {"Wisconsin", "WI"},
    {"Wyoming", "WY"},
    {"Military Overseas (AA)", "AA"},
    {"Military Overseas (AE)", "AE"},
    {"Military Overseas (AP)", "AP"},
    {"Alberta", "AB"},
    {"British Columbia", "BC"},
    {"Manitoba", "MB"},
    {"New Brunswick", "NB"},
    {"Newfoundland", "NF"},
    {"Nova Scotia", "NS"},
    {"Northwest Territories", "NT"},
    {"Ontario", "ON"},
    {"Prince Edward Island", "PE"},
    {"Quebec", "PQ"},
    {"Saskatchewan", "SK"},
    {"Yukon Territories", "YT"},
    {"ZZ", "ZZ"},
};

// Gives the table index, or -1 for null or unknown text; callers test for a negative result before
// indexing.
int Lookup(const char* text) {
    if (!text)
        return -1;
    for (int i = 0; i < kCount; ++i)
        if (std::strcmp(kStates[i].name, text) == 0)
            return i;
    // Codes are tried only after every name has failed: "Ontario" matches in the first pass, "ON"
    // here, and "on" in neither.
    for (int i = 0; i < kCount; ++i)
        if (std::strcmp(kStates[i].code, text) == 0)
            return i;
    return -1;
}

} // namespace

const char* Name(int i) {
    // The upper bound is inclusive because the end entry sits at kCount; an index outside the
    // table gives "".
    return i >= 0 && i <= kCount ? kStates[i].name : "";
}

const char* Code(int i) {
    return i >= 0 && i <= kCount ? kStates[i].code : "";
}

CString CodeOf(const char* text) {
    const int i = Lookup(text);
    return i < 0 ? CString() : CString(kStates[i].code);
}

CString NameOf(const char* text) {
    const int i = Lookup(text);
    return i < 0 ? CString() : CString(kStates[i].name);
}

CString FindPrefix(const char* text, int mode) {
    if (!text || !*text || (mode != 1 && mode != 2))
        return CString();
    const size_t n = std::strlen(text);
    for (int i = 0; i < kCount; ++i) {
        const char* entry = mode == 1 ? kStates[i].code : kStates[i].name;
        // The whole entry is returned in the table's own spelling. In mode 1 "n" gives "NE", as
        // Nebraska is the first row whose code starts so; in mode 2 "virgin" gives "Virginia",
        // which stands before "Virgin Islands".
        if (std::strlen(entry) >= n && strncasecmp(entry, text, n) == 0)
            return CString(entry);
    }
    return CString();
}

} // namespace StateTable

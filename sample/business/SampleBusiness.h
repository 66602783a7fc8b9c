// The sample business file, built from a readable source: each line sets one
// form field of the content module, or stores one named value (a free-text
// answer of an interview), and the result is written the way the program
// writes a business file, so people and tests can open a filled-in business.
//
// Source lines (blank lines and lines starting with "#" are skipped):
//     <form name>.<copy>.<field name> = <value>    a form field
//     <form name>.<copy>.<field name>!<flag> = 0|1 a field flag: override,
//                                                  estimate, note, bookkeeper
//     <value name> = <text>                        a named value, as text
//     word <value name> = <0 to 65535>             a named value of 2 bytes,
//                                                  low byte first
//     todo item = text | link | due | done | flags | note
//                                                  a to-do item; dates
//                                                  "m/d/yyyy" or "-", flags
//                                                  "-" or "user", "hidden"
//     todo rows = <top row> | <current row>        where the list was left
//     dword <value name> = <n>                     a named value, a 4-byte number
//     bookmark = location | title                  a bookmark
//     search = name | word 1 | op | word 2 | op | word 3 | selection | top
//                                                  a saved result set; op
//                                                  "-", "And", "Or", "Not",
//                                                  "-" for an empty word
//     search hit = location | title | kind         a hit of the set above
//                                                  (kind 1: visited)
// Values by field type: texts as written; numbers and percentages as the
// module stores them (whole cents, hundredths of a percent); dates
// "month/day/year"; check and option marks 0 or 1.  "\n" in a named value
// stands for a line break (stored as CR LF).
#pragma once

#include <string>

#include "platform/core/CString.h"

class CArchive;
class CFormModule;
class CQORDataObject;

class SampleBusiness {
public:
    // Sets every field of `source` through `holder` (each change followed by
    // the module's recalculation), saves the module's form state into
    // `store`, then stores the named values.  FALSE with `error` naming the
    // line and its fault; nothing more is applied after a faulty line.
    static BOOL Apply(const std::string& source, CFormModule& holder, CQORDataObject& store,
                      CString& error);

    // Writes a business file: the version, then the store: its named values,
    // its to-do list, bookmarks and saved searches.
    static void Write(CArchive& ar, CQORDataObject& store);

    static constexpr DWORD kVersion = 0x00010000;
};

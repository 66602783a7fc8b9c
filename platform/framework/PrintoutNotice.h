// Where a printout went.  A printer that keeps its printouts as files (the
// PDF printer, or laser pages in its spool folder) writes them without a
// word; after every such document the user is told the file's path, as the
// desktop shows paths, until the user turns the message off.  Every print
// path of the program (pages, forms, notes, the bookkeeper, the to-do list)
// ends here.
#pragma once

#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

namespace platform {

class PrintoutNotice {
public:
    // The profile entry ("Settings") that turns the message off when 0.
    static constexpr const char* kSection = "Settings";
    static constexpr const char* kEntry = "ShowPrintoutFile";

    // After a document ended well on `dc` (and, for laser pages sent
    // through it, on the raw `printer`): names the file it left in the
    // printer's folder.  Nothing when it went to a queue or to a file the
    // program named, or when the user turned the message off.
    static void Report(HDC dc, HANDLE printer = nullptr);
    // After a run that left several documents (one for each copy): names
    // every file, in the order they were written.
    static void Report(const std::vector<CString>& paths);
    // The file the last document ended on `dc` (or on the raw `printer`)
    // left in the printer's folder; empty when there is none.
    static CString Printout(HDC dc, HANDLE printer = nullptr);
    // The message for printouts kept in `paths` (the program's path form).
    static CString Message(LPCTSTR path);
    static CString Message(const std::vector<CString>& paths);
};

} // namespace platform

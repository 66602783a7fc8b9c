// What the tests read back of a printed file: its bytes, and the pages of a
// PDF (every page object, not the page tree above them).
#pragma once

#include <string>

#include "platform/testing/FileBytes.h"

namespace printfixture {

using ctest::ReadAll;

inline int CountPdfPages(const std::string& pdf) {
    int pages = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0)
            ++pages;
    return pages;
}

} // namespace printfixture

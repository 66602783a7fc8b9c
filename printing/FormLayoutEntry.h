// A form page's layout in the print resource file: where each field value,
// fixed text and attribute mark goes on the page, which copies it needs
// prepared, and which row maps feed it.  Parse checks the header's counts
// against the entry's size, every fixed text for its NUL inside its area and
// every field's row index against the row table before anything is used.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "interfaces/CPrintModule.h"
#include "printing/PrintCopyRange.h"
#include "printing/PrintDataError.h"

// The copies a layout needs prepared.
using PrintCopyList = PrintCopyRange;

struct PrintAttributeMark {
    BYTE line = 0;
    BYTE column = 0;
    BYTE attribute = 0;
};

struct PrintFragment {
    BYTE line = 0;
    BYTE column = 0;
    std::string text;
};

// PrintAttributeMark::attribute.
enum : BYTE {
    PRINT_ATTR_UNDERLINE = 0x02,
    PRINT_ATTR_SMALL = 0x04,
};

class FormLayoutEntry {
public:
    static constexpr size_t kHeaderWords = 9;
    static constexpr size_t kFieldSize = 18;
    static constexpr size_t kCopyListSize = 4;
    static constexpr size_t kRowSize = 7;
    static constexpr size_t kMapSize = 2;
    static constexpr size_t kMarkSize = 3;

    bool Parse(const BYTE* data, size_t size, PrintDataError& error);

    WORD header[kHeaderWords] = {};
    std::vector<PrintFieldRecord> fields;
    std::vector<PrintCopyList> copyLists;
    std::vector<ValueAddress> rows;
    std::vector<WORD> maps;
    std::vector<PrintAttributeMark> marks;
    std::vector<PrintFragment> fixedText;
    std::vector<PrintFragment> textOnly;

    WORD LaserLines() const { return header[5]; }
    WORD TextLines() const { return header[7]; }
};

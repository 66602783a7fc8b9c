// A row map ("MAP" + n in the print resource file): the rows of a table on a
// form page, taken from the copies of supporting forms, with limits on how
// many rows each key may give.  Parse checks every count against the entry's
// size before a record is read.
#pragma once

#include <cstddef>
#include <vector>

#include "interfaces/CPrintModule.h"
#include "printing/FormLayoutEntry.h"
#include "printing/PrintDataError.h"

struct RowMapLimit {
    WORD key = 0;
    ValueAddress address{};
};

struct RowMapSource {
    WORD key = 0;
    WORD form = 0;
    BYTE first = 0;
    BYTE last = 0;
    WORD fieldId = 0;
    BYTE fieldType = 0;
    WORD field = 0;
};

struct RowMapColumn {
    ValueAddress address{};
    WORD decimals = 0;
};

class RowMapEntry {
public:
    static constexpr size_t kHeaderWords = 6;
    static constexpr size_t kRecordSize = 11;
    static constexpr size_t kCopyListSize = 4;

    bool Parse(const BYTE* data, size_t size, PrintDataError& error);

    WORD mapId = 0;
    std::vector<RowMapLimit> limits;
    std::vector<PrintCopyList> copyLists;
    std::vector<RowMapSource> sources;
    // columns[s] are the columns of source s.
    std::vector<std::vector<RowMapColumn>> columns;
};

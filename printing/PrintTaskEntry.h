// The print task of a form ("TASK" + the form number in the print resource
// file): which pages and supporting forms print for one of its copies, and
// whose statements come along.  Parse checks every count against the entry's
// size before a record is read.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"
#include "printing/PrintCopyRange.h"
#include "printing/PrintDataError.h"

struct PrintTaskRecord {
    std::string layoutName;
    std::string laserName;
    BYTE printSet = 0;
    BYTE kind = 0;
    WORD targetForm = 0;
    WORD copySpec = 0;
    WORD conditionFieldId = 0;
    BYTE conditionType = 0;
    WORD conditionField = 0;
};

// The copies whose statements come along.
using PrintTaskRange = PrintCopyRange;

// PrintTaskRecord::kind.
enum : BYTE {
    TASK_KIND_FLAG2 = 0x01,
    TASK_KIND_FLAG1 = 0x02,
    TASK_KIND_TEXT = 0x04,
    TASK_KIND_LASER = 0x08,
};

class PrintTaskEntry {
public:
    static constexpr size_t kHeaderSize = 4;
    static constexpr size_t kRecordSize = 40;
    static constexpr size_t kRangeSize = 4;
    static constexpr size_t kNameSize = 10;
    static constexpr size_t kTargetOffset = 31;

    // Fills records and ranges; false with `error` when the entry is short
    // or its counts need more bytes than it holds.
    bool Parse(const BYTE* data, size_t size, PrintDataError& error);

    std::vector<PrintTaskRecord> records;
    std::vector<PrintTaskRange> ranges;
};

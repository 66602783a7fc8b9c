#include "printing/PrintTaskEntry.h"

#include "printing/PrintEntryReader.h"

bool PrintTaskEntry::Parse(const BYTE* data, size_t size, PrintDataError& error) {
    records.clear();
    ranges.clear();
    PrintEntryReader in(data, size);
    WORD recordCount = 0, rangeCount = 0;
    bool ok = in.Word(recordCount, "the record count") && in.Word(rangeCount, "the range count");
    if (ok) {
        const size_t need = kHeaderSize + recordCount * kRecordSize + rangeCount * kRangeSize;
        if (need > size)
            ok =
                in.Fail(0, "the task's " + std::to_string(recordCount) + " records and " +
                               std::to_string(rangeCount) + " ranges need " + std::to_string(need) +
                               " bytes but the entry holds " + std::to_string(size));
    }
    for (WORD r = 0; ok && r < recordCount; ++r) {
        PrintTaskRecord record;
        const size_t start = in.Offset();
        ok = in.Name(record.layoutName, kNameSize, "a layout name") &&
             in.Name(record.laserName, kNameSize, "a laser name") &&
             in.Byte(record.printSet, "a print set") && in.Byte(record.kind, "a kind") &&
             in.Skip(kTargetOffset - (in.Offset() - start), "the second target block") &&
             in.Word(record.targetForm, "a target form") &&
             in.Word(record.copySpec, "a copy rule") &&
             in.Word(record.conditionFieldId, "a condition field id") &&
             in.Byte(record.conditionType, "a condition type") &&
             in.Word(record.conditionField, "a condition field");
        if (ok)
            records.push_back(record);
    }
    for (WORD g = 0; ok && g < rangeCount; ++g) {
        PrintTaskRange range;
        ok = in.Word(range.form, "a range form") && in.Byte(range.first, "a first copy") &&
             in.Byte(range.last, "a last copy");
        if (ok)
            ranges.push_back(range);
    }
    if (!ok) {
        error = in.Error();
        records.clear();
        ranges.clear();
    }
    return ok;
}

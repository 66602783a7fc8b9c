/*
 * Decodes a print task in one pass, counts first, then records, then ranges, with the steps
 * chained through ok so that the first failure skips all the later ones.
 */
#include "printing/PrintTaskEntry.h"

#include "printing/PrintEntryReader.h"

bool PrintTaskEntry::Parse(const BYTE* data, size_t size, PrintDataError& error) {
    records.clear();
    ranges.clear();
    PrintEntryReader in(data, size);
    WORD recordCount = 0, rangeCount = 0;
    bool ok = in.Word(recordCount, "the record count") && in.Word(rangeCount, "the range count");
    // The total includes the 4 header bytes: 2 records and 3 ranges need 4 + 80 + 12 = 96 bytes.
    ok = ok && in.Holds(kHeaderSize + recordCount * kRecordSize + rangeCount * kRangeSize,
                        "the task's " + std::to_string(recordCount) + " records and " +
                            std::to_string(rangeCount) + " ranges");
    ok = ok && in.Records(recordCount, records, [&](PrintTaskRecord& record) {
        // Two 10-byte names and two single bytes take 22 bytes, so 31 - 22 = 9 are skipped; the
        // five fields after them fill the last 9 of the record's 40.
        const size_t start = in.Offset();
        return in.Name(record.layoutName, kNameSize, "a layout name") &&
               in.Name(record.laserName, kNameSize, "a laser name") &&
               in.Byte(record.printSet, "a print set") && in.Byte(record.kind, "a kind") &&
               in.Skip(kTargetOffset - (in.Offset() - start), "the second target block") &&
               in.Word(record.targetForm, "a target form") &&
               in.Word(record.copySpec, "a copy rule") &&
               in.Word(record.conditionFieldId, "a condition field id") &&
               in.Byte(record.conditionType, "a condition type") &&
               in.Word(record.conditionField, "a condition field");
    });
    ok = ok && in.Records(rangeCount, ranges, [&](PrintTaskRange& range) {
        return in.Word(range.form, "a range form") && in.Byte(range.first, "a first copy") &&
               in.Byte(range.last, "a last copy");
    });
    if (!ok) {
        error = in.Error();
        // Emptying both vectors keeps a caller from working with a partly read task.
        records.clear();
        ranges.clear();
    }
    return ok;
}

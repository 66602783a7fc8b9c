/*
 * Reads a row map in stored order: six header words, limits, copy lists, sources, and last a block
 * of columns for each source in turn.
 */
#include "printing/RowMapEntry.h"

#include "printing/PrintEntryReader.h"

bool RowMapEntry::Parse(const BYTE* data, size_t size, PrintDataError& error) {
    *this = RowMapEntry();
    PrintEntryReader in(data, size);
    WORD header[kHeaderWords] = {};
    bool ok = in.Words(header, kHeaderWords, "the row map header");
    // One limit, 2 copy lists, 3 sources and 4 columns per source need 12 + 11 + 8 + 33 + 132 =
    // 196 bytes. Widening header[4] first keeps the product of two large counts from overflowing
    // int.
    ok = ok && in.Holds(kHeaderWords * 2 + header[2] * kRecordSize + header[3] * kCopyListSize +
                            header[4] * kRecordSize + size_t{header[4]} * header[5] * kRecordSize,
                        "the row map's counts");
    mapId = header[0];
    ok = ok && in.Records(header[2], limits, [&](RowMapLimit& limit) {
        return in.Word(limit.key, "a limit") && in.Address(limit.address, "a limit") &&
               in.Skip(2, "a limit");
    });
    ok = ok && in.Records(header[3], copyLists, [&](PrintCopyList& list) {
        return in.CopyRange(list.form, list.first, list.last, "a copy list");
    });
    ok = ok && in.Records(header[4], sources, [&](RowMapSource& source) {
        return in.Word(source.key, "a source") && in.Word(source.form, "a source") &&
               in.Byte(source.first, "a source") && in.Byte(source.last, "a source") &&
               in.Word(source.fieldId, "a source") && in.Byte(source.fieldType, "a source") &&
               in.Word(source.field, "a source");
    });
    // Sized from the sources actually read, so columns[s] exists for each of them; the loop stops
    // at the first source whose columns fail.
    columns.resize(sources.size());
    for (size_t s = 0; ok && s < sources.size(); ++s)
        ok = in.Records(header[5], columns[s], [&](RowMapColumn& column) {
            return in.Skip(2, "a column") && in.Address(column.address, "a column") &&
                   in.Word(column.decimals, "a column");
        });
    // Resetting the whole entry also drops mapId, which was set before the outcome was known.
    if (!ok) {
        error = in.Error();
        *this = RowMapEntry();
    }
    return ok;
}

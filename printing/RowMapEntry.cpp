#include "printing/RowMapEntry.h"

#include "printing/PrintEntryReader.h"

namespace {

bool ReadAddress(PrintEntryReader& in, ValueAddress& out, const char* what) {
    // ValueAddress is packed: its words are read into locals, never bound
    // by reference.
    WORD form = 0, field = 0;
    BYTE copy = 0, copy2 = 0, kind = 0;
    if (!in.Word(form, what) || !in.Byte(copy, what) || !in.Byte(copy2, what) ||
        !in.Byte(kind, what) || !in.Word(field, what))
        return false;
    out.form = form;
    out.copy = copy;
    out.copy2 = copy2;
    out.kind = kind;
    out.field = field;
    return true;
}

} // namespace

bool RowMapEntry::Parse(const BYTE* data, size_t size, PrintDataError& error) {
    *this = RowMapEntry();
    PrintEntryReader in(data, size);
    WORD header[kHeaderWords] = {};
    bool ok = true;
    for (size_t w = 0; ok && w < kHeaderWords; ++w)
        ok = in.Word(header[w], "the row map header");
    if (ok) {
        const size_t need = kHeaderWords * 2 + header[2] * kRecordSize + header[3] * kCopyListSize +
                            header[4] * kRecordSize + size_t{header[4]} * header[5] * kRecordSize;
        if (need > size)
            ok = in.Fail(0, "the row map's counts need " + std::to_string(need) +
                                " bytes but the entry holds " + std::to_string(size));
    }
    mapId = header[0];
    for (WORD i = 0; ok && i < header[2]; ++i) {
        RowMapLimit limit;
        ok = in.Word(limit.key, "a limit") && ReadAddress(in, limit.address, "a limit") &&
             in.Skip(2, "a limit");
        if (ok)
            limits.push_back(limit);
    }
    for (WORD i = 0; ok && i < header[3]; ++i) {
        PrintCopyList list;
        ok = in.Word(list.form, "a copy list") && in.Byte(list.first, "a copy list") &&
             in.Byte(list.last, "a copy list");
        if (ok)
            copyLists.push_back(list);
    }
    for (WORD i = 0; ok && i < header[4]; ++i) {
        RowMapSource source;
        ok = in.Word(source.key, "a source") && in.Word(source.form, "a source") &&
             in.Byte(source.first, "a source") && in.Byte(source.last, "a source") &&
             in.Word(source.fieldId, "a source") && in.Byte(source.fieldType, "a source") &&
             in.Word(source.field, "a source");
        if (ok)
            sources.push_back(source);
    }
    columns.resize(sources.size());
    for (size_t s = 0; ok && s < sources.size(); ++s) {
        for (WORD c = 0; ok && c < header[5]; ++c) {
            RowMapColumn column;
            ok = in.Skip(2, "a column") && ReadAddress(in, column.address, "a column") &&
                 in.Word(column.decimals, "a column");
            if (ok)
                columns[s].push_back(column);
        }
    }
    if (!ok) {
        error = in.Error();
        *this = RowMapEntry();
    }
    return ok;
}

#include "printing/FormLayoutEntry.h"

#include <cstring>

#include "printing/PrintEntryReader.h"

namespace {

bool ReadAddress(PrintEntryReader& in, ValueAddress& out) {
    // ValueAddress is packed: its words are read into locals, never bound
    // by reference.
    WORD form = 0, field = 0;
    BYTE copy = 0, copy2 = 0, kind = 0;
    if (!in.Word(form, "a value address") || !in.Byte(copy, "a value address") ||
        !in.Byte(copy2, "a value address") || !in.Byte(kind, "a value address") ||
        !in.Word(field, "a value address"))
        return false;
    out.form = form;
    out.copy = copy;
    out.copy2 = copy2;
    out.kind = kind;
    out.field = field;
    return true;
}

bool ReadFragments(PrintEntryReader& in, size_t end, std::vector<PrintFragment>& out) {
    while (in.Offset() < end) {
        PrintFragment fragment;
        if (end - in.Offset() < 2)
            return in.Fail(in.Offset(), "a fixed text is cut short by the end of its area");
        if (!in.Byte(fragment.line, "a fixed text") || !in.Byte(fragment.column, "a fixed text") ||
            !in.Text(fragment.text, end, "a fixed text"))
            return false;
        out.push_back(std::move(fragment));
    }
    return true;
}

} // namespace

bool FormLayoutEntry::Parse(const BYTE* data, size_t size, PrintDataError& error) {
    *this = FormLayoutEntry();
    PrintEntryReader in(data, size);
    bool ok = true;
    for (size_t w = 0; ok && w < kHeaderWords; ++w)
        ok = in.Word(header[w], "the layout header");
    if (ok) {
        const size_t need = kHeaderWords * 2 + header[0] * kFieldSize + header[1] * kCopyListSize +
                            header[2] * kRowSize + header[3] * kMapSize + header[4] * kMarkSize +
                            size_t{header[6]} + header[8];
        if (need > size)
            ok = in.Fail(0, "the layout's counts need " + std::to_string(need) +
                                " bytes but the entry holds " + std::to_string(size));
    }
    for (WORD i = 0; ok && i < header[0]; ++i) {
        PrintFieldRecord field{};
        const size_t start = in.Offset();
        std::memcpy(&field, in.At(start), kFieldSize);
        ok = in.Skip(kFieldSize, "a field record");
        // The print module writes into the row entry a field names, so an
        // index past the table would let it write outside it.
        if (ok && field.row > header[2])
            ok = in.Fail(start + 14, "field record " + std::to_string(i + 1) + " names row " +
                                         std::to_string(field.row) + " of " +
                                         std::to_string(header[2]));
        if (ok)
            fields.push_back(field);
    }
    for (WORD i = 0; ok && i < header[1]; ++i) {
        PrintCopyList list;
        ok = in.Word(list.form, "a copy list") && in.Byte(list.first, "a copy list") &&
             in.Byte(list.last, "a copy list");
        if (ok)
            copyLists.push_back(list);
    }
    for (WORD i = 0; ok && i < header[2]; ++i) {
        ValueAddress address{};
        ok = ReadAddress(in, address);
        if (ok)
            rows.push_back(address);
    }
    for (WORD i = 0; ok && i < header[3]; ++i) {
        WORD map = 0;
        ok = in.Word(map, "a row map number");
        if (ok)
            maps.push_back(map);
    }
    for (WORD i = 0; ok && i < header[4]; ++i) {
        PrintAttributeMark mark;
        ok = in.Byte(mark.line, "an attribute mark") && in.Byte(mark.column, "an attribute mark") &&
             in.Byte(mark.attribute, "an attribute mark");
        if (ok)
            marks.push_back(mark);
    }
    if (ok)
        ok = ReadFragments(in, in.Offset() + header[6], fixedText);
    if (ok)
        ok = ReadFragments(in, in.Offset() + header[8], textOnly);
    if (!ok) {
        error = in.Error();
        *this = FormLayoutEntry();
    }
    return ok;
}

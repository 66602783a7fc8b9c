/*
 * Decodes one form page's layout from its bytes in the resource entry. The nine header words give
 * the counts and area sizes, and the tables follow in a fixed order, each read from where the last
 * one stopped. A single reader carries the offset and the first error through all steps, and once
 * a step fails the later ones are skipped.
 */
#include "printing/FormLayoutEntry.h"

#include <cstring>

#include "printing/PrintEntryReader.h"

namespace {

bool ReadFragments(PrintEntryReader& in, size_t end, std::vector<PrintFragment>& out) {
    while (in.Offset() < end) {
        PrintFragment fragment;
        // Every fragment starts with a line byte and a column byte, so a single byte left over is
        // an error.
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
    bool ok = in.Words(header, kHeaderWords, "the layout header");
    // Header words 5 and 7 are line counts and take no part in the size. Two fields, one row and
    // 10 bytes of fixed text need 18 + 36 + 7 + 10 = 71 bytes.
    ok = ok && in.Holds(kHeaderWords * 2 + header[0] * kFieldSize + header[1] * kCopyListSize +
                            header[2] * kRowSize + header[3] * kMapSize + header[4] * kMarkSize +
                            size_t{header[6]} + header[8],
                        "the layout's counts");
    size_t fieldNumber = 0;
    ok = ok && in.Records(header[0], fields, [&](PrintFieldRecord& field) {
        const size_t start = in.Offset();
        // The copy runs before Skip, so it relies on the total checked above to cover every field
        // record. It also needs PrintFieldRecord to match the 18 stored bytes exactly.
        std::memcpy(&field, in.At(start), kFieldSize);
        ++fieldNumber;
        if (!in.Skip(kFieldSize, "a field record"))
            return false;
        // The print module writes into the row entry a field names, so an
        // index past the table would let it write outside it.
        if (field.row > header[2])
            return in.Fail(start + 14, "field record " + std::to_string(fieldNumber) +
                                           " names row " + std::to_string(field.row) + " of " +
                                           std::to_string(header[2]));
        return true;
    });
    ok = ok && in.Records(header[1], copyLists, [&](PrintCopyList& list) {
        return in.CopyRange(list.form, list.first, list.last, "a copy list");
    });
    ok = ok && in.Records(header[2], rows, [&](ValueAddress& address) {
        return in.Address(address, "a value address");
    });
    ok = ok &&
         in.Records(header[3], maps, [&](WORD& map) { return in.Word(map, "a row map number"); });
    ok = ok && in.Records(header[4], marks, [&](PrintAttributeMark& mark) {
        return in.Byte(mark.line, "an attribute mark") &&
               in.Byte(mark.column, "an attribute mark") &&
               in.Byte(mark.attribute, "an attribute mark");
    });
    // Word 6 is a length in bytes, not a number of fragments; the area ends that far past the
    // current offset.
    ok = ok && ReadFragments(in, in.Offset() + header[6], fixedText);
    ok = ok && ReadFragments(in, in.Offset() + header[8], textOnly);
    // A failed parse leaves an empty layout, never a half-filled one.
    if (!ok) {
        error = in.Error();
        *this = FormLayoutEntry();
    }
    return ok;
}

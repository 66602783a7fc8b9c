/*
 * Takes a form's layout as raw bytes, checks it once in Assign and then serves it by byte offset.
 * Assign walks the records in stored order, noting where each starts and which are fields, and
 * only then checks the links between them, which may point forward. Any failure empties the
 * layout, so a loaded one has passed all checks. Later reads go through Word, which answers 0
 * outside the entry.
 */
#include "forms/FormLayout.h"

#include <cstring>

using namespace layout;

namespace {

// Low byte first, put together bytewise so that `p` may be an odd address.
WORD ReadWord(const BYTE* p) {
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

// The length of a record in 32 bits, so that a tail near 65535 cannot wrap.
DWORD RecordLength(BYTE type, WORD tail, WORD blockTail) {
    if (IsFieldShaped(type))
        return kFieldHead + tail;
    switch (type) {
    case TYPE_BLOCK:
        return 40u + blockTail;
    case TYPE_TEXT:
        return 14u + tail;
    case TYPE_PLAIN:
    case TYPE_BOX:
    case TYPE_RULE:
    case TYPE_AREA:
    case TYPE_ELLIPSE:
        return 12;
    default:
        // 0 stands for an unknown type. Assign must refuse it, as its walk would not move on.
        return 0;
    }
}

// How many bytes a record's type needs before its length can be read.
DWORD LengthHead(BYTE type) {
    if (type == TYPE_BLOCK)
        return OFF_BLOCK_TAIL + 2;
    if (IsFieldShaped(type) || type == TYPE_TEXT)
        return OFF_TAIL + 2;
    return 2;
}

} // namespace

// Works on a bare pointer without any bounds, so the caller must have the bytes that LengthHead
// names for the type.
WORD GetLayoutRecordSize(const BYTE* record) {
    const WORD typeWord = ReadWord(record);
    const BYTE type = RecordType(typeWord);
    const WORD tail = LengthHead(type) > 2 ? ReadWord(record + OFF_TAIL) : 0;
    const WORD blockTail = type == TYPE_BLOCK ? ReadWord(record + OFF_BLOCK_TAIL) : 0;
    return static_cast<WORD>(RecordLength(type, tail, blockTail));
}

// The first test keeps the subtraction from wrapping below zero. In an entry of 10 bytes offset 8
// is the last readable word; offset 9 gives 0, which a link reads as "none".
WORD FormLayout::Word(DWORD offset) const {
    if (offset >= m_size || m_size - offset < 2)
        return 0;
    return ReadWord(m_bytes.data() + offset);
}

// A word that does not lie wholly inside the entry is left unwritten, without notice.
void FormLayout::SetWord(DWORD offset, WORD value) {
    if (offset >= m_size || m_size - offset < 2)
        return;
    m_bytes[offset] = static_cast<BYTE>(value & 0xff);
    m_bytes[offset + 1] = static_cast<BYTE>(value >> 8);
}

void FormLayout::Clear() {
    m_bytes.clear();
    m_size = 0;
    m_records.clear();
    m_isField.clear();
}

// Returns FALSE so that a check can report, empty the layout and leave in one statement.
BOOL FormLayout::Fail(CString& error, LPCTSTR cause, DWORD offset) {
    error.Format("Form layout: %s (offset %lu).", cause, static_cast<unsigned long>(offset));
    Clear();
    return FALSE;
}

// Once Assign has succeeded, the cast loses nothing for a walked record: its length was found to
// fit in an entry of at most 65535 bytes.
WORD FormLayout::GetRecordSize(DWORD offset) const {
    const BYTE type = GetRecordType(offset);
    return static_cast<WORD>(
        RecordLength(type, Word(offset + OFF_TAIL), Word(offset + OFF_BLOCK_TAIL)));
}

// There is one flag per byte of the entry, set only where a field record starts, so an offset into
// the middle of a record is refused. The page record at 0 is never flagged.
BOOL FormLayout::IsFieldRecord(DWORD offset) const {
    return offset < m_isField.size() && m_isField[offset];
}

// The previous layout is gone even when the new entry is refused. `error` is empty on success.
BOOL FormLayout::Assign(const void* data, DWORD size, CString& error) {
    Clear();
    error.Empty();
    if (!data || size == 0)
        return Fail(error, "the entry is empty", 0);
    // Links and table offsets are 16-bit words, so nothing further on could be reached.
    if (size > 0xffff)
        return Fail(error, "the entry is longer than 65535 bytes", 0xffff);
    // The spare bytes are zero and not counted in `m_size`, so the bounds tests still end at the
    // entry itself.
    m_bytes.assign(size + kSpare, 0);
    std::memcpy(m_bytes.data(), data, size);
    m_size = size;
    m_isField.assign(size, false);

    // The page record: its length must reach past the first-field word.
    const BYTE pageType = GetRecordType(0);
    if (size < LengthHead(pageType))
        return Fail(error, "the page record is cut off", 0);
    const DWORD pageLength = GetRecordSize(0);
    // An unknown page type has length 0 and is refused here as well.
    if (pageLength < OFF_FIRST_FIELD + 2)
        return Fail(error, "the page record is too short to name its first field", 0);
    if (pageLength > size)
        return Fail(error, "the page record runs past the end of the entry", 0);

    // The count includes the page record, so the walk starts with number 2, right behind it.
    const int count = GetRecordCount();
    DWORD at = pageLength;
    for (int i = 2; i <= count; ++i) {
        if (at >= size || size - at < 2)
            return Fail(error, "the entry ends before its last record", at);
        const BYTE type = GetRecordType(at);
        // Without this a cut-off tail would read as 0 and the record would pass as one without a
        // tail.
        if (size - at < LengthHead(type))
            return Fail(error, "a record is cut off", at);
        // In 32 bits: a text's 14 bytes and a tail near 65535 would wrap to
        // a few bytes as a 16-bit length, and its items be read past them.
        const DWORD length = RecordLength(type, Word(at + OFF_TAIL), Word(at + OFF_BLOCK_TAIL));
        if (length == 0)
            return Fail(error, "a record has an unknown type", at);
        if (length > size - at)
            return Fail(error, "a record runs past the end of the entry", at);
        // CheckText has already filled `error` and emptied the layout.
        if (type == TYPE_TEXT && !CheckText(error, at, length))
            return FALSE;
        // The low byte of a date field's first word is its width in characters.
        if (type == TYPE_DATE && (Word(at) & 0xff) > kMaxDateWidth)
            return Fail(error, "a date field is wider than 100 characters", at);
        // The form window's marks are never stored; a record carrying them
        // would be taken as the edited field and never painted.
        SetWord(at, static_cast<WORD>(Word(at) & ~(kBeingEdited | kRefreshMark)));
        m_records.push_back(at);
        if (IsFieldShaped(type))
            m_isField[at] = true;
        at += length;
    }

    // The point table: a count and that many pairs, inside the entry.
    const DWORD table = Word(OFF_POINT_TABLE);
    if (table != 0) {
        if (table >= size || size - table < 2)
            return Fail(error, "the point table lies outside the entry", table);
        const short pairs = Short(table);
        // Two bytes of count, then four per pair: a table at 100 in an entry of 120 bytes has room
        // for (120 - 100 - 2) / 4 = 4 pairs. Dividing avoids a product that has to be kept in
        // range. A count of zero or below is an empty table.
        if (pairs > 0 && (size - table - 2) / 4 < static_cast<DWORD>(pairs))
            return Fail(error, "the point table runs past the end of the entry", table);
    }
    // Last, because every field must be flagged before a link can be judged.
    return CheckLinks(error);
}

// Walks the items by their own sizes, since a size read from the data decides where the next item
// is looked for. An item may end exactly at the record's end.
BOOL FormLayout::CheckText(CString& error, DWORD record, DWORD length) {
    const DWORD end = record + length;
    const DWORD body = record + OFF_TEXT_BODY;
    if (body >= end)
        return TRUE; // no body: nothing is drawn
    // The count is signed: a byte of 128 or more is negative and means no items.
    const signed char n = static_cast<signed char>(Byte(body));
    DWORD at = body + 1;
    for (int i = 0; i < n; ++i) {
        // Four bytes must be there before the item's size is taken from them.
        if (at >= end || end - at < 4)
            return Fail(error, "a text item runs past its record", at);
        const DWORD itemSize = TextItemSize(at);
        if (itemSize > end - at)
            return Fail(error, "a text run runs past its record", at);
        at += itemSize;
    }
    return TRUE;
}

// A link of 0 means none. Others must hit the start of a field record, so that following one never
// lands inside other data.
BOOL FormLayout::CheckLinks(CString& error) {
    const WORD first = FirstField();
    if (first != 0 && !IsFieldRecord(first))
        return Fail(error, "the page's first field is not a field record", OFF_FIRST_FIELD);
    for (DWORD at : m_records) {
        const BYTE type = GetRecordType(at);
        if (type == TYPE_TEXT) {
            const WORD link = Word(at + OFF_TEXT_LINK);
            // For a text 0xffff is accepted too, besides 0; a field's links have no such second
            // value.
            if (link != 0 && link != 0xffff && !IsFieldRecord(link))
                return Fail(error, "a text links to a record that is no field", at);
            continue;
        }
        if (!IsFieldShaped(type))
            continue;
        for (DWORD off : {OFF_NEXT, OFF_PREV, OFF_UP, OFF_DOWN}) {
            const WORD link = Word(at + off);
            if (link != 0 && !IsFieldRecord(link))
                return Fail(error, "a field links to a record that is no field", at + off);
        }
        if (type == TYPE_OPTION) {
            // In an option record this word is the link to the next option of the group, so its
            // target must be an option as well.
            const WORD next = Word(at + OFF_RANGE);
            if (next != 0 && (!IsFieldRecord(next) || GetRecordType(next) != TYPE_OPTION))
                return Fail(error, "an option group links to a record that is no option", at);
        }
    }
    return TRUE;
}

// Changes the loaded bytes only; a second call finds 614 and does nothing.
void FormLayout::ApplyPageRule() {
    if (PageRight() == 615)
        SetWord(OFF_RIGHT, 614);
}

// Each pair comes out with the smaller word first, so stored 5, 3 is returned as 3, 5. The order
// of the pairs is kept, and duplicates stay.
std::vector<std::pair<WORD, WORD>> FormLayout::GetPointPairs() const {
    std::vector<std::pair<WORD, WORD>> pairs;
    const DWORD table = Word(OFF_POINT_TABLE);
    if (table == 0)
        return pairs;
    const short n = Short(table);
    for (int i = 0; i < n; ++i) {
        // Pairs follow the two-byte count, four bytes each: pair 1 is at table + 6 and table + 8.
        WORD a = Word(table + 2 + 4 * i);
        WORD b = Word(table + 4 + 4 * i);
        if (a > b)
            std::swap(a, b);
        pairs.emplace_back(a, b);
    }
    return pairs;
}

// The layout records of one form page ("WEV" + form number): a run of
// byte-coded records laid end to end, the first of them the page record.
// The bytes come from a resource file, so nothing here trusts them: Assign
// checks every record, link and table once, and the readers below never
// look outside the buffer afterwards.
#pragma once

#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

namespace layout {

// Record types (bits 8 to 13 of the type word).
enum : BYTE {
    TYPE_TEXT_FIELD = 0x01,
    TYPE_NUMBER = 0x02,
    TYPE_DATE = 0x03,
    TYPE_ID_NUMBER = 0x04,
    TYPE_CHECK = 0x05,
    TYPE_OPTION = 0x06,
    TYPE_PHONE = 0x07,
    TYPE_PICK = 0x08,
    TYPE_PERCENT = 0x09,
    TYPE_BLOCK = 0x20,
    TYPE_TEXT = 0x21,
    TYPE_PLAIN = 0x22,
    TYPE_BOX = 0x23,
    TYPE_RULE = 0x24,
    TYPE_AREA = 0x25,
    TYPE_END_STOP = 0x27,
    TYPE_ELLIPSE = 0x29,
};

// Marks the form window keeps in a loaded copy's type words.
constexpr WORD kBeingEdited = 0x4000;
constexpr WORD kRefreshMark = 0x8000;

// Byte offsets inside a record.
enum : DWORD {
    OFF_TYPE = 0,
    OFF_LEFT = 2,
    OFF_TOP = 4,
    OFF_RIGHT = 6,
    OFF_BOTTOM = 8,
    OFF_TAIL = 10, // field tail length, text body length
    OFF_FONT = 12,
    OFF_RESERVED13 = 13,
    OFF_DISPLAY = 14,
    OFF_FIELD_ID = 16,
    OFF_FIELD_INDEX = 18,
    OFF_ATTRIBUTES = 20,
    OFF_RANGE = 22,
    OFF_NEXT = 24,
    OFF_PREV = 26,
    OFF_UP = 28,
    OFF_DOWN = 30,
    OFF_TEXT_LINK = 12, // text records
    OFF_TEXT_BODY = 14,
    // Page record.
    OFF_POINT_TABLE = 10,
    OFF_COUNT = 12,
    OFF_FIRST_FIELD = 36,
    OFF_BLOCK_TAIL = 32,
};

constexpr DWORD kFieldHead = 32;
// Field attribute bits.
enum : BYTE {
    ATTR_CALCULATED = 0x01,
    ATTR_PROTECTED = 0x02,
    ATTR_TRANSFERRED = 0x08,
    ATTR_NO_BLANK = 0x10,
    ATTR_RESTRICTED = 0x20,
    ATTR_PROTECTED_40 = 0x40,
    ATTR_PROTECTED_80 = 0x80,
};
// Text item flags.
enum : BYTE {
    ITEM_NEW_LINE = 0x8d,
    ITEM_TAB = 0x89,
};
// The edit buffer of a field holds at most this many characters.
constexpr int kMaxDateWidth = 100;

inline BYTE RecordType(WORD typeWord) {
    return static_cast<BYTE>((typeWord & 0x3f00) >> 8);
}
inline bool IsFieldType(BYTE type) {
    return type >= TYPE_TEXT_FIELD && type <= TYPE_PERCENT;
}
// Fields and end stops share the 32-byte head and the four links.
inline bool IsFieldShaped(BYTE type) {
    return IsFieldType(type) || type == TYPE_END_STOP;
}

} // namespace layout

// The length of the record at `record` by its type (0 for unknown types).
// The caller must have the record's first 34 bytes, or at least the words
// its type reads (word 5, or word 16 for a block).
WORD GetLayoutRecordSize(const BYTE* record);

class FormLayout {
public:
    // Bytes kept behind the entry, as the records may grow in place.
    static constexpr DWORD kSpare = 512;

    // Takes a copy of an entry's bytes and checks it; on failure the layout
    // stays empty and `error` says what is wrong and at which offset.
    BOOL Assign(const void* data, DWORD size, CString& error);
    void Clear();
    BOOL IsEmpty() const { return m_size == 0; }

    DWORD GetSize() const { return m_size; }
    BYTE* Data() { return m_bytes.data(); }
    const BYTE* Data() const { return m_bytes.data(); }

    // Little-endian words and bytes at an offset; 0 outside the entry.
    WORD Word(DWORD offset) const;
    short Short(DWORD offset) const { return static_cast<short>(Word(offset)); }
    BYTE Byte(DWORD offset) const { return offset < m_size ? m_bytes[offset] : 0; }
    void SetWord(DWORD offset, WORD value);
    void SetByte(DWORD offset, BYTE value) {
        if (offset < m_size)
            m_bytes[offset] = value;
    }

    // Word 6 of the page record.
    int GetRecordCount() const { return Word(layout::OFF_COUNT); }
    // Offsets of records 2 to count, in layout order.
    const std::vector<DWORD>& Records() const { return m_records; }
    WORD GetRecordSize(DWORD offset) const;
    BYTE GetRecordType(DWORD offset) const { return layout::RecordType(Word(offset)); }
    // A record offset that the checks found to be a field or end stop.
    BOOL IsFieldRecord(DWORD offset) const;

    // The page rectangle (words 1 to 4 of the page record).
    short PageLeft() const { return Short(2); }
    short PageTop() const { return Short(4); }
    short PageRight() const { return Short(6); }
    short PageBottom() const { return Short(8); }
    WORD FirstField() const { return Word(layout::OFF_FIRST_FIELD); }

    // A right edge of 615 is shown as 614.
    void ApplyPageRule();
    // The point table's pairs, each ordered so that top <= bottom.
    std::vector<std::pair<WORD, WORD>> GetPointPairs() const;

    // The items of a text record's body: `visit` gets the item's offset in
    // the layout and its flag byte; the checks made sure every item fits.
    template <typename F> void ForEachTextItem(DWORD record, F visit) const {
        const DWORD body = record + layout::OFF_TEXT_BODY;
        // A record without a body has no count byte: the byte there is the
        // next record's.
        if (Word(record + layout::OFF_TAIL) == 0)
            return;
        const signed char n = static_cast<signed char>(Byte(body));
        DWORD at = body + 1;
        for (int i = 0; i < n; ++i) {
            const BYTE flag = Byte(at);
            visit(at, flag);
            at += TextItemSize(at);
        }
    }
    DWORD TextItemSize(DWORD item) const {
        const BYTE flag = Byte(item);
        return (flag & 0xe0) ? 4 : 4u + Byte(item + 1);
    }

private:
    BOOL Fail(CString& error, LPCTSTR cause, DWORD offset);
    BOOL CheckLinks(CString& error);
    BOOL CheckText(CString& error, DWORD record, DWORD length);

    std::vector<BYTE> m_bytes;
    DWORD m_size = 0;
    std::vector<DWORD> m_records;
    std::vector<bool> m_isField; // by byte offset
};

// Builds form layout entries for the tests: a page record, then records in
// the order they are added, then the point table.  Offsets of added records
// are returned so that links can name them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "forms/FormLayout.h"

// Keeps one growing byte buffer that starts as a 40-byte page record, and appends each new record
// to its end. The record helpers fill a local byte vector and hand it to Add, which returns the
// record's offset in the buffer. Those offsets then go to Link, Chain and SetFirstField, which
// overwrite words already in the buffer, so a record must be added before it is linked. Build
// copies the buffer, fills in the header's totals and appends the points, leaving the builder
// usable for more records.
class WevBuilder {
public:
    explicit WevBuilder(short right = 600, short bottom = 800) {
        m_bytes.assign(40, 0);
        Put(0, 0x2000);
        Put(6, static_cast<WORD>(right));
        Put(8, static_cast<WORD>(bottom));
    }

    struct Box {
        short left, top, right, bottom;
    };

    WORD Field(BYTE type, BYTE maxLength, Box r, WORD id, WORD index, BYTE attributes = 0,
               WORD range = 0, BYTE font = 0, BYTE display = 0, const std::string& tail = "") {
        std::vector<BYTE> rec(32, 0);
        // Words are stored low byte first, so maxLength lands in byte 0 and the type in byte 1.
        PutIn(rec, 0, static_cast<WORD>((type << 8) | maxLength));
        PutRect(rec, r);
        PutIn(rec, 10, static_cast<WORD>(tail.size()));
        rec[12] = font;
        rec[14] = display;
        PutIn(rec, 16, id);
        PutIn(rec, 18, index);
        rec[20] = attributes;
        PutIn(rec, 22, range);
        rec.insert(rec.end(), tail.begin(), tail.end());
        return Add(rec);
    }
    WORD EndStop(Box r) { return Field(layout::TYPE_END_STOP, 0, r, 0, 0); }

    // A text item list; each helper appends one item.
    struct Items {
        std::vector<BYTE> bytes;
        int count = 0;
        // The length is kept in one byte, so text must not exceed 255 bytes.
        Items& Run(BYTE font, const std::string& text, WORD advance) {
            bytes.push_back(font);
            bytes.push_back(static_cast<BYTE>(text.size()));
            Two(advance);
            // Byte by byte: GCC 12 misreads a range insert here as an
            // unbounded write.
            for (char c : text)
                bytes.push_back(static_cast<BYTE>(c));
            ++count;
            return *this;
        }
        // Has the same four-byte head as a run, with a zero length and no text after it.
        Items& Flag(BYTE flag, WORD value) {
            bytes.push_back(flag);
            bytes.push_back(0);
            Two(value);
            ++count;
            return *this;
        }
        Items& NewLine(WORD dy) { return Flag(layout::ITEM_NEW_LINE, dy); }
        Items& Tab(WORD dx) { return Flag(layout::ITEM_TAB, dx); }
        void Two(WORD v) {
            bytes.push_back(static_cast<BYTE>(v & 0xff));
            bytes.push_back(static_cast<BYTE>(v >> 8));
        }
    };
    WORD Text(BYTE colour, Box r, const Items& items, WORD link = 0) {
        std::vector<BYTE> rec(14, 0);
        PutIn(rec, 0, static_cast<WORD>(0x2100 | colour));
        PutRect(rec, r);
        // Counts the item-count byte and the items, but not the link word: one run of "ab" takes 6
        // bytes, so 7 is stored and the record is 21 bytes long.
        PutIn(rec, 10, static_cast<WORD>(items.bytes.size() + 1));
        PutIn(rec, 12, link);
        rec.push_back(static_cast<BYTE>(items.count));
        rec.insert(rec.end(), items.bytes.begin(), items.bytes.end());
        return Add(rec);
    }
    // Boxes, rules, areas, ellipses and plain records: 12 bytes.
    WORD Shape(BYTE type, BYTE codes, Box r) {
        std::vector<BYTE> rec(12, 0);
        PutIn(rec, 0, static_cast<WORD>((type << 8) | codes));
        PutRect(rec, r);
        return Add(rec);
    }
    WORD Raw(const std::vector<BYTE>& rec) { return Add(rec); }

    void Link(WORD record, DWORD which, WORD target) { Put(record + which, target); }
    // Tab order through `records`: each one's next is the one after it, and
    // that one's previous is it.
    void Chain(const std::vector<WORD>& records) {
        // Written as i + 1 < size so that an empty list does not wrap below zero; a list of one
        // links nothing.
        for (size_t i = 0; i + 1 < records.size(); ++i) {
            Link(records[i], layout::OFF_NEXT, records[i + 1]);
            Link(records[i + 1], layout::OFF_PREV, records[i]);
        }
    }
    void SetFirstField(WORD record) { Put(layout::OFF_FIRST_FIELD, record); }
    void Points(std::vector<std::pair<WORD, WORD>> pairs) { m_points = std::move(pairs); }
    void Put(size_t at, WORD v) { PutIn(m_bytes, at, v); }

    std::string Build() {
        std::vector<BYTE> out = m_bytes;
        // The extra one is the page record, which Add never counted.
        PutIn(out, 12, static_cast<WORD>(m_records + 1));
        // Must come before the resize, while the size is still the offset where the point table
        // starts: 40 with no records added.
        PutIn(out, 10, static_cast<WORD>(out.size()));
        const size_t table = out.size();
        out.resize(table + 2 + 4 * m_points.size(), 0);
        PutIn(out, table, static_cast<WORD>(m_points.size()));
        for (size_t i = 0; i < m_points.size(); ++i) {
            PutIn(out, table + 2 + 4 * i, m_points[i].first);
            PutIn(out, table + 4 + 4 * i, m_points[i].second);
        }
        return std::string(out.begin(), out.end());
    }

private:
    // Overwrites in place and never grows the vector, so at + 1 must already be inside it.
    static void PutIn(std::vector<BYTE>& v, size_t at, WORD w) {
        v[at] = static_cast<BYTE>(w & 0xff);
        v[at + 1] = static_cast<BYTE>(w >> 8);
    }
    static void PutRect(std::vector<BYTE>& rec, Box r) {
        // Negative coordinates keep their bit pattern: -1 is stored as 0xFFFF.
        PutIn(rec, 2, static_cast<WORD>(r.left));
        PutIn(rec, 4, static_cast<WORD>(r.top));
        PutIn(rec, 6, static_cast<WORD>(r.right));
        PutIn(rec, 8, static_cast<WORD>(r.bottom));
    }
    WORD Add(const std::vector<BYTE>& rec) {
        // Taken before the insert, so it is the record's own start; being a WORD, it holds only
        // offsets up to 65535.
        const WORD at = static_cast<WORD>(m_bytes.size());
        m_bytes.insert(m_bytes.end(), rec.begin(), rec.end());
        ++m_records;
        return at;
    }

    std::vector<BYTE> m_bytes;
    int m_records = 0;
    std::vector<std::pair<WORD, WORD>> m_points;
};

// Builds form-layout and row-map entries for tests.
#pragma once

#include <string>
#include <vector>

#include "printing/tests/PrintBytes.h"

// Calls append packed records to their own area and return the builder, so they can be chained.
// The order of calls matters within an area but not between areas, since Bytes sets the order of
// the areas. The two line counts are set by hand and nothing here checks them against the records.
struct LayoutBuilder {
    std::vector<std::string> fields, copyLists, rows, maps, marks;
    std::string fixed, textOnly;
    int laserLines = 0, textLines = 0;

    // A record takes 18 bytes: three for the position and width, seven for the address and four
    // words. The row counts from 1 into the Row records, and 0 stands for none.
    LayoutBuilder& Field(int line, int column, int width, int form, int copy, int copy2, int kind,
                         int field, int flags = 0, int decimals = 0, int row = 0, int code = 0) {
        fields.push_back(PrintBytes()
                             .B(line)
                             .B(column)
                             .B(width)
                             .Address(form, copy, copy2, kind, field)
                             .W(flags)
                             .W(decimals)
                             .W(row)
                             .W(code)
                             .s);
        return *this;
    }
    LayoutBuilder& CopyList(int form, int first, int last) {
        copyLists.push_back(PrintBytes().W(form).B(first).B(last).s);
        return *this;
    }
    LayoutBuilder& Row(int form, int copy, int copy2, int kind, int field) {
        rows.push_back(PrintBytes().Address(form, copy, copy2, kind, field).s);
        return *this;
    }
    LayoutBuilder& Map(int n) {
        maps.push_back(PrintBytes().W(n).s);
        return *this;
    }
    LayoutBuilder& Mark(int line, int column, int attribute) {
        marks.push_back(PrintBytes().B(line).B(column).B(attribute).s);
        return *this;
    }
    LayoutBuilder& Fixed(int line, int column, const std::string& text) {
        // Texts differ in length, so they are joined into one string with their NULs, and the
        // header carries the size in bytes instead of a count.
        fixed += PrintBytes().B(line).B(column).Text(text).s;
        return *this;
    }
    LayoutBuilder& TextOnly(int line, int column, const std::string& text) {
        textOnly += PrintBytes().B(line).B(column).Text(text).s;
        return *this;
    }
    std::string Bytes() const {
        PrintBytes b;
        // Nine words make an 18-byte header. The size of the fixed text is the seventh, at offset
        // 12, which a test that damages a layout relies on.
        b.W(static_cast<int>(fields.size()))
            .W(static_cast<int>(copyLists.size()))
            .W(static_cast<int>(rows.size()))
            .W(static_cast<int>(maps.size()))
            .W(static_cast<int>(marks.size()))
            .W(laserLines)
            .W(static_cast<int>(fixed.size()))
            .W(textLines)
            .W(static_cast<int>(textOnly.size()));
        // The areas carry no marks of their own, so they must follow in the order of their header
        // counts for the reader to find them.
        for (const auto* area : {&fields, &copyLists, &rows, &maps, &marks})
            for (const auto& r : *area)
                b.Raw(r);
        return b.Raw(fixed).Raw(textOnly).s;
    }
};

// The number of columns is not stored: the reader takes columnsPerSource for each source. It is
// not derived from the Column calls, so a test can claim more columns than there are.
struct RowMapBuilder {
    int mapId = 1;
    int columnsPerSource = 0;
    std::vector<std::string> limits, copyLists, sources, columns;

    RowMapBuilder& Limit(int key, int form, int copy, int copy2, int kind, int field) {
        limits.push_back(PrintBytes().W(key).Address(form, copy, copy2, kind, field).W(0).s);
        return *this;
    }
    // A source takes 11 bytes, as does a column.
    RowMapBuilder& Source(int key, int form, int first, int last, int fieldId, int kind,
                          int field) {
        sources.push_back(
            PrintBytes().W(key).W(form).B(first).B(last).W(fieldId).B(kind).W(field).s);
        return *this;
    }
    RowMapBuilder& Column(int form, int copy, int copy2, int kind, int field, int decimals = 0) {
        columns.push_back(PrintBytes().W(0).Address(form, copy, copy2, kind, field).W(decimals).s);
        return *this;
    }
    std::string Bytes() const {
        PrintBytes b;
        // The header has six words, 12 bytes. With one source and four columns per source the
        // counts ask for 12 + 11 + 44 = 67 bytes.
        b.W(mapId)
            .W(0)
            .W(static_cast<int>(limits.size()))
            .W(static_cast<int>(copyLists.size()))
            .W(static_cast<int>(sources.size()))
            .W(columnsPerSource);
        for (const auto* area : {&limits, &copyLists, &sources, &columns})
            for (const auto& r : *area)
                b.Raw(r);
        return b.s;
    }
};

// Builds the little-endian records of print tables in tests.
#pragma once

#include <cstring>
#include <string>

#include "platform/core/WinTypes.h"

struct PrintBytes {
    std::string s;

    PrintBytes& B(int v) {
        s += static_cast<char>(v & 0xFF);
        return *this;
    }
    PrintBytes& W(int v) { return B(v).B(v >> 8); }
    PrintBytes& D(long long v) {
        return W(static_cast<int>(v & 0xFFFF)).W(static_cast<int>((v >> 16) & 0xFFFF));
    }
    // A char[width] name, NUL-padded (cut when longer).
    PrintBytes& Name(const std::string& name, size_t width = 10) {
        std::string field = name.substr(0, width);
        field.resize(width, '\0');
        s += field;
        return *this;
    }
    PrintBytes& Text(const std::string& text) {
        s += text;
        s += '\0';
        return *this;
    }
    PrintBytes& Raw(const std::string& raw) {
        s += raw;
        return *this;
    }
    // A value address: form, copy, second copy, field type, field.
    PrintBytes& Address(int form, int copy, int copy2, int kind, int field) {
        return W(form).B(copy).B(copy2).B(kind).W(field);
    }
    size_t size() const { return s.size(); }
};

// One 40-byte task record.
inline PrintBytes TaskRecord(const std::string& layout, const std::string& laser, int printSet,
                             int kind, int targetForm, int copySpec, int conditionId = 0,
                             int conditionType = 0, int conditionField = 0) {
    PrintBytes b;
    b.Name(layout).Name(laser).B(printSet).B(kind);
    b.Raw(std::string(9, '\0'));
    b.W(targetForm).W(copySpec).W(conditionId).B(conditionType).W(conditionField);
    return b;
}
